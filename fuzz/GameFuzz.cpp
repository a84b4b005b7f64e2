// A saved game loaded the way `--load` loads one: the save file read from disk, its body handed to
// a fresh game loop over the game's own content, the loop loaded and started. A game that loads
// then runs a few frames at the fastest speed and is saved as `--save` saves it, to a file; that
// file must read and load again as `--load` loads it (the game must never write what it refuses to
// read), and saving the game it gives must write the same bytes. The input is a save file whose
// body is stored uncompressed (see SaveInput.h); the seeds are saves the game writes of small flat
// worlds.
//
// A damaged reference to another entity shows only once that entity is gone, and a plant lives
// for game years: on one input in four (chosen by its bytes, so that a finding replays) the
// plants that could die of age saved before a point the input chooses leave the world after the
// first frames, and the game runs on before it is saved. A damaged reference can only name an
// object read before it, so the plants after that point are the ones that may still point into
// those gone; an update or the save, which touches every saved reference, then reads it.
//
// Built as fuzz_game_fields, the target keeps the save well-formed and changes what it says. At
// start it makes towns of its own on the smallest map (two starts played half a year, a town with
// a cemetery the player placed and graves in it, and with STEADING_FUZZ_TUTORIAL=1 the tutorial),
// takes a default town of ten years kept with the sources, saves each, loads that save and
// reads it once through a stream that names every field (SaveFields.h). An input then picks a
// town, a number of months and a few edits (a reference swapped for another object of its class,
// set to none or to another object the field may hold; a map cell's occupant or zone set to an
// animal, a citizen, a grave, a building standing elsewhere, a field, a pile or none; an entry of
// the town's lists set likewise; a float set to NaN or an extreme; an integer, or a field named
// as an index, slot, plot or count, set to an extreme, one past its value or just past a bound; a
// field named as a state, kind, mode or stage set to another small value); the edited save loads as `--load` loads it
// and plays those months, the town's invariants checked after the load and after the play, then
// saves and loads again as above. The bytes of an input are only a choice among fields, so every
// input is a well-formed save and all the fuzzer's time goes to play. STEADING_FUZZ_SAVE_OUT names
// a file each input's edited save is written to, with what was changed printed: the reproducer of
// a finding, for `steading --load`.
#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <cstring>
#include <unistd.h>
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
#include "game/citizen/CemeteryComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/CitizenLimits.h"
#include "game/citizen/TombstoneComponent.h"
#include "game/economy/AnimalComponent.h"
#include "game/economy/CropFieldComponent.h"
#include "game/economy/GrowthComponent.h"
#include "game/economy/LivestockComponent.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/economy/OrchardComponent.h"
#include "game/economy/PastureComponent.h"
#include "game/economy/RawMaterialComponent.h"
#include "game/economy/WildAnimalComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/StateMachineComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/session/GameLoop.h"
#include "game/session/GameSettings.h"
#include "game/session/GlobalData.h"
#include "game/session/Player.h"
#include "game/session/RunGame.h"
#include "game/session/SessionLimits.h"
#include "game/session/TownInvariants.h"
#include "game/tools/BuildComponent.h"
#include "game/tools/PlacementTool.h"
#include "game/town/MapComponent.h"
#include "game/tutorial/ScenarioStart.h"
#include "game/work/WorkLimits.h"
#include "game/world/Map.h"
#include "io/FileSystem.h"
#include "object/ExternalFactory.h"
#include "object/ExternalList.h"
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

// A loaded and started loop for start; null when the load failed (the loop is gone again, and
// error says why).
std::unique_ptr<GameLoop> StartLoop(GameStart start, std::string* error = nullptr) {
    auto loop = std::make_unique<GameLoop>(std::move(start));
    loop->LoadAll();
    loop->Startup();
    if (loop->HasLoaded()) return loop;
    if (error) *error = loop->GetLoadError().c_str();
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

// The towns the edits start from, each on the smallest map: new games of two starts played half
// a year, so that they hold families, households, workers, herds and jobs; a town with a cemetery
// the player placed and graves of the dead in it; and the tutorial, whose lesson is saved.
constexpr int TownMonths = 6;
// The cemetery town is played until its cemetery stands (at most this long), then some of its
// people die; the tutorial town plays a month.
constexpr int CemeteryMonths = 8;
constexpr int Burials = 4;
constexpr int TutorialScenario = 4;
// An input's months of play after the load, at most; and its edits, at most.
constexpr int MaxPlayMonths = 2;
constexpr size_t MaxEdits = 4;
// An input: the town, the months, then each edit as its kind, its choice (2 bytes), its field (4).
constexpr size_t InputHeadBytes = 2;
constexpr size_t EditBytes = 7;

struct Town {
    std::string name;            // the kept file's
    std::vector<uint8_t> file;   // the save as a fuzz input: the body stored plain after the info
    size_t bodyStart = 0;
    Fuzz::SaveFields fields;
};
std::vector<Town> g_towns;

// What the inputs' own saves did: written and read again, and (a finding) refused.
long long g_reloads = 0;

// A kept town, read as the game reads a save; empty when it cannot be (the message says why).
std::vector<uint8_t> ReadWhole(const std::string& path) {
    std::vector<uint8_t> bytes;
    System::String error;
    if (!IO::FileSystem::ReadFile(System::String(path), IO::FileKinds::Save, bytes, &error) &&
        IO::FileSystem::Exists(System::String(path)))
        std::fprintf(stderr, "%s\n", error.c_str());
    return bytes;
}

bool EndsWith(const std::vector<uint8_t>& file, const std::vector<uint8>& body) {
    return body.size() <= file.size() && std::equal(body.begin(), body.end(), file.end() - static_cast<std::ptrdiff_t>(body.size()));
}

GameStart NewStart(const char* startPath, int32 seed) {
    auto& factory = *Object::ExternalFactory::_singleton;
    GameStart start;
    start.seed = seed;
    start.townName = "Fieldmere";
    start.mapGenerator = factory.FindOrLoad(System::String(startPath));
    start.climateGenerator = factory.FindOrLoad(System::String("Game/Climate/Temperate.rsc"));
    return start;
}

// A town played from a new game; null when it does not start.
std::unique_ptr<GameLoop> PlayTown(const char* startPath, int32 seed) {
    std::unique_ptr<GameLoop> loop = StartLoop(NewStart(startPath, seed));
    if (loop) RunFrames(*loop, TownMonths * FramesPerMonth());
    return loop;
}

ComponentEntity* FindCemetery(GameLoop& loop) {
    EntityManager* entities = loop.GetEntityManager();
    for (int32 i = 0; entities && i < entities->GetEntityCount(); ++i)
        if (ComponentEntity* e = entities->GetEntity(i); e && !e->IsDead() && e->GetComponent<CemeteryComponent>()) return e;
    return nullptr;
}

// A cemetery placed with the player's own tool, as a click places it, on the first free
// footprint found in rings around the middle of the map; false when none fits.
bool PlaceCemetery(GameLoop& loop) {
    auto* templ = Object::Cast<ComponentDescription>(
        Object::ExternalFactory::_singleton->FindOrLoad(System::String("Template/Building/Cemetery.rsc")));
    Player* player = loop.GetPlayer();
    Map* map = loop.GetMap();
    int32 width = 0, height = 0;
    if (!templ || !player || !map || !GetPlacedFootprint(*templ, width, height)) return false;
    player->SetTool(templ);
    auto* tool = Object::Cast<PlacementTool>(player->GetTool());
    bool placed = false;
    const int32 size = map->GetSize();
    // Beside the storehouse, on the town's side of any river; the middle of the map without one.
    int32 midColumn = size / 2, midRow = size / 2;
    EntityManager* entities = loop.GetEntityManager();
    for (int32 i = 0; entities && i < entities->GetEntityCount(); ++i) {
        ComponentEntity* e = entities->GetEntity(i);
        const ComponentDescription* t = e ? e->GetTemplate() : nullptr;
        const MapComponent* footprint = e ? e->GetComponent<MapComponent>() : nullptr;
        if (!t || !footprint || !footprint->HasFootprint() || !strstr(t->GetPath().c_str(), "Storehouse")) continue;
        int32 column, row, w, h;
        footprint->GetRect(column, row, w, h);
        midColumn = column + w / 2;
        midRow = row + h / 2;
        break;
    }
    for (int32 ring = 0; tool && ring < size && !placed; ++ring)
        for (int32 row = midRow - ring; row <= midRow + ring && !placed; ++row)
            for (int32 column = midColumn - ring; column <= midColumn + ring && !placed; ++column) {
                if (std::max(std::abs(row - midRow), std::abs(column - midColumn)) != ring) continue;
                for (int32 turn = 0; turn < 4 && !placed; ++turn) {
                    PlacedFootprint f;
                    if (!PlacementTool::ComputeFootprint(width, height, turn, column, row, size, f)) continue;
                    f.centre = (map->GetCellSurfacePoint(f.x0, f.y0) + map->GetCellSurfacePoint(f.x1, f.y1)) * 0.5f;
                    f.centre.z = 0.0f;
                    placed = tool->CanPlace(f) && tool->Commit(f);
                }
            }
    player->SetTool(nullptr);
    return placed;
}

// A river-trade town (its stores hold the stone a cemetery takes) with a cemetery: placed at the
// start, its stone carried by the town's own people and its building work then done at once, then
// people who leave no children behind die (their deaths are the game's own: each is buried in the
// cemetery) and the town plays on a month.
std::unique_ptr<GameLoop> CemeteryTown(int32 seed) {
    GameStart start = NewStart("Game/StartCondition/RiverTrade.rsc", seed);
    // A river needs a terrain that carves one.
    start.terrainGenerator = Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/Terrain/Meadows.rsc"));
    std::unique_ptr<GameLoop> loop = StartLoop(std::move(start));
    if (!loop) return nullptr;
    RunFrames(*loop, 1);
    if (!PlaceCemetery(*loop)) Fault("no cemetery can be placed in the cemetery town");
    ComponentEntity* cemetery = FindCemetery(*loop);
    for (int month = 0; cemetery && month < CemeteryMonths; ++month) {
        auto* machine = cemetery->GetComponent<StateMachineComponent>();
        if (machine && machine->GetMachine().GetState() == WorkLimits::StateComplete) break;
        // Once its stone is on the site, the strokes of building work a town without builders
        // to spare would take years over are done at once; the site finishes as the game
        // finishes it.
        auto* site = cemetery->GetComponent<BuildComponent>();
        if (site && machine && machine->GetMachine().GetState() == WorkLimits::StateUnderConstruction)
            site->progress = site->GetTotalWork();
        RunFrames(*loop, FramesPerMonth());
        cemetery = FindCemetery(*loop);
    }
    auto* machine = cemetery ? cemetery->GetComponent<StateMachineComponent>() : nullptr;
    if (!machine || machine->GetMachine().GetState() != WorkLimits::StateComplete) {
        std::fprintf(stderr, "fuzz_game_fields: the cemetery town's cemetery is not built: no cemetery town\n");
        loop->Shutdown();
        return nullptr;
    }
    std::vector<CitizenComponent*> dying;
    EntityManager* entities = loop->GetEntityManager();
    for (int32 i = 0; i < entities->GetEntityCount() && static_cast<int>(dying.size()) < Burials; ++i) {
        ComponentEntity* e = entities->GetEntity(i);
        CitizenComponent* c = e && !e->IsDead() ? e->GetComponent<CitizenComponent>() : nullptr;
        if (c && !c->firstChild) dying.push_back(c);
    }
    for (CitizenComponent* c : dying) c->Die(CitizenLimits::DeathOldAge);
    RunFrames(*loop, FramesPerMonth());
    return loop;
}

std::unique_ptr<GameLoop> TutorialTown() {
    GameStart start;
    System::String error;
    if (!MakeScenarioStart(TutorialScenario, start, error)) {
        std::fprintf(stderr, "fuzz_game_fields: the tutorial does not start (%s): no tutorial town\n", error.c_str());
        return nullptr;
    }
    std::unique_ptr<GameLoop> loop = StartLoop(std::move(start));
    if (loop) RunFrames(*loop, FramesPerMonth());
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

bool WriteTown(GameLoop& loop, const std::string& path) {
    Save::SaveInfo info;
    info.name = loop.GetTownName();
    System::String error;
    return Save::SaveLoad::WriteSaveFile(System::String(path.c_str()), info, loop.WriteBody(), error);
}

// What each object of the walked graph is, and where the map's cells name their entities: the
// map's block is the body's own, opened by its side and its cell count, and its cells' slots are
// the next references of the body's own blocks, zone then occupant, cell by cell. A layout that
// does not match the live map leaves the town without occupant edits.
void Describe(GameLoop& loop, Fuzz::SaveFields& fields) {
    std::vector<std::pair<const void*, int32>> byAddress;
    for (size_t i = 0; i < fields.addresses.size(); ++i)
        if (fields.addresses[i]) byAddress.push_back({fields.addresses[i], static_cast<int32>(i)});
    std::sort(byAddress.begin(), byAddress.end());
    auto indexOf = [&](const void* p) {
        auto at = std::lower_bound(byAddress.begin(), byAddress.end(), std::make_pair(p, INT32_MIN));
        return at != byAddress.end() && at->first == p ? at->second : -1;
    };
    fields.kinds.assign(fields.objects.size(), Fuzz::EntityKind::NotEntity);
    EntityManager* entities = loop.GetEntityManager();
    for (int32 i = 0; entities && i < entities->GetEntityCount(); ++i) {
        ComponentEntity* e = entities->GetEntity(i);
        const int32 index = e ? indexOf(static_cast<const Object::Internal*>(e)) : -1;
        if (index < 0) continue;
        const MapComponent* map = e->GetComponent<MapComponent>();
        Fuzz::EntityKind kind = Fuzz::EntityKind::Other;
        if (e->GetComponent<CitizenComponent>()) kind = Fuzz::EntityKind::Citizen;
        else if (e->GetComponent<RawMaterialComponent>()) kind = Fuzz::EntityKind::Pile;
        else if (e->GetComponent<AnimalComponent>() || e->GetComponent<WildAnimalComponent>() || e->GetComponent<LivestockComponent>())
            kind = Fuzz::EntityKind::Animal;
        else if (e->GetComponent<TombstoneComponent>()) kind = Fuzz::EntityKind::Grave;
        else if (e->GetComponent<CropFieldComponent>() || e->GetComponent<PastureComponent>() || e->GetComponent<OrchardComponent>())
            kind = Fuzz::EntityKind::Field;
        else if (map && map->HasFootprint() && !e->GetComponent<NaturalResourceComponent>()) kind = Fuzz::EntityKind::Building;
        fields.kinds[static_cast<size_t>(index)] = kind;
    }

    Map* map = loop.GetMap();
    fields.mapSize = map ? map->GetSize() : 0;
    fields.cells.clear();
    if (!map) return;
    const int32 count = fields.mapSize * fields.mapSize;
    const std::vector<uint8> body = loop.WriteBody();
    auto names = [&](int32 index, const ComponentEntity* e) {
        return index < 0 ? e == nullptr : e && indexOf(static_cast<const Object::Internal*>(e)) == index;
    };
    // The cells' slots after a start, when they name what the live map holds.
    auto cellsAfter = [&](int64 start) {
        std::vector<Fuzz::SaveFields::Cell> cells;
        std::vector<const Fuzz::SaveFields::Reference*> slots;
        for (const Fuzz::SaveFields::Reference& r : fields.references)
            if (r.offset > start && r.within < 0 && static_cast<int32>(slots.size()) < 2 * count) slots.push_back(&r);
        if (static_cast<int32>(slots.size()) != 2 * count) return cells;
        for (int32 i = 0; i < count; ++i) {
            const int32 zone = slots[static_cast<size_t>(2 * i)]->index, occupant = slots[static_cast<size_t>(2 * i + 1)]->index;
            const bool same = names(occupant, map->GetOccupant(i)) &&
                              (zone < 0 ? map->GetZoneOrOccupant(i) == map->GetOccupant(i) : names(zone, map->GetZoneOrOccupant(i)));
            if (!same) return std::vector<Fuzz::SaveFields::Cell>();
            cells.push_back({slots[static_cast<size_t>(2 * i)]->offset, slots[static_cast<size_t>(2 * i + 1)]->offset, occupant});
        }
        return cells;
    };
    for (size_t i = 0; i + 1 < fields.numbers.size() && fields.cells.empty(); ++i) {
        const Fuzz::SaveFields::Number& a = fields.numbers[i];
        const Fuzz::SaveFields::Number& b = fields.numbers[i + 1];
        if (a.within >= 0 || b.within >= 0 || a.size != 4 || b.size != 4 || a.label < 0 || b.label < 0) continue;
        if (fields.labels[static_cast<size_t>(a.label)] != "size" || fields.labels[static_cast<size_t>(b.label)] != "cellCount") continue;
        int32 side = 0, cells = 0;
        std::memcpy(&side, body.data() + a.offset, 4);
        std::memcpy(&cells, body.data() + b.offset, 4);
        if (side == fields.mapSize && cells == count) fields.cells = cellsAfter(b.offset);
    }
    if (fields.cells.empty())
        std::fprintf(stderr, "fuzz_game_fields: the map's cells are not saved as this target reads them: no occupant edits\n");
    // The body's own references to entities and their parts that are no map cell's: the entries
    // of the town's lists.
    std::vector<int64> cellSlots;
    for (const Fuzz::SaveFields::Cell& c : fields.cells) {
        cellSlots.push_back(c.zone);
        cellSlots.push_back(c.occupant);
    }
    std::sort(cellSlots.begin(), cellSlots.end());
    const uint32 entityType = ComponentEntity::GetStaticType().GetId();
    const uint32 partType = Component::GetStaticType().GetId();
    fields.listEntries.clear();
    for (size_t i = 0; i < fields.references.size(); ++i) {
        const Fuzz::SaveFields::Reference& r = fields.references[i];
        if (r.within >= 0 || r.index < 0 || std::binary_search(cellSlots.begin(), cellSlots.end(), r.offset)) continue;
        const bool entity = r.expected->IsDerivedFrom(entityType);
        if (entity || r.expected->IsDerivedFrom(partType)) fields.listEntries.push_back({static_cast<int32>(i), entity});
    }
}

struct TownPlan {
    const char* file;
    std::function<std::unique_ptr<GameLoop>()> make;
    bool optional = false;   // a town that may not come about (then the others are played)
};

// A default town of ten years (`steading --new 4 --years 10`), kept with the sources: making it
// takes minutes of play even without the sanitizers. Its lists, fields and orchards have seen
// years of buildings, harvests and piles come and go, which the small towns have not.
std::unique_ptr<GameLoop> YearTenTown() {
    const std::string path = Fuzz::SourceFolder() + "/fuzz/towns/year-ten.sav";
    Save::SaveInfo info;
    std::vector<uint8> packed;
    System::String readError;
    std::string error;
    std::unique_ptr<GameLoop> loop;
    if (Save::SaveLoad::ReadSaveToLoad(System::String(path.c_str()), info, packed, readError)) {
        GameStart start;
        start.savedState = std::make_unique<Save::SavedState>(std::move(packed));
        loop = StartLoop(std::move(start), &error);
    } else {
        error = readError.c_str();
    }
    if (!loop) {
        std::fprintf(stderr, "fuzz_game_fields: %s: %s\n", path.c_str(), error.c_str());
        Fault("the kept town of ten years does not load");
    }
    return loop;
}

void MakeTowns() {
    std::vector<TownPlan> plans = {
        {"town-1.sav", [] { return PlayTown("Game/StartCondition/Settlers.rsc", 1); }},
        {"town-2.sav", [] { return PlayTown("Game/StartCondition/Frontier.rsc", 2); }},
        {"town-cemetery.sav", [] { return CemeteryTown(3); }, true},
        {"town-year-ten.sav", [] { return YearTenTown(); }},
    };
    // The tutorial joins them on request: a tutorial town loaded headless still saves otherwise
    // than it was saved, so every input on it would end in that one fault.
    if (const char* tutorial = std::getenv("STEADING_FUZZ_TUTORIAL"); tutorial && *tutorial == '1')
        plans.push_back({"town-tutorial.sav", [] { return TutorialTown(); }, true});
    const char* kept = std::getenv("STEADING_FUZZ_TOWNS");
    for (const TownPlan& plan : plans) {
        const std::string name = std::string(kept && *kept ? kept : Fuzz::TempFolder().c_str()) + "/" + plan.file;
        Town town;
        town.name = plan.file;
        std::unique_ptr<GameLoop> loop = kept && *kept ? LoadTown(name, town.file) : nullptr;
        // A town kept by an older build that this one saves otherwise is played again.
        if (loop && !EndsWith(town.file, loop->WriteBody())) {
            loop->Shutdown();
            loop.reset();
        }
        if (!loop) {
            loop = plan.make();
            if (!loop && plan.optional) continue;
            if (!loop) Fault("a new town does not start");
            if (!WriteTown(*loop, name)) Fault("a town's save is not written");
            loop->Shutdown();
            // The town the edits start from is the one a load of that save makes.
            town.file = ReadWhole(name);
            loop = LoadTown(name, town.file);
            if (!loop) {
                std::fprintf(stderr, "fuzz_game_fields: the game refuses its own new town %s\n", name.c_str());
                Fault("the game refuses a town it made");
            }
            if (!EndsWith(town.file, loop->WriteBody())) {
                if (!WriteTown(*loop, name)) Fault("a town's save is not written");
                town.file = ReadWhole(name);
            }
        }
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
        Describe(*loop, town.fields);
        town.fields.addresses.clear();
        loop->Shutdown();
        size_t graves = 0, bounded = 0, states = 0;
        for (Fuzz::EntityKind k : town.fields.kinds) graves += k == Fuzz::EntityKind::Grave;
        for (const Fuzz::SaveFields::Number& n : town.fields.numbers) bounded += n.bounded, states += n.state;
        std::fprintf(stderr,
                     "fuzz_game_fields: town %zu (%s): %zu body bytes, %zu objects, %zu references (%zu list entries), "
                     "%zu numbers (%zu bounded, %zu states), %zu map cells, %zu graves\n",
                     g_towns.size(), plan.file, body.size(), town.fields.objects.size(), town.fields.references.size(),
                     town.fields.listEntries.size(), town.fields.numbers.size(), bounded, states, town.fields.cells.size(), graves);
        g_towns.push_back(std::move(town));
    }
}

// Inputs of each kind of edit: the swap on the large town, the others on the small one, which
// plays a month in a quarter of the time (the test build replays these seeds); an occupant and
// a bounded number on the cemetery town too.
void WriteFieldSeeds() {
    for (uint8_t kind = 0; kind < static_cast<uint8_t>(Fuzz::EditKind::Count); ++kind) {
        const uint8_t town = kind == static_cast<uint8_t>(Fuzz::EditKind::SameClass) ? 0 : 1;
        const std::vector<uint8_t> input = {town, 0, kind, 7, 0, 0x2b, 0x1d, 0x0c, 0x00};
        Fuzz::WriteSeed("fields-" + std::to_string(kind), input);
    }
    // A grave on an occupied cell of the cemetery town, and a bounded number there.
    Fuzz::WriteSeed("fields-cemetery", {2, 0, static_cast<uint8_t>(Fuzz::EditKind::Occupant), 3, 0, 0x11, 0x00, 0x00, 0x80});
    Fuzz::WriteSeed("fields-bounded", {2, 0, static_cast<uint8_t>(Fuzz::EditKind::Bounded), 6, 0, 0x05, 0x00, 0x00, 0x00});
    // A list entry and a state of the town of ten years (a month of it is seconds even sanitized).
    for (size_t k = 0; k < g_towns.size(); ++k) {
        if (g_towns[k].name != "town-year-ten.sav") continue;
        const auto town = static_cast<uint8_t>(k);
        Fuzz::WriteSeed("fields-year-ten-list", {town, 0, static_cast<uint8_t>(Fuzz::EditKind::ListEntry), 5, 0, 0x21, 0x00, 0x00, 0x00});
        Fuzz::WriteSeed("fields-year-ten-state", {town, 0, static_cast<uint8_t>(Fuzz::EditKind::State), 2, 0, 0x3c, 0x01, 0x00, 0x00});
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
    // How many played towns were saved and read again, for the run's figures (a refused one
    // ends the run as a crash).
    std::atexit([] { std::fprintf(stderr, "fuzz_game: %lld played towns saved and loaded again\n", g_reloads); });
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
        // The lists the start-up loads (the scenarios and the tutorial among them), as in the game.
        g_game->global->Load(Object::Cast<Object::ExternalList>(Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/Global.rsc"))));
        MakeTowns();
        if (!Fuzz::SeedFolder().empty()) WriteFieldSeeds();
    } else if (!Fuzz::SeedFolder().empty()) {
        WriteSeeds();
    }
    return 0;
}

namespace {

// Where each input's played town is saved: memory, where the save's flush costs nothing, when
// the machine has it.
std::string PlayedSavePath() {
    // Kept past the statics' destructors: the folder is removed at exit, after them.
    static const std::string* const dir = [] {
        char pattern[] = "/dev/shm/steading-fuzz-XXXXXX";
        const char* made = access("/dev/shm", W_OK) == 0 ? mkdtemp(pattern) : nullptr;
        auto* folder = new std::string(made ? std::string(made) : Fuzz::TempFolder() + "/played");
        std::error_code ec;
        std::filesystem::create_directories(*folder, ec);
        if (made) std::atexit([] { std::error_code e; std::filesystem::remove_all(*dir, e); });
        return folder;
    }();
    return *dir + "/played.sav";
}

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
    // Saved as `--save` saves, read again as `--load` reads: what the game writes, it must read.
    const std::string path = PlayedSavePath();
    std::string error;
    if (!SaveGameTo(*loop, path, error)) {
        std::fprintf(stderr, "fuzz_game: the game refuses to save the town it played: %s\n", error.c_str());
        Fault("a loaded game cannot be saved");
    }
    loop->Shutdown();
    loop.reset();

    Save::SaveInfo info;
    std::vector<uint8> written;
    System::String readError;
    if (!Save::SaveLoad::ReadSaveToLoad(System::String(path.c_str()), info, written, readError)) {
        std::fprintf(stderr, "fuzz_game: the game's own save does not read: %s\n", readError.c_str());
        Fault("the game does not read its own save file");
    }
    GameStart again;
    again.savedState = std::make_unique<Save::SavedState>(std::vector<uint8>(written));
    loop = StartLoop(std::move(again), &error);
    if (!loop) {
        std::fprintf(stderr, "fuzz_game: the game refuses its own save: %s\n", error.c_str());
        Fault("the game does not load its own save");
    }
    ++g_reloads;
    Save::SavedState second;
    if (!loop->Store(second)) Fault("a reloaded game cannot be saved");
    loop->Shutdown();
    if (second.GetBytes() != written) Fault("a reloaded game saves other bytes than it read");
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
    } else {
        // Each input says what it changed before it plays: the log of a fault ends with its edits.
            std::fprintf(stderr, "fuzz_game_fields: town %zu, %d months:\n%s", static_cast<size_t>(data[0] % g_towns.size()), months,
                     changes.c_str());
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
