/*
 * Reads and writes a market's fill threshold and stock shares, and turns a share into whole units
 * for a given capacity.
 */
#include "game/economy/MarketDescription.h"

#include "game/data/ResourceField.h"
#include "game/economy/MarketComponent.h"
#include "io/Serializer.h"

OBJECT_REGISTER(MarketDescription, "Description");

namespace {
constexpr int32 MinShareBytes = 8;
}  // namespace

Object::Type MarketDescription::GetComponentType() const { return MarketComponent::GetStaticType(); }

bool MarketDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, EconomyLimits::DescriptionBlockVersion);
    s.Serialize(fillThreshold, "fillThreshold");
    int32 count = static_cast<int32>(shares.size());
    if (!s.BeginArray(count, "shares", MinShareBytes)) return false;
    // Only a real read sizes the list anew; a dependency pass leaves it as it is, so the loop is
    // also bounded by the list's own length.
    if (s.IsReading() && !s.IsDependencyPass()) shares.assign(static_cast<size_t>(count), StockShare{});
    for (int32 i = 0; i < count && i < static_cast<int32>(shares.size()); ++i) {
        StockShare& share = shares[static_cast<size_t>(i)];
        s.BeginRecord();
        s.Serialize(share.categoryMask, "categoryMask");
        s.Serialize(share.share, "share");
        DataField::Check(s, share.share >= 0.0f && share.share <= 1.0f, "share", "must lie between 0 and 1");
        s.EndRecord();
    }
    s.EndArray();
    return !s.HasFailed();
}

int32 MarketDescription::TargetUnits(const StockShare& share, int32 capacity) {
    // The cast drops the fraction: a share of 0.25 with a capacity of 50 is 12.5 and gives 12.
    return static_cast<int32>(share.share * static_cast<float>(capacity));
}
