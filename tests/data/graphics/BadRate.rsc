EmitterParticle {
    material = null
    capacity = 5
    rate = -3 lifetime = 2 lifetimeSpread = 0 speed = 1 spread = 0 gravity = 0
    sizeStart = 0.2 sizeEnd = 1.0 colourStart = 0xFFFFFFFF colourEnd = 0x00FFFFFF
}
