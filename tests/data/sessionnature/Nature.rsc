# Quick nature: trees grow in half a month, seed monthly and die of age within months; shrubs
# spawn under grown trees and freeze below 25 F; rocks stand on ground they make rough.

ComponentDescription wood {
    updateGroup = 6
    descriptions = [ ref "Nature.rsc:woodGoods", ref "Nature.rsc:plainModel", ref "Nature.rsc:pileMap", ref "Nature.rsc:pileJobs" ]
}

RawMaterialDescription woodGoods {
    key = "Wood"
    basicYield = 4
    educatedYield = 6
    spacePerUnit = 4
    flags = 0x400
}

ModelDescription plainModel {
    variants = [ { animationGroup = null meshes = [ null ] } ]
}

MapDescription pileMap {
    placeOnAttach = true
}

WorkDescription pileJobs {
    maxWorkers = 1
    highestCount = 1
}

ComponentDescription tree {
    updateGroup = 4
    descriptions = [ ref "Nature.rsc:treeResource", ref "Nature.rsc:treeGrowth", ref "Nature.rsc:plainModel",
                     ref "Nature.rsc:plantMap", ref "Nature.rsc:treeSpawn" ]
}

NaturalResourceDescription treeResource {
    product = ref "Nature.rsc:wood"
    coverNoiseA = 0.5
    coverScale = 6.0
    coverChance = 0.3
    minHeight = -0.3
    maxHeight = 60.0
    minNormalZ = 0.5
    harvestKind = 0
    jitter = 0.2
}

GrowthDescription treeGrowth {
    ageLimit = 4.0
    ageLimitTolerance = 0.5
    growthMonths = 0.5
    seeds = true
    seedingRadius = 3
    seedingMonths = 1
    seedingGrowth = 0.5
    maxOccupiedNeighbours = 4
    smallestScale = 0.1
}

MapDescription plantMap {
    layout = "x|"
    placeOnAttach = true
}

SpawnDescription treeSpawn {
    entries = [ { kind = ref "Nature.rsc:shrub" lowestGrowth = 0.8 highestGrowth = 3.0 } ]
}

ComponentDescription shrub {
    updateGroup = 4
    descriptions = [ ref "Nature.rsc:shrubResource", ref "Nature.rsc:shrubGrowth", ref "Nature.rsc:plainModel",
                     ref "Nature.rsc:plantMap" ]
}

NaturalResourceDescription shrubResource {
    product = ref "Nature.rsc:wood"
    coverNoiseA = 0.5
    coverScale = 4.0
    coverThreshold = 0.5
    coverChance = 0.1
    minHeight = -0.3
    maxHeight = 60.0
    minNormalZ = 0.5
}

GrowthDescription shrubGrowth {
    ageLimit = 1.0
    growthMonths = 0.5
    temperatureDependent = true
    bestTemperature = 55.0
    temperatureTolerance = 30.0
    seedingRadius = 2
}

ComponentDescription rock {
    updateGroup = 4
    descriptions = [ ref "Nature.rsc:rockResource", ref "Nature.rsc:plainModel", ref "Nature.rsc:rockMap" ]
}

NaturalResourceDescription rockResource {
    product = ref "Nature.rsc:wood"
    coverNoiseA = 0.5
    coverScale = 5.0
    coverThreshold = 0.6
    coverChance = 0.2
    minHeight = -0.3
    maxHeight = 60.0
    minNormalZ = 0.3
}

MapDescription rockMap {
    cellType = 10
    placeOnAttach = true
}
