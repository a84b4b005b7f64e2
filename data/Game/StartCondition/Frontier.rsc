# Frontier: three families in three cottages by a storehouse and a stockyard, with a woodcutter, a
# gatherer's hut, a potato field and a hunter's lodge and little else, on wooded land where deer
# range. Every crop and the plum tree are known from the first day, and a few hens scratch by the
# green until a pasture takes them in.
MapGenerator {
    stringTable = ref "Dialog/StringTable.rsc:land"  nameKey = "Frontier"  descriptionKey = "FrontierText"
    startRadius = 10
    citizen = "Template/Citizen.rsc"
    couples = [ { educated = false maxChildren = 2 } { educated = false maxChildren = 2 } { educated = true maxChildren = 1 } ]
    naturalResources = [ "Template/Nature/StoneOutcrop.rsc"
                         "Template/Nature/IronOutcrop.rsc"
                         "Template/Nature/Oak.rsc"
                         "Template/Nature/Pine.rsc"
                         "Template/Nature/Birch.rsc"
                         "Template/Nature/BerryBush.rsc"
                         "Template/Nature/MushroomPatch.rsc"
                         "Template/Nature/WildHerbs.rsc" ]
    structures = [ { template = "Template/Town/Camp.rsc" offsetX = -1 offsetY = 2 width = 2 depth = 2 }
                   { template = "Template/Building/Storehouse.rsc" offsetX = -6 offsetY = 2 width = 4 depth = 4 }
                   { template = "Template/Building/Stockyard.rsc" offsetX = 4 offsetY = -3 width = 6 depth = 6 }
                   { template = "Template/Building/Cottage.rsc" offsetX = -9 offsetY = -9 width = 3 depth = 3 }
                   { template = "Template/Building/Cottage.rsc" offsetX = -5 offsetY = -9 width = 3 depth = 3 }
                   { template = "Template/Building/Cottage.rsc" offsetX = -1 offsetY = -9 width = 3 depth = 3 }
                   { template = "Template/Building/Woodcutter.rsc" offsetX = -10 offsetY = 2 width = 3 depth = 3 }
                   { template = "Template/Building/GatherersHut.rsc" offsetX = 0 offsetY = 5 width = 3 depth = 3 }
                   { template = "Template/Building/CropField.rsc" offsetX = -10 offsetY = 7 width = 8 depth = 8 crop = "Template/Crop/Potato.rsc" }
                   { template = "Template/Building/HuntersLodge.rsc" offsetX = 4 offsetY = 5 width = 3 depth = 3 } ]
    globalEntities = [ "Template/Wildlife/DeerRange.rsc" ]
    rawMaterials = [ "Template/Goods/Logs.rsc"
                     "Template/Goods/Stone.rsc"
                     "Template/Goods/Iron.rsc"
                     "Template/Goods/Firewood.rsc"
                     "Template/Goods/Tools.rsc"
                     "Template/Goods/Herbs.rsc"
                     "Template/Goods/LeatherCoat.rsc"
                     "Template/Goods/WoolCoat.rsc"
                     "Template/Goods/Ale.rsc"
                     "Template/Goods/Cider.rsc"
                     "Template/Goods/Bread.rsc"
                     "Template/Goods/Wheat.rsc"
                     "Template/Goods/Flour.rsc"
                     "Template/Goods/Potatoes.rsc"
                     "Template/Goods/Beans.rsc"
                     "Template/Goods/Cabbage.rsc"
                     "Template/Goods/Apples.rsc"
                     "Template/Goods/Pears.rsc"
                     "Template/Goods/Plums.rsc"
                     "Template/Goods/Berries.rsc"
                     "Template/Goods/Mushrooms.rsc"
                     "Template/Goods/Venison.rsc"
                     "Template/Goods/Fish.rsc"
                     "Template/Goods/Mutton.rsc"
                     "Template/Goods/Beef.rsc"
                     "Template/Goods/Eggs.rsc"
                     "Template/Goods/Hides.rsc"
                     "Template/Goods/Wool.rsc" ]
    unlockPoolA = [ "Template/Building/Cottage.rsc"
                   "Template/Building/Stockyard.rsc"
                   "Template/Building/GatherersHut.rsc"
                   "Template/Building/Woodcutter.rsc"
                   "Template/Building/Well.rsc" ]
    unlockPoolB = [ "Template/Crop/Wheat.rsc"
                    "Template/Crop/Potato.rsc"
                    "Template/Crop/Bean.rsc"
                    "Template/Crop/Cabbage.rsc"
                    "Template/Nature/PlumTree.rsc" ]
    animalPool = [ "Template/Animal/Hen.rsc" ]
    unlockPicksA = 15
    # So many draws from five that none is missed (odds of one in 10^18 against).
    unlockPicksB = 200
    herdCount = 1  herdOffsetX = 0.0  herdOffsetY = -2.0  herdSpread = 2.0  herdSize = 4
    wood = 80  tools = 8  food = 100  fuel = 60
    riverEmitter = "Template/Ambient/River.rsc"
    areaAmbience = "Template/Ambient/Countryside.rsc"
    areaSize = 16
    centreEmitter = "Template/Ambient/Wind.rsc"  centreHeight = 20.0
}
