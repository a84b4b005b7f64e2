# A tool button whose entry has an icon of its own and whose tool has another.
Toolbar {
    spriteSheet = ref "ui/sheet.rsc"
    spriteName = "Arrow"
    entryType = 1
    description = ref "tutorial/Toolbar.rsc:tool"
}
ComponentDescription tool { descriptions = [ ref "tutorial/Toolbar.rsc:toolbar" ] }
ToolbarDescription toolbar { spriteSheet = ref "ui/sheet.rsc"  spriteName = "Icon" }
