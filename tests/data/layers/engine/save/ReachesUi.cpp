// The save store including the interface.
#include "save/SaveLoad.h"
#include "ui/Sprite.h"
