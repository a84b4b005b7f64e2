# Over something that can be clicked or selected.
Cursor cursor { sheet = ref "Dialog/SpriteSheet.rsc"  sprite = "Hand"  hotX = 6 }
