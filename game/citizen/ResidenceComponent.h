#pragma once
// A house: its households (citizens by slot, in the order they moved in) and whether it is warm.
#include <vector>

#include "game/entity/Component.h"

class CitizenComponent;

class ResidenceDescription : public Description {
    OBJECT_RESOURCE_TYPE(ResidenceDescription)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    int32 householdSlots = 1;
};

class ResidenceComponent : public Component {
    OBJECT_TYPE(ResidenceComponent)

    ResidenceComponent() { SetFlags(0x80, 0); }
    void OnCreate() override;

    int32 CountResidents() const;
    bool IsWarm() const { return warm; }
    // Removes the citizen from every slot; sends "last resident gone" when the house empties.
    void RemoveResident(CitizenComponent* citizen);
    // Sends "first resident" when the slot was empty.
    void AddResident(CitizenComponent* citizen, int32 slot);

    std::vector<std::vector<CitizenComponent*>> households;
    bool warm = false;
};
