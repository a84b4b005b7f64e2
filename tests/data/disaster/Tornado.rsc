# A tornado: its funnel (a particle emitter started on add) and its course. It moves 6 cells a
# second, strikes every step on the 3 x 3 cells under it and within 1 cell of it.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "disaster/Tornado.rsc:funnel", ref "disaster/Tornado.rsc:tornado" ]
}

ParticleDescription funnel {
    emitters = [ { particle = ref "terrain/Funnel.rsc" ignoreModel = true fadeTime = 1800000 } ]
    pointList = null
}

TornadoDescription tornado {
    speed = 6
    minDistance = 12
    strikeRadius = 1
    strikePeriod = 0
    strikeReach = 1
}

# Ends farther apart than any two cells of a small map.
TornadoDescription farApart {
    speed = 6
    minDistance = 1000
}

# A funnel that travels and strikes nothing on a map of one spot.
TornadoDescription anywhere {
    minDistance = 0
}
