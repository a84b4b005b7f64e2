#pragma once
// The town hall window: the town at a glance (calendar, homes, families, citizens, clothing,
// schooling, health and happiness), the trades (how many citizens follow each, their places,
// and a visit to each work place in turn), the stock of each category with what was used and
// made, the goods held by kind, the crops, trees and animals the town has, and graphs of the
// census. Changing a trade's count hands out or takes back work through the town registry;
// nothing else is written.
#include <map>
#include <vector>

#include "system/Color.h"
#include "system/String.h"
#include "ui/Sprite.h"
#include "ui/String.h"

#include "game/entity/EntityHandle.h"
#include "game/ui/game/RatingMeter.h"
#include "ui/DialogController.h"

class ComponentDescription;
class ComponentEntity;
class Profession;
class SelectDescription;
namespace UI { class ButtonElement; class ComboElement; class GraphElement; class LabelElement; class NumberEditElement;
               class NumberElement; class SpinnerElement; class StringTable; class TabElement; class TableElement;
               class TextElement; }

class TownHallUI : public UI::DialogController {
    OBJECT_TYPE(TownHallUI)

    void OnCreated() override;
    void OnUpdate(float seconds) override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;
    void OnSerializeSettings(IO::Stream& stream) override;

    struct Overview {
        int32 homes = 0, families = 0, citizens = 0, adults = 0, students = 0, children = 0;
        int32 clothedPercent = 0, educatedPercent = 0;
    };
    Overview Count() const;
    int32 GetRowCount() const { return static_cast<int32>(m_rows.size()); }
    int32 GetMembers(int32 row) const { return m_rows[size_t(row)].members; }
    int32 GetCursor() const { return m_cursor; }
    // The next work place of a row still in the game, moving the shared cursor; null for a row
    // without any.
    ComponentEntity* NextWorkPlace(int32 row);

    // The top of the graph's scale for its largest value: a round number of the value's size.
    static int32 GraphTop(int32 largest);
    // How many past years the stock page sums for the item of its combo (1 outside the list).
    static int32 PastYears(int32 item);
    struct TimeRange {
        int32 points, step, divisions;
    };
    // The graph's time range for the item of its combo (the first outside the list).
    static TimeRange GraphRange(int32 item);
    static constexpr int32 GraphSlots = 4;
    static constexpr System::Color SlotColors[GraphSlots] = {0xFFFFFF00u, 0xFF00FF00u, 0xFF8080FFu, 0xFFFF0000u};
    // The census series drawn in the slots for a graph item; -1 for an empty slot.
    static void GraphSeries(int32 item, int32 (&series)[GraphSlots]);
    // The graph page from the census, over the span and of the graph its combos choose.
    void DrawGraph();
    // The stock page from the registry's samples (each layout pass).
    void RefreshStock();

private:
    struct Row {
        const Profession* profession = nullptr;
        int32 members = 0;
        int32 places = 0;
        UI::LabelElement* label = nullptr;
        UI::SpinnerElement* spinner = nullptr;
        UI::NumberElement* placesNumber = nullptr;
        UI::NumberElement* workPlacesNumber = nullptr;
        UI::ButtonElement* button = nullptr;
        // Refreshed each frame after the clicks: one may go between (torn down, burnt).
        std::vector<EntityHandle> workPlaces;
    };
    struct StockRow {
        UI::NumberElement* stock = nullptr;
        UI::NumberElement* usedThisYear = nullptr;
        UI::NumberElement* producedThisYear = nullptr;
        UI::NumberElement* usedPast = nullptr;
        UI::NumberElement* producedPast = nullptr;
    };
    // What the town holds of a kind of goods: in storage buildings, in homes, at trading posts.
    // Its name and icon are looked up once, when the kind is first seen.
    struct GoodsCount {
        int32 amount[3] = {0, 0, 0};
        System::String name;
        UI::String text;
        UI::Sprite sprite;
    };
    struct InventoryLine {
        const ComponentDescription* kind;
        const GoodsCount* goods;
        int32 amount;
    };
    struct InventoryCell {
        UI::LabelElement* label = nullptr;
        UI::NumberElement* number = nullptr;
        const ComponentDescription* shown = nullptr;   // what the label shows, to set it only on a change
        bool filled = false;
    };

    void RefreshProfessions();
    void RefreshOverview();
    void SetMembers(int32 row, int32 value);
    void BindProfessions();
    void BindStock();
    void BindInventory();
    void BindGraph();
    void BindAgriculture();
    void RecountInventory();
    void RefreshInventory();
    void RefreshAgriculture();
    // Fills a table with copies of its first cell for n entries; answers the cells in order.
    void FillTable(UI::TableElement* table, int32 n, std::vector<UI::Element*>& cells);

    UI::TabElement* m_tabs = nullptr;
    std::vector<Row> m_rows;
    int32 m_cursor = 0;
    RatingMeter m_hearts;
    RatingMeter m_stars;

    // Stock page.
    std::vector<StockRow> m_stockRows;
    UI::ComboElement* m_productionCombo = nullptr;
    UI::TextElement* m_prevUsedHeader = nullptr;
    UI::TextElement* m_prevProducedHeader = nullptr;
    int32 m_shownYears = -1;
    // Inventory page.
    std::vector<InventoryCell> m_inventoryCells;
    UI::ComboElement* m_inventoryCombo = nullptr;
    UI::ComboElement* m_sortCombo = nullptr;
    std::map<const ComponentDescription*, GoodsCount> m_goods;
    std::vector<InventoryLine> m_lines;   // kept between refreshes to spare the allocation
    // Agriculture page.
    std::vector<UI::LabelElement*> m_agriLabels;
    std::vector<const ComponentDescription*> m_templates;   // the selectable templates, by identity
    std::vector<const ComponentDescription*> m_agriShown;   // what each label was last given
    // Graph page.
    const UI::StringTable* m_graphYears = nullptr;
    const UI::StringTable* m_graphTypes = nullptr;
    int32 m_lastSampleCount = 0;
    UI::GraphElement* m_graph = nullptr;
    UI::ComboElement* m_timeCombo = nullptr;
    UI::ComboElement* m_graphCombo = nullptr;
    UI::TextElement* m_xMin = nullptr;
    UI::NumberElement* m_graphNumbers[5] = {};
    UI::LabelElement* m_legend[GraphSlots] = {};
};
