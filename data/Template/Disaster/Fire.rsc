# How a building burns; every building that can burn lists this beside its own parts, with a
# flame emitter as particle emitter 1 and a crackle as ambient sound slot 0. A fire burns two
# months unless put out (twelve buckets of water), tries to spread to a neighbour every half
# month (one try in three catches, less in rain or while fought) and warns those within 8
# cells. A building catches fire by chance about once in 60 years.
FireDescription {
    burnSeconds = 0
    burnMonths = 2
    spreadMonths = 0.5
    spreadChance = 0.35
    stepsToExtinguish = 12
    ignitionRate = { rate = 60 scale = 1 }
    maxFighters = 12
}

# The emitters a building that can burn lists: the smoke of its work first (while it has
# workers), the flames second.
ParticleDescription flames {
    emitters = [ { particle = ref "Environment/Flames.rsc:smoke" startOnAdd = false fadeTime = 10800000 }
                 { particle = ref "Environment/Flames.rsc" startOnAdd = false eventDriven = false fadeTime = 10800000 } ]
}

# Its sound slots: the crackle of the fire.
AmbientEmitterDescription crackle {
    sounds = [ ref "Audio/Ambient/Fire.rsc" ]
    autoplay = false
}
