# Flames of a burning building: quick, bright tongues licking upwards and dying to embers.
EmitterParticle {
    material = ref "Material/Fire.rsc:flame" capacity = 200
    rate = 60 lifetime = 1.2 lifetimeSpread = 0.4 speed = 2.5 spread = 35 gravity = 1.0
    sizeStart = 1.2 sizeEnd = 0.3 colourStart = 0xF0FFC050 colourEnd = 0x20C03010
}

# Smoke of a building at work: a slow grey plume that spreads as it rises.
EmitterParticle smoke {
    material = ref "Material/Fire.rsc:smoke" capacity = 60
    rate = 4 lifetime = 6 lifetimeSpread = 1 speed = 1.2 spread = 10 gravity = 0.1
    sizeStart = 0.5 sizeEnd = 2.5 colourStart = 0x90808080 colourEnd = 0x00A0A0A0
}
