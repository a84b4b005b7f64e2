# Snow: slow flakes drifting down; the light turns white and the fog closes in.
Weather {
    material = ref "Material/Weather.rsc:snow"
    particleCount = 500  fallDirection = { x = 0.15 y = 0.1 z = -1 }  baseSpeed = 1.6  speedSpread = 0.6
    streaks = false  particleSize = 0.12  boxSize = 30.0
    rangeAEnd = 25.0  rangeAStart = 30.0  rangeBEnd = 1.0  rangeBStart = 0.0  fadeTime = 10.0
    lighting = { ambient = 0xFF6A6E78 sun = 0xFFB4B8C0 fog = 0xFFD8DCE4 fogStart = 50.0 fogEnd = 150.0 fogW = 0.98 sunYaw = 120.0 sunPitch = 65.0 }
}
