Scenario valley {
    stringTable = ref "data/Strings.rsc:globalNames"
    spriteSheet = null
    title = "ValleyTitle"
    description = "ValleyText"
    sprite = ""
    goals = [ ]
    seed = 1234
    mapSizeIndex = 2
    townName = "Millbrook"
    mapGenerator = ref "data/Generator.rsc"
    terrainGenerator = null
    climateGenerator = null
    startSaveName = ""
    disasters = false
    group = true
}

Scenario saved {
    stringTable = null
    spriteSheet = null
    title = ""
    description = ""
    sprite = ""
    goals = [ ]
    seed = 0
    mapSizeIndex = 0
    townName = ""
    mapGenerator = null
    terrainGenerator = null
    climateGenerator = null
    startSaveName = "Scenario/Island"
    disasters = true
    group = false
}
