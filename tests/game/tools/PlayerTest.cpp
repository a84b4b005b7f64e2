// The player's seat: its saved block (the early one, each version of the full one, damage), which
// tool a template gets, pause and speed by hand, the alarms' slow-down, what happens when the
// selected entity leaves the world, and the camera under the keys and the mouse.
#include <cmath>
#include <vector>

#include "game/PlayerDriver.h"
#include "game/session/SessionFixture.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/ImmigrationComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/session/EventLog.h"
#include "game/session/GameCamera.h"
#include "game/session/GameSettings.h"
#include "game/session/PlayerLimits.h"
#include "game/tools/EditTool.h"
#include "game/tools/PlacementTool.h"
#include "game/town/TownRegistry.h"
#include "io/MemoryStream.h"
#include "ui/TextElements.h"
#include "ui/UserInterface.h"
#include "io/Serializer.h"
#include "object/ExternalFactory.h"

using namespace SessionTest;

namespace {

// --- the saved block ------------------------------------------------------------------------

struct BlockSpec {
    int32 version = PlayerLimits::Version;
    bool paused = true;
    int32 speed = 5;
    int32 descriptionCount = 0;
    int32 entityCount = 0;
    int32 bookmarkCount = 5;
};

std::vector<uint8> WriteBlock(const BlockSpec& b) {
    IO::MemoryStream out;
    {
        IO::Serializer s(out, b.version);
        bool paused = b.paused;
        int32 speed = b.speed;
        s.Serialize(paused);
        s.Serialize(speed);
        if (b.version >= PlayerLimits::WindowsVersion) {
            float distance = 60.0f, pitch = -50.0f, blend = 0.5f;
            s.Serialize(distance);
            s.Serialize(pitch);
            s.Serialize(blend);
            int32 count = b.descriptionCount;
            s.Serialize(count);
        }
        if (b.version >= PlayerLimits::EntityWindowsVersion) {
            int32 count = b.entityCount;
            s.Serialize(count);
        }
        if (b.version >= PlayerLimits::BookmarksVersion) {
            int32 count = b.bookmarkCount;
            s.Serialize(count);
            // A damaged count is written without the records it claims.
            for (int32 i = 0; i < b.bookmarkCount && i < 8; ++i) {
                Math::Vector3 p(float(i), float(2 * i), 0.0f);
                float yaw = 10.0f * float(i + 1), pitch = -40.0f, distance = 50.0f;
                bool valid = true;
                p.Serialize(s);
                s.Serialize(yaw);
                s.Serialize(pitch);
                s.Serialize(distance);
                s.Serialize(valid);
            }
        }
    }
    return out.GetBytes();
}

TEST(PlayerBlock, EachVersionReadsWhatItHolds) {
    struct Case {
        const char* what;
        BlockSpec block;
        bool reads;
        bool cameraRead;
        int32 validBookmarks;
    } cases[] = {
        {"the early block of pause and speed", {PlayerLimits::EarlyVersion}, true, false, 0},
        {"windows and camera targets", {PlayerLimits::WindowsVersion}, true, true, 0},
        {"pinned entity windows", {PlayerLimits::EntityWindowsVersion}, true, true, 0},
        {"five bookmarks", {PlayerLimits::BookmarksVersion}, true, true, 5},
        // A count other than five keeps five slots: fewer leave the rest empty, more are skipped.
        {"three bookmarks", {PlayerLimits::BookmarksVersion, true, 5, 0, 0, 3}, true, true, 3},
        {"seven bookmarks", {PlayerLimits::BookmarksVersion, true, 5, 0, 0, 7}, true, true, 5},
        {"a speed beyond the fastest", {PlayerLimits::Version, true, 11}, false, false, 0},
        {"a window count past the data", {PlayerLimits::Version, true, 5, 1 << 24}, false, false, 0},
        {"a bookmark count past the data", {PlayerLimits::Version, true, 5, 0, 0, 1 << 24}, false, false, 0},
    };
    for (const Case& c : cases) {
        const std::vector<uint8> bytes = WriteBlock(c.block);
        IO::MemoryStream in(bytes);
        Player player;
        EXPECT_EQ(player.Persist(in), c.reads) << c.what;
        EXPECT_EQ(player.paused, c.reads) << c.what;
        EXPECT_EQ(player.gameSpeed, c.reads ? 5 : 1) << c.what;
        EXPECT_EQ(player.GetDistanceTarget(), c.cameraRead ? 60.0f : 0.0f) << c.what;
        EXPECT_EQ(player.GetPitchBlend(), c.cameraRead ? 0.5f : PlayerLimits::InitialPitchBlend) << c.what;
        int32 valid = 0;
        for (int32 i = 0; i < PlayerLimits::BookmarkCount; ++i) valid += player.GetBookmark(i)->valid ? 1 : 0;
        EXPECT_EQ(valid, c.validBookmarks) << c.what;
        if (c.validBookmarks > 0) {
            EXPECT_EQ(player.GetBookmark(c.validBookmarks - 1)->yaw, 10.0f * c.validBookmarks);
        }
        EXPECT_EQ(player.GetBookmark(5), nullptr);
        EXPECT_EQ(player.GetBookmark(-1), nullptr);
    }
}

TEST(PlayerBlock, WritesTheNewestVersionAndReadsItBack) {
    Player player;
    player.paused = true;
    player.gameSpeed = 10;
    IO::MemoryStream out;
    ASSERT_TRUE(player.Persist(out));
    const std::vector<uint8> bytes = out.GetBytes();
    IO::MemoryStream in(bytes);
    Player read;
    ASSERT_TRUE(read.Persist(in));
    EXPECT_TRUE(read.paused);
    EXPECT_EQ(read.gameSpeed, 10);
    IO::MemoryStream again;
    ASSERT_TRUE(read.Persist(again));
    EXPECT_EQ(again.GetBytes(), bytes);
    {
        IO::MemoryStream probe(bytes);
        IO::Serializer s(probe, PlayerLimits::Version);
        EXPECT_EQ(s.GetVersion(), PlayerLimits::Version);
    }
    // Every cut of the block fails and leaves the player as it was.
    for (size_t cut = 0; cut < bytes.size(); cut += 5) {
        IO::MemoryStream shortStream(bytes.data(), cut);
        Player kept;
        EXPECT_FALSE(kept.Persist(shortStream)) << cut;
        EXPECT_FALSE(kept.paused) << cut;
        EXPECT_EQ(kept.gameSpeed, 1) << cut;
    }
}

// --- in a running town ----------------------------------------------------------------------

class PlayerInTown : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }
    static ComponentDescription* Template(const char* path) {
        return Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
    }
    static bool IsEditTool(const Tool* tool) { return tool && tool->IsA(EditTool::GetStaticType()); }
};

TEST_F(PlayerInTown, ATemplatesCreateDescriptionChoosesItsTool) {
    GameLoop& game = Start(RiverTradeStart(5));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Player& player = hand.GetPlayer();
    ComponentDescription* cottage = Template("Template/Building/Cottage.rsc");
    ComponentDescription* storehouse = Template("Template/Building/Storehouse.rsc");
    ComponentDescription* logs = Template("Template/Goods/Logs.rsc");
    EXPECT_TRUE(IsEditTool(player.GetTool()));

    player.SetTool(cottage);
    Tool* placing = player.GetTool();
    ASSERT_NE(Object::Cast<PlacementTool>(placing), nullptr);
    EXPECT_EQ(placing->host, &player);
    EXPECT_EQ(placing->description, cottage);
    player.SetTool(cottage);   // the same template keeps the tool and its state
    EXPECT_EQ(player.GetTool(), placing);
    player.SetTool(logs);      // nothing to create: the default tool
    EXPECT_TRUE(IsEditTool(player.GetTool()));
    EXPECT_EQ(player.GetDescription(), logs);
    // Told apart by creation serial: the fresh tool may take the old one's freed address.
    const uint64 edit = player.GetTool()->GetOrderSerial();
    player.SetTool(nullptr);   // a fresh default tool
    EXPECT_TRUE(IsEditTool(player.GetTool()));
    EXPECT_NE(player.GetTool()->GetOrderSerial(), edit);

    // The tutorial's hold: any template becomes the allowed one; the default tool gives way to it
    // on the next frame, and a right click does not put it away.
    PlayerRestriction hold;
    hold.active = true;
    hold.allowedToolDescription = storehouse;
    player.SetRestriction(hold);
    player.SetTool(cottage);
    EXPECT_EQ(player.GetDescription(), storehouse);
    player.SetTool(nullptr);
    EXPECT_TRUE(IsEditTool(player.GetTool()));
    hand.Frame();
    EXPECT_EQ(player.GetDescription(), storehouse);
    hand.RightClick();
    EXPECT_EQ(player.GetDescription(), storehouse);
    player.SetRestriction(PlayerRestriction());
    hand.RightClick();
    EXPECT_TRUE(IsEditTool(player.GetTool()));
}

TEST_F(PlayerInTown, PauseAndSpeedByHand) {
    GameLoop& game = Start(RiverTradeStart(5));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Player& player = hand.GetPlayer();
    player.paused = false;
    struct Row {
        int32 speed, frames;
    } rows[] = {{1, 6}, {2, 5}, {5, 4}, {10, 3}};
    for (const Row& r : rows) {
        const int64 before = game.GetStepCount();
        hand.Frames(r.frames, r.speed);
        EXPECT_EQ(game.GetStepCount() - before, int64(r.speed) * r.frames) << r.speed;
    }
    hand.Press("TogglePause");
    EXPECT_TRUE(player.paused);
    const int64 paused = game.GetStepCount();
    hand.Frames(5);
    EXPECT_EQ(game.GetStepCount(), paused);
    // A scripted tutorial game keeps its pace.
    game.SetFlags(game.GetFlags() | PlayerLimits::FlagTutorial);
    hand.Press("TogglePause");
    EXPECT_TRUE(player.paused);
    game.SetFlags(game.GetFlags() & ~PlayerLimits::FlagTutorial);
    hand.Press("TogglePause");
    EXPECT_FALSE(player.paused);
}

TEST_F(PlayerInTown, AlarmsSlowTheGameOnlyWhenThePlayerAskedForIt) {
    GameLoop& game = Start(RiverTradeStart(5));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    Player& player = *game.GetPlayer();
    player.gameSpeed = 10;
    game.GetEventLog()->Post(EventFire, 3, nullptr);
    EXPECT_EQ(player.gameSpeed, 1);
    player.gameSpeed = 10;
    game.GetEventLog()->Post(EventAchievement, 4, nullptr);
    EXPECT_EQ(player.gameSpeed, 10);
    m_settings.autoSlow = false;
    game.GetEventLog()->Post(EventOutbreak, 3, nullptr);
    EXPECT_EQ(player.gameSpeed, 10);
}

// A citizen leaving the world reaches the Player: its pinned window is forgotten, others stay,
// lookups after it is freed are safe, and the save that follows holds no window over nothing.
TEST_F(PlayerInTown, ACitizenLeavingTheWorldIsForgotten) {
    GameLoop& game = Start(RiverTradeStart(5));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Player& player = hand.GetPlayer();
    TownRegistry& town = *game.GetTownRegistry();
    ASSERT_GT(town.CountCitizens(), 1);
    ComponentEntity* citizen = town.GetCitizen(0)->GetOwner();
    ComponentEntity* other = town.GetCitizen(1)->GetOwner();
    player.RememberEntityDialog(citizen, 10, 20);
    player.RememberEntityDialog(other, 30, 40);
    game.GetEntityManager()->Remove(citizen);
    EXPECT_EQ(player.FindEntityRecord(citizen), nullptr);
    ASSERT_NE(player.FindEntityRecord(other), nullptr);
    EXPECT_EQ(player.CountEntityRecords(), 1);
    hand.Frames(2);
    // The citizen is freed by now: asking after it, or a late window close forgetting it, reads
    // nothing of it.
    EXPECT_EQ(player.FindEntityRecord(citizen), nullptr);
    player.ForgetEntityDialog(citizen);
    EXPECT_EQ(player.CountEntityRecords(), 1);
    const Save::SavedState saved = Save(game);
    EndGame(game);
    GameLoop& loaded = Start(Saved(saved));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    EXPECT_EQ(loaded.GetPlayer()->CountEntityRecords(), 1);
}

// A lone parent's young child dies with it while the town plays (cause 4); when the whole town is
// taken down (quitting to the menu, a load over it) nobody dies and nothing reaches the log.
TEST_F(PlayerInTown, ATownTakenDownPostsNoDeaths) {
    for (const bool takenDown : {false, true}) {
        SCOPED_TRACE(takenDown ? "taken down" : "in play");
        GameLoop& game = Start(RiverTradeStart(5));
        ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
        TownRegistry& town = *game.GetTownRegistry();
        ASSERT_GE(town.CountCitizens(), 3);
        CitizenComponent* parent = town.GetCitizen(0);
        CitizenComponent* child = town.GetCitizen(1);
        if (parent->partner) {
            parent->partner->partner = nullptr;
            parent->partner = nullptr;
        }
        if (child->partner) {
            child->partner->partner = nullptr;
            child->partner = nullptr;
        }
        if (child->parent) child->parent->RemoveChild(child);
        child->age = 0.0f;
        parent->AddChild(child);
        EventLog& log = *game.GetEventLog();
        const int64 posted = log.GetPostedCount();
        auto orphanDeaths = [&log, posted]() {
            int32 deaths = 0;
            const int64 fresh = log.GetPostedCount() - posted;
            for (int32 i = log.GetCount() - static_cast<int32>(fresh); i < log.GetCount(); ++i)
                if (log.GetRecord(i).type == CitizenLimits::DeathNoGuardian) ++deaths;
            return deaths;
        };
        if (takenDown) {
            game.GetEntityManager()->ClearAll();
            EXPECT_EQ(log.GetPostedCount(), posted);
        } else {
            game.GetEntityManager()->Remove(parent->GetOwner());
            EXPECT_GE(orphanDeaths(), 1);
        }
        EndGame(game);
    }
}

// Newcomers leave the world by their own path, settling as citizens or walking off: either way it
// reaches the Player, and no window record of theirs outlives them.
TEST_F(PlayerInTown, NewcomersWhoSettleOrLeaveAreForgotten) {
    for (const bool settle : {true, false}) {
        SCOPED_TRACE(settle ? "settled" : "sent away");
        GameLoop& game = Start(RiverTradeStart(5));
        ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
        PlayerDriver hand(m_backend, game);
        Player& player = hand.GetPlayer();
        hand.Frames(2, 1);
        ImmigrationComponent* immigration = nullptr;
        EntityManager& entities = *game.GetEntityManager();
        for (int32 i = 0; i < entities.GetEntityCount() && !immigration; ++i)
            immigration = entities.GetEntity(i)->GetComponent<ImmigrationComponent>();
        ASSERT_NE(immigration, nullptr);
        immigration->SpawnNomads();
        const std::vector<ComponentEntity*> group = immigration->nomads;
        ASSERT_FALSE(group.empty());
        for (ComponentEntity* nomad : group) player.RememberEntityDialog(nomad, 10, 20);
        ComponentEntity* citizen = game.GetTownRegistry()->GetCitizen(0)->GetOwner();
        player.RememberEntityDialog(citizen, 30, 40);
        if (settle) immigration->AdmitNomads();
        else immigration->DismissNomads();
        hand.Frames(0, 10);
        for (int32 frame = 0; frame < 600 && player.CountEntityRecords() > 1; ++frame) hand.Frame();
        // The newcomers are gone (never looked up again): only the citizen's record is left.
        EXPECT_EQ(player.CountEntityRecords(), 1);
        EXPECT_NE(player.FindEntityRecord(citizen), nullptr);
        EndGame(game);
    }
}

// One frame per row of inputs: what the camera's targets and look-at point become.
TEST_F(PlayerInTown, TheCameraFollowsTheKeysWithinItsLimits) {
    GameLoop& game = Start(RiverTradeStart(5));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Player& player = hand.GetPlayer();
    GameCamera& camera = *game.GetCamera();
    m_settings.edgeScroll = false;
    hand.PointAt(400, 300);
    hand.Frame();

    // Zoom: five units a step whatever the wheel's size, between 20 and 130.
    camera.SetDistance(60.0f);
    player.UpdateCamera(true, System::Time());
    const float start = player.GetDistanceTarget();
    hand.Wheel(3.0f);
    hand.Frame();
    EXPECT_EQ(player.GetDistanceTarget(), start - 5.0f);
    for (int32 i = 0; i < 40; ++i) hand.Press("ZoomOut");
    EXPECT_EQ(player.GetDistanceTarget(), 130.0f);
    EXPECT_NEAR(player.GetPitchTarget(), -70.0f, 1e-4f);   // the farthest, at blend 0.75
    for (int32 i = 0; i < 40; ++i) hand.Press("ZoomIn");
    EXPECT_EQ(player.GetDistanceTarget(), 20.0f);
    EXPECT_NEAR(player.GetPitchTarget(), -33.75f, 1e-4f);
    hand.Press("PitchUp");
    EXPECT_EQ(player.GetPitchBlend(), 0.875f);

    // Panning: a diagonal is no faster than a straight move.
    auto moved = [&](std::vector<const char*> keys) {
        camera.SetLookAt(Math::Vector3());
        for (const char* k : keys) hand.SetInput(k, true);
        hand.Frame();
        for (const char* k : keys) hand.SetInput(k, false);
        const float d = camera.GetLookAt().Length();
        hand.Frame();
        return d;
    };
    const float straight = moved({"Forward"});
    const float diagonal = moved({"Forward", "Left"});
    EXPECT_GT(straight, 0.0f);
    EXPECT_NEAR(diagonal, straight, straight * 0.02f);

    // The look-at point stays within 0.8 of the half map at distance 130.
    for (int32 i = 0; i < 40; ++i) hand.Press("ZoomOut");
    const int32 size = game.GetMapSize();
    camera.SetDistance(130.0f);
    camera.SetLookAt(Math::Vector3(float(size), float(size), 5.0f));
    hand.Frame();
    const float limit = float(size) * 0.5f * (1.0f - (camera.GetDistance() - 100.0f) / 150.0f);
    EXPECT_NEAR(camera.GetLookAt().x, limit, 0.01f);
    EXPECT_NEAR(camera.GetLookAt().y, limit, 0.01f);
    EXPECT_EQ(camera.GetLookAt().z, 0.0f);
    EXPECT_NEAR(limit, float(size) * 0.5f * 0.8f, 0.01f);

    // Bookmarks: an empty one changes nothing; a stored one brings the view back.
    const Math::Vector3 here = camera.GetLookAt();
    hand.Press("Camera2");
    EXPECT_EQ(camera.GetLookAt().x, here.x);
    player.StoreBookmark(2);
    camera.SetLookAt(Math::Vector3());
    hand.Press("Camera2");
    EXPECT_NEAR(camera.GetLookAt().x, here.x, 0.5f);
}

// Typing into an edit field moves nothing: the keys read as idle while it holds the keyboard.
TEST_F(PlayerInTown, AnEditFieldKeepsTheKeysQuiet) {
    GameLoop& game = Start(RiverTradeStart(5));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Player& player = hand.GetPlayer();
    GameCamera& camera = *game.GetCamera();
    m_settings.edgeScroll = false;
    hand.PointAt(400, 300);
    hand.Frame();
    UI::EditElement field;
    game.GetUserInterface()->SetFocus(&field);
    ASSERT_TRUE(game.GetUserInterface()->HoldsKeyboard());
    camera.SetLookAt(Math::Vector3());
    const float yaw = camera.GetYaw(), target = player.GetDistanceTarget();
    hand.SetInput("Forward", true);
    hand.SetInput("RotateLeft", true);
    hand.Frame();
    hand.SetInput("Forward", false);
    hand.SetInput("RotateLeft", false);
    hand.Press("ZoomIn");
    hand.Press("TogglePause");
    EXPECT_EQ(camera.GetLookAt().Length(), 0.0f);
    EXPECT_EQ(camera.GetYaw(), yaw);
    EXPECT_EQ(player.GetDistanceTarget(), target);
    EXPECT_FALSE(player.paused);
    game.GetUserInterface()->SetFocus(nullptr);
    hand.Press("TogglePause");
    EXPECT_TRUE(player.paused);
}

TEST_F(PlayerInTown, EdgesScrollOnlyInTheirFourPixels) {
    GameLoop& game = Start(RiverTradeStart(5));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    GameCamera& camera = *game.GetCamera();
    const float w = float(Video::Device::Get().GetWidth()), h = float(Video::Device::Get().GetHeight());
    struct Row {
        float x, y;
        bool moves;
    } rows[] = {{0, h / 2, true}, {3, h / 2, true}, {4, h / 2, false}, {w - 5, h / 2, false},
                {w - 4, h / 2, true}, {w - 1, h / 2, true}, {w / 2, 0, true}, {w / 2, h - 1, true},
                {w / 2, h / 2, false}};
    for (const Row& r : rows) {
        camera.SetLookAt(Math::Vector3());
        hand.PointAt(r.x, r.y);
        hand.Frame();
        EXPECT_EQ(camera.GetLookAt().Length() > 0.0f, r.moves) << r.x << "," << r.y;
    }
    m_settings.edgeScroll = false;
    camera.SetLookAt(Math::Vector3());
    hand.PointAt(0, h / 2);
    hand.Frame();
    EXPECT_EQ(camera.GetLookAt().Length(), 0.0f);
}

}  // namespace
