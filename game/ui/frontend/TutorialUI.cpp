#include "game/ui/frontend/TutorialUI.h"

#include "game/session/GameLoop.h"
#include "game/session/RunGame.h"
#include "game/tutorial/TutorialData.h"
#include "game/tutorial/TutorialImages.h"
#include "game/ui/game/GameWindows.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
#include "ui/String.h"
#include "ui/TextElements.h"
#include "ui/UIConstants.h"

OBJECT_REGISTER(TutorialUI, "UI::DialogController");

namespace {
constexpr int32 EventClick = 18;

template <class T>
T* FindIn(UI::Element* container, std::string_view name) {
    return container ? Object::Cast<T>(container->FindElement(name)) : nullptr;
}

void ShowText(UI::TextElement* element, const UI::StringTable* table, const System::String& key) {
    if (!element) return;
    const UI::String text(table, key);
    element->SetText(text);
    if (text.IsValid()) element->SetFlagsOnOff(0, UI::FlagHidden);
    else element->SetFlagsOnOff(UI::FlagHidden, 0);
}
}  // namespace

void TutorialUI::OnCreated() {
    preText = FindIn<UI::TextElement>(m_container, "preText");
    postText = FindIn<UI::TextElement>(m_container, "postText");
    imageTable = FindIn<UI::TableElement>(m_container, "imageTable");
    nextButton = FindIn<UI::ButtonElement>(m_container, "nextButton");
    quitButton = FindIn<UI::ButtonElement>(m_container, "quitButton");
    if (nextButton) nextButton->SetElementId(TutorialUILimits::NextButtonId);
    if (quitButton) quitButton->SetElementId(TutorialUILimits::QuitButtonId);
    if (m_window)
        if (UI::Element* close = m_window->FindElement("buttonClose")) close->SetFlagsOnOff(UI::FlagHidden, 0);
}

void TutorialUI::OnUpdateLayout() {
    for (UI::ButtonElement* button : {nextButton, quitButton}) {
        if (!button) continue;
        const bool blocked = (button->GetFlags() & (UI::FlagUnavailable | UI::FlagTutorialLock)) != 0;
        button->SetFlagsOnOff(blocked ? UI::FlagHidden : 0, blocked ? 0 : UI::FlagHidden);
    }
    // The lesson is read beside the town's figures, so it keeps below the status bar.
    if (m_window) GameWindows::KeepInFreeRows(*m_window);
}

void TutorialUI::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    if (type == EventClick && id == TutorialUILimits::QuitButtonId) QuitToMenu();
}

void TutorialUI::ShowStep(const TutorialStep* step) {
    if (!step) return;
    ShowText(preText, step->texts, step->preTextKey);
    ShowText(postText, step->texts, step->postTextKey);
    if (!imageTable) return;
    // The table keeps its number of cells; the step's pictures fill the ones they name.
    const int32 cells = imageTable->ChildCount();
    imageTable->RemoveChildren();
    for (int32 i = 0; i < cells; ++i) imageTable->AddChild(nullptr);
    for (const auto& image : step->images) {
        if (!image) continue;
        UI::Element* made = image->CreateElement(m_window);
        if (made) imageTable->SetChild(made, image->row, image->column);   // the table deletes what it cannot place
    }
}

void TutorialUI::QuitToMenu() {
    GameLoop* game = GameLoop::GetRunning();
    if (!game) return;
    game->ReleaseSaveLoad();
    game->SetPendingLoop(CreateReturnToMenuChain());
}
