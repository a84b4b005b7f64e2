# Snow: slow flakes drifting down; the light turns white and the fog closes in.
Weather {
    material = ref "Material/Weather.rsc:snow"
    particleCount = 500  fallDirection = { x = 0.15 y = 0.1 }  baseSpeed = 1.6  speedSpread = 0.6
    particleSize = 0.12
    rangeAStart = 30.0  fadeTime = 10.0
    lighting = { ambient = 0xFF6A6E78 sun = 0xFFB4B8C0 fog = 0xFFD8DCE4 fogStart = 50.0 fogEnd = 150.0 fogW = 0.98 }
}
