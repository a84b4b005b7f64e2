# Texts shared by the interface. Each table is addressed as "Dialog/StringTable.rsc:name".

StringTable {
    entries = [ { key = "Ok" text = "OK" } { key = "Cancel" text = "Cancel" } ]
}

# Names the program uses by key.
StringTable globalNames {
    entries = [
        { key = "Autosave" text = "Autosave" }
        { key = "Corrupt" text = "Corrupt" }
        { key = "GameName" text = "Steading" }
        { key = "Newer" text = "From a newer version" }
        { key = "Unnamed" text = "Unnamed town" }
    ]
}

# The first loading screen. Entry 0 shows first; the others rotate.
StringTable loadingTips {
    entries = [
        { key = "Loading" text = "Loading..." }
        { key = "Roads" text = "Citizens walk faster on roads." }
        { key = "Stock" text = "A storehouse near the fields saves long walks at harvest." }
        { key = "Winter" text = "Cut firewood before the first snow." }
    ]
}

# The names of the 52 input bindings, in the order of their ids.
StringTable gameKeys {
    entries = [
        { key = "MouseX" text = "Pointer across" }
        { key = "MouseY" text = "Pointer up and down" }
        { key = "MouseDeltaX" text = "Turn camera across" }
        { key = "MouseDeltaY" text = "Tilt camera" }
        { key = "MouseWheel" text = "Zoom" }
        { key = "MouseLeft" text = "Select" }
        { key = "MouseRight" text = "Cancel or turn" }
        { key = "MouseMiddle" text = "Drag the view" }
        { key = "Cancel" text = "Cancel" }
        { key = "RotateLeft" text = "Turn left" }
        { key = "RotateRight" text = "Turn right" }
        { key = "Forward" text = "Move forward" }
        { key = "Back" text = "Move back" }
        { key = "Left" text = "Move left" }
        { key = "Right" text = "Move right" }
        { key = "ZoomIn" text = "Zoom in" }
        { key = "ZoomOut" text = "Zoom out" }
        { key = "PitchUp" text = "Tilt up" }
        { key = "PitchDown" text = "Tilt down" }
        { key = "StructureLeft" text = "Turn building left" }
        { key = "StructureRight" text = "Turn building right" }
        { key = "StructureType" text = "Next building style" }
        { key = "PathMethod" text = "Road drawing method" }
        { key = "TogglePause" text = "Pause" }
        { key = "Toolbar0" text = "Toolbar button 1" }
        { key = "Toolbar1" text = "Toolbar button 2" }
        { key = "Toolbar2" text = "Toolbar button 3" }
        { key = "Toolbar3" text = "Toolbar button 4" }
        { key = "Toolbar4" text = "Toolbar button 5" }
        { key = "Toolbar5" text = "Toolbar button 6" }
        { key = "Toolbar6" text = "Toolbar button 7" }
        { key = "Toolbar7" text = "Toolbar button 8" }
        { key = "Toolbar8" text = "Toolbar button 9" }
        { key = "ScreenshotNoUI" text = "Picture without the interface" }
        { key = "Screenshot" text = "Picture" }
        { key = "Tool0" text = "Tool 1" }
        { key = "Tool1" text = "Tool 2" }
        { key = "Tool2" text = "Tool 3" }
        { key = "Tool3" text = "Tool 4" }
        { key = "Tool4" text = "Tool 5" }
        { key = "Tool5" text = "Tool 6" }
        { key = "Tool6" text = "Tool 7" }
        { key = "Tool7" text = "Tool 8" }
        { key = "Tool8" text = "Tool 9" }
        { key = "Tool9" text = "Tool 10" }
        { key = "Camera0" text = "Camera view 1" }
        { key = "Camera1" text = "Camera view 2" }
        { key = "Camera2" text = "Camera view 3" }
        { key = "Camera3" text = "Camera view 4" }
        { key = "Camera4" text = "Camera view 5" }
        { key = "Slower" text = "Slower" }
        { key = "Faster" text = "Faster" }
    ]
}

# What a bound input is called: "Keyboard<code>", "Mouse<code>", "Gamepad<code>", or "Unbound".
StringTable keyNames {
    entries = [
        { key = "Unbound" text = "Not bound" }
        { key = "Keyboard0" text = "Escape" }
        { key = "Keyboard1" text = "1" }
        { key = "Keyboard2" text = "2" }
        { key = "Keyboard3" text = "3" }
        { key = "Keyboard4" text = "4" }
        { key = "Keyboard5" text = "5" }
        { key = "Keyboard6" text = "6" }
        { key = "Keyboard7" text = "7" }
        { key = "Keyboard8" text = "8" }
        { key = "Keyboard9" text = "9" }
        { key = "Keyboard10" text = "0" }
        { key = "Keyboard11" text = "Minus" }
        { key = "Keyboard12" text = "Equals" }
        { key = "Keyboard13" text = "F10" }
        { key = "Keyboard14" text = "F1" }
        { key = "Keyboard15" text = "F2" }
        { key = "Keyboard16" text = "F3" }
        { key = "Keyboard17" text = "F4" }
        { key = "Keyboard18" text = "F5" }
        { key = "Keyboard19" text = "F6" }
        { key = "Keyboard20" text = "F7" }
        { key = "Keyboard21" text = "F8" }
        { key = "Keyboard22" text = "F9" }
        { key = "Keyboard23" text = "A" }
        { key = "Keyboard24" text = "B" }
        { key = "Keyboard25" text = "C" }
        { key = "Keyboard26" text = "D" }
        { key = "Keyboard27" text = "E" }
        { key = "Keyboard28" text = "F" }
        { key = "Keyboard29" text = "G" }
        { key = "Keyboard30" text = "H" }
        { key = "Keyboard31" text = "I" }
        { key = "Keyboard32" text = "J" }
        { key = "Keyboard33" text = "K" }
        { key = "Keyboard34" text = "L" }
        { key = "Keyboard35" text = "M" }
        { key = "Keyboard36" text = "N" }
        { key = "Keyboard37" text = "O" }
        { key = "Keyboard38" text = "P" }
        { key = "Keyboard39" text = "Q" }
        { key = "Keyboard40" text = "R" }
        { key = "Keyboard41" text = "S" }
        { key = "Keyboard42" text = "T" }
        { key = "Keyboard43" text = "U" }
        { key = "Keyboard44" text = "V" }
        { key = "Keyboard45" text = "W" }
        { key = "Keyboard46" text = "X" }
        { key = "Keyboard47" text = "Y" }
        { key = "Keyboard48" text = "Z" }
        { key = "Keyboard49" text = "Grave accent" }
        { key = "Keyboard50" text = "Tab" }
        { key = "Keyboard51" text = "Caps lock" }
        { key = "Keyboard52" text = "Left bracket" }
        { key = "Keyboard53" text = "Right bracket" }
        { key = "Keyboard54" text = "Backslash" }
        { key = "Keyboard55" text = "Semicolon" }
        { key = "Keyboard56" text = "Apostrophe" }
        { key = "Keyboard57" text = "Return" }
        { key = "Keyboard58" text = "Comma" }
        { key = "Keyboard59" text = "Period" }
        { key = "Keyboard60" text = "Slash" }
        { key = "Keyboard61" text = "Left shift" }
        { key = "Keyboard62" text = "Left control" }
        { key = "Keyboard63" text = "Left alt" }
        { key = "Keyboard64" text = "Right shift" }
        { key = "Keyboard65" text = "Right control" }
        { key = "Keyboard66" text = "Right alt" }
        { key = "Keyboard67" text = "Backspace" }
        { key = "Keyboard68" text = "Insert" }
        { key = "Keyboard69" text = "Delete" }
        { key = "Keyboard70" text = "Home" }
        { key = "Keyboard71" text = "Space" }
        { key = "Keyboard72" text = "End" }
        { key = "Keyboard73" text = "Pause" }
        { key = "Keyboard74" text = "F11" }
        { key = "Keyboard75" text = "F12" }
        { key = "Keyboard76" text = "Up" }
        { key = "Keyboard77" text = "Keypad plus" }
        { key = "Keyboard78" text = "Down" }
        { key = "Keyboard79" text = "Page up" }
        { key = "Keyboard80" text = "Keypad minus" }
        { key = "Keyboard81" text = "Left" }
        { key = "Keyboard82" text = "Page down" }
        { key = "Keyboard83" text = "Right" }
        { key = "Keyboard84" text = "Keypad 0" }
        { key = "Keyboard85" text = "Keypad 1" }
        { key = "Keyboard86" text = "Keypad 2" }
        { key = "Keyboard87" text = "Keypad 3" }
        { key = "Keyboard88" text = "Keypad 4" }
        { key = "Keyboard89" text = "Keypad 5" }
        { key = "Keyboard90" text = "Keypad 6" }
        { key = "Keyboard91" text = "Keypad 7" }
        { key = "Keyboard92" text = "Keypad 8" }
        { key = "Keyboard93" text = "Keypad 9" }
        { key = "Keyboard94" text = "Keypad multiply" }
        { key = "Keyboard95" text = "Keypad divide" }
        { key = "Keyboard96" text = "Keypad period" }
        { key = "Keyboard97" text = "Keypad enter" }
        { key = "Keyboard98" text = "Num lock" }
        { key = "Keyboard99" text = "Scroll lock" }
        { key = "Keyboard100" text = "Print screen" }
        { key = "Keyboard101" text = "Menu" }
        { key = "Keyboard102" text = "Left system key" }
        { key = "Keyboard103" text = "Right system key" }
        { key = "Keyboard104" text = "Extra key" }
        { key = "Mouse0" text = "Pointer across" }
        { key = "Mouse1" text = "Pointer up and down" }
        { key = "Mouse2" text = "Mouse across" }
        { key = "Mouse3" text = "Mouse up and down" }
        { key = "Mouse4" text = "Left button" }
        { key = "Mouse5" text = "Right button" }
        { key = "Mouse6" text = "Middle button" }
        { key = "Mouse7" text = "Button 4" }
        { key = "Mouse8" text = "Button 5" }
        { key = "Mouse9" text = "Button 6" }
        { key = "Mouse10" text = "Button 7" }
        { key = "Mouse11" text = "Button 8" }
        { key = "Mouse12" text = "Wheel" }
        { key = "Gamepad0" text = "Left stick across" }
        { key = "Gamepad1" text = "Left stick up and down" }
        { key = "Gamepad2" text = "Right stick across" }
        { key = "Gamepad3" text = "Right stick up and down" }
        { key = "Gamepad4" text = "Button A" }
        { key = "Gamepad5" text = "Button B" }
        { key = "Gamepad6" text = "Button X" }
        { key = "Gamepad7" text = "Button Y" }
        { key = "Gamepad8" text = "Left shoulder" }
        { key = "Gamepad9" text = "Right shoulder" }
        { key = "Gamepad10" text = "Back" }
        { key = "Gamepad11" text = "Start" }
        { key = "Gamepad12" text = "Left stick press" }
        { key = "Gamepad13" text = "Right stick press" }
        { key = "Gamepad14" text = "Pad up" }
        { key = "Gamepad15" text = "Pad down" }
        { key = "Gamepad16" text = "Pad left" }
        { key = "Gamepad17" text = "Pad right" }
        { key = "Gamepad18" text = "Left trigger" }
        { key = "Gamepad19" text = "Right trigger" }
    ]
}

# Entry n is the text of event type n.
# {0} is the month and {1} the year; citizen events add {2} the name, {3} the title and {4} a text
# (the disease, the accident, or the one whose work a laborer took over); building events add {2}
# the building; the first illness in a healthy town adds {2} the disease. The ribbon shows what
# follows the first colon.
StringTable events {
    entries = [
        { key = "Starved" text = "{0}, year {1}: {2} the {3} starved." }
        { key = "Froze" text = "{0}, year {1}: {2} the {3} froze to death." }
        { key = "OldAge" text = "{0}, year {1}: {2} the {3} died of old age." }
        { key = "Disease" text = "{0}, year {1}: {2} the {3} died of {4}." }
        { key = "Orphan" text = "{0}, year {1}: {2}, a child left with no one to care for them, died." }
        { key = "Disaster" text = "{0}, year {1}: {2} the {3} was killed in a disaster." }
        { key = "Childbirth" text = "{0}, year {1}: {2} the {3} died in childbirth." }
        { key = "Died" text = "{0}, year {1}: {2} the {3} died at work: {4}." }
        { key = "Born" text = "{0}, year {1}: {2} was born." }
        { key = "CameOfAge" text = "{0}, year {1}: {2} is grown and ready for work." }
        { key = "StartedSchool" text = "{0}, year {1}: {2} came of age and started school." }
        { key = "Sickness" text = "{0}, year {1}: A townsperson has fallen ill with {2}." }
        { key = "Outbreak" text = "{0}, year {1}: Disease broke out at the {2}." }
        { key = "Merchant" text = "{0}, year {1}: A merchant boat has docked at the trading post." }
        { key = "Nomads" text = "{0}, year {1}: Travellers have arrived and ask to settle." }
        { key = "TookOver" text = "{0}, year {1}: {2} the {3} took over the work of {4}." }
        { key = "WorkUnstaffed" text = "{0}, year {1}: No laborer was free to take over the work of {2} the {3}." }
        { key = "ShortWood" text = "{0}, year {1}: The town is short of logs." }
        { key = "ShortStone" text = "{0}, year {1}: The town is short of stone." }
        { key = "ShortIron" text = "{0}, year {1}: The town is short of iron." }
        { key = "ShortFuel" text = "{0}, year {1}: The town is short of firewood and coal." }
        { key = "ShortTools" text = "{0}, year {1}: The town is short of tools." }
        { key = "ShortFood" text = "{0}, year {1}: The town is short of food." }
        { key = "StorehousesFull" text = "{0}, year {1}: The storehouses are nearly full." }
        { key = "StockyardsFull" text = "{0}, year {1}: The stockyards are nearly full." }
        { key = "Achievement" text = "{0}, year {1}: Achievement earned: {2}." }
        { key = "ScenarioMet" text = "{0}, year {1}: {2}: every goal is reached." }
        { key = "ScenarioFailed" text = "{0}, year {1}: {2}: the goals can no longer be reached." }
        { key = "ScenarioMetPlain" text = "{0}, year {1}: Every goal is reached." }
        { key = "ScenarioFailedPlain" text = "{0}, year {1}: The goals can no longer be reached." }
        { key = "Tornado" text = "{0}, year {1}: A tornado has formed!" }
        { key = "Fire" text = "{0}, year {1}: Fire has broken out!" }
    ]
}

# Entries 0 to 11 are the month names.
StringTable seasons {
    entries = [
        { key = "Jan" text = "January" }
        { key = "Feb" text = "February" }
        { key = "Mar" text = "March" }
        { key = "Apr" text = "April" }
        { key = "May" text = "May" }
        { key = "Jun" text = "June" }
        { key = "Jul" text = "July" }
        { key = "Aug" text = "August" }
        { key = "Sep" text = "September" }
        { key = "Oct" text = "October" }
        { key = "Nov" text = "November" }
        { key = "Dec" text = "December" }
        { key = "Spring" text = "Spring" }
        { key = "Summer" text = "Summer" }
        { key = "Autumn" text = "Autumn" }
        { key = "Winter" text = "Winter" }
    ]
}

# Time ranges of the graphs and of the stock page, in this order.
StringTable graphYears {
    entries = [
        { key = "Year1" text = "1 year" }
        { key = "Years2" text = "2 years" }
        { key = "Years5" text = "5 years" }
        { key = "Years10" text = "10 years" }
        { key = "Years25" text = "25 years" }
        { key = "Years50" text = "50 years" }
        { key = "Years100" text = "100 years" }
    ]
}

# The graphs the town hall draws, in this order.
StringTable graphTypes {
    entries = [
        { key = "Population" text = "Population" }
        { key = "Wellbeing" text = "Health and schooling" }
        { key = "Food" text = "Food" }
        { key = "Wood" text = "Logs" }
        { key = "Stone" text = "Stone" }
        { key = "Iron" text = "Iron" }
        { key = "Firewood" text = "Firewood" }
        { key = "Coal" text = "Coal" }
        { key = "Tools" text = "Tools" }
        { key = "Herbs" text = "Herbs" }
        { key = "Clothes" text = "Clothes" }
        { key = "Alcohol" text = "Drink" }
    ]
}

# Where goods are counted: storage and markets, homes, the trading post.
StringTable inventoryType {
    entries = [
        { key = "Storage" text = "In storage" }
        { key = "Homes" text = "In homes" }
        { key = "Trade" text = "At the trading post" }
    ]
}

# The autosave choices, in the order of the setting.
StringTable autoSave {
    entries = [
        { key = "Min1" text = "Every minute" }
        { key = "Min5" text = "Every 5 minutes" }
        { key = "Min10" text = "Every 10 minutes" }
        { key = "Min15" text = "Every 15 minutes" }
        { key = "Min20" text = "Every 20 minutes" }
        { key = "Min30" text = "Every 30 minutes" }
        { key = "Min45" text = "Every 45 minutes" }
        { key = "Min60" text = "Every hour" }
        { key = "Never" text = "Never" }
    ]
}

# Smoothing of edges: off, or the number of samples followed by this word.
StringTable multiSample {
    entries = [
        { key = "Off" text = "Off" }
        { key = "Samples" text = "samples" }
    ]
}

# Texture filtering choices.
StringTable textureFilter {
    entries = [
        { key = "Bilinear" text = "Bilinear" }
        { key = "Trilinear" text = "Trilinear" }
        { key = "Anisotropic" text = "Anisotropic" }
    ]
}

# Profession names (also the names of their icons) and their tooltips.
StringTable professions {
    entries = [
        { key = "Laborer" text = "Laborer" }
        { key = "LaborerTip" text = "Hauls goods, clears land, picks up what lies around and fights fires." }
        { key = "Builder" text = "Builder" }
        { key = "BuilderTip" text = "Raises new buildings from their materials." }
        { key = "BuilderAccident" text = "a scaffold gave way" }
        { key = "Farmer" text = "Farmer" }
        { key = "FarmerTip" text = "Sows, tends and harvests fields and orchards." }
        { key = "Herder" text = "Herder" }
        { key = "HerderTip" text = "Keeps sheep, cattle or hens on a pasture." }
        { key = "Gatherer" text = "Gatherer" }
        { key = "GathererTip" text = "Picks berries and mushrooms in the wild." }
        { key = "Hunter" text = "Hunter" }
        { key = "HunterTip" text = "Hunts deer for venison and hides." }
        { key = "HunterAccident" text = "a wounded stag turned on the hunter" }
        { key = "Fisher" text = "Fisher" }
        { key = "FisherTip" text = "Catches fish in rivers and lakes." }
        { key = "Forester" text = "Forester" }
        { key = "ForesterTip" text = "Plants trees and fells grown ones for logs." }
        { key = "Herbalist" text = "Herbalist" }
        { key = "HerbalistTip" text = "Picks wild herbs for the healer." }
        { key = "Healer" text = "Healer" }
        { key = "HealerTip" text = "Takes in the sick: a patient is three times less likely to die. The poorly take herbs here." }
        { key = "Teacher" text = "Teacher" }
        { key = "TeacherTip" text = "Teaches the young who have come of age, before they go to work." }
        { key = "Preacher" text = "Preacher" }
        { key = "PreacherTip" text = "Keeps the chapel and lifts the town's spirits." }
        { key = "Innkeeper" text = "Innkeeper" }
        { key = "InnkeeperTip" text = "Serves ale and cider at the tavern." }
        { key = "Vendor" text = "Vendor" }
        { key = "VendorTip" text = "Stocks the market stalls from storage." }
        { key = "Trader" text = "Trader" }
        { key = "TraderTip" text = "Trades with the merchants who dock at the trading post." }
        { key = "Woodcutter" text = "Woodcutter" }
        { key = "WoodcutterTip" text = "Splits logs into firewood." }
        { key = "WoodcutterAccident" text = "the axe glanced off a knot" }
        { key = "Blacksmith" text = "Blacksmith" }
        { key = "BlacksmithTip" text = "Forges tools from iron." }
        { key = "Tailor" text = "Tailor" }
        { key = "TailorTip" text = "Sews coats from hides and wool." }
        { key = "Miller" text = "Miller" }
        { key = "MillerTip" text = "Grinds wheat into flour." }
        { key = "Baker" text = "Baker" }
        { key = "BakerTip" text = "Bakes bread from flour." }
        { key = "Brewer" text = "Brewer" }
        { key = "BrewerTip" text = "Brews ale from wheat and cider from apples." }
        { key = "Quarrier" text = "Quarrier" }
        { key = "QuarrierTip" text = "Cuts stone from the quarry." }
        { key = "QuarrierAccident" text = "a block of stone slid loose" }
        { key = "Miner" text = "Miner" }
        { key = "MinerTip" text = "Digs iron and coal from the mine." }
        { key = "MinerAccident" text = "the gallery roof fell in" }
        { key = "Child" text = "Child" }
        { key = "ChildTip" text = "Too young to work." }
        { key = "Pupil" text = "Pupil" }
        { key = "PupilTip" text = "Learning at school." }
    ]
}

# Disease names as the event log shows them.
StringTable diseases {
    entries = [
        { key = "Cold" text = "a cold" }
        { key = "Fever" text = "fever" }
        { key = "Flux" text = "the flux" }
        { key = "Pox" text = "the pox" }
    ]
}

# Names and descriptions of terrain kinds, climates and start conditions.
StringTable land {
    entries = [
        { key = "Meadows" text = "Meadows" }
        { key = "Highlands" text = "Highlands" }
        { key = "Lakeland" text = "Lakeland" }
        { key = "Temperate" text = "Temperate" }
        { key = "Northern" text = "Northern" }
        { key = "Southern" text = "Southern" }
        { key = "Settlers" text = "Settlers" }
        { key = "SettlersText" text = "Seven families with a storehouse, a stockyard and supplies for the first winter." }
        { key = "Frontier" text = "Frontier" }
        { key = "FrontierText" text = "Three families with a storehouse, a stockyard, a woodcutter, a gatherer, a hunter, a potato field and a few hens. A hard start." }
        { key = "RiverTrade" text = "River trade" }
        { key = "RiverTradeText" text = "Five families and a trading post on the river, with iron to spare. Food for about three years: farm or trade before it runs out." }
    ]
}

# Names of the goods, keyed as their templates' keys.
StringTable goods {
    entries = [
        { key = "Logs" text = "Logs" }
        { key = "Stone" text = "Stone" }
        { key = "Iron" text = "Iron" }
        { key = "Firewood" text = "Firewood" }
        { key = "Coal" text = "Coal" }
        { key = "Tools" text = "Tools" }
        { key = "Herbs" text = "Herbs" }
        { key = "LeatherCoat" text = "Leather coat" }
        { key = "WoolCoat" text = "Wool coat" }
        { key = "Ale" text = "Ale" }
        { key = "Cider" text = "Cider" }
        { key = "Bread" text = "Bread" }
        { key = "Wheat" text = "Wheat" }
        { key = "Flour" text = "Flour" }
        { key = "Potatoes" text = "Potatoes" }
        { key = "Beans" text = "Beans" }
        { key = "Cabbage" text = "Cabbage" }
        { key = "Apples" text = "Apples" }
        { key = "Pears" text = "Pears" }
        { key = "Plums" text = "Plums" }
        { key = "Berries" text = "Berries" }
        { key = "Mushrooms" text = "Mushrooms" }
        { key = "Venison" text = "Venison" }
        { key = "Fish" text = "Fish" }
        { key = "Mutton" text = "Mutton" }
        { key = "Beef" text = "Beef" }
        { key = "Eggs" text = "Eggs" }
        { key = "Hides" text = "Hides" }
        { key = "Wool" text = "Wool" }
    ]
}

# Names of the workshops' recipes.
StringTable recipes {
    entries = [
        { key = "splitLogs" text = "Split logs into firewood" }
        { key = "forgeWithLogs" text = "Forge tools over a wood fire" }
        { key = "forgeWithCoal" text = "Forge tools over coal" }
        { key = "sewLeather" text = "Sew leather coats" }
        { key = "sewWool" text = "Sew wool coats" }
        { key = "grind" text = "Grind wheat into flour" }
        { key = "bake" text = "Bake bread" }
        { key = "brewAle" text = "Brew ale" }
        { key = "pressCider" text = "Press cider" }
        { key = "cutStone" text = "Cut stone" }
        { key = "mineIron" text = "Dig iron ore" }
        { key = "mineCoal" text = "Dig coal" }
    ]
}

# The status bar's month names, by the month's number in the year.
StringTable statusMonths {
    entries = [
        { key = "Month0" text = "January" }
        { key = "Month1" text = "February" }
        { key = "Month2" text = "March" }
        { key = "Month3" text = "April" }
        { key = "Month4" text = "May" }
        { key = "Month5" text = "June" }
        { key = "Month6" text = "July" }
        { key = "Month7" text = "August" }
        { key = "Month8" text = "September" }
        { key = "Month9" text = "October" }
        { key = "Month10" text = "November" }
        { key = "Month11" text = "December" }
    ]
}

# The status bar's labels.
StringTable statusBar {
    entries = [
        { key = "Degrees" text = "deg" }
        { key = "Population" text = "{0} adults, {1} pupils, {2} children" }
        { key = "Wood" text = "Logs" }
        { key = "Stone" text = "Stone" }
        { key = "Iron" text = "Iron" }
        { key = "FireWood" text = "Firewood" }
        { key = "Tools" text = "Tools" }
        { key = "Food" text = "Food" }
        { key = "Herbs" text = "Herbs" }
        { key = "Clothes" text = "Clothes" }
        { key = "Alcohol" text = "Drink" }
        { key = "Coal" text = "Coal" }
        { key = "Health" text = "Health" }
        { key = "Happiness" text = "Mood" }
        { key = "Fahrenheit" text = "°F" }
        { key = "Celsius" text = "°C" }
        { key = "Rain" text = "Rain" }
        { key = "Cloudy" text = "Cloudy" }
        { key = "PartlySunny" text = "Some sun" }
        { key = "Sunny" text = "Sunny" }
        { key = "Snow" text = "Snow" }
        { key = "Homeless" text = "Homeless {0}" }
        { key = "Hungry" text = "Hungry {0}" }
        { key = "Cold" text = "Cold {0}" }
        { key = "Jobless" text = "Jobless {0}" }
        { key = "NoTools" text = "No tools {0}" }
        { key = "Sick" text = "Sick {0}" }
        { key = "TipTown" text = "Your town's name" }
        { key = "TipMonth" text = "The month: the seasons turn with it" }
        { key = "TipYear" text = "The year: the town was founded in year 1" }
        { key = "TipTemperature" text = "The temperature outside: below 60 F (16 C), homes burn firewood or coal" }
        { key = "TipWeather" text = "Today's weather" }
        { key = "TipPopulation" text = "The townsfolk: adults, pupils, and young children" }
        { key = "TipWood" text = "Logs in store, for building" }
        { key = "TipStone" text = "Stone in store, for building" }
        { key = "TipIron" text = "Iron in store, for building and for tools" }
        { key = "TipFireWood" text = "Firewood in store, to heat the homes" }
        { key = "TipTools" text = "Tools in store: workers wear theirs out and fetch new ones" }
        { key = "TipFood" text = "Food in store, all kinds together" }
        { key = "TipHerbs" text = "Herbs in store: citizens in poor health fetch them and take them at a healer's house" }
        { key = "TipClothes" text = "Clothes in store, leather and wool coats, to keep the townsfolk warm" }
        { key = "TipAlcohol" text = "Ale and cider in store, to lift the town's mood" }
        { key = "TipCoal" text = "Coal in store: heats a home as long as firewood does" }
        { key = "TipHomeless" text = "People without a home: press to visit the next one" }
        { key = "TipHungry" text = "People going hungry: press to visit the next one" }
        { key = "TipCold" text = "People who are cold: press to visit the next one" }
        { key = "TipJobless" text = "Adults without work: press to visit the next one" }
        { key = "TipNoTools" text = "Workers without tools: press to visit the next one" }
        { key = "TipSick" text = "People who are sick: press to visit the next one" }
        { key = "TipHealth" text = "The town's health, out of five hearts" }
        { key = "TipMood" text = "The town's mood, out of five stars" }
    ]
}

# The event log window and the event pop-up.
StringTable eventLog {
    entries = [
        { key = "Title" text = "Town events" }
        { key = "Older" text = "Older" }
        { key = "Newer" text = "Newer" }
        { key = "Newest" text = "Newest" }
        { key = "Nothing" text = "Nothing has happened in the town yet." }
        { key = "Close" text = "Close" }
        { key = "Ok" text = "OK" }
        { key = "OldAge" text = "Old age" }
        { key = "OtherDeaths" text = "Other deaths" }
        { key = "Danger" text = "Danger" }
        { key = "Shortages" text = "Shortages" }
        { key = "Visitors" text = "Visitors" }
    ]
}

# The placement panel.
StringTable createBar {
    entries = [
        { key = "PerPart" text = "Cost of each part" }
        { key = "Size" text = "Size {0}" }
        { key = "Length" text = "Length {0}" }
        # What refuses a place: {0} what stands there, {1} the cell (column,row), {2} a number.
        { key = "WhyInTheWay" text = "In the way at cell {1}: {0}" }
        { key = "WhyGround" text = "The ground at cell {1} will not take it: {0}" }
        { key = "WhyOffMap" text = "Part of it lies off the map" }
        { key = "WhyBank" text = "The end at cell {1} is not open bank: {0}" }
        { key = "WhyStartsInWater" text = "The line begins in the water at cell {1}: start it on a bank" }
        { key = "WhyEndsInWater" text = "The line ends in the water at cell {1}: run it on to the far bank" }
        { key = "WhyNoWater" text = "The line crosses no water" }
        { key = "WhyShallow" text = "The water here is shallow all the way across: a bridge crosses deep water" }
        { key = "WhyTooLong" text = "The water is {0} cells across; this bridge spans at most {2}" }
        { key = "WhySide" text = "Beside the bridge at cell {1}: {0}" }
        { key = "WhyLesson" text = "The lesson marks where this goes" }
        { key = "WhatNamed" text = "the {0}" }
        { key = "WhatBuilding" text = "a building" }
        { key = "WhatTree" text = "a tree" }
        { key = "WhatRock" text = "a rock" }
        { key = "WhatPlant" text = "a plant" }
        { key = "WhatPile" text = "a pile of goods" }
        { key = "WhatRoad" text = "a road" }
        { key = "WhatPlannedRoad" text = "a planned road" }
        { key = "WhatOpen" text = "open ground" }
        { key = "WhatSoft" text = "soft ground" }
        { key = "WhatBlocked" text = "blocked ground" }
        { key = "WhatSteep" text = "steep ground" }
        { key = "WhatShallow" text = "shallow water" }
        { key = "WhatDeep" text = "deep water" }
        { key = "WhatFord" text = "a ford" }
        { key = "WhatRough" text = "rough ground" }
        { key = "WhatPath" text = "a path" }
        { key = "WhatGround" text = "the ground" }
        { key = "WhatOffMap" text = "the map's edge" }
    ]
}

# Tooltips.
StringTable toolTips {
    entries = [
        { key = "Key" text = "Key: {0}" }
    ]
}

# The trading post's window.
StringTable tradeWindow {
    entries = [
        { key = "Merchant" text = "At the post: {0}, {1}" }
        { key = "NoMerchantTitle" text = "No merchant at the post" }
        { key = "SellNothing" text = "Nothing is kept here for sale." }
        { key = "SellNothingTip" text = "The Stock page says how many of each goods the post keeps to sell." }
        { key = "BuyNoMerchant" text = "No merchant is at the post." }
        { key = "BuyNoMerchantTip" text = "Merchants come by boat now and then; what one brings is listed here." }
        { key = "BuyNothing" text = "The merchant has nothing left." }
        { key = "TabTrade" text = "Trade" }
        { key = "TabStock" text = "Stock" }
        { key = "TabOrders" text = "Orders" }
        { key = "Sell" text = "We sell" }
        { key = "Buy" text = "We buy" }
        { key = "Goods" text = "Goods" }
        { key = "Have" text = "Have" }
        { key = "HaveTip" text = "How many are at the post now" }
        { key = "Offered" text = "Offer" }
        { key = "OfferedTip" text = "How many the merchant has to sell" }
        { key = "Price" text = "Price" }
        { key = "PriceTip" text = "What one is worth to this merchant" }
        { key = "SellAmount" text = "Sell" }
        { key = "BuyAmount" text = "Buy" }
        { key = "Total" text = "Worth" }
        { key = "NoStorage" text = "The post has no room for that." }
        { key = "TooMuch" text = "We give {0} more than we get." }
        { key = "NotEnough" text = "We must offer {0} more." }
        { key = "Trade" text = "Trade" }
        { key = "Dismiss" text = "Send away" }
        { key = "SortBy" text = "List" }
        { key = "ByName" text = "by name" }
        { key = "ByTarget" text = "by amount kept" }
        { key = "Keep" text = "Keep" }
        { key = "KeepTip" text = "How many the post's workers keep here: what is kept is for sale" }
        { key = "PurchaseWhen" text = "Standing orders:" }
        { key = "Never" text = "not bought" }
        { key = "OnArrival" text = "bought when a merchant docks" }
        { key = "OnDeparture" text = "bought when a merchant leaves" }
        { key = "OrderEarlier" text = "Buy this order sooner" }
        { key = "OrderLater" text = "Buy this order later" }
        { key = "OrderLimit" text = "Buy up to" }
        { key = "OrderLimitTip" text = "How many the post buys of these at a merchant's visit" }
        { key = "OrderFrom" text = "Ask {0} ({1}) to bring:" }
        { key = "NoMerchant" text = "No merchant is at the post to ask for goods." }
        { key = "NoOrder" text = "nothing" }
        { key = "OrderOnce" text = "the goods ticked, next time" }
        { key = "OrderAlways" text = "the goods ticked, every time" }
        { key = "Close" text = "Close" }
    ]
}

# The town hall window.
StringTable townHall {
    entries = [
        { key = "TabTown" text = "Town" }
        { key = "TabTrades" text = "Trades" }
        { key = "Year" text = "Year" }
        { key = "Month" text = "Month" }
        { key = "Homes" text = "Homes" }
        { key = "Family" text = "Families" }
        { key = "Citizens" text = "Citizens" }
        { key = "Adults" text = "Adults" }
        { key = "Students" text = "Pupils" }
        { key = "Children" text = "Children" }
        { key = "Clothed" text = "Clothed" }
        { key = "Educated" text = "Educated" }
        { key = "Health" text = "Health" }
        { key = "Happiness" text = "Mood" }
        { key = "Visit" text = "Visit" }
        { key = "HeadTrade" text = "Trade" }
        { key = "HeadPeople" text = "People" }
        { key = "HeadPeopleTip" text = "Adults in the trade: type a number to hand out or take back work" }
        { key = "HeadJobs" text = "Jobs" }
        { key = "HeadJobsTip" text = "Places for workers at the trade's buildings that are open" }
        { key = "HeadBuildings" text = "Buildings" }
        { key = "HeadBuildingsTip" text = "The trade's buildings: Visit shows each in turn" }
        { key = "Close" text = "Close" }
        { key = "TabStock" text = "Stock" }
        { key = "TabGoods" text = "Goods" }
        { key = "TabFarming" text = "Farming" }
        { key = "TabGraphs" text = "Graphs" }
        { key = "PastYears" text = "Past years" }
        { key = "Category" text = "Goods" }
        { key = "Stock" text = "Stock" }
        { key = "Used" text = "Used" }
        { key = "Made" text = "Made" }
        { key = "ThisYear" text = "This year" }
        { key = "UsedPast" text = "Past years: {0}" }
        { key = "MadePast" text = "Made" }
        { key = "CatWood" text = "Logs" }
        { key = "CatStone" text = "Stone" }
        { key = "CatIron" text = "Iron" }
        { key = "CatFirewood" text = "Firewood" }
        { key = "CatTools" text = "Tools" }
        { key = "CatFood" text = "Food" }
        { key = "CatHerbs" text = "Herbs" }
        { key = "CatClothes" text = "Clothes" }
        { key = "CatAlcohol" text = "Drink" }
        { key = "CatCoal" text = "Coal" }
        { key = "ByName" text = "By name" }
        { key = "ByAmount" text = "By amount" }
        { key = "NotYet" text = "Not yet known" }
        { key = "NotYetTip" text = "The town has none yet: a merchant may bring it." }
        { key = "AgriTitle" text = "Crops, fruit trees and animals" }
        { key = "AgriNote" text = "Greyed: not yet in the town; a merchant may bring them." }
        { key = "Now" text = "Now" }
        { key = "Title" text = "The town" }
    ]
}

# The town hall graph's legend: the census series in the registry's order. Each goods category
# has three: its stock, what was used and what was made.
StringTable graphSeries {
    entries = [
        { key = "Citizens" text = "Citizens" }
        { key = "Adults" text = "Adults" }
        { key = "Students" text = "Pupils" }
        { key = "Children" text = "Children" }
        { key = "Health" text = "Health %" }
        { key = "Educated" text = "Educated %" }
        { key = "Happiness" text = "Mood %" }
        { key = "Clothed" text = "Clothed %" }
        { key = "WoodStock" text = "Logs" }
        { key = "WoodUsed" text = "Logs used" }
        { key = "WoodMade" text = "Logs made" }
        { key = "StoneStock" text = "Stone" }
        { key = "StoneUsed" text = "Stone used" }
        { key = "StoneMade" text = "Stone made" }
        { key = "IronStock" text = "Iron" }
        { key = "IronUsed" text = "Iron used" }
        { key = "IronMade" text = "Iron made" }
        { key = "FirewoodStock" text = "Firewood" }
        { key = "FirewoodUsed" text = "Firewood used" }
        { key = "FirewoodMade" text = "Firewood made" }
        { key = "ToolsStock" text = "Tools" }
        { key = "ToolsUsed" text = "Tools used" }
        { key = "ToolsMade" text = "Tools made" }
        { key = "FoodStock" text = "Food" }
        { key = "FoodUsed" text = "Food used" }
        { key = "FoodMade" text = "Food made" }
        { key = "HerbsStock" text = "Herbs" }
        { key = "HerbsUsed" text = "Herbs used" }
        { key = "HerbsMade" text = "Herbs made" }
        { key = "ClothesStock" text = "Clothes" }
        { key = "ClothesUsed" text = "Clothes used" }
        { key = "ClothesMade" text = "Clothes made" }
        { key = "DrinkStock" text = "Drink" }
        { key = "DrinkUsed" text = "Drink used" }
        { key = "DrinkMade" text = "Drink made" }
        { key = "CoalStock" text = "Coal" }
        { key = "CoalUsed" text = "Coal used" }
        { key = "CoalMade" text = "Coal made" }
    ]
}

# The save list's empty slot, where a save of the town goes as a new one.
StringTable saveSlots {
    entries = [
        { key = "NewSave" text = "New save" }
        { key = "NewSaveWhere" text = "Saves the town beside the others" }
        # A file in the save folder that cannot be loaded: {0} why, as the store says it.
        { key = "CannotLoad" text = "Cannot be loaded: {0}" }
    ]
}

# The mod window with no mod installed: {0} the folder mods are put in.
StringTable modList {
    entries = [
        { key = "NoMods" text = "No mods are installed. A mod is a folder: put it in {0} and open this window again." }
    ]
}

# The pause menu's words on its buttons, where they need some.
StringTable pauseMenu {
    entries = [
        { key = "SaveInLessons" text = "The lessons' town cannot be saved: the town that follows them can." }
        { key = "ModsInLessons" text = "Mods cannot change during the lessons: a change reloads the town, and the lessons' town cannot be kept. Change them from the main menu." }
    ]
}
