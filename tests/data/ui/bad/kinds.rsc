# Element records with one bad field each; the test names the line of each.
ElementDescription spinnerRange {
    kind = "spinner" name = "x" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free" padding = [ 0 0 0 0 ]
    text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
    minimum = 10 maximum = 5 step = 1 value = 7 tooltip = null
    controllers = [ ] children = [ ]
}
ElementDescription spinnerStep {
    kind = "spinner" name = "x" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free" padding = [ 0 0 0 0 ]
    text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
    minimum = 0 maximum = 5 step = 0 value = 1 tooltip = null
    controllers = [ ] children = [ ]
}
ElementDescription spinnerValue {
    kind = "spinner" name = "x" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free" padding = [ 0 0 0 0 ]
    text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
    minimum = 0 maximum = 5 step = 1 value = 9 tooltip = null
    controllers = [ ] children = [ ]
}
ElementDescription numberEditRange {
    kind = "numberEdit" name = "x" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free" padding = [ 0 0 0 0 ]
    text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
    minimum = 3 maximum = 2 value = 2
    controllers = [ ] children = [ ]
}
ElementDescription sliderRange {
    kind = "slider" name = "x" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free" padding = [ 0 0 0 0 ]
    text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
    minimum = 1.0 maximum = 1.0 value = 1.0 tooltip = null
    controllers = [ ] children = [ ]
}
ElementDescription sliderValue {
    kind = "slider" name = "x" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free" padding = [ 0 0 0 0 ]
    text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
    minimum = 0.0 maximum = 1.0 value = 2.0 tooltip = null
    controllers = [ ] children = [ ]
}
ElementDescription graphDivisions {
    kind = "graph" name = "x" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free" padding = [ 0 0 0 0 ]
    text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
    divisions = -1 maximum = 10.0
    controllers = [ ] children = [ ]
}
ElementDescription graphMaximum {
    kind = "graph" name = "x" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free" padding = [ 0 0 0 0 ]
    text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
    divisions = 4 maximum = 0
    controllers = [ ] children = [ ]
}
ElementDescription borderThickness {
    kind = "border" name = "x" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free" padding = [ 0 0 0 0 ]
    text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
    thickness = 0
    controllers = [ ] children = [ ]
}
ElementDescription scrollTarget {
    kind = "scroll" name = "x" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free" padding = [ 0 0 0 0 ]
    text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
    target = ""
    controllers = [ ] children = [ ]
}
ElementDescription progressMaximum {
    kind = "progress" name = "x" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free" padding = [ 0 0 0 0 ]
    text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
    maximum = -1
    controllers = [ ] children = [ ]
}
ElementDescription editLength {
    kind = "edit" name = "x" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free" padding = [ 0 0 0 0 ]
    text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
    maxLength = 0
    controllers = [ ] children = [ ]
}
ElementDescription documentTag {
    kind = "document" name = "x" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free" padding = [ 0 0 0 0 ]
    text = "a [bold]b" sprite = "" flags = 0 color = 0xFFFFFFFF
    controllers = [ ] children = [ ]
}
ElementDescription documentLink {
    kind = "document" name = "x" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free" padding = [ 0 0 0 0 ]
    text = "see [link=mill]the mill" sprite = "" flags = 0 color = 0xFFFFFFFF
    controllers = [ ] children = [ ]
}
ElementDescription buttonTooltip {
    kind = "button" name = "x" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free" padding = [ 0 0 0 0 ]
    text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
    hotkey = -1 tooltip = ref "ui/strings.rsc:menu"
    controllers = [ ] children = [ ]
}
ElementDescription sliderMissing {
    kind = "slider" name = "x" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free" padding = [ 0 0 0 0 ]
    text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
    minimum = 0.0 maximum = 1.0 tooltip = null value = 0.5
    controllers = [ ] children = [ ]
}
