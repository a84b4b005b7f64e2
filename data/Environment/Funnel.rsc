# A tornado's funnel: dust lifted from the ground along a widening spiral, swaying slowly,
# brown at the ground and grey above, gone after eight seconds.
Tornado {
    material = ref "Material/Disaster.rsc:funnel" capacity = 240
    funnelRadius = 3.5 funnelHeight = 24 swayAmplitude = 4 twist = 1.2 emissionRate = 28
    lifetime = 8 lifetimeSpread = 1.5 minimumSize = 0.3 maximumSize = 3.5
    startColour = 0xD0786450 endColour = 0x30A0A0A8 fadeIn = 1800000 fadeOut = 3600000
    swaySpeed = 40 sizeScale = 26
}
