#pragma once
// The long play: a person's game from the main menu, with injected mouse and keys only. A new
// river-trade town by name and seed, a laid-out town of houses, a store, work places, fields, a
// road and a bridge, newcomers let in (one group sent on), a save from the pause menu, back to the
// menu, the save loaded, then years at the fastest speed with a simple rule: a forester's lodge
// first, in the woods, and its foresters before anyone else; houses ahead of the town; a food
// producer when food per head falls or the stores run low, a woodcutter when firewood runs low;
// workers for open places by what the town needs most, builders from the town hall with the labour
// left over.
//
// The script runs on its own thread in lock step with the game: each Frame() hands the frame back
// to the main loop and waits for the next one, so it reads as a player's hand moves.
//
// STEADING_PLAY_YEARS sets how many years the town runs after the load (0 by default: a month);
// the release build's long run asks two, scripts/soak.sh ten. STEADING_PLAY_START picks the start
// condition by its place in the new-game list (river trade, the third, by default): the rule is
// the same on every start, and a start without a trading post places no standing order. STEADING_PLAY_KEEP names a file
// the town is saved to at the end (bench_yearten loads it through STEADING_BENCH_TOWN).

#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TestData.h"
#include "audio/Scene.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/MainLoop.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/CitizenDescription.h"
#include "game/citizen/CitizenLimits.h"
#include "game/citizen/ImmigrationComponent.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/StateMachineComponent.h"
#include "game/data/Calendar.h"
#include "game/session/GameCamera.h"
#include "game/session/EventLog.h"
#include "game/session/GameLoop.h"
#include "game/session/MenuLoop.h"
#include "game/session/Player.h"
#include "game/session/RunGame.h"
#include "game/session/SessionLimits.h"
#include "game/session/TownInvariants.h"
#include "game/tools/BridgePlan.h"
#include "game/tools/BridgeTool.h"
#include "game/tools/BuildComponent.h"
#include "game/tools/DragPlacementTool.h"
#include "game/tools/DragTool.h"
#include "game/tools/EditTool.h"
#include "game/tools/PlacementTool.h"
#include "game/tools/RoadTool.h"
#include "game/economy/GoodsCategory.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/StorageLocationComponent.h"
#include "game/economy/MarketLocationComponent.h"
#include "game/economy/RawMaterialComponent.h"
#include "game/economy/TradeComponent.h"
#include "game/economy/TradeLimits.h"
#include "game/town/MapComponent.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/data/ProfessionList.h"
#include "ui/ContainerElements.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"
#include "input/Configuration.h"
#include "input/KeyMap.h"
#include "object/ExternalFactory.h"
#include "system/Application.h"
#include "save/SaveLoad.h"
#include "save/SavedState.h"
#include "ui/ControlElements.h"
#include "ui/NumberEditElement.h"
#include "ui/SpinnerElement.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
#include "ui/String.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"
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

// Thrown into the script when the run ends under it.
struct RunEnded {};

// The script's thread and the main loop take turns; only one of them runs at a time.
class LockStep {
public:
    ~LockStep() { Stop(); }

    void Start(std::function<void()> body) {
        m_thread = std::thread([this, body = std::move(body)] {
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_cv.wait(lock, [this] { return m_scriptTurn; });
            }
            try {
                if (!m_stop) body();
            } catch (const RunEnded&) {
            }
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished = true;
            m_scriptTurn = false;
            m_cv.notify_all();
        });
    }
    // Main loop side: the script runs until its next Frame() (or its end).
    void RunFrame() {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_finished) return;
        m_scriptTurn = true;
        m_cv.notify_all();
        m_cv.wait(lock, [this] { return !m_scriptTurn; });
    }
    // Script side: the frame goes back to the game.
    void Yield() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_scriptTurn = false;
        m_cv.notify_all();
        m_cv.wait(lock, [this] { return m_scriptTurn; });
        if (m_stop) throw RunEnded{};
    }
    void Stop() {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_stop = true;
            if (!m_finished && m_thread.joinable()) {
                m_scriptTurn = true;
                m_cv.notify_all();
                m_cv.wait(lock, [this] { return m_finished; });
            }
        }
        if (m_thread.joinable()) m_thread.join();
    }
    bool Finished() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_finished;
    }

private:
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_scriptTurn = false;
    bool m_finished = false;
    bool m_stop = false;
};

ComponentDescription* Template(const char* path) {
    return Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
}

GameLoop* RunningGame() { return dynamic_cast<GameLoop*>(Engine::MainLoop::Get()->GetCurrentLoop()); }
bool InMenu() { return dynamic_cast<MenuLoop*>(Engine::MainLoop::Get()->GetCurrentLoop()) != nullptr; }

std::vector<ComponentEntity*> Living(GameLoop& game, const ComponentDescription* templ) {
    std::vector<ComponentEntity*> out;
    EntityManager& entities = *game.GetEntityManager();
    for (int32 i = 0; i < entities.GetEntityCount(); ++i)
        if (ComponentEntity* e = entities.GetEntity(i); e && !e->IsDead() && e->GetTemplate() == templ) out.push_back(e);
    return out;
}

// What the town looks like at a moment, as the rule and the year table read it.
struct Census {
    int32 population = 0;
    int32 homeless = 0;
    int32 laborers = 0;   // adults without a work place
    int64 food = 0;
    int64 fuel = 0;
    int64 logs = 0;
    int64 stock = 0;      // every good in store
    int64 storedFood = 0; // food in the stores and markets, where a household without any fetches
};

Census Count(GameLoop& game) {
    Census c;
    const TownRegistry* town = game.GetTownRegistry();
    for (int32 i = 0; town && i < town->CountCitizens(); ++i) {
        const CitizenComponent* citizen = town->GetCitizen(i);
        if (!citizen || !citizen->GetOwner()) continue;
        ++c.population;
        if (!citizen->home) ++c.homeless;
        if (citizen->IsAdult() && !citizen->workPlace) ++c.laborers;
    }
    const auto goods = TownInvariants::CountGoods(game);
    const int32 food = GetResourceCategoryOfFlags(0x20), firewood = GetResourceCategoryOfFlags(0x80),
                coal = GetResourceCategoryOfFlags(0x100);
    for (size_t i = 0; i < goods.size(); ++i) {
        c.stock += goods[i];
        if (int32(i) == food) c.food += goods[i];
        if (i == 0) c.logs += goods[i];   // the wood row
        if (int32(i) == firewood || int32(i) == coal) c.fuel += goods[i];
    }
    const EntityManager& entities = *game.GetEntityManager();
    for (int32 i = 0; i < entities.GetEntityCount(); ++i) {
        const ComponentEntity* e = entities.GetEntity(i);
        if (!e || e->IsDead() || !(e->GetComponent<StorageLocationComponent>() || e->GetComponent<MarketLocationComponent>())) continue;
        if (const auto* store = e->GetComponent<StorageComponent>())
            for (const StorageEntry& entry : store->GetEntries())
                if (GetResourceCategory(entry.itemType) == food) c.storedFood += entry.count;
    }
    return c;
}

struct YearRow {
    int32 year;
    Census census;
    int32 births = 0;
    std::map<int32, int32> deaths;   // by cause
    int32 homelessMost = 0;           // the most homeless at any look in the year
};

// A citizen in need (hungry or cold past the urgent level) as the last look saw it: where it stood,
// what the stores it could walk to held then, and what all the stores held when it could walk to
// none of them.
struct InNeed {
    std::string name;
    int32 cell = -1;
    int64 foodInReach = 0;
    int64 fuelInReach = 0;
    bool reachesAStore = false;
    int64 foodInStores = 0;
    int64 fuelInStores = 0;
};

// Something the player laid out: its template and how many of them.
struct LaidOut {
    const ComponentDescription* templ;
    int32 count;
};

// Where the script's hand puts the pointer, the buttons and the keys: the headless backend, or
// events to the window.
class PlayHand {
public:
    virtual ~PlayHand() = default;
    virtual void MoveMouse(float x, float y) = 0;
    virtual void SetMouseButton(int32 code, bool down) = 0;   // engine mouse codes 4 .. 11
    virtual void SetKey(int32 code, bool down) = 0;
};

class HeadlessHand : public PlayHand {
public:
    explicit HeadlessHand(Headless::HeadlessBackend& backend) : m_backend(backend) {}
    void MoveMouse(float x, float y) override { m_backend.SetMousePosition(x, y); }
    void SetMouseButton(int32 code, bool down) override { m_backend.SetMouseButton(code, down); }
    void SetKey(int32 code, bool down) override { m_backend.SetKey(code, down); }

private:
    Headless::HeadlessBackend& m_backend;
};

class LongPlayScript {
public:
    // A fresh folder for the run's saves and settings (a run that compares hashes must not read
    // another's award file); the years after the load from STEADING_PLAY_YEARS unless given.
    void Prepare(const std::string& dir, PlayHand& hand, bool headless, int32 years = -1) {
        m_dir = dir;
        m_hand = &hand;
        m_headless = headless;
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir + "/save");
        setenv("STEADING_SAVE_DIR", (m_dir + "/save").c_str(), 1);
        setenv("STEADING_CONFIG_DIR", (m_dir + "/config").c_str(), 1);
        setenv("STEADING_DATA_DIR", TestData::Path("../../data").c_str(), 1);
        m_years = 0;
        if (const char* env = std::getenv("STEADING_PLAY_YEARS")) m_years = std::atoi(env);
        if (years >= 0) m_years = years;
        m_start = RiverTradeStart;
        if (const char* env = std::getenv("STEADING_PLAY_START")) m_start = std::atoi(env);
        System::Application::ResetQuit();
    }
    void Cleanup() { std::filesystem::remove_all(m_dir); }

    // Called after each set of screenshots (the world alone, with the interface, the world alone
    // again): the files the game wrote and the open windows' places as the interface has them.
    struct Shot {
        std::string name;
        std::string world;       // the frame without the interface
        std::string withFace;    // the next frame, with it
        std::string worldAfter;  // the frame after, without it: what moves between frames
        std::vector<std::pair<std::string, UI::Rect>> windows;   // screen pixels
    };
    std::function<void(const Shot&)> onShot;

    // --- The hand -------------------------------------------------------------------------
    void Frame() {
        m_step.Yield();
        ++m_frames;
    }
    void Frames(int32 n) {
        for (int32 i = 0; i < n; ++i) Frame();
    }
    // Frames until the condition holds; false when it did not within the limit.
    bool WaitFor(const std::function<bool()>& done, int32 limit = 3000) {
        for (int32 i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    UI::UserInterface& Face() { return *m_ui; }
    bool Open(const char* name) {
        UI::Element* e = m_ui ? m_ui->FindOpenElement(System::String(name)) : nullptr;
        return e && e->IsVisible();
    }
    // Clicks an element of the open windows by name, then a frame.
    bool ClickElement(const char* name) {
        const bool clicked = m_ui && m_ui->Click(System::String(name));
        if (!clicked && Tracing()) std::printf("  click on %s missed: %s\n", name, WhyMissed(name).c_str());
        Frame();
        return clicked;
    }
    static bool Tracing() {
        static const bool on = std::getenv("STEADING_PLAY_TRACE") != nullptr;
        return on;
    }
    static UI::Element* ShownElement(UI::Element* e, const char* name) {
        if (!e || !e->IsVisible()) return nullptr;
        if (e->GetName() == System::String(name)) return e;
        for (int32 i = 0; i < e->ChildCount(); ++i)
            if (UI::Element* found = ShownElement(e->Child(i), name)) return found;
        return nullptr;
    }
    // For the trace: what stood between the hand and an element it could not click.
    std::string WhyMissed(const char* name) {
        if (!m_ui) return "no interface";
        UI::Element* e = m_ui->FindOpenElement(System::String(name));
        if (!e) return "no open window holds it";
        // Of several of the name, the click takes the first in view.
        for (UI::DialogInstance* d = m_ui->GetFirstDialog(); d && !e->IsVisible(); d = m_ui->GetNextDialog(d))
            if (UI::Element* shown = ShownElement(d->GetRoot(), name)) e = shown;
        if (!e->IsVisible()) {
            std::string chain = "hidden:";
            for (UI::Element* p = e; p; p = p->GetParent()) chain += std::string(" ") + p->GetName().c_str() + (p->IsVisible() ? "" : "(h)");
            std::function<void(UI::Element*)> every = [&](UI::Element* x) {
                if (x->GetName() == System::String(name) && x != e) {
                    chain += " / also";
                    for (UI::Element* p = x; p; p = p->GetParent()) chain += std::string(" ") + p->GetName().c_str() + (p->IsVisible() ? "" : "(h)");
                }
                for (int32 i = 0; i < x->ChildCount(); ++i) if (x->Child(i)) every(x->Child(i));
            };
            if (e->GetDialog() && e->GetDialog()->GetRoot()) every(e->GetDialog()->GetRoot());
            for (UI::DialogInstance* d = m_ui->GetFirstDialog(); d; d = m_ui->GetNextDialog(d)) {
                auto* pages = d->GetRoot() ? Object::Cast<UI::PageElement>(d->GetRoot()->FindElement("pages")) : nullptr;
                chain += std::string(" | ") + (d->GetDialog() ? d->GetDialog()->GetPath().c_str() : "?");
                if (pages) chain += " page " + std::to_string(pages->GetActivePage());
                if (auto* shown = Object::Cast<ComponentEntity>(d->GetUserObject()); shown && shown->GetTemplate())
                    chain += std::string(" of ") + shown->GetTemplate()->GetPath().c_str();
            }
            return chain;
        }
        if (!e->IsEnabled()) return "disabled";
        const UI::Rect r = e->GetScreenRect();
        const int32 px = r.x + r.width / 2, py = r.y + r.height / 2;
        char text[256];
        UI::DialogInstance* front = m_ui->GetFirstContainedDialog(px, py);
        const char* frontPath = front && front->GetDialog() ? front->GetDialog()->GetPath().c_str() : "none";
        const char* ownPath = e->GetDialog() && e->GetDialog()->GetDialog() ? e->GetDialog()->GetDialog()->GetPath().c_str() : "?";
        UI::Element* hit = front && front->GetRoot() ? front->GetRoot()->HitTest(e->GetRect().x + e->GetRect().width / 2,
                                                                                 e->GetRect().y + e->GetRect().height / 2)
                                                     : nullptr;
        std::snprintf(text, sizeof text, "at %d,%d %dx%d of %s; in front %s, hit %s", r.x, r.y, r.width, r.height, ownPath,
                      frontPath, hit ? hit->GetName().c_str() : "nothing");
        return text;
    }
    bool ClickWhenOpen(const char* name, int32 limit = 3000) {
        return WaitFor([&] { return Open(name); }, limit) && ClickElement(name);
    }

    void SetInput(const char* name, bool down) {
        const Input::KeyMap& keys = Input::Configuration::Get()->GetKeyMap();
        const int32 id = keys.FindId(System::String(name));
        ASSERT_GE(id, 0) << name;
        const int32 device = keys.GetDeviceForId(id, 0), code = keys.GetInputForId(id, 0);
        ASSERT_GE(code, 0) << name << " is not bound";
        if (device == 2) m_hand->SetMouseButton(code, down);
        else m_hand->SetKey(code, down);
    }
    void Press(const char* name) {
        SetInput(name, true);
        Frame();
        SetInput(name, false);
        Frame();
    }
    void Click() { Press("MouseLeft"); }
    void RightClick() { Press("MouseRight"); }

    bool PointAtCell(int32 column, int32 row) {
        GameLoop& game = *RunningGame();
        Map& map = *game.GetMap();
        if (!map.IsInsideCell(column, row)) return false;
        game.GetCamera()->UpdateTransform();
        Math::Vector2 p;
        if (!game.GetCamera()->WorldToScreen(map.GetCellSurfacePoint(column, row), p)) return false;
        const Video::Device& video = Video::Device::Get();
        if (p.x < 8 || p.y < 8 || p.x >= float(video.GetWidth()) - 8 || p.y >= float(video.GetHeight()) - 8) return false;
        // Whole pixels, as a window reports the pointer.
        m_hand->MoveMouse(std::floor(p.x), std::floor(p.y));
        return true;
    }
    void LookAtCell(int32 column, int32 row) {
        GameLoop& game = *RunningGame();
        Math::Vector3 p = game.GetMap()->GetCellSurfacePoint(column, row);
        p.z = 0.0f;
        game.GetCamera()->SetLookAt(p);
        game.GetCamera()->UpdateTransform();
    }
    bool ClickCell(int32 column, int32 row) {
        if (!PointAtCell(column, row)) return false;
        Frame();
        Click();
        return true;
    }
    bool Drag(int32 c0, int32 r0, int32 c1, int32 r1, int32 steps = 4) {
        if (!PointAtCell(c0, r0)) return false;
        Frame();
        SetInput("MouseLeft", true);
        Frame();
        for (int32 i = 1; i <= steps; ++i) {
            if (!PointAtCell(c0 + (c1 - c0) * i / steps, r0 + (r1 - r0) * i / steps)) {
                SetInput("MouseLeft", false);
                Frame();
                return false;
            }
            Frame();
        }
        SetInput("MouseLeft", false);
        Frame();
        return true;
    }

    // A tool from the toolbar: its group's pop-up first when the button is not showing.
    template <class ToolType>
    ToolType* ChooseTool(const char* group, const char* tool) {
        for (int32 attempt = 0; attempt < 2; ++attempt) {
            if (!Open(tool)) ClickElement(group);
            if (ClickElement(tool)) break;
            // A window over the toolbar's pop-up: put it away and try again.
            CloseWindow();
            if (attempt == 1) return nullptr;
        }
        return Object::Cast<ToolType>(RunningGame()->GetPlayer()->GetTool());
    }
    void PutToolAway() {
        // A right click puts the tool away only over the world: the pointer the search left by the
        // screen's edge may rest on the toolbar or the status bar, so the hand goes back over the
        // town first, mid-screen and then a little off it should a window stand there.
        const Video::Device& video = Video::Device::Get();
        const float w = float(video.GetWidth()), h = float(video.GetHeight());
        for (const auto& [fx, fy] : {std::pair{0.5f, 0.5f}, std::pair{0.3f, 0.4f}, std::pair{0.7f, 0.4f}}) {
            Tool* tool = RunningGame()->GetPlayer()->GetTool();
            if (!tool || Object::Cast<EditTool>(tool)) break;
            m_hand->MoveMouse(std::floor(w * fx), std::floor(h * fy));
            Frame();
            RightClick();
        }
        // The group's pop-up closes with its tool: a Cancel now would open the pause menu.
    }

    // The town's centre: the first storehouse.
    void Centre(int32& column, int32& row) {
        GameLoop& game = *RunningGame();
        const std::vector<ComponentEntity*> stores = Living(game, Template("Template/Building/Storehouse.rsc"));
        if (stores.empty()) {
            column = row = game.GetMap()->GetSize() / 2;
            return;
        }
        int32 w = 0, h = 0;
        stores[0]->GetComponent<MapComponent>()->GetRect(column, row, w, h);
    }

    void Note(const char* path) {
        const ComponentDescription* templ = Template(path);
        for (LaidOut& l : m_laidOut)
            if (l.templ == templ) {
                ++l.count;
                return;
            }
        m_laidOut.push_back({templ, 1});
    }

    // A building from the toolbar on the nearest free place around the town's centre, found by
    // moving the pointer over the ground as a player does; false when none was found.
    bool Build(const char* group, const char* tool, const char* path, int32 firstRing = 3, int32 atColumn = -1,
               int32 atRow = -1) {
        auto* placing = ChooseTool<PlacementTool>(group, tool);
        if (!placing) {
            if (Tracing()) std::printf("  tool %s missed\n", tool);
            // A window over the pop-up, or the tool still in hand (its button then puts it away):
            // the year table's note counts them.
            ++m_toolMisses;
            return false;
        }
        GameLoop& game = *RunningGame();
        const ComponentDescription* templ = Template(path);
        const size_t before = Living(game, templ).size();
        int32 cx = 0, cy = 0;
        Centre(cx, cy);
        if (atColumn >= 0) cx = atColumn, cy = atRow;
        LookAtCell(cx, cy);
        for (int32 ring = firstRing; ring < 30; ++ring) {
            if (ring % 6 == 0) LookAtCell(cx, cy + ring / 2);
            for (int32 dy = -ring; dy <= ring; ++dy)
                for (int32 dx = -ring; dx <= ring; ++dx) {
                    if (std::abs(dx) != ring && std::abs(dy) != ring) continue;
                    // Every second cell: a lane between buildings stays open.
                    if ((dx + dy) % 2 != 0) continue;
                    if (!PointAtCell(cx + dx, cy + dy)) continue;
                    Frame();
                    PlacedFootprint f;
                    if (!placing->GetFootprint(f) || !placing->CanPlace(f)) continue;
                    Click();
                    if (Living(game, templ).size() > before) {
                        Note(path);
                        PutToolAway();
                        return true;
                    }
                }
        }
        PutToolAway();
        if (Tracing()) std::printf("  no place for %s\n", path);
        return false;
    }

    // Where the grown trees stand thickest within a walk of the centre: a forester's lodge there
    // has logs to fell from its first year, while what it plants grows.
    void Woods(int32& column, int32& row) {
        GameLoop& game = *RunningGame();
        Map& map = *game.GetMap();
        int32 cx = 0, cy = 0;
        Centre(cx, cy);
        column = cx, row = cy;
        std::vector<int32> grown(size_t(map.GetSize()) * size_t(map.GetSize()), 0);
        for (int32 y = 0; y < map.GetSize(); ++y)
            for (int32 x = 0; x < map.GetSize(); ++x) {
                ComponentEntity* ground = map.GetGroundEntity(map.CellIndex(x, y));
                const auto* tree = ground ? ground->GetComponent<NaturalResourceComponent>() : nullptr;
                if (tree && tree->GetGrowth() >= 1.0f && tree->GetProduct() == Template("Template/Goods/Logs.rsc"))
                    grown[size_t(map.CellIndex(x, y))] = 1;
            }
        int32 best = -1;
        for (int32 y = cy - 30; y <= cy + 30; y += 2)
            for (int32 x = cx - 30; x <= cx + 30; x += 2) {
                if (!map.IsInsideCell(x, y)) continue;
                int32 n = 0;
                for (int32 dy = -15; dy <= 15; ++dy)
                    for (int32 dx = -15; dx <= 15; ++dx)
                        if (dx * dx + dy * dy <= 225 && map.IsInsideCell(x + dx, y + dy)) n += grown[size_t(map.CellIndex(x + dx, y + dy))];
                if (n > best) best = n, column = x, row = y;
            }
    }

    // A field near the centre, laid out by a drag: of the larger size where the ground allows,
    // else of the smaller.
    bool LayField(int32 size, int32 smaller = 5) {
        auto* fields = ChooseTool<DragPlacementTool>("Toolbar_Farming", "Toolbar_BuildCropField");
        if (!fields) {
            ++m_toolMisses;
            return false;
        }
        GameLoop& game = *RunningGame();
        Map& map = *game.GetMap();
        const ComponentDescription* templ = Template("Template/Building/CropField.rsc");
        const size_t before = Living(game, templ).size();
        int32 cx = 0, cy = 0;
        Centre(cx, cy);
        for (const int32 side : {size, smaller})
            for (int32 ring = 5; ring < 36; ++ring)
                for (int32 dy = -ring; dy <= ring; ++dy)
                    for (int32 dx = -ring; dx <= ring; ++dx) {
                        if (std::abs(dx) != ring && std::abs(dy) != ring) continue;
                        const int32 x = cx + dx, y = cy + dy;
                        if (!map.IsInsideCell(x, y) || !map.IsInsideCell(x + side - 1, y + side - 1)) continue;
                        DragEvaluation e;
                        if (fields->Evaluate(map.CellIndex(x, y), map.CellIndex(x + side - 1, y + side - 1), e) !=
                            DragStatus::Allowed)
                            continue;
                        LookAtCell(x + side / 2, y + side / 2);
                        if (!PointAtCell(x, y) || !PointAtCell(x + side - 1, y + side - 1)) continue;
                        Drag(x, y, x + side - 1, y + side - 1);
                        if (Living(game, templ).size() > before) {
                            Note("Template/Building/CropField.rsc");
                            PutToolAway();
                            m_fields.push_back({x + side / 2, y + side / 2});
                            return true;
                        }
                    }
        PutToolAway();
        return false;
    }

    // A straight road from beside the store outwards.
    bool LayRoad() {
        auto* roads = ChooseTool<RoadTool>("Toolbar_Transport", "Toolbar_BuildDirtRoad");
        EXPECT_NE(roads, nullptr);
        if (!roads) return false;
        Map& map = *RunningGame()->GetMap();
        const int32 planned = map.GetPlannedRoadCount();
        int32 cx = 0, cy = 0;
        Centre(cx, cy);
        LookAtCell(cx, cy);
        for (int32 dy = -3; dy < 10; ++dy)
            for (int32 dx = -6; dx < 6; ++dx) {
                const int32 c0 = cx + dx, r0 = cy + dy, c1 = c0 + 10, r1 = r0;
                if (!map.IsInsideCell(c0, r0) || !map.IsInsideCell(c1, r1)) continue;
                DragEvaluation e;
                if (roads->Evaluate(map.CellIndex(c0, r0), map.CellIndex(c1, r1), e) != DragStatus::Allowed) continue;
                if (!PointAtCell(c0, r0) || !PointAtCell(c1, r1)) continue;
                Drag(c0, r0, c1, r1, 10);
                if (map.GetPlannedRoadCount() > planned) {
                    PutToolAway();
                    return true;
                }
            }
        PutToolAway();
        return false;
    }

    // A wooden bridge over the river, at the crossing nearest the centre that the plan allows.
    bool LayBridge() {
        auto* bridges = ChooseTool<BridgeTool>("Toolbar_Transport", "Toolbar_BuildWoodenBridge");
        EXPECT_NE(bridges, nullptr);
        if (!bridges || !bridges->bridge) return false;
        Map& map = *RunningGame()->GetMap();
        int32 cx = 0, cy = 0;
        Centre(cx, cy);
        const int32 size = map.GetSize();
        int32 best = -1, a = -1, b = -1;
        for (int32 row = 1; row < size - 1; ++row)
            for (int32 column = 1; column + 4 < size; ++column)
                for (int32 length = 4; length <= bridges->bridge->longestSpan + 2 && column + length < size; ++length) {
                    const int32 start = map.CellIndex(column, row), end = map.CellIndex(column + length, row);
                    if (!BridgePlan::SpanTest(map, bridges->bridge->GetMasks(), start, end).Ok()) continue;
                    const int32 distance = std::abs(column - cx) + std::abs(row - cy);
                    if (best < 0 || distance < best) {
                        best = distance;
                        a = start;
                        b = end;
                    }
                    break;
                }
        bool laid = false;
        if (best >= 0) {
            LookAtCell((a % size + b % size) / 2, a / size);
            laid = Drag(a % size, a / size, b % size, b / size) && bridges->GetLastBridge();
        }
        PutToolAway();
        return laid;
    }

    // Whether the window of the entity is open: its title names it, as the player reads it.
    bool ShowsWindowOf(const ComponentEntity* entity) {
        for (UI::DialogInstance* d = m_ui ? m_ui->GetFirstDialog() : nullptr; d; d = m_ui->GetNextDialog(d))
            if (d->GetUserObject() == entity && d->GetRoot() && d->GetRoot()->IsVisible()) return true;
        return false;
    }

    // Opens the window of what stands on the cell by a click with no tool in hand; with an entity
    // given, only that entity's window will do (a roof or a passer-by in front takes the click).
    bool OpenWindowAt(int32 column, int32 row, const char* element, const ComponentEntity* of = nullptr) {
        LookAtCell(column, row);
        if (!ClickCell(column, row)) {
            if (Tracing()) std::printf("  cell %d,%d is off the screen\n", column, row);
            return false;
        }
        if (WaitFor([&] { return Open(element) && (!of || ShowsWindowOf(of)); }, 10)) return true;
        if (Tracing()) {
            std::string shown;
            for (UI::DialogInstance* d = m_ui->GetFirstDialog(); d; d = m_ui->GetNextDialog(d))
                if (auto* e = Object::Cast<ComponentEntity>(d->GetUserObject()); e && e->GetTemplate())
                    shown += std::string(" ") + e->GetTemplate()->GetPath().c_str();
            Tool* tool = RunningGame()->GetPlayer()->GetTool();
            auto* edit = Object::Cast<EditTool>(tool);
            ComponentEntity* under = edit ? edit->PickUnderCursor() : nullptr;
            UI::DialogInstance* over = m_ui->GetFirstContainedDialog(m_ui->GetPointerX(), m_ui->GetPointerY());
            std::printf("  a click on cell %d,%d opened no %s; windows of:%s; tool %s, under the pointer %s (selected %s), "
                        "over %s\n",
                        column, row, element, shown.c_str(), tool ? tool->TypeName() : "none",
                        under && under->GetTemplate() ? under->GetTemplate()->GetPath().c_str() : "nothing",
                        edit && edit->GetEntity() && edit->GetEntity()->GetTemplate() ? edit->GetEntity()->GetTemplate()->GetPath().c_str() : "nothing",
                        over && over->GetDialog() ? over->GetDialog()->GetPath().c_str() : "the world");
        }
        // Another page of it, or something else, opened: put it away.
        if (Open("buttonClose") || Open("slotMain")) CloseWindow();
        return false;
    }
    void CloseWindow() { Press("Cancel"); }

    void RestoreView() {
        if (!m_restoreView) return;
        for (int32 i = 0; i < 6; ++i) Press("PitchUp");
        m_restoreView = false;
    }

    // The window of a thing of w x h cells: a click on its middle and the cells around it, and
    // when a roof stands in the way the same from a steeper view, with the camera's pitch keys.
    bool OpenWindowOf(int32 x, int32 y, int32 w, int32 h, const char* element, const ComponentEntity* of = nullptr) {
        bool open = false, steep = false;
        for (int32 view = 0; view < 2 && !open; ++view) {
            if (view == 1) {
                // The blend of the view goes from 0.75 down to 0, and six presses bring it back.
                for (int32 i = 0; i < 8; ++i) Press("PitchDown");
                Frames(40);
                steep = true;
            }
            for (int32 d = 0; d < 9 && !open; ++d)
                open = OpenWindowAt(x + w / 2 + (d + 4) % 9 % 3 - 1, y + h / 2 + (d + 4) % 9 / 3 - 1, element, of);
        }
        if (steep) {
            const bool shown = open;
            if (shown) {
                // Answer first, then look up again: the caller clicks in this window.
                m_restoreView = true;
            } else {
                for (int32 i = 0; i < 6; ++i) Press("PitchUp");
            }
        }
        return open;
    }

    // A standing order at the trading post, from the trade window its page opens: thirty of the
    // first order's goods bought whenever a merchant docks.
    bool SetStandingOrder() {
        GameLoop& game = *RunningGame();
        EntityManager& entities = *game.GetEntityManager();
        ComponentEntity* post = nullptr;
        for (int32 i = 0; i < entities.GetEntityCount() && !post; ++i)
            if (ComponentEntity* e = entities.GetEntity(i); e && !e->IsDead() && e->GetComponent<TradeComponent>()) post = e;
        if (!post) return false;
        int32 x = 0, y = 0, w = 0, h = 0;
        post->GetComponent<MapComponent>()->GetRect(x, y, w, h);
        bool open = false;
        for (int32 d = 0; d < 9 && !open; ++d) open = OpenWindowAt(x + w / 2 + d % 3 - 1, y + h / 2 + d / 3 - 1, "buttonOpenTrade");
        if (!open) return false;
        ClickElement("buttonOpenTrade");
        bool set = WaitFor([&] { return Open("tabOrders"); }, 30) && ClickElement("tabOrders");
        auto* spinner = Object::Cast<UI::SpinnerElement>(m_ui->FindOpenElement("spinnerOrder0"));
        if (set && spinner && spinner->GetField()) {
            m_ui->SetFocus(spinner->GetField());
            for (int32 i = 0; i < 6; ++i) m_ui->InjectKey(UI::EditKeyBackspace);
            m_ui->InjectText("30");
            m_ui->InjectKey(UI::EditKeyEnter);
            Frame();
            set = m_ui->Pick(System::String("comboPurchase"), TradeLimits::PurchaseOnArrival);
            Frame();
        }
        const TradeComponent& trade = *post->GetComponent<TradeComponent>();
        set = set && !trade.GetStandingOrders().empty() && trade.GetStandingOrders()[0].limit == 30 &&
              trade.GetPurchaseMode() == TradeLimits::PurchaseOnArrival;
        // The trade window, then the post's page.
        for (int32 i = 0; i < 2 && (Open("tabOrders") || Open("buttonOpenTrade")); ++i) CloseWindow();
        return set;
    }

    // The green's newcomers: every group let in but the second, which is sent on.
    void AnswerNewcomers() {
        GameLoop& game = *RunningGame();
        const std::vector<ComponentEntity*> greens = Living(game, Template("Template/Town/Camp.rsc"));
        if (greens.empty()) return;
        auto* immigration = greens[0]->GetComponent<ImmigrationComponent>();
        if (!immigration || !immigration->IsAwaitingDecision()) return;
        DismissMessages();
        int32 x = 0, y = 0, w = 0, h = 0;
        greens[0]->GetComponent<MapComponent>()->GetRect(x, y, w, h);
        // One group is sent on: the first so small that its families are not worth the sickness
        // newcomers bring with them.
        const bool deny = m_denied == 0 && int32(immigration->nomads.size()) < 4;
        // Newcomers stand about the green and the houses grow up around it.
        const bool open = OpenWindowOf(x, y, w, h, deny ? "buttonDeny" : "buttonAllow");
        if (!open) {
            // The year table's note counts the groups whose green did not open.
            ++m_greenMisses;
            return;
        }
        EXPECT_TRUE(ClickElement(deny ? "buttonDeny" : "buttonAllow"));
        ++m_groups;
        if (deny) ++m_denied;
        CloseWindow();
        RestoreView();
    }

    // Who works where, as the trades page counts them.
    struct Labour {
        int32 adults = 0;
        int32 idle = 0;       // laborers: adults of the general trade without a work place
        int32 builders = 0;   // builders the town hall hired, who go from site to site
    };
    Labour CountLabour() {
        GameLoop& game = *RunningGame();
        const TownRegistry* town = game.GetTownRegistry();
        const ProfessionList* trades = game.GetProfessions();
        Labour l;
        for (int32 i = 0; town && trades && i < town->CountCitizens(); ++i) {
            const CitizenComponent* c = town->GetCitizen(i);
            if (!c || !c->GetOwner() || !c->IsAdult() || c->GetSchool()) continue;
            ++l.adults;
            if (c->profession == trades->GetConstruction() && !c->workPlace) ++l.builders;
            if (c->profession == trades->GetGeneral() && !c->workPlace) ++l.idle;
        }
        return l;
    }

    // Adults of a trade, as the trades page counts them.
    int32 Members(const Profession* trade) {
        const TownRegistry* town = RunningGame()->GetTownRegistry();
        int32 n = 0;
        for (int32 i = 0; town && i < town->CountCitizens(); ++i) {
            const CitizenComponent* c = town->GetCitizen(i);
            if (c && c->GetOwner() && c->IsAdult() && !c->GetSchool() && c->profession == trade) ++n;
        }
        return n;
    }

    // The number in a trade from the town hall's trades page: a click on the row's spinner arrows
    // per citizen, up in its upper half and down in its lower, as a player does.
    bool SetTrade(const Profession* trade, int32 count) {
        GameLoop& game = *RunningGame();
        const ProfessionList* trades = game.GetProfessions();
        int32 row = -1;
        for (int32 i = 0; trades && i < trades->GetCount(); ++i)
            if (trades->Get(i) == trade) row = i;
        if (row <= 0) return false;
        if (!Open("tableProfessions")) {
            if (!Open("tabTrades")) ClickElement("Toolbar_TownHallWindow");
            if (!WaitFor([&] { return Open("tabTrades"); }, 30)) return false;
            ClickElement("tabTrades");
        }
        auto* table = Object::Cast<UI::TableElement>(m_ui->FindOpenElement("tableProfessions"));
        UI::Element* cell = table ? table->GetCell(row, 0) : nullptr;
        auto* spinner = cell ? Object::Cast<UI::SpinnerElement>(cell->Child(1)) : nullptr;
        for (int32 i = 0; spinner && i < 12; ++i) {
            const int32 now = Members(trade);
            if (now == count) break;
            const UI::Rect r = spinner->GetScreenRect();
            m_hand->MoveMouse(float(r.x + r.width - 3), float(r.y + (now < count ? r.height / 4 : r.height * 3 / 4)));
            Frame();
            Click();
        }
        if (Open("tableProfessions")) ClickElement("Toolbar_TownHallWindow");
        if (Open("tableProfessions")) CloseWindow();
        return Members(trade) == count;
    }
    // Builders the hall sends from site to site, beside those a site took on itself.
    bool SetBuilders(int32 count) {
        const Profession* builder = RunningGame()->GetProfessions()->GetConstruction();
        return SetTrade(builder, count + Members(builder) - CountLabour().builders);
    }

    // What a work place is worth to a town that must first keep its logs and its food coming:
    // lower goes first; -1 for one the script leaves alone.
    int32 Urgency(ComponentEntity& e) const {
        const auto* work = e.GetComponent<WorkPlaceComponent>();
        const auto* site = e.GetComponent<BuildComponent>();
        // A field whose ground is still being cleared has no trade yet: its window has no workers.
        if (!work || !work->HasRoom() || !work->profession) return -1;
        const std::string path = e.GetTemplate() ? e.GetTemplate()->GetPath().c_str() : "";
        const bool building = site && !site->IsComplete();
        auto is = [&](const char* name) { return path.find(name) != std::string::npos; };
        if (is("ForestersLodge")) return building ? 1 : (m_logsPlenty ? 6 : 0);
        const bool food = is("GatherersHut") || is("CropField") || is("FishingHut") || is("HuntersLodge");
        if (building) return work->GetWorkerCount() == 0 ? (food ? 3 : 5) : -1;
        if (food) return 2;
        // Firewood short for the winter (the only woodcutters still listed then) comes first.
        if (is("Woodcutter")) return 0;
        return -1;
    }

    // The woodcutter splits logs the houses need: the player takes its worker off while the
    // winter's firewood is in store and puts him back when it runs low.
    void TendWoodcutters(const Census& now, std::vector<std::pair<int32, ComponentEntity*>>& places) {
        const int64 logs = TownInvariants::CountGoods(*RunningGame())[0];
        const bool fuelLow = now.fuel < 5 * now.population;
        const bool splitting = fuelLow && logs >= 20;
        const ComponentDescription* woodcutter = Template("Template/Building/Woodcutter.rsc");
        for (ComponentEntity* e : Living(*RunningGame(), woodcutter)) {
            const auto* work = e->GetComponent<WorkPlaceComponent>();
            const auto* site = e->GetComponent<BuildComponent>();
            if (!work || (site && !site->IsComplete())) continue;
            if (splitting || work->GetWorkerCount() == 0) continue;
            if (!OpenWorkWindow(*e)) continue;
            ClickElement("workerCountDown");
            CloseWorkWindow();
        }
        if (!splitting)
            places.erase(std::remove_if(places.begin(), places.end(), [&](const auto& p) {
                             const auto* site = p.second->template GetComponent<BuildComponent>();
                             return p.second->GetTemplate() == woodcutter && (!site || site->IsComplete());
                         }),
                         places.end());
    }

    // A worker freed for the forester or the food: a builder of the town hall's first, else one
    // taken off a site that is not the forester's.
    void MakeRoom(const std::vector<std::pair<int32, ComponentEntity*>>&) {
        const Labour l = CountLabour();
        if (l.builders > 0) {
            SetBuilders(l.builders - 1);
            return;
        }
        GameLoop& game = *RunningGame();
        EntityManager& entities = *game.GetEntityManager();
        for (int32 i = 0; i < entities.GetEntityCount(); ++i) {
            ComponentEntity* e = entities.GetEntity(i);
            if (!e || e->IsDead()) continue;
            const auto* work = e->GetComponent<WorkPlaceComponent>();
            const auto* site = e->GetComponent<BuildComponent>();
            if (!work || !site || site->IsComplete() || work->GetWorkerCount() == 0) continue;
            if (e->GetTemplate() == Template("Template/Building/ForestersLodge.rsc")) continue;
            if (!OpenWorkWindow(*e)) continue;
            ClickElement("workerCountDown");
            CloseWorkWindow();
            return;
        }
    }

    // A work place's own window, from any cell of its middle and a steeper view when a roof or a
    // passer-by in front takes the click.
    bool OpenWorkWindow(const ComponentEntity& place) {
        int32 x = 0, y = 0, w = 0, h = 0;
        place.GetComponent<MapComponent>()->GetRect(x, y, w, h);
        return OpenWindowOf(x, y, w, h, "buttonClose", &place);
    }
    void CloseWorkWindow() {
        if (Open("buttonClose")) CloseWindow();
        RestoreView();
    }

    // Workers for the open places, the forester's first and then food, each from its window,
    // while a laborer or two stays free to carry; the rest of the labour builds.
    void StaffWorkPlaces() {
        GameLoop& game = *RunningGame();
        EntityManager& entities = *game.GetEntityManager();
        std::vector<std::pair<int32, ComponentEntity*>> places;
        int32 openSites = 0;
        for (int32 i = 0; i < entities.GetEntityCount(); ++i) {
            ComponentEntity* e = entities.GetEntity(i);
            if (!e || e->IsDead()) continue;
            const auto* site = e->GetComponent<BuildComponent>();
            if (site && !site->IsComplete() && !e->GetComponent<WorkPlaceComponent>()) ++openSites;
            const int32 urgency = Urgency(*e);
            if (urgency >= 0) places.push_back({urgency, e});
        }
        TendWoodcutters(Count(game), places);
        std::stable_sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        const int32 reserve = 1 + CountLabour().adults / 12;
        for (const auto& [urgency, place] : places) {
            if (CountLabour().idle <= reserve && urgency <= 2) MakeRoom(places);
            if (CountLabour().idle <= reserve) break;
            if (!OpenWorkWindow(*place)) {
                if (Tracing()) std::printf("  staffing: the window of %s did not open\n", place->GetTemplate()->GetPath().c_str());
                continue;
            }
            bool clicked = ClickElement("workerCountUp");
            if (!clicked && Tracing()) std::printf("  staffing: %s\n", place->GetTemplate()->GetPath().c_str());
            if (!clicked) {
                // The button is out of reach in a tall window: the trades page does the same.
                CloseWorkWindow();
                const Profession* trade = place->GetComponent<WorkPlaceComponent>()->profession;
                clicked = SetTrade(trade, Members(trade) + 1);
            }
            CloseWorkWindow();
        }
        // Builders for the houses and stores from what labour is left, a few at a time; with none
        // left a trader stands aside for one.
        if (openSites > 0 && CountLabour().idle + CountLabour().builders <= reserve) {
            const ComponentDescription* post = Template("Template/Building/TradingPost.rsc");
            for (ComponentEntity* e : Living(game, post)) {
                const auto* work = e->GetComponent<WorkPlaceComponent>();
                if (work && work->profession && work->GetWorkerCount() > 1) SetTrade(work->profession, Members(work->profession) - 1);
            }
        }
        const Labour l = CountLabour();
        const int32 wanted = openSites > 0 ? std::max(1, std::min({openSites, 2 + l.adults / 10, l.builders + l.idle - reserve})) : 0;
        if (wanted != l.builders && wanted >= 0) SetBuilders(wanted);
    }

    // Each finished field's crop chosen from its window (a field being laid out waits).
    void ChooseCrops() {
        std::vector<std::pair<int32, int32>> waiting;
        Map& map = *RunningGame()->GetMap();
        for (size_t i = 0; i < m_fields.size(); ++i) {
            const auto [x, y] = m_fields[i];
            ComponentEntity* field = map.GetStructure(map.CellIndex(x, y));
            if (!field || field->IsDead()) continue;
            const auto* machine = field->GetComponent<StateMachineComponent>();
            const int32 state = machine ? machine->GetMachine().GetState() : -1;
            // Still a site, or its ground still being cleared of trees: its crop waits.
            if (field->GetComponent<BuildComponent>() || state == 0 || state == 21) {
                waiting.push_back(m_fields[i]);
                continue;
            }
            // A building standing in front of the field may take the click: another of its cells,
            // another view; else the crop waits for next month's look.
            if (!OpenWindowOf(x - 1, y - 1, 3, 3, "selectResource", field)) {
                // Looked for again next month; every third miss the player gives up on one.
                if (++m_fieldMisses % 3 != 0) waiting.push_back(m_fields[i]);
                continue;
            }
            EXPECT_TRUE(m_ui->Pick(System::String("selectResource"), int32(m_crops++ % 2)));
            Frame();
            CloseWindow();
            RestoreView();
        }
        m_fields = waiting;
    }

    // An event's message in the middle of the screen is read and put away.
    void DismissMessages() {
        for (int32 i = 0; i < 8 && Open("textEvent") && Open("buttonOk"); ++i) ClickElement("buttonOk");
    }

    // An alarm slows the game for the player to look; the player speeds it up again.
    void KeepFastest() {
        DismissMessages();
        Player& player = *RunningGame()->GetPlayer();
        if (player.paused) ClickElement("Toolbar_Resume");
        for (int32 i = 0; i < 4 && player.gameSpeed < SessionLimits::FastestSpeed; ++i) ClickElement("Toolbar_Faster");
    }

    // Deaths by hunger posted to the town's log since the last look.
    void CountStarvations() {
        const EventLog* log = RunningGame()->GetEventLog();
        if (!log) return;
        const int64 posted = log->GetPostedCount();
        const int64 fresh = std::min<int64>(posted - m_postedSeen, log->GetCount());
        for (int32 i = log->GetCount() - int32(fresh); i < log->GetCount(); ++i) {
            const EventRecord& r = log->GetRecord(i);
            if (r.kind == CitizenLimits::KindLoss) ++m_losses[r.type];
            // A job taken over or left vacant is posted as a loss too, but nobody died of it.
            if (r.kind == CitizenLimits::KindLoss && r.type < CitizenLimits::EventBirth) ++m_yearDeaths[r.type];
            if (r.kind == CitizenLimits::KindNotice && r.type == CitizenLimits::EventBirth) ++m_yearBirths;
            if (r.type == CitizenLimits::DeathStarvation && r.kind == CitizenLimits::KindLoss) ++m_starved;
            if (r.kind == CitizenLimits::KindLoss &&
                (r.type == CitizenLimits::DeathStarvation || r.type == CitizenLimits::DeathFreezing))
                JudgeDeath(r);
        }
        m_postedSeen = posted;
    }

    // A death of hunger or cold is the town's fault when a store the citizen could walk to held
    // food or fuel at the last look, when the citizen could walk to no store at all while the
    // stores held it (cut off from the town), or when no look saw the citizen in need at all.
    void JudgeDeath(const EventRecord& r) {
        const std::string text = r.text.c_str();
        const bool hunger = r.type == CitizenLimits::DeathStarvation;
        const InNeed* seen = nullptr;
        for (const auto& [citizen, need] : m_inNeed)
            if (text.find(": " + need.name + " the ") != std::string::npos &&
                (!seen || need.name.size() > seen->name.size()))
                seen = &need;
        const int32 size = RunningGame() && RunningGame()->GetMap() ? RunningGame()->GetMap()->GetSize() : 1;
        char line[256];
        if (!seen) {
            std::snprintf(line, sizeof line, "%s (unseen in need before)", text.c_str());
            m_deathsInReach.push_back(line);
        } else if ((hunger ? seen->foodInReach : seen->fuelInReach) > 0) {
            std::snprintf(line, sizeof line, "%s at (%d, %d) with %lld %s in a store in reach", text.c_str(),
                          seen->cell % size, seen->cell / size,
                          static_cast<long long>(hunger ? seen->foodInReach : seen->fuelInReach), hunger ? "food" : "fuel");
            m_deathsInReach.push_back(line);
        } else if (!seen->reachesAStore && (hunger ? seen->foodInStores : seen->fuelInStores) > 0) {
            std::snprintf(line, sizeof line, "%s at (%d, %d), cut off from every store while they held %lld %s", text.c_str(),
                          seen->cell % size, seen->cell / size,
                          static_cast<long long>(hunger ? seen->foodInStores : seen->fuelInStores), hunger ? "food" : "fuel");
            m_deathsInReach.push_back(line);
        } else {
            ++m_deathsOutOfReach;
        }
    }

    // Each look: the deaths since the last one judged, then who is in need now and what the stores
    // each can walk to hold, and the homeless counted towards the year's most.
    void Look() {
        CountStarvations();
        GameLoop& game = *RunningGame();
        const TownRegistry* town = game.GetTownRegistry();
        m_inNeed.clear();
        if (!town) return;
        int32 homeless = 0;
        struct Store {
            const ComponentEntity* entity;
            int64 food = 0, fuel = 0;
        };
        std::vector<Store> stores;
        for (int32 i = 0; i < town->CountCitizens(); ++i) {
            const CitizenComponent* c = town->GetCitizen(i);
            if (!c || !c->GetOwner()) continue;
            if (!c->home) ++homeless;
            const CitizenDescription* d = c->GetCitizenDescription();
            if (!d || (c->hunger < d->urgentHunger && c->cold < d->urgentCold)) continue;
            if (stores.empty()) {
                const int32 food = GetResourceCategoryOfFlags(0x20), firewood = GetResourceCategoryOfFlags(0x80),
                            coal = GetResourceCategoryOfFlags(0x100);
                town->ForEachStore([&](const ComponentEntity* e) {
                    Store store{e};
                    if (const auto* held = e->GetComponent<StorageComponent>())
                        for (const StorageEntry& entry : held->GetEntries()) {
                            const int32 category = GetResourceCategory(entry.itemType);
                            if (category == food) store.food += entry.count;
                            if (category == firewood || category == coal) store.fuel += entry.count;
                        }
                    stores.push_back(store);
                });
            }
            InNeed need{c->name.c_str(), c->GetCell()};
            for (const Store& store : stores) {
                need.foodInStores += store.food;
                need.fuelInStores += store.fuel;
                if (!c->CanReach(store.entity)) continue;
                need.reachesAStore = true;
                need.foodInReach += store.food;
                need.fuelInReach += store.fuel;
            }
            m_inNeed[c] = need;
        }
        m_yearHomeless = std::max(m_yearHomeless, homeless);
    }

    // A month's look at the town for whoever tunes the play (STEADING_PLAY_TRACE=1).
    void TraceMonth() {
        static const bool on = std::getenv("STEADING_PLAY_TRACE") != nullptr;
        if (!on) return;
        GameLoop& game = *RunningGame();
        const TownRegistry* town = game.GetTownRegistry();
        int32 adults = 0, kids = 0, couples = 0, pregnant = 0, jobless = 0, women = 0, single = 0;
        for (int32 i = 0; town && i < town->CountCitizens(); ++i) {
            const CitizenComponent* c = town->GetCitizen(i);
            if (!c || !c->GetOwner()) continue;
            if (c->IsAdult()) ++adults; else ++kids;
            if (c->partner && c->sex == 0) ++couples;
            if (c->IsAdult() && c->sex == 0) ++women;
            if (c->IsAdult() && !c->partner) ++single;
            if (c->pregnancyTimer > 0) ++pregnant;
            if (c->IsAdult() && !c->workPlace) ++jobless;
        }
        const auto goods = TownInvariants::CountGoods(game);
        std::printf("Y%d M%d: adults %d kids %d couples %d women %d single %d pregnant %d jobless %d | goods",
                    game.GetCalendar()->GetYear(), game.GetCalendar()->GetMonth(), adults, kids, couples, women, single,
                    pregnant, jobless);
        for (int64 g : goods) std::printf(" %lld", static_cast<long long>(g));
        const Labour l = CountLabour();
        std::printf(" | idle %d builders %d", l.idle, l.builders);
        // Where the food is: piles on the ground, stores and markets, homes, carried, elsewhere.
        {
            const int32 foodRow = GetResourceCategoryOfFlags(0x20);
            int64 piles = 0, stores = 0, homes = 0, carried = 0, other = 0, hungryHomes = 0;
            EntityManager& all = *game.GetEntityManager();
            for (int32 i = 0; i < all.GetEntityCount(); ++i) {
                ComponentEntity* e = all.GetEntity(i);
                if (!e || e->IsDead()) continue;
                if (const auto* pile = e->GetComponent<RawMaterialComponent>())
                    if (GetResourceCategory(e->GetTemplate()) == foodRow) piles += pile->GetQuantity();
                const auto* store = e->GetComponent<StorageComponent>();
                if (!store) continue;
                int64 n = 0;
                for (const StorageEntry& entry : store->GetEntries())
                    if (GetResourceCategory(entry.itemType) == foodRow) n += entry.count;
                if (e->GetComponent<ResidenceComponent>()) {
                    homes += n;
                    if (n == 0 && e->GetComponent<ResidenceComponent>()->GetResidentCount() > 0) ++hungryHomes;
                } else if (e->GetComponent<StorageLocationComponent>() || e->GetComponent<MarketLocationComponent>()) {
                    stores += n;
                } else if (e->GetComponent<CitizenComponent>()) {
                    carried += n;
                } else {
                    other += n;
                }
            }
            std::printf(" | food: piles %lld stores %lld homes %lld (occupied without %lld) carried %lld other %lld\n",
                        (long long)piles, (long long)stores, (long long)homes, (long long)hungryHomes, (long long)carried,
                        (long long)other);
        }
        std::map<std::string, std::string> rows;
        EntityManager& entities = *game.GetEntityManager();
        for (int32 i = 0; i < entities.GetEntityCount(); ++i) {
            ComponentEntity* e = entities.GetEntity(i);
            if (!e || e->IsDead() || !e->GetTemplate()) continue;
            auto* work = e->GetComponent<WorkPlaceComponent>();
            const auto* building = e->GetComponent<BuildComponent>();
            if (!work && building && !building->IsComplete()) {
                std::string path = e->GetTemplate()->GetPath().c_str();
                auto* machine = e->GetComponent<StateMachineComponent>();
                char buf[64];
                std::snprintf(buf, sizeof buf, " [site %d s%d]", building->progress, machine ? machine->GetMachine().GetState() : -1);
                rows[path.substr(path.rfind('/') + 1)] += buf;
            }
            if (!work) continue;
            std::string path = e->GetTemplate()->GetPath().c_str();
            path = path.substr(path.rfind('/') + 1);
            const auto* site = e->GetComponent<BuildComponent>();
            auto* machine = e->GetComponent<StateMachineComponent>();
            char buf[96];
            const auto* stored = e->GetComponent<StorageComponent>();
            std::snprintf(buf, sizeof buf, " [%s%d/%d s%d u%d]", site && !site->IsComplete() ? "site " : "",
                          work->GetWorkerCount(), work->GetWorkerSlots(), machine ? machine->GetMachine().GetState() : -1,
                          stored ? stored->GetUsedSpace() : -1);
            rows[path] += buf;
        }
        for (const auto& [name, text] : rows) std::printf("   %s%s\n", name.c_str(), text.c_str());
    }

    // Households nobody lives in, those still being built counted as the homes they will be.
    int32 EmptyHomes() {
        GameLoop& game = *RunningGame();
        int32 n = 0;
        for (ComponentEntity* e : Living(game, Template("Template/Building/Cottage.rsc"))) {
            const auto* site = e->GetComponent<BuildComponent>();
            const auto* home = e->GetComponent<ResidenceComponent>();
            if (site && !site->IsComplete()) ++n;
            else if (home) n += home->GetEmptyHouseholds();
        }
        return n;
    }

    // What the food producers bring in a year with their hands, as the player reckons it: a
    // field about three units a cell, a gatherer's hut a hundred.
    int32 FoodCapacity() {
        GameLoop& game = *RunningGame();
        int32 total = 0;
        for (ComponentEntity* e : Living(game, Template("Template/Building/CropField.rsc"))) {
            int32 x = 0, y = 0, w = 0, h = 0;
            e->GetComponent<MapComponent>()->GetRect(x, y, w, h);
            total += w * h * 14 / 5;
        }
        total += 100 * int32(Living(game, Template("Template/Building/GatherersHut.rsc")).size());
        return total;
    }

    // The rule: a house when the homeless grow, a food producer when food per head falls.
    void FollowTheRule(Census& last) {
        CountStarvations();
        TraceMonth();
        DismissMessages();
        const Census now = Count(*RunningGame());
        ClickElement("Toolbar_Pause");
        // Houses ahead of the town: empty homes take in grown children and draw larger groups of
        // newcomers. A house when the homeless grow, or when the empty homes run short while there
        // are logs for one.
        const int32 logs = int32(TownInvariants::CountGoods(*RunningGame())[0]);
        const bool homeless = now.homeless > 0 && now.homeless >= last.homeless;
        // The green's next group grows with every empty home, and grown children move out into
        // them: the player keeps a street of empty cottages ready.
        // The homeless get a cottage a month, two when there are two households of them that the
        // empty homes and the houses going up do not take in.
        const int32 housesShort = homeless ? std::clamp((now.homeless + 3) / 4 - EmptyHomes(), 1, 2) : 0;
        for (int32 i = 0; i < 3 && (i < housesShort || (EmptyHomes() < 8 + now.population / 3 && logs >= 20 + 16 * (i + 1))); ++i)
            if (!Build("Toolbar_Homes", "Toolbar_BuildCottage", "Template/Building/Cottage.rsc") || (homeless && i + 1 >= housesShort)) break;
        // With logs in store a forester is worth less than a gatherer or a farmer.
        if (now.logs >= 150) m_logsPlenty = true;
        if (now.logs < 60) m_logsPlenty = false;

        const double perHead = now.population ? double(now.food) / now.population : 0.0;
        const double before = last.population ? double(last.food) / last.population : 0.0;
        // A food producer when food per head falls, or when what the town's fields and huts bring
        // in a year falls behind what its people eat: the woods round the town hold berries for a
        // few gatherers, the rest is fields.
        // A field sown only in spring feeds nobody before its first harvest, so the reckoning runs
        // ahead of the town: the empty homes are the families the green will bring.
        const int32 wanted = 13 * now.population + 8 * EmptyHomes();
        for (int32 i = 0; i < 2; ++i) {
            const int32 capacity = FoodCapacity();
            // Food hoarded in larders feeds only its own household: the stores must hold some.
            const bool shortYear = capacity < wanted || now.storedFood < 2 * int64(now.population);
            if (i > 0 && capacity * 5 >= wanted * 4) break;
            if (!((((perHead < before && perHead < 8.0) || perHead < 4.0) || shortYear) &&
                  (now.laborers > 2 || (m_logsPlenty && CountLabour().idle > 0))))
                break;
            const int32 huts = int32(Living(*RunningGame(), Template("Template/Building/GatherersHut.rsc")).size());
            if (m_foodTurn++ % 2 == 0 && huts < 3) Build("Toolbar_Food", "Toolbar_BuildGatherersHut", "Template/Building/GatherersHut.rsc");
            else LayField(8);
        }
        // Thirty mouths or more let in since last month, after the fields were sown: their crop
        // comes a year on, so fish and game feed them meanwhile.
        const int32 month = RunningGame()->GetCalendar()->GetMonth();
        if (now.population >= last.population + 30) {
            Build("Toolbar_Food", "Toolbar_BuildFishingHut", "Template/Building/FishingHut.rsc", 6);
            Build("Toolbar_Food", "Toolbar_BuildFishingHut", "Template/Building/FishingHut.rsc", 6);
            Build("Toolbar_Food", "Toolbar_BuildHuntersLodge", "Template/Building/HuntersLodge.rsc", 6);
        } else if (now.population >= last.population + 12 && month >= 3) {
            // A smaller late group: one catch for it, fish or game by turns.
            if (m_quickFood++ % 2 == 0) Build("Toolbar_Food", "Toolbar_BuildFishingHut", "Template/Building/FishingHut.rsc", 6);
            else Build("Toolbar_Food", "Toolbar_BuildHuntersLodge", "Template/Building/HuntersLodge.rsc", 6);
        }
        // Before the harvest the stores run down: when what the town holds will not feed it to
        // the summer's harvest (a unit a head a month), or the stores hold less than a month's
        // food while the larders empty one by one, a catch comes up that feeds it from the season
        // it is built, not a field's year later.
        if (now.population > 0 && ((month < 5 && now.food < int64(now.population) * (7 - month)) ||
                                   now.storedFood < now.population)) {
            const int32 quick = int32(Living(*RunningGame(), Template("Template/Building/FishingHut.rsc")).size() +
                                      Living(*RunningGame(), Template("Template/Building/HuntersLodge.rsc")).size());
            if (quick < 2 + now.population / 30) {
                if (m_quickFood++ % 2 == 0) Build("Toolbar_Food", "Toolbar_BuildFishingHut", "Template/Building/FishingHut.rsc", 6);
                else Build("Toolbar_Food", "Toolbar_BuildHuntersLodge", "Template/Building/HuntersLodge.rsc", 6);
            }
        }
        // The woods near the lodge thin out while what it plants grows: another lodge where the
        // trees stand thickest when logs run low for a town that grows (the houses leave it the
        // logs it costs).
        const int32 lodges = int32(Living(*RunningGame(), Template("Template/Building/ForestersLodge.rsc")).size());
        if (now.logs < 80 && now.logs >= 20 && lodges < 1 + now.population / 25) {
            int32 woodsColumn = 0, woodsRow = 0;
            Woods(woodsColumn, woodsRow);
            Build("Toolbar_Industry", "Toolbar_BuildForestersLodge", "Template/Building/ForestersLodge.rsc", 0, woodsColumn,
                  woodsRow);
        }
        // Fuel for the winter as well: a woodcutter when firewood per head falls low.
        if (now.population > 0 && now.fuel < 4 * now.population && now.fuel <= last.fuel)
            Build("Toolbar_Industry", "Toolbar_BuildWoodcutter", "Template/Building/Woodcutter.rsc", 6);
        StaffWorkPlaces();
        ChooseCrops();
        KeepFastest();
        last = now;
    }

    // The game's own screenshot keys, the world alone and then with the interface, on two frames
    // of a paused game; the hook sees both and where the open windows are.
    void TakeShots(const std::string& name) {
        GameLoop* game = RunningGame();
        if (!game || !m_ui) return;
        const bool paused = game->GetPlayer()->paused;
        if (!paused) ClickElement("Toolbar_Pause");
        // The town from where the game first showed it, past any fade of the screen, with the
        // camera at rest: a new town's camera glides to the player's pitch in its first seconds, and
        // a pitch taken on the way would be glided away from on every frame of every later shot.
        GameCamera& camera = *game->GetCamera();
        if (m_shots == 0) {
            float pitch = camera.GetPitch() + 1.0f, distance = camera.GetDistance();
            WaitFor([&] {
                const bool still = camera.GetPitch() == pitch && camera.GetDistance() == distance;
                pitch = camera.GetPitch();
                distance = camera.GetDistance();
                return still;
            }, 600);
            m_shotYaw = camera.GetYaw();
            m_shotPitch = camera.GetPitch();
            m_shotDistance = camera.GetDistance();
        }
        int32 cx = 0, cy = 0;
        Centre(cx, cy);
        camera.SetYaw(m_shotYaw);
        camera.SetPitch(m_shotPitch);
        camera.SetDistance(m_shotDistance);
        camera.SetLookAt(game->GetMap()->GetCellSurfacePoint(cx, cy));
        camera.UpdateTransform();
        game->SetWorldDrawn(true);
        WaitFor([&] { return m_ui->GetFullscreenFadeProgress() == 0.0f; }, 600);
        Frames(2);
        const std::string folder = m_dir + "/save/Screenshots/";
        Press("ScreenshotNoUI");
        Press("Screenshot");
        Press("ScreenshotNoUI");
        Shot shot;
        shot.name = name;
        shot.world = folder + "Screenshot0.bmp";
        shot.withFace = folder + "Screenshot1.bmp";
        shot.worldAfter = folder + "Screenshot2.bmp";
        for (UI::DialogInstance* d = m_ui->GetFirstDialog(); d; d = m_ui->GetNextDialog(d)) {
            UI::Element* root = d->GetRoot();
            // An indicator that only shows (the save's) may stand open with nothing to draw.
            if (!root || !root->IsVisible() || d->IgnoresPointer()) continue;
            const UI::Rect r = root->GetScreenRect();
            if (r.width <= 0 || r.height <= 0) continue;
            shot.windows.push_back({d->GetDialog() ? d->GetDialog()->GetPath().c_str() : "?", r});
        }
        ++m_shots;
        m_shotHashes.push_back({name + " at frame " + std::to_string(m_frames), TownHash(*game)});
        if (onShot) onShot(shot);
        // The game numbers its screenshots from the first free name: the next pair is 0 and 1 again.
        std::filesystem::remove(shot.world);
        std::filesystem::remove(shot.withFace);
        std::filesystem::remove(shot.worldAfter);
        game->SetWorldDrawn(false);
        if (!paused) ClickElement("Toolbar_Resume");
    }

    // The game's hash, as --hash prints it: the map's picture of the ground in the saved body is
    // drawn by the device (a headless one draws nothing), and the hash leaves it out.
    static uint64 TownHash(GameLoop& game) { return game.HashGame(); }

    // The whole play, as the player's hand runs it.
    void Play() {
        // 1. The main menu, a new town by name and seed, its loading screen, the town. The
        // pointer rests mid-screen: in a corner it would scroll the map.
        m_hand->MoveMouse(float(Video::Device::Get().GetWidth() / 2), float(Video::Device::Get().GetHeight() / 2));
        ASSERT_TRUE(WaitFor([] { return InMenu(); }) && ClickWhenOpen("buttonNew"));
        ASSERT_TRUE(WaitFor([&] { return Open("editName"); }));
        for (const auto& [field, text] : {std::pair{"editName", "Ashbourne"}, std::pair{"editSeed", "2718"}}) {
            ASSERT_TRUE(m_ui->Click(field)) << field;
            m_ui->InjectKey(UI::EditKeyEnd);
            for (int i = 0; i < 40; ++i) m_ui->InjectKey(UI::EditKeyBackspace);
            ASSERT_TRUE(m_ui->Type(field, text)) << field;
            m_ui->SetFocus(nullptr);
        }
        ASSERT_TRUE(m_ui->Pick(System::String("comboCondition"), m_start));
        ASSERT_TRUE(m_ui->Pick(System::String("comboTerrain"), 0));
        ASSERT_TRUE(m_ui->Pick(System::String("comboDisaster"), 0));
        ASSERT_TRUE(ClickElement("buttonOk"));
        ASSERT_TRUE(WaitFor([] { return RunningGame() && RunningGame()->HasLoaded() && RunningGame()->GetPlayer(); }, 20000));
        GameLoop* game = RunningGame();
        EXPECT_EQ(game->GetTownName(), System::String("Ashbourne"));
        EXPECT_EQ(game->GetSeed(), 2718);
        ASSERT_TRUE(WaitFor([&] { return Open("Toolbar_Pause"); }));
        // The world is drawn for the screenshots only: in a software-drawn window a drawn world
        // makes the play last hours. The interface is drawn every frame.
        game->SetWorldDrawn(false);
        TakeShots("1-new-town");

        // 2. The town laid out while the game stands still.
        ASSERT_TRUE(ClickElement("Toolbar_Pause"));
        // The forester first: the start's logs build little, and nothing else fells.
        EXPECT_TRUE(Build("Toolbar_Storage", "Toolbar_BuildStorehouse", "Template/Building/Storehouse.rsc", 5));
        int32 woodsColumn = 0, woodsRow = 0;
        Woods(woodsColumn, woodsRow);
        EXPECT_TRUE(Build("Toolbar_Industry", "Toolbar_BuildForestersLodge", "Template/Building/ForestersLodge.rsc", 0,
                          woodsColumn, woodsRow));
        for (int32 i = 0; i < 12; ++i)
            EXPECT_TRUE(Build("Toolbar_Homes", "Toolbar_BuildCottage", "Template/Building/Cottage.rsc")) << "house " << i;
        EXPECT_TRUE(Build("Toolbar_Industry", "Toolbar_BuildWoodcutter", "Template/Building/Woodcutter.rsc", 6));
        EXPECT_TRUE(Build("Toolbar_Food", "Toolbar_BuildGatherersHut", "Template/Building/GatherersHut.rsc", 6));
        EXPECT_TRUE(Build("Toolbar_Services", "Toolbar_BuildWell", "Template/Building/Well.rsc"));
        EXPECT_TRUE(LayField(8));
        EXPECT_TRUE(LayField(8));
        EXPECT_TRUE(LayRoad());
        EXPECT_TRUE(LayBridge());
        StaffWorkPlaces();
        m_first = Count(*game);
        TakeShots("2-laid-out");
        KeepFastest();

        // 3. A season of growth: newcomers answered, the work places staffed.
        Census last = Count(*game);
        for (int32 month = 0; month < 3; ++month) {
            const int32 m = game->GetCalendar()->GetMonth();
            while (game->GetCalendar()->GetMonth() == m) {
                Frames(60);
                Look();
                AnswerNewcomers();
                KeepFastest();
            }
            FollowTheRule(last);
            if (month == 0 && m_start == RiverTradeStart) {
                EXPECT_TRUE(SetStandingOrder()) << "the trading post's standing order";
            }
        }
        TakeShots("3-first-season");

        // 4. Saved from the pause menu, back to the menu, loaded, on again.
        ASSERT_TRUE(ClickElement("Toolbar_Menu"));
        ASSERT_TRUE(ClickWhenOpen("buttonSave"));
        ASSERT_TRUE(WaitFor([&] {
            auto* save = Object::Cast<UI::ButtonElement>(m_ui->FindOpenElement("buttonSave"));
            return save && m_ui->FindOpenElement("tableSaveList") && save->IsEnabled() && save->IsVisible();
        }));
        uint64 saved = 0;
        HashingSource hashing;
        hashing.hash = &saved;
        Save::StateSource* real = Save::SaveLoad::GetStateSource();
        Save::SaveLoad::SetStateSource(&hashing);
        ASSERT_TRUE(ClickElement("buttonSave"));
        ASSERT_TRUE(WaitFor([&] { return !m_ui->FindOpenElement("tableSaveList"); }));
        Save::SaveLoad::SetStateSource(real);
        ASSERT_NE(saved, 0u);
        // Just saved: the question on leaving is answered Leave.
        m_ui->SetModalPump([](UI::UserInterface& modal, int32 frame) {
            if (!Engine::MainLoop::Get()->RunModalFrame()) return false;
            if (frame == 2) { EXPECT_TRUE(modal.Click("buttonNo")); }
            return frame < 30;
        });
        const bool left = ClickWhenOpen("buttonMenu");
        m_ui->SetModalPump(nullptr);
        ASSERT_TRUE(left);
        ASSERT_TRUE(WaitFor([] { return InMenu(); }, 20000));
        ASSERT_TRUE(ClickWhenOpen("buttonLoad"));
        ASSERT_TRUE(WaitFor([&] {
            auto* load = Object::Cast<UI::ButtonElement>(m_ui->FindOpenElement("buttonLoad"));
            UI::Element* wait = m_ui->FindOpenElement("textPleaseWait");
            return load && load->IsVisible() && load->IsEnabled() && (!wait || !wait->IsVisible());
        }));
        ASSERT_TRUE(ClickElement("buttonLoad"));
        ASSERT_TRUE(WaitFor([] { return RunningGame() && RunningGame()->HasLoaded(); }, 20000));
        game = RunningGame();
        // The loaded town's log starts over with the records it kept, all seen already.
        m_inNeed.clear();
        if (const EventLog* log = game->GetEventLog()) m_postedSeen = log->GetPostedCount();
        EXPECT_EQ(m_startHashes.size(), 2u);
        if (m_startHashes.size() == 2) {
            EXPECT_EQ(m_startHashes[1], saved) << "the loaded town is the saved one";
        }
        EXPECT_EQ(game->GetTownName(), System::String("Ashbourne"));
        game->SetWorldDrawn(false);
        ASSERT_TRUE(WaitFor([&] { return Open("Toolbar_Resume") || Open("Toolbar_Pause"); }));
        TakeShots("4-loaded");
        KeepFastest();

        // 5. On at the fastest speed, by the rule, a month at a time: to the end of the asked year,
        // or a month when none is asked.
        const auto months = [&] { return game->GetCalendar()->GetYear() * 12 + game->GetCalendar()->GetMonth(); };
        const int32 end = m_years > 0 ? (m_years + 1) * 12 : months() + 1;
        int32 year = game->GetCalendar()->GetYear();
        while (months() < end) {
            const int32 m = game->GetCalendar()->GetMonth();
            while (game->GetCalendar()->GetMonth() == m) {
                Frames(60);
                Look();
                AnswerNewcomers();
                KeepFastest();
            }
            if (game->GetCalendar()->GetYear() != year) {
                CountStarvations();
                m_table.push_back({year, Count(*game), m_yearBirths, m_yearDeaths, m_yearHomeless});
                m_yearBirths = 0;
                m_yearDeaths.clear();
                m_yearHomeless = 0;
                year = game->GetCalendar()->GetYear();
                TakeShots("year-" + std::to_string(year - 1));
            }
            FollowTheRule(last);
        }

        // 6. What the town shows at the end: everything laid out stands, built or building.
        for (const LaidOut& l : m_laidOut)
            EXPECT_GE(int32(Living(*game, l.templ).size()), l.count) << l.templ->GetPath().c_str();
        CountStarvations();
        TakeShots("5-end");
        m_final = Count(*game);
        m_finalHash = TownHash(*game);
        if (const char* keep = std::getenv("STEADING_PLAY_KEEP")) {
            std::string error;
            EXPECT_TRUE(SaveGameTo(*game, keep, error)) << "cannot keep the town in " << keep << ": " << error;
        }
        m_reached = true;
    }

    // The play through the program's own run; its exit code.
    int RunPlay() { return RunScript([this] { Play(); }, FrameLimit()); }
    long long FrameLimit() const { return 100000LL + 30000LL * (m_years + 1); }

    void PrintTable() const {
        for (const YearRow& row : m_table) {
            std::string deaths;
            for (const auto& [cause, n] : row.deaths) {
                char part[48];
                std::snprintf(part, sizeof part, " %d of cause %d", n, cause);
                deaths += part;
            }
            std::printf("year %d: population %d, homeless %d, births %d, deaths%s, food %lld, fuel %lld, logs %lld, stock %lld\n",
                        row.year, row.census.population, row.homelessMost, row.births, deaths.empty() ? " 0" : deaths.c_str(),
                        static_cast<long long>(row.census.food), static_cast<long long>(row.census.fuel),
                        static_cast<long long>(row.census.logs), static_cast<long long>(row.census.stock));
        }
        for (const auto& [type, count] : m_losses) std::printf("losses of event type %d: %d\n", type, count);
        std::printf("deaths of hunger or cold with nothing in reach %d, with food or fuel in reach (or cut off, or unseen) %zu\n",
                    m_deathsOutOfReach, m_deathsInReach.size());
        for (const std::string& line : m_deathsInReach) std::printf("  %s\n", line.c_str());
        std::printf("groups answered %d (sent on %d), clicks on the green that opened nothing %d, fields whose window did not "
                    "open %d, tool buttons missed %d\n",
                    m_groups, m_denied, m_greenMisses, m_fieldMisses, m_toolMisses);
        // The script's own frames (a paused game's too) count against the run's limit.
        std::printf("frames %lld of %lld\n", static_cast<long long>(m_frames), FrameLimit());
    }

    int RunScript(std::function<void()> script, long long frames) {
        m_step.Start(std::move(script));
        RunReport report;
        report.onLoopStarted = [this](const char* loop, long long) {
            m_loops.push_back(loop);
            // A game's body as it starts, before its first step.
            if (std::string(loop) == "game" && GameLoop::GetRunning())
                m_startHashes.push_back(GameLoop::HashBody(GameLoop::GetRunning()->WriteBody()));
        };
        report.onFrame = [&](UI::UserInterface& ui, long long) {
            m_ui = &ui;
            m_step.RunFrame();
            if (m_step.Finished()) System::Application::Quit();
        };
        RunOptions options;
        options.headless = m_headless;
        options.frames = frames;
        const int code = RunGame(nullptr, options, &report);
        m_step.Stop();
        System::Application::ResetQuit();
        return code;
    }

    PlayHand* m_hand = nullptr;
    bool m_headless = true;
    uint64 m_finalHash = 0;
    int32 m_shots = 0;
    int64 m_frames = 0;
    // The town's hash at each pair of screenshots, by the step's name and frame.
    std::vector<std::pair<std::string, uint64>> m_shotHashes;
    float m_shotYaw = 0.0f, m_shotPitch = 0.0f, m_shotDistance = 0.0f;
    LockStep m_step;
    UI::UserInterface* m_ui = nullptr;
    std::string m_dir;
    int32 m_years = 0;
    static constexpr int32 RiverTradeStart = 2;
    int32 m_start = RiverTradeStart;
    int32 m_groups = 0;
    int32 m_denied = 0;
    int32 m_foodTurn = 0;
    int32 m_quickFood = 0;   // fishing huts and hunter's lodges by turns
    bool m_logsPlenty = false;   // logs for several houses in store: the foresters may go to food
    int32 m_crops = 0;
    int32 m_starved = 0;
    int32 m_greenMisses = 0;
    int32 m_fieldMisses = 0;
    bool m_restoreView = false;   // the view was made steeper to reach a window: back once it closes
    std::map<int32, int32> m_losses;   // loss events by type
    int32 m_yearBirths = 0;
    std::map<int32, int32> m_yearDeaths;
    int32 m_yearHomeless = 0;
    // Who was in need at the last look, and the deaths of hunger and cold judged against it.
    std::map<const CitizenComponent*, InNeed> m_inNeed;
    std::vector<std::string> m_deathsInReach;
    int32 m_deathsOutOfReach = 0;
    int32 m_toolMisses = 0;
    int64 m_postedSeen = 0;
    std::vector<LaidOut> m_laidOut;
    std::vector<std::pair<int32, int32>> m_fields;
    std::vector<YearRow> m_table;
    Census m_first;   // once the town is laid out
    Census m_final;
    bool m_reached = false;
    std::vector<std::string> m_loops;
    std::vector<uint64> m_startHashes;
};

}  // namespace
