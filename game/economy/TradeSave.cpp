// The trading post's saved block. A damaged block is read into copies and changes nothing.
#include <algorithm>

#include "game/economy/TradeComponent.h"
#include "game/entity/ComponentEntity.h"
#include "io/Serializer.h"

namespace {

// Smallest record sizes, added up from the fields in Persist: an offer is a reference of 1 byte
// plus two numbers of 4, a target a reference plus one number, a standing order three numbers. The
// merchant's 9 leaves 1 byte for the name beside its order count and order mode. They have to
// follow when a record changes.
constexpr int32 MinOfferBytes = 9;
constexpr int32 MinTargetBytes = 5;
constexpr int32 MinMerchantBytes = 9;
constexpr int32 MinOrderBytes = 12;
constexpr int32 MinReferenceBytes = 1;

// The pointer serializer wants a non-const pointer, so the const is cast away on a local and the
// result copied back. After reading, kind may be null, and callers that cannot keep a null must
// drop it themselves.
void SerializeKind(IO::Serializer& s, const ComponentDescription*& kind, const char* label) {
    auto* item = const_cast<ComponentDescription*>(kind);
    Object::ExternalPtr<ComponentDescription>::Serialize(s, item, label);
    kind = item;
}

bool Fail(IO::Serializer& s, const char* what, int32 count) {
    s.Fail(System::String::Format("trading post: %s count %i", what, count));
    return false;
}

}  // namespace

// Loading and saving share this path. Every field passes through a local copy, and members are
// assigned only after the last field has been read without failure, so each early return leaves
// them as they were. The base class reads its part first, outside that protection.
void TradeComponent::Persist(IO::Stream& stream) {
    ControllerComponent::Persist(stream);
    IO::Serializer s(stream, TradeLimits::TradeVersion);
    const bool reading = s.IsReading() && !s.IsDependencyPass();
    std::vector<Offer> offers = m_offers;
    int32 merchantKind = m_merchantKind;
    StockTargets targets = m_stockTargets;
    std::vector<Merchant> merchants = m_merchants;
    std::vector<StandingOrder> orders = m_standingOrders;
    int32 purchaseMode = m_purchaseMode;
    System::Time timer = m_visitTimer;
    bool held = m_merchantHeld;
    ComponentEntity* merchant = m_merchant;
    bool enabled = m_tradingEnabled;

    int32 count = static_cast<int32>(offers.size());
    if (!s.SerializeCount(count, "offerCount", MinOfferBytes)) return;
    // Tested before the vector is sized, so a damaged count allocates nothing. It holds when
    // saving too: 4096 records pass, 4097 fail.
    if (count > TradeLimits::MaxSavedRecords) return (void)Fail(s, "offer", count);
    if (reading) offers.assign(static_cast<size_t>(count), Offer{});
    for (Offer& o : offers) {
        SerializeKind(s, o.itemType, "itemType");
        // At least 1, because AutoTrade adds the price to what is owed, and units at 0 would add
        // nothing. A count of 0 is a sold-out offer and stays valid.
        s.SerializeBounded(o.price, 1, INT32_MAX, "price");
        s.SerializeBounded(o.count, 0, INT32_MAX, "count");
    }
    s.Serialize(merchantKind, "merchantKind");

    count = static_cast<int32>(targets.size());
    if (!s.SerializeCount(count, "targetCount", MinTargetBytes)) return;
    if (count > TradeLimits::MaxSavedRecords) return (void)Fail(s, "stock target", count);
    // Map keys cannot be changed in place, so each pair is read into locals and then inserted. The
    // amount is read even when the kind is null, which keeps the stream in step for the next pair.
    // If a kind appears twice, the later amount wins.
    if (reading) {
        targets.clear();
        for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
            const ComponentDescription* kind = nullptr;
            int32 amount = 0;
            SerializeKind(s, kind, "itemType");
            s.Serialize(amount, "amount");
            if (kind) targets[kind] = amount;
        }
    } else {
        for (auto& [kind, amount] : targets) {
            const ComponentDescription* k = kind;
            SerializeKind(s, k, "itemType");
            s.Serialize(amount, "amount");
        }
    }

    count = static_cast<int32>(merchants.size());
    if (!s.SerializeCount(count, "merchantCount", MinMerchantBytes)) return;
    if (count > TradeLimits::MaxSavedRecords) return (void)Fail(s, "merchant", count);
    if (reading) merchants.assign(static_cast<size_t>(count), Merchant{});
    for (Merchant& m : merchants) {
        s.Serialize(m.name, "name");
        int32 n = static_cast<int32>(m.orders.size());
        if (!s.SerializeCount(n, "orderCount", MinReferenceBytes)) return;
        if (n > TradeLimits::MaxSavedRecords) return (void)Fail(s, "merchant order", n);
        if (reading) m.orders.assign(static_cast<size_t>(n), nullptr);
        for (const ComponentDescription*& kind : m.orders) SerializeKind(s, kind, "itemType");
        // Removed only after all references are read, so one lost kind costs the merchant that
        // order and no other: three orders with one null become two.
        if (reading) std::erase(m.orders, nullptr);
        s.Serialize(m.orderMode, "orderMode");
    }

    count = static_cast<int32>(orders.size());
    if (!s.SerializeCount(count, "standingOrderCount", MinOrderBytes)) return;
    if (count > TradeLimits::MaxSavedRecords) return (void)Fail(s, "standing order", count);
    if (reading) orders.assign(static_cast<size_t>(count), StandingOrder{});
    for (StandingOrder& o : orders) {
        // The limit is saved before the index, the reverse of their order in the struct.
        s.Serialize(o.categoryMask, "categoryMask");
        s.SerializeBounded(o.limit, 0, INT32_MAX, "limit");
        s.Serialize(o.categoryIndex, "categoryIndex");
    }
    s.Serialize(purchaseMode, "purchaseMode");
    timer.Serialize(s, "visitTimer");
    s.Serialize(held, "merchantHeld");
    Object::InternalBasePtr::SerializeAs<ComponentEntity>(s, merchant, "merchant");
    s.Serialize(enabled, "tradingEnabled");
    // Saving, a dependency pass and a failed read all end here. Below, nothing can fail any more.
    if (!reading || s.HasFailed()) return;
    // A merchant kind the description no longer has means no merchant is here.
    const TradeDescription* trade = GetTrade();
    // With three kinds, -1 to 2 are kept, while 3 or -5 becomes -1. Without a description only the
    // lower bound can be tested.
    if (merchantKind < TradeLimits::NoMerchant || (trade && merchantKind >= static_cast<int32>(trade->merchants.size())))
        merchantKind = TradeLimits::NoMerchant;
    // An unknown mode does not fail the load but turns automatic buying off.
    if (purchaseMode < TradeLimits::PurchaseNever || purchaseMode > TradeLimits::PurchaseOnDeparture)
        purchaseMode = TradeLimits::PurchaseNever;
    m_offers = std::move(offers);
    m_merchantKind = merchantKind;
    m_stockTargets = std::move(targets);
    m_merchants = std::move(merchants);
    m_standingOrders = std::move(orders);
    m_purchaseMode = purchaseMode;
    m_visitTimer = timer;
    m_merchantHeld = held;
    m_merchant = merchant;
    m_tradingEnabled = enabled;
}
