/*
 * Reads and writes a trading post's description through one routine for both directions, checking
 * the values as it goes. Serialize walks the fields in a fixed order and hands merchant kinds and
 * schedule rows to two helpers, which put their own fields and checks on the same serializer. Each
 * array takes its count from the vector, lets BeginArray replace it, sizes the vector through
 * Resize and then visits the elements in place. Nothing stops at a failed check: the serializer
 * remembers it, and the result at the end tells the caller whether the description is usable.
 */
#include "game/economy/TradeDescription.h"

#include "game/data/ResourceField.h"
#include "game/economy/TradeComponent.h"
#include "game/economy/ValueDescription.h"
#include "io/Serializer.h"
#include "ui/SpriteSheet.h"
#include "ui/StringTable.h"

OBJECT_REGISTER(TradeDescription, "Description");

namespace {

constexpr int32 MinMerchantBytes = 24;
// Five fields of four bytes each, so a field added to or taken from SerializeRow changes this
// number too.
constexpr int32 MinRowBytes = 20;
constexpr int32 MinCategoryBytes = 12;
constexpr int32 MinReferenceBytes = 1;
constexpr int32 MinMaskBytes = 4;

// Sizes the vector only when its contents are really being read. On writing it already has count
// elements, and a dependency pass must leave it alone, so there the count and the size can differ.
// That is why the loops test both: a count of 3 over an empty vector visits nothing.
template <class T>
void Resize(IO::Serializer& s, std::vector<T>& v, int32 count) {
    if (s.IsReading() && !s.IsDependencyPass()) v.resize(static_cast<size_t>(count));
}

void SerializeMerchant(IO::Serializer& s, TradeDescription::MerchantKind& m) {
    s.BeginRecord();
    m.textTable.Serialize(s, "textTable");
    s.Serialize(m.nameKey, "nameKey");
    int32 count = static_cast<int32>(m.goods.size());
    if (s.BeginArray(count, "goods", MinReferenceBytes)) {
        Resize(s, m.goods, count);
        for (int32 i = 0; i < count && i < static_cast<int32>(m.goods.size()); ++i) {
            m.goods[static_cast<size_t>(i)].Serialize(s);
            // An explicit good without a value would be offered at no price.
            if (DataField::Reading(s) && !GetValue(m.goods[static_cast<size_t>(i)].Get()))
                DataField::Fail(s, "goods", "every explicit good needs a ValueDescription");
        }
        s.EndArray();
    }
    // The variable still holds the number of goods, so it is set afresh before it can stand for
    // the categories.
    count = static_cast<int32>(m.selectCategories.size());
    if (s.BeginArray(count, "selectCategories", MinMaskBytes)) {
        Resize(s, m.selectCategories, count);
        for (int32 i = 0; i < count && i < static_cast<int32>(m.selectCategories.size()); ++i)
            s.Serialize(m.selectCategories[static_cast<size_t>(i)]);
        s.EndArray();
    }
    s.Serialize(m.offerLines, "offerLines");
    DataField::Check(s, m.offerLines >= 0, "offerLines", "must not be negative");
    // The masks follow both arrays, and the check that the merchant has something to sell needs
    // all three sources, so it can only come after this line. One source is enough: no goods and a
    // mask of 0 still pass with a single selection category.
    s.Serialize(m.tradeableMask, "tradeableMask");
    s.Serialize(m.fullPriceMask, "fullPriceMask");
    s.Serialize(m.threeQuarterMask, "threeQuarterMask");
    // A merchant with nothing to sell would draw from an empty list.
    DataField::Check(s, !m.goods.empty() || m.tradeableMask != 0 || !m.selectCategories.empty(), "threeQuarterMask",
                     "a merchant kind needs explicit goods, a tradeable mask or a selection category");
    s.EndRecord();
}

void SerializeRow(IO::Serializer& s, TradeDescription::ScheduleRow& r) {
    s.BeginRecord();
    s.Serialize(r.populationThreshold, "populationThreshold");
    DataField::Period(s, r.baseInterval, "baseInterval", TradeLimits::MonthSeconds, "months");
    s.Serialize(r.intervalRange, "intervalRange");
    // A range above the base could draw a wait below zero.
    DataField::Check(s, r.intervalRange >= 0.0f && r.intervalRange <= r.baseInterval, "intervalRange",
                     "must lie between 0 and the base interval");
    // The longest wait is base plus range, added in double so the sum is not rounded to float. A
    // base of 6 with a range of 2 gives 8 months, or 2400 seconds at 300 a month.
    DataField::CheckSpan(s, double(r.baseInterval) + double(r.intervalRange), TradeLimits::MonthSeconds, "intervalRange",
                         "months, with baseInterval");
    s.Serialize(r.linesDivisor, "linesDivisor");
    DataField::Check(s, r.linesDivisor >= 1, "linesDivisor", "must be at least 1");
    s.Serialize(r.quantityDivisor, "quantityDivisor");
    DataField::Check(s, r.quantityDivisor >= 1, "quantityDivisor", "must be at least 1");
    s.EndRecord();
}

}  // namespace

// Defined here because TradeComponent.h already includes the description's header, which therefore
// cannot include it back.
Object::Type TradeDescription::GetComponentType() const { return TradeComponent::GetStaticType(); }

bool TradeDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, TradeLimits::TradeBlockVersion);
    merchantTemplate.Serialize(s, "merchantTemplate");
    int32 count = static_cast<int32>(merchants.size());
    if (s.BeginArray(count, "merchants", MinMerchantBytes)) {
        Resize(s, merchants, count);
        for (int32 i = 0; i < count && i < static_cast<int32>(merchants.size()); ++i)
            SerializeMerchant(s, merchants[static_cast<size_t>(i)]);
        s.EndArray();
    }
    // Stands outside the block above, so it is reached even when BeginArray returns false.
    DataField::Check(s, !merchants.empty(), "merchants", "a trading post needs at least one merchant kind");
    count = static_cast<int32>(schedule.size());
    if (s.BeginArray(count, "schedule", MinRowBytes)) {
        Resize(s, schedule, count);
        for (int32 i = 0; i < count && i < static_cast<int32>(schedule.size()); ++i)
            SerializeRow(s, schedule[static_cast<size_t>(i)]);
        s.EndArray();
    }
    DataField::Check(s, !schedule.empty(), "schedule", "a trading post needs at least one schedule row");
    iconSheet.Serialize(s, "iconSheet");
    textTable.Serialize(s, "textTable");
    // Unlike merchants and schedule rows, the categories may be empty, and no check follows them.
    count = static_cast<int32>(orderCategories.size());
    if (s.BeginArray(count, "orderCategories", MinCategoryBytes)) {
        Resize(s, orderCategories, count);
        for (int32 i = 0; i < count && i < static_cast<int32>(orderCategories.size()); ++i) {
            OrderCategory& c = orderCategories[static_cast<size_t>(i)];
            s.BeginRecord();
            s.Serialize(c.mask, "mask");
            s.Serialize(c.iconName, "iconName");
            s.Serialize(c.nameKey, "nameKey");
            s.EndRecord();
        }
        s.EndArray();
    }
    s.Serialize(diseaseFactor, "diseaseFactor");
    // Zero is allowed. A NaN is refused as well, since it fails the comparison.
    DataField::Check(s, diseaseFactor >= 0.0f, "diseaseFactor", "must not be negative");
    // The town's trade disease clock is set to this.
    DataField::Span(s, diseaseMonths, "diseaseMonths", TradeLimits::MonthSeconds, "months");
    return !s.HasFailed();
}
