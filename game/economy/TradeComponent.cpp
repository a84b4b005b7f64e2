/*
 * Runs a trading post through a repeating cycle: wait for a visit, send a merchant boat, trade
 * while it is docked, and wait again. The state callbacks at the end drive it: waiting runs down
 * m_visitTimer and creates the boat, triggers report docking or loss, and entering the post state
 * builds the offers. m_merchantKind selects the visiting merchant, and with it prices, tradeable
 * goods and the order list in use. Orders placed during one visit shape the offers when the same
 * kind of merchant comes again. Removal unlists the post and releases the boat.
 */
#include "game/economy/TradeComponent.h"

#include <algorithm>

#include "game/citizen/CharacterComponent.h"
#include "game/data/Clock.h"
#include "game/economy/BoatComponent.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/TradeServices.h"
#include "game/economy/ValueDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/StateMachine.h"
#include "game/entity/StateMachineComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/work/TradeWork.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/work/WorkServices.h"
#include "object/ExternalFactory.h"
#include "system/Random.h"
#include "ui/SpriteSheet.h"
#include "ui/StringTable.h"

OBJECT_REGISTER(TradeComponent, "ControllerComponent");
STATE_TABLE_REGISTER(TradeComponent);

namespace {

System::Random* SessionRandom() { return TownServices::GetCurrent().random; }
// Gives 0 without a session generator or with nothing to choose from, so callers then fall back to
// their first entry.
int32 Rand(int32 n) {
    System::Random* random = SessionRandom();
    return random && n > 0 ? random->Rand(n) : 0;
}

}  // namespace

// Compares serials first because pointer order can differ from run to run. The pointer only breaks
// ties, so two distinct kinds with equal serials do not count as the same key; null ranks as
// serial 0.
bool ItemTypeOrder::operator()(const ComponentDescription* a, const ComponentDescription* b) const {
    const uint64 sa = a ? a->GetOrderSerial() : 0, sb = b ? b->GetOrderSerial() : 0;
    if (sa != sb) return sa < sb;
    return std::less<const ComponentDescription*>()(a, b);
}

TradeComponent::TradeComponent() : m_node(this) {
    SetHooks(EntityLimits::Hook::AddToWorld | EntityLimits::Hook::RemoveFromWorld);
}

TradeComponent::~TradeComponent() = default;

bool TradeComponent::SetupStates() {
    using T = StateTable<TradeComponent>;
    using namespace TradeLimits;
    // Transitions and triggers follow the state they belong to, so their position in this list
    // matters. The normal round is waiting, travelling, at post, waiting; travelling may also fall
    // back to waiting when the boat is lost.
    T::AddState(StateWaiting, T::Enter(EnterWaiting), nullptr, nullptr, T::Update(UpdateWaiting));
    T::AddTransition(StateRemoval, OnRemoval);
    T::AddTransition(StateTravelling);
    T::AddState(StateTravelling);
    T::AddTransition(StateRemoval, OnRemoval);
    T::AddTransition(StateAtPost);
    T::AddTransition(StateWaiting);
    T::AddTrigger(TriggerDocked, OnDocked);
    T::AddTrigger(TriggerLost, OnLost);
    T::AddState(StateAtPost, T::Enter(EnterAtPost), T::Exit(ExitAtPost), nullptr, T::Update(UpdateAtPost));
    T::AddTransition(StateRemoval, OnRemoval);
    T::AddTransition(StateWaiting);
    T::AddTrigger(TriggerDismissed, OnDismissed);
    return true;
}

StateMachine* TradeComponent::GetMachine() const {
    ComponentEntity* owner = GetOwner();
    auto* machine = owner ? owner->GetComponent<StateMachineComponent>() : nullptr;
    return machine ? &machine->GetMachine() : nullptr;
}

StorageComponent* TradeComponent::GetStorage() const {
    return GetOwner() ? GetOwner()->GetComponent<StorageComponent>() : nullptr;
}

// ---------------------------------------------------------------- prices and goods

int32 TradeComponent::GetPrice(const ComponentDescription* itemType) const {
    // Without a visiting merchant the plain value is the price. With one, the goods' flags decide,
    // and the full-price mask wins: with a full mask of 4 and a reduced mask of 6, flags 6 pay in
    // full and flags 2 pay the reduced price, cut down to a whole number. Goods matching neither
    // mask are worth 0 to this merchant.
    const ValueDescription* value = GetValue(itemType);
    if (!value) return 0;
    const TradeDescription* trade = GetTrade();
    if (m_merchantKind < 0 || !trade || m_merchantKind >= static_cast<int32>(trade->merchants.size()))
        return value->value;
    const RawMaterialDescription* goods = GetGoods(itemType);
    if (!goods) return 0;
    const TradeDescription::MerchantKind& kind = trade->merchants[static_cast<size_t>(m_merchantKind)];
    if (goods->flags & kind.fullPriceMask) return value->value;
    if (goods->flags & kind.threeQuarterMask)
        return static_cast<int32>(static_cast<float>(value->value) * TradeLimits::ThreeQuarterPrice);
    return 0;
}

// Gathers what the present merchant deals in, so m_merchantKind must be set beforehand; without a
// merchant the list comes back empty. Goods named by the merchant come first, then loaded
// templates that match its flag mask or one of its categories. A template matching in several ways
// is listed once per match, and BuildOffers then draws it more often.
void TradeComponent::CollectTradeableTypes(std::vector<const ComponentDescription*>& out) const {
    out.clear();
    const TradeDescription* trade = GetTrade();
    if (!trade || m_merchantKind < 0 || m_merchantKind >= static_cast<int32>(trade->merchants.size())) return;
    const TradeDescription::MerchantKind& kind = trade->merchants[static_cast<size_t>(m_merchantKind)];
    for (const auto& good : kind.goods)
        if (GetValue(good.Get())) out.push_back(good.Get());
    Object::ExternalFactory* factory = Object::ExternalFactory::_singleton;
    if (!factory) return;
    TradeServices& services = TradeServices::GetCurrent();
    // The factory walks in load order, so the same content always lists the same way.
    for (Object::External* e = factory->FindNext(ComponentDescription::GetStaticType(), nullptr); e;
         e = factory->FindNext(ComponentDescription::GetStaticType(), e)) {
        auto* templ = Object::Cast<ComponentDescription>(static_cast<Object::Base*>(e));
        if (!templ || !GetValue(templ)) continue;
        if (const RawMaterialDescription* goods = GetGoods(templ); goods && (goods->flags & kind.tradeableMask))
            out.push_back(templ);
        if (kind.selectCategories.empty()) continue;
        const int32 category = services.GetSelectCategory(templ);
        if (category < 0) continue;
        for (uint32 c : kind.selectCategories)
            if (c == static_cast<uint32>(category)) out.push_back(templ);
    }
}

// Picks the first row whose threshold lies above the number of citizens, which expects rows in
// rising order. With thresholds 50, 100 and 200, 70 citizens give row 1, exactly 100 give row 2,
// and 500 also give row 2 because the last row serves everything beyond. Without a schedule the
// answer is -1, which callers must test before indexing.
int32 TradeComponent::GetScheduleRow() const {
    const TradeDescription* trade = GetTrade();
    if (!trade || trade->schedule.empty()) return -1;
    const TownRegistry* registry = TownServices::GetCurrent().registry;
    const int32 citizens = registry ? registry->CountCitizens() : 0;
    for (size_t i = 0; i < trade->schedule.size(); ++i)
        if (trade->schedule[i].populationThreshold > citizens) return static_cast<int32>(i);
    return static_cast<int32>(trade->schedule.size()) - 1;
}

namespace {

// Goes through the order's own categoryIndex, not its position, because SwapStandingOrders moves
// orders around. A null answer covers a missing description and either index being out of range.
const TradeDescription::OrderCategory* CategoryOf(const TradeDescription* trade,
                                                  const std::vector<TradeComponent::StandingOrder>& orders, int32 i) {
    if (!trade || i < 0 || i >= static_cast<int32>(orders.size())) return nullptr;
    const int32 c = orders[static_cast<size_t>(i)].categoryIndex;
    if (c < 0 || c >= static_cast<int32>(trade->orderCategories.size())) return nullptr;
    return &trade->orderCategories[static_cast<size_t>(c)];
}

}  // namespace

// Any missing link, be it order, category, table or text, ends in an empty string.
System::String TradeComponent::GetOrderCategoryName(int32 order) const {
    const TradeDescription* trade = GetTrade();
    const TradeDescription::OrderCategory* category = CategoryOf(trade, m_standingOrders, order);
    const UI::StringTable* table = trade ? trade->textTable.Get() : nullptr;
    const System::String* text = category && table ? table->FindText(category->nameKey.c_str()) : nullptr;
    return text ? *text : System::String();
}

int32 TradeComponent::GetOrderCategoryIcon(int32 order) const {
    const TradeDescription* trade = GetTrade();
    const TradeDescription::OrderCategory* category = CategoryOf(trade, m_standingOrders, order);
    const UI::SpriteSheet* sheet = trade ? trade->iconSheet.Get() : nullptr;
    return category && sheet ? sheet->FindSprite(category->iconName.c_str()) : -1;
}

// ---------------------------------------------------------------- visits

void TradeComponent::ScheduleNextVisit() {
    // With no schedule row there is no interval to draw, so the stay time serves as the wait.
    const int32 row = GetScheduleRow();
    if (row < 0) {
        m_visitTimer = TradeLimits::StayTime;
        return;
    }
    const TradeDescription::ScheduleRow& r = GetTrade()->schedule[static_cast<size_t>(row)];
    System::Random* random = SessionRandom();
    const float tolerance = random ? random->RandFloatTol() : 0.0f;
    // The random part scales the range and is added to the base: a tolerance of 0.5, a range of 2
    // and a base of 3 give 4 months. Without a generator the wait is the base alone. MinimumWait
    // then bounds the result from below.
    const double months = static_cast<double>(tolerance * r.intervalRange + r.baseInterval);
    m_visitTimer = std::max(System::Time::FromSeconds(months * TradeLimits::MonthSeconds), TradeLimits::MinimumWait);
}

void TradeComponent::BuildOffers() {
    m_offers.clear();
    const TradeDescription* trade = GetTrade();
    if (!trade || trade->merchants.empty()) return;
    // The merchant is drawn before anything else because both its order list and
    // CollectTradeableTypes depend on m_merchantKind.
    m_merchantKind = Rand(static_cast<int32>(trade->merchants.size()));
    const int32 row = GetScheduleRow();
    // Growing the list has to happen before the reference below is taken, since a resize may move
    // the elements.
    if (m_merchants.size() < trade->merchants.size()) m_merchants.resize(trade->merchants.size());
    Merchant& merchant = m_merchants[static_cast<size_t>(m_merchantKind)];
    std::vector<const ComponentDescription*> candidates;
    bool ordered = false;
    if (merchant.orderMode != TradeLimits::OrderNone && !merchant.orders.empty()) {
        candidates = merchant.orders;
        ordered = true;
    } else {
        CollectTradeableTypes(candidates);
    }
    // Orders serve one visit unless the mode keeps them. They were copied into candidates above,
    // so clearing them here does not affect the present offers.
    if (merchant.orderMode != TradeLimits::OrderKept) {
        merchant.orders.clear();
        merchant.orderMode = TradeLimits::OrderNone;
    }
    // Goods without a value cannot be sold (an order made before the content changed).
    std::erase_if(candidates, [](const ComponentDescription* c) { return GetValue(c) == nullptr; });
    if (candidates.empty() || row < 0) return;
    const TradeDescription::ScheduleRow& r = trade->schedule[static_cast<size_t>(row)];
    // Whole-number division with a floor of one line: 10 lines with a divisor of 4 give 2, and 3
    // lines give 0, raised to 1. The row's divisors must not be zero.
    const int32 lines = std::max(1, trade->merchants[static_cast<size_t>(m_merchantKind)].offerLines / r.linesDivisor);
    for (int32 line = 0; line < lines; ++line) {
        const ComponentDescription* kind = candidates[static_cast<size_t>(Rand(static_cast<int32>(candidates.size())))];
        const ValueDescription* value = GetValue(kind);
        // The row scales the quantity down, but not below the goods' minimum: 30 with a divisor of
        // 4 gives 7, which a minimum of 10 lifts to 10. Goods with neither still come as one
        // piece.
        int32 quantity = value->quantity / r.quantityDivisor;
        if (quantity < value->minimumQuantity) quantity = value->minimumQuantity;
        if (quantity <= 0) quantity = 1;
        int32 price = value->value;
        // The factor applies only when the candidates came from the merchant's orders; the product
        // is cut to a whole number and then held at 1 or more.
        if (ordered) price = static_cast<int32>(static_cast<float>(price) * TradeLimits::OrderedPriceFactor);
        price = std::max(1, price);
        // Lines are drawn independently, so a kind can come up twice. Its quantities are merged, 7
        // and 7 becoming one offer of 14, which keeps one entry per kind; the price is the same
        // for both draws.
        auto it = std::find_if(m_offers.begin(), m_offers.end(), [kind](const Offer& o) { return o.itemType == kind; });
        if (it != m_offers.end()) it->count += quantity;
        else m_offers.push_back({kind, price, quantity});
    }
}

void TradeComponent::ClearOffers() {
    m_offers.clear();
    m_merchantKind = TradeLimits::NoMerchant;
}

void TradeComponent::TakeFromOffer(const ComponentDescription* itemType, int32 n) {
    for (Offer& o : m_offers)
        if (o.itemType == itemType) o.count -= n;
    // Never a negative offer: taking more than is offered empties it.
    std::erase_if(m_offers, [itemType](const Offer& o) { return o.itemType == itemType && o.count <= 0; });
}

// Changes the list of the merchant now at the post and does nothing without one. A kind is
// appended only when absent; every other case erases it, including add for a kind already listed.
void TradeComponent::ToggleOrder(const ComponentDescription* itemType, bool add) {
    if (m_merchantKind < 0 || m_merchantKind >= static_cast<int32>(m_merchants.size())) return;
    auto& orders = m_merchants[static_cast<size_t>(m_merchantKind)].orders;
    const bool present = std::find(orders.begin(), orders.end(), itemType) != orders.end();
    if (add && !present) orders.push_back(itemType);
    else std::erase(orders, itemType);
}

// The mode belongs to the present merchant and is next read when BuildOffers draws that merchant
// again.
void TradeComponent::SetOrderMode(int32 mode) {
    if (m_merchantKind >= 0 && m_merchantKind < static_cast<int32>(m_merchants.size()))
        m_merchants[static_cast<size_t>(m_merchantKind)].orderMode = mode;
}

bool TradeComponent::IsOrdered(const ComponentDescription* itemType) const {
    if (m_merchantKind < 0 || m_merchantKind >= static_cast<int32>(m_merchants.size())) return false;
    const auto& orders = m_merchants[static_cast<size_t>(m_merchantKind)].orders;
    return std::find(orders.begin(), orders.end(), itemType) != orders.end();
}

// ---------------------------------------------------------------- settings

void TradeComponent::SetStockTarget(const ComponentDescription* itemType, int32 amount) {
    if (itemType) m_stockTargets[itemType] = amount;
}

// Looks up with find so that asking adds no entry; an unset target and a target of 0 give the same
// answer.
int32 TradeComponent::GetStockTarget(const ComponentDescription* itemType) const {
    auto it = m_stockTargets.find(itemType);
    return it == m_stockTargets.end() ? 0 : it->second;
}

void TradeComponent::SetOrderLimit(int32 index, int32 limit) {
    if (index >= 0 && index < static_cast<int32>(m_standingOrders.size()))
        m_standingOrders[static_cast<size_t>(index)].limit = std::max(0, limit);
}

// Whole entries change places, so limit, mask and category index stay together. An index out of
// range leaves the list as it is.
void TradeComponent::SwapStandingOrders(int32 a, int32 b) {
    const int32 n = static_cast<int32>(m_standingOrders.size());
    if (a < 0 || b < 0 || a >= n || b >= n) return;
    std::swap(m_standingOrders[static_cast<size_t>(a)], m_standingOrders[static_cast<size_t>(b)]);
}

// ---------------------------------------------------------------- the world

void TradeComponent::OnAddToWorld() {
    const TradeDescription* trade = GetTrade();
    if (!trade) return;
    // Sized to match the description, because m_merchantKind indexes both lists.
    m_merchants.resize(trade->merchants.size());
    TradeServices& services = TradeServices::GetCurrent();
    for (Merchant& m : m_merchants) m.name = services.GeneratePersonName(Rand(2) == 0);
    m_standingOrders.resize(trade->orderCategories.size());
    for (size_t j = 0; j < m_standingOrders.size(); ++j) {
        // Mask and index are taken from the same category, so order j starts out on category j
        // until orders are swapped.
        m_standingOrders[j].categoryMask = trade->orderCategories[j].mask;
        m_standingOrders[j].categoryIndex = static_cast<int32>(j);
    }
}

void TradeComponent::OnRemoveFromWorld() {
    Unregister();
    DetachMerchant();
}

void TradeComponent::Register() {
    TownRegistry* registry = TownServices::GetCurrent().registry;
    ComponentEntity* owner = GetOwner();
    if (!registry || !owner) return;
    // EnterWaiting registers after every visit, so an owner already listed must be left alone or
    // it would be listed once per visit.
    for (int32 i = 0; i < registry->CountTradeSites(); ++i)
        if (registry->GetTradeSite(i) == owner) return;
    registry->AddTradeSite(owner);
}

void TradeComponent::Unregister() {
    if (TownRegistry* registry = TownServices::GetCurrent().registry) registry->RemoveTradeSite(GetOwner());
}

void TradeComponent::DetachMerchant() {
    ComponentEntity* merchant = m_merchant;
    // The link is cut before the boat's route is cleared: should the boat answer through
    // OnMerchantGone, it no longer matches m_merchant and nothing more happens.
    m_merchant = nullptr;
    m_offers.clear();
    m_merchantKind = TradeLimits::NoMerchant;
    if (merchant)
        if (auto* boat = merchant->GetComponent<BoatComponent>()) boat->SetRoute(nullptr);
}

// Checks that a linked merchant has a boat component that names this post in return. An empty text
// means the link holds; having no merchant is also in order.
System::String TradeComponent::LinkParts() {
    // The boat tells the post it is gone only while it names the post.
    const auto* boat = m_merchant ? m_merchant->GetComponent<BoatComponent>() : nullptr;
    if (m_merchant && (!boat || !GetOwner() || boat->GetPost() != GetOwner()))
        return System::String("merchant: the trading post's merchant is not a boat bound for it");
    return {};
}

void TradeComponent::OnMerchantGone(const ComponentEntity* boat) {
    // Only the boat this post is waiting for counts; word from another one changes nothing.
    if (!boat || boat != m_merchant) return;
    m_merchant = nullptr;
    // A boat that vanished on its way ends the visit; the post waits for the next one.
    StateMachine* machine = GetMachine();
    // In the other states only the pointer is dropped. A post already trading thus keeps its
    // offers until the stay ends, and SendMerchantTrigger copes with the missing boat.
    if (!machine || machine->GetState() != TradeLimits::StateTravelling) return;
    machine->Flush();   // the journey may still be pending
    machine->RequestState(TradeLimits::StateWaiting);
}

void TradeComponent::SendMerchantTrigger(int32 trigger) {
    if (!m_merchant) return;
    if (auto* machine = m_merchant->GetComponent<StateMachineComponent>()) machine->GetMachine().SendTrigger(trigger);
}

void TradeComponent::OfferTradeWork() {
    ComponentEntity* owner = GetOwner();
    auto* work = owner ? owner->GetComponent<WorkComponent>() : nullptr;
    if (work) work->OfferWork(WorkLimits::MaskPlain, false, std::make_unique<TradeWork>(owner));
}

int32 TradeComponent::GetToggleState(int32) {
    auto* place = GetOwner() ? GetOwner()->GetComponent<WorkPlaceComponent>() : nullptr;
    return place && place->enabled ? Component::ToggleAvailable | Component::ToggleOn
                                   : Component::ToggleAvailable;
}

int32 TradeComponent::Toggle(int32 kind) {
    ComponentEntity* owner = GetOwner();
    auto* place = owner ? owner->GetComponent<WorkPlaceComponent>() : nullptr;
    auto* work = owner ? owner->GetComponent<WorkComponent>() : nullptr;
    if (!place) return GetToggleState(kind);
    // The work place's enabled flag decides the direction, and m_tradingEnabled is set to follow
    // it. Without a work place nothing is switched.
    if (place->enabled) {
        m_tradingEnabled = false;
        if (work) work->WithdrawWork();
        place->SetEnabled(false);
    } else {
        m_tradingEnabled = true;
        OfferTradeWork();
        place->SetEnabled(true);
    }
    return GetToggleState(kind);
}

// ---------------------------------------------------------------- states

// Enter and exit callbacks answer false: the building's other controllers take part in the same
// states (the work place switches its profession on entering 2).
bool TradeComponent::EnterWaiting(TradeComponent& c, StateMachine&) {
    c.Register();
    ComponentEntity* owner = c.GetOwner();
    auto* work = owner ? owner->GetComponent<WorkComponent>() : nullptr;
    auto* place = owner ? owner->GetComponent<WorkPlaceComponent>() : nullptr;
    // Work offered earlier may still stand when a visit ends, so a new offer is made only if none
    // exists and the work place is switched on.
    if (!(work && work->HasWork()) && place && place->enabled) c.OfferTradeWork();
    c.ScheduleNextVisit();
    return false;
}

bool TradeComponent::UpdateWaiting(TradeComponent& c, StateMachine& m, const System::Time& elapsed) {
    GameClock::RunDown(c.m_visitTimer, elapsed);
    if (c.m_visitTimer >= System::Time::FromTicks(1)) return true;
    const TradeDescription* trade = c.GetTrade();
    ComponentDescription* templ = trade ? trade->merchantTemplate.Get() : nullptr;
    EntityManager* entities = WorkServices::GetCurrent().entities;
    if (!templ || !entities) {
        c.ScheduleNextVisit();
        return true;
    }
    auto* merchant = new ComponentEntity(templ);
    auto* boat = merchant->GetComponent<BoatComponent>();
    // The route is set before the checks because an empty path is how a missing way in shows.
    if (boat) boat->SetRoute(c.GetOwner());
    // No boat that can sail, or no way in: this visit fails and the post waits for the next.
    if (!boat || boat->GetPath().GetCount() == 0 || !merchant->GetComponent<StateMachineComponent>() ||
        !merchant->GetComponent<CharacterComponent>() || !merchant->GetComponent<ModelComponent>()) {
        // The entity has not been handed to the manager yet, so it is deleted here, after its
        // route no longer names the post.
        if (boat) boat->SetRoute(nullptr);
        delete merchant;
        c.ScheduleNextVisit();
        return true;
    }
    // Link and state request come before Add, so anything the boat reports while being added
    // already finds the post expecting it. From Add on, the entity manager holds the merchant.
    c.m_merchant = merchant;
    m.RequestState(TradeLimits::StateTravelling);
    entities->Add(merchant, templ->GetUpdateGroup());
    return true;
}

bool TradeComponent::OnDocked(TradeComponent& c, StateMachine& m, int32, int32) {
    // The arrival is announced before the state change is requested; the offers are only built on
    // entering the next state.
    if (ComponentEntity* owner = c.GetOwner()) TradeServices::GetCurrent().PostMerchantArrived(*owner);
    m.RequestState(TradeLimits::StateAtPost);
    return true;
}

bool TradeComponent::OnLost(TradeComponent& c, StateMachine& m, int32, int32) {
    c.m_merchant = nullptr;
    m.RequestState(TradeLimits::StateWaiting);
    return true;
}

// BuildOffers chooses the merchant and its goods, so trading on arrival has to come after it.
bool TradeComponent::EnterAtPost(TradeComponent& c, StateMachine&) {
    c.BuildOffers();
    c.m_visitTimer = TradeLimits::StayTime;
    if (c.m_purchaseMode == TradeLimits::PurchaseOnArrival) c.AutoTrade();
    return false;
}

bool TradeComponent::UpdateAtPost(TradeComponent& c, StateMachine& m, const System::Time& elapsed) {
    GameClock::RunDown(c.m_visitTimer, elapsed);
    // A held merchant stays past the end of the timer and leaves on the first update after the
    // hold is lifted.
    if (c.m_visitTimer <= System::Time() && !c.m_merchantHeld) m.RequestState(TradeLimits::StateWaiting);
    return true;
}

// Order matters here: trading on departure still needs the offers and merchant kind that
// ClearOffers wipes, and the leave trigger is sent through m_merchant, so the pointer is cleared
// afterwards.
bool TradeComponent::ExitAtPost(TradeComponent& c, StateMachine&) {
    if (c.m_purchaseMode == TradeLimits::PurchaseOnDeparture) c.AutoTrade();
    c.SendMerchantTrigger(TradeLimits::TriggerLeaveDock);
    c.m_merchant = nullptr;
    c.ClearOffers();
    return false;
}

// Ends the stay regardless of the timer or a hold. Flush carries the request out at once instead
// of leaving it pending.
bool TradeComponent::OnDismissed(TradeComponent&, StateMachine& m, int32, int32) {
    m.RequestState(TradeLimits::StateWaiting);
    m.Flush();
    return true;
}

// Registered for all three states, so the post is unlisted and its boat released wherever in the
// cycle the removal comes.
void TradeComponent::OnRemoval(TradeComponent& c, StateMachine&, int32, int32) {
    c.Unregister();
    c.DetachMerchant();
}
