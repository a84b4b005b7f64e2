# Small maps so that generating the ground stays quick under the sanitizers.
TerrainGenerator ground {
    stringTable = null nameKey = "Ground" listed = true
    groundMaterial = "" riverMaterial = "" lakeMaterial = ""
    sizes = [
        { mapSize = 32 flatDiscCount = 6 flatDiscMinRadius = 3 flatDiscMaxRadius = 5 keepOutDiscCount = 0
          keepOutMinRadius = 10 keepOutMaxRadius = 20 spareValue = 3 branchRiverCount = 1 lakeMinCount = 1
          lakeMaxCount = 1 lakeMinRadius = 6 lakeMaxRadius = 7 lakeLobeCount = 8 lobeMinRadius = 2
          lobeMaxRadius = 4 erosionDropCount = 2000 }
        { mapSize = 48 flatDiscCount = 8 flatDiscMinRadius = 3 flatDiscMaxRadius = 6 keepOutDiscCount = 0
          keepOutMinRadius = 10 keepOutMaxRadius = 20 spareValue = 3 branchRiverCount = 1 lakeMinCount = 1
          lakeMaxCount = 1 lakeMinRadius = 6 lakeMaxRadius = 8 lakeLobeCount = 8 lobeMinRadius = 2
          lobeMaxRadius = 4 erosionDropCount = 3000 }
    ]
}

# Every weather roll rains.
ClimateGenerator wet {
    stringTable = null name = "Wet" listed = true
    meanTemperature = 55 yearlyAmplitude = 20 noiseAmplitude = 2 meanSpread = 5
    thresholds = [ 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 ]
    thresholdSpread = 0 tornadoChance = { rate = 1.0 scale = 0 }
}

MapGenerator start {
    stringTable = null nameKey = "Start" descriptionKey = "" listed = false
    startRadius = 2 citizenSpread = 2.0
    citizen = ""
    couples = [ ]
    naturalResources = [ "Nature.rsc:rock" "Nature.rsc:tree" "Nature.rsc:shrub" ]
    structures = [ ]
    globalEntities = [ ] rawMaterials = [ ] unlockPoolA = [ ] unlockPoolB = [ ] animalPool = [ ]
    unlockPicksA = 0 unlockPicksB = 0 herdCount = 0 herdOffsetX = 0 herdOffsetY = 0 herdSpread = 0 herdSize = 0
    wood = 0 stone = 0 iron = 0 tools = 0 food = 0 fuel = 0 clothes = 0
    riverEmitter = "World.rsc:silence"
    areaAmbience = "World.rsc:silence"
    riverEmitterSpacing = 6.0 areaSize = 64
    centreEmitter = "World.rsc:silence"
    centreHeight = 0
}

Weather rain {
    material = null particleCount = 20 fallDirection = { x = 0 y = 0 z = -1 }
    baseSpeed = 12 speedSpread = 2 streaks = true particleSize = 0.05 boxSize = 30
    rangeAEnd = 25 rangeAStart = 30 rangeBEnd = 1 rangeBStart = 0 fadeTime = 4
    lighting = { ambient = 0xFF303030 sun = 0xFF808080 fog = 0xFF606060 fogStart = 40 fogEnd = 120 fogW = 0.5 sunYaw = 10 sunPitch = 20 }
}

Weather snow {
    material = null particleCount = 20 fallDirection = { x = 0.2 y = 0 z = -1 }
    baseSpeed = 2 speedSpread = 0.5 streaks = false particleSize = 0.1 boxSize = 20
    rangeAEnd = 25 rangeAStart = 30 rangeBEnd = 1 rangeBStart = 0 fadeTime = 2
    lighting = { ambient = 0xFF595965 sun = 0xFFCBCBBC fog = 0xFFBFBFF2 fogStart = 90 fogEnd = 225 fogW = 0.95 sunYaw = 120 sunPitch = 65 }
}

SoundEffect hum {
    waveform = "sine" frequency = 220.0 endFrequency = 0.0 duration = 1.0 volume = 0.5 attack = 0.0
    release = 0.0 looping = true pitchVariation = 0.0
}

AmbientEmitterDescription rainSoundEmitter {
    sounds = [ ref "World.rsc:hum" ]
    autoplay = true
}

ComponentDescription rainSound {
    updateGroup = 6
    descriptions = [ ref "World.rsc:rainSoundEmitter" ]
}

# The start condition's sound slots, kept quiet so that the rain's sound is the only one.
ComponentDescription silence {
    updateGroup = 6
    descriptions = [ ]
}

ComponentDescription twister {
    updateGroup = 6
    descriptions = [ ]
}
