# The demolish order: every building dragged over is taken down, its goods carried off and part of
# what it was built of left on its ground.
ComponentDescription {
    descriptions = [ ref "Template/Order/Demolish.rsc:create", ref "Template/Order/Demolish.rsc:toolbar" ]
}

CreateRemovalDescription create {
    demolish = true
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "Demolish"
    stringTable = ref "Dialog/AreaToolText.rsc"
    titleKey = "DemolishTitle"
    nameKey = "DemolishName"
    toolTipKey = "DemolishTip"
    statusTexts = [ "OrderAllowed" "OrderTooSmall" "OrderTooLarge" "OrderRefused" ]
}
