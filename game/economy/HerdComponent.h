#pragma once
// A wild herd: an entity of its own that belongs to one sector of the wildlife grid, lists its
// member animals and chooses a range (a square of map cells around a habitable grid cell of the
// sector) that becomes every member's wander window. It rests in its range for a while, then moves
// to a new one and waits until all members have arrived; now and then it grows toward a size that
// follows how habitable its sector is. Hunters move a herd on with MoveToNewRange.
//
// Members are held by plain reference; each member's WildAnimalComponent links back and takes
// itself out of the list when it leaves the world, so the list never holds a dead animal.
#include <memory>
#include <vector>

#include "game/economy/AnimalComponent.h"
#include "game/economy/WildlifeLimits.h"
#include "game/entity/Component.h"
#include "system/Time.h"

class ComponentEntity;
class HerdDescription;
class PopulationComponent;
class WildAnimalComponent;

class HerdComponent : public Component {
    OBJECT_TYPE(HerdComponent)

    HerdComponent();
    void Persist(IO::Stream& stream) override;
    void OnAddToWorld() override;
    void OnRemoveFromWorld() override;
    void SlowUpdate(const System::Time& elapsed) override;
    System::String LinkParts() override;

    void SetPopulation(PopulationComponent* population, int32 sector);
    // Initial filling with n animals spread over the first range.
    void Setup(int32 n);
    void MoveToNewRange();
    void AddMember(WildAnimalComponent* animal);
    void RemoveMember(WildAnimalComponent* animal);
    // Adds newborns at the range centre until the herd has n members.
    void GrowTo(int32 n);

    // The range around a centre cell, kept one cell inside the map.
    static AnimalWindow ComputeRangeWindow(int32 centre, int32 rangeSize, int32 mapSize);

    bool Lists(const WildAnimalComponent* animal) const;
    int32 GetMemberCount() const { return static_cast<int32>(m_members.size()); }
    WildAnimalComponent* GetMember(int32 index) const { return m_members[size_t(index)]; }
    PopulationComponent* GetPopulation() const { return m_population; }
    int32 GetSector() const { return m_sector; }
    int32 GetCentre() const { return m_centre; }
    bool IsTravelling() const { return m_travelling; }
    System::Time GetRestTimer() const { return m_restTimer; }
    System::Time GetGrowthAccumulator() const { return m_growthAccumulator; }
    const HerdDescription* GetHerdKind() const;

private:
    // A new animal of the herd's kind, not yet placed nor in the world; null when the kind makes none.
    std::unique_ptr<ComponentEntity> NewAnimal() const;
    // Puts a placed animal into the world and the herd; false when it died on arrival.
    bool Release(std::unique_ptr<ComponentEntity> animal);
    bool AllMembersArrived() const;

    PopulationComponent* m_population = nullptr;
    int32 m_sector = 0;
    std::vector<WildAnimalComponent*> m_members;
    bool m_travelling = false;
    int32 m_centre = -1;
    System::Time m_restTimer;
    System::Time m_growthAccumulator;
};
