// The saved-game body: one routine for both directions, in a fixed row order.
#include <algorithm>
#include <system_error>
#include <thread>

#include "achievement/AchievementInstance.h"
#include "achievement/AchievementManager.h"
#include "audio/Scene.h"
#include "game/entity/EntityManager.h"
#include "game/data/Calendar.h"
#include "game/session/EventLog.h"
#include "game/session/GameCamera.h"
#include "game/session/GameLoop.h"
#include "game/session/Player.h"
#include "game/session/SessionLimits.h"
#include "game/session/TownInvariants.h"
#include "game/terrain/ClimateGenerator.h"
#include "game/terrain/Environment.h"
#include "game/terrain/MapGenerator.h"
#include "game/terrain/TerrainGenerator.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkManager.h"
#include "game/world/Map.h"
#include "game/world/MapRoutes.h"
#include "game/world/SpatialTree.h"
#include "game/terrain/OverlayTextures.h"
#include "game/tools/DragPlacementTool.h"
#include "game/tools/FencedTool.h"
#include "game/town/MapComponent.h"
#include "game/town/TownLimits.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "graphics/AnimationManager.h"
#include "io/CompressedMemoryStream.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "object/ExternalList.h"
#include "ui/StringTable.h"
#include "object/ExternalPtr.h"
#include "object/Internal.h"
#include "object/PersistScope.h"
#include "save/SavedState.h"
#include "ui/UserInterface.h"

namespace {

// A generator chosen for the game, saved as a reference to its resource of its own type (a
// reference that resolves to something else reads as none).
template <class T>
void SerializeGenerator(IO::Serializer& s, Object::External*& generator, const char* label) {
    Object::Detail::SerializeExternal(s, generator, T::GetStaticType(), label);
}

// Fails the stream with the row's name when the block below it failed without saying why, and
// names the row that failed first, for the message of a load that fails.
bool Row(IO::Stream& stream, bool ok, const char* name, const char*& failedRow) {
    if (!ok && !stream.HasFailed()) stream.Fail(System::String("the ") + name + " block could not be read");
    if (stream.HasFailed() && !failedRow) failedRow = name;
    return !stream.HasFailed();
}

// Every footprint has a cell on the loaded map, and an area the player drags out is no larger
// than any drag template may make it: a damaged field of 2000 x 2000 cells would walk four million
// tiles each update. The bound is fixed rather than the template's own maximum, so a field laid
// out under a larger maximum stays legal. A footprint partly off the map, as earlier builds could
// place at a start, is cut to the map: the saved map holds only its cells on the map.
void CheckFootprints(IO::Stream& stream, EntityManager& entities, int32 mapSize) {
    for (int32 i = 0; i < entities.GetEntityCount() && !stream.HasFailed(); ++i) {
        ComponentEntity* e = entities.GetEntity(i);
        MapComponent* footprint = e ? e->GetComponent<MapComponent>() : nullptr;
        if (!footprint || !footprint->HasFootprint()) continue;
        int32 column, row, width, height;
        footprint->GetRect(column, row, width, height);
        const ComponentDescription* templ = e->GetTemplate();
        const bool dragged = templ && (templ->FindDescription<CreateDragDescription>() ||
                                       templ->FindDescription<CreateFencedDescription>());
        if (dragged && (width > TownLimits::MaxDraggedSide || height > TownLimits::MaxDraggedSide)) {
            stream.Fail(System::String::Format("a map footprint of %d x %d cells at (%d, %d) is larger than any dragged "
                                               "area may be (%d cells a side)", width, height, column, row,
                                               TownLimits::MaxDraggedSide));
        } else if (!footprint->OverlapsMapOfSize(mapSize)) {
            stream.Fail(System::String::Format("a map footprint of %d x %d cells at (%d, %d) lies off the map of %d cells",
                                               width, height, column, row, mapSize));
        } else if (!footprint->FitsMapOfSize(mapSize)) {
            footprint->ClipToMapOfSize(mapSize);
        }
    }
}

}  // namespace

namespace {
// The question on leaving weighs the town without the sounds playing and the camera: a click's
// sound or a look round the town is no change worth a save. Such a body is only hashed, never read.
bool g_hashForLeaving = false;
}  // namespace

void GameLoop::MarkRow(IO::Stream& stream) {
    if (stream.IsWriting()) m_rowEnds.push_back(stream.GetPosition() - m_rowStart);
}

// The game's side of the saved body: the rows in their order, and the entities' second pass
// once the whole graph exists. Scalars and the generator are read into copies that the loop
// takes over only when everything read.
struct GameLoop::Body final : Object::SavedBody {
    Body(GameLoop& game, bool reading)
        : game(game), random(game.m_random), presentationRandom(game.m_presentationRandom) {
        // A read starts from nothing: a reference saved as none must read as none. A body older
        // than the flags word or the scenario index keeps the loop's own (disasters as the loop
        // was made, the scenario it was started as).
        if (reading) {
            scalars.flags = game.m_flags;
            scalars.scenarioIndex = game.m_scenarioIndex;
            return;
        }
        scalars = BodyScalars{game.m_seed,     game.m_mapSizeIndex,     game.m_flags,        game.m_scenarioIndex,
                              game.m_townName, game.m_scenarioFinished, game.m_mapGenerator, game.m_terrainGenerator,
                              game.m_climateGenerator};
    }

    bool Serialize(IO::Stream& stream) override {
        IO::Serializer s(stream, SessionLimits::BodyVersion);
        if (stream.IsReading() && !stream.HasFailed() && s.GetVersion() > SessionLimits::BodyVersion) {
            s.Fail(System::String::Format("the saved game is of version %d; this build reads up to version %d",
                                          s.GetVersion(), SessionLimits::BodyVersion));
        }
        if (!stream.HasFailed()) game.SerializeRows(s, stream, scalars, random, presentationRandom);
        if (stream.IsReading() && !stream.HasFailed()) RefuseMissingTemplates(s);
        return !stream.HasFailed();
    }
    void PostLoad(IO::Stream& stream) override {
        // Before the entities rebuild what stands on their footprints.
        CheckFootprints(stream, *game.m_entities, game.m_map->GetSize());
        if (!stream.HasFailed()) game.m_entities->PostLoad(stream);
    }

    // A town whose buildings, people or goods lost their templates would play on as another
    // game: the load is refused, naming every template that did not load.
    static void RefuseMissingTemplates(IO::Serializer& s) {
        const Object::PersistScope* scope = Object::PersistScope::Find(s.GetStream());
        if (!scope || scope->GetMissing().empty()) return;
        System::String names;
        for (const System::String& path : scope->GetMissing()) {
            if (!names.IsEmpty()) names += System::String(", ");
            names += path;
        }
        s.Fail(System::String("templates it needs do not load: ") + names);
    }

    GameLoop& game;
    BodyScalars scalars;
    System::Random random;
    System::Random presentationRandom;
};

bool GameLoop::Serialize(IO::Stream& stream) {
    const bool reading = stream.IsReading();
    Body body(*this, reading);
    m_rowEnds.clear();
    m_failedRow = nullptr;
    m_rowStart = stream.GetPosition();
    if (!Object::PersistBody(stream, body)) return false;

    if (reading) {
        const BodyScalars& b = body.scalars;
        m_seed = b.seed;
        m_mapSizeIndex = b.mapSizeIndex;
        m_flags = b.flags;
        m_scenarioIndex = b.scenarioIndex;
        m_townName = b.townName;
        m_scenarioFinished = b.scenarioFinished;
        m_mapGenerator = b.mapGenerator;
        m_terrainGenerator = b.terrainGenerator;
        m_climateGenerator = b.climateGenerator;
        m_random = body.random;
        m_presentationRandom = body.presentationRandom;
        AfterBodyRead();
    }
    return true;
}

void GameLoop::SerializeRows(IO::Serializer& s, IO::Stream& stream, BodyScalars& b, System::Random& random,
                             System::Random& presentationRandom) {
    const bool reading = stream.IsReading();
    const int32 version = s.GetVersion();
    auto row = [&](bool ok, const char* name) { return Row(stream, ok, name, m_failedRow); };

    MarkRow(stream);
    if (!reading && m_interface) m_interface->SaveAllSettings();

    SerializeGenerator<ClimateGenerator>(s, b.climateGenerator, "climateGenerator");
    SerializeGenerator<MapGenerator>(s, b.mapGenerator, "mapGenerator");
    SerializeGenerator<TerrainGenerator>(s, b.terrainGenerator, "terrainGenerator");
    s.Serialize(b.seed);
    s.Serialize(b.mapSizeIndex);
    if (version >= SessionLimits::BodyFlagsSince) s.Serialize(b.flags);
    // -1 for a town of no scenario; one past the list is checked where the list is known.
    if (version >= SessionLimits::BodyScenarioIndexSince) s.SerializeBounded(b.scenarioIndex, -1, INT32_MAX, "scenarioIndex");
    MarkRow(stream);
    random.Serialize(s);
    s.Serialize(b.townName);
    s.Serialize(b.scenarioFinished);
    MarkRow(stream);
    if (!row(true, "town")) return;

    // Only an achievement instance is taken; anything else saved there fails the load.
    Achievement::AchievementInstance* scenario = m_scenario.get();
    Object::InternalBasePtr::SerializeAs(s, scenario);
    if (reading && scenario != m_scenario.get()) m_scenario.reset(scenario);
    if (!row(true, "scenario")) return;
    MarkRow(stream);
    // The achievements still running are the player's, kept across games, not the town's: the
    // hash leaves them out, so that one seed gives one hash whatever the player has earned.
    auto* achievements = Achievement::AchievementManager::_singleton;
    if (achievements && !m_hashing) achievements->Persist(stream);
    if (!row(true, "achievement")) return;
    MarkRow(stream);
    if (!row(m_animations->Serialize(stream), "animation")) return;
    MarkRow(stream);
    const bool leaving = m_hashing && g_hashForLeaving;
    if (!row(leaving || m_audioScene->Serialize(stream), "sound")) return;
    MarkRow(stream);
    if (!row(leaving || m_camera->Serialize(stream), "camera")) return;
    MarkRow(stream);
    if (!row(m_entities->Serialize(stream), "entity")) return;
    MarkRow(stream);
    if (!row(SerializeTerrain(stream), "terrain")) return;
    MarkRow(stream);
    if (!row(SerializeTownRegistry(stream), "town registry")) return;
    MarkRow(stream);
    if (!row(m_map->Serialize(stream), "map")) return;
    if (reading && m_spatialTree) m_spatialTree->SetSide(static_cast<float>(m_map->GetSize()));
    MarkRow(stream);
    if (!row(m_work->Persist(stream), "jobs")) return;
    MarkRow(stream);
    if (!row(m_player->Persist(stream), "player")) return;
    MarkRow(stream);
    if (!row(m_calendar->Serialize(stream), "calendar")) return;
    MarkRow(stream);
    if (version >= SessionLimits::BodyEventLogSince) {
        const bool written = m_hashing ? m_eventLog->WriteTownEvents(stream, achievements ? achievements->GetAchievementCount() : 0)
                                       : m_eventLog->Serialize(stream);
        if (!row(written, "event log")) return;
    }
    MarkRow(stream);
    if (!row(SerializeEnvironment(stream), "environment")) return;
    MarkRow(stream);
    if (!row(m_overlays->Serialize(stream), "overlay")) return;
    MarkRow(stream);
    if (version >= SessionLimits::BodyPresentationSince) {
        presentationRandom.Serialize(s, "presentationRandom");
        if (!row(m_music->Serialize(stream), "music")) return;
    } else if (reading) {
        m_music->AdoptPlaying();
    }
    MarkRow(stream);
}

bool GameLoop::Store(Save::SavedState& state) {
    MakeCurrent();
    m_storeError = System::String();
    IO::CompressedMemoryStream& body = BodyBuffer();
    const bool written = body.Create() && Serialize(body);
    const bool packed = body.Close() && written;
    if (packed && state.Store(body.GetMemoryStream())) return true;
    // The town plays on as it was: only the save is not made.
    m_storeError = System::String("the town cannot be saved: ") +
                   (body.HasFailed() ? body.GetError() : System::String("its state could not be written"));
    return false;
}

std::vector<uint8> GameLoop::WriteBody() {
    MakeCurrent();
    if (!m_bodyBuffer) m_bodyBuffer = std::make_unique<IO::MemoryStream>();
    m_bodyBuffer->Clear();
    if (!Serialize(*m_bodyBuffer)) return {};
    return m_bodyBuffer->GetBytes();
}

namespace {
// FNV-1a: stable across machines and builds, enough to tell two runs apart.
constexpr uint64 HashStart = 0xcbf29ce484222325ull;
uint64 HashOn(uint64 hash, const uint8* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001b3ull;
    }
    return hash;
}
}  // namespace

uint64 GameLoop::HashBody(const std::vector<uint8>& body) { return HashOn(HashStart, body.data(), body.size()); }

uint64 GameLoop::HashGame() {
    uint64 hash = 0;
    System::String error;
    HashGame(hash, error);
    return hash;
}

bool GameLoop::HashGame(uint64& hash, System::String& error) {
    m_hashing = true;
    const std::vector<uint8> body = WriteBody();
    m_hashing = false;
    // A town the save refuses writes no body: the hash of nothing would pass for its own.
    if (body.empty()) {
        error = m_bodyBuffer && m_bodyBuffer->HasFailed() ? m_bodyBuffer->GetError() : System::String("its state could not be written");
        hash = HashStart;
        return false;
    }
    size_t begin = body.size(), end = body.size();
    if (m_overlays && !body.empty() && m_overlays->GetWrittenPictureBegin() >= m_rowStart) {
        begin = std::min(body.size(), static_cast<size_t>(m_overlays->GetWrittenPictureBegin() - m_rowStart));
        end = std::clamp(static_cast<size_t>(m_overlays->GetWrittenPictureEnd() - m_rowStart), begin, body.size());
    }
    hash = HashOn(HashOn(HashStart, body.data(), begin), body.data() + end, body.size() - end);
    return true;
}

void GameLoop::NoteSaved(int32 number) {
    if (number >= 0) m_ownSaveNumber = number;
    g_hashForLeaving = true;
    m_savedHash = HashGame();
    g_hashForLeaving = false;
    m_savedKnown = true;
}

void GameLoop::NoteSaveDeleted(int32 number) {
    if (number < 0 || number != m_ownSaveNumber) return;
    m_ownSaveNumber = -1;
    m_savedKnown = false;
}

bool GameLoop::IsSavedAsItStands() {
    if (!m_savedKnown) return false;
    g_hashForLeaving = true;
    const uint64 now = HashGame();
    g_hashForLeaving = false;
    return now == m_savedHash;
}

void GameLoop::ClearForRestore() {
    // The old world's routes go with it (a load reads its own; a failed one reads the kept
    // copy's), so the entities leaving their cells post nothing to the route workers.
    if (m_map) m_map->GetRoutes().Stop();
    if (m_entities) m_entities->ClearAll();
    // A fresh registry, as a new process loading the save would have: nothing unsaved (the
    // commute optimizer's pass, the characters' list) survives from the game before.
    CreateTownRegistry();
    if (m_map) {
        MapServices services = m_map->GetServices();
        services.town = m_town.get();
        m_map->SetServices(services);
    }
    // The weather's sound entities went with the others: a fresh environment holds none of
    // them. It is bound to nothing, so that references the body saves as none read as none.
    m_environment = std::make_unique<Environment>();
    m_environment->Init(nullptr, nullptr, &m_random, this);
    m_scenario.reset();
    m_work = std::make_unique<WorkManager>();
    WireWork(true);
    m_calendar = std::make_unique<Calendar>();
    Calendar::SetCurrent(m_calendar.get());
    m_eventLog = std::make_unique<EventLog>();
    m_eventLog->SetCalendar(m_calendar.get());
    m_eventLog->SetHost(this);
    if (Object::ExternalList* list = GetResourceList())
        m_eventLog->SetTables(Object::Cast<UI::StringTable>(list->Find(System::String("Dialog/StringTable.rsc:events"))),
                              Object::Cast<UI::StringTable>(list->Find(System::String("Dialog/StringTable.rsc:seasons"))));
    if (m_audioScene) m_audioScene->StopAll();
}

IO::CompressedMemoryStream& GameLoop::BodyBuffer() {
    if (!m_saveBuffer) m_saveBuffer = std::make_unique<IO::CompressedMemoryStream>();
    return *m_saveBuffer;
}

bool GameLoop::UnpackState(const Save::SavedState& state, System::String& error) {
    IO::CompressedMemoryStream& body = BodyBuffer();
    if (!state.Retrieve(body.GetMemoryStream()) || !body.Open()) {
        error = System::String("the saved game's body is damaged: ") +
                (body.HasFailed() ? body.GetError() : System::String("it cannot be unpacked"));
        return false;
    }
    return true;
}

bool GameLoop::ReadUnpacked(System::String& error) {
    IO::CompressedMemoryStream& body = BodyBuffer();
    const bool ok = Serialize(body);
    body.Close();
    if (!ok) {
        error = System::String("the saved game cannot be read: ") +
                (m_failedRow ? System::String("in its ") + m_failedRow + " block: " : System::String()) + body.GetError();
        return false;
    }
    // Read soundly is not yet sound: a town whose links do not hold together fails in play, so
    // it is refused before its first frame, in every build.
    const std::vector<std::string> problems = TownInvariants::CheckLinks(*this);
    if (!problems.empty()) {
        error = System::String("the saved town does not hold together: ") + problems.front().c_str();
        if (problems.size() > 1) error += System::String::Format(" (and %d more)", static_cast<int32>(problems.size() - 1));
        return false;
    }
    return true;
}

bool GameLoop::ReadState(const Save::SavedState& state, System::String& error) {
    return UnpackState(state, error) && ReadUnpacked(error);
}

bool GameLoop::Restore(const Save::SavedState& state, System::String& error) {
    MakeCurrent();
    if (!m_entities) {
        error = "the game is not loaded";
        return false;
    }
    // The body unpacks on a helper thread while the running game is copied: the two share no
    // data (the unpacking touches only the saved state and the body buffer). A body that does
    // not unpack is refused before the running game is touched.
    BodyBuffer();
    bool unpacked = false;
    System::String unpackError;
    std::thread unpacker;
    try {
        unpacker = std::thread([&] { unpacked = UnpackState(state, unpackError); });
    } catch (const std::system_error&) {
        unpacked = UnpackState(state, unpackError);
    }
    // The body is read over an emptied world; when it fails, the copy taken here puts the game
    // back exactly as it was. The copy stays unpacked: it is read back only after a failure.
    if (!m_bodyBuffer) m_bodyBuffer = std::make_unique<IO::MemoryStream>();
    IO::MemoryStream& before = *m_bodyBuffer;
    before.Clear();
    const bool kept = Serialize(before);
    if (unpacker.joinable()) unpacker.join();
    if (!unpacked) {
        error = unpackError;
        return false;
    }
    if (!kept) {
        error = "the running game could not be kept before loading";
        return false;
    }
    ClearForRestore();
    if (ReadUnpacked(error)) return true;
    ClearForRestore();
    before.Reset();
    Serialize(before);
    return false;
}

bool GameLoop::ReadBody(IO::Stream& stream, System::String& error) {
    MakeCurrent();
    if (!m_entities) {
        error = "the game is not loaded";
        return false;
    }
    ClearForRestore();
    if (Serialize(stream)) return true;
    error = System::String("the saved game cannot be read: ") +
            (m_failedRow ? System::String("in its ") + m_failedRow + " block: " : System::String()) + stream.GetError();
    ClearForRestore();
    return false;
}

bool GameLoop::SaveRestore(bool store, Save::SavedState* state) {
    if (!state) return false;
    if (store) return Store(*state);
    System::String error;
    const bool ok = Restore(*state, error);
    if (!ok) m_loadError = error;
    return ok;
}
