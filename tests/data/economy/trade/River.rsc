# A new game's town that is only a trading post, on a generated map with its river, and the
# boat that sails to it by its own sail (root motion).
MapGenerator start {
    stringTable = null nameKey = "Trade" descriptionKey = "" listed = false
    startRadius = 3 citizenSpread = 2.0
    citizen = ""
    couples = [ ]
    naturalResources = [ ]
    structures = [ { template = "economy/trade/River.rsc:post" offsetX = 2 offsetY = 2 width = 3 depth = 3 rotation = 0 } ]
    globalEntities = [ ] rawMaterials = [ ] unlockPoolA = [ ] unlockPoolB = [ ] animalPool = [ ]
    unlockPicksA = 0 unlockPicksB = 0 herdCount = 0 herdOffsetX = 0 herdOffsetY = 0 herdSpread = 0 herdSize = 0
    wood = 0 stone = 0 iron = 0 tools = 0 food = 0 fuel = 0 clothes = 0
    riverEmitter = "economy/trade/River.rsc:silence"
    areaAmbience = "economy/trade/River.rsc:silence"
    riverEmitterSpacing = 6.0 areaSize = 64
    centreEmitter = "economy/trade/River.rsc:silence"
    centreHeight = 0
}

# The same land with no town: the test puts its post on the river bank itself.
MapGenerator empty {
    stringTable = null nameKey = "Empty" descriptionKey = "" listed = false
    startRadius = 3 citizenSpread = 2.0
    citizen = ""
    couples = [ ]
    naturalResources = [ ]
    structures = [ ]
    globalEntities = [ ] rawMaterials = [ ] unlockPoolA = [ ] unlockPoolB = [ ] animalPool = [ ]
    unlockPicksA = 0 unlockPicksB = 0 herdCount = 0 herdOffsetX = 0 herdOffsetY = 0 herdSpread = 0 herdSize = 0
    wood = 0 stone = 0 iron = 0 tools = 0 food = 0 fuel = 0 clothes = 0
    riverEmitter = "economy/trade/River.rsc:silence"
    areaAmbience = "economy/trade/River.rsc:silence"
    riverEmitterSpacing = 6.0 areaSize = 64
    centreEmitter = "economy/trade/River.rsc:silence"
    centreHeight = 0
}

ComponentDescription silence {
    updateGroup = 6
    descriptions = [ ]
}

ComponentDescription post {
    updateGroup = 2
    descriptions = [ ref "economy/trade/River.rsc:machine", ref "economy/trade/River.rsc:postModel",
                     ref "economy/trade/Post.rsc:interact", ref "economy/trade/Post.rsc:map",
                     ref "economy/trade/Post.rsc:storage", ref "economy/trade/River.rsc:trade" ]
}

StateMachineDescription machine {
}

ModelDescription postModel {
    variants = [ { animationGroup = null meshes = [ null ] } ]
}

TradeDescription trade {
    merchantTemplate = ref "economy/trade/River.rsc:boat"
    merchants = [ { goods = [ ref "economy/trade/Wares.rsc:cloth" ] offerLines = 2 tradeableMask = 0x20 fullPriceMask = 0x20 } ]
    schedule = [ { populationThreshold = 0 baseInterval = 0.1 } ]
}

ComponentDescription boat {
    updateGroup = 1
    descriptions = [ ref "economy/trade/River.rsc:machine", ref "economy/trade/River.rsc:boatModel",
                     ref "economy/trade/Boat.rsc:character", ref "economy/trade/Boat.rsc:boat" ]
}

ModelDescription boatModel {
    variants = [ { animationGroup = ref "economy/trade/River.rsc:sails" meshes = [ ref "economy/trade/River.rsc:hull" ] } ]
}

Material {
    shader = "standard" blend = 0 flagBit = 0 twoSided = false
}
MaterialInstance plain {
    material = ref "economy/trade/River.rsc" colour = 0xFFFFFFFF textures = [ ]
}

GraphicsMesh hull {
    nodes = [ { name = "root" parent = "" position = { x = 0 y = 0 z = 0 } yaw = 0 } ]
    shapes = [
        { kind = "box" node = "root" material = 0 colour = 0xFF6A4A2C
          position = { x = 0 y = 0 z = 0 } size = { x = 1.6 y = 4 z = 0.6 } yaw = 0 segments = 0 }
    ]
    materialSets = [ [ ref "economy/trade/River.rsc:plain" ] ]
}

# 0 moored, 1 sailing, 2 coming alongside, 3 casting off.
AnimationGroup sails {
    animations = [
        { name = "moored" duration = 1.0 looping = true rootMotion = 0 }
        { name = "sail" duration = 1.0 looping = true rootMotion = 4.0 }
        { name = "dock" duration = 1.0 looping = true rootMotion = 2.0 }
        { name = "castOff" duration = 1.0 looping = true rootMotion = 2.0 }
    ]
}

# A small map, so that generating the ground stays quick under the sanitizers; it always has its
# main river.
TerrainGenerator ground {
    stringTable = null nameKey = "Ground" listed = false
    groundMaterial = "" riverMaterial = "" lakeMaterial = ""
    sizes = [
        { mapSize = 32 flatDiscCount = 6 flatDiscMinRadius = 3 flatDiscMaxRadius = 5 keepOutDiscCount = 0
          keepOutMinRadius = 10 keepOutMaxRadius = 20 spareValue = 3 branchRiverCount = 0 lakeMinCount = 0
          lakeMaxCount = 0 lakeMinRadius = 6 lakeMaxRadius = 7 lakeLobeCount = 8 lobeMinRadius = 2
          lobeMaxRadius = 4 erosionDropCount = 2000 }
    ]
}

ClimateGenerator mild {
    stringTable = null name = "Mild" listed = false
    meanTemperature = 60 yearlyAmplitude = 10 noiseAmplitude = 2 meanSpread = 5
    thresholds = [ 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ]
    thresholdSpread = 0 tornadoChance = { rate = 1.0 scale = 0 }
}
