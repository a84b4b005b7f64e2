# The pictures of the tutorial's steps: a plain icon, or a key the player has bound.
ElementDescription keyCell {
    kind = "group"  name = "keyCell"  layout = "row 2"
    children = [ { kind = "image" name = "keyCap" rect = [ 0 0 16 16 ] sprite = "White" }
                 { kind = "text" name = "keyName" text = "" } ]
}
ElementDescription iconCell {
    kind = "image"  name = "iconCell"  rect = [ 0 0 32 32 ]  sprite = "Forester"
}

TutorialImageInputKey keyForward { element = ref "Game/Tutorial/Images.rsc:keyCell"  input = 11 }
TutorialImageInputKey keyBack { column = 1  element = ref "Game/Tutorial/Images.rsc:keyCell"  input = 12 }
TutorialImageInputKey keyLeft { column = 2  element = ref "Game/Tutorial/Images.rsc:keyCell"  input = 13 }
TutorialImageInputKey keyRight { column = 3  element = ref "Game/Tutorial/Images.rsc:keyCell"  input = 14 }
# The toolbar's faster button (the number keys go to the groups, so it has no key of its own).
TutorialImageToolbarIcon fasterButton { element = ref "Game/Tutorial/Images.rsc:iconCell"  toolbarEntry = "Toolbar/Faster.rsc" }
TutorialImage lodgeIcon { element = ref "Game/Tutorial/Images.rsc:iconCell" }
# The forester's lodge button: the key the toolbar gives it, and the lodge's own icon.
TutorialImageHotKey lodgeKey { column = 1  element = ref "Game/Tutorial/Images.rsc:keyCell"  toolbarEntry = "Toolbar/BuildForestersLodge.rsc" }
TutorialImageToolbarIcon lodgeButton { column = 2  element = ref "Game/Tutorial/Images.rsc:iconCell"  toolbarEntry = "Toolbar/BuildForestersLodge.rsc" }
