/*
 * Shows a window of rows onto the event log, newest entry at the bottom, and sends clicks to the
 * camera or to the log's notify switches. OnOpened finds the elements and gives them ids;
 * OnElementEvent turns those ids back into row and toggle indices. Clicks on the paging buttons
 * change just m_offset, the distance from the newest entry, and OnUpdateLayout then refills the
 * rows from it. The log is looked up again at each use and may be null, in which case the rows are
 * empty.
 */
#include "game/ui/game/EventLogUI.h"

#include "game/session/EventLog.h"
#include "game/session/GameCamera.h"
#include "game/session/GameLoop.h"
#include "game/ui/game/GameUILimits.h"
#include "game/ui/game/GameWindows.h"
#include "game/world/Map.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/DialogInstance.h"
#include "ui/TextElements.h"
#include "ui/UIConstants.h"

OBJECT_REGISTER(EventLogUI, "UI::DialogController");

namespace {
EventLog* Log() {
    GameLoop* game = GameLoop::GetRunning();
    return game ? game->GetEventLog() : nullptr;
}
}  // namespace

void GoToCell(int32 cell) {
    GameLoop* game = GameLoop::GetRunning();
    Map* map = game ? game->GetMap() : nullptr;
    if (cell < 0 || !map || !game->GetCamera()) return;
    const int32 s = map->GetSize();
    if (s <= 0) return;
    const float half = float(s / 2) - 0.5f;
    const float x = float(cell % s) - half, y = float(cell / s) - half;
    game->GetCamera()->SetLookAt(map->GetSurfacePoint(x, y, false));
}

void EventLogUI::OnOpened() {
    UI::DialogInstance* window = GetWindow();
    m_previous = window->FindElement<UI::ButtonElement>("buttonPrevious");
    m_next = window->FindElement<UI::ButtonElement>("buttonNext");
    m_bottom = window->FindElement<UI::ButtonElement>("buttonBottom");
    if (m_previous) m_previous->SetElementId(GameUI::LogPreviousId);
    if (m_next) m_next->SetElementId(GameUI::LogNextId);
    if (m_bottom) m_bottom->SetElementId(GameUI::LogBottomId);
    if (auto* close = window->FindElement<UI::ButtonElement>("buttonClose")) close->SetElementId(GameUI::LogCloseId);

    m_rowTexts.clear();
    m_rowButtons.clear();
    if (auto* table = window->FindElement<UI::TableElement>("display")) {
        // The table's children come in pairs, a button and then its text. The bound drops a last
        // child without a partner.
        for (int32 j = 0; 2 * j + 1 < table->ChildCount(); ++j) {
            auto* button = Object::Cast<UI::ButtonElement>(table->Child(2 * j));
            auto* text = Object::Cast<UI::TextElement>(table->Child(2 * j + 1));
            if (button) button->SetElementId(GameUI::LogRowFirstId + j);
            // A failed cast is stored as null too, which keeps both lists the same length and the
            // row index valid in either. Users of the lists test for null.
            m_rowButtons.push_back(button);
            m_rowTexts.push_back(text);
        }
    }
    m_offset = 0;

    m_toggles.clear();
    EventLog* log = Log();
    if (UI::Element* group = window->FindElement("notifybuttons")) {
        // Only the notify flags the log keeps get a toggle; extra children stay idle.
        for (int32 j = 0; j < group->ChildCount() && j < GameUI::LogToggleLimit; ++j) {
            auto* toggle = Object::Cast<UI::CheckElement>(group->Child(j));
            if (!toggle) continue;
            toggle->SetElementId(GameUI::LogToggleFirstId + j);
            if (log) toggle->SetChecked(log->GetNotifySwitch(j));
            m_toggles.push_back(toggle);
        }
    }
}

// Counts back from the end of the log. With 20 entries and 8 rows, offset 0 shows entries 12 to 19
// and offset 1 shows 11 to 18. With 3 entries row 0 gives -5, so the upper five rows are empty and
// rows 5 to 7 show 0 to 2. As the offset is measured from the newest entry, a growing log moves a
// page that was scrolled back.
int32 EventLogUI::GetRowEntry(int32 row) const {
    EventLog* log = Log();
    const int32 a = log ? log->GetCount() : 0;
    return a - m_offset - GetRowCount() + row;
}

void EventLogUI::OnUpdateLayout() {
    EventLog* log = Log();
    const int32 a = log ? log->GetCount() : 0;
    for (int32 i = 0; i < GetRowCount(); ++i) {
        const int32 e = GetRowEntry(i);
        UI::TextElement* text = m_rowTexts[size_t(i)];
        UI::ButtonElement* button = m_rowButtons[size_t(i)];
        if (e >= 0 && e < a) {
            const EventRecord& record = log->GetRecord(e);
            if (text) {
                text->SetParameter(0, record.text);
                text->SetColor(record.colour);
            }
            if (button) {
                // An event without a place keeps its row, but the button cannot be pressed.
                button->Enable(record.targetCell >= 0);
                button->Show();
            }
        } else {
            if (text) text->SetParameter(0, System::String());
            // An empty line shows nothing, not a button that goes nowhere.
            if (button) {
                button->Enable(false);
                button->Hide();
            }
        }
    }
    if (UI::Element* empty = GetWindow()->FindElement("textEmpty")) {
        if (a == 0) empty->Show();
        else empty->Hide();
    }
    if (m_bottom) m_bottom->Enable(m_offset > 0);
    if (m_next) m_next->Enable(m_offset > 0);
    // Older pages only while there is something older than the top row.
    if (m_previous) m_previous->Enable(HasOlder());
    // Opened where the toolbar puts it, it would lie over the status bar.
    GameWindows::KeepInFreeRows(*GetWindow());
}

// False once the top row shows entry 0, and also when the log does not fill the rows, since the
// top row's entry is then negative. This is what stops the offset from growing past the oldest
// entry.
bool EventLogUI::HasOlder() const { return GetRowCount() > 0 && GetRowEntry(0) > 0; }

void EventLogUI::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    if (type != UI::EventClick) return;
    // Closed here, it is closed in the saved game too: the save asks the interface.
    if (id == GameUI::LogCloseId) {
        GetWindow()->Close();
        return;
    }
    // One click moves the page by a single entry, not by a full page.
    if (id == GameUI::LogPreviousId && HasOlder()) ++m_offset;
    if (id == GameUI::LogNextId) --m_offset;
    // Going forward from offset 0 gives -1, which is brought back to 0 here, the same result as
    // the bottom button.
    if (m_offset < 0 || id == GameUI::LogBottomId) {
        m_offset = 0;
        return;
    }
    EventLog* log = Log();
    if (!log) return;
    const int32 toggle = id - GameUI::LogToggleFirstId;
    if (toggle >= 0 && toggle < static_cast<int32>(m_toggles.size())) {
        log->SetNotifySwitch(toggle, m_toggles[size_t(toggle)]->IsChecked());
        return;
    }
    const int32 row = id - GameUI::LogRowFirstId;
    if (row >= 0 && row < GetRowCount()) {
        const int32 e = GetRowEntry(row);
        // The entry is worked out at the time of the click, so it is checked against the log
        // again. GoToCell ignores a negative cell.
        if (e >= 0 && e < log->GetCount()) GoToCell(log->GetRecord(e).targetCell);
    }
}
