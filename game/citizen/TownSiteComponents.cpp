/*
 * Registers the town's site components and descriptions, and gives each description its component
 * type and its saved form. Most descriptions here have no fields; the happiness one holds an
 * influence kind that its component reads back. The cemetery looks for a plot without a tombstone
 * in its own cell list, with the map and random generator of the current TownServices.
 */
#include "game/citizen/TownSiteComponents.h"

#include "game/entity/ComponentEntity.h"
#include "game/town/TownServices.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "object/TypeInfo.h"
#include "system/Random.h"

OBJECT_REGISTER(HealerComponent, "Component");
OBJECT_REGISTER(HealerDescription, "Description");
OBJECT_REGISTER(CemeteryComponent, "Component");
OBJECT_REGISTER(CemeteryDescription, "Description");
OBJECT_REGISTER(HappinessComponent, "Component");
OBJECT_REGISTER(HappinessDescription, "Description");
OBJECT_REGISTER(AttendanceComponent, "Component");
OBJECT_REGISTER(AttendanceDescription, "Description");
OBJECT_REGISTER(WellComponent, "Component");
OBJECT_REGISTER(WellDescription, "Description");

// Reads or writes a version 0 block without fields, so the result just tells whether the
// serializer failed.
#define EMPTY_SITE_DESCRIPTION(Name, ComponentClass)                                         \
    Object::Type Name::GetComponentType() const { return ComponentClass::GetStaticType(); } \
    bool Name::Serialize(IO::Stream& stream) {                                              \
        IO::Serializer s(stream, 0);                                                        \
        return !s.HasFailed();                                                              \
    }
EMPTY_SITE_DESCRIPTION(HealerDescription, HealerComponent)
EMPTY_SITE_DESCRIPTION(AttendanceDescription, AttendanceComponent)
EMPTY_SITE_DESCRIPTION(WellDescription, WellComponent)
EMPTY_SITE_DESCRIPTION(CemeteryDescription, CemeteryComponent)
#undef EMPTY_SITE_DESCRIPTION

Object::Type HappinessDescription::GetComponentType() const { return HappinessComponent::GetStaticType(); }

bool HappinessDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    s.Serialize(influenceKind, "influenceKind");
    return !s.HasFailed();
}

int32 HappinessComponent::GetInfluenceKind() const {
    // Without a HappinessDescription the answer is 0, the same as the field's default.
    const auto* d = GetDescriptionAs<HappinessDescription>();
    return d ? d->influenceKind : 0;
}

int32 CemeteryComponent::FindFreePlot() const {
    const int32 n = static_cast<int32>(plotCells.size());
    if (n == 0) return -1;
    const TownServices& services = TownServices::GetCurrent();
    // Without a generator the search starts at plot 0. With 4 plots and a draw of 3 it visits 3,
    // 0, 1, 2, so each plot is tried once.
    const int32 start = services.random ? services.random->Rand(n) : 0;
    // Tombstones belong to the citizens' subsystem; until it registers them no plot is taken.
    static const Object::Type tombstone = Object::Factory::GetTypeIdFromName("TombstoneComponent");
    for (int32 k = 0; k < n; ++k) {
        const int32 plot = (start + k) % n;
        const int32 cell = plotCells[static_cast<size_t>(plot)];
        const ComponentEntity* ground =
            services.map && services.map->IsValidCell(cell) ? services.map->GetGroundEntity(cell) : nullptr;
        // The result is an index into plotCells, not a map cell. A cell with no ground entity
        // counts as free.
        if (!ground || tombstone.IsNone() || !ground->GetComponentExact(tombstone)) return plot;
    }
    return -1;
}
