#pragma once
// The market's producer: while the market operates, its vendors' job keeps the market's own
// storage stocked from the town's storages in the shares its MarketDescription names. The
// producer base runs the states and the player's switch; this class only makes the job.
#include <memory>

#include "game/work/ResourceProduceComponent.h"

class MarketDescription;

class MarketComponent : public ResourceProduceComponent {
    OBJECT_TYPE(MarketComponent)

    void Persist(IO::Stream& stream) override;
    // The vendors' job on the market's entity.
    std::unique_ptr<Work> CreateWork() override;

    const MarketDescription* GetMarket() const;
};
