# The cancel order: clearing marks dragged over are lifted, and buildings being taken down are
# left standing.
ComponentDescription {
    descriptions = [ ref "Template/Order/Cancel.rsc:create", ref "Template/Order/Cancel.rsc:toolbar" ]
}

CreateRemovalDescription create {
    marker = ref "Template/Order/Clearing.rsc"
    cancel = true
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "Cancel"
    stringTable = ref "Dialog/AreaToolText.rsc"
    titleKey = "CancelTitle"
    nameKey = "CancelName"
    toolTipKey = "CancelTip"
    statusTexts = [ "OrderAllowed" "OrderTooSmall" "OrderTooLarge" "OrderRefused" ]
}
