#include "game/ui/frontend/MainMenuDialog.h"

#include <cstdio>
#include <utility>

#include "audio/Scene.h"
#include "engine/MainLoop.h"
#include "game/session/GameLoop.h"
#include "game/session/GlobalData.h"
#include "game/session/MenuLoop.h"
#include "game/session/ModReload.h"
#include "game/session/RunGame.h"
#include "game/session/SessionLimits.h"
#include "game/ui/frontend/FrontEndIds.h"
#include "game/ui/frontend/MessageDialog.h"
#include "game/ui/frontend/ModDialog.h"
#include "game/ui/frontend/NewGameDialog.h"
#include "game/ui/frontend/OptionsDialog.h"
#include "game/ui/frontend/SaveLoadDialog.h"
#include "game/ui/frontend/ScenarioDialog.h"
#include "object/TypeInfo.h"
#include "save/SaveLimits.h"
#include "save/SaveLoad.h"
#include "save/SavedState.h"
#include "system/Application.h"
#include "system/Configuration.h"
#include "object/ExternalFactory.h"
#include "ui/ControlElements.h"
#include "ui/StringTable.h"
#include "ui/DialogHandle.h"
#include "ui/TextElements.h"
#include "ui/UserInterface.h"

OBJECT_REGISTER(MainMenuDialog, "UI::DialogInstance");

const char* const MainMenuDialog::NoticeRoomName = "buildNoticeRoom";

const char* const MainMenuDialog::ButtonNames[ButtonCount] = {
    "buttonNew",  "buttonResume",      "buttonLoad",     "buttonSave", "buttonOptions",
    "buttonMenu", "buttonQuit",        "buttonMod",      "buttonAchievement",
    "buttonScenario", "buttonGoal",    "buttonMap",      "buttonTutorial",
};

namespace {

// The audio channels the pause menu holds while it is open, in the order they are paused.
constexpr int32 PausedChannels[3] = {4, 3, 2};

// A window of a class the front end knows only by name (the achievement and goal windows):
// made through the type registry, then given its content.
UI::DialogInstance* CreateByName(const char* className, UI::UserInterface* ui, const UI::Dialog* resource) {
    auto* window = Object::Cast<UI::DialogInstance>(Object::Factory::CreateObject(className));
    if (!window) {
        std::fprintf(stderr, "steading: the window class %s is not in this build\n", className);
        return nullptr;
    }
    window->Create(ui, resource);
    return window;
}

}  // namespace

MainMenuDialog::MainMenuDialog(UI::UserInterface* ui, const UI::Dialog* dialog, MenuLoop* menu, GameLoop* game)
    : UI::DialogInstance(ui, dialog), m_menu(menu), m_game(game) {}

MainMenuDialog* MainMenuDialog::OpenPauseMenu(GameLoop& game) {
    UI::UserInterface* ui = game.GetUserInterface();
    if (!ui) return nullptr;
    // The Player asks again every frame the window stays inactive: one menu is enough.
    static UI::DialogHandle s_open;
    if (auto* open = s_open.Get<MainMenuDialog>(); open && open->GetInterface() == ui) return open;
    auto* menu = new MainMenuDialog(ui, LoadDialogResource("Dialog/Pause.rsc"), nullptr, &game);
    ui->AddDialog(menu);
    s_open.Reset(menu);
    return menu;
}

void MainMenuDialog::OnOpened() {
    for (int32 id = 0; id < ButtonCount; ++id)
        if (UI::Element* button = FindElement(ButtonNames[id])) button->SetElementId(id);
    auto* resume = FindElement<UI::ButtonElement>(ButtonNames[IdResume]);
    if (resume) resume->SetHotKeyInput(FrontEnd::InputCancel);

    auto hide = [this](int32 id) {
        if (UI::Element* e = FindElement(ButtonNames[id])) e->SetFlagsOnOff(FrontEnd::FlagHidden, 0);
    };
    if (m_game) {
        if (Audio::Scene* audio = m_game->GetAudioScene())
            for (int32 channel : PausedChannels) audio->Pause(channel, true);
        hide(m_game->GetScenarioIndex() >= 0 ? IdMap : IdGoal);
        if (m_game->GetFlags() & SessionLimits::FlagTutorial) {
            // A grey button says why it is grey.
            const auto* texts = Object::Cast<UI::StringTable>(
                Object::ExternalFactory::_singleton->FindOrLoad("Dialog/StringTable.rsc:pauseMenu"));
            for (auto [id, why] : {std::pair{IdSave, "SaveInLessons"}, std::pair{IdMod, "ModsInLessons"}})
                if (UI::Element* e = FindElement(ButtonNames[id])) {
                    e->Enable(false);
                    e->SetTooltip(UI::String(texts, why));
                }
        } else if (Save::SaveLoad* store = m_game->GetSaveLoad()) {
            // A save made from here (the question on leaving saves with no frame of its own)
            // shows the town as it stands behind this menu.
            store->SetKeepPicture(true);
        }
    } else {
        // Saving, goals and the map belong to a running game, and Resume (with its Cancel hot
        // key) would close the only menu there is.
        for (int32 id : {IdSave, IdGoal, IdMap, IdResume}) hide(id);
    }

    if (UI::UserInterface* ui = GetInterface()) {
        auto* notice = new UI::DialogInstance(ui, LoadDialogResource("Dialog/BuildId.rsc"), this);
        if (auto* text = notice->FindElement<UI::TextElement>("textBuildNotice")) {
            text->SetParameter(0, System::Configuration::GetVersionString(System::Configuration::CurrentVersion, true));
            text->SetParameter(1, System::String::Format("%u", System::Configuration::CurrentBuildId));
        }
        ui->AddDialog(notice);
        m_notice.Reset(notice);
        PlaceNotice();
        // A game that could not be made or read came back here: say why.
        if (!m_game) {
            const System::String why = GameLoop::TakeStartFailure();
            if (!why.IsEmpty()) MessageDialog::Notify(ui, "Dialog/MainMenu.rsc:startFailed", {why});
        }
    }
}

void MainMenuDialog::OnClosed() {
    if (!m_game) return;
    if (Save::SaveLoad* store = m_game->GetSaveLoad()) store->SetKeepPicture(false);
    if (Audio::Scene* audio = m_game->GetAudioScene())
        for (int32 channel : PausedChannels) audio->Pause(channel, false);
}

void MainMenuDialog::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    if (type != FrontEnd::EventClick) return;
    switch (id) {
    case IdResume: Close(); break;
    case IdMenu: LeaveForMenu(); break;
    case IdQuit: Quit(); break;
    default:
        if (id >= 0 && id < ButtonCount) OpenWindow(id);
        break;
    }
}

void MainMenuDialog::OpenWindow(int32 id) {
    UI::UserInterface* ui = GetInterface();
    if (!ui) return;
    UI::DialogInstance* window = nullptr;
    switch (id) {
    case IdNew: window = new NewGameDialog(ui, LoadDialogResource("Dialog/NewGame.rsc"), this); break;
    case IdLoad:
    case IdSave:
        window = new SaveLoadDialog(ui, LoadDialogResource("Dialog/SaveLoad.rsc"),
                                    id == IdSave ? SaveLoadDialog::ModeSave : SaveLoadDialog::ModeLoad, m_menu, m_game);
        break;
    case IdMap: window = new MapParamsDialog(ui, LoadDialogResource("Dialog/MapParams.rsc")); break;
    case IdOptions: window = new OptionsDialog(ui, LoadDialogResource("Dialog/Options.rsc")); break;
    case IdMod: window = new ModDialog(ui, LoadDialogResource("Dialog/Mod.rsc"), this); break;
    case IdAchievement:
        window = CreateByName("AchievementDialog", ui, LoadDialogResource("Dialog/Achievement.rsc"));
        break;
    case IdGoal: window = CreateByName("GoalDialog", ui, LoadDialogResource("Dialog/Goal.rsc")); break;
    case IdScenario:
    case IdTutorial:
        window = new ScenarioDialog(ui, LoadDialogResource(id == IdTutorial ? "Dialog/Tutorial.rsc" : "Dialog/Scenario.rsc"),
                                    this, id == IdTutorial);
        break;
    default: break;
    }
    if (!window) return;
    ui->AddDialog(window);
    Cover(window);
}

void MainMenuDialog::Cover(UI::DialogInstance* window) {
    Uncover();
    UI::Element* root = GetRoot();
    if (!root) return;
    m_covering.Reset(window);
    // The root stops taking the pointer and the hot keys; its shown children stop drawing. Only
    // those are hidden, so the buttons this menu hides for its role stay hidden afterwards.
    root->SetFlagsOnOff(FrontEnd::FlagHidden, 0);
    for (int32 i = 0; i < root->ChildCount(); ++i)
        if (UI::Element* child = root->Child(i); child && !child->IsHidden()) {
            child->SetFlagsOnOff(FrontEnd::FlagHidden, 0);
            m_coveredElements.push_back(child);
        }
}

void MainMenuDialog::Uncover() {
    m_covering.Reset();
    if (UI::Element* root = GetRoot()) root->SetFlagsOnOff(0, FrontEnd::FlagHidden);
    for (UI::Element* e : m_coveredElements) e->SetFlagsOnOff(0, FrontEnd::FlagHidden);
    m_coveredElements.clear();
}

void MainMenuDialog::OnUpdate(float) {
    if (!m_coveredElements.empty() && !m_covering.Get()) Uncover();
}

void MainMenuDialog::OnUpdateLayout() { PlaceNotice(); }

void MainMenuDialog::PlaceNotice() {
    UI::DialogInstance* notice = m_notice.Get();
    UI::Element* root = notice ? notice->GetRoot() : nullptr;
    if (!root) return;
    // It belongs to the menu: it goes when a window hides the menu.
    bool shown = !m_covering.Get();
    // Over a running town a corner of the screen is the toolbar's or the map's: the notice stands
    // in the room the pause menu keeps for it under its last button, once that has its place.
    if (UI::Element* room = m_game ? FindElement(NoticeRoomName) : nullptr) {
        const UI::Rect& r = room->GetRect();
        int32 width = 0, height = 0;
        root->GetPaddedSize(width, height);
        shown = shown && r.width > 0;
        root->SetAlign(UI::Align::Start, UI::Align::Start);
        root->SetPosition(r.x + (r.width - width) / 2, r.y + (r.height - height) / 2);
    }
    // A hidden root still lets its children draw (see Cover): they go too.
    const uint32 on = shown ? 0 : FrontEnd::FlagHidden, off = shown ? FrontEnd::FlagHidden : 0;
    root->SetFlagsOnOff(on, off);
    for (int32 i = 0; i < root->ChildCount(); ++i)
        if (UI::Element* child = root->Child(i)) child->SetFlagsOnOff(on, off);
}

bool MainMenuDialog::MayLeaveTown(const char* question, const char* tutorialQuestion) {
    if (!m_game || !m_game->HasLoaded()) return true;
    const bool canSave = !(m_game->GetFlags() & SessionLimits::FlagTutorial) && m_game->GetSaveLoad();
    // Nothing changed since the last save or load: there is nothing a save would keep.
    if (canSave && m_game->IsSavedAsItStands()) return true;
    const int32 answer = MessageDialog::Ask(GetInterface(), canSave ? question : tutorialQuestion);
    if (answer != MessageDialog::ResultYes && answer != MessageDialog::ResultNo) return false;
    return answer == MessageDialog::ResultNo || !canSave || SaveBeforeLeaving();
}

void MainMenuDialog::Quit() {
    if (!MayLeaveTown("Dialog/Pause.rsc:quitAsk", "Dialog/Pause.rsc:quitTutorial")) return;
    FinishRunningSave();
    System::Application::Quit();
}

void MainMenuDialog::LeaveForMenu() {
    if (!MayLeaveTown("Dialog/Pause.rsc:menuAsk", "Dialog/Pause.rsc:menuTutorial")) return;
    ReturnToMenu();
}

bool MainMenuDialog::SaveBeforeLeaving() {
    Save::SaveLoad* store = m_game->GetSaveLoad();
    FinishRunningSave();
    store->SetMinOperationTime(0.0f);
    if (GlobalData* global = GlobalData::Get()) global->SetSaveSprite(*store);
    store->SetSaveName(m_game->GetTownName(), Save::NameKindPlayer);
    // Not a listed slot: the town goes over its own save, or into a new one when it has none.
    if (m_game->GetOwnSaveNumber() > 0) store->SetNextSaveNumber(m_game->GetOwnSaveNumber());
    if (store->SetOperation(Save::OperationSave, -1)) FinishRunningSave();
    if (store->GetLastResult()) {
        m_game->NoteSaved(store->GetLastSavedNumber());
        return true;
    }
    // The town stays, and so does the program, until the player decides again.
    MessageDialog::Ask(GetInterface(), "Dialog/SaveLoad.rsc:saveFailed", {store->GetLastError()});
    return false;
}

void MainMenuDialog::HandOver(Engine::UpdateLoop* chain) {
    if (m_game) m_game->SetPendingLoop(chain);
    else if (m_menu) m_menu->SetPendingLoop(chain);
    else delete chain;
}

void MainMenuDialog::StartGame(const System::String& townName, int32 seed, int32 mapSizeIndex, bool disasters,
                               Object::External* mapGenerator, Object::External* terrainGenerator,
                               Object::External* climateGenerator, int32 scenarioIndex) {
    GameStart start;
    start.scenarioIndex = scenarioIndex;
    start.townName = townName;
    start.seed = seed;
    start.mapSizeIndex = mapSizeIndex;
    start.disasters = disasters;
    start.mapGenerator = mapGenerator;
    start.terrainGenerator = terrainGenerator;
    start.climateGenerator = climateGenerator;
    HandOver(CreateGameChain(new GameLoop(std::move(start))));
}

Engine::UpdateLoop* MainMenuDialog::CreateLoadChain(std::unique_ptr<Save::SavedState> state, int32 scenarioIndex,
                                                    const System::String& keptSave) {
    GameStart start;
    start.savedState = std::move(state);
    start.scenarioIndex = scenarioIndex;
    start.keptSave = keptSave;
    start.disasters = false;
    return CreateGameChain(new GameLoop(std::move(start)));
}

void MainMenuDialog::LoadGame(std::unique_ptr<Save::SavedState> state, int32 scenarioIndex, const System::String& keptSave) {
    HandOver(CreateLoadChain(std::move(state), scenarioIndex, keptSave));
}

void MainMenuDialog::FinishRunningSave() {
    Save::SaveLoad* store = m_game ? m_game->GetSaveLoad() : (m_menu ? m_menu->GetSaveLoad() : nullptr);
    // A zero step ends an operation at once; the loop is bounded all the same.
    for (int32 i = 0; store && store->GetOperation() != Save::OperationNone && i < 4; ++i) store->Update(System::Time());
}

Engine::UpdateLoop* MainMenuDialog::CreateMenuChain() {
    FinishRunningSave();
    if (m_game) m_game->ReleaseSaveLoad();
    else if (m_menu) m_menu->ReleaseSaveLoad();
    return CreateReturnToMenuChain();
}

void MainMenuDialog::ReturnToMenu() { HandOver(CreateMenuChain()); }

void MainMenuDialog::ReloadWithMods(std::unique_ptr<Save::SavedState> state, int32 scenarioIndex,
                                    const System::String& keptSave) {
    Engine::UpdateLoop* chain = m_game && state ? CreateLoadChain(std::move(state), scenarioIndex, keptSave) : CreateMenuChain();
    HandOver(CreateModReloadChain(chain));
}
