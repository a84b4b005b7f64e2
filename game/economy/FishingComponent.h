#pragma once
// The fishing place: a producer whose job sends fishers to its standing points. While it produces
// it counts itself in influence layer 8 of every cell within its radius (the fishing coverage that
// shares a catch among the places fishing the same water) and takes the count back exactly once
// when it stops or leaves the world. Its fish share (0 to 2) is twice the share of fish-holding
// cells in its circle; the job uses it as the catch per trip.
#include <memory>

#include "game/economy/WildlifeLimits.h"
#include "game/entity/ComponentDescription.h"
#include "game/work/ResourceProduceComponent.h"
#include "object/ExternalPtr.h"

class FishingDescription;

class FishingComponent : public ResourceProduceComponent {
    OBJECT_TYPE(FishingComponent)

    FishingComponent();
    void Persist(IO::Stream& stream) override;
    void OnRemoveFromWorld() override;
    std::unique_ptr<Work> CreateWork() override;
    void OnProductionStarted() override;
    void OnProductionStopped() override;
    void UpdateProduction(const System::Time& elapsed) override;

    bool IsInfluenceApplied() const { return m_influenceApplied; }
    float GetFishShare() const { return m_fishShare; }
    float GetCatchPerTrip() const { return m_fishShare; }
    // The radius of the building's RadiusDescription (0 without one).
    int32 GetRadius() const;
    // The footprint's centre cell: column + width / 2, row + depth / 2.
    bool GetCentre(int32& column, int32& row) const;
    const FishingDescription* GetFishing() const;

private:
    void ApplyInfluence(int32 delta);

    bool m_influenceApplied = false;
    float m_fishShare = 0.0f;
};

class FishingDescription : public Description {
    OBJECT_RESOURCE_TYPE(FishingDescription)

    int32 GetFileVersion() const override { return WildlifeLimits::FishingFileVersion; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    Object::ExternalPtr<ComponentDescription> fish;
    uint32 fishCellTypes = WildlifeLimits::DefaultFishCellTypes;
};
