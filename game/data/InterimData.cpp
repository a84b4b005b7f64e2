/*
 * Registers MusicList and ProfessionList under the base name Object::External.
 */
#include "game/data/MusicList.h"
#include "game/data/ProfessionList.h"
OBJECT_REGISTER(MusicList, "Object::External");
OBJECT_REGISTER(ProfessionList, "Object::External");
