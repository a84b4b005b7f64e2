#pragma once
// The herbalist hut's producer: while the hut operates, its gatherers' job picks the herb plants
// its HerbalistDescription names within the radius around the hut.
#include <memory>

#include "game/work/ResourceProduceComponent.h"

class HerbalistDescription;

class HerbalistComponent : public ResourceProduceComponent {
    OBJECT_TYPE(HerbalistComponent)

    void Persist(IO::Stream& stream) override;
    // The gatherers' job on the hut.
    std::unique_ptr<Work> CreateWork() override;

    const HerbalistDescription* GetHerbalist() const;
};
