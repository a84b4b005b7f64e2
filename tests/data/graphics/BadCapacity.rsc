EmitterParticle {
    material = null
    capacity = 100000
    rate = 2 lifetime = 2 lifetimeSpread = 0 speed = 1 spread = 0 gravity = 0
    sizeStart = 0.2 sizeEnd = 1.0 colourStart = 0xFFFFFFFF colourEnd = 0x00FFFFFF
}
