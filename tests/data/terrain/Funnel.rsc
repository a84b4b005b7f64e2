# Tornado funnels of the particle tests.
Tornado {
    material = null capacity = 3
    funnelRadius = 4 funnelHeight = 20 swayAmplitude = 5 twist = 1 emissionRate = 1
    lifetime = 10 lifetimeSpread = 0 minimumSize = 0.2 maximumSize = 3
    startColour = 0xFFFFFFFF endColour = 0x00000000 fadeIn = 3600000 fadeOut = 3600000
    swaySpeed = 45 sizeScale = 30
}

# A spread as large as the lifetime: some particles would be born dead.
Tornado wide {
    material = null capacity = 50
    funnelRadius = 4 funnelHeight = 20 swayAmplitude = 5 twist = 1 emissionRate = 20
    lifetime = 1 lifetimeSpread = 3 minimumSize = 0.2 maximumSize = 3
    startColour = 0xFFFFFFFF endColour = 0xFFFFFFFF fadeIn = 3600000 fadeOut = 3600000
    swaySpeed = 45 sizeScale = 30
}

Tornado stopped {
    material = null capacity = 3
    funnelRadius = 4 funnelHeight = 20 swayAmplitude = 5 twist = 1 emissionRate = 0
    lifetime = 10 lifetimeSpread = 0 minimumSize = 0.2 maximumSize = 3
    startColour = 0xFFFFFFFF endColour = 0xFFFFFFFF fadeIn = 3600000 fadeOut = 3600000
    swaySpeed = 45 sizeScale = 30
}
