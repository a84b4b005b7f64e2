# An entity window with one tab strip and one plain panel.
Dialog {
    strings = null
    sheet = null
    pausesGame = false
    root = {
        kind = "group" name = "root" id = -1 rect = [ 0 0 200 100 ] align = "left top" layout = "column 2"
        padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
        children = [
            { kind = "tab" name = "tabs" id = 1 rect = [ 0 0 0 0 ] align = "left top" layout = "free"
              padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF active = 0
              controllers = [ ] children = [ ] }
            { kind = "group" name = "panel" id = 2 rect = [ 0 0 0 0 ] align = "left top" layout = "free"
              padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
              children = [ ] }
        ]
    }
    templates = [ ]
    references = [ ]
}

UIDescription tabs {
    dialog = ref "entity/Window.rsc"
    defaultPage = 1
    tabs = [
        { controllerType = "EntityTabUI" pageTemplate = null controllerConfig = null tabTemplate = null elementName = "tabs" }
        { controllerType = "EntityTabUI" pageTemplate = null controllerConfig = null tabTemplate = null elementName = "tabs" }
        { controllerType = "EntityTabUI" pageTemplate = null controllerConfig = null tabTemplate = null elementName = "panel" }
        { controllerType = "EntityTabUI" pageTemplate = null controllerConfig = null tabTemplate = null elementName = "nowhere" }
    ]
    settingsSize = 16
}
