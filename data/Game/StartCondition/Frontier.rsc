# Frontier: three families in three cottages by a stockyard, with a woodcutter and a gatherer's
# hut and little else.
MapGenerator {
    stringTable = ref "Dialog/StringTable.rsc:land"  nameKey = "Frontier"  descriptionKey = "FrontierText"
    startRadius = 10
    citizen = "Template/Citizen.rsc"
    couples = [ { educated = false maxChildren = 2 } { educated = false maxChildren = 2 } { educated = true maxChildren = 1 } ]
    structures = [ { template = "Template/Town/Camp.rsc" offsetX = -1 offsetY = 2 width = 2 depth = 2 }
                   { template = "Template/Building/Stockyard.rsc" offsetX = 4 offsetY = -3 width = 6 depth = 6 }
                   { template = "Template/Building/Cottage.rsc" offsetX = -9 offsetY = -9 width = 3 depth = 3 }
                   { template = "Template/Building/Cottage.rsc" offsetX = -5 offsetY = -9 width = 3 depth = 3 }
                   { template = "Template/Building/Cottage.rsc" offsetX = -1 offsetY = -9 width = 3 depth = 3 }
                   { template = "Template/Building/Woodcutter.rsc" offsetX = -10 offsetY = 2 width = 3 depth = 3 }
                   { template = "Template/Building/GatherersHut.rsc" offsetX = 0 offsetY = 5 width = 3 depth = 3 } ]
    globalEntities = [ ]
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
    unlockPicksA = 15
    herdOffsetX = 0.0
    wood = 80  tools = 8  food = 100  fuel = 60
    riverEmitter = "Template/Ambient/River.rsc"
    areaAmbience = "Template/Ambient/Countryside.rsc"
    areaSize = 16
    centreEmitter = "Template/Ambient/Wind.rsc"  centreHeight = 20.0
}
