/*
 * Runs the window in which a town barters with a visiting merchant, and the small page on a
 * trading post that opens it. Three line lists (goods to sell, goods on offer, stock targets) are
 * rebuilt by the refresh methods, and line i of a list is shown in cell i of its table, so an
 * element id leads back to its line. Spinner events write amounts into the lines, GetTotals prices
 * them, and the layout pass turns the totals into messages and button states. DoTrade checks
 * everything again before goods move, then refreshes the lists. Tables must be filled before their
 * cells are bound, and bound before the first refresh. The post is held by a handle and looked up
 * on each use, because it can vanish while the window is open.
 */
#include "game/ui/game/TradeUI.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "game/data/SelectDescription.h"
#include "game/economy/GoodsCategory.h"
#include "game/economy/LivestockComponent.h"
#include "game/economy/NaturalResourceDescription.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/TradeComponent.h"
#include "game/economy/TradeDescription.h"
#include "game/economy/TradeLimits.h"
#include "game/economy/ValueDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/StateMachineComponent.h"
#include "game/session/GameLoop.h"
#include "game/town/TownRegistry.h"
#include "game/ui/game/PanelKit.h"
#include "io/Serializer.h"
#include "object/ExternalFactory.h"
#include "system/Filename.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
#include "ui/ElementDescription.h"
#include "ui/NumberElement.h"
#include "ui/SpinnerElement.h"
#include "ui/TextElements.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"

OBJECT_REGISTER(TradeUI, "UI::DialogController");
OBJECT_REGISTER(TradeOpenUI, "UI::DialogController");

namespace {

constexpr int32 TradeId = 20000;
constexpr int32 DismissId = 20001;
constexpr int32 PurchaseComboId = 20002;
constexpr int32 OrderComboId = 20003;
constexpr int32 SortComboId = 199;
constexpr int32 CloseId = 20004;
// Each of these row ids is a base to which the row's index is added, so the third sell spinner has
// id 3002. The bases lie IdBlock apart, and a table with more than 1000 cells would run into the
// ids of the next block.
constexpr int32 StorageSpinnerId = 2000;
constexpr int32 SellSpinnerId = 3000;
constexpr int32 BuySpinnerId = 4000;
constexpr int32 UpId = 5000;
constexpr int32 DownId = 6000;
constexpr int32 OrderSpinnerId = 7000;
constexpr int32 OrderCheckId = 8000;
constexpr int32 IdBlock = 1000;
// Upper bound for both stock targets and standing-order limits. The spinners get it as their
// range, and OnElementEvent clamps to it again before a value reaches the post.
constexpr int32 MaxStockTarget = 9999;
// The top byte is the alpha: the first two colours are opaque, the third shows nothing.
constexpr uint32 Grey = 0xFF808080u;
constexpr uint32 White = 0xFFFFFFFFu;
constexpr uint32 SeeThrough = 0x00000000u;

// Null while no game is running, so callers test the result before using it.
TownRegistry* Town() {
    GameLoop* game = GameLoop::GetRunning();
    return game ? game->GetTownRegistry() : nullptr;
}

// This helper and the ones below accept null, because a dialog may lack an element that OnCreated
// or BindCells looked for and the pointer then stays null.
void Enable(UI::Element* e, bool on) {
    if (e) e->Enable(on);
}
void ShowIf(UI::Element* e, bool shown) {
    // The first argument holds the flags to set and the second those to clear, so showing an
    // element clears FlagHidden and hiding it sets the flag.
    if (e) e->SetFlagsOnOff(shown ? 0u : UI::FlagHidden, shown ? UI::FlagHidden : 0u);
}
void SetNumber(UI::NumberElement* n, int32 v) {
    if (n) n->SetValue(v);
}

// A negative maximum becomes an empty range of 0 to 0. The step follows the maximum, so small
// stocks can be set unit by unit and larger ones in bigger jumps.
void SetRange(UI::SpinnerElement* spinner, int32 maximum) {
    if (!spinner) return;
    spinner->SetRange(0, std::max(0, maximum));
    spinner->SetStep(TradeUI::SpinnerStep(maximum, spinner->GetStep()));
}

// Names a spinner after the kind it sets, so that a script finds it by the goods' file name.
void NameAfter(UI::SpinnerElement* spinner, const ComponentDescription* kind) {
    if (spinner && kind) spinner->SetName(System::Filename::GetPathFilename(kind->GetPath(), true));
}

// Shows the icon and name of a kind. A null kind, or one without a ValueDescription, blanks the
// label, which is how the refreshes clear cells that have no line.
void ShowKind(UI::LabelElement* label, const ComponentDescription* kind) {
    if (!label) return;
    const ValueDescription* value = kind ? kind->FindDescription<ValueDescription>() : nullptr;
    if (!value) {
        label->SetSprite(UI::Sprite());
        label->SetText(UI::String(""));
        return;
    }
    label->SetSprite(UI::Sprite(value->iconSheet.Get(), value->iconName.c_str()));
    label->SetText(UI::String(value->textTable.Get(), value->nameKey));
}

// Units in stock that no job has reserved. The result is held at zero if more is reserved than is
// there, and is zero without a storage: 40 in stock with 15 reserved gives 25.
int32 Available(const StorageComponent* storage, const ComponentDescription* kind) {
    return storage ? std::max(0, storage->GetCount(kind) - storage->GetReserved(kind)) : 0;
}

// Bought animals are let out by the post; goods and seeds are not (the order Trade tries them in).
bool IsAnimal(const ComponentDescription* kind) {
    return kind && !kind->FindDescription<RawMaterialDescription>() && !kind->FindDescription<NaturalResourceDescription>() &&
           kind->FindDescription<LivestockDescription>();
}

// Gives the text by which RefreshStorage sorts. A null kind or one that is not a raw material
// gives an empty string, which sorts before the others.
System::String DisplayName(const ComponentDescription* kind) {
    const RawMaterialDescription* raw = kind ? kind->FindDescription<RawMaterialDescription>() : nullptr;
    return raw ? UI::String(raw->textTable.Get(), raw->key).ToString() : System::String();
}

}  // namespace

// --- the post ---------------------------------------------------------------------------------

ComponentEntity* TradeUI::Post() const { return m_post.Get(); }

// Looked up anew at each call instead of being kept, so that a post torn down between two frames
// gives null here and not a stale pointer.
TradeComponent* TradeUI::Trade() const {
    ComponentEntity* post = Post();
    return post ? post->GetComponent<TradeComponent>() : nullptr;
}

StorageComponent* TradeUI::Storage() const {
    ComponentEntity* post = Post();
    return post ? post->GetComponent<StorageComponent>() : nullptr;
}

// The post's state machine tells whether the merchant has arrived. Selling and dismissing are open
// in this state alone, whereas the offers are shown whenever the post names a valid merchant kind.
bool TradeUI::MerchantAtPost() const {
    ComponentEntity* post = Post();
    auto* machine = post ? post->GetComponent<StateMachineComponent>() : nullptr;
    return machine && machine->GetMachine().GetState() == TradeLimits::StateAtPost;
}

// Chooses how far one press moves a spinner: a maximum of 20 gives 1, 35 gives 5 and 100 gives 20.
// Above 100 the current step is handed back, so whatever the spinner had before stays in force.
int32 TradeUI::SpinnerStep(int32 maximum, int32 current) {
    if (maximum <= 20) return 1;
    if (maximum <= 50) return 5;
    if (maximum <= 100) return 20;
    return current;
}

// --- creation ---------------------------------------------------------------------------------

void TradeUI::FillTable(UI::TableElement* table, int32 entries) {
    // The first cell serves as the pattern for all the others, so a table without one is left as
    // it is.
    if (!table || table->ChildCount() == 0 || !table->Child(0)) return;
    // The description is fetched before RemoveChildren, since the cell it comes from is removed
    // there.
    const UI::ElementDescription* cell = table->Child(0)->GetDescription();
    if (!cell) return;
    const int32 c = std::max(1, table->GetColumnCount());
    // Rounds up so that the last row is complete: 10 entries in 3 columns give (10 + 2) / 3 = 4
    // rows and 12 cells. The spare cells get no line and are hidden by the refreshes.
    const int32 rows = (entries + c - 1) / c;
    table->RemoveChildren();
    table->SetSize(rows, c);
    for (int32 i = 0; i < rows * c; ++i) table->SetChild(UI::Dialog::CreateElement(GetWindow(), cell), i);
}

void TradeUI::OnCreated() {
    // The user object is read here only, while the post surely stands.
    m_post.Reset(Object::Cast<ComponentEntity>(GetUserObject()));
    UI::DialogInstance* w = GetWindow();
    TradeComponent* trade = Trade();
    // Without a post that trades, nothing is bound: the element pointers and cell lists stay
    // empty, and the other methods return early or skip them.
    if (!w || !trade) return;
    m_tableSell = w->FindElement<UI::TableElement>("tableSell");
    m_tableBuy = w->FindElement<UI::TableElement>("tableBuy");
    m_tableStorage = w->FindElement<UI::TableElement>("tableStorage");
    m_tablePurchase = w->FindElement<UI::TableElement>("tablePurchase");
    m_tableOrder = w->FindElement<UI::TableElement>("tableOrder");
    m_trade = w->FindElement<UI::ButtonElement>("buttonTrade");
    m_dismiss = w->FindElement<UI::ButtonElement>("buttonDismiss");
    m_sellTotal = w->FindElement<UI::NumberElement>("numberSellTotal");
    m_buyTotal = w->FindElement<UI::NumberElement>("numberBuyTotal");
    m_noStorage = w->FindElement<UI::TextElement>("textNoStorage");
    m_tooMuch = w->FindElement<UI::TextElement>("textTooMuch");
    m_notEnough = w->FindElement<UI::TextElement>("textNotEnough");
    m_purchase = w->FindElement<UI::ComboElement>("comboPurchase");
    m_order = w->FindElement<UI::ComboElement>("comboOrder");
    m_sort = w->FindElement<UI::ComboElement>("sortCombo");
    if (m_trade) m_trade->SetElementId(TradeId);
    if (m_dismiss) m_dismiss->SetElementId(DismissId);
    if (auto* close = w->FindElement<UI::ButtonElement>("buttonClose")) close->SetElementId(CloseId);
    if (m_purchase) {
        m_purchase->SetElementId(PurchaseComboId);
        // The combo starts from the mode the post already has, so opening the window does not
        // alter it.
        m_purchase->SetCurrentItem(trade->GetPurchaseMode());
    }
    if (m_order) m_order->SetElementId(OrderComboId);
    if (m_sort) {
        m_sort->SetElementId(SortComboId);
        m_sort->SetCurrentItem(0);
    }

    // Standing-order rows: up and down buttons, a label and a spinner, three cells a row.
    m_orderRows.clear();
    if (m_tablePurchase) {
        // Runs while a full group of three cells is left. With 8 children it makes rows from cells
        // 0 to 2 and 3 to 5, and the last two cells are ignored.
        for (int32 i = 0; 3 * i + 2 < m_tablePurchase->ChildCount(); ++i) {
            OrderRow row;
            if (UI::Element* buttons = m_tablePurchase->Child(3 * i)) {
                row.up = Object::Cast<UI::ButtonElement>(buttons->Child(0));
                row.down = Object::Cast<UI::ButtonElement>(buttons->Child(1));
            }
            row.label = Object::Cast<UI::LabelElement>(m_tablePurchase->Child(3 * i + 1));
            row.spinner = Object::Cast<UI::SpinnerElement>(m_tablePurchase->Child(3 * i + 2));
            if (row.up) row.up->SetElementId(UpId + i);
            if (row.down) row.down->SetElementId(DownId + i);
            if (row.spinner) {
                row.spinner->SetElementId(OrderSpinnerId + i);
                row.spinner->SetRange(0, MaxStockTarget);
            }
            m_orderRows.push_back(row);
        }
    }

    auto* factory = Object::ExternalFactory::_singleton;
    int32 r = 0, s = 0;
    // Counts the raw materials the factory knows, not those the town has met. The tables are thus
    // large enough from the start, and a kind met later needs no new cells.
    for (const Object::External* e = factory->FindNext(RawMaterialDescription::GetStaticType(), nullptr); e;
         e = factory->FindNext(RawMaterialDescription::GetStaticType(), e))
        ++r;
    for (const Object::External* e = factory->FindNext(ComponentDescription::GetStaticType(), nullptr); e;
         e = factory->FindNext(ComponentDescription::GetStaticType(), e)) {
        const auto* templ = static_cast<const ComponentDescription*>(e);
        // Templates that can be selected are counted as well, because a merchant may offer seeds
        // and animals besides goods. The buy and order tables therefore get room for both counts.
        if (templ->FindDescription<SelectDescription>()) ++s;
    }
    FillTable(m_tableStorage, r);
    FillTable(m_tableSell, r);
    FillTable(m_tableBuy, s + r);
    FillTable(m_tableOrder, s + r);
    // FillTable has replaced the cells, so binding has to come after it, and the refreshes below
    // need the bound cells.
    BindCells();
    RefreshStorage();
    RefreshSell();
    RefreshBuy();
}

void TradeUI::BindCells() {
    // Finds the parts of each cell by their position in the named ribbon, so the order of children
    // in the dialog matters: storage rows hold label, spinner and stock, while sell and buy rows
    // hold count, label, price and spinner.
    auto bind = [](UI::TableElement* table, const char* ribbon, std::vector<RowCell>& cells, int32 firstId,
                   bool storage) {
        cells.clear();
        if (!table) return;
        for (int32 i = 0; i < table->ChildCount(); ++i) {
            RowCell cell;
            UI::Element* root = table->Child(i);
            cell.root = root;
            UI::Element* row = root ? root->FindElement(ribbon) : nullptr;
            if (row && storage) {
                cell.label = Object::Cast<UI::LabelElement>(row->Child(0));
                cell.spinner = Object::Cast<UI::SpinnerElement>(row->Child(1));
                cell.first = Object::Cast<UI::NumberElement>(row->Child(2));
            } else if (row) {
                cell.first = Object::Cast<UI::NumberElement>(row->Child(0));
                cell.label = Object::Cast<UI::LabelElement>(row->Child(1));
                cell.price = Object::Cast<UI::NumberElement>(row->Child(2));
                cell.spinner = Object::Cast<UI::SpinnerElement>(row->Child(3));
            }
            if (cell.spinner) cell.spinner->SetElementId(firstId + i);
            // Pushed even when the ribbon or some of its parts are missing. Skipping such a cell
            // would shift the later ones, and their spinner ids would no longer match their index.
            cells.push_back(cell);
        }
    };
    bind(m_tableStorage, "ribbonStorageRow", m_storageCells, StorageSpinnerId, true);
    bind(m_tableSell, "ribbonSellRow", m_sellCells, SellSpinnerId, false);
    bind(m_tableBuy, "ribbonBuyRow", m_buyCells, BuySpinnerId, false);
    m_orderChecks.clear();
    if (m_tableOrder)
        for (int32 i = 0; i < m_tableOrder->ChildCount(); ++i) {
            auto* check = Object::Cast<UI::CheckElement>(m_tableOrder->Child(i));
            if (check) check->SetElementId(OrderCheckId + i);
            // A child that is no check box is kept as null for the same reason: the index has to
            // match both the id and the entry in m_tradeable.
            m_orderChecks.push_back(check);
        }
}

void TradeUI::OnOpened() {
    if (m_tableSell) m_tableSell->SetNeedsSizeCalc();
    if (m_tableBuy) m_tableBuy->SetNeedsSizeCalc();
    // The merchant is held for as long as the window is open. OnClosed releases the hold, so the
    // two calls must stay paired.
    if (TradeComponent* trade = Trade()) trade->SetMerchantHeld(true);
}

void TradeUI::OnClosed() {
    if (TradeComponent* trade = Trade()) trade->SetMerchantHeld(false);
}

// --- refreshes --------------------------------------------------------------------------------

void TradeUI::RefreshSell() {
    TradeComponent* trade = Trade();
    StorageComponent* storage = Storage();
    TownRegistry* town = Town();
    // The list is rebuilt from nothing with amounts of 0, and the spinners are set to 0 to match.
    // A refresh therefore drops whatever the player had chosen to sell.
    m_sell.clear();
    if (!trade || !town) return;
    for (int32 i = 0; i < town->CountRawMaterials(); ++i) {
        const ComponentDescription* kind = town->GetRawMaterial(i);
        // A stock target other than 0 is what brings a kind into the sell list. Changing a target
        // must therefore refresh this page too, as OnElementEvent does.
        if (trade->GetStockTarget(kind) != 0) m_sell.push_back({kind, 0});
    }
    ShowIf(GetWindow()->FindElement("textSellNothing"), m_sell.empty());
    const bool atPost = MerchantAtPost();
    for (size_t i = 0; i < m_sellCells.size(); ++i) {
        RowCell& cell = m_sellCells[i];
        ShowIf(cell.root, i < m_sell.size());
        if (i < m_sell.size()) {
            const ComponentDescription* kind = m_sell[i].kind;
            const int32 price = trade->GetPrice(kind);
            const int32 available = Available(storage, kind);
            ShowKind(cell.label, kind);
            SetNumber(cell.price, price);
            SetNumber(cell.first, available);
            // A kind can be sold when the merchant stands at the post and gives it a price.
            // Otherwise the row stays visible, but its spinner is disabled and its range is 0 to
            // 0.
            const bool open = atPost && price > 0;
            Enable(cell.spinner, open);
            Enable(cell.first, true);
            Enable(cell.price, true);
            SetRange(cell.spinner, open ? available : 0);
            if (cell.spinner) cell.spinner->SetValue(0);
            NameAfter(cell.spinner, kind);
            const uint32 colour = price < 1 ? Grey : White;
            for (UI::Element* e : {static_cast<UI::Element*>(cell.label), static_cast<UI::Element*>(cell.first),
                                   static_cast<UI::Element*>(cell.price)})
                if (e) e->SetColor(colour);
        } else {
            ShowKind(cell.label, nullptr);
            Enable(cell.spinner, false);
            Enable(cell.first, false);
            Enable(cell.price, false);
            SetRange(cell.spinner, 0);
        }
    }
}

void TradeUI::RefreshBuy() {
    TradeComponent* trade = Trade();
    m_buy.clear();
    if (!trade) return;
    const TradeDescription* description = trade->GetTrade();
    const int32 kindIndex = trade->GetMerchantKind();
    // The kind index is checked against both lists it is used on, the merchants of the description
    // and those of the post, since both are read with it below. A negative index means no
    // merchant.
    const bool current = description && kindIndex >= 0 && kindIndex < static_cast<int32>(description->merchants.size()) &&
                         kindIndex < static_cast<int32>(trade->GetMerchants().size());
    // Without a merchant the order row says so instead of naming nobody, and the empty grid of
    // what it could bring goes.
    ShowIf(GetWindow()->FindElement("textOrder"), current);
    ShowIf(GetWindow()->FindElement("textNoMerchant"), !current);
    ShowIf(m_order, current);
    for (const char* name : {"textName", "textOrder"}) {
        auto* text = GetWindow()->FindElement<UI::TextElement>(name);
        if (!text) continue;
        // The title and the order row name the merchant at the post. With none there the order
        // row is not seen (the names of the last one stay behind it), and the title says the
        // post waits for one: an empty band read as a window left unfinished.
        const bool title = std::string_view(name) == "textName";
        if (title) text->SetText(UI::String(GetWindow()->GetDialog()->GetStringTable(), current ? "Merchant" : "NoMerchantTitle"));
        if (current) {
            const TradeDescription::MerchantKind& kind = description->merchants[size_t(kindIndex)];
            text->SetParameter(0, trade->GetMerchants()[size_t(kindIndex)].name);
            text->SetParameter(1, UI::String(kind.textTable.Get(), kind.nameKey).ToString());
            text->SetColor(White);
        } else {
            text->SetColor(title ? White : SeeThrough);
        }
    }
    // Empty lists say why they are empty.
    ShowIf(GetWindow()->FindElement("textBuyNoMerchant"), !current);
    ShowIf(GetWindow()->FindElement("textBuyNothing"), current && trade->GetOffers().empty());
    const auto& offers = trade->GetOffers();
    // One line per offer, in the order of the offers. GetTotals and DoTrade rely on this to read
    // the price and count of line j from offer j.
    for (const TradeComponent::Offer& offer : offers) m_buy.push_back({offer.itemType, 0});
    // Remembers what this refresh was built from. OnUpdate compares both values with the post in
    // each frame and refreshes again once either differs.
    m_offerCount = static_cast<int32>(offers.size());
    m_merchantKind = kindIndex;
    for (size_t j = 0; j < m_buyCells.size(); ++j) {
        RowCell& cell = m_buyCells[j];
        ShowIf(cell.root, j < offers.size());
        if (j < offers.size()) {
            ShowKind(cell.label, offers[j].itemType);
            SetNumber(cell.first, offers[j].count);
            SetNumber(cell.price, offers[j].price);
            SetRange(cell.spinner, offers[j].count);
            if (cell.spinner) cell.spinner->SetValue(0);
            NameAfter(cell.spinner, offers[j].itemType);
            Enable(cell.spinner, true);
            Enable(cell.first, true);
            Enable(cell.price, true);
        } else {
            ShowKind(cell.label, nullptr);
            SetRange(cell.spinner, 0);
            Enable(cell.spinner, false);
            Enable(cell.first, false);
            Enable(cell.price, false);
        }
    }

    // What the current merchant kind can bring, and what is ordered of it.
    m_tradeable.clear();
    // Without a current merchant the list stays empty, which unchecks and hides the boxes below
    // and hides the whole order area.
    if (current) trade->CollectTradeableTypes(m_tradeable);
    if (m_order) {
        // Shows the mode stored for this merchant kind. Without one the combo falls back to item 0
        // and is disabled, which also keeps OnElementEvent from writing a mode.
        m_order->SetCurrentItem(current ? trade->GetMerchants()[size_t(kindIndex)].orderMode : 0);
        m_order->Enable(current);
    }
    for (size_t l = 0; l < m_orderChecks.size(); ++l) {
        UI::CheckElement* check = m_orderChecks[l];
        if (!check) continue;
        const ComponentDescription* kind = l < m_tradeable.size() ? m_tradeable[l] : nullptr;
        // The label sits among the children of the check box. Children of another type cast to
        // null, and ShowKind skips them.
        for (int32 c = 0; c < check->ChildCount(); ++c) ShowKind(Object::Cast<UI::LabelElement>(check->Child(c)), kind);
        check->Enable(kind != nullptr);
        check->SetChecked(kind && trade->IsOrdered(kind));
        ShowIf(check, kind != nullptr);
    }
    ShowIf(GetWindow()->FindElement("orderAreaView"), !m_tradeable.empty());
}

void TradeUI::RefreshStorage() {
    TradeComponent* trade = Trade();
    StorageComponent* storage = Storage();
    TownRegistry* town = Town();
    m_storage.clear();
    if (!trade || !town) return;
    for (int32 i = 0; i < town->CountRawMaterials(); ++i) m_storage.push_back({town->GetRawMaterial(i)});
    // Item 0 of the sort combo, or a missing combo, sorts by name; any other item sorts by stock
    // target.
    const bool byTarget = m_sort && m_sort->GetCurrentItem() != 0;
    std::vector<std::pair<System::String, StorageLine>> named;
    // The names are looked up once per line here, so the comparisons do not have to resolve the
    // texts again and again.
    for (const StorageLine& line : m_storage) named.push_back({DisplayName(line.kind), line});
    std::stable_sort(named.begin(), named.end(), [&](const auto& a, const auto& b) {
        if (byTarget) {
            // Larger targets come first and equal ones fall through to the name. Targets of 50,
            // 200 and 50 put the 200 on top, followed by the two 50s in name order.
            const int32 ta = trade->GetStockTarget(a.second.kind), tb = trade->GetStockTarget(b.second.kind);
            if (ta != tb) return ta > tb;
        }
        // Compares byte by byte, not by the rules of a language, so capitals come before small
        // letters.
        return std::string(a.first.c_str()) < std::string(b.first.c_str());
    });
    // The sorted order is written back because a spinner event finds its kind by index in
    // m_storage, which has to agree with the rows on screen.
    for (size_t i = 0; i < named.size(); ++i) m_storage[i] = named[i].second;
    for (size_t i = 0; i < m_storageCells.size(); ++i) {
        RowCell& cell = m_storageCells[i];
        // The table is made for every kind of goods there is; those the town has not met yet
        // leave no empty row behind.
        ShowIf(cell.root, i < m_storage.size());
        if (i < m_storage.size()) {
            const ComponentDescription* kind = m_storage[i].kind;
            ShowKind(cell.label, kind);
            SetNumber(cell.first, Available(storage, kind));
            if (cell.spinner) {
                cell.spinner->SetRange(0, MaxStockTarget);
                cell.spinner->SetValue(trade->GetStockTarget(kind));
            }
            NameAfter(cell.spinner, kind);
            Enable(cell.spinner, true);
            Enable(cell.first, true);
        } else {
            ShowKind(cell.label, nullptr);
            if (cell.spinner) cell.spinner->SetRange(0, 0);
            Enable(cell.spinner, false);
            Enable(cell.first, false);
        }
    }
}

TradeUI::Totals TradeUI::GetTotals() const {
    Totals t;
    TradeComponent* trade = Trade();
    StorageComponent* storage = Storage();
    if (!trade || !storage) return t;
    const auto& offers = trade->GetOffers();
    int32 sold = 0, bought = 0;
    for (const SellLine& line : m_sell) {
        t.sell += trade->GetPrice(line.kind) * line.amount;
        sold += line.amount * GetSpacePerUnit(line.kind);
    }
    // Bounded by both lists, because the post's offers can change before the next refresh rebuilds
    // m_buy.
    for (size_t j = 0; j < m_buy.size() && j < offers.size(); ++j) {
        t.buy += offers[j].price * m_buy[j].amount;
        // Raw materials alone take up storage. For animals the question is whether the post can
        // let them out, and one chosen kind that cannot be let out is enough to mark the exchange
        // as undeliverable.
        if (m_buy[j].kind && m_buy[j].kind->FindDescription<RawMaterialDescription>())
            bought += m_buy[j].amount * GetSpacePerUnit(m_buy[j].kind);
        else if (m_buy[j].amount > 0 && IsAnimal(m_buy[j].kind) && !TradeComponent::CanSpawnBoughtAnimals(*Post(), m_buy[j].kind))
            t.delivered = false;
    }
    // Goods sold free their space for those bought. With a capacity of 1000 and 950 used, buying
    // 80 and selling 20 needs 1010 and does not fit, while selling 40 needs 990 and does.
    t.room = storage->GetCapacity() >= storage->GetUsedSpace() + bought - sold;
    return t;
}

void TradeUI::RefreshTotals() {
    const Totals t = GetTotals();
    SetNumber(m_sellTotal, t.sell);
    SetNumber(m_buyTotal, t.buy);
}

void TradeUI::UpdateOrderRows() {
    TradeComponent* trade = Trade();
    if (!trade) return;
    const auto& orders = trade->GetStandingOrders();
    const TradeDescription* description = trade->GetTrade();
    // Only as many rows as both the table and the post have.
    const size_t shown = std::min(orders.size(), m_orderRows.size());
    for (size_t j = 0; j < m_orderRows.size(); ++j) {
        OrderRow& row = m_orderRows[j];
        const bool used = j < shown;
        Enable(row.spinner, used);
        Enable(row.up, used && j > 0);
        Enable(row.down, used && j + 1 < orders.size());
        if (!used) continue;
        // A spinner the player is working with is left alone; otherwise the stored limit would
        // overwrite the entry at each layout pass.
        if (row.spinner && !row.spinner->IsActive()) row.spinner->SetValue(orders[j].limit);
        if (row.label && description) {
            const int32 category = orders[j].categoryIndex;
            // An index outside the category list gives an empty sprite instead of reading past its
            // end.
            const bool known = category >= 0 && category < static_cast<int32>(description->orderCategories.size());
            row.label->SetSprite(known ? UI::Sprite(description->iconSheet.Get(),
                                                    description->orderCategories[size_t(category)].iconName.c_str())
                                       : UI::Sprite());
            row.label->SetText(UI::String(trade->GetOrderCategoryName(static_cast<int32>(j))));
        }
    }
}

void TradeUI::OnUpdate(float) {
    // Tells a post that has gone from one that was never set: the handle was given an entity but
    // no longer finds it. The window then closes, unless it already has.
    if (m_post.IsSet() && !m_post.Get()) {
        // The post was torn down (or burnt) under the window.
        if (UI::DialogInstance* w = GetWindow(); w && !w->HasClosed()) w->Close();
        return;
    }
    if (!m_raised) {
        // The press that opened the window activated the post's window after it: come forward.
        m_raised = true;
        if (UI::DialogInstance* w = GetWindow(); w && w->GetInterface()) w->GetInterface()->BringDialogToFront(w);
    }
    TradeComponent* trade = Trade();
    if (!trade) return;
    // A merchant coming or going: another kind may bring as many offers (or none) and still
    // deal in other goods.
    if (static_cast<int32>(trade->GetOffers().size()) != m_offerCount || trade->GetMerchantKind() != m_merchantKind) {
        RefreshSell();
        RefreshBuy();
        RefreshStorage();
    }
    RefreshTotals();
}

void TradeUI::OnUpdateLayout() {
    StorageComponent* storage = Storage();
    const Totals t = GetTotals();
    // At most one of the three messages shows, and too little payment comes first. Buying for 120
    // against 90 on the sell side reports 30 missing, and the storage message stays hidden even if
    // room is short.
    if (t.sell < t.buy) {
        ShowIf(m_notEnough, true);
        if (m_notEnough) m_notEnough->SetParameter(0, System::String::Format("%i", t.buy - t.sell));
        ShowIf(m_noStorage, false);
        ShowIf(m_tooMuch, false);
    } else {
        ShowIf(m_notEnough, false);
        ShowIf(m_noStorage, !t.room);
        // Paying too much is mentioned once the goods fit. It is a notice and not a bar, since the
        // trade button below accepts any payment that covers the price.
        const bool over = t.room && t.buy < t.sell;
        ShowIf(m_tooMuch, over);
        if (over && m_tooMuch) m_tooMuch->SetParameter(0, System::String::Format("%i", t.sell - t.buy));
    }
    const bool atPost = MerchantAtPost();
    Enable(m_dismiss, atPost);
    // These are the conditions DoTrade tests again on the click. A change to one place has to be
    // made in the other, or the button will be enabled for an exchange that is then refused.
    Enable(m_trade, t.buy >= 1 && t.sell >= t.buy && t.room && t.delivered);
    if (m_tableSell) m_tableSell->SetNeedsSizeCalc();
    if (m_tableBuy) m_tableBuy->SetNeedsSizeCalc();

    TradeComponent* trade = Trade();
    for (size_t i = 0; i < m_sell.size() && i < m_sellCells.size() && trade; ++i) {
        RowCell& cell = m_sellCells[i];
        const int32 price = trade->GetPrice(m_sell[i].kind);
        // Units a job has promised to a carrier are not for sale.
        const int32 available = Available(storage, m_sell[i].kind);
        // The number shown counts the whole stock, reserved units included, while the range of the
        // spinner leaves them out.
        SetNumber(cell.first, storage ? storage->GetCount(m_sell[i].kind) : 0);
        SetRange(cell.spinner, atPost && price > 0 ? available : 0);
        // The stock can shrink while the window is open. If 30 were chosen and reservations leave
        // 23, the line is cut to 23, so that it does not ask for more than its spinner allows.
        if (cell.spinner && m_sell[i].amount > cell.spinner->GetMaximum()) m_sell[i].amount = cell.spinner->GetMaximum();
    }
    for (size_t k = 0; k < m_storage.size() && k < m_storageCells.size(); ++k)
        SetNumber(m_storageCells[k].first, storage ? storage->GetCount(m_storage[k].kind) : 0);
    UpdateOrderRows();
}

// --- events -----------------------------------------------------------------------------------

void TradeUI::OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32, int32, void*) {
    TradeComponent* trade = Trade();
    if (!trade) return;
    // Splits a row id into its base and its index: 4012 gives block 4000 and index 12, the
    // thirteenth buy row. Fixed ids such as TradeId are compared whole.
    const int32 block = id - id % IdBlock, index = id % IdBlock;
    if (type == UI::EventClick && id == TradeId) return DoTrade();
    if (type == UI::EventClick && id == DismissId) return Dismiss();
    if (type == UI::EventClick && id == CloseId) return GetWindow()->Close();
    if (type == UI::EventCombo) {
        if (id == PurchaseComboId && m_purchase) trade->SetPurchaseMode(std::clamp(m_purchase->GetCurrentItem(), 0, 2));
        else if (id == OrderComboId && m_order && m_order->IsEnabled()) trade->SetOrderMode(m_order->GetCurrentItem());
        else if (id == SortComboId) RefreshStorage();
        return;
    }
    if (type == UI::EventSpinner) {
        // A table usually has more cells than there are lines, so the index is checked against the
        // list before it is used; the branches below do the same.
        if (block == SellSpinnerId && index < static_cast<int32>(m_sell.size())) {
            m_sell[size_t(index)].amount = std::max(0, a);
            RefreshTotals();
        } else if (block == BuySpinnerId && index < static_cast<int32>(m_buy.size())) {
            m_buy[size_t(index)].amount = std::max(0, a);
            RefreshTotals();
        } else if (block == StorageSpinnerId && index < static_cast<int32>(m_storage.size())) {
            trade->SetStockTarget(m_storage[size_t(index)].kind, std::clamp(a, 0, MaxStockTarget));
            // The new target may bring the kind into the sell list or take it out, and may move
            // its row when the storage page is sorted by target. Amounts already chosen for sale
            // are reset by this.
            RefreshSell();
            RefreshStorage();
        } else if (block == OrderSpinnerId && index < static_cast<int32>(trade->GetStandingOrders().size()) &&
                   index < static_cast<int32>(m_orderRows.size())) {
            trade->SetOrderLimit(index, std::clamp(a, 0, MaxStockTarget));
        }
        return;
    }
    if (type != UI::EventClick) return;
    const int32 orders = std::min(static_cast<int32>(trade->GetStandingOrders().size()), static_cast<int32>(m_orderRows.size()));
    // The first row cannot move up and the last cannot move down. The count is the smaller of
    // orders and rows, so both partners of a swap are on screen.
    if (block == UpId && index >= 1 && index < orders) trade->SwapStandingOrders(index, index - 1);
    else if (block == DownId && index + 1 < orders) trade->SwapStandingOrders(index, index + 1);
    else if (block == OrderCheckId && index < static_cast<int32>(m_tradeable.size()))
        if (auto* check = Object::Cast<UI::CheckElement>(element))
            trade->ToggleOrder(m_tradeable[size_t(index)], check->IsChecked());
}

void TradeUI::DoTrade() {
    TradeComponent* trade = Trade();
    StorageComponent* storage = Storage();
    TownRegistry* town = Town();
    if (!trade || !storage) return;
    // The button may be stale by a frame: check the exchange again before anything moves. The
    // goods offered must still be there (and not promised to a carrier), something must be
    // bought, paid in full, fit, and animals can be let out at the post.
    for (const SellLine& line : m_sell)
        if (line.amount > Available(storage, line.kind)) return;
    const auto& offers = trade->GetOffers();
    for (size_t j = 0; j < m_buy.size(); ++j)
        if (m_buy[j].amount > 0 && (j >= offers.size() || offers[j].itemType != m_buy[j].kind || m_buy[j].amount > offers[j].count))
            return;
    const Totals t = GetTotals();
    if (t.buy < 1 || t.sell < t.buy || !t.room || !t.delivered) return;

    // Comes after the last check, so a refused exchange exposes the town to nothing.
    trade->ApplyDiseaseExposure();
    for (size_t i = 0; i < m_sell.size(); ++i) {
        SellLine& line = m_sell[i];
        if (line.amount == 0) continue;
        // Payment leaves the storage before purchases enter it, which agrees with the room test in
        // GetTotals, where sold goods make space for bought ones.
        storage->Remove(line.kind, line.amount);
        // Counted like the automatic exchange: what the town pays with is used up.
        if (town && GetResourceCategory(line.kind) >= 0) town->CountUsed(line.kind, line.amount);
        if (i < m_sellCells.size() && m_sellCells[i].spinner) m_sellCells[i].spinner->SetValue(0);
        line.amount = 0;
    }
    // Books the value of what was given, taken from the totals computed before the lines were set
    // to 0. If the town paid 130 for goods worth 120, 130 is booked.
    if (town) town->AddTradeValue(t.sell);
    for (size_t j = 0; j < m_buy.size(); ++j) {
        BuyLine& line = m_buy[j];
        if (line.amount == 0) continue;
        // The lines hold const pointers, while the calls below take a kind that is not const.
        auto* kind = const_cast<ComponentDescription*>(line.kind);
        trade->TakeFromOffer(kind, line.amount);
        // The tests run in the same order as in IsAnimal: a kind with a RawMaterialDescription is
        // stored as goods even if it has one of the other descriptions as well.
        if (kind->FindDescription<RawMaterialDescription>()) {
            storage->Add(kind, line.amount);
            if (town) {
                // Done before the refreshes below, which list the raw materials the town has
                // registered.
                town->RegisterRawMaterial(kind);
                // And what it buys is made, as the automatic exchange books it.
                town->CountHarvest(kind, line.amount);
            }
        } else if (kind->FindDescription<NaturalResourceDescription>()) {
            // Seeds take no space and are not stored: buying them unlocks the kind for the town,
            // whatever the amount.
            if (town) town->UnlockDescription(kind);
        } else if (kind->FindDescription<LivestockDescription>()) {
            if (town) town->UnlockDescription(kind);
            // They wait by the post until a pasture of their kind with room takes them in.
            TradeComponent::SpawnBoughtAnimals(*Post(), kind, line.amount);
        }
        if (j < m_buyCells.size() && m_buyCells[j].spinner) m_buyCells[j].spinner->SetValue(0);
        line.amount = 0;
    }
    // Offers, stock and perhaps the list of known goods have changed, so each page is rebuilt, and
    // the totals follow from lines that are back at 0.
    RefreshStorage();
    RefreshSell();
    RefreshBuy();
    RefreshTotals();
}

void TradeUI::Dismiss() {
    ComponentEntity* post = Post();
    if (auto* machine = post ? post->GetComponent<StateMachineComponent>() : nullptr)
        machine->GetMachine().SendTrigger(TradeLimits::TriggerDismissed);
    // Brings the pages up to date at once. Should the offers or the merchant kind change later,
    // OnUpdate notices the difference and refreshes again.
    RefreshStorage();
    RefreshSell();
    RefreshBuy();
}

// Serves both directions: the current values are put in first, so writing stores them, and reading
// replaces them. The order of the two fields is part of the stored form.
void TradeUI::OnSerializeSettings(IO::Stream& stream) {
    IO::Serializer s(stream, 1);
    if (s.GetVersion() < 1) return;
    auto* tabs = GetWindow() ? GetWindow()->FindElement<UI::TabElement>("tradeTabs") : nullptr;
    int32 sort = m_sort ? m_sort->GetCurrentItem() : 0;
    int32 tab = tabs ? tabs->GetActiveTab() : 0;
    s.Serialize(sort, "sort");
    s.Serialize(tab, "tab");
    // When writing, the work is done here. After a failed read the values cannot be relied on, and
    // the window keeps what it shows.
    if (!s.IsReading() || s.HasFailed()) return;
    // A blob from another build or a damaged settings file: keep only what the window has.
    if (m_sort && sort >= 0 && sort < m_sort->GetItemCount()) m_sort->SetCurrentItem(sort);
    if (tabs && tab >= 0 && tab < tabs->GetTabCount()) tabs->SetActiveTab(tab);
    // Setting the combo does not sort the rows by itself, so the storage page is rebuilt with the
    // restored order.
    RefreshStorage();
}

// --- the post's page -------------------------------------------------------------------------

namespace {
constexpr int32 OpenTradeId = 20010;
}  // namespace

void TradeOpenUI::OnCreated() {
    if (UI::Element* button = GetWindow()->FindElement("buttonOpenTrade")) button->SetElementId(OpenTradeId);
}

void TradeOpenUI::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    if (type != 18 || id != OpenTradeId) return;
    UI::UserInterface* ui = GetWindow()->GetInterface();
    ComponentEntity* post = PanelKit::EntityOf(GetUserObject());
    // Opens the window for an entity that can trade; on any other the click does nothing.
    if (!ui || !post || !post->GetComponent<TradeComponent>()) return;
    // The handle gives the window while it still exists, so a second click brings it to the front
    // instead of opening another for the same page.
    if (UI::DialogInstance* open = m_trade.Get()) {
        ui->BringDialogToFront(open);
        return;
    }
    auto* dialog = Object::Cast<UI::Dialog>(Object::ExternalFactory::_singleton->FindOrLoad(System::String("Dialog/Trade.rsc")));
    if (!dialog) return;
    // The post goes along as the user object of the new window, which is where TradeUI::OnCreated
    // picks it up.
    auto* window = new UI::DialogInstance(ui, dialog, nullptr, post);
    ui->AddDialog(window);
    m_trade.Reset(window);
}
