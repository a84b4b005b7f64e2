#pragma once
// What a market's stall aims to hold: shares of its capacity for goods of given categories, and
// how full it may get before its vendors stop fetching.
#include <vector>

#include "game/economy/EconomyLimits.h"
#include "game/entity/Description.h"

class MarketDescription : public Description {
    OBJECT_RESOURCE_TYPE(MarketDescription)

    struct StockShare {
        uint32 categoryMask = GoodsFlags::Food;
        float share = 0.0f;
    };

    int32 GetFileVersion() const override { return EconomyLimits::MarketFileVersion; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    // Used space / capacity at which no more trips are taken.
    float fillThreshold = EconomyLimits::DefaultFillThreshold;
    std::vector<StockShare> shares;

    // Units of goods meeting the share's mask the stall aims to hold (share x capacity, toward 0).
    static int32 TargetUnits(const StockShare& share, int32 capacity);
};
