/*
 * Drives a tabbed window of town figures: an overview, professions, stock, inventory, agriculture
 * and a graph. OnCreated binds the elements page by page and builds the table rows, whose
 * positions then serve as indices into the vectors kept here. OnUpdate gathers the work places,
 * members and goods, and redraws the graph when a new sample exists; OnUpdateLayout writes the
 * other pages from the town and from those counts. Player input returns through OnElementEvent as
 * ids from which the row is computed. OnSerializeSettings saves and restores the page and the
 * combo choices.
 */
#include "game/ui/game/TownHallUI.h"

#include <algorithm>
#include <cmath>

#include "game/citizen/CitizenComponent.h"
#include "game/citizen/CitizenDescription.h"
#include "game/data/Profession.h"
#include "game/data/ProfessionList.h"
#include "game/data/SelectDescription.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/TradeComponent.h"
#include "game/economy/ValueDescription.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/data/Calendar.h"
#include "game/session/GameLoop.h"
#include "game/town/TownLimits.h"
#include "game/town/TownRegistry.h"
#include "game/ui/game/GameWindows.h"
#include "game/ui/game/GoodsPanels.h"
#include "game/ui/game/PlayerLink.h"
#include "game/ui/game/StatusBarUI.h"
#include "game/work/WorkPlaceComponent.h"
#include "io/Serializer.h"
#include "object/ExternalFactory.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
#include "ui/ElementDescription.h"
#include "ui/GraphElement.h"
#include "ui/NumberEditElement.h"
#include "ui/NumberElement.h"
#include "ui/SpinnerElement.h"
#include "ui/StringTable.h"
#include "ui/TextElements.h"
#include "ui/UIConstants.h"

OBJECT_REGISTER(TownHallUI, "UI::DialogController");

namespace {
constexpr int32 CloseId = 6499;
constexpr int32 TimeComboId = 6500;
constexpr int32 GraphComboId = 6501;
// Row i has spinner 6502 + i and button 6553 + i, and OnElementEvent subtracts the base to find
// the row. That leaves room for 51 rows before the two ranges would meet.
constexpr int32 SpinnerFirstId = 6502;
constexpr int32 ButtonFirstId = 6553;
// The spinner ids end where the buttons' begin.
constexpr int32 MaxRows = ButtonFirstId - SpinnerFirstId;

GameLoop* Game() { return GameLoop::GetRunning(); }

// Age alone decides here; callers test for school separately. A citizen without a description is
// not an adult.
bool IsAdult(const CitizenComponent& c) {
    const CitizenDescription* d = c.GetCitizenDescription();
    return d && c.age >= d->adultAge;
}

// Turns years into sample numbers for RefreshStock, and the ranges in GraphRange are built on it,
// so they must change together with it.
constexpr int32 SamplesPerYear = 48;
constexpr int32 YearChoices = 7;
constexpr int32 GraphChoices = 12;
constexpr int32 StockColumns = 5;
// A kind of crop, tree or animal the town has yet to get: readable, but plainly not yet its own.
constexpr uint32 AgriLockedColour = 0xFF7A7A7Au;
constexpr int32 Places = 3;   // storage buildings, homes, trading posts

const UI::StringTable* LoadTable(const char* path) {
    return Object::Cast<UI::StringTable>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
}

void AddItems(UI::ComboElement* combo, const UI::StringTable* table, int32 count) {
    if (!combo) return;
    combo->RemoveAllItems();
    // Stops at the end of the table if it has fewer entries than asked for; a missing table leaves
    // the combo empty.
    for (int32 i = 0; table && i < count && i < table->GetCount(); ++i) combo->AddItem(UI::String(table, i));
    combo->SetCurrentItem(0);
}

// A missing combo reads as its first item, so the pages work with the default choice.
int32 Current(const UI::ComboElement* combo) { return combo ? combo->GetCurrentItem() : 0; }

// A choice read back from saved settings: only one the combo has.
void Restore(UI::ComboElement* combo, int32 item) {
    if (combo && item >= 0 && item < combo->GetItemCount()) combo->SetCurrentItem(item);
}

template <class T>
T* ChildAs(UI::Element* parent, int32 index) {
    // Answers null for a missing parent, an index out of range or a child of another type, so
    // callers can bind cells without checking the layout first.
    return parent && index >= 0 && index < parent->ChildCount() ? Object::Cast<T>(parent->Child(index)) : nullptr;
}

void SetNumber(UI::NumberElement* e, int32 v) {
    if (e) e->SetValue(v);
}
}  // namespace

// Rounds the largest value up to a tidy top for the scale, in units of 1, 10, 100 or 1000 by its
// size: 7 stays 7, 42 becomes 50, 100 stays 100 and 2300 becomes 3000. Values below 5 give 5, so
// an empty graph still has a scale.
int32 TownHallUI::GraphTop(int32 largest) {
    const int64 h = std::max<int64>(largest, 5);
    const int64 unit = h < 10 ? 1 : h < 100 ? 10 : h < 1000 ? 100 : 1000;
    // Rounding up near the int32 limit passes it: 2147483647 becomes 2147484000. The sum is
    // therefore done in 64 bits and capped.
    return static_cast<int32>(std::min<int64>(unit * ((h - 1 + unit) / unit), INT32_MAX));
}

int32 TownHallUI::PastYears(int32 item) {
    // In the order of the graphYears table, which fills the combo; GraphRange uses the same order.
    static constexpr int32 years[YearChoices] = {1, 2, 5, 10, 25, 50, 100};
    return item >= 0 && item < YearChoices ? years[item] : 1;
}

TownHallUI::TimeRange TownHallUI::GraphRange(int32 item) {
    // Points, step and divisions. Points times step is the span in samples: 120 * 2 = 240, which
    // is 5 years of 48. Longer spans skip samples to keep the number of points at 150 or below.
    static constexpr TimeRange ranges[YearChoices] = {{48, 1, 12},  {96, 1, 24},   {120, 2, 5},  {120, 4, 10},
                                                      {150, 8, 25}, {150, 16, 50}, {150, 32, 100}};
    return ranges[item >= 0 && item < YearChoices ? item : 0];
}

void TownHallUI::GraphSeries(int32 item, int32 (&series)[GraphSlots]) {
    // One row per entry of the graph combo, listing the statistics series to draw. A slot of -1 is
    // unused and DrawGraph hides its legend; the column decides the line's colour and label.
    static constexpr int32 table[GraphChoices][GraphSlots] = {
        {0, 1, 2, 3},    {4, 6, 5, 7},    {23, -1, -1, -1}, {8, -1, -1, -1},  {11, -1, -1, -1}, {14, -1, -1, -1},
        {17, -1, -1, -1}, {35, -1, -1, -1}, {20, -1, -1, -1}, {26, -1, -1, -1}, {29, -1, -1, -1}, {32, -1, -1, -1}};
    const int32 row = item >= 0 && item < GraphChoices ? item : 0;
    for (int32 i = 0; i < GraphSlots; ++i) series[i] = table[row][i];
}

void TownHallUI::OnCreated() {
    UI::DialogInstance* w = GetWindow();
    GameLoop* game = Game();
    // The Bind methods use the window, and BindProfessions the game, without testing them again,
    // so this check has to come first.
    if (!w || !game) return;
    m_tabs = w->FindElement<UI::TabElement>("tabs");
    if (auto* close = w->FindElement<UI::ButtonElement>("buttonClose")) close->SetElementId(CloseId);
    m_hearts.Bind(w->FindElement("groupHearts"));
    m_stars.Bind(w->FindElement("groupStars"));

    BindProfessions();
    BindStock();
    BindInventory();
    BindGraph();
    BindAgriculture();
}

void TownHallUI::BindProfessions() {
    UI::DialogInstance* w = GetWindow();
    GameLoop* game = Game();
    m_rows.clear();
    auto* table = w->FindElement<UI::TableElement>("tableProfessions");
    ProfessionList* list = game->GetProfessions();
    if (!table || !list || !table->GetRowTemplate()) return;
    const UI::ElementDescription* rowTemplate = table->GetRowTemplate();
    // Capped so that the last spinner id stays below the first button id.
    const int32 n = std::min(list->GetCount(), MaxRows);
    table->RemoveChildren();
    table->SetSize(n, 1);
    for (int32 i = 0; i < n; ++i) {
        UI::Element* element = UI::Dialog::CreateElement(w, rowTemplate);
        // Set even when no element was made, and a Row is still pushed below, so that the index in
        // m_rows matches the table row and the ids.
        table->SetChild(element, i, 0);
        Row row;
        row.profession = list->Get(i);
        if (element) {
            // The children are taken by position, so the row template must keep this order: label,
            // spinner, places, work places, button.
            row.label = Object::Cast<UI::LabelElement>(element->Child(0));
            row.spinner = Object::Cast<UI::SpinnerElement>(element->Child(1));
            row.placesNumber = Object::Cast<UI::NumberElement>(element->Child(2));
            row.workPlacesNumber = Object::Cast<UI::NumberElement>(element->Child(3));
            row.button = Object::Cast<UI::ButtonElement>(element->Child(4));
        }
        const Profession* p = row.profession;
        if (row.label && p) {
            row.label->SetText(UI::String(p->GetStringTable(), p->GetNameKey()));
            row.label->SetSprite(UI::Sprite(p->GetSpriteSheet(), p->GetNameKey().c_str()));
            row.label->SetTooltip(UI::String(p->GetStringTable(), p->GetTooltipKey()));
        }
        if (row.spinner) row.spinner->SetElementId(SpinnerFirstId + i);
        if (row.button) row.button->SetElementId(ButtonFirstId + i);
        m_rows.push_back(row);
    }
}

// Fills the table with cells made from its row template and hands them back in order. Callers pair
// cell i with item i and must blank the cells beyond n themselves.
void TownHallUI::FillTable(UI::TableElement* table, int32 n, std::vector<UI::Element*>& cells) {
    cells.clear();
    if (!table || !table->GetRowTemplate()) return;
    const int32 c = std::max(1, table->GetColumnCount());
    // Rounds up to whole rows: 10 items in 4 columns make (10 + 3) / 4 = 3 rows, so 12 cells. No
    // items give no rows.
    const int32 total = std::max(0, n + c - 1) / c * c;
    table->RemoveChildren();
    table->SetSize(total / c, c);
    for (int32 i = 0; i < total; ++i) {
        UI::Element* cell = UI::Dialog::CreateElement(GetWindow(), table->GetRowTemplate());
        // Stops at the first failure instead of skipping it, which would shift the later cells
        // against their items.
        if (!cell || !table->SetChild(cell, i)) break;
        cells.push_back(cell);
    }
}

void TownHallUI::BindStock() {
    UI::DialogInstance* w = GetWindow();
    m_stockRows.clear();
    if (auto* limits = w->FindElement<UI::TableElement>("limits")) {
        const int32 c = limits->GetColumnCount();
        // Row i is category i: a name, then the five figures.
        for (int32 i = 0; i < TownLimits::CategoryCount; ++i) {
            StockRow row;
            // A table too narrow for a name and five figures gets rows of null pointers, which
            // SetNumber ignores. With 6 columns, the stock figure of category 2 is child 2 * 6 + 1
            // = 13.
            if (c > StockColumns) {
                row.stock = ChildAs<UI::NumberElement>(limits, i * c + 1);
                row.usedThisYear = ChildAs<UI::NumberElement>(limits, i * c + 2);
                row.producedThisYear = ChildAs<UI::NumberElement>(limits, i * c + 3);
                row.usedPast = ChildAs<UI::NumberElement>(limits, i * c + 4);
                row.producedPast = ChildAs<UI::NumberElement>(limits, i * c + 5);
            }
            m_stockRows.push_back(row);
        }
    }
    m_productionCombo = w->FindElement<UI::ComboElement>("productionCombo");
    m_prevUsedHeader = w->FindElement<UI::TextElement>("limitPrevUsedHeader");
    m_prevProducedHeader = w->FindElement<UI::TextElement>("limitPrevProducedHeader");
    AddItems(m_productionCombo, LoadTable("Dialog/StringTable.rsc:graphYears"), YearChoices);
}

void TownHallUI::RefreshStock() {
    GameLoop* game = Game();
    TownRegistry* town = game ? game->GetTownRegistry() : nullptr;
    Calendar* calendar = game ? game->GetCalendar() : nullptr;
    if (!town || !calendar) return;
    const int32 years = PastYears(Current(m_productionCombo));
    // The headers are rewritten only when the choice has changed, which spares the formatting on
    // every layout pass.
    if (years != m_shownYears) {
        const System::String shown = System::String::Format("%i", years);
        for (UI::TextElement* header : {m_prevUsedHeader, m_prevProducedHeader})
            if (header) header->SetParameter(0, shown);
        m_shownYears = years;
    }
    const int32 year = calendar->GetYear();
    // Years count from 1 and samples from 0: year 3 starts at sample 96, and halfway through it m
    // is 24 and now is 120.
    const int32 first = (year - 1) * SamplesPerYear;
    int32 m = static_cast<int32>(std::trunc(double(calendar->GetTime().AsSeconds()) / double(CalendarTime::YearSeconds) * SamplesPerYear));
    // Keeps the sample inside the current year, even if the time lies outside it.
    if (m < 0 || m >= SamplesPerYear) m = 0;
    const int32 now = first + m;
    // The past range ends just before this year starts. In year 3 with 2 years chosen it covers
    // samples 0 to 95.
    const int32 pastFirst = (year - 1 - years) * SamplesPerYear, pastLast = first - 1;
    for (int32 i = 0; i < static_cast<int32>(m_stockRows.size()); ++i) {
        const StockRow& row = m_stockRows[size_t(i)];
        // Each category takes up three consecutive series; the second holds what was used and the
        // third what was produced.
        const int32 u = TownLimits::FirstCategorySeries + 1 + 3 * i, p = u + 1;
        SetNumber(row.stock, town->GetStock(i));
        // The running figure from GetUsed is added to the recorded samples for this year; the past
        // columns use recorded samples alone.
        SetNumber(row.usedThisYear, town->GetStatisticsSum(u, first, now) + town->GetUsed(i));
        SetNumber(row.producedThisYear, town->GetStatisticsSum(p, first, now) + town->GetProduced(i));
        SetNumber(row.usedPast, town->GetStatisticsSum(u, pastFirst, pastLast));
        SetNumber(row.producedPast, town->GetStatisticsSum(p, pastFirst, pastLast));
    }
}

void TownHallUI::BindInventory() {
    UI::DialogInstance* w = GetWindow();
    GameLoop* game = Game();
    TownRegistry* town = game ? game->GetTownRegistry() : nullptr;
    int32 n = 0;
    const Object::Type kind = RawMaterialDescription::GetStaticType();
    // FindNext starts from null and goes on from the object it last returned, until it answers
    // null.
    for (const Object::External* r = Object::ExternalFactory::_singleton->FindNext(kind, nullptr); r;
         r = Object::ExternalFactory::_singleton->FindNext(kind, r))
        ++n;
    // Goods the town knows of all have a cell, whatever has been loaded by now.
    if (town) n = std::max(n, town->CountRawMaterials());
    std::vector<UI::Element*> cells;
    FillTable(w->FindElement<UI::TableElement>("inventoryTable"), n, cells);
    m_inventoryCells.clear();
    for (UI::Element* cell : cells)
        m_inventoryCells.push_back({ChildAs<UI::LabelElement>(cell, 0), ChildAs<UI::NumberElement>(cell, 1)});
    // Room for one line per cell, so that the refill on each layout pass seldom has to allocate.
    m_lines.reserve(size_t(n));
    m_inventoryCombo = w->FindElement<UI::ComboElement>("inventoryCombo");
    AddItems(m_inventoryCombo, LoadTable("Dialog/StringTable.rsc:inventoryType"), Places);
    m_sortCombo = w->FindElement<UI::ComboElement>("sortCombo");
    if (m_sortCombo) m_sortCombo->SetCurrentItem(0);
}

// Rebuilds the amount of each goods kind for the three places from nothing. The texts and sprites
// are kept from one count to the next; RefreshInventory reads the result from m_goods.
void TownHallUI::RecountInventory() {
    GameLoop* game = Game();
    TownRegistry* town = game ? game->GetTownRegistry() : nullptr;
    if (!town) return;
    for (int32 i = 0; i < town->CountRawMaterials(); ++i) {
        const ComponentDescription* kind = town->GetRawMaterial(i);
        // try_emplace leaves a known kind alone, so the texts and sprites below are made once for
        // each kind.
        auto [it, added] = m_goods.try_emplace(kind);
        GoodsCount& goods = it->second;
        if (added) {
            // Named and drawn as merchants show it; goods no merchant deals in by their own name.
            const ValueDescription* value = GetValue(kind);
            const RawMaterialDescription* raw = GetGoods(kind);
            if (value) {
                goods.text = UI::String(value->textTable.Get(), value->nameKey);
                goods.sprite = UI::Sprite(value->iconSheet.Get(), value->iconName.str());
            } else if (raw) {
                goods.text = UI::String(raw->textTable.Get(), raw->key);
                goods.sprite = UI::Sprite(raw->iconSheet.Get(), raw->key.str());
            }
            // Plain text kept for sorting, so the comparisons need not resolve the string each
            // time.
            if (raw) goods.name = UI::String(raw->textTable.Get(), raw->key).ToString();
        }
        // All amounts must be cleared before any store is counted, or the previous count would be
        // added in.
        goods.amount[0] = goods.amount[1] = goods.amount[2] = 0;
    }
    auto count = [&](ComponentEntity* e) {
        const StorageComponent* storage = e ? e->GetComponent<StorageComponent>() : nullptr;
        if (!storage) return;
        // Trade is tested first, so a building with both components counts as a trading post.
        // Anything that is neither trading post nor home counts as storage.
        const int32 place = e->GetComponent<TradeComponent>() ? 2 : e->GetComponent<ResidenceComponent>() ? 1 : 0;
        for (const StorageEntry& entry : storage->GetEntries()) {
            auto it = m_goods.find(entry.itemType);
            // Items that are not among the town's raw materials have no entry and are left out.
            if (it != m_goods.end()) it->second.amount[place] += entry.count;
        }
    };
    // Each store once (a market is a storage place too), as the town's totals count it.
    town->ForEachStore(count);
    for (int32 i = 0; i < town->CountResidences(); ++i) count(town->GetResidence(i));
    // A trade site that is also a listed store was already counted by ForEachStore, and counting
    // it here would double its goods.
    for (int32 i = 0; i < town->CountTradeSites(); ++i)
        if (!town->IsListedStore(town->GetTradeSite(i))) count(town->GetTradeSite(i));
}

void TownHallUI::RefreshInventory() {
    // Clamped because the result indexes the amount array and a combo may report an item outside
    // the three places.
    const int32 place = std::clamp(Current(m_inventoryCombo), 0, Places - 1);
    m_lines.clear();
    // The lines hold pointers into m_goods, so they are made afresh on each pass and not kept
    // across a recount.
    for (const auto& [kind, goods] : m_goods) m_lines.push_back({kind, &goods, goods.amount[place]});
    auto byName = [](const InventoryLine& a, const InventoryLine& b) {
        return PanelKit::NameBefore(a.goods->name, b.goods->name);
    };
    // Item 0 sorts by name, which is also what a missing combo gives.
    if (Current(m_sortCombo) == 0)
        std::sort(m_lines.begin(), m_lines.end(), byName);
    else
        std::sort(m_lines.begin(), m_lines.end(), [&](const InventoryLine& a, const InventoryLine& b) {
            // Largest amount first, with equal amounts in name order: 40 Stone, 15 Iron, 40 Log
            // come out as Log, Stone, Iron.
            return a.amount != b.amount ? a.amount > b.amount : byName(a, b);
        });
    for (size_t j = 0; j < m_inventoryCells.size(); ++j) {
        InventoryCell& cell = m_inventoryCells[j];
        const InventoryLine* line = j < m_lines.size() ? &m_lines[j] : nullptr;
        const ComponentDescription* kind = line ? line->kind : nullptr;
        // Label and sprite are set only when the cell changes its kind. The filled flag is needed
        // because a cell never written and a spare cell both have a null kind.
        if (cell.label && (!cell.filled || cell.shown != kind)) {
            cell.label->SetSprite(line ? line->goods->sprite : UI::Sprite());
            cell.label->SetText(line ? line->goods->text : UI::String(""));
        }
        cell.shown = kind;
        cell.filled = true;
        if (cell.number) {
            cell.number->SetValue(line ? line->amount : 0);
            // A spare cell gets a colour with no alpha, so its 0 is not seen.
            cell.number->SetColor(line ? 0xFFFFFFFFu : 0x00000000u);
        }
    }
}

void TownHallUI::BindAgriculture() {
    m_templates.clear();
    const Object::Type kind = ComponentDescription::GetStaticType();
    for (const Object::External* r = Object::ExternalFactory::_singleton->FindNext(kind, nullptr); r;
         r = Object::ExternalFactory::_singleton->FindNext(kind, r)) {
        auto* templ = Object::Cast<ComponentDescription>(const_cast<Object::External*>(r));
        // Keeping just the templates with a SelectDescription lets RefreshAgriculture use that
        // description without a null test.
        if (templ && templ->FindDescription<SelectDescription>()) m_templates.push_back(templ);
    }
    // Sorting by address brings equal pointers together, which std::unique needs to drop
    // duplicates. The order of the cells therefore follows addresses, not names.
    std::sort(m_templates.begin(), m_templates.end());
    m_templates.erase(std::unique(m_templates.begin(), m_templates.end()), m_templates.end());
    std::vector<UI::Element*> cells;
    FillTable(GetWindow()->FindElement<UI::TableElement>("agriTable"), static_cast<int32>(m_templates.size()), cells);
    m_agriLabels.clear();
    // The cell itself is the label. A failed cast is still pushed, so label j stays with template
    // j.
    for (UI::Element* cell : cells) m_agriLabels.push_back(Object::Cast<UI::LabelElement>(cell));
    m_agriShown.assign(m_agriLabels.size(), nullptr);
}

void TownHallUI::RefreshAgriculture() {
    GameLoop* game = Game();
    TownRegistry* town = game ? game->GetTownRegistry() : nullptr;
    for (size_t j = 0; j < m_agriLabels.size(); ++j) {
        UI::LabelElement* label = m_agriLabels[j];
        if (!label) continue;
        // Rounding up to whole rows can leave more cells than templates; the extra ones are
        // hidden.
        if (j >= m_templates.size()) {
            label->Hide();
            continue;
        }
        const ComponentDescription* templ = m_templates[j];
        bool unlocked = false;
        for (int32 k = 0; town && k < town->CountUnlocked() && !unlocked; ++k) unlocked = town->GetUnlocked(k) == templ;
        if (m_agriShown[j] != templ) {
            // Every cell names its kind: a page of "Not yet known" told the player nothing. What
            // the town has yet to get is greyed, and its tip says how it comes.
            const SelectDescription* select = templ->FindDescription<SelectDescription>();
            label->SetSprite(UI::Sprite(select->iconSheet.Get(), select->iconName.str()));
            label->SetText(UI::String(select->textTable.Get(), select->nameKey));
            label->SetColor(unlocked ? 0xFFC0C0C0u : AgriLockedColour);
            label->SetTooltip(unlocked ? UI::String() : UI::String(GetWindow()->GetDialog()->GetStringTable(), "NotYetTip"));
            // Remembered only once unlocked, so a locked cell is written again on each pass until
            // the town gets the kind. After that its texts, colour and tip are left alone.
            if (unlocked) m_agriShown[j] = templ;
        }
        label->Show();
    }
}

void TownHallUI::BindGraph() {
    UI::DialogInstance* w = GetWindow();
    m_graph = w->FindElement<UI::GraphElement>("graphData");
    m_xMin = w->FindElement<UI::TextElement>("textXMin");
    m_timeCombo = w->FindElement<UI::ComboElement>("timeCombo");
    m_graphCombo = w->FindElement<UI::ComboElement>("graphCombo");
    // These two combos need ids because a new choice has to redraw the graph. The stock and
    // inventory combos have none: their choice is read on each layout pass.
    if (m_timeCombo) m_timeCombo->SetElementId(TimeComboId);
    if (m_graphCombo) m_graphCombo->SetElementId(GraphComboId);
    for (int32 i = 0; i < 5; ++i) m_graphNumbers[i] = w->FindElement<UI::NumberElement>(System::String::Format("number%i", i).c_str());
    for (int32 i = 0; i < GraphSlots; ++i) m_legend[i] = w->FindElement<UI::LabelElement>(System::String::Format("label%i", i).c_str());
    m_graphYears = LoadTable("Dialog/StringTable.rsc:graphYears");
    m_graphTypes = LoadTable("Dialog/StringTable.rsc:graphTypes");
    AddItems(m_timeCombo, m_graphYears, YearChoices);
    AddItems(m_graphCombo, m_graphTypes, GraphChoices);
    // Comes last, since drawing reads the combos' current items and writes to the elements bound
    // above.
    DrawGraph();
}

// Redraws the lines, legend and scale for the chosen series and time span. It runs on a new
// sample, a new choice or restored settings, not on every frame.
void TownHallUI::DrawGraph() {
    GameLoop* game = Game();
    TownRegistry* town = game ? game->GetTownRegistry() : nullptr;
    // Remembered so that OnUpdate can tell when another sample has been recorded.
    m_lastSampleCount = town ? town->GetSampleCount() : 0;
    const int32 f = m_lastSampleCount;
    const int32 timeItem = std::clamp(Current(m_timeCombo), 0, YearChoices - 1);
    const TimeRange range = GraphRange(timeItem);
    int32 series[GraphSlots];
    GraphSeries(Current(m_graphCombo), series);
    if (m_xMin) m_xMin->SetText(UI::String(m_graphYears, timeItem));
    // Taken over all the series drawn, so that the lines share one scale.
    int32 largest = 0;
    if (m_graph) {
        m_graph->SetDivisions(range.divisions);
        m_graph->RemoveGraphs();
    }
    for (int32 i = 0; i < GraphSlots; ++i) {
        UI::LabelElement* legend = m_legend[i];
        const int32 s = series[i];
        if (s < 0 || s >= TownLimits::SeriesCount) {
            if (legend) legend->Hide();
            continue;
        }
        if (m_graph) {
            m_graph->AddGraph(SlotColors[i]);
            int32 start = 0;
            // Counts the points the records can fill. For 5 years (120 points, step 2), 100
            // samples fill 50 points after 70 gaps, whereas 300 samples start at 300 - 240 = 60
            // and fill all 120.
            const int32 shown = f / range.step;
            // The time before the town's first record is no record of 0: left blank, or every
            // line would rise from nothing at the right-hand end.
            if (shown < range.points)
                for (int32 k = shown; k < range.points; ++k) m_graph->AddGraphGap();
            else
                start = f - range.points * range.step;
            for (int32 j = start; town && j < f; j += range.step) {
                const int32 v = town->GetSample(s, j);
                largest = std::max(largest, v);
                m_graph->AddGraphPoint(float(v));
            }
        }
        if (legend) {
            legend->SetColor(SlotColors[i]);
            // The series number is also the index of its name in the legend's string table.
            legend->SetText(UI::String(legend->GetStringTable(), s));
            legend->Show();
        }
    }
    const int32 top = GraphTop(largest);
    if (m_graph) m_graph->SetMaximum(float(top));
    SetNumber(m_graphNumbers[0], top);
    // The marks at three quarters, half and one quarter of the top, truncated: a top of 50 gives
    // 37, 25 and 12.
    SetNumber(m_graphNumbers[1], static_cast<int32>(double(top) * 0.25 * 3));
    SetNumber(m_graphNumbers[2], static_cast<int32>(double(top) * 0.25 * 2));
    SetNumber(m_graphNumbers[3], static_cast<int32>(double(top) * 0.25));
}

// Sorts each citizen into exactly one of student, adult or child, with school tested first, so the
// three add up to the number of citizens. Without a town all the counts keep their defaults.
TownHallUI::Overview TownHallUI::Count() const {
    Overview o;
    GameLoop* game = Game();
    TownRegistry* town = game ? game->GetTownRegistry() : nullptr;
    if (!town) return o;
    o.homes = town->CountResidences();
    int32 clothed = 0, educated = 0;
    for (int32 i = 0; i < town->CountCitizens(); ++i) {
        const CitizenComponent& c = *town->GetCitizen(i);
        ++o.citizens;
        const bool school = c.GetSchool() != nullptr;
        if (school) ++o.students;
        if (IsAdult(c) && !school) {
            ++o.adults;
            // A couple is one family: counted by its partner of sex 0.
            if (!c.partner || c.sex == 0) ++o.families;
            const CitizenDescription* d = c.GetCitizenDescription();
            if (d && c.lessons >= d->requiredLessons) ++educated;
        }
        if (!IsAdult(c) && !school) ++o.children;
        if (c.clothingKind != 0) ++clothed;
    }
    // Adding 0.5 before the cast rounds to the nearest whole: 2 of 3 is 66.67 and shows as 67.
    // Clothing is measured against all citizens but education against adults alone, and each
    // guards against dividing by zero.
    o.clothedPercent = o.citizens > 0 ? static_cast<int32>(double(clothed) * 100.0 / o.citizens + 0.5) : 0;
    o.educatedPercent = o.adults > 0 ? static_cast<int32>(double(educated) / o.adults * 100.0 + 0.5) : 0;
    return o;
}

void TownHallUI::RefreshOverview() {
    UI::DialogInstance* w = GetWindow();
    GameLoop* game = Game();
    if (!w || !game) return;
    const Overview o = Count();
    auto number = [&](const char* name, int32 v) {
        if (auto* e = w->FindElement<UI::NumberElement>(name)) e->SetValue(v);
    };
    auto percent = [&](const char* name, int32 v) {
        if (auto* e = w->FindElement<UI::TextElement>(name)) e->SetParameter(0, System::String::Format("%i", v));
    };
    if (Calendar* calendar = game->GetCalendar()) {
        number("numberYear", calendar->GetYear());
        // The month index picks the text by position in the element's string table, whereas the
        // status bar builds a key from it.
        if (auto* month = w->FindElement<UI::TextElement>("textMonth"))
            month->SetText(UI::String(month->GetStringTable(), StatusBarUI::MonthIndex(calendar->GetTime().AsSeconds())));
    }
    number("numberHomes", o.homes);
    number("numberFamily", o.families);
    number("numberCitizens", o.citizens);
    number("numberAdults", o.adults);
    number("numberStudents", o.students);
    number("numberChildren", o.children);
    percent("percentClothed", o.clothedPercent);
    percent("percentEducated", o.educatedPercent);

    TownRegistry* town = game->GetTownRegistry();
    const int32 n = town ? town->CountCitizens() : 0;
    const CitizenDescription* first = n > 0 ? town->GetCitizen(0)->GetCitizenDescription() : nullptr;
    // Also covers a town with no citizens, so the averages below never divide by zero.
    if (!first) {
        m_hearts.SetValue(0.0f, 1.0f);
        m_stars.SetValue(0.0f, 1.0f);
        return;
    }
    float health = 0.0f, happiness = 0.0f;
    for (int32 i = 0; i < n; ++i) {
        health += town->GetCitizen(i)->health;
        happiness += town->GetCitizen(i)->happiness;
    }
    m_hearts.SetValue(health / float(n), first->maxHealth);
    m_stars.SetValue(happiness / float(n), first->maxHappiness);
}

// Counts work places and members afresh for each row, then updates the spinners. SetMembers calls
// it as well, so that the rows show what the town really did.
void TownHallUI::RefreshProfessions() {
    GameLoop* game = Game();
    TownRegistry* town = game ? game->GetTownRegistry() : nullptr;
    if (!town) return;
    for (Row& row : m_rows) {
        row.members = 0;
        row.places = 0;
        row.workPlaces.clear();
        for (int32 k = 0; k < town->CountWorkPlaces(row.profession); ++k) {
            ComponentEntity* place = town->GetWorkPlace(row.profession, k);
            if (!place) continue;
            row.workPlaces.emplace_back(place);
            auto* work = place->GetComponent<WorkPlaceComponent>();
            // A disabled work place offers no places for workers, yet it stays in the list, so it
            // is still counted and can still be visited with the button.
            if (work && work->enabled) row.places += work->GetWorkerSlots();
        }
        if (row.placesNumber) row.placesNumber->SetValue(row.places);
        if (row.workPlacesNumber) row.workPlacesNumber->SetValue(static_cast<int32>(row.workPlaces.size()));
        if (row.button) row.button->Enable(!row.workPlaces.empty());
    }
    for (int32 i = 0; i < town->CountCitizens(); ++i) {
        const CitizenComponent& c = *town->GetCitizen(i);
        // The same rule for adults as in Count: grown and not at school.
        if (!IsAdult(c) || c.GetSchool()) continue;
        for (Row& row : m_rows)
            if (row.profession == c.profession) {
                ++row.members;
                break;
            }
    }
    // Row 0 is the general trade, the pool from which the other rows draw their workers.
    const int32 general = m_rows.empty() ? 0 : m_rows[0].members;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        Row& row = m_rows[i];
        // A spinner the player is using is left alone, so the refresh does not overwrite the value
        // being entered.
        if (!row.spinner || row.spinner->IsActive()) continue;
        // A range of one value keeps row 0 from being changed by hand. Another row can grow by
        // what the pool holds: with 4 members and 6 in row 0, its range is 0 to 10.
        if (i == 0) row.spinner->SetRange(row.members, row.members);
        else row.spinner->SetRange(0, row.members + general);
        // Set after the range, because the new value may lie outside the old one.
        row.spinner->SetValue(row.members);
    }
}

void TownHallUI::OnUpdate(float) {
    GameLoop* game = Game();
    TownRegistry* town = game ? game->GetTownRegistry() : nullptr;
    if (town && town->GetSampleCount() != m_lastSampleCount) DrawGraph();
    RefreshProfessions();
    RecountInventory();
}

void TownHallUI::OnUpdateLayout() {
    RefreshOverview();
    RefreshStock();
    RefreshInventory();
    RefreshAgriculture();
    // Centred, a tall page would hide the status bar on a short screen.
    GameWindows::KeepInFreeRows(*GetWindow());
}

// Steps through the work places of row r, one per call, and answers null if there are none left.
// The list dates from the last refresh, so an entry may have gone since, and Get is tested before
// the place is returned.
ComponentEntity* TownHallUI::NextWorkPlace(int32 r) {
    if (r < 0 || r >= GetRowCount() || m_rows[size_t(r)].workPlaces.empty()) return nullptr;
    const int32 count = static_cast<int32>(m_rows[size_t(r)].workPlaces.size());
    // The cursor is shared by rows of different lengths: wrap whenever it is not below this
    // row's count, not only at it.
    for (int32 tried = 0; tried < count; ++tried) {
        // After a long row has left the cursor at 6, a row of 3 moves it to 7 and wraps to 0.
        ++m_cursor;
        if (m_cursor < 0 || m_cursor >= count) m_cursor = 0;
        if (ComponentEntity* place = m_rows[size_t(r)].workPlaces[size_t(m_cursor)].Get()) return place;
    }
    return nullptr;
}

void TownHallUI::SetMembers(int32 r, int32 value) {
    GameLoop* game = Game();
    TownRegistry* town = game ? game->GetTownRegistry() : nullptr;
    if (!town || r <= 0 || r >= GetRowCount()) return;   // the general trade is what is left over
    Row& row = m_rows[size_t(r)];
    const int32 general = m_rows[0].members;
    // Limits the request to what the pool can supply: 4 members and 6 in row 0 turn a wish for 15
    // into 10.
    const int32 v = std::clamp(value, 0, row.members + general);
    // At most one of the two loops runs, depending on whether v lies above or below the present
    // count. Hiring ends early when the town cannot assign another worker.
    for (int32 k = row.members; k < v; ++k)
        if (!town->AssignWorkerForProfession(row.profession)) break;
    for (int32 k = v; k < row.members; ++k) town->ReleaseWorkerOfProfession(row.profession);
    RefreshProfessions();
}

void TownHallUI::OnElementEvent(UI::Element*, int32 type, int32 id, int32 a, int32, int32, void*) {
    const int32 n = GetRowCount();
    if (type == UI::EventClick && id == CloseId) {
        GetWindow()->Close();
    } else if (type == UI::EventClick && id >= ButtonFirstId && id < ButtonFirstId + n) {
        if (ComponentEntity* place = NextWorkPlace(id - ButtonFirstId)) PlayerLink::ShowEntity(GetWindow(), place);
    } else if (type == UI::EventCombo && (id == TimeComboId || id == GraphComboId)) {
        DrawGraph();
    } else if (type == UI::EventSpinner && id >= SpinnerFirstId && id < SpinnerFirstId + n) {
        // For a spinner event, a is the value asked for; SetMembers clamps it.
        SetMembers(id - SpinnerFirstId, a);
    }
}

// One routine both writes and reads. The locals start from the window's present state, which is
// what gets saved; when reading they are overwritten and then applied.
void TownHallUI::OnSerializeSettings(IO::Stream& stream) {
    IO::Serializer s(stream, 1);
    // The page, then the choices of the stock, inventory and graph pages.
    int32 tab = m_tabs ? m_tabs->GetActiveTab() : 0;
    int32 production = Current(m_productionCombo), inventory = Current(m_inventoryCombo), sort = Current(m_sortCombo);
    int32 time = Current(m_timeCombo), graph = Current(m_graphCombo);
    s.Serialize(tab, "tab");
    s.Serialize(production, "production");
    s.Serialize(inventory, "inventory");
    // Version 0 data has no sort field. Asking for it would put the fields after it out of step,
    // so the calls must keep this order.
    if (s.GetVersion() > 0) s.Serialize(sort, "sort");
    s.Serialize(time, "time");
    s.Serialize(graph, "graph");
    // Nothing is applied when saving or after a failed read, so the window then keeps its present
    // choices.
    if (!s.IsReading() || s.HasFailed()) return;
    // A blob from a damaged settings file names pages and items the window may not have.
    if (m_tabs && tab >= 0 && tab < m_tabs->GetTabCount()) m_tabs->SetActiveTab(tab);
    Restore(m_productionCombo, production);
    Restore(m_inventoryCombo, inventory);
    if (s.GetVersion() > 0) Restore(m_sortCombo, sort);
    Restore(m_timeCombo, time);
    Restore(m_graphCombo, graph);
    // Draws once, after both graph combos have been restored, so the lines match the choices read.
    DrawGraph();
}
