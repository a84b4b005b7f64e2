#pragma once
// Interim profession list until the game data classes land (replaced on merge).
#include "object/External.h"
class ProfessionList : public Object::External {
    OBJECT_RESOURCE_TYPE(ProfessionList)
    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream&) override { return true; }
    void LoadAllProfessions() {}
};
