# Rain: fast streaks falling a little slanted; the light greys while it falls.
Weather {
    material = ref "Material/Weather.rsc:rain"
    particleCount = 600  fallDirection = { x = 0.1 y = 0.05 }  baseSpeed = 14.0  speedSpread = 3.0
    streaks = true  particleSize = 0.04
    rangeAStart = 30.0  fadeTime = 6.0
    lighting = { ambient = 0xFF50545C sun = 0xFF8C9096 fog = 0xFF9AA0A8 fogStart = 60.0 fogEnd = 170.0 fogW = 0.97 }
}
