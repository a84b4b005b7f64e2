# The first loading screen: turning mill sails and a rotating tip, centred near the bottom.
# The twelve "gameLoad<n>" screens below stand in front of a game; each has its own tips, whose entry 0
# (the title) shows first and is never rotated in again.
Dialog {
    strings = ref "Dialog/StringTable.rsc:loadingTips"
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 -40 600 0 ] align = "center bottom" layout = "column 8"
      padding = [ 12 12 12 12 ]
      children = [
        { kind = "image" name = "loadingImage" rect = [ 0 0 32 32 ] align = "center top"
              text = "" sprite = "LoadingSails" }
        { kind = "text" name = "descText" align = "center top"
              text = "@Loading"
              table = ref "Dialog/StringTable.rsc:loadingTips" }
      ] }
}

# Loading a game, screen 0: its tips rotate under the title.
Dialog gameLoad0 {
    strings = ref "Dialog/Loading.rsc:tips0"
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 -40 600 0 ] align = "center bottom" layout = "column 8"
      padding = [ 12 12 12 12 ]
      children = [
        { kind = "image" name = "loadingImage" rect = [ 0 0 32 32 ] align = "center top"
              text = "" sprite = "LoadingSails" }
        { kind = "text" name = "descText" align = "center top"
              text = "@Title"
              table = ref "Dialog/Loading.rsc:tips0" }
      ] }
}

# Loading a game, screen 1: its tips rotate under the title.
Dialog gameLoad1 {
    strings = ref "Dialog/Loading.rsc:tips1"
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 -40 600 0 ] align = "center bottom" layout = "column 8"
      padding = [ 12 12 12 12 ]
      children = [
        { kind = "image" name = "loadingImage" rect = [ 0 0 32 32 ] align = "center top"
              text = "" sprite = "LoadingSails" }
        { kind = "text" name = "descText" align = "center top"
              text = "@Title"
              table = ref "Dialog/Loading.rsc:tips1" }
      ] }
}

# Loading a game, screen 2: its tips rotate under the title.
Dialog gameLoad2 {
    strings = ref "Dialog/Loading.rsc:tips2"
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 -40 600 0 ] align = "center bottom" layout = "column 8"
      padding = [ 12 12 12 12 ]
      children = [
        { kind = "image" name = "loadingImage" rect = [ 0 0 32 32 ] align = "center top"
              text = "" sprite = "LoadingSails" }
        { kind = "text" name = "descText" align = "center top"
              text = "@Title"
              table = ref "Dialog/Loading.rsc:tips2" }
      ] }
}

# Loading a game, screen 3: its tips rotate under the title.
Dialog gameLoad3 {
    strings = ref "Dialog/Loading.rsc:tips3"
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 -40 600 0 ] align = "center bottom" layout = "column 8"
      padding = [ 12 12 12 12 ]
      children = [
        { kind = "image" name = "loadingImage" rect = [ 0 0 32 32 ] align = "center top"
              text = "" sprite = "LoadingSails" }
        { kind = "text" name = "descText" align = "center top"
              text = "@Title"
              table = ref "Dialog/Loading.rsc:tips3" }
      ] }
}

# Loading a game, screen 4: its tips rotate under the title.
Dialog gameLoad4 {
    strings = ref "Dialog/Loading.rsc:tips4"
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 -40 600 0 ] align = "center bottom" layout = "column 8"
      padding = [ 12 12 12 12 ]
      children = [
        { kind = "image" name = "loadingImage" rect = [ 0 0 32 32 ] align = "center top"
              text = "" sprite = "LoadingSails" }
        { kind = "text" name = "descText" align = "center top"
              text = "@Title"
              table = ref "Dialog/Loading.rsc:tips4" }
      ] }
}

# Loading a game, screen 5: its tips rotate under the title.
Dialog gameLoad5 {
    strings = ref "Dialog/Loading.rsc:tips5"
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 -40 600 0 ] align = "center bottom" layout = "column 8"
      padding = [ 12 12 12 12 ]
      children = [
        { kind = "image" name = "loadingImage" rect = [ 0 0 32 32 ] align = "center top"
              text = "" sprite = "LoadingSails" }
        { kind = "text" name = "descText" align = "center top"
              text = "@Title"
              table = ref "Dialog/Loading.rsc:tips5" }
      ] }
}

# Loading a game, screen 6: its tips rotate under the title.
Dialog gameLoad6 {
    strings = ref "Dialog/Loading.rsc:tips6"
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 -40 600 0 ] align = "center bottom" layout = "column 8"
      padding = [ 12 12 12 12 ]
      children = [
        { kind = "image" name = "loadingImage" rect = [ 0 0 32 32 ] align = "center top"
              text = "" sprite = "LoadingSails" }
        { kind = "text" name = "descText" align = "center top"
              text = "@Title"
              table = ref "Dialog/Loading.rsc:tips6" }
      ] }
}

# Loading a game, screen 7: its tips rotate under the title.
Dialog gameLoad7 {
    strings = ref "Dialog/Loading.rsc:tips7"
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 -40 600 0 ] align = "center bottom" layout = "column 8"
      padding = [ 12 12 12 12 ]
      children = [
        { kind = "image" name = "loadingImage" rect = [ 0 0 32 32 ] align = "center top"
              text = "" sprite = "LoadingSails" }
        { kind = "text" name = "descText" align = "center top"
              text = "@Title"
              table = ref "Dialog/Loading.rsc:tips7" }
      ] }
}

# Loading a game, screen 8: its tips rotate under the title.
Dialog gameLoad8 {
    strings = ref "Dialog/Loading.rsc:tips8"
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 -40 600 0 ] align = "center bottom" layout = "column 8"
      padding = [ 12 12 12 12 ]
      children = [
        { kind = "image" name = "loadingImage" rect = [ 0 0 32 32 ] align = "center top"
              text = "" sprite = "LoadingSails" }
        { kind = "text" name = "descText" align = "center top"
              text = "@Title"
              table = ref "Dialog/Loading.rsc:tips8" }
      ] }
}

# Loading a game, screen 9: its tips rotate under the title.
Dialog gameLoad9 {
    strings = ref "Dialog/Loading.rsc:tips9"
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 -40 600 0 ] align = "center bottom" layout = "column 8"
      padding = [ 12 12 12 12 ]
      children = [
        { kind = "image" name = "loadingImage" rect = [ 0 0 32 32 ] align = "center top"
              text = "" sprite = "LoadingSails" }
        { kind = "text" name = "descText" align = "center top"
              text = "@Title"
              table = ref "Dialog/Loading.rsc:tips9" }
      ] }
}

# Loading a game, screen 10: its tips rotate under the title.
Dialog gameLoad10 {
    strings = ref "Dialog/Loading.rsc:tips10"
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 -40 600 0 ] align = "center bottom" layout = "column 8"
      padding = [ 12 12 12 12 ]
      children = [
        { kind = "image" name = "loadingImage" rect = [ 0 0 32 32 ] align = "center top"
              text = "" sprite = "LoadingSails" }
        { kind = "text" name = "descText" align = "center top"
              text = "@Title"
              table = ref "Dialog/Loading.rsc:tips10" }
      ] }
}

# Loading a game, screen 11: its tips rotate under the title.
Dialog gameLoad11 {
    strings = ref "Dialog/Loading.rsc:tips11"
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 -40 600 0 ] align = "center bottom" layout = "column 8"
      padding = [ 12 12 12 12 ]
      children = [
        { kind = "image" name = "loadingImage" rect = [ 0 0 32 32 ] align = "center top"
              text = "" sprite = "LoadingSails" }
        { kind = "text" name = "descText" align = "center top"
              text = "@Title"
              table = ref "Dialog/Loading.rsc:tips11" }
      ] }
}

StringTable tips0 {
    entries = [
        { key = "Title" text = "Clearing the land..." }
        { key = "Tip1" text = "Laborers clear trees and rocks for logs, stone and iron." }
        { key = "Tip2" text = "A building placed in a forest has its trees felled before it goes up." }
        { key = "Tip3" text = "Cleared ground is ready for fields and houses." }
    ]
}

StringTable tips1 {
    entries = [
        { key = "Title" text = "Laying out roads..." }
        { key = "Tip1" text = "Citizens walk half again as fast on dirt roads and twice as fast on paved ones." }
        { key = "Tip2" text = "Short roads between homes, work and storage save more time than long ones." }
        { key = "Tip3" text = "Bridges cross rivers where roads cannot." }
    ]
}

StringTable tips2 {
    entries = [
        { key = "Title" text = "Filling the storehouse..." }
        { key = "Tip1" text = "A storehouse keeps food, drink, firewood, coal, tools, clothes and herbs; hides, wool and flour go to the stockyards." }
        { key = "Tip2" text = "Logs, stone and iron belong in a stockyard." }
        { key = "Tip3" text = "Build storage close to where goods are made." }
    ]
}

StringTable tips3 {
    entries = [
        { key = "Title" text = "Sowing the fields..." }
        { key = "Tip1" text = "Fields are sown from January to March at 33 F or warmer; one laid out later waits for next spring." }
        { key = "Tip2" text = "A field of eight by eight feeds about fifteen people a year." }
        { key = "Tip3" text = "Two farmers are enough for one field." }
    ]
}

StringTable tips4 {
    entries = [
        { key = "Title" text = "Planting orchards..." }
        { key = "Tip1" text = "Fruit trees bear from their third year." }
        { key = "Tip2" text = "Orchards need less work than fields once they grow." }
        { key = "Tip3" text = "Apples also make cider at the brewery." }
    ]
}

StringTable tips5 {
    entries = [
        { key = "Title" text = "Keeping warm..." }
        { key = "Tip1" text = "A cottage burns a unit of firewood a month in the cold: seven or eight a year." }
        { key = "Tip2" text = "A woodcutter turns one log into three units of firewood." }
        { key = "Tip3" text = "A coat halves how fast a citizen grows cold away from a warm hearth." }
    ]
}

StringTable tips6 {
    entries = [
        { key = "Title" text = "Staying healthy..." }
        { key = "Tip1" text = "A sick citizen with a place at a staffed healer's house is three times less likely to die." }
        { key = "Tip2" text = "Hungry or cold citizens lose health, and fall ill more often." }
        { key = "Tip3" text = "A varied diet keeps citizens healthy." }
    ]
}

StringTable tips7 {
    entries = [
        { key = "Title" text = "Raising families..." }
        { key = "Tip1" text = "Couples have children while their home has room for one more." }
        { key = "Tip2" text = "Children grow up to work; pupils leave school educated, and bring in more." }
        { key = "Tip3" text = "A bigger house holds a bigger family." }
    ]
}

StringTable tips8 {
    entries = [
        { key = "Title" text = "Hunting and fishing..." }
        { key = "Tip1" text = "Hunters bring venison and hides from the forest." }
        { key = "Tip2" text = "Fishing huts must stand by the water." }
        { key = "Tip3" text = "Fishing huts reaching the same water share its catch; more water, more fish." }
    ]
}

StringTable tips9 {
    entries = [
        { key = "Title" text = "Trading by river..." }
        { key = "Tip1" text = "Merchants dock at the trading post by boat: a drover brings farm animals, a nurseryman fruit trees." }
        { key = "Tip2" text = "Standing orders buy what the town always needs." }
        { key = "Tip3" text = "Traders and market vendors carry half again as much as other citizens." }
    ]
}

StringTable tips10 {
    entries = [
        { key = "Title" text = "Weathering the seasons..." }
        { key = "Tip1" text = "Winters are long in the north and storms frequent in the south." }
        { key = "Tip2" text = "Stock up on food before the first snow." }
        { key = "Tip3" text = "Frost kills the crops still in the fields." }
    ]
}

StringTable tips11 {
    entries = [
        { key = "Title" text = "Keeping spirits up..." }
        { key = "Tip1" text = "A chapel and a tavern keep citizens happy." }
        { key = "Tip2" text = "Citizens grieve less for the dead buried in a cemetery." }
        { key = "Tip3" text = "A market saves households long walks to storage." }
    ]
}

# What the loading screen says while a new town's land is made, one entry per stage of its making
# (entry 0 is not a stage).
StringTable stages {
    entries = [
        { key = "Start" text = "Loading..." }
        { key = "Heights" text = "Raising the hills..." }
        { key = "Rivers" text = "Carving the rivers and lakes..." }
        { key = "Flats" text = "Levelling ground to build on..." }
        { key = "Erosion" text = "Weathering the slopes..." }
        { key = "Smoothing" text = "Smoothing the land..." }
    ]
}
