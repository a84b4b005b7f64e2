// A player's way through the front end, driven from RunGame on the headless backend with the
// game's own content: the menu, a new town made from typed and chosen values, the pause menu,
// renaming, saving, back to the menu, loading the save, and the choices remembered next time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "TestData.h"
#include "audio/Configuration.h"
#include "audio/Scene.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/MainLoop.h"
#include "game/citizen/CitizenComponent.h"
#include "game/town/TownRegistry.h"
#include "game/session/GameCamera.h"
#include "game/session/GameLoop.h"
#include "game/session/GameSettings.h"
#include "game/session/MenuLoop.h"
#include "game/session/Player.h"
#include "game/session/MenuScene.h"
#include "game/session/ModReload.h"
#include "game/session/RunGame.h"
#include "game/session/SessionLimits.h"
#include "game/terrain/Terrain.h"
#include "game/ui/frontend/MainMenuDialog.h"
#include "game/ui/frontend/MessageDialog.h"
#include "game/ui/frontend/ModDialog.h"
#include "game/ui/frontend/NewGameDialog.h"
#include "game/ui/frontend/OptionsDialog.h"
#include "game/ui/frontend/SaveLoadDialog.h"
#include "input/Configuration.h"
#include "input/KeyCodes.h"
#include "io/Modification.h"
#include "io/Persistence.h"
#include "object/ExternalFactory.h"
#include "save/SaveLoad.h"
#include "save/SavedState.h"
#include "system/Application.h"
#include "system/Configuration.h"
#include "ui/BorderElement.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/DrawList.h"
#include "ui/NumberEditElement.h"
#include "ui/SliderElement.h"
#include "ui/TextElements.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"
#include "video/Configuration.h"
#include "video/Device.h"

namespace {

// Writes the running game's state as the program's source does, and notes the hash of the body
// it wrote at that moment.
struct HashingSource : Save::StateSource {
    uint64* hash = nullptr;
    bool WriteState(Save::SavedState& state) override {
        GameLoop* game = GameLoop::GetRunning();
        if (!game || !game->Store(state)) return false;
        // The pause menu holds three sound channels while the save is written; a loaded game
        // starts with them running, as the unbroken game does once the menu closes.
        Audio::Scene* audio = game->GetAudioScene();
        for (int32 channel : {4, 3, 2}) audio->Pause(channel, false);
        *hash = GameLoop::HashBody(game->WriteBody());
        for (int32 channel : {4, 3, 2}) audio->Pause(channel, true);
        return true;
    }
};
Save::StateSource* g_realSource = nullptr;
HashingSource g_hashingSource;

// Steps run one after another, one call a frame; a step answers true once it is done.
using Step = std::function<bool(UI::UserInterface& ui)>;

class Walk : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = (std::filesystem::temp_directory_path() /
                 ("steading_frontend_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())).string();
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir + "/save");
        setenv("STEADING_SAVE_DIR", (m_dir + "/save").c_str(), 1);
        setenv("STEADING_CONFIG_DIR", (m_dir + "/config").c_str(), 1);
        setenv("STEADING_DATA_DIR", TestData::Path("../../data").c_str(), 1);
        m_backend.Install();
        System::Application::ResetQuit();
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Runs the program until the steps are done (then quits) or the frame limit ends it.
    int Run(std::vector<Step> steps, long long frames = 20000) {
        size_t next = 0;
        m_loops.clear();
        RunReport report;
        report.onLoopStarted = [this](const char* loop, long long) {
            m_loops.push_back(loop);
            // A game's body as it starts, before its first step.
            if (std::string(loop) == "game" && GameLoop::GetRunning())
                m_startHashes.push_back(GameLoop::HashBody(GameLoop::GetRunning()->WriteBody()));
        };
        report.onFrame = [&](UI::UserInterface& ui, long long) {
            if (next < steps.size() && steps[next](ui)) ++next;
            if (next == steps.size()) System::Application::Quit();
        };
        RunOptions options;
        options.headless = true;
        options.frames = frames;
        const int code = RunGame(nullptr, options, &report);
        System::Application::ResetQuit();
        m_stepsDone = next;
        return code;
    }

    static bool InMenu() { return dynamic_cast<MenuLoop*>(Engine::MainLoop::Get()->GetCurrentLoop()) != nullptr; }
    static GameLoop* Game() { return dynamic_cast<GameLoop*>(Engine::MainLoop::Get()->GetCurrentLoop()); }
    // A step that waits until the named element is open and clickable, then clicks it.
    static Step ClickWhenOpen(const char* name) {
        return [name](UI::UserInterface& ui) { return ui.Click(name); };
    }
    // The next question is answered with the button a frame after it opens: its words go to
    // asked, and whether it offered Yes to offeredYes when given. Both must outlive the question.
    static void AnswerNextQuestion(UI::UserInterface& ui, const char* button, std::string& asked,
                                   bool* offeredYes = nullptr) {
        asked.clear();
        if (offeredYes) *offeredYes = false;
        ui.SetModalPump([&asked, button, offeredYes](UI::UserInterface& modal, int32 frame) {
            if (!Engine::MainLoop::Get()->RunModalFrame()) return false;
            if (frame == 2) {
                if (auto* text = Object::Cast<UI::TextElement>(modal.FindOpenElement("textMessage")))
                    asked = text->GetText().c_str();
                if (offeredYes) *offeredYes = modal.FindOpenElement("buttonYes") != nullptr;
                EXPECT_TRUE(modal.Click(button)) << button;
            }
            return frame < 30;
        });
    }
    // A step that clicks the pause menu's "Main menu" and answers the question with Leave.
    static Step LeaveForMenu() {
        return [](UI::UserInterface& ui) {
            ui.SetModalPump([](UI::UserInterface& modal, int32 frame) {
                if (!Engine::MainLoop::Get()->RunModalFrame()) return false;
                if (frame == 2) { EXPECT_TRUE(modal.Click("buttonNo")); }
                return frame < 30;
            });
            const bool clicked = ui.Click("buttonMenu");
            ui.SetModalPump(nullptr);
            return clicked;
        };
    }
    // The New town window offers another seed each time it opens: a walk types its own, so that
    // every run plays the same map and a failure can be played again. Without a name the town
    // keeps the one the window offers.
    static Step StartTown(const char* name) {
        return [name](UI::UserInterface& ui) {
            if (!ui.FindOpenElement("editSeed")) return false;
            if (name) Retype(ui, "editName", name);
            Retype(ui, "editSeed", "4242");
            return ui.Click("buttonOk");
        };
    }
    // Clears an edit field and types into it, as a player would with the keys.
    static void Retype(UI::UserInterface& ui, const char* name, const char* text) {
        ASSERT_TRUE(ui.Click(name)) << name;
        ui.InjectKey(UI::EditKeyEnd);
        for (int i = 0; i < 40; ++i) ui.InjectKey(UI::EditKeyBackspace);
        ASSERT_TRUE(ui.Type(name, text)) << name;
        ui.SetFocus(nullptr);
    }

    Headless::HeadlessBackend m_backend;
    std::string m_dir;
    std::vector<std::string> m_loops;
    size_t m_stepsDone = 0;
    std::vector<uint64> m_startHashes;
};


bool Shown(UI::UserInterface& ui, const char* name) {
    UI::Element* e = ui.FindOpenElement(name);
    return e && e->IsVisible();
}

TEST_F(Walk, NewTownPauseRenameSaveBackToMenuAndLoadIt) {
    uint64 savedHash = 0;
    int32 idle = 0;
    std::vector<Step> steps = {
        // The main menu over its scene, with the build notice and without the game's buttons.
        [](UI::UserInterface& ui) {
            if (!InMenu() || !ui.FindOpenElement("textBuildNotice")) return false;
            auto* notice = Object::Cast<UI::TextElement>(ui.FindOpenElement("textBuildNotice"));
            EXPECT_NE(notice->GetText().Find(
                          System::Configuration::GetVersionString(System::Configuration::CurrentVersion, true).c_str()),
                      -1);
            for (const char* hidden : {"buttonSave", "buttonResume", "buttonMap", "buttonGoal"})
                EXPECT_FALSE(Shown(ui, hidden)) << hidden;
            return true;
        },
        ClickWhenOpen("buttonNew"),
        [](UI::UserInterface& ui) {
            if (!ui.FindOpenElement("editName")) return false;
            Retype(ui, "editName", "Quillmere");
            Retype(ui, "editSeed", "4242");
            EXPECT_TRUE(ui.Pick("comboCondition", 0));
            EXPECT_TRUE(ui.Pick("comboTerrain", 0));
            EXPECT_TRUE(ui.Pick("comboTerrainSize", 0));
            EXPECT_TRUE(ui.Pick("comboClimate", 2));
            EXPECT_TRUE(ui.Pick("comboDisaster", 1));
            return true;
        },
        ClickWhenOpen("buttonOk"),
        // The game made of exactly those values.
        [](UI::UserInterface&) {
            GameLoop* game = Game();
            if (!game) return false;
            EXPECT_TRUE(game->HasLoaded()) << game->GetLoadError().c_str();
            EXPECT_EQ(game->GetTownName(), System::String("Quillmere"));
            EXPECT_EQ(game->GetSeed(), 4242);
            EXPECT_EQ(game->GetMapSizeIndex(), 0);
            EXPECT_NE(game->GetFlags() & 0x40u, 0u);
            EXPECT_EQ(GameSettings::Current().lastClimate, 2);
            EXPECT_EQ(GameSettings::Current().lastDisaster, 1);
            game->GetPlayer()->paused = false;
            game->GetPlayer()->gameSpeed = 10;
            return true;
        },
        [&idle](UI::UserInterface&) { return ++idle > 120; },
        // The pause menu holds the sound; Cancel closes it and the sound comes back.
        [](UI::UserInterface& ui) {
            GameLoop* game = Game();
            // The Player's menu command, as the toolbar's menu button gives it.
            game->GetPlayer()->OpenPauseMenu();
            game->GetPlayer()->OpenPauseMenu();
            ui.Update(0.0f);
            int32 menus = 0;
            for (UI::DialogInstance* d = ui.GetFirstDialog(); d; d = ui.GetNextDialog(d))
                menus += Object::Cast<MainMenuDialog>(d) ? 1 : 0;
            EXPECT_EQ(menus, 1) << "asked twice, opened once";
            EXPECT_TRUE(game->GetAudioScene()->IsPaused(2));
            EXPECT_TRUE(game->GetAudioScene()->IsPaused(4));
            EXPECT_TRUE(Shown(ui, "buttonMap"));
            EXPECT_FALSE(Shown(ui, "buttonGoal")) << "a free game has no goals";
            ui.PressInput(8);
            return true;
        },
        [](UI::UserInterface& ui) {
            if (ui.FindOpenElement("buttonResume")) return false;
            EXPECT_FALSE(Game()->GetAudioScene()->IsPaused(2));
            MainMenuDialog::OpenPauseMenu(*Game());
            return true;
        },
        ClickWhenOpen("buttonMap"),
        [](UI::UserInterface& ui) {
            if (!ui.FindOpenElement("numberSeed")) return false;
            Retype(ui, "editName", "Quillmere Cross");
            return ui.Click("buttonOk");
        },
        [](UI::UserInterface& ui) {
            EXPECT_EQ(Game()->GetTownName(), System::String("Quillmere Cross"));
            return ui.Click("buttonSave");
        },
        // The empty slot is chosen at first: saving there asks nothing.
        [&savedHash](UI::UserInterface& ui) {
            auto* save = Object::Cast<UI::ButtonElement>(ui.FindOpenElement("buttonSave"));
            auto* table = ui.FindOpenElement("tableSaveList");
            if (!save || !table || !save->IsEnabled() || !save->IsVisible()) return false;
            g_realSource = Save::SaveLoad::GetStateSource();
            g_hashingSource.hash = &savedHash;
            Save::SaveLoad::SetStateSource(&g_hashingSource);
            return ui.Click("buttonSave");
        },
        [](UI::UserInterface& ui) {
            if (ui.FindOpenElement("tableSaveList")) return false;
            Save::SaveLoad::SetStateSource(g_realSource);
            return true;
        },
        // Just saved: leave without saving again.
        LeaveForMenu(),
        [](UI::UserInterface&) { return InMenu(); },
        ClickWhenOpen("buttonLoad"),
        [](UI::UserInterface& ui) {
            auto* load = Object::Cast<UI::ButtonElement>(ui.FindOpenElement("buttonLoad"));
            auto* name = Object::Cast<UI::TextElement>(ui.FindOpenElement("labelSaveName"));
            if (!load || !load->IsVisible() || !name || ui.FindOpenElement("textPleaseWait")->IsVisible()) return false;
            EXPECT_NE(name->GetText().Find("Quillmere Cross"), -1) << name->GetText().c_str();
            EXPECT_TRUE(ui.Click("imageSaveIcon"));
            return true;
        },
        // From the menu nothing is asked.
        ClickWhenOpen("buttonLoad"),
        [](UI::UserInterface&) {
            GameLoop* game = Game();
            if (!game) return false;
            EXPECT_TRUE(game->HasLoaded()) << game->GetLoadError().c_str();
            EXPECT_EQ(game->GetTownName(), System::String("Quillmere Cross"));
            return true;
        },
    };
    EXPECT_EQ(Run(steps), 0);
    EXPECT_EQ(m_stepsDone, steps.size()) << "stopped before step " << m_stepsDone;
    ASSERT_EQ(m_startHashes.size(), 2u);
    EXPECT_EQ(savedHash, m_startHashes[1]);

    // The next start remembers the choices of the new-game window.
    std::vector<Step> again = {
        ClickWhenOpen("buttonNew"),
        [](UI::UserInterface& ui) {
            auto* climate = Object::Cast<UI::ComboElement>(ui.FindOpenElement("comboClimate"));
            if (!climate) return false;
            EXPECT_EQ(climate->GetCurrentItem(), 2);
            EXPECT_EQ(Object::Cast<UI::ComboElement>(ui.FindOpenElement("comboDisaster"))->GetCurrentItem(), 1);
            return true;
        },
    };
    EXPECT_EQ(Run(again), 0);
    EXPECT_EQ(m_stepsDone, again.size());
}

// Every broken save is refused in the window, which stays open and says why, while the game that
// runs goes on; a disk that fails mid-save keeps the window and the old file.
TEST_F(Walk, BrokenSavesAndAFailingDiskLoseNothing) {
    GameLoop* running = nullptr;
    std::string goodFile;
    std::string goodBytes;
    std::string longName;
    for (int32 i = 0; i < 20; ++i) longName += "Longacre " + std::string(1, char('a' + i));
    auto readAll = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    auto saveFiles = [this]() {
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(m_dir + "/save"))
            if (e.path().extension() == ".sav") files.push_back(e.path().string());
        return files;
    };
    // Modal questions are answered Yes a frame after they open.
    auto answerYes = [](UI::UserInterface& ui) {
        ui.SetModalPump([](UI::UserInterface& modal, int32 frame) {
            if (frame == 2) { EXPECT_TRUE(modal.Click("buttonYes")); }
            return frame < 60;
        });
    };
    auto idleWindow = [](UI::UserInterface& ui, const char* button) {
        auto* b = Object::Cast<UI::ButtonElement>(ui.FindOpenElement(button));
        auto* wait = ui.FindOpenElement("textPleaseWait");
        return b && b->IsVisible() && wait && !wait->IsVisible() && ui.FindOpenElement("tableSaveList");
    };
    auto notice = [](UI::UserInterface& ui) {
        auto* text = Object::Cast<UI::TextElement>(ui.FindOpenElement("textMessage"));
        return text ? std::string(text->GetText().c_str()) : std::string();
    };
    std::vector<Step> steps = {
        ClickWhenOpen("buttonNew"),
        StartTown(nullptr),
        [&running](UI::UserInterface&) {
            running = Game();
            if (!running) return false;
            MainMenuDialog::OpenPauseMenu(*running);
            return true;
        },
        ClickWhenOpen("buttonSave"),
        [&](UI::UserInterface& ui) { return idleWindow(ui, "buttonSave") && ui.Click("buttonSave"); },
        [&](UI::UserInterface& ui) {
            if (ui.FindOpenElement("tableSaveList")) return false;
            std::vector<std::string> files = saveFiles();
            EXPECT_EQ(files.size(), 1u);
            goodFile = files.at(0);
            goodBytes = readAll(goodFile);
            return ui.Click("buttonSave");
        },
        // Over the save, with the disk failing after 64 bytes.
        [&](UI::UserInterface& ui) {
            if (!idleWindow(ui, "buttonSave")) return false;
            EXPECT_TRUE(ui.Click("imageSaveIcon"));   // row 0 is the empty slot: its icon comes first
            auto* icons = ui.FindOpenElement("tableSaveList");
            UI::Element* second = icons->Child(1) ? icons->Child(1)->FindElement("imageSaveIcon") : nullptr;
            EXPECT_NE(second, nullptr);
            Save::SaveLoad::SetWriteFailureAfter(64);
            answerYes(ui);
            ui.SendEvent(second, 2);
            return ui.Click("buttonSave");
        },
        [&](UI::UserInterface& ui) {
            if (!idleWindow(ui, "buttonSave") || notice(ui).empty()) return false;
            Save::SaveLoad::SetWriteFailureAfter(-1);
            EXPECT_NE(notice(ui).find("could not be saved"), std::string::npos) << notice(ui);
            EXPECT_EQ(readAll(goodFile), goodBytes) << "the old save is whole";
            EXPECT_TRUE(ui.Click("buttonOk"));
            EXPECT_TRUE(ui.Click("buttonCancel"));
            // Broken copies beside the good one: cut short, damaged inside, not ours at all.
            const std::string dir = m_dir + "/save/";
            std::filesystem::copy_file(goodFile, dir + "Save0090.sav");
            std::filesystem::resize_file(dir + "Save0090.sav", goodBytes.size() / 2);
            std::string damaged = goodBytes;
            for (size_t i = damaged.size() / 2; i < damaged.size() / 2 + 16; ++i) damaged[i] ^= 0x5A;
            std::ofstream(dir + "Save0091.sav", std::ios::binary) << damaged;
            std::ofstream(dir + "Save0092.sav", std::ios::binary) << "GIF89a not a save at all";
            std::ofstream(dir + "Save0094.sav", std::ios::binary).flush();   // empty
            // And one from a later version of the game, an hour older than the good one.
            Save::SaveInfo later;
            std::vector<uint8> body;
            System::String error;
            EXPECT_TRUE(Save::SaveLoad::ReadSaveFile(goodFile.c_str(), later, &body, error)) << error.c_str();
            EXPECT_EQ(later.writerVersion, SessionLimits::BodyVersion);
            later.writerVersion = SessionLimits::BodyVersion + 1;
            later.date = System::DateTime(later.date.GetSeconds() - 3600);
            EXPECT_TRUE(Save::SaveLoad::WriteSaveFile((dir + "Save0093.sav").c_str(), later, body, error)) << error.c_str();
            // And a good one of a 200-letter name, an hour older still.
            Save::SaveInfo named = later;
            named.writerVersion = SessionLimits::BodyVersion;
            named.date = System::DateTime(later.date.GetSeconds() - 3600);
            named.name = longName.c_str();
            EXPECT_TRUE(Save::SaveLoad::WriteSaveFile((dir + "Save0095.sav").c_str(), named, body, error)) << error.c_str();
            return true;
        },
        ClickWhenOpen("buttonLoad"),
        [&](UI::UserInterface& ui) {
            if (!idleWindow(ui, "buttonLoad")) return false;
            auto* table = ui.FindOpenElement("tableSaveList");
            auto* load = Object::Cast<UI::ButtonElement>(ui.FindOpenElement("buttonLoad"));
            // The readable save first, then the later game's, listed as newer, then the four
            // broken ones; each greyed and not loadable, and saying why (the slot and the grey
            // Load alike), in the store's words without the save folder.
            auto* newerDate = Object::Cast<UI::TextElement>(table->Child(1)->FindElement("labelSaveDate"));
            EXPECT_NE(newerDate->GetText().Find("newer version"), -1) << newerDate->GetText().c_str();
            // The long name stays in its slot, cut short with an ellipsis and whole under the
            // pointer, above its own date.
            UI::Element* namedCell = table->Child(2);
            auto* name = Object::Cast<UI::TextElement>(namedCell->FindElement("labelSaveName"));
            auto* date = Object::Cast<UI::TextElement>(namedCell->FindElement("labelSaveDate"));
            const std::string shown = name->GetText().c_str();
            EXPECT_TRUE(shown.size() > 3 && shown.size() < longName.size() && shown.compare(shown.size() - 3, 3, "\xE2\x80\xA6") == 0 &&
                        longName.compare(0, shown.size() - 3, shown, 0, shown.size() - 3) == 0) << shown;
            EXPECT_EQ(namedCell->GetTooltip().ToString().c_str(), longName);
            EXPECT_LE(date->GetScreenRect().y + date->GetScreenRect().height,
                      namedCell->GetScreenRect().y + namedCell->GetScreenRect().height) << "the date within the slot";
            EXPECT_LE(name->GetScreenRect().y + name->GetScreenRect().height, date->GetScreenRect().y);
            std::vector<std::string> whys;
            for (int32 row : {1, 3, 4, 5, 6}) {
                UI::Element* cell = table->Child(row);
                EXPECT_EQ(cell->FindElement("imageCorrupt")->IsVisible(), row != 1) << row;
                ui.SendEvent(cell->FindElement("imageSaveIcon"), 2);
                ui.Update(0.0f);
                EXPECT_FALSE(load->IsEnabled()) << row;
                const std::string why = cell->GetTooltip().ToString().c_str();
                EXPECT_EQ(load->GetTooltip().ToString().c_str(), why) << row;
                EXPECT_EQ(why.find(m_dir), std::string::npos) << why;
                whys.push_back(why);
            }
            EXPECT_NE(whys[0].find("Cannot be loaded: made by a newer version"), std::string::npos) << whys[0];
            for (const char* cause : {"bytes where the header announces", "checksum mismatch",
                                      "not a saved game of this program"}) {
                const size_t found = static_cast<size_t>(std::count_if(whys.begin() + 1, whys.end(), [&](const std::string& w) {
                    return w.rfind("Cannot be loaded: ", 0) == 0 && w.find(cause) != std::string::npos;
                }));
                EXPECT_EQ(found, std::string(cause) == "not a saved game of this program" ? 2u : 1u)
                    << cause << " (a text file and an empty one are not saves)";
            }
            // The good one, deleted after the list was made.
            ui.SendEvent(table->Child(0)->FindElement("imageSaveIcon"), 2);
            ui.Update(0.0f);
            EXPECT_TRUE(load->IsEnabled());
            EXPECT_FALSE(load->GetTooltip().IsValid()) << "a loadable save's Load says nothing";
            std::filesystem::remove(goodFile);
            answerYes(ui);
            return ui.Click("buttonLoad");
        },
        [&](UI::UserInterface& ui) {
            if (!idleWindow(ui, "buttonLoad") || notice(ui).empty()) return false;
            EXPECT_NE(notice(ui).find("could not be loaded"), std::string::npos) << notice(ui);
            EXPECT_EQ(Game(), running) << "the running game stays";
            EXPECT_EQ(running->GetPendingLoop(), nullptr);
            return true;
        },
    };
    EXPECT_EQ(Run(steps), 0);
    EXPECT_EQ(m_stepsDone, steps.size()) << "stopped before step " << m_stepsDone;
    Save::SaveLoad::SetWriteFailureAfter(-1);
}

// A town holding a number its load would refuse (a citizen's hunger gone NaN) is never reported
// saved: the autosave says it failed and why, and so does the save window, which stays open;
// no file is written by either.
TEST_F(Walk, ATownItsLoadWouldRefuseIsNeitherSavedNorAutosaved) {
    auto saveFiles = [this]() {
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(m_dir + "/save")) files.push_back(e.path().string());
        return files;
    };
    auto notice = [](UI::UserInterface& ui) {
        auto* text = Object::Cast<UI::TextElement>(ui.FindOpenElement("textMessage"));
        return text ? std::string(text->GetText().c_str()) : std::string();
    };
    auto idleWindow = [](UI::UserInterface& ui) {
        auto* b = Object::Cast<UI::ButtonElement>(ui.FindOpenElement("buttonSave"));
        auto* wait = ui.FindOpenElement("textPleaseWait");
        return b && b->IsVisible() && wait && !wait->IsVisible() && ui.FindOpenElement("tableSaveList");
    };
    AutoSaveDialog* autosave = nullptr;
    GameLoop* running = nullptr;
    std::vector<Step> steps = {
        ClickWhenOpen("buttonNew"),
        StartTown(nullptr),
        [&](UI::UserInterface& ui) {
            running = Game();
            if (!running || !running->HasLoaded() || running->GetTownRegistry()->CountCitizens() == 0) return false;
            running->GetTownRegistry()->GetCitizen(0)->hunger = std::numeric_limits<float>::quiet_NaN();
            for (UI::DialogInstance* d = ui.GetFirstDialog(); d && !autosave; d = ui.GetNextDialog(d))
                autosave = Object::Cast<AutoSaveDialog>(d);
            EXPECT_NE(autosave, nullptr);
            return autosave && autosave->Autosave();
        },
        [&](UI::UserInterface& ui) {
            if (notice(ui).empty()) return false;
            EXPECT_NE(notice(ui).find("The autosave failed"), std::string::npos) << notice(ui);
            EXPECT_NE(notice(ui).find("a number (hunger) is not finite and cannot be saved"), std::string::npos) << notice(ui);
            EXPECT_EQ(autosave->GetFailureReports(), 1);
            EXPECT_TRUE(saveFiles().empty());
            EXPECT_TRUE(ui.Click("buttonOk"));
            MainMenuDialog::OpenPauseMenu(*running);
            return true;
        },
        ClickWhenOpen("buttonSave"),
        [&](UI::UserInterface& ui) { return idleWindow(ui) && ui.Click("buttonSave"); },
        [&](UI::UserInterface& ui) {
            if (!idleWindow(ui) || notice(ui).empty()) return false;
            EXPECT_NE(notice(ui).find("The town could not be saved"), std::string::npos) << notice(ui);
            EXPECT_NE(notice(ui).find("hunger"), std::string::npos) << notice(ui);
            EXPECT_TRUE(saveFiles().empty());
            EXPECT_TRUE(ui.Click("buttonOk"));
            EXPECT_TRUE(ui.FindOpenElement("tableSaveList")) << "the save window stays open";
            return ui.Click("buttonCancel");
        },
    };
    EXPECT_EQ(Run(steps), 0);
    EXPECT_EQ(m_stepsDone, steps.size()) << "stopped before step " << m_stepsDone;
}

// Options: the sound is heard at once, OK keeps everything in the settings file for the next
// start; rebinding asks before taking another input's key, and "Unbind" empties the slot.
TEST_F(Walk, OptionsAreKeptAndRebindingAsksFirst) {
    auto slider = [](UI::UserInterface& ui, const char* name, float value) {
        auto* s = Object::Cast<UI::SliderElement>(ui.FindOpenElement(name));
        ASSERT_NE(s, nullptr) << name;
        s->SetValue(value);
        ui.SendEvent(s, 23);
    };
    std::vector<Step> first = {
        ClickWhenOpen("buttonOptions"),
        [&](UI::UserInterface& ui) {
            if (!ui.FindOpenElement("sliderUIScale")) return false;
            slider(ui, "sliderMusic", 40.0f);
            EXPECT_EQ(Audio::Configuration::Get()->m_musicVolume, 40) << "heard at once";
            EXPECT_TRUE(ui.Click("tabGame"));
            slider(ui, "sliderUIScale", 125.0f);
            EXPECT_TRUE(ui.Pick("comboAutosave", 7));
            return ui.Click("buttonOk");
        },
        [](UI::UserInterface& ui) { return ui.FindOpenElement("sliderUIScale") == nullptr; },
    };
    EXPECT_EQ(Run(first), 0);
    EXPECT_EQ(m_stepsDone, first.size());
    EXPECT_TRUE(std::filesystem::exists(m_dir + "/config/settings.ini"));

    // The prompt is answered from the keyboard of the headless backend, or by its Yes button.
    int32 rebindRow = 9 - OptionsDialog::FirstListedInput;   // "RotateLeft"
    auto promptAnswers = [this](UI::UserInterface& ui, int32 key, const char* button, const char* then) {
        ui.SetModalPump([this, key, button, then](UI::UserInterface& modal, int32 frame) {
            if (!Engine::MainLoop::Get()->RunModalFrame()) return false;
            if (key >= 0 && frame == 1) m_backend.SetKey(key, true);
            if (key >= 0 && frame == 3) m_backend.SetKey(key, false);
            if (button && frame == 2) { EXPECT_TRUE(modal.Click(button)); }
            // The question that may follow (inputBound).
            if (then && frame == 6) modal.Click(then);
            return frame < 30;
        });
    };
    auto cell = [rebindRow](UI::UserInterface& ui) {
        return ui.FindOpenElement("inputList")->Child(3 * rebindRow + 1);
    };
    Input::KeyMap* keys = nullptr;
    std::vector<Step> second = {
        [&](UI::UserInterface&) {
            if (!InMenu()) return false;
            EXPECT_EQ(GameSettings::Current().uiScale, 125);
            EXPECT_EQ(GameSettings::Current().autosaveInterval, 7);
            EXPECT_EQ(AutoSaveDialog::MinutesFor(GameSettings::Current().autosaveInterval), 60);
            EXPECT_EQ(Audio::Configuration::Get()->m_musicVolume, 40);
            keys = &Input::Configuration::Get()->GetKeyMap();
            return true;
        },
        ClickWhenOpen("buttonOptions"),
        // A key nobody has: bound at once.
        [&](UI::UserInterface& ui) {
            if (!ui.FindOpenElement("inputList")) return false;
            int32 free = Input::KeyA;
            while (keys->GetIdForDeviceInput(Input::DeviceKeyboard, free) >= 0) ++free;
            promptAnswers(ui, free, nullptr, nullptr);
            ui.SendEvent(cell(ui), 18);
            EXPECT_EQ(keys->GetIdForDeviceInput(Input::DeviceKeyboard, free), 9);
            EXPECT_EQ(keys->GetInputForId(9, 0), free);
            // Another input's key, refused with "No": both keep theirs.
            const int32 taken = keys->GetInputForId(10, 0);
            promptAnswers(ui, taken, nullptr, "buttonNo");
            ui.SendEvent(cell(ui), 18);
            EXPECT_EQ(keys->GetInputForId(10, 0), taken);
            EXPECT_EQ(keys->GetInputForId(9, 0), free);
            // Taken with "Yes": it moves.
            promptAnswers(ui, taken, nullptr, "buttonYes");
            ui.SendEvent(cell(ui), 18);
            EXPECT_EQ(keys->GetIdForDeviceInput(Input::DeviceKeyboard, taken), 9);
            EXPECT_NE(keys->GetInputForId(10, 0), taken);
            // "Unbind" on the prompt empties the slot.
            promptAnswers(ui, -1, "buttonYes", nullptr);
            ui.SendEvent(cell(ui), 18);
            EXPECT_LT(keys->GetDeviceForId(9, 0), 0);
            ui.SetModalPump(nullptr);
            return ui.Click("buttonCancel");
        },
    };
    EXPECT_EQ(Run(second), 0);
    EXPECT_EQ(m_stepsDone, second.size());
}

// The release of a button held before the prompt opened, or of a click on the prompt's own
// buttons, is not a new key; a key pressed and let go while it is open is.
TEST_F(Walk, TheKeyPromptTakesOnlyAPressMadeWhileItIsOpen) {
    std::vector<Step> steps = {
        [&](UI::UserInterface& ui) {
            if (!InMenu()) return false;
            m_backend.SetMouseButton(Input::MouseLeft, true);
            Engine::MainLoop::Get()->RunModalFrame();
            OptionInputBindDialog prompt(&ui, LoadDialogResource("Dialog/Options.rsc:inputBind"));
            ui.SetModalPump([this](UI::UserInterface&, int32 frame) {
                if (!Engine::MainLoop::Get()->RunModalFrame()) return false;
                if (frame == 1) m_backend.SetMouseButton(Input::MouseLeft, false);
                if (frame == 3) m_backend.SetKey(Input::KeyA + 7, true);
                if (frame == 5) m_backend.SetKey(Input::KeyA + 7, false);
                return frame < 30;
            });
            EXPECT_EQ(ui.ShowDialog(&prompt), MessageDialog::ResultOk);
            EXPECT_EQ(prompt.GetDevice(), Input::DeviceKeyboard);
            EXPECT_EQ(prompt.GetCode(), Input::KeyA + 7);
            ui.SetModalPump(nullptr);
            return true;
        },
    };
    EXPECT_EQ(Run(steps), 0);
    EXPECT_EQ(m_stepsDone, steps.size());
}

// The menu's backdrop: one of its scenes, a camera that sways within its bounds, terrain buffers
// given up and rebuilt with the video device; and ten trips between menu and game leave the
// device with what it had after the first.
TEST_F(Walk, MenuSceneSwayVideoLossAndTenTripsToAGame) {
    float lowest = 1e9f, highest = -1e9f;
    int32 frames = 0;
    std::vector<int32> buffersAtMenu, imagesAtMenu;
    std::vector<Step> steps = {
        [&](UI::UserInterface&) {
            auto* menu = dynamic_cast<MenuLoop*>(Engine::MainLoop::Get()->GetCurrentLoop());
            if (!menu) return false;
            EXPECT_GE(menu->GetSceneNumber(), 0);
            EXPECT_LT(menu->GetSceneNumber(), SessionLimits::MenuSceneCount);
            if (!menu->GetScene()) return true;   // a scene number the content lacks shows the bare menu
            const float yaw = menu->GetCamera()->GetYaw() - menu->GetBaseYaw();
            lowest = std::min(lowest, yaw);
            highest = std::max(highest, yaw);
            return ++frames >= 240;
        },
        [&](UI::UserInterface&) {
            auto* menu = dynamic_cast<MenuLoop*>(Engine::MainLoop::Get()->GetCurrentLoop());
            Video::Device& device = Video::Device::Get();
            const int32 before = device.GetLiveBufferCount();
            menu->OnVideoError();
            if (menu->GetScene() && menu->GetScene()->terrain) { EXPECT_LT(device.GetLiveBufferCount(), before); }
            menu->OnVideoRestart();
            EXPECT_EQ(device.GetLiveBufferCount(), before);
            return true;
        },
    };
    for (int32 trip = 0; trip < 10; ++trip) {
        steps.push_back([&](UI::UserInterface& ui) {
            if (!InMenu() || !ui.FindOpenElement("buttonNew")) return false;
            buffersAtMenu.push_back(Video::Device::Get().GetLiveBufferCount());
            imagesAtMenu.push_back(Video::Device::Get().GetLiveImageCount());
            return ui.Click("buttonNew");
        });
        steps.push_back(StartTown(nullptr));
        steps.push_back([](UI::UserInterface&) {
            if (!Game()) return false;
            MainMenuDialog::OpenPauseMenu(*Game());
            return true;
        });
        steps.push_back(LeaveForMenu());
    }
    steps.push_back([&](UI::UserInterface& ui) {
        if (!InMenu() || !ui.FindOpenElement("buttonNew")) return false;
        buffersAtMenu.push_back(Video::Device::Get().GetLiveBufferCount());
        imagesAtMenu.push_back(Video::Device::Get().GetLiveImageCount());
        return true;
    });
    EXPECT_EQ(Run(steps, 60000), 0);
    ASSERT_EQ(m_stepsDone, steps.size()) << "stopped before step " << m_stepsDone;
    if (frames > 0) {
        EXPECT_GE(lowest, -SessionLimits::MenuSwayAmplitude - 1e-3f);
        EXPECT_LE(highest, SessionLimits::MenuSwayAmplitude + 1e-3f);
        EXPECT_LT(lowest, highest) << "the camera sways";
    }
    ASSERT_EQ(buffersAtMenu.size(), 11u);
    for (size_t i = 2; i < buffersAtMenu.size(); ++i) {
        EXPECT_EQ(buffersAtMenu[i], buffersAtMenu[1]) << "trip " << i;
        EXPECT_EQ(imagesAtMenu[i], imagesAtMenu[1]) << "trip " << i;
    }
}

// Two installed mods that bring the same file, and a saved list naming a third that is gone:
// the window names the missing one, shows the clash only while both are on, moves a mod to the
// top, and OK keeps the list and reloads the menu.
TEST_F(Walk, ModsListedSwitchedReorderedAndKept) {
    const std::string mods = m_dir + "/save/Mods";
    for (const char* mod : {"Alder", "Birch"}) {
        std::filesystem::create_directories(mods + "/" + mod + "/Dialog");
        std::ofstream(mods + "/" + mod + "/mod.rsc")
            << "Modification {\n    name = \"" << mod << " paths\"  author = \"Wren\"  version = 65536  revision = 3\n}\n";
        std::ofstream(mods + "/" + mod + "/Dialog/Signs.rsc") << "# a sign\n";
    }
    std::ofstream(mods + "/mods.list") << "+ Birch\n- Gone\n- Alder\n";
    IO::Modification::RefreshList();
    auto rowText = [](UI::UserInterface& ui, int32 row, const char* name) {
        UI::Element* cell = ui.FindOpenElement("tableMods")->Child(row);
        return std::string(Object::Cast<UI::TextElement>(cell->FindElement(name))->GetText().c_str());
    };
    auto conflictShown = [](UI::UserInterface& ui, int32 row) {
        return ui.FindOpenElement("tableMods")->Child(row)->FindElement("imageConflict")->IsVisible();
    };
    size_t menusBefore = 0;
    std::vector<Step> steps = {
        ClickWhenOpen("buttonMod"),
        [&](UI::UserInterface& ui) {
            if (!ui.FindOpenElement("tableMods")) return false;
            auto* notice = Object::Cast<UI::TextElement>(ui.FindOpenElement("textMessage"));
            EXPECT_TRUE(notice && std::string(notice->GetText().c_str()).find("Gone") != std::string::npos);
            EXPECT_TRUE(ui.Click("buttonOk")) << "the notice closes";
            EXPECT_EQ(ui.FindOpenElement("tableMods")->ChildCount(), 2);
            EXPECT_EQ(rowText(ui, 0, "textModName"), "Birch paths");
            EXPECT_EQ(rowText(ui, 1, "textModName"), "Alder paths");
            EXPECT_NE(rowText(ui, 0, "textModVersion").find("3 (0.1.0)"), std::string::npos) << rowText(ui, 0, "textModVersion");
            EXPECT_FALSE(conflictShown(ui, 0)) << "one mod on clashes with nothing";
            // Alder on: both clash.
            auto* check = Object::Cast<UI::CheckElement>(ui.FindOpenElement("tableMods")->Child(1)->FindElement("checkLoaded"));
            check->SetChecked(true);
            ui.SendEvent(check, 18);
            EXPECT_TRUE(conflictShown(ui, 0));
            EXPECT_TRUE(conflictShown(ui, 1));
            EXPECT_EQ(ui.FindOpenElement("tableMods")->Child(0)->GetBorder()->GetColor(), ModDialog::ConflictColour);
            // The last to the top.
            ui.SendEvent(ui.FindOpenElement("tableMods")->Child(1)->FindElement("buttonTop"), 18);
            EXPECT_EQ(rowText(ui, 0, "textModName"), "Alder paths");
            menusBefore = m_loops.size();
            ui.SetModalPump([](UI::UserInterface& modal, int32 frame) {
                if (frame == 2) { EXPECT_TRUE(modal.Click("buttonYes")); }
                return frame < 30;
            });
            return true;
        },
        ClickWhenOpen("buttonOk"),
        [&](UI::UserInterface&) { return m_loops.size() > menusBefore + 1 && InMenu(); },
    };
    EXPECT_EQ(Run(steps), 0);
    EXPECT_EQ(m_stepsDone, steps.size()) << "stopped before step " << m_stepsDone;
    std::ifstream in(mods + "/mods.list");
    const std::string list((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_LT(list.find("+ Alder"), list.find("+ Birch")) << list;
    IO::Modification::RefreshList();
}

// A mod reload in a game: the town goes on from a snapshot that waits among the saves until the
// reloaded game runs.
TEST_F(Walk, AModReloadKeepsTheTownAsASaveUntilItRunsAgain) {
    const std::string mods = m_dir + "/save/Mods";
    for (const char* mod : {"Alder"}) {
        std::filesystem::create_directories(mods + "/" + mod + "/Template");
        std::ofstream(mods + "/" + mod + "/mod.rsc")
            << "Modification {\n    name = \"" << mod << "\"  author = \"Wren\"  version = 65536  revision = 1\n}\n";
    }
    std::ofstream(mods + "/Alder/Template/Signpost.rsc") << "# nothing the game uses\n";
    std::ofstream(mods + "/mods.list") << "- Alder\n";
    IO::Modification::RefreshList();
    auto saves = [this]() {
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(m_dir + "/save"))
            if (e.path().extension() == ".sav") files.push_back(e.path().string());
        return files;
    };
    // Switches row `row` of the open mod window on and answers Yes to the reload.
    auto switchOn = [](int32 row) {
        return [row](UI::UserInterface& ui) {
            if (!ui.FindOpenElement("tableMods")) return false;
            auto* check = Object::Cast<UI::CheckElement>(ui.FindOpenElement("tableMods")->Child(row)->FindElement("checkLoaded"));
            check->SetChecked(true);
            ui.SendEvent(check, 18);
            ui.SetModalPump([](UI::UserInterface& modal, int32 frame) {
                if (frame == 2) { EXPECT_TRUE(modal.Click("buttonYes")); }
                return frame < 30;
            });
            return ui.Click("buttonOk");
        };
    };
    GameLoop* first = nullptr;
    GameLoop* reloaded = nullptr;
    std::vector<Step> steps = {
        ClickWhenOpen("buttonNew"),
        StartTown("Quillmere"),
        [&](UI::UserInterface&) {
            first = Game();
            if (!first) return false;
            MainMenuDialog::OpenPauseMenu(*first);
            return true;
        },
        ClickWhenOpen("buttonMod"),
        [](UI::UserInterface& ui) {
            if (!ui.FindOpenElement("tableMods")) return false;
            // The browser's place holds its controller.
            ModDialog* window = nullptr;
            for (UI::DialogInstance* d = ui.GetFirstDialog(); d && !window; d = ui.GetNextDialog(d)) window = Object::Cast<ModDialog>(d);
            EXPECT_NE(window, nullptr);
            if (window) { EXPECT_NE(window->GetController(ModBrowseUI::GetStaticType()), nullptr); }
            EXPECT_NE(ui.FindOpenElement("groupBrowser"), nullptr);
            EXPECT_FALSE(Shown(ui, "buttonBrowse"));
            return true;
        },
        [&](UI::UserInterface& ui) {
            if (!switchOn(0)(ui)) return false;
            EXPECT_EQ(saves().size(), 1u) << "the town waits among the saves";
            return true;
        },
        [&](UI::UserInterface&) {
            reloaded = Game();
            if (!reloaded || reloaded == first) return false;
            EXPECT_TRUE(reloaded->HasLoaded()) << reloaded->GetLoadError().c_str();
            EXPECT_EQ(reloaded->GetTownName(), System::String("Quillmere"));
            EXPECT_TRUE(saves().empty()) << "the kept save has served";
            return true;
        },
    };
    EXPECT_EQ(Run(steps), 0);
    EXPECT_EQ(m_stepsDone, steps.size()) << "stopped before step " << m_stepsDone;
    std::filesystem::remove_all(mods);
    IO::Modification::RefreshList();
}

// A mod that brings the build notice's dialog, and one whose file does not load. Put into effect
// from the menu and from a running game, each change is read at once: no restart.
namespace {

void WriteMod(const std::string& mods, const std::string& name, const std::string& file, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(mods + "/" + name + "/" + file).parent_path());
    std::ofstream(mods + "/" + name + "/mod.rsc")
        << "Modification {\n    name = \"" << name << "\"  author = \"Wren\"  version = 65536  revision = 1\n}\n";
    std::ofstream(mods + "/" + name + "/" + file) << text;
}

// The build notice's dialog as a mod words it.
std::string NoticeDialog(const std::string& words) {
    return "Dialog {\n    root = { kind = \"group\" name = \"root\" rect = [ -8 -8 0 0 ] align = \"right bottom\"\n"
           "      children = [\n        { kind = \"text\" name = \"textBuildNotice\" align = \"right bottom\" text = \"" +
           words + " {0}\" controllers = [ ] }\n      ] }\n}\n";
}

std::string OpenText(UI::UserInterface& ui, const char* name) {
    auto* text = Object::Cast<UI::TextElement>(ui.FindOpenElement(name));
    return text ? std::string(text->GetText().c_str()) : std::string();
}

// Sets row `row` of the open mod window on or off.
bool SwitchMod(UI::UserInterface& ui, int32 row, bool on) {
    UI::Element* table = ui.FindOpenElement("tableMods");
    if (!table || row >= table->ChildCount()) return false;
    auto* check = Object::Cast<UI::CheckElement>(table->Child(row)->FindElement("checkLoaded"));
    check->SetChecked(on);
    ui.SendEvent(check, 18);
    return true;
}

// The mod window's OK, its question answered Yes.
bool ApplyMods(UI::UserInterface& ui) {
    ui.SetModalPump([](UI::UserInterface& modal, int32 frame) {
        if (frame == 2) { EXPECT_TRUE(modal.Click("buttonYes")); }
        return frame < 30;
    });
    const bool clicked = ui.Click("buttonOk");
    ui.SetModalPump(nullptr);
    return clicked;
}

}  // namespace

TEST_F(Walk, AModSwitchedInTheMenuIsReadWithoutARestart) {
    const std::string mods = m_dir + "/save/Mods";
    WriteMod(mods, "Birch", "Dialog/BuildId.rsc", NoticeDialog("Birch signs"));
    std::ofstream(mods + "/mods.list") << "- Birch\n";
    IO::Modification::RefreshList();
    size_t loops = 0;
    auto newMenu = [&](UI::UserInterface& ui) {
        return m_loops.size() > loops && m_loops[loops] == "reload" && InMenu() && ui.FindOpenElement("textBuildNotice");
    };
    std::vector<Step> steps = {
        [](UI::UserInterface& ui) {
            if (!InMenu() || !ui.FindOpenElement("textBuildNotice")) return false;
            EXPECT_EQ(OpenText(ui, "textBuildNotice").find("Birch"), std::string::npos);
            return ui.Click("buttonMod");
        },
        [&](UI::UserInterface& ui) {
            if (!SwitchMod(ui, 0, true)) return false;
            loops = m_loops.size();
            return ApplyMods(ui);
        },
        [&](UI::UserInterface& ui) {
            if (!newMenu(ui)) return false;
            EXPECT_NE(OpenText(ui, "textBuildNotice").find("Birch signs"), std::string::npos) << OpenText(ui, "textBuildNotice");
            return ui.Click("buttonMod");
        },
        [&](UI::UserInterface& ui) {
            if (!SwitchMod(ui, 0, false)) return false;
            loops = m_loops.size();
            return ApplyMods(ui);
        },
        [&](UI::UserInterface& ui) {
            if (!newMenu(ui)) return false;
            EXPECT_EQ(OpenText(ui, "textBuildNotice").find("Birch"), std::string::npos) << OpenText(ui, "textBuildNotice");
            EXPECT_NE(OpenText(ui, "textBuildNotice").find("Version"), std::string::npos) << OpenText(ui, "textBuildNotice");
            return true;
        },
    };
    EXPECT_EQ(Run(steps), 0);
    EXPECT_EQ(m_stepsDone, steps.size()) << "stopped before step " << m_stepsDone;
    std::filesystem::remove_all(mods);
    IO::Modification::RefreshList();
}

// In a game: a mod with a broken file is refused with the file named while the town runs on;
// then a second mod over the first is put into effect. The snapshot kept meanwhile names the
// mods the town was made with, the town comes back whole (same body), and reads the new file.
TEST_F(Walk, AModChangeInAGameIsReadAndABrokenModIsRefused) {
    const std::string mods = m_dir + "/save/Mods";
    WriteMod(mods, "Alder", "Dialog/BuildId.rsc", NoticeDialog("Alder signs"));
    WriteMod(mods, "Birch", "Dialog/BuildId.rsc", NoticeDialog("Birch signs"));
    WriteMod(mods, "Crooked", "Dialog/Crooked.rsc", "Dialog {\n    rooot = { }\n}\n");
    std::ofstream(mods + "/mods.list") << "+ Alder\n- Birch\n- Crooked\n";
    IO::Modification::RefreshList();
    auto listFile = [&]() {
        std::ifstream in(mods + "/mods.list");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string listBefore = listFile();
    auto kept = [this]() {
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(m_dir + "/save"))
            if (e.path().extension() == ".sav") files.push_back(e.path().string());
        return files;
    };
    auto pauseMenu = [](UI::UserInterface&) {
        if (!Game() || !Game()->HasLoaded()) return false;
        MainMenuDialog::OpenPauseMenu(*Game());
        return true;
    };
    GameLoop* first = nullptr;
    uint64 snapshotHash = 0;
    std::vector<Step> steps = {
        ClickWhenOpen("buttonNew"),
        StartTown("Quillmere"),
        pauseMenu,
        [&](UI::UserInterface& ui) {
            if (!ui.FindOpenElement("textBuildNotice")) return false;
            first = Game();
            EXPECT_NE(OpenText(ui, "textBuildNotice").find("Alder signs"), std::string::npos) << "on from the start";
            return ui.Click("buttonMod");
        },
        [&](UI::UserInterface& ui) {
            if (!SwitchMod(ui, 2, true)) return false;
            return ApplyMods(ui);
        },
        [&](UI::UserInterface& ui) {
            if (!ui.FindOpenElement("textMessage")) return false;
            EXPECT_NE(OpenText(ui, "textMessage").find("Mods/Crooked/Dialog/Crooked.rsc"), std::string::npos)
                << OpenText(ui, "textMessage");
            EXPECT_TRUE(ui.Click("buttonOk")) << "the notice closes";
            EXPECT_TRUE(ui.FindOpenElement("tableMods")) << "the window stays, with the changes";
            EXPECT_EQ(listFile(), listBefore);
            EXPECT_TRUE(kept().empty());
            return true;
        },
        [&](UI::UserInterface& ui) {
            EXPECT_EQ(Game(), first) << "the town runs on";
            EXPECT_TRUE(SwitchMod(ui, 2, false));
            EXPECT_TRUE(SwitchMod(ui, 1, true));
            // The body as the snapshot takes it, once the question is answered; the pause menu's
            // held sound aside, which the loaded town starts without.
            ui.SetModalPump([&snapshotHash](UI::UserInterface& modal, int32 frame) {
                if (frame != 2) return frame < 30;
                EXPECT_TRUE(modal.Click("buttonYes"));
                Audio::Scene* audio = Game()->GetAudioScene();
                for (int32 channel : {4, 3, 2}) audio->Pause(channel, false);
                snapshotHash = GameLoop::HashBody(Game()->WriteBody());
                for (int32 channel : {4, 3, 2}) audio->Pause(channel, true);
                return true;
            });
            EXPECT_TRUE(ui.Click("buttonOk"));
            ui.SetModalPump(nullptr);
            EXPECT_FALSE(ui.FindOpenElement("tableMods")) << "OK closes the window";
            const std::vector<std::string> files = kept();
            EXPECT_EQ(files.size(), 1u) << "the town waits among the saves";
            if (files.size() == 1) {
                Save::SaveInfo info;
                System::String error;
                EXPECT_TRUE(Save::SaveLoad::ReadSaveFile(System::String(files[0].c_str()), info, nullptr, error)) << error.c_str();
                EXPECT_EQ(info.GetModCount(), 1) << "the mods the town was made with";
                if (info.GetModCount() == 1) {
                    EXPECT_EQ(info.mods[0].name, System::String("Alder"));
                    EXPECT_EQ(info.mods[0].version, 65536u);
                }
            }
            return true;
        },
        [&](UI::UserInterface&) {
            GameLoop* game = Game();
            if (!game || game == first || !game->IsRunning()) return false;
            EXPECT_TRUE(game->HasLoaded()) << game->GetLoadError().c_str();
            EXPECT_EQ(game->GetTownName(), System::String("Quillmere"));
            EXPECT_TRUE(kept().empty()) << "the kept save has served";
            EXPECT_NE(listFile().find("+ Birch"), std::string::npos);
            return true;
        },
        pauseMenu,
        [](UI::UserInterface& ui) {
            if (!ui.FindOpenElement("textBuildNotice")) return false;
            EXPECT_NE(OpenText(ui, "textBuildNotice").find("Birch signs"), std::string::npos)
                << "the later mod in the list wins: " << OpenText(ui, "textBuildNotice");
            return ui.Click("buttonMod");
        },
        [&](UI::UserInterface& ui) {
            if (!SwitchMod(ui, 0, false) || !SwitchMod(ui, 1, false)) return false;
            first = Game();
            return ApplyMods(ui);
        },
        [&](UI::UserInterface&) { return Game() && Game() != first && Game()->IsRunning(); },
        pauseMenu,
        [](UI::UserInterface& ui) {
            if (!ui.FindOpenElement("textBuildNotice")) return false;
            EXPECT_NE(OpenText(ui, "textBuildNotice").find("Version"), std::string::npos) << OpenText(ui, "textBuildNotice");
            return true;
        },
    };
    EXPECT_EQ(Run(steps), 0);
    EXPECT_EQ(m_stepsDone, steps.size()) << "stopped before step " << m_stepsDone;
    ASSERT_GE(m_startHashes.size(), 2u);
    EXPECT_EQ(m_startHashes[1], snapshotHash) << "the town comes back as it was";
    std::filesystem::remove_all(mods);
    IO::Modification::RefreshList();
}

// The texture filter list offers off, plain, and anisotropy 1x and every even level up to the
// device's 16x: eleven entries.
TEST_F(Walk, TheFilterListHasEveryLevelTheDeviceOffers) {
    std::vector<Step> steps = {
        ClickWhenOpen("buttonOptions"),
        [](UI::UserInterface& ui) {
            auto* filter = Object::Cast<UI::ComboElement>(ui.FindOpenElement("comboFilter"));
            if (!filter) return false;
            EXPECT_EQ(Video::Device::Get().GetMaxAnisotropy(), 16);
            EXPECT_EQ(filter->GetItemCount(), 11);
            EXPECT_EQ(filter->GetItemData(2), 1);
            EXPECT_EQ(filter->GetItemData(10), 16);
            return ui.Click("buttonCancel");
        },
    };
    EXPECT_EQ(Run(steps), 0);
    EXPECT_EQ(m_stepsDone, steps.size());
}

// A stored size or rate the display does not list still shows in the video boxes: the nearest
// listed mode and its first rate, which OK then keeps; a listed one shows as it is.
TEST_F(Walk, TheVideoBoxesShowTheNearestListedModeForAnUnlistedOne) {
    struct Case {
        const char* stored;
        const char* resolution;
        const char* refresh;
    };
    const Case cases[] = {
        {"Width = 1000\nHeight = 700\nRefreshNumerator = 75\n", "1280x720", "60 Hz"},
        {"Width = 2500\nHeight = 1400\nRefreshNumerator = 30\n", "2560x1440", "30 Hz"},
        {"Width = 1920\nHeight = 1080\nRefreshNumerator = 75\n", "1920x1080", "60 Hz"},
        {"Width = 1600\nHeight = 900\nRefreshNumerator = 30\n", "1600x900", "30 Hz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::filesystem::remove_all(m_dir + "/config");
        std::filesystem::create_directories(m_dir + "/config");
        std::ofstream(m_dir + "/config/settings.ini") << "[Video]\nRefreshDenominator = 1\n" << c.stored;
        // A headless run opens no window, which is what reads the video settings.
        IO::Persistence::ReadSettings();
        Video::Configuration::Get().Load();
        std::vector<Step> steps = {
            ClickWhenOpen("buttonOptions"),
            [&](UI::UserInterface& ui) {
                auto* resolution = Object::Cast<UI::ComboElement>(ui.FindOpenElement("comboResolution"));
                auto* refresh = Object::Cast<UI::ComboElement>(ui.FindOpenElement("comboRefresh"));
                if (!resolution || !refresh) return false;
                EXPECT_EQ(std::string(resolution->GetItemText(resolution->GetCurrentItem()).c_str()), c.resolution);
                EXPECT_EQ(std::string(refresh->GetItemText(refresh->GetCurrentItem()).c_str()), c.refresh);
                return ui.Click("buttonOk");
            },
        };
        EXPECT_EQ(Run(steps), 0);
        EXPECT_EQ(m_stepsDone, steps.size());
        // What the boxes showed is what OK kept.
        const Video::Configuration& config = Video::Configuration::Get();
        EXPECT_EQ(std::to_string(config.GetWidth()) + "x" + std::to_string(config.GetHeight()), c.resolution);
        EXPECT_EQ(std::to_string(config.GetRefreshNumerator() / config.GetRefreshDenominator()) + " Hz", c.refresh);
    }
}

// "buttonMenu" and "buttonQuit" while a save is still under way: the save is finished first, so
// the file is whole when the game ends.
TEST_F(Walk, LeavingTheGameFinishesASaveUnderWay) {
    for (const char* button : {"buttonMenu", "buttonQuit"}) {
        SCOPED_TRACE(button);
        std::filesystem::remove_all(m_dir + "/save");
        std::filesystem::create_directories(m_dir + "/save");
        bool left = false;
        std::vector<Step> steps = {
            ClickWhenOpen("buttonNew"),
            StartTown("Quillmere"),
            [&](UI::UserInterface& ui) {
                GameLoop* game = Game();
                if (!game || !game->HasLoaded()) return false;
                MainMenuDialog::OpenPauseMenu(*game);
                ui.Update(0.0f);
                // A save that would still show its progress for a while.
                Save::SaveLoad* store = game->GetSaveLoad();
                store->SetMinOperationTime(30.0f);
                store->SetSaveName(game->GetTownName(), Save::NameKindPlayer);
                EXPECT_TRUE(store->SetOperation(Save::OperationSave, -1));
                return true;
            },
            [&](UI::UserInterface& ui) {
                // Quitting a town asks first; leaving it unsaved still finishes the save under way.
                ui.SetModalPump([](UI::UserInterface& modal, int32 frame) {
                    if (!Engine::MainLoop::Get()->RunModalFrame()) return false;
                    if (frame == 2) {
                        EXPECT_TRUE(modal.Click("buttonNo"));
                    }
                    return frame < 30;
                });
                const bool clicked = ui.Click(button);
                ui.SetModalPump(nullptr);
                if (!clicked) return false;
                left = true;
                return true;
            },
            [&](UI::UserInterface&) { return std::string(button) == "buttonQuit" || InMenu(); },
        };
        Run(steps);
        EXPECT_TRUE(left);
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(m_dir + "/save"))
            if (e.path().extension() == ".sav") files.push_back(e.path().string());
        ASSERT_EQ(files.size(), 1u);
        Save::SaveInfo info;
        std::vector<uint8> body;
        System::String error;
        EXPECT_TRUE(Save::SaveLoad::ReadSaveFile(files[0].c_str(), info, &body, error)) << error.c_str();
        EXPECT_EQ(info.name, System::String("Quillmere"));
        EXPECT_FALSE(body.empty());
    }
}

// A town made in the new-town window is the town the command line makes of the same values: the
// two bodies match as the games start, once the command line's town takes the typed name.
TEST_F(Walk, ANewTownMatchesTheCommandLinesTownOfTheSameValues) {
    std::vector<Step> steps = {
        ClickWhenOpen("buttonNew"),
        [](UI::UserInterface& ui) {
            if (!ui.FindOpenElement("editName")) return false;
            Retype(ui, "editName", "Quillmere");
            Retype(ui, "editSeed", "4242");
            EXPECT_TRUE(ui.Pick("comboCondition", 0));
            EXPECT_TRUE(ui.Pick("comboTerrain", 0));
            EXPECT_TRUE(ui.Pick("comboTerrainSize", 0));
            EXPECT_TRUE(ui.Pick("comboClimate", 2));
            EXPECT_TRUE(ui.Pick("comboDisaster", 1));
            return ui.Click("buttonOk");
        },
        [](UI::UserInterface&) { return Game() != nullptr; },
    };
    EXPECT_EQ(Run(steps), 0);
    ASSERT_EQ(m_startHashes.size(), 1u);

    uint64 commandLine = 0;
    RunReport report;
    report.onLoopStarted = [&commandLine](const char* loop, long long) {
        GameLoop* game = GameLoop::GetRunning();
        if (std::string(loop) != "game" || !game) return;
        game->SetTownName("Quillmere");
        commandLine = GameLoop::HashBody(game->WriteBody());
    };
    RunOptions options;
    options.headless = true;
    options.newGame = true;
    options.seed = 4242;
    options.start = 0;
    options.terrain = 0;
    options.mapSize = 0;
    options.climate = 2;
    options.noDisasters = true;
    options.frames = 400;
    EXPECT_EQ(RunGame(nullptr, options, &report), 0) << report.error;
    System::Application::ResetQuit();
    EXPECT_NE(commandLine, 0u);
    EXPECT_EQ(commandLine, m_startHashes[0]);
}

// A hand-edited settings file: values outside the controls' ranges are shown within them (each
// named on the error log), the other keys as they were.
TEST_F(Walk, BadSettingsAreShownInRange) {
    std::filesystem::create_directories(m_dir + "/config");
    const std::string file = m_dir + "/config/settings.ini";
    std::ofstream(file) << "[Game]\nUIScale = 900\nLastOption = 9\nAutosaveInterval = 12\nEdgeScroll = false\n";
    std::vector<Step> steps = {
        ClickWhenOpen("buttonOptions"),
        [&](UI::UserInterface& ui) {
            auto* scale = Object::Cast<UI::SliderElement>(ui.FindOpenElement("sliderUIScale"));
            if (!scale) return false;
            EXPECT_EQ(scale->GetValue(), 150.0f);
            auto* tabs = Object::Cast<UI::TabElement>(ui.FindOpenElement("tabOptions"));
            EXPECT_EQ(tabs->GetActiveTab(), tabs->GetTabCount() - 1);
            EXPECT_EQ(Object::Cast<UI::ComboElement>(ui.FindOpenElement("comboAutosave"))->GetCurrentItem(), 8);
            EXPECT_FALSE(Object::Cast<UI::CheckElement>(ui.FindOpenElement("checkEdgeScroll"))->IsChecked());
            return ui.Click("buttonCancel");
        },
    };
    EXPECT_EQ(Run(steps), 0);
    EXPECT_EQ(m_stepsDone, steps.size());
}

// A game that cannot be read goes back to the menu, and the menu says why.
TEST_F(Walk, AGameThatCannotBeReadComesBackToTheMenuWithTheReason) {
    std::vector<Step> steps = {
        [](UI::UserInterface& ui) {
            if (!InMenu() || !ui.FindOpenElement("buttonNew")) return false;
            MainMenuDialog* menu = nullptr;
            for (UI::DialogInstance* d = ui.GetFirstDialog(); d && !menu; d = ui.GetNextDialog(d))
                menu = Object::Cast<MainMenuDialog>(d);
            EXPECT_NE(menu, nullptr);
            std::vector<uint8> garbage(64, 0x5A);
            menu->LoadGame(std::make_unique<Save::SavedState>(std::move(garbage)), -1);
            return true;
        },
        [](UI::UserInterface&) { return Game() != nullptr; },
        [](UI::UserInterface& ui) {
            if (!InMenu()) return false;
            auto* text = Object::Cast<UI::TextElement>(ui.FindOpenElement("textMessage"));
            if (!text) return false;
            EXPECT_NE(std::string(text->GetText().c_str()).find("could not be opened: "), std::string::npos)
                << text->GetText().c_str();
            EXPECT_GT(text->GetText().Length(), 40) << "with the reason";
            return true;
        },
    };
    EXPECT_EQ(Run(steps), 0);
    EXPECT_EQ(m_stepsDone, steps.size()) << "stopped before step " << m_stepsDone;
}

// Quit ends the program at once from the main menu, where nothing is lost; while a town runs it
// asks first: Cancel keeps the town going, "Save and quit" saves the town and then quits.
TEST_F(Walk, QuitAsksWhileATownRunsAndSavesWhenTold) {
    std::vector<Step> menu = {
        [](UI::UserInterface& ui) {
            if (!InMenu() || !ui.FindOpenElement("buttonQuit")) return false;
            EXPECT_TRUE(ui.Click("buttonQuit"));
            EXPECT_TRUE(System::Application::IsQuitRequested()) << "no town, no question";
            return true;
        },
    };
    EXPECT_EQ(Run(menu), 0);
    EXPECT_EQ(m_stepsDone, menu.size());

    std::string asked;
    auto answer = [&asked](UI::UserInterface& ui, const char* button) { AnswerNextQuestion(ui, button, asked); };
    std::vector<Step> town = {
        ClickWhenOpen("buttonNew"),
        StartTown("Quillmere"),
        [](UI::UserInterface& ui) {
            GameLoop* game = Game();
            if (!game || !game->HasLoaded()) return false;
            game->GetPlayer()->OpenPauseMenu();
            ui.Update(0.0f);
            return true;
        },
        // In save mode the empty slot is where a new save goes: named so, and not marked damaged.
        ClickWhenOpen("buttonSave"),
        [](UI::UserInterface& ui) {
            auto* save = Object::Cast<UI::ButtonElement>(ui.FindOpenElement("buttonSave"));
            if (!save || !save->IsVisible() || !save->IsEnabled() || !ui.FindOpenElement("labelSaveName")) return false;
            UI::Element* table = ui.FindOpenElement("tableSaveList");
            auto* name = Object::Cast<UI::TextElement>(ui.FindOpenElement("labelSaveName"));
            UI::Element* first = name ? name->GetParent() : nullptr;
            if (!first) return ADD_FAILURE() << "no slot", true;
            EXPECT_EQ(name->GetText(), System::String("New save"));
            EXPECT_FALSE(first->FindElement("imageCorrupt")->IsVisible());
            EXPECT_EQ(first->FindElement("imageSaveIcon")->GetColor().GetARGB(), 0xFFFFFFFFu) << "not greyed";
            for (int32 i = 0; i < table->ChildCount(); ++i) {
                UI::Element* cell = table->Child(i);
                for (const char* label : {"labelSaveName", "labelSaveDate"}) {
                    auto* text = cell ? Object::Cast<UI::TextElement>(cell->FindElement(label)) : nullptr;
                    if (text) {
                        EXPECT_EQ(text->GetText().Find("{"), -1) << "cell " << i << " " << label;
                    }
                }
            }
            return ui.Click("buttonCancel");
        },
        [&](UI::UserInterface& ui) {
            if (ui.FindOpenElement("tableSaveList")) return false;
            answer(ui, "buttonCancel");
            EXPECT_TRUE(ui.Click("buttonQuit"));
            ui.SetModalPump(nullptr);
            EXPECT_NE(asked.find("Save the town"), std::string::npos) << asked;
            EXPECT_FALSE(System::Application::IsQuitRequested()) << "Cancel keeps the town";
            EXPECT_NE(Game(), nullptr);
            EXPECT_TRUE(Shown(ui, "buttonResume")) << "and the pause menu";
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir + "/save"), {}), 0);
            answer(ui, "buttonYes");
            EXPECT_TRUE(ui.Click("buttonQuit"));
            ui.SetModalPump(nullptr);
            EXPECT_TRUE(System::Application::IsQuitRequested());
            return true;
        },
    };
    EXPECT_EQ(Run(town), 0);
    EXPECT_EQ(m_stepsDone, town.size()) << "stopped before step " << m_stepsDone;
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(m_dir + "/save"))
        if (e.path().extension() == ".sav") files.push_back(e.path().string());
    ASSERT_EQ(files.size(), 1u);
    Save::SaveInfo info;
    std::vector<uint8> body;
    System::String error;
    EXPECT_TRUE(Save::SaveLoad::ReadSaveFile(files[0].c_str(), info, &body, error)) << error.c_str();
    EXPECT_EQ(info.name, System::String("Quillmere"));
    EXPECT_FALSE(body.empty());
}

// "Main menu" in a running town asks as Quit does: Cancel keeps the town and its pause menu,
// "Save and leave" saves the town and then goes to the menu. A tutorial, chosen from its list and
// started, is never saved: it is asked only whether to leave, and Leave goes.
TEST_F(Walk, MainMenuAsksWhileATownRunsAndSavesWhenTold) {
    std::string asked;
    bool offeredSave = false;
    auto answer = [&](UI::UserInterface& ui, const char* button) { AnswerNextQuestion(ui, button, asked, &offeredSave); };
    auto saves = [this]() {
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(m_dir + "/save"))
            if (e.path().extension() == ".sav") files.push_back(e.path().string());
        return files;
    };
    auto pause = [](UI::UserInterface& ui) {
        GameLoop* game = Game();
        if (!game || !game->HasLoaded()) return false;
        game->GetPlayer()->OpenPauseMenu();
        ui.Update(0.0f);
        return true;
    };
    std::vector<Step> steps = {
        ClickWhenOpen("buttonNew"),
        StartTown("Quillmere"),
        pause,
        [&](UI::UserInterface& ui) {
            if (!Shown(ui, "buttonMenu")) return false;
            answer(ui, "buttonCancel");
            EXPECT_TRUE(ui.Click("buttonMenu"));
            ui.SetModalPump(nullptr);
            EXPECT_NE(asked.find("Save the town"), std::string::npos) << asked;
            EXPECT_TRUE(offeredSave);
            ui.Update(0.0f);
            EXPECT_EQ(Game()->GetPendingLoop(), nullptr) << "Cancel keeps the town";
            EXPECT_TRUE(Shown(ui, "buttonResume")) << "and the pause menu";
            EXPECT_TRUE(saves().empty());
            answer(ui, "buttonYes");
            EXPECT_TRUE(ui.Click("buttonMenu"));
            ui.SetModalPump(nullptr);
            EXPECT_NE(Game()->GetPendingLoop(), nullptr) << "saved, and on the way to the menu";
            return true;
        },
        [&](UI::UserInterface& ui) {
            if (!InMenu() || !ui.FindOpenElement("buttonTutorial")) return false;
            const std::vector<std::string> files = saves();
            EXPECT_EQ(files.size(), 1u);
            Save::SaveInfo info;
            std::vector<uint8> body;
            System::String error;
            if (!files.empty()) {
                EXPECT_TRUE(Save::SaveLoad::ReadSaveFile(files[0].c_str(), info, &body, error)) << error.c_str();
                EXPECT_EQ(info.name, System::String("Quillmere"));
                EXPECT_FALSE(body.empty());
            }
            return ui.Click("buttonTutorial");
        },
        ClickWhenOpen("rowScenario"),
        ClickWhenOpen("buttonOk"),
        pause,
        [&](UI::UserInterface& ui) {
            if (!Shown(ui, "buttonMenu")) return false;
            EXPECT_NE(Game()->GetFlags() & SessionLimits::FlagTutorial, 0u) << "the tutorial runs";
            answer(ui, "buttonCancel");
            EXPECT_TRUE(ui.Click("buttonMenu"));
            EXPECT_NE(asked.find("tutorial"), std::string::npos) << asked;
            EXPECT_FALSE(offeredSave) << "a tutorial is never saved";
            EXPECT_EQ(Game()->GetPendingLoop(), nullptr) << "Cancel keeps the tutorial";
            answer(ui, "buttonNo");
            EXPECT_TRUE(ui.Click("buttonMenu"));
            ui.SetModalPump(nullptr);
            EXPECT_NE(Game()->GetPendingLoop(), nullptr);
            return true;
        },
        [](UI::UserInterface& ui) { return InMenu() && Shown(ui, "buttonNew"); },
    };
    EXPECT_EQ(Run(steps, 40000), 0);
    EXPECT_EQ(m_stepsDone, steps.size()) << "stopped before step " << m_stepsDone;
    EXPECT_EQ(saves().size(), 1u) << "the tutorial left no save";
}

// The town's own save deleted from the Load window: the town is no longer saved as it stands, so
// loading another save asks before the town is lost.
TEST_F(Walk, DeletingTheTownsOwnSaveMakesLoadAskAgain) {
    std::string asked;
    auto answer = [&asked](UI::UserInterface& ui, const char* button) { AnswerNextQuestion(ui, button, asked); };
    // The save list has been read: its window's rows stand for the store's list.
    auto listed = [](UI::UserInterface& ui) {
        auto* wait = ui.FindOpenElement("textPleaseWait");
        return ui.FindOpenElement("tableSaveList") && !(wait && wait->IsVisible()) &&
               Game()->GetSaveLoad()->GetOperation() == Save::OperationNone;
    };
    auto saveInNewSlot = [&](std::vector<Step>& steps) {
        steps.push_back([](UI::UserInterface& ui) { return Shown(ui, "buttonResume") && ui.Click("buttonSave"); });
        steps.push_back([&listed](UI::UserInterface& ui) {
            auto* save = Object::Cast<UI::ButtonElement>(ui.FindOpenElement("buttonSave"));
            if (!listed(ui) || !save || !save->IsEnabled()) return false;
            return ui.Click("buttonSave");
        });
        steps.push_back([](UI::UserInterface& ui) { return !ui.FindOpenElement("tableSaveList"); });
    };
    int32 own = -1;
    std::vector<Step> steps = {
        ClickWhenOpen("buttonNew"),
        StartTown("Quillmere"),
        [](UI::UserInterface& ui) {
            GameLoop* game = Game();
            if (!game || !game->HasLoaded()) return false;
            game->GetPlayer()->OpenPauseMenu();
            ui.Update(0.0f);
            return true;
        },
    };
    saveInNewSlot(steps);   // the first save
    saveInNewSlot(steps);   // the town's own save, the newest
    steps.push_back([&own](UI::UserInterface& ui) {
        own = Game()->GetOwnSaveNumber();
        EXPECT_GE(own, 0);
        EXPECT_TRUE(Game()->IsSavedAsItStands());
        return ui.Click("buttonLoad");
    });
    // The newest first: the town's own save. Deleted, when the player says Yes.
    steps.push_back([&](UI::UserInterface& ui) {
        if (!listed(ui) || !ui.FindOpenElement("imageSaveIcon")) return false;
        const Save::SaveInfo* first = Game()->GetSaveLoad()->GetSaveInfo(0);
        EXPECT_TRUE(first && first->number == own) << "the own save is listed first";
        EXPECT_TRUE(ui.Click("imageSaveIcon"));
        answer(ui, "buttonYes");
        EXPECT_TRUE(ui.Click("buttonDelete"));
        ui.SetModalPump(nullptr);
        return true;
    });
    steps.push_back([&](UI::UserInterface& ui) {
        if (!listed(ui) || Game()->GetSaveLoad()->GetSaveCount() != 1) return false;
        EXPECT_FALSE(Game()->IsSavedAsItStands());
        EXPECT_EQ(Game()->GetOwnSaveNumber(), -1);
        // Loading the other save now asks; No keeps the town.
        EXPECT_TRUE(ui.Click("imageSaveIcon"));
        answer(ui, "buttonNo");
        EXPECT_TRUE(ui.Click("buttonLoad"));
        ui.SetModalPump(nullptr);
        EXPECT_FALSE(asked.empty()) << "Load asked nothing";
        EXPECT_EQ(Game()->GetPendingLoop(), nullptr) << "No keeps the town";
        return true;
    });
    EXPECT_EQ(Run(steps, 40000), 0);
    EXPECT_EQ(m_stepsDone, steps.size()) << "stopped before step " << m_stepsDone;
}

// The main menu's windows as a player meets them: each hides the menu while it is up, so no menu
// button shows through or takes a click; the options keep their tabs in place whatever page shows
// and say each slider's number; the tutorial list waits for a row to be chosen; an empty mod
// list says so.
TEST_F(Walk, MenuWindowsCoverTheMenuAndShowWhatTheyHold) {
    auto rectOf = [](UI::UserInterface& ui, const char* name) {
        UI::Element* e = ui.FindOpenElement(name);
        return e ? e->GetScreenRect() : UI::Rect{};
    };
    auto sameRect = [](const UI::Rect& a, const UI::Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    UI::Rect tabBar[4], okButton;
    const char* tabs[4] = {"tabVideo", "tabAudio", "tabControls", "tabGame"};
    std::vector<Step> steps = {
        ClickWhenOpen("buttonOptions"),
        [&](UI::UserInterface& ui) {
            if (!ui.FindOpenElement("sliderUIScale")) return false;
            EXPECT_FALSE(Shown(ui, "buttonNew")) << "the menu is hidden under the options";
            ui.Draw(nullptr);
            EXPECT_EQ(ui.GetDrawList().FindText(ui.FindOpenElement("textBuildNotice")), nullptr)
                << "and so is its build notice";
            const UI::Rect newButton = rectOf(ui, "buttonNew");
            UI::DialogInstance* under = ui.GetFirstContainedDialog(newButton.x + newButton.width / 2, newButton.y + 2);
            EXPECT_EQ(Object::Cast<MainMenuDialog>(under), nullptr) << "nor does it take the pointer";
            EXPECT_TRUE(ui.Click("tabVideo"));
            ui.Update(0.0f);
            for (int32 i = 0; i < 4; ++i) tabBar[i] = rectOf(ui, tabs[i]);
            okButton = rectOf(ui, "buttonOk");
            for (const char* tab : {"tabAudio", "tabControls", "tabGame", "tabVideo", "tabGame"}) {
                EXPECT_TRUE(ui.Click(tab)) << tab;
                ui.Update(0.0f);
                for (int32 i = 0; i < 4; ++i) EXPECT_TRUE(sameRect(rectOf(ui, tabs[i]), tabBar[i])) << tab << " moved " << tabs[i];
                EXPECT_TRUE(sameRect(rectOf(ui, "buttonOk"), okButton)) << tab << " moved OK";
            }
            // Each slider says its number; what it says is what is kept.
            auto* scale = Object::Cast<UI::SliderElement>(ui.FindOpenElement("sliderUIScale"));
            EXPECT_EQ(scale->GetText(), System::String("100%"));
            scale->SetValue(149.7f);
            ui.SendEvent(scale, 23);
            auto* opacity = Object::Cast<UI::SliderElement>(ui.FindOpenElement("sliderStatusIcon"));
            opacity->SetValue(37.2f);
            ui.Update(0.0f);
            EXPECT_EQ(scale->GetText(), System::String("150%"));
            EXPECT_EQ(opacity->GetText(), System::String("37%"));
            for (const char* name : {"sliderUI", "sliderMusic", "sliderAmbient", "sliderEffect", "sliderStatusIconScale"})
                EXPECT_EQ(Object::Cast<UI::SliderElement>(ui.FindOpenElement(name))->GetText().Find("{"), -1) << name;
            return ui.Click("buttonOk");
        },
        [](UI::UserInterface& ui) {
            if (ui.FindOpenElement("sliderUIScale")) return false;
            EXPECT_EQ(GameSettings::Current().uiScale, 150);
            EXPECT_EQ(GameSettings::Current().statusIconOpacity, 37);
            return Shown(ui, "buttonNew");
        },
        ClickWhenOpen("buttonTutorial"),
        // Nothing is chosen as the list opens: Start is off, and even a click that reaches it
        // starts nothing; a press on a row chooses it and turns Start on.
        [](UI::UserInterface& ui) {
            if (!ui.FindOpenElement("tableScenario")) return false;
            ui.Update(0.0f);
            auto* start = Object::Cast<UI::ButtonElement>(ui.FindOpenElement("buttonOk"));
            auto* chosen = ui.FindOpenElement("selectSave");
            if (!start || !chosen) return ADD_FAILURE() << "no Start button or no row", true;
            EXPECT_FALSE(start->IsEnabled()) << "a row is chosen before the player chose one";
            EXPECT_FALSE(chosen->IsVisible());
            EXPECT_FALSE(ui.Click("buttonOk"));
            ui.SendEvent(start, 18);
            ui.Update(0.0f);
            auto* menu = dynamic_cast<MenuLoop*>(Engine::MainLoop::Get()->GetCurrentLoop());
            EXPECT_EQ(menu->GetPendingLoop(), nullptr) << "Start with no row chosen started a game";
            EXPECT_TRUE(ui.Click("rowScenario"));
            ui.Update(0.0f);
            EXPECT_TRUE(start->IsEnabled());
            EXPECT_TRUE(chosen->IsVisible()) << "the pressed row shows it is chosen";
            return ui.Click("buttonCancel");
        },
        [](UI::UserInterface& ui) { return Shown(ui, "buttonMod"); },
        ClickWhenOpen("buttonMod"),
        [](UI::UserInterface& ui) {
            auto* none = Object::Cast<UI::TextElement>(ui.FindOpenElement("textNoMods"));
            if (!none) return false;
            EXPECT_TRUE(none->IsVisible());
            EXPECT_NE(none->GetText().Find(IO::Modification::GetModDirectory().c_str()), -1) << none->GetText().c_str();
            return ui.Click("buttonCancel");
        },
        [](UI::UserInterface& ui) { return Shown(ui, "buttonLoad"); },
        // No save yet: the load list's cells say nothing, rather than "{0}".
        ClickWhenOpen("buttonLoad"),
        [](UI::UserInterface& ui) {
            UI::Element* table = ui.FindOpenElement("tableSaveList");
            if (!table || table->ChildCount() == 0 || !Shown(ui, "buttonCancel")) return false;
            for (int32 i = 0; i < table->ChildCount(); ++i) {
                UI::Element* cell = table->Child(i);
                for (const char* label : {"labelSaveName", "labelSaveDate"}) {
                    auto* text = cell ? Object::Cast<UI::TextElement>(cell->FindElement(label)) : nullptr;
                    if (text) {
                        EXPECT_EQ(text->GetText().Find("{"), -1) << "cell " << i << " " << label;
                    }
                }
            }
            return ui.Click("buttonCancel");
        },
        [](UI::UserInterface& ui) { return Shown(ui, "buttonQuit"); },
    };
    EXPECT_EQ(Run(steps), 0);
    EXPECT_EQ(m_stepsDone, steps.size()) << "stopped before step " << m_stepsDone;
}

}  // namespace

// Leaving a town asks to save it only when it changed since it was last saved: not right after a
// save (the clicks' sounds and the camera are no change), but after play. A town written into the
// save folder under a name of its own is listed for loading by that name.
TEST_F(Walk, LeavingAsksOnlyWhenTheTownChangedSinceItWasSavedOrLoaded) {
    std::string asked;
    auto answer = [&asked](UI::UserInterface& ui, const char* button) { AnswerNextQuestion(ui, button, asked); };
    auto pause = [](UI::UserInterface& ui) {
        GameLoop* game = Game();
        if (!game || !game->HasLoaded()) return false;
        game->GetPlayer()->OpenPauseMenu();
        ui.Update(0.0f);
        return true;
    };
    // "Main menu" in the pause menu; Leave when asked. Whether it asked, in asked.
    auto leave = [&](bool expectQuestion) {
        return [&, expectQuestion](UI::UserInterface& ui) {
            if (!Shown(ui, "buttonMenu")) return false;
            answer(ui, "buttonNo");
            EXPECT_TRUE(ui.Click("buttonMenu"));
            ui.SetModalPump(nullptr);
            if (expectQuestion) {
                EXPECT_NE(asked.find("Save the town"), std::string::npos) << "asked \"" << asked << "\"";
            } else {
                EXPECT_EQ(asked, "") << "nothing changed since the save, yet it asked";
            }
            EXPECT_NE(Game()->GetPendingLoop(), nullptr) << "on the way to the menu";
            return true;
        };
    };
    const std::string named = "Quillmere by hand";
    // The menu's Load window lists the named file; it is chosen and loaded.
    auto loadNamed = [&](std::vector<Step>& steps) {
        steps.push_back([](UI::UserInterface& ui) { return InMenu() && Shown(ui, "buttonLoad") && ui.Click("buttonLoad"); });
        steps.push_back([&](UI::UserInterface& ui) {
            auto* load = Object::Cast<UI::ButtonElement>(ui.FindOpenElement("buttonLoad"));
            auto* name = Object::Cast<UI::TextElement>(ui.FindOpenElement("labelSaveName"));
            auto* wait = ui.FindOpenElement("textPleaseWait");
            if (!load || !load->IsVisible() || !name || (wait && wait->IsVisible())) return false;
            EXPECT_NE(name->GetText().Find(named.c_str()), -1) << name->GetText().c_str();
            EXPECT_TRUE(ui.Click("imageSaveIcon"));
            return true;
        });
        steps.push_back(ClickWhenOpen("buttonLoad"));
    };
    int32 played = 0;
    std::vector<Step> steps = {
        ClickWhenOpen("buttonNew"),
        StartTown("Quillmere"),
        pause,
        [](UI::UserInterface& ui) { return Shown(ui, "buttonResume") && ui.Click("buttonSave"); },
        [](UI::UserInterface& ui) {
            auto* save = Object::Cast<UI::ButtonElement>(ui.FindOpenElement("buttonSave"));
            auto* wait = ui.FindOpenElement("textPleaseWait");
            if (!ui.FindOpenElement("tableSaveList") || (wait && wait->IsVisible()) || !save || !save->IsEnabled() ||
                Game()->GetSaveLoad()->GetOperation() != Save::OperationNone)
                return false;
            return ui.Click("buttonSave");
        },
        [](UI::UserInterface& ui) { return !ui.FindOpenElement("tableSaveList"); },
        leave(false),
        // The save moved to a name of its own, as --save NAME.sav in the save folder writes one.
        [&](UI::UserInterface&) {
            if (!InMenu()) return false;
            std::vector<std::filesystem::path> files;
            for (const auto& e : std::filesystem::directory_iterator(m_dir + "/save"))
                if (e.path().extension() == ".sav") files.push_back(e.path());
            EXPECT_EQ(files.size(), 1u);
            if (!files.empty()) std::filesystem::rename(files[0], m_dir + "/save/" + named + ".sav");
            return true;
        },
    };
    loadNamed(steps);
    // A little play: the town is no longer as the file holds it.
    steps.push_back([&](UI::UserInterface&) {
        GameLoop* game = Game();
        if (!game || !game->HasLoaded()) return false;
        game->GetPlayer()->paused = false;
        game->GetPlayer()->gameSpeed = 10;
        return ++played > 30;
    });
    steps.push_back(pause);
    steps.push_back(leave(true));
    steps.push_back([](UI::UserInterface&) { return InMenu(); });
    EXPECT_EQ(Run(steps, 40000), 0);
    EXPECT_EQ(m_stepsDone, steps.size()) << "stopped before step " << m_stepsDone;
}
