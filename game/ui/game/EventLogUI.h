#pragma once
// The event log window: a page of recent events with paging, a jump to an event's place, and
// the switches that choose which kinds of event raise notices.
#include <vector>

#include "ui/DialogController.h"

namespace UI { class ButtonElement; class CheckElement; class TextElement; }

class EventLogUI : public UI::DialogController {
    OBJECT_TYPE(EventLogUI)

    void OnOpened() override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    int32 GetOffset() const { return m_offset; }
    int32 GetRowCount() const { return static_cast<int32>(m_rowTexts.size()); }
    // The log entry row i shows now (may be outside the log: an empty row).
    int32 GetRowEntry(int32 row) const;
    // An entry older than the top row's is in the log: the page can go back.
    bool HasOlder() const;

private:
    UI::ButtonElement* m_previous = nullptr;
    UI::ButtonElement* m_next = nullptr;
    UI::ButtonElement* m_bottom = nullptr;
    int32 m_offset = 0;
    std::vector<UI::TextElement*> m_rowTexts;
    std::vector<UI::ButtonElement*> m_rowButtons;
    std::vector<UI::CheckElement*> m_toggles;
};

// Moves the camera to the centre of the map cell (a cell below 0 does nothing).
void GoToCell(int32 cell);
