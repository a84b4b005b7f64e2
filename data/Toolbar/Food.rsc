# The sub-bar of food.
Toolbar {
    stringTable = ref "Dialog/ToolText.rsc"
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    toolTipKey = "FoodTip"
    spriteName = "Food"
    order = 40
}
