# Climates, weathers and the environment of the climate and weather tests.
ClimateGenerator {
    stringTable = null name = "Temperate" listed = true
    meanTemperature = 50 yearlyAmplitude = 30 noiseAmplitude = 0 meanSpread = 10
    thresholds = [ 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 ]
    thresholdSpread = 0.1 tornadoChance = { rate = 0.01 scale = 1.0 }
}

ClimateGenerator cold {
    stringTable = null name = "Cold" listed = true
    meanTemperature = 20 yearlyAmplitude = 15 noiseAmplitude = 0 meanSpread = 0
    thresholds = [ 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 ]
    thresholdSpread = 0 tornadoChance = { rate = 1.0 scale = 1.0 }
}

ClimateGenerator hot {
    stringTable = null name = "Hot" listed = false
    meanTemperature = 80 yearlyAmplitude = 10 noiseAmplitude = 0 meanSpread = 0
    thresholds = [ 0.0 0.3 0.6 1.0 0.0 0.3 0.6 1.0 0.0 0.3 0.6 1.0 0.0 0.3 0.6 1.0 0.0 0.3 0.6 1.0 0.0 0.3 0.6 1.0 0.0 0.3 0.6 1.0 0.0 0.3 0.6 1.0 0.0 0.3 0.6 1.0 0.0 0.3 0.6 1.0 0.0 0.3 0.6 1.0 0.0 0.3 0.6 1.0 ]
    thresholdSpread = 0 tornadoChance = { rate = 1.0 scale = 0 }
}

ClimateGenerator noisy {
    stringTable = null name = "Noisy" listed = true
    meanTemperature = 50 yearlyAmplitude = 30 noiseAmplitude = 5 meanSpread = 10
    thresholds = [ 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 0.5 0.7 0.9 1.0 ]
    thresholdSpread = 0.1 tornadoChance = { rate = 0.01 scale = 1.0 }
}

# Every roll rains; no roll ever does.
ClimateGenerator soaked {
    stringTable = null name = "Soaked" listed = false
    meanTemperature = 50 yearlyAmplitude = 30 noiseAmplitude = 0 meanSpread = 0
    thresholds = [ 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 ]
    thresholdSpread = 0 tornadoChance = { rate = 1.0 scale = 0 }
}

ClimateGenerator parched {
    stringTable = null name = "Parched" listed = false
    meanTemperature = 50 yearlyAmplitude = 30 noiseAmplitude = 0 meanSpread = 0
    thresholds = [ 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ]
    thresholdSpread = 0 tornadoChance = { rate = 1.0 scale = 0 }
}

Weather rain {
    material = ref "graphics/Materials.rsc:cloth" particleCount = 40 fallDirection = { x = 0 y = 0 z = -1 }
    baseSpeed = 12 speedSpread = 2 streaks = true particleSize = 0.05 boxSize = 30
    rangeAEnd = 25 rangeAStart = 30 rangeBEnd = 1 rangeBStart = 0 fadeTime = 4
    lighting = { ambient = 0xFF303030 sun = 0xFF808080 fog = 0xFF606060 fogStart = 40 fogEnd = 120 fogW = 0.5 sunYaw = 10 sunPitch = 20 }
}

Weather snow {
    material = ref "graphics/Materials.rsc:metal" particleCount = 30 fallDirection = { x = 0.2 y = 0 z = -1 }
    baseSpeed = 2 speedSpread = 0.5 streaks = false particleSize = 0.1 boxSize = 20
    rangeAEnd = 25 rangeAStart = 30 rangeBEnd = 1 rangeBStart = 0 fadeTime = 2
    lighting = { ambient = 0xFF595965 sun = 0xFFCBCBBC fog = 0xFFBFBFF2 fogStart = 90 fogEnd = 225 fogW = 0.95 sunYaw = 120 sunPitch = 65 }
}

Weather still {
    material = null particleCount = 4 fallDirection = { x = 0 y = 0 z = -1 }
    baseSpeed = 0 speedSpread = 0 streaks = true particleSize = 0.1 boxSize = 10
    rangeAEnd = 25 rangeAStart = 30 rangeBEnd = 1 rangeBStart = 0 fadeTime = 1
    lighting = { ambient = 0xFF595965 sun = 0xFFCBCBBC fog = 0xFFBFBFF2 fogStart = 90 fogEnd = 225 fogW = 0.95 sunYaw = 120 sunPitch = 65 }
}

SoundEffect hum {
    waveform = "sine" frequency = 220.0 endFrequency = 0.0 duration = 1.0 volume = 0.5 attack = 0.0
    release = 0.0 looping = true pitchVariation = 0.0
}

AmbientEmitterDescription rainSoundEmitter {
    sounds = [ ref "terrain/Weather.rsc:hum" ]
    autoplay = true
}

ComponentDescription rainSound {
    updateGroup = 6
    descriptions = [ ref "terrain/Weather.rsc:rainSoundEmitter" ]
}

ComponentDescription twister {
    updateGroup = 6
    descriptions = [ ]
}

EnvironmentDescription environment {
    tornadoEntity = ref "terrain/Weather.rsc:twister"
    weathers = [
        { weather = ref "terrain/Weather.rsc:rain" companion = ref "terrain/Weather.rsc:rainSound" }
        { weather = ref "terrain/Weather.rsc:snow" companion = null }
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
