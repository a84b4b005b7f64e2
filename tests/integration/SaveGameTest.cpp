// A session-like saved game through the real save store: written with the reference table and
// both entity passes into a compressed stream, kept in a save file, and read by a fresh set of
// objects after the resources themselves were reloaded. Damaged saves load nothing harmful.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Fixture.h"
#include "audio/SoundEffect.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/PickingComponent.h"
#include "io/CompressedMemoryStream.h"
#include "save/SaveLoad.h"

using namespace Integration;
namespace fs = std::filesystem;

namespace {

// The running game as the save store sees it.
class SessionSource : public Save::StateSource {
public:
    explicit SessionSource(Session& session) : m_session(session) {}
    bool WriteState(Save::SavedState& state) override {
        IO::CompressedMemoryStream body;
        if (!body.Create()) return false;
        const bool written = m_session.Serialize(body);
        if (!body.Close() || !written) return false;
        return state.Store(body.GetMemoryStream());
    }

private:
    Session& m_session;
};

// Reads a kept state into the session; false when the body could not be opened or read.
bool Restore(Session& session, const Save::SavedState& state) {
    IO::CompressedMemoryStream body;
    if (!state.Retrieve(body.GetMemoryStream()) || !body.Open()) return false;
    const bool read = session.Serialize(body);
    body.Close();
    return read;
}

// What a session looks like from outside, in values that outlive it.
struct Snapshot {
    std::vector<std::string> templates;          // per entity, by path
    std::vector<std::vector<std::string>> components;
    std::vector<int32> states;                   // per entity: machine state, -1 without one
    std::vector<std::pair<int32, int32>> work;   // per entity: shifts, batches
    std::vector<Math::Vector3> positions;
    std::vector<int32> animations;
    std::vector<int32> occupants;                // per cell: entity index + 1
    std::vector<int32> cellTypes;
    std::vector<int32> meshCounts;
    std::vector<std::pair<uint32, std::string>> sounds;   // playing ids and their sounds
    int32 seed = 0;
    std::string town;
    int32 graphicsObjects = 0, pickingMeshes = 0, structureMeshes = 0;

    static Snapshot Of(Session& s) {
        Snapshot out;
        const auto& e = s.entities;
        for (int32 i = 0; i < e.GetEntityCount(); ++i) {
            ComponentEntity* entity = e.GetEntity(i);
            out.templates.push_back(entity->GetTemplate() ? entity->GetTemplate()->GetPath().str() : "");
            std::vector<std::string> names;
            for (int32 k = 0; k < entity->GetComponentCount(); ++k) names.push_back(entity->GetComponentAt(k)->TypeName());
            out.components.push_back(names);
            auto* machine = entity->GetComponent<StateMachineComponent>();
            out.states.push_back(machine ? machine->GetMachine().GetState() : -1);
            auto* work = entity->GetComponent<WorkshopController>();
            out.work.push_back(work ? std::make_pair(work->shifts, work->batches) : std::make_pair(-1, -1));
            auto* model = entity->GetComponent<ModelComponent>();
            out.positions.push_back(model ? model->transform.GetTranslation() : Math::Vector3());
            out.animations.push_back(model ? model->meshInstance.GetAnimationIndex() : -2);
        }
        for (int32 cell = 0; cell < s.map.GetCellCount(); ++cell) {
            ComponentEntity* o = s.map.GetOccupant(cell);
            out.occupants.push_back(o ? o->GetIndex() + 1 : 0);
            out.cellTypes.push_back(s.map.GetCellType(cell));
            out.meshCounts.push_back(s.map.GetCell(cell).meshCount);
        }
        for (uint32 id = 1; id < 64; ++id)
            if (s.audio.IsEffectPlaying(id)) out.sounds.push_back({id, s.audio.GetEffectSound(id)->GetPath().str()});
        out.seed = s.seed;
        out.town = s.townName.str();
        out.graphicsObjects = s.graphics.GetObjectCount();
        out.pickingMeshes = s.picking.GetMeshCount();
        out.structureMeshes = s.map.GetStructureScene().GetMeshCount();
        return out;
    }
};

class SaveGameTest : public IntegrationTest {
protected:
    void SetUp() override {
        IntegrationTest::SetUp();
        // One folder per process: other checkouts on the machine run the same test at the same time.
        dir = fs::temp_directory_path() /
              ("steading-integration-" + std::to_string(::getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Save::SaveLoad::SetSaveDirectory(dir.string());
        store.SetMinOperationTime(0.0f);
    }
    void TearDown() override {
        Save::SaveLoad::SetStateSource(nullptr);
        Save::SaveLoad::SetSaveDirectory("");
        fs::remove_all(dir);
        IntegrationTest::TearDown();
    }
    bool Run(int32 operation, int32 argument) {
        if (!store.SetOperation(operation, argument)) return false;
        for (int32 i = 0; i < 100 && store.GetOperation() != 0; ++i) store.Update(System::Time());
        return store.GetLastResult();
    }
    bool SaveGame(Session& session) {
        SessionSource source(session);
        Save::SaveLoad::SetStateSource(&source);
        store.SetSaveName(session.townName, Save::NameKindPlayer);
        const bool ok = Run(Save::OperationSave, -1);
        Save::SaveLoad::SetStateSource(nullptr);
        return ok;
    }
    // The state of the only listed save, or null when it does not load.
    std::unique_ptr<Save::SavedState> LoadOnlySave() {
        if (!Run(Save::OperationList, Save::ListForLoad) || store.GetSaveCount() != 1) return nullptr;
        if (!Run(Save::OperationLoad, 0)) return nullptr;
        return std::unique_ptr<Save::SavedState>(store.GetSaveState());
    }
    fs::path OnlySaveFile() const {
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == Save::FileExtension) return entry.path();
        return {};
    }
    // A session with a working workshop, a walker on its way and two sounds playing.
    void Populate(Session& s) {
        ASSERT_NE(s.Place(kWorkshop, 10, 12, 3, 2), nullptr);
        ASSERT_NE(s.Place(kWorkshop, 20, 5, 3, 2), nullptr);
        ComponentEntity* walker = s.Spawn(kWalker, s.map.CellIndex(3, 3));
        ASSERT_NE(walker, nullptr);
        walker->GetComponent<ModelComponent>()->PlayAnimation(1, 0, 0, 1.0f);
        auto* hammer = Load<Audio::SoundEffect>("integration/Looks.rsc:hammer");
        ASSERT_NE(hammer, nullptr);
        const uint32 a = s.audio.PlayEffect3D(hammer, EntityLimits::AmbientSoundType, System::Time(), Math::Vector3(-4.5f, -3, 0));
        s.audio.AddEmitter(a, Math::Vector3(5.5f, -10, 0), 0.5f);
        s.audio.PlayEffect(hammer, 0, System::Time::FromSeconds(0.5));
        for (int32 i = 0; i < 3; ++i) s.Step(kStep);
    }

    fs::path dir;
    Save::SaveLoad store;
};

std::vector<int32> Draws(System::Random& random) {
    std::vector<int32> out;
    for (int32 i = 0; i < 8; ++i) out.push_back(random.Rand(1000));
    return out;
}

TEST_F(SaveGameTest, AFreshSessionLoadsTheSavedGameAndGoesOnAlike) {
    Snapshot saved, later;
    std::vector<int32> draws;
    uint32 nextSound = 0;
    {
        Session a;
        Populate(a);
        saved = Snapshot::Of(a);
        ASSERT_EQ(saved.templates.size(), 3u);
        ASSERT_EQ(saved.sounds.size(), 2u);
        ASSERT_TRUE(SaveGame(a));
        // Writing changed nothing that shows.
        Snapshot after = Snapshot::Of(a);
        EXPECT_EQ(after.occupants, saved.occupants);
        EXPECT_EQ(after.graphicsObjects, saved.graphicsObjects);
        EXPECT_EQ(after.meshCounts, saved.meshCounts);
        for (int32 i = 0; i < 6; ++i) a.Step(kStep);
        later = Snapshot::Of(a);
        ASSERT_NE(later.work, saved.work);   // the workshops moved on
        draws = Draws(a.random);
        nextSound = a.audio.PlayEffect(Load<Audio::SoundEffect>("integration/Looks.rsc:hammer"), 0, System::Time());
    }
    // The resources are loaded again from their files, as after a return to the menu.
    Factory().SetLoadBit(-1);
    Factory().Clean();

    std::unique_ptr<Save::SavedState> state = LoadOnlySave();
    ASSERT_NE(state, nullptr) << store.GetLastError().str();
    Session b(false);
    ASSERT_TRUE(Restore(b, *state));

    const Snapshot loaded = Snapshot::Of(b);
    EXPECT_EQ(loaded.templates, saved.templates);
    EXPECT_EQ(loaded.components, saved.components);
    EXPECT_EQ(loaded.states, saved.states);
    EXPECT_EQ(loaded.work, saved.work);
    ASSERT_EQ(loaded.positions.size(), saved.positions.size());
    for (size_t i = 0; i < saved.positions.size(); ++i) EXPECT_EQ(loaded.positions[i], saved.positions[i]) << i;
    EXPECT_EQ(loaded.animations, saved.animations);
    EXPECT_EQ(loaded.occupants, saved.occupants);
    EXPECT_EQ(loaded.cellTypes, saved.cellTypes);
    EXPECT_EQ(loaded.meshCounts, saved.meshCounts);   // floors are put back without being counted twice
    EXPECT_EQ(loaded.sounds, saved.sounds);
    EXPECT_EQ(loaded.seed, saved.seed);
    EXPECT_EQ(loaded.town, "Fernhollow");
    EXPECT_EQ(loaded.graphicsObjects, saved.graphicsObjects);
    EXPECT_EQ(loaded.pickingMeshes, saved.pickingMeshes);
    EXPECT_EQ(loaded.structureMeshes, saved.structureMeshes);

    // Clicks answer the loaded entities.
    ComponentEntity* workshop = b.FindByTemplate(kWorkshop);
    ASSERT_NE(workshop, nullptr);
    const Math::Vector3 centre = workshop->GetComponent<ModelComponent>()->transform.GetTranslation();
    Picking::Scene::Hit hit;
    ASSERT_TRUE(b.picking.Intersect(centre + Math::Vector3(0, 0, 20), Math::Vector3(0, 0, -1), 100, hit));
    EXPECT_EQ(hit.userData, workshop);
    EXPECT_NEAR(b.GetSurfacePoint(centre).z, 0.5f, 1e-4f);

    // Routes can be asked for at once, and go around the buildings.
    const int32 from = b.map.CellIndex(8, 13), to = b.map.CellIndex(14, 13);
    RouteHandle route = b.map.RequestPath(CellMask::Walkable, from, to);
    ASSERT_FALSE(route.IsNull());
    b.Step(kStep);
    EXPECT_FALSE(b.map.IsPathReady(route));   // due later; a caller that needs it now waits
    ASSERT_TRUE(b.map.WaitForPath(route));
    ASSERT_TRUE(b.map.IsPathReady(route));
    int32 cells[64];
    const int32 count = b.map.TakePath(route, 64, cells);
    ASSERT_GT(count, 6);   // longer than the straight line through the workshop
    EXPECT_EQ(cells[0], from);
    EXPECT_EQ(cells[count - 1], to);
    for (int32 i = 0; i < count; ++i) EXPECT_EQ(b.map.GetOccupant(cells[i]), nullptr) << i;

    // Six steps after the save, both games stand alike, and the generator goes on where it was.
    for (int32 i = 0; i < 5; ++i) b.Step(kStep);
    const Snapshot goneOn = Snapshot::Of(b);
    EXPECT_EQ(goneOn.states, later.states);
    EXPECT_EQ(goneOn.work, later.work);
    for (size_t i = 0; i < later.positions.size(); ++i) EXPECT_EQ(goneOn.positions[i], later.positions[i]) << i;
    EXPECT_EQ(goneOn.sounds, later.sounds);
    EXPECT_EQ(Draws(b.random), draws);
    // New sounds take the ids the saved game would have given them.
    EXPECT_EQ(b.audio.PlayEffect(Load<Audio::SoundEffect>("integration/Looks.rsc:hammer"), 0, System::Time()), nextSound);

    // The loaded buildings come down as cleanly as new ones.
    b.Remove(workshop);
    b.Step(kStep);
    EXPECT_EQ(b.map.GetCell(b.map.CellIndex(10, 12)).meshCount, 0);
    EXPECT_EQ(b.map.GetOccupant(b.map.CellIndex(10, 12)), nullptr);
    EXPECT_EQ(b.graphics.GetObjectCount(), saved.graphicsObjects - 1);
    EXPECT_EQ(b.picking.GetMeshCount(), saved.pickingMeshes - 1);
}

// A session that a failed load has touched can still be played and shut down.
void ExpectUsable(Session& s) {
    const int32 before = s.entities.GetEntityCount();
    for (int32 i = 0; i < 3; ++i) s.Step(kStep);
    ComponentEntity* e = s.Place(kWorkshop, 26, 26, 3, 2);
    ASSERT_NE(e, nullptr);
    s.Step(kStep);
    EXPECT_EQ(s.entities.GetEntityCount(), before + 1);
    s.Remove(e);
    s.Step(kStep);
    EXPECT_EQ(s.entities.GetEntityCount(), before);
}

TEST_F(SaveGameTest, DamagedSaveFilesLoadNothing) {
    {
        Session a;
        Populate(a);
        ASSERT_TRUE(SaveGame(a));
    }
    const fs::path file = OnlySaveFile();
    ASSERT_FALSE(file.empty());
    std::vector<char> bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(bytes.size(), 64u);
    // A changed byte in the body, and a file cut short: the store lists the save as corrupt.
    for (int32 damage = 0; damage < 2; ++damage) {
        std::vector<char> bad = bytes;
        if (damage == 0) bad[bad.size() - 10] ^= 0x5A;
        else bad.resize(bad.size() / 2);
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(bad.data(), static_cast<std::streamsize>(bad.size()));
        }
        ASSERT_TRUE(Run(Save::OperationList, Save::ListForLoad));
        ASSERT_EQ(store.GetSaveCount(), 1);
        EXPECT_EQ(store.GetSaveInfo(0)->state, Save::SaveCorrupt) << damage;
        EXPECT_FALSE(Run(Save::OperationLoad, 0)) << damage;
        EXPECT_EQ(store.GetSaveState(), nullptr);
        EXPECT_FALSE(store.GetLastError().IsEmpty());
    }
    // The game that asked for it carries on.
    Session b;
    ExpectUsable(b);
}

TEST_F(SaveGameTest, DamagedBodiesLeaveTheSessionUsable) {
    std::vector<uint8> body;
    {
        Session a;
        Populate(a);
        IO::CompressedMemoryStream stream;
        ASSERT_TRUE(stream.Create());
        ASSERT_TRUE(a.Serialize(stream));
        body = stream.GetBytes();
    }
    Factory().SetQuiet(true);   // garbled paths are reported; these tests expect them

    // Compressed bytes that do not inflate: nothing is read at all.
    {
        Save::SavedState garbage(std::vector<uint8>(200, 0x5A));
        Session b;
        EXPECT_FALSE(Restore(b, garbage));
        EXPECT_EQ(b.entities.GetEntityCount(), 0);
        ExpectUsable(b);
    }
    // Bodies that inflate but stop early or carry wrong bytes: read as far as they go, the session
    // goes on.
    // The map's cells fill most of the body; the entities, sounds and references ahead of them are
    // damaged more densely.
    auto next = [&](size_t at) { return at + (at < 6000 ? 97 : body.size() / 23 + 1); };
    std::vector<std::vector<uint8>> damaged;
    for (size_t cut = 0; cut < body.size(); cut = next(cut))
        damaged.emplace_back(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(cut));
    for (size_t at = 7; at < body.size(); at = next(at)) {
        damaged.push_back(body);
        damaged.back()[at] ^= 0xA5;
    }
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        IO::CompressedMemoryStream packed;
        ASSERT_TRUE(packed.Create());
        packed.WriteBytes(damaged[i].data(), damaged[i].size());
        ASSERT_TRUE(packed.Close());
        Save::SavedState state;
        ASSERT_TRUE(state.Store(packed.GetMemoryStream()));
        Session b;
        Restore(b, state);
        ExpectUsable(b);
    }
    Factory().ClearErrors();
}

}  // namespace
