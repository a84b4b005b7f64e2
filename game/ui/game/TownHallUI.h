#pragma once
// The town hall window: the town at a glance (calendar, homes, families, citizens, clothing,
// schooling, health and happiness) and the trades (how many citizens follow each, their places,
// and a visit to each work place in turn). Changing a trade's count hands out or takes back work
// through the town registry; nothing else is written.
#include <vector>

#include "game/ui/game/RatingMeter.h"
#include "ui/DialogController.h"

class ComponentEntity;
class Profession;
namespace UI { class ButtonElement; class LabelElement; class NumberEditElement; class NumberElement;
               class SpinnerElement; class TabElement; class TableElement; class TextElement; }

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
    // The next work place of a row, moving the shared cursor; null for a row without any.
    ComponentEntity* NextWorkPlace(int32 row);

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
        std::vector<ComponentEntity*> workPlaces;
    };
    void RefreshProfessions();
    void RefreshOverview();
    void SetMembers(int32 row, int32 value);

    UI::TabElement* m_tabs = nullptr;
    std::vector<Row> m_rows;
    int32 m_cursor = 0;
    RatingMeter m_hearts;
    RatingMeter m_stars;
};
