# Settlers, the default start: seven families in ten cottages (the rest wait for their grown
# children) around a storehouse and a stockyard, with a woodcutter, a gatherer's hut, a potato
# field, a bean field and a cabbage field, a hunter's lodge, a forester's lodge, a well and
# supplies for the first winter, on wooded land where deer range. The work places are staffed from
# the start and take every adult, two of them at the woodcutter's yard: when one dies the other
# keeps the homes in firewood while his place waits for the next laborer (a child come of age).
# Its building list is drawn from too, but that unlocks nothing: every building on the toolbar can be
# laid out in every start.
# Every crop and the apple tree are known from the first day, and a small flock of sheep grazes by
# the green until a pasture takes it in.
MapGenerator {
    stringTable = ref "Dialog/StringTable.rsc:land"  nameKey = "Settlers"  descriptionKey = "SettlersText"
    startRadius = 10
    citizen = "Template/Citizen.rsc"
    couples = [ { educated = true maxChildren = 3 } { educated = false maxChildren = 3 } { educated = false maxChildren = 2 } { educated = true maxChildren = 2 } { educated = false maxChildren = 3 } { educated = false maxChildren = 2 } { educated = false maxChildren = 2 } ]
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
                   { template = "Template/Building/Cottage.rsc" offsetX = -5 offsetY = -4 width = 3 depth = 3 }
                   { template = "Template/Building/Cottage.rsc" offsetX = 1 offsetY = -5 width = 3 depth = 3 }
                   { template = "Template/Building/Cottage.rsc" offsetX = 7 offsetY = -8 width = 3 depth = 3 }
                   { template = "Template/Building/Cottage.rsc" offsetX = -9 offsetY = -1 width = 3 depth = 3 }
                   { template = "Template/Building/Cottage.rsc" offsetX = -5 offsetY = -1 width = 3 depth = 3 }
                   { template = "Template/Building/Woodcutter.rsc" offsetX = -10 offsetY = 2 width = 3 depth = 3 }
                   { template = "Template/Building/GatherersHut.rsc" offsetX = 0 offsetY = 5 width = 3 depth = 3 }
                   { template = "Template/Building/Well.rsc" offsetX = -2 offsetY = -3 width = 1 depth = 1 }
                   { template = "Template/Building/CropField.rsc" offsetX = -10 offsetY = 7 width = 8 depth = 8 crop = "Template/Crop/Potato.rsc" }
                   { template = "Template/Building/HuntersLodge.rsc" offsetX = 4 offsetY = 5 width = 3 depth = 3 }
                   { template = "Template/Building/ForestersLodge.rsc" offsetX = 1 offsetY = 9 width = 3 depth = 3 }
                   # Staffed last and laid out away from the forester's wood: the woodcutter lives on his logs.
                   { template = "Template/Building/CropField.rsc" offsetX = -10 offsetY = -20 width = 8 depth = 8 crop = "Template/Crop/Bean.rsc" }
                   { template = "Template/Building/CropField.rsc" offsetX = 0 offsetY = -20 width = 8 depth = 8 crop = "Template/Crop/Cabbage.rsc" } ]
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
                   "Template/Building/Brewery.rsc"
                   "Template/Building/CropField.rsc"
                   "Template/Building/Orchard.rsc"
                   "Template/Building/Pasture.rsc"
                   "Template/Building/HuntersLodge.rsc"
                   "Template/Building/FishingHut.rsc"
                   "Template/Building/ForestersLodge.rsc" ]
    unlockPoolB = [ "Template/Crop/Wheat.rsc"
                    "Template/Crop/Potato.rsc"
                    "Template/Crop/Bean.rsc"
                    "Template/Crop/Cabbage.rsc"
                    "Template/Nature/AppleTree.rsc" ]
    animalPool = [ "Template/Animal/Sheep.rsc" ]
    unlockPicksA = 75
    # So many draws from five that none is missed (odds of one in 10^18 against).
    unlockPicksB = 200
    herdCount = 1  herdOffsetX = 0.0  herdOffsetY = -2.0  herdSpread = 2.0  herdSize = 4
    wood = 80  stone = 40  tools = 64  food = 200  fuel = 120  clothes = 20
    riverEmitter = "Template/Ambient/River.rsc"
    areaAmbience = "Template/Ambient/Countryside.rsc"
    areaSize = 16
    centreEmitter = "Template/Ambient/Wind.rsc"  centreHeight = 20.0
}
