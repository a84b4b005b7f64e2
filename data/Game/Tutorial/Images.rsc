# The pictures of the tutorial's steps: a plain icon, or a key the player has bound.
# A key cap: a dark rim around a light face, the key's name on the face; a little room each side
# keeps the caps of a row apart.
ElementDescription keyCell {
    kind = "group"  name = "keyCell"  padding = [ 3 0 3 0 ]
    children = [ { kind = "group" name = "keyRim" padding = [ 1 1 1 2 ] sprite = "White" color = 0xFF4A4038
                   children = [ { kind = "group" name = "keyCap" padding = [ 6 2 6 2 ] sprite = "White" color = 0xFFE8E0D0
                                  children = [ { kind = "text" name = "keyName" align = "center" text = "" color = 0xFF1E1A16 } ] } ] } ]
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
