# The route display: a click on a citizen, a workplace or a home draws the way each of its people
# walks between home and work.
ComponentDescription {
    descriptions = [ ref "Template/Order/Routes.rsc:create", ref "Template/Order/Routes.rsc:toolbar" ]
}

CreatePathDescription create {
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "Routes"
    stringTable = ref "Dialog/AreaToolText.rsc"
    titleKey = "RoutesTitle"
    nameKey = "RoutesName"
    toolTipKey = "RoutesTip"
}
