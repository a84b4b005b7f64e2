#pragma once
// The scenario list and, with its tutorial flag, the tutorial list of the main menu: one row per
// scenario of that kind; OK starts the chosen one, fresh or from the save it ships with.
#include <vector>

#include "system/String.h"
#include "ui/DialogInstance.h"

namespace UI { class BorderElement; class ButtonElement; class ImageElement; class TextElement; }
class MainMenuDialog;
class Scenario;

class ScenarioDialog : public UI::DialogInstance {
    OBJECT_TYPE(ScenarioDialog)

    enum ElementId : int32 { IdCancel = 100, IdOk = 101, IdFirstRow = 1000 };

    ScenarioDialog() = default;
    ScenarioDialog(UI::UserInterface* ui, const UI::Dialog* dialog, MainMenuDialog* menu, bool tutorials);

    void OnOpened() override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    int32 GetRowCount() const { return static_cast<int32>(m_rows.size()); }
    // The position in the whole scenario list of row j.
    int32 GetListIndex(int32 row) const { return m_rows[static_cast<size_t>(row)].listIndex; }
    int32 GetSelected() const { return m_selected; }
    // Why the last start failed (a shipped save missing or unreadable); empty when none did.
    const System::String& GetFailure() const { return m_failure; }

private:
    struct Row {
        UI::Element* element = nullptr;
        UI::BorderElement* select = nullptr;
        UI::ImageElement* icon = nullptr;
        UI::TextElement* title = nullptr;
        UI::TextElement* description = nullptr;
        Scenario* scenario = nullptr;
        int32 listIndex = -1;
    };
    void Start();

    bool m_tutorials = false;
    MainMenuDialog* m_menu = nullptr;
    int32 m_selected = -1;
    UI::ButtonElement* m_ok = nullptr;
    std::vector<Row> m_rows;
    System::String m_failure;
};
