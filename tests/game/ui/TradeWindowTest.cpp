// The trading post's window over "Dialog/Trade.rsc" in a river-trade town: the player keeps
// goods at the post and sets a standing order and the purchase mode by clicks and typed digits,
// and the next merchant buys by them; then an exchange with a merchant at the post is entered
// in the window and carried out.
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "GameUIFixture.h"
#include "../session/RiverTradeFixture.h"
#include "game/economy/AnimalComponent.h"
#include "game/economy/LivestockComponent.h"
#include "game/economy/PastureComponent.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/TradeDescription.h"
#include "game/economy/ValueDescription.h"
#include "game/economy/TradeComponent.h"
#include "game/economy/TradeLimits.h"
#include "game/entity/EntityManager.h"
#include "game/entity/StateMachineComponent.h"
#include "game/session/TownInvariants.h"
#include "game/town/InteractComponent.h"
#include "game/ui/game/TradeUI.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"
#include "game/world/MapTypes.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "system/Filename.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/DialogHandle.h"
#include "ui/NumberEditElement.h"
#include "ui/SpinnerElement.h"
#include "ui/TextElements.h"
#include "ui/UIConstants.h"

namespace {

using GameUITest::GameUIFixture;

class TradeWindowTest : public SessionTest::RiverTradeFixture<GameUIFixture> {
protected:
    static UI::DialogInstance* OpenTrade(GameLoop& game, ComponentEntity* post) {
        auto* window = new UI::DialogInstance(game.GetUserInterface(), LoadDialog("Dialog/Trade.rsc"), nullptr, post);
        game.GetUserInterface()->AddDialog(window);
        Frame(game);
        return window;
    }
    // Puts the keyboard in a spinner's field and types the number, as a player would after
    // clicking it, ending with Enter.
    static bool TypeInto(GameLoop& game, const char* name, int32 value, UI::Element* within = nullptr) {
        UI::UserInterface& ui = *game.GetUserInterface();
        auto* spinner = Object::Cast<UI::SpinnerElement>(within ? within->FindElement(name) : ui.FindOpenElement(name));
        if (!spinner || !spinner->IsVisible() || !spinner->IsEnabled() || !spinner->GetField()) return false;
        ui.SetFocus(spinner->GetField());
        for (int32 i = 0; i < 6; ++i) ui.InjectKey(UI::EditKeyBackspace);
        ui.InjectText(std::to_string(value).c_str());
        ui.InjectKey(UI::EditKeyEnter);
        Frame(game);
        return true;
    }
    static int32 TownHolds(GameLoop& game, const ComponentDescription* kind) {
        int32 n = 0;
        EntityManager& entities = *game.GetEntityManager();
        for (int32 i = 0; i < entities.GetEntityCount(); ++i) {
            ComponentEntity* e = entities.GetEntity(i);
            if (auto* s = e->IsDead() ? nullptr : e->GetComponent<StorageComponent>()) n += s->GetCount(kind);
        }
        return n;
    }
};

TEST_F(TradeWindowTest, StandingOrdersSetInTheWindowAreWhatTheNextMerchantBuysBy) {
    GameLoop& game = StartTown(11, "RiverTrade");
    ComponentEntity* post = FindPost(game);
    ASSERT_NE(post, nullptr);
    auto& trade = *post->GetComponent<TradeComponent>();
    ASSERT_EQ(trade.GetPurchaseMode(), TradeLimits::PurchaseNever);
    ASSERT_TRUE(StaffPost(game, *post));

    UI::DialogInstance* window = OpenTrade(game, post);
    ASSERT_NE(Controller<TradeUI>(window), nullptr);
    UI::UserInterface& ui = *game.GetUserInterface();
    auto* tabs = window->FindElement<UI::TabElement>("tradeTabs");
    ASSERT_NE(tabs, nullptr);

    // Stock page: keep 30 logs and 20 stone at the post to pay with.
    ASSERT_TRUE(ui.Click("tabStock"));
    Frame(game);
    ASSERT_TRUE(TypeInto(game, "Logs", 30));
    ASSERT_TRUE(TypeInto(game, "Stone", 20));
    EXPECT_EQ(trade.GetStockTarget(Goods("Logs")), 30);
    EXPECT_EQ(trade.GetStockTarget(Goods("Stone")), 20);

    // Orders page: 30 food first, bought when a merchant docks.
    ASSERT_TRUE(ui.Click("tabOrders"));
    Frame(game);
    ASSERT_TRUE(TypeInto(game, "spinnerOrder0", 30));
    EXPECT_EQ(trade.GetStandingOrders()[0].limit, 30);
    ASSERT_TRUE(ui.Pick("comboPurchase", TradeLimits::PurchaseOnArrival));
    EXPECT_EQ(trade.GetPurchaseMode(), TradeLimits::PurchaseOnArrival);
    // The first row cannot move up; a press on the last row's down button changes nothing.
    EXPECT_FALSE(window->FindElement("buttonUp0")->IsEnabled());
    const uint32 firstMask = trade.GetStandingOrders()[0].categoryMask;
    ASSERT_TRUE(ui.Click("buttonDown0"));
    Frame(game);
    EXPECT_EQ(trade.GetStandingOrders()[1].categoryMask, firstMask);
    EXPECT_EQ(trade.GetStandingOrders()[1].limit, 30);
    ASSERT_TRUE(ui.Click("buttonUp1"));
    Frame(game);
    EXPECT_EQ(trade.GetStandingOrders()[0].categoryMask, firstMask);
    ASSERT_TRUE(ui.Click("buttonClose"));
    Frame(game);
    EXPECT_FALSE(trade.IsMerchantHeld());

    // The traders fill the post; the merchant called docks and buys by the order, paid in goods.
    auto& machine = post->GetComponent<StateMachineComponent>()->GetMachine();
    auto* stock = post->GetComponent<StorageComponent>();
    TownInvariants check;
    trade.SetVisitTimer(System::Time::FromSeconds(1));
    ASSERT_TRUE(RunUntil(game, check, 120, [&] { return stock->GetCount(Goods("Logs")) == 30; }));
    // Which merchant calls is the session's draw, and only the provisioner sells food: enough visits
    // that one of them comes.
    for (int32 visit = 0; visit < 24 && trade.GetLastExchange().bought.empty(); ++visit) {
        if (machine.GetState() == TradeLimits::StateWaiting) trade.SetVisitTimer(System::Time::FromSeconds(1));
        ASSERT_TRUE(RunUntil(game, check, 600, [&] { return machine.GetState() == TradeLimits::StateAtPost; }));
        if (trade.GetLastExchange().bought.empty()) {
            trade.SetVisitTimer(System::Time());
            RunGameTime(game, System::Time::FromSeconds(1));
        }
    }
    const TradeComponent::Exchange& exchange = trade.GetLastExchange();
    ASSERT_FALSE(exchange.bought.empty()) << "no merchant of the visits bought by the order";
    int32 units = 0, paidUnits = 0;
    for (const auto& [kind, n] : exchange.bought) units += n;
    for (const auto& [kind, n] : exchange.paid) paidUnits += n;
    EXPECT_LE(units, 30);
    EXPECT_GT(paidUnits, 0);
    EXPECT_TRUE(check.Check(game).empty());
}

TEST_F(TradeWindowTest, AnExchangeEnteredInTheWindowIsCheckedAndCarriedOut) {
    GameLoop& game = StartTown(11, "RiverTrade");
    ComponentEntity* post = FindPost(game);
    ASSERT_NE(post, nullptr);
    auto& trade = *post->GetComponent<TradeComponent>();
    ASSERT_TRUE(StaffPost(game, *post));
    const ComponentDescription* logs = Goods("Logs");
    trade.SetStockTarget(logs, 40);
    auto& machine = post->GetComponent<StateMachineComponent>()->GetMachine();
    auto* stock = post->GetComponent<StorageComponent>();
    TownInvariants check;
    trade.SetVisitTimer(System::Time::FromSeconds(1));
    // Which merchant calls is the session's draw, and not every one takes logs in payment: one who
    // would not is sent on and the next called at once, so the exchange below is always payable.
    bool sentOn = false;
    ASSERT_TRUE(RunUntil(game, check, 1200, [&] {
        if (sentOn && machine.GetState() == TradeLimits::StateWaiting) {
            trade.SetVisitTimer(System::Time::FromSeconds(1));
            sentOn = false;
        }
        if (stock->GetCount(logs) < 20 || machine.GetState() != TradeLimits::StateAtPost || trade.GetOffers().empty())
            return false;
        if (trade.GetPrice(logs) > 0) return true;
        machine.SendTrigger(TradeLimits::TriggerDismissed);
        sentOn = true;
        return false;
    }));
    game.GetPlayer()->paused = true;

    UI::DialogInstance* window = OpenTrade(game, post);
    auto* ui = Controller<TradeUI>(window);
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(trade.IsMerchantHeld());
    ASSERT_EQ(ui->GetSellLineCount(), 1);
    ASSERT_EQ(ui->GetSellKind(0), logs);
    EXPECT_FALSE(window->FindElement("buttonTrade")->IsEnabled()) << "nothing entered";
    EXPECT_TRUE(window->FindElement("buttonDismiss")->IsEnabled());

    // Units promised to a carrier are not for sale.
    stock->Reserve(logs, 5);
    Frame(game);
    auto* sellSpinner = window->FindElement<UI::SpinnerElement>("Logs");
    ASSERT_NE(sellSpinner, nullptr);
    const int32 forSale = stock->GetCount(logs) - 5;
    EXPECT_EQ(sellSpinner->GetMaximum(), forSale);

    // Buy one unit of the first offer; pay with logs worth at least as much.
    const TradeComponent::Offer offer = trade.GetOffers()[0];
    const int32 logPrice = trade.GetPrice(logs);
    ASSERT_GT(logPrice, 0);
    UI::UserInterface& face = *game.GetUserInterface();
    ASSERT_TRUE(face.Click("tabTrade"));
    auto* buySpinner = Object::Cast<UI::SpinnerElement>(window->FindElement("tableBuy")->FindElement(
        System::Filename::GetPathFilename(offer.itemType->GetPath(), true)));
    ASSERT_NE(buySpinner, nullptr);
    buySpinner->SetValue(1);
    face.SendEvent(buySpinner, UI::EventSpinner, 1);
    Frame(game);
    EXPECT_FALSE(window->FindElement("buttonTrade")->IsEnabled()) << "bought without paying";
    EXPECT_FALSE(window->FindElement("textNotEnough")->IsHidden());

    const int32 sell = std::min(forSale, (offer.price + logPrice - 1) / logPrice + 2);
    ASSERT_GE(sell * logPrice, offer.price);
    sellSpinner->SetValue(sell);
    face.SendEvent(sellSpinner, UI::EventSpinner, sell);
    Frame(game);
    const TradeUI::Totals totals = ui->GetTotals();
    EXPECT_EQ(totals.sell, sell * logPrice);
    EXPECT_EQ(totals.buy, offer.price);
    ASSERT_TRUE(window->FindElement("buttonTrade")->IsEnabled());
    if (totals.sell > totals.buy) {
        EXPECT_FALSE(window->FindElement("textTooMuch")->IsHidden());
        EXPECT_EQ(std::string(window->FindElement<UI::TextElement>("textTooMuch")->GetText().c_str()),
                  "We give " + std::to_string(totals.sell - totals.buy) + " more than we get.");
    }

    // A carrier takes the logs between the frame and the click: the trade re-checks and refuses.
    stock->Reserve(logs, forSale);
    face.SendEvent(window->FindElement("buttonTrade"), UI::EventClick);
    EXPECT_EQ(trade.GetOffers()[0].count, offer.count) << "nothing bought";
    stock->Unreserve(logs, forSale);

    const int32 logsBefore = TownHolds(game, logs);
    const int32 boughtBefore = TownHolds(game, offer.itemType);
    ASSERT_TRUE(face.Click("buttonTrade"));
    EXPECT_EQ(TownHolds(game, logs), logsBefore - sell);
    EXPECT_EQ(TownHolds(game, offer.itemType), boughtBefore + 1);
    EXPECT_EQ(trade.GetOffers()[0].count, offer.count - 1);
    EXPECT_EQ(ui->GetTotals().sell, 0);

    // Sent away: the offers go and the window lets go of the merchant when it closes.
    ASSERT_TRUE(face.Click("buttonDismiss"));
    face.PressInput(8);
    Frame(game, 2);
    EXPECT_FALSE(trade.IsMerchantHeld());
    game.GetPlayer()->paused = false;
    RunGameTime(game, System::Time::FromSeconds(2));
    EXPECT_TRUE(trade.GetOffers().empty());
    EXPECT_TRUE(check.Check(game).empty());
}

}  // namespace

namespace {

class TradeSettingsTest : public TradeWindowTest {};

TEST_F(TradeSettingsTest, StockTargetsSortAndFillTheSellTable) {
    GameLoop& game = StartTown(11, "RiverTrade");
    ComponentEntity* post = FindPost(game);
    ASSERT_NE(post, nullptr);
    auto& trade = *post->GetComponent<TradeComponent>();
    UI::DialogInstance* window = OpenTrade(game, post);
    auto* ui = Controller<TradeUI>(window);
    ASSERT_NE(ui, nullptr);
    UI::UserInterface& face = *game.GetUserInterface();
    ASSERT_TRUE(face.Click("tabStock"));
    Frame(game);
    ASSERT_GE(ui->GetStorageLineCount(), 3);
    const int32 sellBefore = ui->GetSellLineCount();

    // A target above 0 puts the kind up for sale at once; 0 takes it off again.
    const ComponentDescription* last = ui->GetStorageKind(ui->GetStorageLineCount() - 1);
    const std::string name = System::Filename::GetPathFilename(last->GetPath(), true).c_str();
    const int32 before = trade.GetStockTarget(last);
    UI::Element* stockTable = window->FindElement("tableStorage");
    ASSERT_TRUE(TypeInto(game, name.c_str(), before + 12, stockTable));
    EXPECT_EQ(trade.GetStockTarget(last), before + 12);
    bool listed = false;
    for (int32 i = 0; i < ui->GetSellLineCount(); ++i) listed |= ui->GetSellKind(i) == last;
    EXPECT_TRUE(listed);

    // Sorted by the amount kept, the raised kind moves to the top.
    ASSERT_TRUE(face.Pick("sortCombo", 1));
    Frame(game);
    int32 highest = 0;
    for (int32 i = 0; i < ui->GetStorageLineCount(); ++i) highest = std::max(highest, trade.GetStockTarget(ui->GetStorageKind(i)));
    EXPECT_EQ(trade.GetStockTarget(ui->GetStorageKind(0)), highest);
    for (int32 i = 1; i < ui->GetStorageLineCount(); ++i)
        EXPECT_GE(trade.GetStockTarget(ui->GetStorageKind(i - 1)), trade.GetStockTarget(ui->GetStorageKind(i)));

    ASSERT_TRUE(TypeInto(game, name.c_str(), 0, stockTable));
    EXPECT_EQ(trade.GetStockTarget(last), 0);
    listed = false;
    for (int32 i = 0; i < ui->GetSellLineCount(); ++i) listed |= ui->GetSellKind(i) == last;
    EXPECT_FALSE(listed);
    EXPECT_EQ(ui->GetSellLineCount(), sellBefore - (before != 0 ? 1 : 0));

    // Without a merchant no order can be ticked and the order mode stays idle.
    EXPECT_FALSE(window->FindElement("comboOrder")->IsEnabled());
    EXPECT_FALSE(window->FindElement("checkOrder")->IsEnabled());
}

TEST_F(TradeSettingsTest, TheSettingsBlobKeepsTheSortAndTabAndRefusesWhatTheWindowLacks) {
    GameLoop& game = StartTown(11, "RiverTrade");
    ComponentEntity* post = FindPost(game);
    ASSERT_NE(post, nullptr);
    UI::DialogInstance* window = OpenTrade(game, post);
    auto* ui = Controller<TradeUI>(window);
    auto* sort = window->FindElement<UI::ComboElement>("sortCombo");
    auto* tabs = window->FindElement<UI::TabElement>("tradeTabs");
    ASSERT_TRUE(ui && sort && tabs);

    struct Case {
        int32 version, sort, tab;
        int32 wantSort, wantTab;
    } cases[] = {
        {1, 1, 2, 1, 2},
        {1, 0, 1, 0, 1},
        {1, 7, -3, 0, 1},     // out of range: both stay as they were
        {0, 1, 2, 0, 1},      // version 0 holds nothing
    };
    for (const Case& c : cases) {
        IO::MemoryStream written;
        {
            IO::Serializer s(written, c.version);
            if (c.version > 0) {
                int32 a = c.sort, b = c.tab;
                s.Serialize(a, "sort");
                s.Serialize(b, "tab");
            }
        }
        IO::MemoryStream blob(written.GetBytes());
        ui->OnSerializeSettings(blob);
        EXPECT_EQ(sort->GetCurrentItem(), c.wantSort) << c.version << " " << c.sort << " " << c.tab;
        EXPECT_EQ(tabs->GetActiveTab(), c.wantTab) << c.version << " " << c.sort << " " << c.tab;
    }
}

}  // namespace

namespace {

class TradeOrdersTest : public TradeWindowTest {};

// The order checks of the merchant at the post, as the "Orders" page shows them.
struct ShownCheck {
    bool enabled, checked;
    std::string label;
    bool visible;
};
std::vector<ShownCheck> OrderChecks(UI::DialogInstance* window) {
    std::vector<ShownCheck> shown;
    UI::Element* table = window->FindElement("tableOrder");
    for (int32 i = 0; table && i < table->ChildCount(); ++i) {
        auto* check = Object::Cast<UI::CheckElement>(table->Child(i));
        auto* label = check ? Object::Cast<UI::LabelElement>(check->Child(0)) : nullptr;
        if (check) shown.push_back({check->IsEnabled(), check->IsChecked(), label ? label->GetText().c_str() : "", check->IsVisible()});
    }
    return shown;
}

TEST_F(TradeOrdersTest, OrderChecksFollowTheMerchantAtThePost) {
    GameLoop& game = StartTown(11, "RiverTrade");
    ComponentEntity* post = FindPost(game);
    ASSERT_NE(post, nullptr);
    auto& trade = *post->GetComponent<TradeComponent>();
    const TradeDescription& description = *trade.GetTrade();
    ASSERT_GE(description.merchants.size(), 2u);
    // Two merchant kinds that deal in different goods, each staged at the post with nothing on
    // offer (a merchant with nothing to sell still takes orders).
    std::vector<std::vector<const ComponentDescription*>> tradeable(description.merchants.size());
    for (size_t k = 0; k < description.merchants.size(); ++k) {
        trade.StageMerchant(static_cast<int32>(k), {});
        trade.CollectTradeableTypes(tradeable[k]);
    }
    int32 a = -1, b = -1;
    for (size_t k = 0; k < tradeable.size() && b < 0; ++k)
        if (!tradeable[k].empty()) {
            if (a < 0) a = static_cast<int32>(k);
            else if (tradeable[k] != tradeable[size_t(a)]) b = static_cast<int32>(k);
        }
    ASSERT_TRUE(a >= 0 && b >= 0) << "two merchant kinds with different goods";
    auto valueName = [](const ComponentDescription* kind) {
        const ValueDescription* v = kind->FindDescription<ValueDescription>();
        return std::string(UI::String(v->textTable.Get(), v->nameKey).ToString().c_str());
    };

    game.GetPlayer()->paused = true;
    trade.StageMerchant(a, {});
    UI::DialogInstance* window = OpenTrade(game, post);
    ASSERT_NE(Controller<TradeUI>(window), nullptr);
    UI::UserInterface& face = *game.GetUserInterface();
    ASSERT_TRUE(face.Click("tabOrders"));
    auto* combo = window->FindElement<UI::ComboElement>("comboOrder");
    ASSERT_TRUE(combo->IsEnabled());
    std::vector<ShownCheck> checks = OrderChecks(window);
    ASSERT_GE(checks.size(), tradeable[size_t(a)].size());
    for (size_t l = 0; l < checks.size(); ++l) {
        const bool used = l < tradeable[size_t(a)].size();
        EXPECT_EQ(checks[l].enabled, used) << l;
        EXPECT_EQ(checks[l].visible, used) << l << ": only the goods the merchant can bring show";
        EXPECT_EQ(checks[l].label, used ? valueName(tradeable[size_t(a)][l]) : "") << l;
        EXPECT_FALSE(checks[l].checked) << l;
    }

    // The player ticks the first kind and keeps the order beyond the next visit.
    ASSERT_TRUE(face.Click("checkOrder"));
    EXPECT_TRUE(trade.IsOrdered(tradeable[size_t(a)][0]));
    ASSERT_TRUE(combo->PickItem(2));
    EXPECT_EQ(trade.GetMerchants()[size_t(a)].orderMode, 2);
    Frame(game);
    EXPECT_TRUE(OrderChecks(window)[0].checked);

    // Another kind of merchant, again with nothing on offer: its own goods, its own order mode;
    // the checks past its goods are cleared and disabled.
    trade.StageMerchant(b, {});
    Frame(game);
    checks = OrderChecks(window);
    EXPECT_EQ(combo->GetCurrentItem(), trade.GetMerchants()[size_t(b)].orderMode);
    for (size_t l = 0; l < checks.size(); ++l) {
        const bool used = l < tradeable[size_t(b)].size();
        EXPECT_EQ(checks[l].enabled, used) << l;
        EXPECT_EQ(checks[l].label, used ? valueName(tradeable[size_t(b)][l]) : "") << l;
        EXPECT_EQ(checks[l].checked, used && trade.IsOrdered(tradeable[size_t(b)][l])) << l;
    }

    // Gone: nothing can be ordered, and the first kind's order stands for its next visit.
    trade.StageMerchant(-1, {});
    Frame(game);
    EXPECT_FALSE(combo->IsEnabled());
    EXPECT_EQ(combo->GetCurrentItem(), 0);
    for (const ShownCheck& c : OrderChecks(window)) {
        EXPECT_FALSE(c.enabled);
        EXPECT_FALSE(c.checked);
        EXPECT_FALSE(c.visible) << "no empty boxes stand where no goods can be ordered";
    }
    EXPECT_FALSE(window->FindElement("orderAreaView")->IsVisible());
    EXPECT_FALSE(face.Click("checkOrder"));
    trade.StageMerchant(a, {});
    EXPECT_TRUE(trade.IsOrdered(tradeable[size_t(a)][0]));
}

}  // namespace

namespace {

// The post made ready for an exchange at once: its state machine at "merchant at the post", the
// given merchant kind and offers staged, the game paused.
class TradeExchangeRulesTest : public TradeWindowTest {
protected:
    static void MerchantDocks(GameLoop& game, TradeComponent& trade, ComponentEntity& post, int32 kind,
                              std::vector<TradeComponent::Offer> offers) {
        game.GetPlayer()->paused = true;
        auto& machine = post.GetComponent<StateMachineComponent>()->GetMachine();
        // On the way, then docked: the post's own path to "at the post".
        machine.RequestState(TradeLimits::StateTravelling);
        machine.Flush();
        machine.SendTrigger(TradeLimits::TriggerDocked);
        machine.Flush();
        ASSERT_EQ(machine.GetState(), TradeLimits::StateAtPost);
        trade.StageMerchant(kind, std::move(offers));
    }
    static int32 MerchantKind(const TradeComponent& trade, const char* name) {
        const TradeDescription& description = *trade.GetTrade();
        for (size_t k = 0; k < description.merchants.size(); ++k)
            if (std::string(description.merchants[k].nameKey.c_str()) == name) return static_cast<int32>(k);
        return -1;
    }
    static UI::SpinnerElement* Spinner(UI::DialogInstance* window, const char* table, const ComponentDescription* kind) {
        return Object::Cast<UI::SpinnerElement>(window->FindElement(table)->FindElement(
            System::Filename::GetPathFilename(kind->GetPath(), true)));
    }
    static void Enter(GameLoop& game, UI::SpinnerElement* spinner, int32 value) {
        spinner->SetValue(value);
        game.GetUserInterface()->SendEvent(spinner, UI::EventSpinner, value);
        Frame(game);
    }
};

// Room at the post: what is bought takes its space, what is sold gives its space back. Goods of
// 2 space bought into 8 free while goods of 3 space in all are sold.
TEST_F(TradeExchangeRulesTest, ThePostMustHoldWhatIsBoughtLessWhatIsSold) {
    GameLoop& game = StartTown(11, "RiverTrade");
    ComponentEntity* post = FindPost(game);
    ASSERT_NE(post, nullptr);
    auto& trade = *post->GetComponent<TradeComponent>();
    auto* stock = post->GetComponent<StorageComponent>();
    const ComponentDescription* coal = Goods("Coal");
    ASSERT_EQ(GetSpacePerUnit(coal), 2);
    const int32 provisioner = MerchantKind(trade, "Provisioner");
    ASSERT_GE(provisioner, 0);
    MerchantDocks(game, trade, *post, provisioner, {{coal, 1, 10}});
    // What the town sells: goods of one space that this merchant pays 2 or more for.
    const ComponentDescription* sold = nullptr;
    TownRegistry& town = *game.GetTownRegistry();
    for (int32 i = 0; i < town.CountRawMaterials() && !sold; ++i)
        if (const ComponentDescription* kind = town.GetRawMaterial(i); GetSpacePerUnit(kind) == 1 && trade.GetPrice(kind) >= 2)
            sold = kind;
    ASSERT_NE(sold, nullptr);
    const ComponentDescription* filler = nullptr;
    for (int32 i = 0; i < town.CountRawMaterials() && !filler; ++i)
        if (const ComponentDescription* kind = town.GetRawMaterial(i); GetSpacePerUnit(kind) == 1 && kind != sold)
            filler = kind;
    ASSERT_NE(filler, nullptr);
    trade.SetStockTarget(sold, 3);
    trade.SetStockTarget(filler, 0);
    if (const int32 more = 3 - stock->GetCount(sold); more > 0) stock->Add(const_cast<ComponentDescription*>(sold), more);
    const int32 fill = stock->GetCapacity() - 8 - stock->GetUsedSpace();
    ASSERT_GT(fill, 0);
    stock->Add(const_cast<ComponentDescription*>(filler), fill);
    ASSERT_EQ(stock->GetCapacity() - stock->GetUsedSpace(), 8);

    UI::DialogInstance* window = OpenTrade(game, post);
    auto* ui = Controller<TradeUI>(window);
    ASSERT_NE(ui, nullptr);
    UI::SpinnerElement* buy = Spinner(window, "tableBuy", coal);
    UI::SpinnerElement* sell = Spinner(window, "tableSell", sold);
    ASSERT_TRUE(buy && sell);
    struct Case {
        int32 bought, sold;
        bool room;
    } cases[] = {
        {5, 3, true},    // 5 x 2 - 3 = 7
        {6, 3, false},   // 9
        {4, 0, true},    // 8: full to the last space
        {5, 2, true},    // 8
        {5, 1, false},   // 9
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bought << " bought, " << c.sold << " sold");
        Enter(game, buy, c.bought);
        Enter(game, sell, c.sold);
        const TradeUI::Totals totals = ui->GetTotals();
        EXPECT_EQ(totals.room, c.room);
        // Paid in full, the room alone decides; short, the window asks for more first.
        const bool paid = totals.sell >= totals.buy;
        EXPECT_EQ(window->FindElement("textNoStorage")->IsHidden(), !paid || c.room);
        EXPECT_EQ(window->FindElement("buttonTrade")->IsEnabled(), paid && c.room);
    }
}

// Rows show their goods by name and only rows with goods show; the title names the merchant at
// the post, or says none is there; an empty list says why it is empty.
TEST_F(TradeExchangeRulesTest, RowsNameTheirGoodsAndTheTitleTheMerchant) {
    GameLoop& game = StartTown(11, "RiverTrade");
    ComponentEntity* post = FindPost(game);
    ASSERT_NE(post, nullptr);
    auto& trade = *post->GetComponent<TradeComponent>();
    game.GetPlayer()->paused = true;
    UI::DialogInstance* window = OpenTrade(game, post);
    ASSERT_NE(Controller<TradeUI>(window), nullptr);
    auto* title = window->FindElement<UI::TextElement>("textName");
    auto* ask = window->FindElement<UI::TextElement>("textOrder");
    ASSERT_TRUE(title && ask);
    EXPECT_EQ(std::string(title->GetText().c_str()), "No merchant at the post");
    EXPECT_EQ(title->GetColor().GetARGB(), 0xFFFFFFFFu);
    EXPECT_EQ(ask->GetColor().GetARGB(), 0x00000000u);
    // Both lists are empty, and each says why.
    auto notes = [&] {
        std::string shown;
        for (const char* name : {"textSellNothing", "textBuyNoMerchant", "textBuyNothing"}) {
            UI::Element* note = window->FindElement(name);
            EXPECT_NE(note, nullptr) << name;
            if (note && !note->IsHidden()) shown += std::string(shown.empty() ? "" : " ") + name;
        }
        return shown;
    };
    EXPECT_EQ(notes(), "textSellNothing textBuyNoMerchant");
    // The order row says there is no one to ask rather than leave its choice unnamed.
    UI::Element* nobody = window->FindElement("textNoMerchant");
    ASSERT_NE(nobody, nullptr);
    EXPECT_TRUE(ask->IsHidden());
    EXPECT_FALSE(nobody->IsHidden());
    EXPECT_TRUE(window->FindElement("comboOrder")->IsHidden());

    const ComponentDescription* coal = Goods("Coal");
    const int32 provisioner = MerchantKind(trade, "Provisioner");
    ASSERT_GE(provisioner, 0);
    MerchantDocks(game, trade, *post, provisioner, {});
    Frame(game);
    EXPECT_EQ(notes(), "textSellNothing textBuyNothing");
    ASSERT_GT(game.GetTownRegistry()->CountRawMaterials(), 0);
    trade.SetStockTarget(game.GetTownRegistry()->GetRawMaterial(0), 2);
    trade.StageMerchant(provisioner, {{coal, 3, 10}});
    Frame(game);
    EXPECT_EQ(notes(), "");
    const std::string shown = title->GetText().c_str();
    EXPECT_EQ(shown, "At the post: " + std::string(trade.GetMerchants()[size_t(provisioner)].name.c_str()) + ", Provisioner");
    EXPECT_EQ(title->GetColor().GetARGB(), 0xFFFFFFFFu);
    EXPECT_EQ(ask->GetColor().GetARGB(), 0xFFFFFFFFu);
    EXPECT_EQ(std::string(ask->GetText().c_str()),
              "Ask " + std::string(trade.GetMerchants()[size_t(provisioner)].name.c_str()) + " (Provisioner) to bring:");
    EXPECT_FALSE(ask->IsHidden());
    EXPECT_TRUE(nobody->IsHidden());
    EXPECT_FALSE(window->FindElement("comboOrder")->IsHidden());
    UI::Element* table = window->FindElement("tableBuy");
    ASSERT_GE(table->ChildCount(), 2);
    auto* label = Object::Cast<UI::LabelElement>(table->Child(0)->FindElement("ribbonBuyRow")->Child(1));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(std::string(label->GetText().c_str()), "Coal");
    EXPECT_FALSE(table->Child(0)->IsHidden());
    for (int32 i = 1; i < table->ChildCount(); ++i) EXPECT_TRUE(table->Child(i)->IsHidden()) << "row " << i;
}

// The window keeps one size whichever page shows, with a merchant at the post or without, at
// either interface scale, so the tab bar never moves under the pointer; every page's content
// lies inside it; and the stock page shows a row for each goods the town knows, each named,
// and no empty row after them.
TEST_F(TradeExchangeRulesTest, TheWindowKeepsItsSizeOnEveryPageAndShowsNoEmptyRow) {
    GameLoop& game = StartTown(11, "RiverTrade");
    ComponentEntity* post = FindPost(game);
    ASSERT_NE(post, nullptr);
    auto& trade = *post->GetComponent<TradeComponent>();
    game.GetPlayer()->paused = true;
    UI::DialogInstance* window = OpenTrade(game, post);
    auto* ui = Controller<TradeUI>(window);
    ASSERT_NE(ui, nullptr);
    UI::UserInterface& face = *game.GetUserInterface();
    auto* tabs = window->FindElement<UI::TabElement>("tradeTabs");
    ASSERT_NE(tabs, nullptr);
    const char* headers[] = {"tabTrade", "tabStock", "tabOrders"};
    auto inside = [](const UI::Rect& outer, const UI::Rect& r) {
        return r.x >= outer.x && r.y >= outer.y && r.x + r.width <= outer.x + outer.width &&
               r.y + r.height <= outer.y + outer.height;
    };
    // Every shown element of the page, except what scrolls inside its view.
    std::function<void(UI::Element*, const UI::Rect&)> within = [&](UI::Element* e, const UI::Rect& page) {
        if (!e || !e->IsVisible()) return;
        EXPECT_TRUE(inside(page, e->GetRect())) << e->GetName().c_str();
        if (Object::Cast<UI::ContainerElement>(e)) return;
        for (int32 i = 0; i < e->ChildCount(); ++i) within(e->Child(i), page);
    };
    for (const bool merchant : {false, true}) {
        if (merchant) {
            const int32 provisioner = MerchantKind(trade, "Provisioner");
            ASSERT_GE(provisioner, 0);
            MerchantDocks(game, trade, *post, provisioner, {{Goods("Coal"), 3, 10}, {Goods("Tools"), 4, 12}});
        }
        for (const float scale : {1.0f, 1.5f}) {
            SCOPED_TRACE(std::string(merchant ? "a merchant at the post" : "no merchant") + ", scale " + std::to_string(scale));
            face.SetScale(scale);
            Frame(game);
            UI::Rect size;
            UI::Rect bar;
            for (int32 page = 0; page < 3; ++page) {
                SCOPED_TRACE(headers[page]);
                ASSERT_TRUE(face.Click(headers[page]));
                Frame(game, 2);
                ASSERT_EQ(tabs->GetActiveTab(), page);
                const UI::Rect root = window->GetRoot()->GetRect();
                const UI::Rect header = tabs->GetHeader(page)->GetRect();
                if (page == 0) {
                    size = root;
                    bar = tabs->GetHeader(0)->GetRect();
                }
                EXPECT_EQ(root.width, size.width);
                EXPECT_EQ(root.height, size.height);
                EXPECT_EQ(tabs->GetHeader(0)->GetRect().x, bar.x);
                EXPECT_EQ(tabs->GetHeader(0)->GetRect().y, bar.y);
                EXPECT_GT(header.width, 0);
                UI::Element* shown = tabs->GetTabPage(page);
                for (int32 i = 0; i < shown->ChildCount(); ++i) within(shown->Child(i), shown->GetRect());
            }
        }
    }
    face.SetScale(1.0f);

    // The stock page: a named row for each kind the town knows, nothing after them.
    UI::Element* table = window->FindElement("tableStorage");
    ASSERT_NE(table, nullptr);
    ASSERT_GT(table->ChildCount(), ui->GetStorageLineCount()) << "the table is made for every kind there is";
    ASSERT_GT(ui->GetStorageLineCount(), 0);
    for (int32 i = 0; i < table->ChildCount(); ++i) {
        UI::Element* cell = table->Child(i);
        auto* label = Object::Cast<UI::LabelElement>(cell->FindElement("ribbonStorageRow")->Child(0));
        ASSERT_NE(label, nullptr);
        if (i < ui->GetStorageLineCount()) {
            EXPECT_FALSE(cell->IsHidden()) << i;
            EXPECT_FALSE(label->GetText().IsEmpty()) << i;
        } else {
            EXPECT_TRUE(cell->IsHidden()) << i << ": a row past the last goods";
        }
    }
    // The columns of numbers have their headings, each over its column.
    ASSERT_TRUE(face.Click("tabStock"));
    Frame(game, 2);
    const struct {
        const char* heading;
        UI::Element* column;
    } columns[] = {
        // A row's spinner goes by its goods' name: the ribbon's second and third child.
        {"headerKeep0", table->Child(0)->FindElement("ribbonStorageRow")->Child(1)},
        {"headerHave0", table->Child(0)->FindElement("ribbonStorageRow")->Child(2)},
        {"headerKeep1", table->Child(1)->FindElement("ribbonStorageRow")->Child(1)},
        {"headerHave1", table->Child(1)->FindElement("ribbonStorageRow")->Child(2)},
    };
    for (const auto& c : columns) {
        auto* text = window->FindElement<UI::TextElement>(c.heading);
        ASSERT_NE(text, nullptr) << c.heading;
        ASSERT_NE(c.column, nullptr) << c.heading;
        EXPECT_FALSE(text->GetText().IsEmpty()) << c.heading;
        EXPECT_EQ(text->GetRect().x, c.column->GetRect().x) << c.heading;
    }
    for (const char* heading : {"headerSellCount", "headerSellPrice", "headerBuyCount", "headerOrderLimit"}) {
        auto* text = window->FindElement<UI::TextElement>(heading);
        ASSERT_NE(text, nullptr) << heading;
        EXPECT_FALSE(text->GetText().IsEmpty()) << heading;
    }
}

// Sheep bought in the window in a town with no pasture: paid for, unlocked, and let out by the
// post, in the pen between its create points, where they wait as free livestock. A hen
// pasture leaves them there; a sheep pasture with room takes them in.
TEST_F(TradeExchangeRulesTest, AnimalsBoughtWithNoPastureWaitByThePostForOneOfTheirKind) {
    GameLoop& game = StartTown(11, "RiverTrade");
    ComponentEntity* post = FindPost(game);
    ASSERT_NE(post, nullptr);
    TownRegistry& town = *game.GetTownRegistry();
    ASSERT_EQ(town.CountPastures(), 0) << "the start has a pasture already";
    // The start's own cattle are the only free livestock before the purchase.
    const int32 startHerd = town.CountLivestock();
    auto& trade = *post->GetComponent<TradeComponent>();
    auto* stock = post->GetComponent<StorageComponent>();
    auto* factory = Object::ExternalFactory::_singleton;
    auto* sheep = Object::Cast<ComponentDescription>(factory->FindOrLoad(System::String("Template/Animal/Sheep.rsc")));
    auto* hens = Object::Cast<ComponentDescription>(factory->FindOrLoad(System::String("Template/Animal/Hen.rsc")));
    auto* pastureTemplate =
        Object::Cast<ComponentDescription>(factory->FindOrLoad(System::String("Template/Building/Pasture.rsc")));
    ASSERT_TRUE(sheep && hens && pastureTemplate);
    const int32 drover = MerchantKind(trade, "Drover");
    ASSERT_GE(drover, 0);
    constexpr int32 Bought = 2;
    const int32 sheepPrice = sheep->FindDescription<ValueDescription>()->value;
    MerchantDocks(game, trade, *post, drover, {{sheep, sheepPrice, Bought}});
    const ComponentDescription* logs = Goods("Logs");
    const int32 logPrice = trade.GetPrice(logs);
    ASSERT_GT(logPrice, 0);
    const int32 pay = (Bought * sheepPrice + logPrice - 1) / logPrice;
    trade.SetStockTarget(logs, pay);
    stock->Add(const_cast<ComponentDescription*>(logs), pay);
    const int32 logsBefore = stock->GetCount(logs);
    const int32 usedBefore = stock->GetUsedSpace();

    UI::DialogInstance* window = OpenTrade(game, post);
    ASSERT_NE(Controller<TradeUI>(window), nullptr);
    Enter(game, Spinner(window, "tableBuy", sheep), Bought);
    Enter(game, Spinner(window, "tableSell", logs), pay);
    ASSERT_TRUE(window->FindElement("buttonTrade")->IsEnabled()) << "animals are bought with no pasture";
    ASSERT_TRUE(game.GetUserInterface()->Click("buttonTrade"));
    EXPECT_EQ(stock->GetCount(logs), logsBefore - pay);
    EXPECT_TRUE(trade.GetOffers().empty());
    EXPECT_EQ(stock->GetUsedSpace(), usedBefore - pay * GetSpacePerUnit(logs)) << "animals take no room at the post";
    bool unlocked = false;
    for (int32 i = 0; i < town.CountUnlocked(); ++i) unlocked |= town.GetUnlocked(i) == sheep;
    EXPECT_TRUE(unlocked);

    // Free livestock in the pen by the post.
    Map& map = *game.GetMap();
    const int32 size = map.GetSize();
    const auto* interact = post->GetComponent<InteractComponent>();
    ASSERT_GE(interact->CountCreatePoints(), 2);
    const int32 a = map.CellIndexAt(interact->GetCreatePoint(0)), b = map.CellIndexAt(interact->GetCreatePoint(1));
    const int32 x0 = std::min(a % size, b % size), y0 = std::min(a / size, b / size);
    const AnimalWindow pen{int16(x0), int16(y0), int16(std::max(a % size, b % size) - x0 + 1),
                           int16(std::max(a / size, b / size) - y0 + 1)};
    auto waiting = [&] {
        std::vector<const AnimalComponent*> animals;
        for (int32 i = 0; i < town.CountLivestock(); ++i) {
            const auto* livestock = Object::Cast<LivestockComponent>(static_cast<Object::Base*>(town.GetLivestock(i)));
            if (livestock && !livestock->GetPasture() && livestock->GetOwner()->GetTemplate() == sheep)
                animals.push_back(livestock->GetOwner()->GetComponent<AnimalComponent>());
        }
        return animals;
    };
    ASSERT_EQ(waiting().size(), size_t(Bought));
    for (const AnimalComponent* animal : waiting()) {
        EXPECT_EQ(animal->GetWindow(), pen);
        EXPECT_TRUE(animal->IsInWindow());
    }
    ASSERT_TRUE(game.GetUserInterface()->Click("buttonClose"));
    RunGameTime(game, System::Time::FromSeconds(30));
    ASSERT_EQ(waiting().size(), size_t(Bought)) << "they wait while there is no pasture";
    for (const AnimalComponent* animal : waiting()) EXPECT_EQ(animal->GetWindow(), pen);

    // A pasture of another kind leaves them by the post.
    constexpr int32 Side = 8;
    int32 column = -1, row = -1;
    ASSERT_TRUE(FindOpenSquare(map, Side, column, row));
    ComponentEntity* henPasture = SessionTest::PlacePasture(game, pastureTemplate, hens, column, row, Side);
    RunGameTime(game, System::Time::FromSeconds(10));
    EXPECT_EQ(henPasture->GetComponent<PastureComponent>()->GetAnimalCount(), 0);
    EXPECT_EQ(waiting().size(), size_t(Bought));
    EXPECT_EQ(town.CountLivestock(), startHerd + Bought);

    // One of their kind with room takes them in.
    ASSERT_TRUE(FindOpenSquare(map, Side, column, row));
    ComponentEntity* sheepPasture = SessionTest::PlacePasture(game, pastureTemplate, sheep, column, row, Side);
    auto* herd = sheepPasture->GetComponent<PastureComponent>();
    ASSERT_GE(herd->GetAnimalCapacity(), Bought);
    RunGameTime(game, System::Time::FromSeconds(10));
    EXPECT_EQ(herd->GetAnimalCount(), Bought);
    EXPECT_TRUE(waiting().empty());
    EXPECT_EQ(henPasture->GetComponent<PastureComponent>()->GetAnimalCount(), 0);
}

// A post whose content gives no pen (its create points gone) cannot let animals out: the trade
// button stays off, and a click that reaches it anyway takes nothing and pays nothing.
TEST_F(TradeExchangeRulesTest, APostWithNoPenTakesNoPaymentForAnimals) {
    GameLoop& game = StartTown(11, "RiverTrade");
    ComponentEntity* post = FindPost(game);
    ASSERT_NE(post, nullptr);
    const int32 herd = game.GetTownRegistry()->CountLivestock();   // the start's own cattle
    auto& trade = *post->GetComponent<TradeComponent>();
    auto* stock = post->GetComponent<StorageComponent>();
    auto* points = const_cast<InteractDescription*>(post->GetTemplate()->FindDescription<InteractDescription>());
    ASSERT_NE(points, nullptr);
    const std::vector<InteractDescription::Point> pen = points->points[InteractDescription::Create];
    ASSERT_EQ(pen.size(), 2u);
    points->points[InteractDescription::Create].clear();
    struct Restore {
        InteractDescription* d;
        std::vector<InteractDescription::Point> pen;
        ~Restore() { d->points[InteractDescription::Create] = pen; }
    } restore{points, pen};

    auto* sheep = Object::Cast<ComponentDescription>(
        Object::ExternalFactory::_singleton->FindOrLoad(System::String("Template/Animal/Sheep.rsc")));
    ASSERT_NE(sheep, nullptr);
    const int32 drover = MerchantKind(trade, "Drover");
    ASSERT_GE(drover, 0);
    const int32 sheepPrice = sheep->FindDescription<ValueDescription>()->value;
    MerchantDocks(game, trade, *post, drover, {{sheep, sheepPrice, 2}});
    const ComponentDescription* logs = Goods("Logs");
    const int32 logPrice = trade.GetPrice(logs);
    ASSERT_GT(logPrice, 0);
    const int32 pay = (sheepPrice + logPrice - 1) / logPrice;
    trade.SetStockTarget(logs, pay);
    stock->Add(const_cast<ComponentDescription*>(logs), pay);

    UI::DialogInstance* window = OpenTrade(game, post);
    ASSERT_NE(Controller<TradeUI>(window), nullptr);
    Enter(game, Spinner(window, "tableBuy", sheep), 1);
    Enter(game, Spinner(window, "tableSell", logs), pay);
    EXPECT_FALSE(window->FindElement("buttonTrade")->IsEnabled());
    const int32 logsBefore = stock->GetCount(logs);
    game.GetUserInterface()->SendEvent(window->FindElement("buttonTrade"), UI::EventClick);
    EXPECT_EQ(stock->GetCount(logs), logsBefore) << "paid for animals that could not come";
    ASSERT_FALSE(trade.GetOffers().empty());
    EXPECT_EQ(trade.GetOffers()[0].count, 2);
    EXPECT_EQ(game.GetTownRegistry()->CountLivestock(), herd);

    // With its pen back the same exchange is allowed.
    points->points[InteractDescription::Create] = pen;
    Frame(game);
    EXPECT_TRUE(window->FindElement("buttonTrade")->IsEnabled());
}

// The post torn down with its trade window open, by the building's removal (which tells the
// player) or by a path that tells nobody: the window closes and never reads the freed post.
TEST_F(TradeExchangeRulesTest, TheWindowClosesWhenThePostGoes) {
    for (const bool told : {true, false}) {
        SCOPED_TRACE(told ? "removal told" : "removal untold");
        GameLoop& game = StartTown(11, "RiverTrade");
        ComponentEntity* post = FindPost(game);
        ASSERT_NE(post, nullptr);
        UI::DialogHandle window(OpenTrade(game, post));
        ASSERT_NE(Controller<TradeUI>(window.Get()), nullptr);
        EXPECT_TRUE(post->GetComponent<TradeComponent>()->IsMerchantHeld());
        if (told) game.GetPlayer()->OnEntityRemoved(post);
        game.GetEntityManager()->Remove(post);
        // A frame that steps the world: the post is freed at the end of its step.
        game.GetPlayer()->paused = false;
        game.Update(Engine::MainLoop::FixedStep);
        Frame(game, 2);
        EXPECT_EQ(FindPost(game), nullptr);
        EXPECT_TRUE(!window.Get() || window.Get()->HasClosed());
        EndGame(game);
    }
}

}  // namespace
