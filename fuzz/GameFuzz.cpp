// A saved game loaded the way `--load` loads one: the save file read from disk, its body handed to
// a fresh game loop over the game's own content, the loop loaded and started. A game that loads
// then runs a few frames at the fastest speed and is saved; that save must load again, and saving
// the game it gives must write the same bytes. The input is a save file whose body is stored
// uncompressed (see SaveInput.h); the seeds are saves the game writes of small flat worlds.
//
// A damaged reference to another entity shows only once that entity is gone, and a plant lives
// for game years: on one input in four (chosen by its bytes, so that a finding replays) the
// plants that could die of age saved before a point the input chooses leave the world after the
// first frames, and the game runs on before it is saved. A damaged reference can only name an
// object read before it, so the plants after that point are the ones that may still point into
// those gone; an update or the save, which touches every saved reference, then reads it.
//
// Built as fuzz_game_fields, the target keeps the save well-formed and changes what it says. At
// start it plays small towns of its own for a few months, saves each and reads the save once
// through a stream that names every field (SaveFields.h). An input then picks a town, a number of
// months and a few edits (a reference swapped for another object of its class, set to none or to
// another object the field may hold, a float set to NaN or an extreme, an integer to an extreme);
// the edited save loads as `--load` loads it and plays those months, the town's invariants checked
// after the load and after the play, then saves and loads again as above. The bytes of an input
// are only a choice among fields, so every input is a well-formed save and all the fuzzer's time
// goes to play. STEADING_FUZZ_SAVE_OUT names a file each input's edited save is written to, with
// what was changed printed: the reproducer of a finding, for `steading --load`.
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "SaveFields.h"
#include "SaveInput.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/Engine.h"
#include "engine/MainLoop.h"
#include "game/economy/GrowthComponent.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/session/GameLoop.h"
#include "game/session/GameSettings.h"
#include "game/session/GlobalData.h"
#include "game/session/Player.h"
#include "game/session/SessionLimits.h"
#include "game/session/TownInvariants.h"
#include "object/ExternalFactory.h"
#include "save/SaveLoad.h"
#include "save/SavedState.h"

#ifndef STEADING_FUZZ_FIELDS
#define STEADING_FUZZ_FIELDS 0
#endif

namespace {

// Frames the loaded game runs before it is saved: a few steps of every update group.
constexpr int FramesRun = 20;

struct Game {
    Headless::HeadlessBackend backend;
    std::unique_ptr<Engine::Engine> engine;
    std::unique_ptr<Engine::MainLoop> main;
    std::unique_ptr<GlobalData> global;
    GameSettings settings;
};

Game* g_game = nullptr;
Fuzz::MemoryFile g_file("game.sav");

// A loaded and started loop for start; null when the load failed (the loop is gone again).
std::unique_ptr<GameLoop> StartLoop(GameStart start) {
    auto loop = std::make_unique<GameLoop>(std::move(start));
    loop->LoadAll();
    loop->Startup();
    if (loop->HasLoaded()) return loop;
    loop->Shutdown();
    return nullptr;
}

void RunFrames(GameLoop& loop, int frames) {
    loop.GetPlayer()->paused = false;
    loop.GetPlayer()->gameSpeed = SessionLimits::FastestSpeed;
    for (int i = 0; i < frames; ++i) loop.Update(Engine::MainLoop::FixedStep);
}

// The first share (of 256) of the plants with an age limit that no worker is after leave the
// world, as their deaths of age would take them.
void RemovePlants(GameLoop& loop, int share) {
    EntityManager* entities = loop.GetEntityManager();
    if (!entities) return;
    std::vector<ComponentEntity*> plants;
    for (int32 i = 0; i < entities->GetEntityCount(); ++i) {
        ComponentEntity* e = entities->GetEntity(i);
        const auto* growth = e ? e->GetComponent<GrowthComponent>() : nullptr;
        const auto* resource = e ? e->GetComponent<NaturalResourceComponent>() : nullptr;
        if (growth && resource && !e->IsDead() && growth->GetAgeLimit() > 0.0f && !resource->IsTargeted()) plants.push_back(e);
    }
    const size_t gone = plants.size() * static_cast<size_t>(share) / 256;
    for (size_t i = 0; i < gone; ++i) entities->Remove(plants[i]);
}

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "fuzz_game: %s\n", what);
    std::abort();
}

// New games on the smallest flat world, one for each start condition, saved at the start and
// after a few days.
void WriteSeeds() {
    auto& factory = *Object::ExternalFactory::_singleton;
    const char* starts[] = {"Game/StartCondition/Settlers.rsc", "Game/StartCondition/Frontier.rsc",
                            "Game/StartCondition/RiverTrade.rsc"};
    int32 seed = 1;
    for (const char* path : starts) {
        GameStart start;
        start.seed = seed++;
        start.townName = "Seedbrook";
        start.mapGenerator = factory.FindOrLoad(System::String(path));
        start.climateGenerator = factory.FindOrLoad(System::String("Game/Climate/Temperate.rsc"));
        std::unique_ptr<GameLoop> loop = StartLoop(std::move(start));
        if (!loop) continue;
        for (int days : {0, 3}) {
            // A day is a twelfth of a month; frames of the fastest speed until it has passed.
            const double seconds = SessionLimits::MonthLength.AsSeconds() / 12.0 * days;
            RunFrames(*loop, static_cast<int>(seconds / (Engine::MainLoop::FixedStep.AsSeconds() * SessionLimits::FastestSpeed)));
            Save::SaveInfo info;
            info.name = loop->GetTownName();
            System::String error;
            const std::string name = Fuzz::SeedFolder() + "/game-" + std::to_string(seed - 1) + "-day" +
                                     std::to_string(days) + ".sav";
            Save::SaveLoad::WriteSaveFile(System::String(name.c_str()), info, loop->WriteBody(), error);
        }
        loop->Shutdown();
    }
}

// Frames of the fastest speed in a month of game time.
int FramesPerMonth() {
    return static_cast<int>(SessionLimits::MonthLength.AsSecondsDouble() /
                            (Engine::MainLoop::FixedStep.AsSecondsDouble() * SessionLimits::FastestSpeed));
}

// --- the well-formed mode

// The towns the edits start from: new games of each start on the smallest map, played this long,
// so that they hold families, households, workers, herds and jobs.
constexpr int TownMonths = 6;
// An input's months of play after the load, at most; and its edits, at most.
constexpr int MaxPlayMonths = 2;
constexpr size_t MaxEdits = 4;
// An input: the town, the months, then each edit as its kind, its choice (2 bytes), its field (4).
constexpr size_t InputHeadBytes = 2;
constexpr size_t EditBytes = 7;

struct Town {
    std::vector<uint8_t> file;   // the save as a fuzz input: the body stored plain after the info
    size_t bodyStart = 0;
    Fuzz::SaveFields fields;
};
std::vector<Town> g_towns;

std::vector<uint8_t> ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool EndsWith(const std::vector<uint8_t>& file, const std::vector<uint8>& body) {
    return body.size() <= file.size() && std::equal(body.begin(), body.end(), file.end() - static_cast<std::ptrdiff_t>(body.size()));
}

// A town played from a new game; null when it does not start.
std::unique_ptr<GameLoop> PlayTown(const char* startPath, int32 seed) {
    auto& factory = *Object::ExternalFactory::_singleton;
    GameStart start;
    start.seed = seed;
    start.townName = "Fieldmere";
    start.mapGenerator = factory.FindOrLoad(System::String(startPath));
    start.climateGenerator = factory.FindOrLoad(System::String("Game/Climate/Temperate.rsc"));
    std::unique_ptr<GameLoop> loop = StartLoop(std::move(start));
    if (loop) RunFrames(*loop, TownMonths * FramesPerMonth());
    return loop;
}

// A save file loaded as `--load` would, its body stored plain first; null when the load refuses it.
std::unique_ptr<GameLoop> LoadStored(const std::vector<uint8_t>& input) {
    const std::vector<uint8_t> file = Fuzz::StoredSaveFile(input.data(), input.size());
    Save::SaveInfo info;
    std::vector<uint8> packed;
    System::String error;
    if (!Save::SaveLoad::ReadSaveFile(System::String(g_file.Write(file.data(), file.size())), info, &packed, error))
        return nullptr;
    GameStart start;
    start.savedState = std::make_unique<Save::SavedState>(std::move(packed));
    return StartLoop(std::move(start));
}

// The same town loaded from a kept file of an earlier run (STEADING_FUZZ_TOWNS, where
// scripts/fuzz.sh keeps them: its forked jobs each start anew); null when there is none or it no
// longer loads.
std::unique_ptr<GameLoop> LoadTown(const std::string& path, std::vector<uint8_t>& file) {
    file = ReadWhole(path);
    if (file.size() < Fuzz::SaveHeaderBytes) return nullptr;
    return LoadStored(file);
}

void MakeTowns() {
    const char* starts[] = {"Game/StartCondition/Settlers.rsc", "Game/StartCondition/Frontier.rsc"};
    const char* kept = std::getenv("STEADING_FUZZ_TOWNS");
    int32 seed = 1;
    for (const char* path : starts) {
        const std::string name = std::string(kept && *kept ? kept : Fuzz::TempFolder().c_str()) + "/town-" +
                                 std::to_string(seed) + ".sav";
        Town town;
        std::unique_ptr<GameLoop> loop = kept && *kept ? LoadTown(name, town.file) : nullptr;
        // A town kept by an older build that this one saves otherwise is played again.
        if (loop && !EndsWith(town.file, loop->WriteBody())) {
            loop->Shutdown();
            loop.reset();
        }
        if (!loop) {
            loop = PlayTown(path, seed);
            if (!loop) Fault("a new town does not start");
            Save::SaveInfo info;
            info.name = loop->GetTownName();
            System::String error;
            if (!Save::SaveLoad::WriteSaveFile(System::String(name.c_str()), info, loop->WriteBody(), error))
                Fault("a town's save is not written");
            town.file = ReadWhole(name);
        }
        ++seed;
        const std::vector<uint8> body = loop->WriteBody();
        if (body.empty() || !EndsWith(town.file, body)) Fault("a town cannot be saved");
        town.bodyStart = town.file.size() - body.size();
        // The walk reads the body over the same loop; a walk that reads it otherwise than the
        // game's own load would save other bytes.
        Fuzz::FieldReader reader(body);
        System::String error;
        if (!loop->ReadBody(reader, error)) Fault((std::string("the field walk cannot read a town: ") + error.str()).c_str());
        if (loop->WriteBody() != body) Fault("the field walk reads a town otherwise than a load");
        town.fields = reader.Take();
        loop->Shutdown();
        std::fprintf(stderr, "fuzz_game_fields: town %zu: %zu body bytes, %zu objects, %zu references, %zu numbers\n",
                     g_towns.size(), body.size(), town.fields.objects.size(), town.fields.references.size(),
                     town.fields.numbers.size());
        g_towns.push_back(std::move(town));
    }
}

// One input of each kind of edit: the swap on the large town, the others on the small one, which
// plays a month in a quarter of the time (the test build replays these seeds).
void WriteFieldSeeds() {
    for (uint8_t kind = 0; kind < static_cast<uint8_t>(Fuzz::EditKind::Count); ++kind) {
        const uint8_t town = kind == static_cast<uint8_t>(Fuzz::EditKind::SameClass) ? 0 : 1;
        const std::vector<uint8_t> input = {town, 0, kind, 7, 0, 0x2b, 0x1d, 0x0c, 0x00};
        Fuzz::WriteSeed("fields-" + std::to_string(kind), input);
    }
}

void CheckTown(TownInvariants& invariants, const GameLoop& loop, const char* when) {
    const std::vector<std::string> broken = invariants.Check(loop);
    if (broken.empty()) return;
    std::fprintf(stderr, "fuzz_game_fields: %s the town breaks %zu invariants; first: %s\n", when, broken.size(),
                 broken.front().c_str());
    Fault("the town is not sound");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string temp = Fuzz::TempFolder();
    setenv("STEADING_SAVE_DIR", (temp + "/save").c_str(), 1);
    setenv("STEADING_CONFIG_DIR", (temp + "/config").c_str(), 1);
    setenv("STEADING_DATA_DIR", (Fuzz::SourceFolder() + "/data").c_str(), 1);
    g_game = new Game;
    g_game->backend.Install();
    g_game->engine = std::make_unique<Engine::Engine>();
    if (!g_game->engine->Startup("", 0x20000000u, false)) Fault("the engine does not start");
    Object::ExternalFactory::_singleton->SetQuiet(true);
    g_game->main = std::make_unique<Engine::MainLoop>(g_game->engine.get());
    g_game->global = std::make_unique<GlobalData>();
    g_game->settings.SetDefaults();
    GameSettings::SetCurrent(&g_game->settings);
    if (STEADING_FUZZ_FIELDS) {
        MakeTowns();
        if (!Fuzz::SeedFolder().empty()) WriteFieldSeeds();
    } else if (!Fuzz::SeedFolder().empty()) {
        WriteSeeds();
    }
    return 0;
}

namespace {

// Loads file (a save with its body stored plain) as `--load` would and plays it; false when the
// load refused it. edited: the town is checked after the load and after the play.
bool Play(const std::vector<uint8_t>& input, int frames, bool edited, const uint8_t* plants, size_t plantBytes) {
    std::unique_ptr<GameLoop> loop = LoadStored(input);
    if (!loop) return false;
    TownInvariants invariants;
    if (edited) CheckTown(invariants, *loop, "after the load");
    RunFrames(*loop, frames);
    if (plantBytes > 0 && plants[plantBytes / 2] % 4 == 0) {
        RemovePlants(*loop, plants[plantBytes / 3]);
        RunFrames(*loop, frames);
    }
    if (edited) CheckTown(invariants, *loop, "after the play");
    Save::SavedState first;
    if (!loop->Store(first)) Fault("a loaded game cannot be saved");
    loop->Shutdown();
    loop.reset();

    GameStart again;
    again.savedState = std::make_unique<Save::SavedState>(first);
    loop = StartLoop(std::move(again));
    if (!loop) Fault("the game does not load its own save");
    Save::SavedState second;
    if (!loop->Store(second)) Fault("a reloaded game cannot be saved");
    loop->Shutdown();
    if (second.GetBytes() != first.GetBytes()) Fault("a reloaded game saves other bytes than it read");
    return true;
}

int PlayEdited(const uint8_t* data, size_t size) {
    if (g_towns.empty() || size < InputHeadBytes + EditBytes) return 0;
    const Town& town = g_towns[data[0] % g_towns.size()];
    const int months = 1 + data[1] % MaxPlayMonths;
    std::vector<uint8> body(town.file.begin() + static_cast<std::ptrdiff_t>(town.bodyStart), town.file.end());
    std::string changes;
    size_t edits = 0;
    for (size_t at = InputHeadBytes; at + EditBytes <= size && edits < MaxEdits; at += EditBytes) {
        Fuzz::FieldEdit edit;
        edit.kind = static_cast<Fuzz::EditKind>(data[at] % static_cast<uint8_t>(Fuzz::EditKind::Count));
        edit.choice = static_cast<uint32>(data[at + 1]) | static_cast<uint32>(data[at + 2]) << 8;
        edit.field = Fuzz::GetU32(data + at + 3);
        std::string description;
        if (!Fuzz::ApplyEdit(town.fields, edit, body, description)) continue;
        changes += description + "\n";
        ++edits;
    }
    if (!edits) return 0;
    std::vector<uint8_t> input(town.file.begin(), town.file.begin() + static_cast<std::ptrdiff_t>(town.bodyStart));
    input.insert(input.end(), body.begin(), body.end());
    if (const char* out = std::getenv("STEADING_FUZZ_SAVE_OUT"); out && *out) {
        const std::vector<uint8_t> file = Fuzz::StoredSaveFile(input.data(), input.size());
        Fuzz::WriteFile(out, file.data(), file.size());
        std::fprintf(stderr, "fuzz_game_fields: town %u, %d months; wrote %s:\n%s", data[0] % static_cast<unsigned>(g_towns.size()),
                     months, out, changes.c_str());
    }
    Play(input, months * FramesPerMonth(), true, nullptr, 0);
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (STEADING_FUZZ_FIELDS) return PlayEdited(data, size);
    Play(std::vector<uint8_t>(data, data + size), FramesRun, false, data, size);
    return 0;
}
