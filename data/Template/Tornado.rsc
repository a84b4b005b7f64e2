# A tornado: its funnel, its roar, and its course. It crosses the land at walking pace and
# strikes every half second within a cell of a point up to three cells from the funnel: trees
# and crops fall, buildings become ruins, animals and people die. Its ends lie at least 48 cells
# apart. The weather starts it (Environment/Environment.rsc).
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "Template/Tornado.rsc:funnel", ref "Template/Tornado.rsc:roar",
                     ref "Template/Tornado.rsc:tornado" ]
}

ParticleDescription funnel {
    emitters = [ { particle = ref "Environment/Funnel.rsc" ignoreModel = true fadeTime = 10800000 } ]
    pointList = null
}

AmbientEmitterDescription roar {
    sounds = [ ref "Audio/Ambient/Tornado.rsc" ]
}

TornadoDescription tornado {
    speed = 2.5
    minDistance = 48
    strikeRadius = 1
    strikePeriod = 1800000
    strikeReach = 3
}
