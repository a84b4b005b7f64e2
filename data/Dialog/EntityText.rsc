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
StringTable action {
    entries = [
        { key = "Food" text = "Fetching food" }
        { key = "Warmth" text = "Warming up" }
        { key = "Labour" text = "Lending a hand" }
        { key = "Clothing" text = "Fetching clothes" }
        { key = "Remedy" text = "Taking a remedy" }
        { key = "Treatment" text = "Seeing the healer" }
        { key = "HomeFood" text = "Stocking the larder" }
        { key = "HomeFuel" text = "Stocking firewood" }
        { key = "Tool" text = "Fetching a tool" }
        { key = "Work" text = "Working" }
        { key = "School" text = "At school" }
        { key = "Parent" text = "Following a parent" }
        { key = "Leisure" text = "Idling" }
        { key = "Deliver" text = "Delivering goods" }
        { key = "Hungry" text = "Starving, seeking food" }
        { key = "Freezing" text = "Freezing, seeking warmth" }
        { key = "Helping" text = "Helping another trade" }
    ]
}

# The citizen's tool: none left, a good one, a poor one.
StringTable tool {
    entries = [
        { key = "None" text = "No tool" }
        { key = "Good" text = "Good tool" }
        { key = "Poor" text = "Poor tool" }
    ]
}

# The citizen's clothing, by kind: none, simple, warm.
StringTable clothing {
    entries = [
        { key = "None" text = "No coat" }
        { key = "Simple" text = "Simple coat" }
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
