# Texts of the entity window and its panels. "Dialog/EntityText.rsc:name" addresses a table.

# The frame's own texts; "Title<template file>" names a window whose template the toolbar never places.
StringTable frame {
    entries = [ { key = "Pin" text = "Keep this window open" }
                { key = "Center" text = "Show it in the middle of the view" }
                { key = "TitleCitizen" text = "Townsperson" }
                { key = "TitleStockyard" text = "Stockyard" }
                { key = "TitleCamp" text = "Settlers' camp" } ]
}

# What a citizen is doing, by its current behaviour (0 to 15); 16: working at another trade's job.
# The citizen's window and the follow window both read this table.
StringTable action {
    entries = [
        { key = "Food" text = "Fetching food" }
        { key = "Warmth" text = "Warming up" }
        { key = "Labour" text = "Lending a hand" }
        { key = "Clothing" text = "Fetching clothes" }
        { key = "Remedy" text = "Taking herbs" }
        { key = "Treatment" text = "Seeing the healer" }
        { key = "HomeFood" text = "Stocking food at home" }
        { key = "HomeFuel" text = "Stocking firewood at home" }
        { key = "Tool" text = "Fetching a tool" }
        { key = "Work" text = "Working" }
        { key = "School" text = "At school" }
        { key = "Parent" text = "Following a parent" }
        { key = "Leisure" text = "Taking it easy" }
        { key = "Deliver" text = "Delivering goods" }
        { key = "Hungry" text = "Hungry, looking for food" }
        { key = "Freezing" text = "Cold, looking for warmth" }
        { key = "Helping" text = "Helping another trade" }
    ]
}

# The citizen's tool, under the label "Tool": none left, a good one, a poor one.
StringTable tool {
    entries = [
        { key = "None" text = "None" }
        { key = "Good" text = "Good" }
        { key = "Poor" text = "Poor" }
    ]
}

# What the citizen wears, by clothing level, under the label "Clothes": nothing, a coat (either
# goods the tailor sews), warm clothes.
StringTable clothing {
    entries = [
        { key = "None" text = "None" }
        { key = "Simple" text = "Coat" }
        { key = "Warm" text = "Warm coat" }
    ]
}

# Tooltip of a material row of the construction panel.
StringTable material {
    entries = [ { key = "ResourceTip" text = "Delivered so far" }
                { key = "Work" text = "Building work" }
                { key = "WorkTip" text = "The builders' work done so far, of all the site needs" } ]
}

# A profession cell left empty shows the empty entry.
StringTable profession {
    entries = [ { key = "" text = "" } ]
}

# The developer panel's month names, by keyframe.
StringTable months {
    entries = [
        { key = "M0" text = "Thawing" } { key = "M1" text = "Sowing" } { key = "M2" text = "Blossom" }
        { key = "M3" text = "Greening" } { key = "M4" text = "Highsun" } { key = "M5" text = "Haying" }
        { key = "M6" text = "Reaping" } { key = "M7" text = "Gleaning" } { key = "M8" text = "Leaffall" }
        { key = "M9" text = "Frosting" } { key = "M10" text = "Deepcold" } { key = "M11" text = "Yearsend" }
    ]
}

# What fields and orchards can hold, as their lists show it.
StringTable selectable {
    entries = [
        { key = "Beans" text = "Beans" } { key = "Cabbage" text = "Cabbage" } { key = "Potatoes" text = "Potatoes" }
        { key = "Wheat" text = "Wheat" } { key = "Apple" text = "Apple trees" } { key = "Pear" text = "Pear trees" }
        { key = "Plum" text = "Plum trees" }
    ]
}
