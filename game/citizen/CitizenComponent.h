#pragma once
// A citizen: the members the town reads and writes (age, schooling, health, mood, clothing,
// disease, profession, home and work place). Listed with the town while in the world.
#include "game/entity/Component.h"

class AttendanceComponent;
class Disease;
class Profession;

class CitizenDescription : public Description {
    OBJECT_RESOURCE_TYPE(CitizenDescription)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    float adultAge = 16.0f;
    int32 requiredLessons = 0;
    float maxHealth = 10.0f;
    float maxHappiness = 10.0f;
    float treatmentFactor = 2.0f;
    int32 waterSearchRange = 0;
};

class CitizenComponent : public Component {
    OBJECT_TYPE(CitizenComponent)

    CitizenComponent() { SetFlags(0x80 | 0x01 | 0x02, 0); }
    void OnAddToWorld() override;
    void OnRemoveFromWorld() override;

    const CitizenDescription* GetCitizenDescription() const { return GetDescriptionAs<CitizenDescription>(); }
    bool IsAdult() const;
    bool IsAtSchool() const { return schoolPlace != nullptr; }
    // An adult not at school: may be matched with work.
    bool IsEligible() const { return IsAdult() && !IsAtSchool(); }

    // Leaves the current work place's worker list and joins the new one's (null: none). The
    // profession is the caller's to set.
    static void SetWorkplace(CitizenComponent* citizen, ComponentEntity* workPlace);
    // Moves the citizen into a household slot of a residence (leaving its current slot).
    static void SetHome(CitizenComponent* citizen, ComponentEntity* residence, int32 slot);

    float age = 0.0f;
    AttendanceComponent* schoolPlace = nullptr;
    int32 lessons = 0;
    float health = 0.0f;
    float happiness = 0.0f;
    int32 clothingKind = 0;
    const Disease* disease = nullptr;
    const Profession* profession = nullptr;
    ComponentEntity* home = nullptr;
    int32 homeSlot = -1;
    ComponentEntity* workPlace = nullptr;
};
