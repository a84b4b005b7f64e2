# The harvest order: every tree and rock dragged over is marked for the laborers to fell or break,
# each with a clearing mark of its own.
ComponentDescription {
    descriptions = [ ref "Template/Order/Harvest.rsc:create", ref "Template/Order/Harvest.rsc:toolbar" ]
}

CreateRemovalDescription create {
    markResources = true
    marker = ref "Template/Order/Clearing.rsc"
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "Harvest"
    stringTable = ref "Dialog/AreaToolText.rsc"
    titleKey = "HarvestTitle"
    nameKey = "HarvestName"
    toolTipKey = "HarvestTip"
    statusTexts = [ "OrderAllowed" "OrderTooSmall" "OrderTooLarge" "OrderRefused" ]
}
