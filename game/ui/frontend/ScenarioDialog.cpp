/*
 * Lists the scenarios whose group flag matches this window's tutorial setting and starts the
 * chosen one through the main menu. OnOpened builds m_rows, a press on a row just records its
 * index in m_selected, and OnUpdateLayout turns that index into the visible marker and the enabled
 * OK button. Start maps the row back to its place in the whole scenario list, has
 * MakeScenarioStart fill a GameStart, and hands that to the menu, as a load when it carries saved
 * state and as a new game otherwise.
 */
#include "game/ui/frontend/ScenarioDialog.h"

#include "game/data/Scenario.h"
#include "game/session/GameLoop.h"
#include "game/session/GlobalData.h"
#include "game/tutorial/ScenarioStart.h"
#include "game/ui/frontend/FrontEndIds.h"
#include "game/ui/frontend/MainMenuDialog.h"
#include "game/ui/frontend/MessageDialog.h"
#include "object/ExternalList.h"
#include "save/SavedState.h"
#include "ui/BorderElement.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/ElementDescription.h"
#include "ui/TextElements.h"
#include "ui/UIConstants.h"

OBJECT_REGISTER(ScenarioDialog, "UI::DialogInstance");

ScenarioDialog::ScenarioDialog(UI::UserInterface* ui, const UI::Dialog* dialog, MainMenuDialog* menu, bool tutorials)
    : UI::DialogInstance(ui, dialog), m_tutorials(tutorials), m_menu(menu) {}

// The buttons are wired before the list is looked up, so a window without a list, a table or a row
// template still has a working Cancel and merely shows no rows.
void ScenarioDialog::OnOpened() {
    if (auto* cancel = FindElement<UI::ButtonElement>("buttonCancel")) {
        cancel->SetElementId(IdCancel);
        cancel->SetHotKeyInput(FrontEnd::InputCancel);
    }
    m_ok = FindElement<UI::ButtonElement>("buttonOk");
    if (m_ok) {
        m_ok->SetElementId(IdOk);
        m_ok->Enable(false);
    }
    Object::ExternalList* list = GlobalData::Get() ? GlobalData::Get()->GetScenarioList() : nullptr;
    auto* table = FindElement<UI::TableElement>("tableScenario");
    const UI::ElementDescription* templ = GetDialog() ? GetDialog()->GetTemplate(0) : nullptr;
    if (!list || !table || !templ) return;
    for (int32 i = 0; i < list->GetCount(); ++i) {
        auto* scenario = Object::Cast<Scenario>(list->Get(i));
        // The scenario's group flag marks a tutorial.
        if (!scenario || scenario->GetGroupFlag() != m_tutorials) continue;
        // Row numbers are dense although list positions are not: skipped entries push nothing, so
        // j stays put. If only list entries 1 and 4 match, they become rows 0 and 1 with ids 1000
        // and 1001, and listIndex keeps the 1 and the 4.
        const int32 j = static_cast<int32>(m_rows.size());
        Row row;
        row.element = templ->CreateInstance(this);
        if (!row.element) continue;
        table->SetChild(row.element, j);
        row.element->SetFlagsOnOff(UI::FlagReceivesPresses, 0);
        row.element->SetElementId(IdFirstRow + j);
        row.icon = Object::Cast<UI::ImageElement>(row.element->FindElement("imageIcon"));
        row.title = Object::Cast<UI::TextElement>(row.element->FindElement("textTitle"));
        row.description = Object::Cast<UI::TextElement>(row.element->FindElement("textDescription"));
        row.select = Object::Cast<UI::BorderElement>(row.element->FindElement("selectSave"));
        if (row.icon) row.icon->SetSprite(UI::Sprite(scenario->GetSpriteSheet(), scenario->GetSpriteName().str()));
        if (row.title) row.title->SetText(UI::String(scenario->GetStringTable(), scenario->GetTitle()));
        if (row.description) row.description->SetText(UI::String(scenario->GetStringTable(), scenario->GetDescription()));
        row.scenario = scenario;
        row.listIndex = i;
        m_rows.push_back(row);
    }
}

void ScenarioDialog::OnUpdateLayout() {
    // With nothing selected m_selected is -1, which equals no row, so every marker is hidden and
    // OK stays disabled.
    for (int32 j = 0; j < GetRowCount(); ++j)
        if (UI::BorderElement* select = m_rows[static_cast<size_t>(j)].select) select->Hide(j != m_selected);
    if (m_ok) m_ok->Enable(m_selected >= 0);
}

void ScenarioDialog::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    // Rows answer to the press, buttons to the click. The upper bound keeps the result a valid
    // index into m_rows: with three rows, id 1002 selects row 2 and id 1003 is ignored.
    if (type == FrontEnd::EventPress && id >= IdFirstRow && id < IdFirstRow + GetRowCount()) {
        m_selected = id - IdFirstRow;
        return;
    }
    if (type != FrontEnd::EventClick) return;
    if (id == IdCancel) Close();
    else if (id == IdOk) Start();
}

void ScenarioDialog::Start() {
    if (m_selected < 0 || m_selected >= GetRowCount() || !m_menu) return;
    // The menu and MakeScenarioStart are given the position in the whole list, not the row,
    // because the row number depends on which kind this window shows.
    const int32 index = m_rows[static_cast<size_t>(m_selected)].listIndex;
    GameStart start;
    System::String error;
    if (!MakeScenarioStart(index, start, error)) {
        // A shipped save that is gone or unreadable: the menu stays, and says so.
        m_failure = error;
        MessageDialog::Notify(GetInterface(), "Dialog/Scenario.rsc:startFailed", {error});
        return;
    }
    m_failure = System::String();
    // The saved state is moved out of start, so it must not be read after this call; the return
    // also keeps the fresh start below from running as well.
    if (start.savedState) {
        m_menu->LoadGame(std::move(start.savedState), index);
        return;
    }
    m_menu->StartGame(start.townName, start.seed, start.mapSizeIndex, start.disasters, start.mapGenerator,
                      start.terrainGenerator, start.climateGenerator, index);
}
