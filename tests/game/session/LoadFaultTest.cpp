// Saves the game writes of a settled town, each with one thing changed, loaded as a player's
// load would: a load that fails frees everything it made exactly once, and what loads is sound.
// The sanitizers are the checks that matter here: each case used to read freed memory, leak, or
// overflow.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "achievement/Achievement.h"
#include "achievement/AchievementManager.h"
#include "game/citizen/ActionStack.h"
#include "game/citizen/CharacterComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/economy/StorageComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkManager.h"
#include "io/CompressedMemoryStream.h"
#include "io/Serializer.h"
#include "object/ExternalList.h"
#include "object/Internal.h"
#include "game/session/LoaderLoops.h"
#include "game/session/RunGame.h"
#include "save/SaveLoad.h"
#include "system/Application.h"

// An action the tests put on a citizen's stack: it may name another component (saved where it is
// first met, so before that component's entity lists it) and may refuse to be read back.
class ProbeAction : public Action {
    OBJECT_TYPE(ProbeAction)

    void Persist(IO::Stream& stream) override {
        Action::Persist(stream);
        IO::Serializer s(stream, 0);
        Object::InternalBasePtr::SerializeAs(s, target, "target");
        s.Serialize(refuse, "refuse");
        if (s.IsReading() && refuse) s.Fail("probe: this action refuses to load");
    }
    int32 Start(ActionStack&) override { return ActionResult::Running; }

    Component* target = nullptr;
    bool refuse = false;
};
OBJECT_REGISTER(ProbeAction, "Action");

using namespace SessionTest;

namespace {

Save::SavedState Pack(const std::vector<uint8>& body) {
    IO::CompressedMemoryStream stream;
    stream.Create();
    stream.WriteBytes(body.data(), body.size());
    stream.Close();
    Save::SavedState state;
    state.Store(stream.GetMemoryStream());
    return state;
}

uint32 GetU32(const std::vector<uint8>& body, size_t at) {
    uint32 v = 0;
    std::memcpy(&v, body.data() + at, 4);
    return v;
}
void PutU32(std::vector<uint8>& body, size_t at, uint32 v) { std::memcpy(body.data() + at, &v, 4); }

class LoadFault : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }

    // The settlers on flat ground, a few days in: citizens at work, jobs filed, stores filled.
    GameLoop& Settled(int32 seed = 11) {
        GameStart start = NewGame(seed);
        start.mapGenerator = Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/StartCondition/Settlers.rsc"));
        GameLoop& game = Start(std::move(start));
        EXPECT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
        RunGameTime(game, System::Time::FromTicks(SessionLimits::MonthLength.Ticks() / 8));
        return game;
    }

    // The citizens in the order the save writes their entities.
    static std::vector<CitizenComponent*> CitizensInSaveOrder(GameLoop& game) {
        std::vector<CitizenComponent*> citizens;
        EntityManager& entities = *game.GetEntityManager();
        for (int32 i = 0; i < entities.GetEntityCount(); ++i)
            if (auto* c = entities.GetEntity(i)->GetComponent<CitizenComponent>()) citizens.push_back(c);
        return citizens;
    }

    // Loads state into a new loop; the load must fail, naming why.
    void ExpectRefused(const Save::SavedState& state, const char* why) {
        GameLoop& loaded = Start(Saved(state));
        EXPECT_FALSE(loaded.HasLoaded());
        EXPECT_NE(loaded.GetLoadError().Find(why), -1) << loaded.GetLoadError().c_str();
        EndGame(loaded);
    }
};

}  // namespace

// A stack that fails part way frees the actions it read; a component it reached through one of
// them, before that component's entity listed it, is freed with the rest of the failed world.
TEST_F(LoadFault, AnActionStackThatFailsToReadFreesWhatItReadOnce) {
    GameLoop& game = Settled();
    std::vector<CitizenComponent*> citizens = CitizensInSaveOrder(game);
    ASSERT_GE(citizens.size(), 2u);
    ActionStack* stack = citizens.front()->GetActionStack();
    ASSERT_NE(stack, nullptr);
    auto good = std::make_unique<ProbeAction>();
    good->target = citizens.back();
    stack->Push(std::move(good));
    auto bad = std::make_unique<ProbeAction>();
    bad->refuse = true;
    stack->Push(std::move(bad));
    ExpectRefused(Save(game), "probe");
}

// The jobs block cut short at its end (every job read, the clock missing) and in its middle
// (the maps after the first never read): the jobs read are freed, once, and forgotten.
TEST_F(LoadFault, AJobsBlockThatFailsToReadFreesItsJobsOnce) {
    GameLoop& game = Settled();
    ASSERT_GT(game.GetWorkManager()->GetJobs().size(), 0u);
    const std::vector<uint8> body = game.WriteBody();
    const std::vector<int64> rows = game.GetBodyRowEnds();
    ASSERT_EQ(rows.size(), 19u);
    const size_t jobs = static_cast<size_t>(rows[11]);   // (version, length), then the maps
    const uint32 length = GetU32(body, jobs + 4);
    for (uint32 cut : {4u, length / 2}) {
        SCOPED_TRACE("block shortened by " + std::to_string(cut));
        std::vector<uint8> damaged = body;
        PutU32(damaged, jobs + 4, length - cut);
        // Where the cut lands decides the words (a read past the end, or an inner block longer
        // than what is left); either way the jobs block is named.
        ExpectRefused(Pack(damaged), "in its jobs block: ");
    }
}

// A component saved with no hooks at all still leaves the town when its entity goes: the
// entity's calls are the class's, not the file's.
TEST_F(LoadFault, HooksComeFromTheClassNotTheSave) {
    GameLoop& game = Settled();
    std::vector<CitizenComponent*> citizens = CitizensInSaveOrder(game);
    ASSERT_FALSE(citizens.empty());
    auto* character = citizens.front()->GetOwner()->GetComponent<CharacterComponent>();
    ASSERT_NE(character, nullptr);
    const uint32 classHooks = character->GetFlags() & (EntityLimits::HookAddToWorld | EntityLimits::HookRemoveFromWorld);
    ASSERT_NE(classHooks, 0u);
    const uint32 flags = character->GetFlags();
    character->SetFlags(0, 0xFFFFFFFFu);
    const Save::SavedState state = Save(game);
    character->SetFlags(flags, 0);
    EndGame(game);

    GameLoop& loaded = Start(Saved(state));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    std::vector<CitizenComponent*> again = CitizensInSaveOrder(loaded);
    ASSERT_FALSE(again.empty());
    auto* reread = again.front()->GetOwner()->GetComponent<CharacterComponent>();
    EXPECT_EQ(reread->GetFlags() & classHooks, classHooks);
    // The steps it switched off stay off, as saved.
    EXPECT_EQ(reread->GetFlags() & EntityLimits::HookUpdate, 0u);
    loaded.GetEntityManager()->Remove(again.front()->GetOwner());
    RunGameTime(loaded, System::Time::FromSeconds(10.0));
    EndGame(loaded);
}

// A stored count so large that it and the space it takes leave int32 is refused.
TEST_F(LoadFault, AStoreCountBeyondWhatFitsIsRefused) {
    GameLoop& game = Settled();
    TownRegistry& town = *game.GetTownRegistry();
    StorageComponent* store = nullptr;
    for (int32 i = 0; i < town.CountStorageLocations() && !store; ++i)
        if (auto* s = town.GetStorageLocation(i)->GetComponent<StorageComponent>(); s && !s->GetEntries().empty()) store = s;
    ASSERT_NE(store, nullptr);
    const ComponentDescription* goods = store->GetEntries().front().itemType;
    constexpr int32 Marker = 0x2468ACE;
    store->Add(goods, Marker - store->GetCount(goods));
    ASSERT_EQ(store->GetCount(goods), Marker);
    const std::vector<uint8> body = game.WriteBody();

    for (uint32 count : {0x7FFFFFFFu, 0x40000001u}) {
        SCOPED_TRACE(count);
        std::vector<uint8> damaged = body;
        int32 found = 0;
        for (size_t at = 0; at + 4 <= damaged.size(); ++at)
            if (GetU32(damaged, at) == static_cast<uint32>(Marker)) PutU32(damaged, at, count), ++found;
        ASSERT_EQ(found, 1);
        ExpectRefused(Pack(damaged), "storage");
    }
}

// A scripted load of a save whose body cannot be read exits with the error, and the way back to
// the menu the failed game had set up is freed with it.
TEST_F(LoadFault, AScriptedLoadOfAnUnreadableSaveFailsCleanly) {
    GameLoop& game = Settled();
    std::vector<uint8> body = game.WriteBody();
    PutU32(body, 8, static_cast<uint32>(SessionLimits::BodyVersion + 1));   // the game block's version
    const Save::SavedState packed = Pack(body);
    const std::string file = m_dir + "/newer.sav";
    Save::SaveInfo info;
    info.name = "Newer";
    System::String error;
    ASSERT_TRUE(Save::SaveLoad::WriteSaveFile(System::String(file.c_str()), info, packed.GetBytes(), error)) << error.c_str();
    m_games.clear();
    GameSettings::SetCurrent(nullptr);
    m_global.reset();
    m_main.reset();
    m_engine->Shutdown();
    m_engine.reset();

    RunOptions options;
    options.headless = true;
    options.loadFile = file;
    options.hash = true;
    RunReport report;
    EXPECT_EQ(RunGame(nullptr, options, &report), 1);
    EXPECT_NE(report.error.find("cannot load"), std::string::npos) << report.error;
    EXPECT_NE(report.error.find("version"), std::string::npos) << report.error;
}

// `--load` refuses what the load window refuses, and `--frames` counts the frames of the loaded
// game: a short run still reads the file, and a file that does not load fails it.
TEST_F(LoadFault, AScriptedLoadRefusesWhatTheGameRefusesWhateverItsFrames) {
    GameLoop& game = Settled();
    const std::vector<uint8> body = game.WriteBody();
    std::vector<uint8> unreadable = body;
    PutU32(unreadable, 8, static_cast<uint32>(SessionLimits::BodyVersion + 1));   // the game block's version
    struct Case {
        const char* name;
        const std::vector<uint8>* body;
        int32 writer;
        int64_t frames;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {"a save of a newer writer", &body, SessionLimits::BodyVersion + 1, 0, 1, "made by a newer version"},
        {"a save of a newer writer, one frame", &body, SessionLimits::BodyVersion + 1, 1, 1, "made by a newer version"},
        {"an unreadable body, one frame", &unreadable, SessionLimits::BodyVersion, 1, 1, "version"},
        {"an unreadable body, a hundred frames", &unreadable, SessionLimits::BodyVersion, 100, 1, "version"},
        {"a sound save, three frames", &body, SessionLimits::BodyVersion, 3, 0, nullptr},
    };
    std::vector<std::string> files;
    for (const Case& c : cases) {
        files.push_back(m_dir + "/case" + std::to_string(files.size()) + ".sav");
        Save::SaveInfo info;
        info.name = c.name;
        info.writerVersion = c.writer;
        System::String error;
        ASSERT_TRUE(Save::SaveLoad::WriteSaveFile(System::String(files.back().c_str()), info, Pack(*c.body).GetBytes(), error))
            << error.c_str();
    }
    m_games.clear();
    GameSettings::SetCurrent(nullptr);
    m_global.reset();
    m_main.reset();
    m_engine->Shutdown();
    m_engine.reset();

    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        RunOptions options;
        options.headless = true;
        options.loadFile = files[i];
        options.frames = c.frames;
        options.hash = c.frames == 0;   // a run that ends by itself
        int64_t gameFrames = 0;
        RunReport report;
        report.onFrame = [&gameFrames](UI::UserInterface&, long long) {
            if (GameLoop* running = GameLoop::GetRunning(); running && running->HasLoaded()) ++gameFrames;
        };
        EXPECT_EQ(RunGame(nullptr, options, &report), c.exitCode) << report.error;
        if (c.exitCode == 0) {
            EXPECT_EQ(report.error, "");
            EXPECT_EQ(gameFrames, c.frames);
        } else {
            EXPECT_NE(report.error.find(c.says), std::string::npos) << report.error;
        }
    }
}

// In the window a failed load goes back to the menu, and the loading screen on the way says why.
TEST_F(LoadFault, TheLoadingScreenBackToTheMenuSaysWhyTheLoadFailed) {
    GameLoop& game = Settled();
    std::vector<uint8> body = game.WriteBody();
    PutU32(body, 8, static_cast<uint32>(SessionLimits::BodyVersion + 1));
    GameLoop::SetReturnToMenu(&CreateReturnToMenuChain);
    GameLoop& loaded = Start(Saved(Pack(body)));
    GameLoop::SetReturnToMenu(nullptr);
    EXPECT_FALSE(loaded.HasLoaded());
    EXPECT_NE(loaded.GetPendingLoop(), nullptr);
    LoaderDialogLoop screen(System::String("Dialog/Loading.rsc"), nullptr, System::Time());
    ASSERT_TRUE(screen.Startup());
    EXPECT_EQ(screen.GetNotice(), loaded.GetLoadError());
    EXPECT_NE(screen.GetNotice().Find("version"), -1) << screen.GetNotice().c_str();
    // Shown once: the screen after it shows its tips again.
    LoaderDialogLoop next(System::String("Dialog/Loading.rsc"), nullptr, System::Time());
    ASSERT_TRUE(next.Startup());
    EXPECT_TRUE(next.GetNotice().IsEmpty());
}

// A game saves the progress of every achievement still running. Loaded where an achievement is
// awarded since (in another game) or not known at all (before the achievement list is loaded),
// its progress is dropped and forgotten by the load: the game loads without it, nothing freed is
// read again.
TEST_F(LoadFault, ProgressOfAnAchievementAwardedSinceOrUnknownIsDropped) {
    auto& factory = *Object::ExternalFactory::_singleton;
    m_global->Load(Object::Cast<Object::ExternalList>(factory.FindOrLoad(System::String("Game/Global.rsc"))));
    Achievement::AchievementManager& achievements = *Achievement::AchievementManager::_singleton;
    ASSERT_GT(achievements.GetAchievementCount(), 0);
    GameLoop& game = Settled();
    ASSERT_NE(achievements.GetInstance(0), nullptr) << "the achievements run in the game";
    const Save::SavedState state = Save(game);
    EndGame(game);
    for (const char* when : {"awarded since", "unknown"}) {
        SCOPED_TRACE(when);
        if (std::string(when) == "awarded since") {
            std::string awarded;
            for (int32 i = 0; i < achievements.GetAchievementCount(); ++i)
                awarded += std::string(achievements.GetAchievement(i)->GetPath().c_str()) + "\n";
            const std::filesystem::path file(Achievement::AchievementManager::GetAwardFile().c_str());
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << awarded;
            ASSERT_TRUE(achievements.LoadAwards());
        } else {
            achievements.SetAchievements(std::vector<Achievement::Achievement*>{});
        }
        GameLoop& loaded = Start(Saved(state));
        EXPECT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
        RunGameTime(loaded, System::Time::FromSeconds(10));
        EndGame(loaded);
    }
}
