#pragma once
// Interim music list until the game data classes land (replaced on merge).
#include "object/External.h"
class MusicList : public Object::External {
    OBJECT_RESOURCE_TYPE(MusicList)
    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream&) override { return true; }
};
