# A weather that would never fade: its fade time is 0.
Weather {
    material = null particleCount = 10 fallDirection = { x = 0 y = 0 z = -1 }
    baseSpeed = 1 speedSpread = 0 streaks = false particleSize = 0.1 boxSize = 10
    rangeAEnd = 25 rangeAStart = 30 rangeBEnd = 1 rangeBStart = 0 fadeTime = 0
    lighting = { ambient = 0xFF595965 sun = 0xFFCBCBBC fog = 0xFFBFBFF2 fogStart = 90 fogEnd = 225 fogW = 0.95 sunYaw = 120 sunPitch = 65 }
}
