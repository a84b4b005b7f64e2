# The weather of every climate: rain (entry 0) and snow (entry 1) with their sounds, and the
# light of each month, and the tornado the weather may start.
EnvironmentDescription {
    tornadoEntity = ref "Template/Tornado.rsc"
    weathers = [
        { weather = ref "Environment/Rain.rsc" companion = ref "Template/Ambient/Rain.rsc" }
        { weather = ref "Environment/Snow.rsc" companion = ref "Template/Ambient/Snow.rsc" }
    ]
    months = [
        { ambient = 0xFF4C5060 sun = 0xFFB4B4B8 fog = 0xFFC8CCD8 fogStart = 70.0 fogEnd = 190.0 fogW = 0.96 sunYaw = 140.0 sunPitch = 25.0 }   # January
        { ambient = 0xFF505464 sun = 0xFFBCBCC0 fog = 0xFFC8CCDC fogStart = 75.0 fogEnd = 200.0 fogW = 0.96 sunYaw = 135.0 sunPitch = 32.0 }   # February
        { ambient = 0xFF555964 sun = 0xFFC4C4BC fog = 0xFFC4CCE0 fogStart = 85.0 fogEnd = 215.0 sunYaw = 130.0 sunPitch = 42.0 }   # March
        { sunYaw = 125.0 sunPitch = 52.0 }   # April
        { ambient = 0xFF5C5C64 sun = 0xFFD4D0B8 fog = 0xFFBCC8F0 fogStart = 95.0 fogEnd = 235.0 fogW = 0.94 sunPitch = 60.0 }   # May
        { ambient = 0xFF605C60 sun = 0xFFDCD4B4 fog = 0xFFB8C8F0 fogStart = 100.0 fogEnd = 245.0 fogW = 0.93 sunYaw = 115.0 sunPitch = 66.0 }   # June
        { ambient = 0xFF625C5C sun = 0xFFE0D4B0 fog = 0xFFB8C4EC fogStart = 100.0 fogEnd = 245.0 fogW = 0.93 sunYaw = 115.0 sunPitch = 66.0 }   # July
        { ambient = 0xFF605A58 sun = 0xFFDCCCAC fog = 0xFFBCC4E4 fogStart = 95.0 fogEnd = 235.0 fogW = 0.94 sunPitch = 60.0 }   # August
        { ambient = 0xFF5C5654 sun = 0xFFD4C4A4 fog = 0xFFC4C4D8 sunYaw = 125.0 sunPitch = 50.0 }   # September
        { ambient = 0xFF585250 sun = 0xFFC8B898 fog = 0xFFC8C4CC fogStart = 80.0 fogEnd = 210.0 fogW = 0.96 sunYaw = 130.0 sunPitch = 40.0 }   # October
        { ambient = 0xFF505058 sun = 0xFFBCB4A8 fog = 0xFFC8C8D0 fogStart = 75.0 fogEnd = 195.0 fogW = 0.96 sunYaw = 135.0 sunPitch = 31.0 }   # November
        { ambient = 0xFF4C5060 sun = 0xFFB4B4B8 fog = 0xFFC8CCD8 fogStart = 70.0 fogEnd = 190.0 fogW = 0.96 sunYaw = 140.0 sunPitch = 24.0 }   # December
    ]
}
