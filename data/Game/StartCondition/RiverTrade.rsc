# River trade: five families in five cottages around a storehouse and a stockyard, with a
# woodcutter, a gatherer's hut and a well (no fields, hunter or forester: every adult not at work
# is free to build), on the same wooded land as Settlers where deer range, with iron to spare and
# a trading post on the river bank, where merchants moor. Its stores hold food for three years of
# the gatherers' shortfall, time enough to trade or farm for more. Every crop, the pear tree and
# the farm animals are known from the start, and a few cattle graze by the green until a pasture
# takes them in (the drover brings more animals, the nurseryman the other trees).
MapGenerator {
    stringTable = ref "Dialog/StringTable.rsc:land"  nameKey = "RiverTrade"  descriptionKey = "RiverTradeText"
    startRadius = 10
    citizen = "Template/Citizen.rsc"
    couples = [ { educated = true maxChildren = 3 } { educated = false maxChildren = 3 } { educated = false maxChildren = 2 } { educated = true maxChildren = 2 } { educated = false maxChildren = 3 } ]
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
                   { template = "Template/Building/Cottage.rsc" offsetX = 3 offsetY = -9 width = 3 depth = 3 }
                   { template = "Template/Building/Cottage.rsc" offsetX = -9 offsetY = -4 width = 3 depth = 3 }
                   { template = "Template/Building/Woodcutter.rsc" offsetX = -10 offsetY = 2 width = 3 depth = 3 }
                   { template = "Template/Building/GatherersHut.rsc" offsetX = 0 offsetY = 5 width = 3 depth = 3 }
                   { template = "Template/Building/Well.rsc" offsetX = -2 offsetY = -3 width = 1 depth = 1 }
                   { template = "Template/Building/TradingPost.rsc" offsetX = 6 offsetY = 4 width = 5 depth = 5 } ]
    globalEntities = [ "Template/Wildlife/DeerRange.rsc" ]
    rawMaterials = [ "Template/Goods/Logs.rsc"
                     "Template/Goods/Stone.rsc"
                     "Template/Goods/Iron.rsc"
                     "Template/Goods/Firewood.rsc"
                     "Template/Goods/Coal.rsc"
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
                   "Template/Building/StoneHouse.rsc"
                   "Template/Building/Storehouse.rsc"
                   "Template/Building/Stockyard.rsc"
                   "Template/Building/Market.rsc"
                   "Template/Building/School.rsc"
                   "Template/Building/Chapel.rsc"
                   "Template/Building/Tavern.rsc"
                   "Template/Building/HealersHouse.rsc"
                   "Template/Building/Well.rsc"
                   "Template/Building/Cemetery.rsc"
                   "Template/Building/GatherersHut.rsc"
                   "Template/Building/HerbalistsHut.rsc"
                   "Template/Building/Woodcutter.rsc"
                   "Template/Building/Smithy.rsc"
                   "Template/Building/Tailor.rsc"
                   "Template/Building/Mill.rsc"
                   "Template/Building/Bakery.rsc"
                   "Template/Building/Brewery.rsc" ]
    unlockPoolB = [ "Template/Crop/Wheat.rsc"
                    "Template/Crop/Potato.rsc"
                    "Template/Crop/Bean.rsc"
                    "Template/Crop/Cabbage.rsc"
                    "Template/Nature/PearTree.rsc"
                    "Template/Animal/Sheep.rsc"
                    "Template/Animal/Cattle.rsc"
                    "Template/Animal/Hen.rsc" ]
    animalPool = [ "Template/Animal/Cattle.rsc" ]
    unlockPicksA = 57
    # So many draws from eight that none is missed (odds of one in 10^19 against).
    unlockPicksB = 360
    herdCount = 1  herdOffsetX = 0.0  herdOffsetY = -2.0  herdSpread = 2.0  herdSize = 4
    wood = 80  stone = 40  iron = 60  tools = 24  food = 800  fuel = 120  clothes = 20
    riverEmitter = "Template/Ambient/River.rsc"
    areaAmbience = "Template/Ambient/Countryside.rsc"
    areaSize = 16
    centreEmitter = "Template/Ambient/Wind.rsc"  centreHeight = 20.0
}
