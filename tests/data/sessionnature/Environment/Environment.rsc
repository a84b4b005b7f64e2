# The weather of the session world: rain with its sound, snow without.
EnvironmentDescription {
    tornadoEntity = ref "World.rsc:twister"
    weathers = [
        { weather = ref "World.rsc:rain" companion = ref "World.rsc:rainSound" }
        { weather = ref "World.rsc:snow" companion = null }
    ]
    months = [
                { ambient = 0xFF000000 sun = 0xFFCBCBBC fog = 0xFFBFBFF2 fogStart = 80 fogEnd = 225 fogW = 0.95 sunYaw = 100 sunPitch = 65 }
        { ambient = 0xFF0A0A0A sun = 0xFFCBCBBC fog = 0xFFBFBFF2 fogStart = 81 fogEnd = 225 fogW = 0.95 sunYaw = 110 sunPitch = 65 }
        { ambient = 0xFF141414 sun = 0xFFCBCBBC fog = 0xFFBFBFF2 fogStart = 82 fogEnd = 225 fogW = 0.95 sunYaw = 120 sunPitch = 65 }
        { ambient = 0xFF1E1E1E sun = 0xFFCBCBBC fog = 0xFFBFBFF2 fogStart = 83 fogEnd = 225 fogW = 0.95 sunYaw = 130 sunPitch = 65 }
        { ambient = 0xFF282828 sun = 0xFFCBCBBC fog = 0xFFBFBFF2 fogStart = 84 fogEnd = 225 fogW = 0.95 sunYaw = 140 sunPitch = 65 }
        { ambient = 0xFF323232 sun = 0xFFCBCBBC fog = 0xFFBFBFF2 fogStart = 85 fogEnd = 225 fogW = 0.95 sunYaw = 150 sunPitch = 65 }
        { ambient = 0xFF3C3C3C sun = 0xFFCBCBBC fog = 0xFFBFBFF2 fogStart = 86 fogEnd = 225 fogW = 0.95 sunYaw = 160 sunPitch = 65 }
        { ambient = 0xFF464646 sun = 0xFFCBCBBC fog = 0xFFBFBFF2 fogStart = 87 fogEnd = 225 fogW = 0.95 sunYaw = 170 sunPitch = 65 }
        { ambient = 0xFF505050 sun = 0xFFCBCBBC fog = 0xFFBFBFF2 fogStart = 88 fogEnd = 225 fogW = 0.95 sunYaw = 180 sunPitch = 65 }
        { ambient = 0xFF5A5A5A sun = 0xFFCBCBBC fog = 0xFFBFBFF2 fogStart = 89 fogEnd = 225 fogW = 0.95 sunYaw = 190 sunPitch = 65 }
        { ambient = 0xFF646464 sun = 0xFFCBCBBC fog = 0xFFBFBFF2 fogStart = 90 fogEnd = 225 fogW = 0.95 sunYaw = 200 sunPitch = 65 }
        { ambient = 0xFF6E6E6E sun = 0xFFCBCBBC fog = 0xFFBFBFF2 fogStart = 91 fogEnd = 225 fogW = 0.95 sunYaw = 210 sunPitch = 65 }
    ]
}
