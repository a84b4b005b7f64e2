#pragma once
// The small site components the town lists: healers, cemeteries, leisure sites, schools and
// wells. Their behaviour grows with the citizens; the town reads only what is here.
#include <vector>

#include "game/entity/Component.h"

class HealerComponent : public Component {
    OBJECT_TYPE(HealerComponent)
};

class CemeteryComponent : public Component {
    OBJECT_TYPE(CemeteryComponent)

    // From a random plot, cyclically, the first whose cell holds no tombstone; -1 when none.
    int32 FindFreePlot() const;

    std::vector<int32> plotCells;
};

class HappinessDescription : public Description {
    OBJECT_RESOURCE_TYPE(HappinessDescription)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    int32 influenceKind = 0;
};

class HappinessComponent : public Component {
    OBJECT_TYPE(HappinessComponent)

    int32 GetInfluenceKind() const;
    bool active = false;
};

class AttendanceComponent : public Component {
    OBJECT_TYPE(AttendanceComponent)
};

class WellComponent : public Component {
    OBJECT_TYPE(WellComponent)
};

// Descriptions that make the plain site components.
#define TOWN_SITE_DESCRIPTION(Name)                                          \
    class Name : public Description {                                        \
        OBJECT_RESOURCE_TYPE(Name)                                           \
        int32 GetFileVersion() const override { return 1; }                  \
        bool Serialize(IO::Stream& stream) override;                         \
        Object::Type GetComponentType() const override;                      \
    };
TOWN_SITE_DESCRIPTION(HealerDescription)
TOWN_SITE_DESCRIPTION(AttendanceDescription)
TOWN_SITE_DESCRIPTION(WellDescription)
#undef TOWN_SITE_DESCRIPTION

class CemeteryDescription : public Description {
    OBJECT_RESOURCE_TYPE(CemeteryDescription)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;
};
