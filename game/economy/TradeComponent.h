#pragma once
// The controller of a trading post. Between visits it waits a time drawn from its schedule, then
// makes the merchant's boat and gives it a route; once the boat has docked it picks a merchant
// kind and builds the offers, and the merchant stays a while (longer while the trade window holds
// it) before the boat sails on. The post's own goods are in its StorageComponent; its workers
// (TradeWork) keep them at the stock targets. Standing orders are bought automatically when the
// purchase mode asks, paid with the post's goods at the merchant's prices.
//
// The post and its boat point at each other: the post lets go of the boat when the boat leaves
// the world, and the boat is sent away (and lets go of the post) whenever the post leaves the
// world, in whatever state. The post is on the town's trade list from the moment it operates.
#include <map>
#include <vector>

#include "game/economy/TradeDescription.h"
#include "game/economy/TradeLimits.h"
#include "game/entity/ControllerComponent.h"
#include "game/entity/StateNode.h"
#include "system/String.h"

class StateMachine;
class StorageComponent;

// Item kinds as map keys, in the content's load order, so walks never depend on addresses.
struct ItemTypeOrder {
    bool operator()(const ComponentDescription* a, const ComponentDescription* b) const;
};

class TradeComponent : public ControllerComponent {
    OBJECT_TYPE(TradeComponent)

    struct Merchant {
        System::String name;
        int32 orderMode = TradeLimits::OrderNone;
        std::vector<const ComponentDescription*> orders;
    };
    struct StandingOrder {
        uint32 categoryMask = 0;
        int32 categoryIndex = 0;
        int32 limit = 0;
    };
    struct Offer {
        const ComponentDescription* itemType = nullptr;
        int32 price = 1;
        int32 count = 0;
    };
    using StockTargets = std::map<const ComponentDescription*, int32, ItemTypeOrder>;
    // What one automatic exchange moved: units bought and units handed over in payment, by kind.
    struct Exchange {
        std::map<const ComponentDescription*, int32, ItemTypeOrder> bought, paid;
    };

    TradeComponent();
    ~TradeComponent() override;

    void Persist(IO::Stream& stream) override;
    void OnAddToWorld() override;
    void OnRemoveFromWorld() override;
    System::String LinkParts() override;
    int32 GetToggleState(int32 kind) override;
    int32 Toggle(int32 kind) override;
    int32 GetInitialState() const override { return TradeLimits::StateWaiting; }
    StateNode& GetStateNode() override { return m_node; }
    static bool SetupStates();

    const TradeDescription* GetTrade() const { return GetDescriptionAs<TradeDescription>(); }

    // ---- Prices and what a merchant deals in
    // One unit's price: its value with no merchant here, else by the merchant kind's masks; 0 for
    // goods without a value (never offered, never used to pay).
    int32 GetPrice(const ComponentDescription* itemType) const;
    // Explicit goods first, then every loaded template in load order: once by the tradeable mask,
    // once more per matching selection category (duplicates kept).
    void CollectTradeableTypes(std::vector<const ComponentDescription*>& out) const;
    // The first row whose threshold is above the town's citizen count, else the last; -1 with no
    // rows.
    int32 GetScheduleRow() const;

    // The display name and icon (its index in the description's sheet, -1 when none) of the
    // category standing order i refers to; empty and -1 for an order that names none.
    System::String GetOrderCategoryName(int32 order) const;
    int32 GetOrderCategoryIcon(int32 order) const;

    // ---- Visits
    void ScheduleNextVisit();
    void BuildOffers();
    void ClearOffers();
    void ResetStayTimer() { m_visitTimer = TradeLimits::StayTime; }
    void TakeFromOffer(const ComponentDescription* itemType, int32 n);
    // On the order list of the merchant at the post; nothing without one.
    void ToggleOrder(const ComponentDescription* itemType, bool add);
    bool IsOrdered(const ComponentDescription* itemType) const;
    // The order mode of the merchant at the post; nothing without one.
    void SetOrderMode(int32 mode);

    // ---- Automatic exchange
    // Bought goods enter the town's books as made, the goods paid as used, so the town's stock
    // always equals what it made, bought, used and sold.
    void AutoTrade();
    // The last automatic exchange at this post (not saved: it is news, not state).
    const Exchange& GetLastExchange() const { return m_lastExchange; }
    void ApplyDiseaseExposure();

    // Lets n animals of the template out by the post, between its two create points, as free
    // livestock: they wait there until a pasture of their kind with room takes them in. The
    // number let out: n, or 0 when CanSpawnBoughtAnimals says no.
    static int32 SpawnBoughtAnimals(ComponentEntity& post, ComponentDescription* animalTemplate, int32 n);
    // Whether the post can let animals of the template out: the template is a kept animal and
    // the post has its two create points (a post without them is reported once).
    static bool CanSpawnBoughtAnimals(const ComponentEntity& post, const ComponentDescription* animalTemplate);

    // ---- Settings of the trade window
    void SetStockTarget(const ComponentDescription* itemType, int32 amount);
    int32 GetStockTarget(const ComponentDescription* itemType) const;
    const StockTargets& GetStockTargets() const { return m_stockTargets; }
    void SetOrderLimit(int32 index, int32 limit);
    void SwapStandingOrders(int32 a, int32 b);
    void SetPurchaseMode(int32 mode) { m_purchaseMode = mode; }
    void SetMerchantHeld(bool held) { m_merchantHeld = held; }

    // ---- The boat
    // The boat is leaving the world: forget it.
    void OnMerchantGone(const ComponentEntity* boat);

    int32 GetPurchaseMode() const { return m_purchaseMode; }
    int32 GetMerchantKind() const { return m_merchantKind; }
    const std::vector<Merchant>& GetMerchants() const { return m_merchants; }
    const std::vector<StandingOrder>& GetStandingOrders() const { return m_standingOrders; }
    const std::vector<Offer>& GetOffers() const { return m_offers; }
    bool IsTradingEnabled() const { return m_tradingEnabled; }
    bool IsMerchantHeld() const { return m_merchantHeld; }
    System::Time GetVisitTimer() const { return m_visitTimer; }
    void SetVisitTimer(System::Time t) { m_visitTimer = t; }
    ComponentEntity* GetMerchant() const { return m_merchant; }
    // A merchant's kind and stock set at once, as the developer panel and tests stage a visit.
    void StageMerchant(int32 merchantKind, std::vector<Offer> offers) {
        m_merchantKind = merchantKind;
        m_offers = std::move(offers);
    }

private:
    static bool EnterWaiting(TradeComponent& c, StateMachine& m);
    static bool UpdateWaiting(TradeComponent& c, StateMachine& m, const System::Time& elapsed);
    static bool EnterAtPost(TradeComponent& c, StateMachine& m);
    static bool ExitAtPost(TradeComponent& c, StateMachine& m);
    static bool UpdateAtPost(TradeComponent& c, StateMachine& m, const System::Time& elapsed);
    static bool OnDocked(TradeComponent& c, StateMachine& m, int32 trigger, int32 message);
    static bool OnLost(TradeComponent& c, StateMachine& m, int32 trigger, int32 message);
    static bool OnDismissed(TradeComponent& c, StateMachine& m, int32 trigger, int32 message);
    static void OnRemoval(TradeComponent& c, StateMachine& m, int32 state, int32 transition);

    void Register();
    void Unregister();
    void OfferTradeWork();
    // Sends the boat away and forgets it, the offers and the merchant kind.
    void DetachMerchant();
    void SendMerchantTrigger(int32 trigger);
    StateMachine* GetMachine() const;
    StorageComponent* GetStorage() const;

    TableStateNode<TradeComponent> m_node;
    int32 m_purchaseMode = TradeLimits::PurchaseNever;
    int32 m_merchantKind = TradeLimits::NoMerchant;
    std::vector<Merchant> m_merchants;
    std::vector<StandingOrder> m_standingOrders;
    std::vector<Offer> m_offers;
    StockTargets m_stockTargets;
    bool m_tradingEnabled = false;
    bool m_merchantHeld = false;
    System::Time m_visitTimer;
    ComponentEntity* m_merchant = nullptr;
    Exchange m_lastExchange;
};
