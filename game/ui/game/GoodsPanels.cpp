/*
 * Fills the panels for a building's stock, its fill level, its yearly production, its recipe and
 * the town's stock limits. Each controller finds its elements in OnCreated and keeps the pointers,
 * then reads the game's state afresh in OnUpdateLayout and writes it into them. The entity or town
 * is looked up on each call and not stored, so a missing one just leaves the panel without new
 * values. For recipes and limits OnElementEvent carries the player's choice back to the game,
 * recognised by the element id given in OnCreated.
 */
#include "game/ui/game/GoodsPanels.h"

#include <algorithm>

#include "game/economy/ConsumeProduceComponent.h"
#include "game/economy/ConsumeProduceDescription.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/TrackerComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/FieldError.h"
#include "game/data/Calendar.h"
#include "game/town/TownLimits.h"
#include "game/town/TownRegistry.h"
#include "game/ui/game/PanelKit.h"
#include "io/Serializer.h"
#include "object/ExternalFactory.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/ElementDescription.h"
#include "ui/NumberElement.h"
#include "ui/SpinnerElement.h"
#include "ui/TextElements.h"

OBJECT_REGISTER(StorageUI, "UI::DialogController");
OBJECT_REGISTER(StorageCapacityUI, "UI::DialogController");
OBJECT_REGISTER(ProductionUI, "UI::DialogController");
OBJECT_REGISTER(ConsumeProduceUI, "UI::DialogController");
OBJECT_REGISTER(ResourceLimitUI, "UI::DialogController");
OBJECT_REGISTER(ResourceLimitUIConfig, "UI::DialogControllerConfig");

using PanelKit::Find;

namespace PanelKit {

namespace {
// The next UTF-16 code unit of UTF-8 text; a supplementary character gives its two surrogates.
struct Utf16Reader {
    const unsigned char* p;
    const unsigned char* end;
    // The low surrogate still to be handed out; 0 means none, which is unambiguous because low
    // surrogates start at 0xDC00.
    uint16 pendingLow = 0;
    bool Next(uint16& unit) {
        if (pendingLow) {
            unit = pendingLow;
            pendingLow = 0;
            return true;
        }
        if (p >= end) return false;
        uint32 c = *p++;
        // The lead byte tells how many continuation bytes follow. A stray continuation byte, 0x80
        // to 0xBF, counts as a character of its own, so the reader always advances.
        int32 more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // Strips the length marker from the lead byte. For C3 A9, more is 1 and the mask 0x1F
        // leaves 3; the loop then makes 3 * 64 + 0x29 = 0xE9.
        if (more) c &= (0x3Fu >> more);
        // Text cut off inside a character ends the loop early instead of reading past the end.
        for (; more > 0 && p < end; --more) c = (c << 6) | (*p++ & 0x3Fu);
        if (c >= 0x10000) {
            // U+1F600 becomes 0xF600, whose upper ten bits give 0xD83D now and whose lower ten
            // give 0xDE00 on the next call.
            c -= 0x10000;
            unit = static_cast<uint16>(0xD800 + (c >> 10));
            pendingLow = static_cast<uint16>(0xDC00 + (c & 0x3FF));
        } else {
            unit = static_cast<uint16>(c);
        }
        return true;
    }
};
}  // namespace

// Comparing the UTF-8 bytes directly would give another order: U+1F600 sorts before U+FF5E here,
// since 0xD83D is below 0xFF5E, but after it by bytes. Equal names give false both ways, as
// std::sort requires.
bool NameBefore(const System::String& a, const System::String& b) {
    const auto* pa = reinterpret_cast<const unsigned char*>(a.c_str());
    const auto* pb = reinterpret_cast<const unsigned char*>(b.c_str());
    Utf16Reader ra{pa, pa + a.Length()};
    Utf16Reader rb{pb, pb + b.Length()};
    for (;;) {
        uint16 ua = 0, ub = 0;
        const bool ha = ra.Next(ua);
        const bool hb = rb.Next(ub);
        // Reached when at least one name has run out: "Iron" comes before "Iron ore", and two
        // names ending together are equal.
        if (!ha || !hb) return !ha && hb;
        if (ua != ub) return ua < ub;
    }
}

}  // namespace PanelKit

// ---- StorageUI --------------------------------------------------------------------------------

void StorageUI::OnCreated() {
    UI::Element* scope = PanelKit::Scope(*this);
    auto* table = Find<UI::TableElement>(scope, "storageTable");
    // The table may go by either of two names; the first one found is used.
    if (!table) table = Find<UI::TableElement>(scope, "storageTable2");
    cells.clear();
    if (table && table->GetRowTemplate()) {
        int32 n = 0;
        const Object::Type kind = RawMaterialDescription::GetStaticType();
        // Counts every raw material the factory lists, not just those in stock, so that the table
        // has a cell for each kind however the stock changes.
        for (const Object::External* r = Object::ExternalFactory::_singleton->FindNext(kind, nullptr); r;
             r = Object::ExternalFactory::_singleton->FindNext(kind, r))
            ++n;
        // At least one column, because the next line divides by it.
        const int32 columns = std::max(1, table->GetColumnCount());
        // Rounds the rows up: 13 materials in 5 columns need (13 + 4) / 5 = 3 rows. A table that
        // already has more rows keeps them.
        table->SetSize(std::max(table->GetRowCount(), (n + columns - 1) / columns), columns);
        const int32 total = table->GetRowCount() * table->GetColumnCount();
        for (int32 i = 0; i < total; ++i) {
            UI::Element* cell = table->GetRowTemplate()->CreateInstance(GetWindow());
            table->SetChild(cell, i);
            // Label or number may be null when the row template lacks them, so later uses check
            // each one.
            cells.push_back({Find<UI::LabelElement>(cell, "labelStorage"), Find<UI::NumberElement>(cell, "numberCount"), cell});
        }
    }
    // Fills the new cells at once; cells without goods are hidden here.
    OnUpdateLayout();
}

void StorageUI::OnUpdateLayout() {
    ComponentEntity* e = PanelKit::EntityOf(GetUserObject());
    auto* storage = e ? e->GetComponent<StorageComponent>() : nullptr;
    m_shown.clear();
    // Entries with a count of 0 are left out, so they take no cell. Without a storage the list
    // stays empty and all cells are hidden.
    if (storage)
        for (const StorageEntry& entry : storage->GetEntries())
            if (entry.count != 0) m_shown.push_back({entry.itemType, PanelKit::GoodsName(entry.itemType).ToString(), entry.count});
    // Sorts by the name on display, so the order follows the text the player reads and not the
    // order of the storage's entries.
    if (m_shown.size() >= 2)
        std::sort(m_shown.begin(), m_shown.end(),
                  [](const Shown& a, const Shown& b) { return PanelKit::NameBefore(a.name, b.name); });
    // Goods take the cells in sorted order from the first. Goods beyond the last cell are not
    // shown.
    for (size_t i = 0; i < cells.size(); ++i) {
        Cell& cell = cells[i];
        const bool used = i < m_shown.size();
        if (used) {
            const auto* item = static_cast<const ComponentDescription*>(m_shown[i].itemType);
            if (cell.label) {
                cell.label->SetSprite(PanelKit::GoodsSprite(item));
                cell.label->SetText(PanelKit::GoodsName(item));
            }
            if (cell.number) cell.number->SetValue(m_shown[i].count);
        }
        PanelKit::ShowIf(cell.label, used);
        PanelKit::ShowIf(cell.number, used);
    }
}

void StorageCapacityUI::OnCreated() {
    UI::Element* scope = PanelKit::Scope(*this);
    m_bar = scope ? scope->FindElementType<UI::ProgressElement>() : nullptr;
    // The bar runs from empty to 1 because OnUpdateLayout gives it a fraction of the capacity, not
    // a count.
    if (m_bar) m_bar->SetMaximum(1.0f);
}

void StorageCapacityUI::OnUpdateLayout() {
    ComponentEntity* e = PanelKit::EntityOf(GetUserObject());
    auto* storage = e ? e->GetComponent<StorageComponent>() : nullptr;
    // Without a storage the bar keeps what it last showed.
    if (!storage) return;
    PanelKit::ShowFraction(m_bar, PanelKit::Fraction(static_cast<float>(storage->GetUsedSpace()),
                                                     static_cast<float>(storage->GetCapacity())));
}

// ---- ProductionUI -----------------------------------------------------------------------------

void ProductionUI::OnCreated() {
    UI::Element* scope = PanelKit::Scope(*this);
    UI::Element* holder = nullptr;
    // The holder may have any of three names, and the first one present wins.
    for (const char* name : {"production", "production3", "production4"})
        if (!holder && scope) holder = scope->FindElement(name);
    // The holder's first two children become sets 0 and 1. Refresh indexes the same array with the
    // tracker's Current and Previous, so those constants and the order of the children must agree.
    for (int32 set = 0; set < 2; ++set) {
        sets[set].clear();
        UI::Element* group = holder && holder->ChildCount() > set ? holder->Child(set) : nullptr;
        if (!group) continue;
        // Starts at 1 because the group's first child is not used as a row.
        for (int32 k = 1; k < group->ChildCount(); ++k)
            sets[set].push_back({Find<UI::LabelElement>(group->Child(k), "labelStorage"),
                                 Find<UI::NumberElement>(group->Child(k), "numberCount")});
    }
}

void ProductionUI::OnUpdateLayout() {
    Refresh(TrackerComponent::Current);
    Refresh(TrackerComponent::Previous);
}

void ProductionUI::Refresh(int32 set) {
    ComponentEntity* e = PanelKit::EntityOf(GetUserObject());
    auto* tracker = e ? e->GetComponent<TrackerComponent>() : nullptr;
    if (!tracker) return;
    const Calendar* calendar = Calendar::GetCurrent();
    // The lists are asked for as of the calendar's year, not the year the tracker last recorded;
    // the tracker's own year serves only when there is no calendar.
    const int32 year = calendar ? calendar->GetYear() : tracker->GetYear();
    const std::vector<Tally>& list = tracker->RolledView(set, year);
    std::vector<Row>& rows = sets[set];
    for (size_t i = 0; i < rows.size(); ++i) {
        Row& row = rows[i];
        if (i < list.size()) {
            if (row.label) {
                row.label->SetSprite(PanelKit::GoodsSprite(list[i].itemType));
                row.label->SetText(PanelKit::GoodsName(list[i].itemType));
                row.label->Show();
            }
            if (row.number) {
                row.number->SetValue(list[i].amount);
                row.number->Show();
            }
        } else {
            // Rows past the end of the list have their label blanked but not hidden, while the
            // number is hidden. With 3 tallies and 5 rows this applies to rows 3 and 4.
            if (row.label) {
                row.label->SetSprite(UI::Sprite());
                row.label->SetText(UI::String(System::String()));
            }
            PanelKit::ShowIf(row.number, false);
        }
    }
}

// ---- ConsumeProduceUI -------------------------------------------------------------------------

int32 ConsumeProduceUI::ShownRecipe(int32 selected, const std::vector<float>& weights) {
    // A chosen recipe is returned unchecked against the weights. Only -1 leads to the search by
    // weight; anything lower gives recipe 0.
    if (selected >= 0) return selected;
    if (selected < -1) return 0;
    int32 best = 0;
    // Only a strictly greater weight replaces the best, so the first of equals wins: 0.2, 0.5, 0.5
    // gives 1. An empty list gives 0.
    for (size_t i = 1; i < weights.size(); ++i)
        if (weights[i] > weights[static_cast<size_t>(best)]) best = static_cast<int32>(i);
    return best;
}

float ConsumeProduceUI::Remaining(int32 produced, int32 limit) {
    if (limit < 0) return 1.0f;
    // Handled apart to keep the division below from dividing by zero.
    if (limit == 0) return 0.0f;
    // 30 made of a limit of 120 leaves 0.75; 150 made would give -0.25 and is held at 0.
    return std::clamp(1.0f - static_cast<float>(produced) / static_cast<float>(limit), 0.0f, 1.0f);
}

void ConsumeProduceUI::OnCreated() {
    ComponentEntity* e = PanelKit::EntityOf(GetUserObject());
    auto* c = e ? e->GetComponent<ConsumeProduceComponent>() : nullptr;
    const auto* d = e && e->GetTemplate() ? e->GetTemplate()->FindDescription<ConsumeProduceDescription>() : nullptr;
    m_combo = PanelKit::FindInWindow<UI::ComboElement>(GetWindow(), "comboProduct");
    m_remaining = PanelKit::FindInWindow<UI::ProgressElement>(GetWindow(), "progressRemaining");
    if (m_combo) {
        m_combo->SetElementId(IdRecipe);
        // Drops items the combo already holds, since an item's index must equal its recipe's
        // index.
        m_combo->RemoveAllItems();
        if (d)
            for (const Recipe& recipe : d->recipes) {
                // A recipe whose output is not a raw material still gets an item, with an empty
                // sprite; skipping it would shift the indices of those after it.
                const RawMaterialDescription* goods = GetGoods(recipe.output.Get());
                const UI::Sprite sprite = goods ? UI::Sprite(goods->iconSheet.Get(), goods->secondKey.str()) : UI::Sprite();
                m_combo->AddItem(UI::String(d->textTable.Get(), recipe.nameKey), sprite);
            }
        if (c && m_combo->GetItemCount() > 0)
            m_combo->SetCurrentItem(ShownRecipe(c->GetSelectedRecipe(), c->GetWeights()));
    }
    if (m_remaining) m_remaining->SetMaximum(1.0f);
}

void ConsumeProduceUI::OnUpdateLayout() {
    // Only the bar is refreshed here. The combo is set in OnCreated and not touched again by later
    // layouts.
    if (!m_remaining) return;
    ComponentEntity* e = PanelKit::EntityOf(GetUserObject());
    auto* c = e ? e->GetComponent<ConsumeProduceComponent>() : nullptr;
    const auto* d = e && e->GetTemplate() ? e->GetTemplate()->FindDescription<ConsumeProduceDescription>() : nullptr;
    if (!c || !d) return;
    PanelKit::ShowFraction(m_remaining, Remaining(c->GetProducedCount(), d->outputLimit));
}

void ConsumeProduceUI::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    if (type != 20 || id != IdRecipe || !m_combo) return;
    ComponentEntity* e = PanelKit::EntityOf(GetUserObject());
    // The combo's index is passed on as the recipe's index, which holds because OnCreated adds one
    // item per recipe in order.
    if (auto* c = e ? e->GetComponent<ConsumeProduceComponent>() : nullptr) c->SetSelectedRecipe(m_combo->GetCurrentItem());
}

// ---- ResourceLimitUI --------------------------------------------------------------------------

bool ResourceLimitUIConfig::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    s.Serialize(category, "category");
    // A category out of range is reported and then replaced by 0, so the field holds a valid
    // category even after a failure.
    if (category < 0 || category >= TownLimits::CategoryCount) {
        EntityIO::FailField(s, "category",
                            System::String::Format("category %i is outside 0 to %i", category, TownLimits::CategoryCount - 1));
        category = 0;
    }
    return !s.HasFailed();
}

int32 ResourceLimitUI::Category() const {
    const auto* config = GetConfig() ? Object::Cast<ResourceLimitUIConfig>(const_cast<UI::DialogControllerConfig*>(GetConfig()))
                                     : nullptr;
    // A controller with no config, or one of another type, works on category 0.
    return config ? config->category : 0;
}

void ResourceLimitUI::OnCreated() {
    m_spinner = Find<UI::SpinnerElement>(PanelKit::Scope(*this), "editLimit");
    if (!m_spinner) return;
    m_spinner->SetElementId(IdLimit);
    m_spinner->SetRange(0, HighestLimit);
    if (TownRegistry* town = PanelKit::Town()) m_spinner->SetValue(town->GetLimit(Category()));
}

void ResourceLimitUI::OnUpdateLayout() {
    TownRegistry* town = PanelKit::Town();
    if (!m_spinner || !town) return;
    const int32 limit = town->GetLimit(Category());
    // The town's limit is copied in only when it differs and the spinner is not active; otherwise
    // a layout would overwrite a number the player is still entering.
    if (limit != m_spinner->GetValue() && !m_spinner->IsActive()) m_spinner->SetValue(limit);
}

void ResourceLimitUI::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    if (type != 21 || id != IdLimit || !m_spinner) return;
    // Should the town end up with another value than the one entered, OnUpdateLayout shows it once
    // the spinner is no longer active.
    if (TownRegistry* town = PanelKit::Town()) town->SetLimit(Category(), m_spinner->GetValue());
}
