// A river town that the player builds on and takes down by hand: a turned cottage, a road and a
// stone bridge placed through the toolbar, four builders who build all three from the storehouse
// at speed 10, and the cottage demolished with the demolish order: its stock carried off, half its
// logs left on its footprint. The same placements give the same game, and the game saved after
// them and loaded runs to the same end as the one never saved.
#include <algorithm>
#include <set>
#include <vector>

#include "game/PlayerDriver.h"
#include "game/session/SessionFixture.h"
#include "game/citizen/CemeteryComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/TombstoneComponent.h"
#include "game/data/ProfessionList.h"
#include "game/economy/CropFieldComponent.h"
#include "game/economy/FarmLimits.h"
#include "game/economy/RawMaterialComponent.h"
#include "game/economy/StorageComponent.h"
#include "game/session/GlobalData.h"
#include "game/tools/ToolbarDialog.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/StateMachineComponent.h"
#include "game/tools/BridgePlan.h"
#include "game/tools/BridgeTool.h"
#include "game/tools/BuildComponent.h"
#include "game/tools/DragPlacementTool.h"
#include "game/tools/EditTool.h"
#include "game/tools/DestroyComponent.h"
#include "game/tools/PlacementTool.h"
#include "game/tools/RemovalTool.h"
#include "game/tools/RoadTool.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkLimits.h"
#include "game/world/Map.h"
#include "game/world/MapTypes.h"
#include "object/ExternalFactory.h"
#include "ui/ControlElements.h"
#include "ui/UserInterface.h"

using namespace SessionTest;

namespace {

// Living compares template pointers, so the same path has to give the same object on each call for
// the searches in these tests to find anything.
ComponentDescription* Template(const char* path) {
    return Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
}

// Dead entities can still be in the manager's list and are skipped. The result keeps the list's
// order, and the tests take back() as the entity just placed, which holds only while new entities
// are added at the end.
std::vector<ComponentEntity*> Living(GameLoop& game, const ComponentDescription* templ) {
    std::vector<ComponentEntity*> out;
    EntityManager& entities = *game.GetEntityManager();
    for (int32 i = 0; i < entities.GetEntityCount(); ++i)
        if (ComponentEntity* e = entities.GetEntity(i); !e->IsDead() && e->GetTemplate() == templ) out.push_back(e);
    return out;
}

// The manager deletes what has left the world: look an entity up before touching it.
bool Stands(GameLoop& game, const ComponentDescription* templ, const ComponentEntity* e) {
    // Only the address is compared and e is not read, so the call is allowed even when the entity
    // has already been deleted.
    const std::vector<ComponentEntity*> all = Living(game, templ);
    return std::find(all.begin(), all.end(), e) != all.end();
}

// Only for entities with a state machine, since the component pointer is used without a test. The
// number is compared with the WorkLimits states.
int32 StateOf(ComponentEntity* e) { return e->GetComponent<StateMachineComponent>()->GetMachine().GetState(); }

// The defaulted comparison covers position and size together. FindPlaced uses it to recognise a
// building by its exact footprint.
struct Rect {
    int32 x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};
Rect RectOf(const ComponentEntity* e) {
    Rect r;
    e->GetComponent<MapComponent>()->GetRect(r.x, r.y, r.w, r.h);
    return r;
}

// What the hand placed, found again in a loaded game by template and footprint.
struct Placed {
    Rect cottage;
    // Cell indices of the planned route, counted as row times map size plus column, so they keep
    // their meaning in a loaded game of the same map.
    std::vector<int32> road;
    // Cell indices of the two ends of the bridge drag; -1 until a crossing has been chosen.
    int32 bankA = -1, bankB = -1;
    Rect bridge;
};

// Pointers from the game that was saved mean nothing in the loaded one, so the footprint serves as
// identity. Gives null when no living entity of that template has exactly this rectangle.
ComponentEntity* FindPlaced(GameLoop& game, const char* path, const Rect& where) {
    for (ComponentEntity* e : Living(game, Template(path)))
        if (RectOf(e) == where) return e;
    return nullptr;
}

class TownByHand : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }

    // Each run starts from this seed. The comparison of two separately started games by hash makes
    // sense only if they begin with the same town.
    static constexpr int32 Seed = 7;

    // Gives the corner cell of the first storehouse, the centre of the searches for building
    // ground. The results are out parameters because a function using ASSERT must return void;
    // without a storehouse they keep the values they came with.
    static void StoreCell(GameLoop& game, int32& column, int32& row) {
        const std::vector<ComponentEntity*> stores = Living(game, Template("Template/Building/Storehouse.rsc"));
        ASSERT_FALSE(stores.empty());
        const Rect r = RectOf(stores[0]);
        column = r.x;
        row = r.y;
    }

    // Steps 1 to 3 with four builders made first, as the workplace panels would.
    void PlaceThree(PlayerDriver& hand, Placed& out) {
        GameLoop& game = hand.Game();
        Player& player = hand.GetPlayer();
        Map& map = *game.GetMap();
        hand.Frames(2, 1);
        const Profession* builder = game.GetProfessions()->GetConstruction();
        ASSERT_NE(builder, nullptr);
        // Builders are taken on before anything is placed. A null result would mean that nobody
        // could be given the trade, and the building times compared later would have no meaning.
        for (int32 i = 0; i < 4; ++i) ASSERT_NE(game.GetTownRegistry()->AssignWorkerForProfession(builder), nullptr);
        int32 sx = 0, sy = 0;
        StoreCell(game, sx, sy);

        // A cottage, turned once, near the storehouse: one site; a second click adds nothing.
        ComponentDescription* cottage = Template("Template/Building/Cottage.rsc");
        const size_t cottages = Living(game, cottage).size();
        ASSERT_TRUE(hand.ClickButton("Toolbar_Homes"));
        ASSERT_TRUE(hand.ClickButton("Toolbar_BuildCottage"));
        auto* placing = Object::Cast<PlacementTool>(player.GetTool());
        ASSERT_NE(placing, nullptr);
        // The turn comes before the search, because CanPlace judges the footprint as it lies now.
        // Turning after a spot was found could make that spot unfit.
        hand.Press("StructureRight");
        hand.LookAtCell(sx, sy);
        bool found = false;
        // The search goes outwards in square rings, so the nearest usable spot wins. The found
        // flag ends the three loops together and leaves the pointer on the cell that passed, ready
        // for the click.
        for (int32 ring = 5; ring < 14 && !found; ++ring)
            for (int32 dy = -ring; dy <= ring && !found; ++dy)
                for (int32 dx = -ring; dx <= ring && !found; ++dx) {
                    // Keeps only the border of the ring, as the inside belonged to smaller rings
                    // or lies too close. Ring 5 spans 11 x 11 cells, of which the 40 on its edge
                    // are tried.
                    if (std::abs(dx) != ring && std::abs(dy) != ring) continue;
                    if (!hand.PointAtCell(sx + dx, sy + dy)) continue;
                    // The tool takes its footprint from the pointer, so a frame has to pass after
                    // the pointer moves and before GetFootprint is asked.
                    hand.Frame();
                    PlacedFootprint f;
                    found = placing->GetFootprint(f) && placing->CanPlace(f);
                }
        ASSERT_TRUE(found);
        // The first click places the site and the second meets occupied ground. The count of error
        // sounds must therefore rise by exactly one over the two clicks, while the number of
        // cottages rises by one as well.
        const int32 errors = player.GetSoundPlays(SoundPlacementError);
        hand.Click();
        hand.Click();
        const std::vector<ComponentEntity*> sites = Living(game, cottage);
        ASSERT_EQ(sites.size(), cottages + 1);
        EXPECT_EQ(player.GetSoundPlays(SoundPlacementError), errors + 1);
        ComponentEntity* site = sites.back();
        out.cottage = RectOf(site);
        int32 rotation = -1;
        site->GetComponent<MapComponent>()->GetRectAndRotation(out.cottage.x, out.cottage.y, out.cottage.w,
                                                               out.cottage.h, rotation);
        // The tool counts quarter turns and the map component degrees: a rotation of 1 in the tool
        // has to appear as 90 on the site.
        EXPECT_EQ(rotation, placing->GetRotation() * 90);
        EXPECT_TRUE(StateOf(site) == 0 || StateOf(site) == 1) << StateOf(site);
        hand.RightClick();

        // A dirt road below it: every cell of its route planned.
        ASSERT_TRUE(hand.ClickButton("Toolbar_Transport"));
        ASSERT_TRUE(hand.ClickButton("Toolbar_BuildDirtRoad"));
        auto* roads = Object::Cast<RoadTool>(player.GetTool());
        ASSERT_NE(roads, nullptr);
        int32 c0 = 0, r0 = 0, c1 = 0, r1 = 0;
        found = false;
        for (int32 dy = 6; dy < 14 && !found; ++dy)
            for (int32 dx = -8; dx < 4 && !found; ++dx) {
                // The drag covers six columns and two rows, so the route has to change rows on its
                // way. Both corners are checked against the map before their cell indices are
                // formed.
                c0 = sx + dx, r0 = sy + dy, c1 = c0 + 5, r1 = r0 + 1;
                if (!map.IsInsideCell(c0, r0) || !map.IsInsideCell(c1, r1)) continue;
                DragEvaluation e;
                // Evaluate asks the tool for its verdict without placing anything. An allowed
                // route is still passed over when the pointer cannot reach both of its ends, since
                // the drag below needs them.
                if (roads->Evaluate(map.CellIndex(c0, r0), map.CellIndex(c1, r1), e) != DragStatus::Allowed) continue;
                found = hand.PointAtCell(c0, r0) && hand.PointAtCell(c1, r1);
            }
        ASSERT_TRUE(found);
        // The route is asked for before the drag, while the ground is still as the tool will find
        // it. The planned count must then grow by its full length, so a cell left out, or one
        // planned before, would show.
        out.road = roads->FindRoute(map.CellIndex(c0, r0), map.CellIndex(c1, r1));
        ASSERT_FALSE(out.road.empty());
        const int32 planned = map.GetPlannedRoadCount();
        ASSERT_TRUE(hand.Drag(c0, r0, c1, r1));
        EXPECT_EQ(map.GetPlannedRoadCount(), planned + int32(out.road.size()));
        hand.RightClick();

        // A stone bridge over the nearest crossing (the woodcutter would split the logs a wooden
        // one needs).
        ASSERT_TRUE(hand.ClickButton("Toolbar_Transport"));
        ASSERT_TRUE(hand.ClickButton("Toolbar_BuildStoneBridge"));
        auto* bridges = Object::Cast<BridgeTool>(player.GetTool());
        ASSERT_NE(bridges, nullptr);
        ASSERT_NE(bridges->bridge, nullptr);
        const int32 size = map.GetSize();
        // The shortest crossing, the nearest of those, either way across.
        int32 best = -1;
        // Looks up to 60 cells around the storehouse and stays one cell off the map's edge, so the
        // start cell is valid whatever the storehouse's position.
        for (int32 row = std::max(sy - 60, 1); row < std::min(sy + 60, size - 1); ++row)
            for (int32 column = std::max(sx - 60, 1); column < std::min(sx + 60, size - 1); ++column)
                for (int32 across = 0; across < 2; ++across)
                    for (int32 length = 3; length <= 11; ++length) {
                        // With across at 0 the span runs along the columns, with 1 along the rows.
                        // A length of 3 puts the far bank three cells on, so four cells count with
                        // both banks.
                        const int32 c1 = across ? column : column + length, r1 = across ? row + length : row;
                        // Longer spans from the same start reach further still, so once one leaves
                        // the map there is no use in trying the rest.
                        if (!map.IsInsideCell(c1, r1)) break;
                        const int32 a = map.CellIndex(column, row), b = map.CellIndex(c1, r1);
                        const BridgePlan::SpanResult span = BridgePlan::SpanTest(map, bridges->bridge->GetMasks(), a, b);
                        if (!span.Ok()) continue;
                        // Distance adds at most about 120 inside the search window, less than the
                        // 1000 of one span step, so length decides first. A span of 4 at distance
                        // 30 scores 4030 and beats a span of 5 at distance 2 with 5002.
                        const int32 score = span.span * 1000 + std::abs(column - sx) + std::abs(row - sy);
                        if (best < 0 || score < best) best = score, out.bankA = a, out.bankB = b;
                        // Lengths are tried in rising order, so the first that holds is the
                        // shortest from this bank in this direction.
                        break;
                    }
        ASSERT_GE(best, 0);
        // The camera goes to the middle of the crossing so that both banks can be pointed at. A
        // cell index splits into column by remainder and row by division: on a map of size 100,
        // cell 1234 is column 34, row 12.
        hand.LookAtCell((out.bankA % size + out.bankB % size) / 2, (out.bankA / size + out.bankB / size) / 2);
        ASSERT_TRUE(hand.Drag(out.bankA % size, out.bankA / size, out.bankB % size, out.bankB / size));
        ASSERT_NE(bridges->GetLastBridge(), nullptr);
        out.bridge = RectOf(bridges->GetLastBridge());
        hand.RightClick();
    }

    // What two runs are compared by: frames counts the building phase only, hash covers the game's
    // state after the demolition.
    struct Ending {
        uint64 hash = 0;
        int32 frames = 0;
    };

    // Steps 4 and 5: at speed 10 until the three are built, then the demolish order over the
    // cottage until it has gone.
    void BuildAndDemolish(PlayerDriver& hand, const Placed& placed, Ending& out) {
        GameLoop& game = hand.Game();
        Player& player = hand.GetPlayer();
        Map& map = *game.GetMap();
        // Looked up by footprint rather than passed in, so that the same steps can run on the game
        // that placed the buildings and on one loaded from its save.
        ComponentEntity* cottage = FindPlaced(game, "Template/Building/Cottage.rsc", placed.cottage);
        ComponentEntity* bridge = FindPlaced(game, "Template/Building/StoneBridge.rsc", placed.bridge);
        ASSERT_NE(cottage, nullptr);
        ASSERT_NE(bridge, nullptr);
        hand.Frames(0, 10);
        // A cell is finished when its plan is gone and its type is no higher than Road1. A single
        // open cell keeps the building loop going.
        auto roadBuilt = [&] {
            for (int32 cell : placed.road)
                if (map.IsPlannedRoad(cell) || map.GetCellType(cell) > CellType::Road1) return false;
            return true;
        };
        // Both are asked for: the work has to be complete and the state machine must have moved on
        // to its finished state, which the later steps start from.
        auto built = [&](ComponentEntity* e) {
            return e->GetComponent<BuildComponent>()->IsComplete() && StateOf(e) == WorkLimits::StateComplete;
        };
        const int32 limit = 24000;   // frames of 10 steps: some eight months of game time
        int32 frames = 0;
        // The cottage comes with a first larder only when the town starts with it: its site holds
        // none of those goods, and none are left in the finished house.
        auto* larder = cottage->GetComponent<StorageComponent>();
        const auto* larderStock = larder->GetDescriptionAs<StorageDescription>();
        // Without goods that the template puts in on adding, the count below would be zero for any
        // cottage and the check would prove nothing.
        ASSERT_TRUE(larderStock && larderStock->fillOnAdd && !larderStock->initialGoods.empty());
        int32 freeGoods = 0;
        for (; frames < limit && !(built(cottage) && built(bridge) && roadBuilt()); ++frames) {
            hand.Frame();
            // Stock is looked at only in the two states before completion, since what the house
            // holds later is not in question here. The continue still counts the frame, because
            // the counter is raised in the loop's header.
            if (StateOf(cottage) != WorkLimits::StateSite && StateOf(cottage) != WorkLimits::StateUnderConstruction)
                continue;
            for (const StorageDescription::InitialGoods& g : larderStock->initialGoods)
                freeGoods = std::max(freeGoods, larder->GetCount(g.itemType.Get()));
        }
        EXPECT_EQ(freeGoods, 0);
        ASSERT_LT(frames, limit) << "cottage " << StateOf(cottage) << ", bridge " << StateOf(bridge)
                                 << ", road " << roadBuilt();
        // Stored before the demolition starts, because the same counter is used again from zero
        // for taking the cottage down.
        out.frames = frames;

        // Once built, walkers cross the river on the bridge.
        std::vector<int32> route(4096);
        // Returns the number of cells written to route, which has room for 4096. The path from
        // bank to bank has to exist, and at least one of its cells must lie in the bridge's
        // rectangle; a way round by other ground would not do.
        const int32 n = map.FindPathHere(WorkLimits::WalkMask, placed.bankA, placed.bankB, route.data(), 4096);
        ASSERT_GT(n, 0);
        bool overBridge = false;
        for (int32 i = 0; i < n; ++i) {
            const int32 c = route[size_t(i)] % map.GetSize(), r = route[size_t(i)] / map.GetSize();
            overBridge |= c >= placed.bridge.x && c < placed.bridge.x + placed.bridge.w && r >= placed.bridge.y &&
                          r < placed.bridge.y + placed.bridge.h;
        }
        EXPECT_TRUE(overBridge);

        // Demolished: removal, emptying, taking down, gone; its stock carried off before the
        // builders take it down, half its logs left in piles on its footprint, and its window,
        // opened with a click and pinned, closed.
        UI::UserInterface& ui = *game.GetUserInterface();
        // Counts windows that contain the slotMain element. Closed dialogs may still stand in the
        // list, so HasClosed is asked first.
        auto entityWindows = [&ui] {
            int32 n = 0;
            for (UI::DialogInstance* d = ui.GetFirstDialog(); d; d = ui.GetNextDialog(d))
                n += !d->HasClosed() && d->FindElement("slotMain") != nullptr;
            return n;
        };
        auto* edit = Object::Cast<EditTool>(player.GetTool());
        ASSERT_NE(edit, nullptr);
        const Rect c = placed.cottage;
        hand.LookAtCell(c.x + 1, c.y + 1);
        // Tries a 3 x 3 block from the cottage's corner, row by row, until a click selects it: i =
        // 5 gives column 2 of row 1. One cell may not be enough, because something in front can
        // take the click.
        for (int32 i = 0; i < 9 && edit->GetEntity() != cottage; ++i)
            if (hand.ClickCell(c.x + i % 3, c.y + i / 3)) hand.Frame();
        ASSERT_EQ(edit->GetEntity(), cottage);
        ASSERT_TRUE(ui.Click(System::String("checkPin")));
        hand.Frame();
        ASSERT_EQ(entityWindows(), 1);

        ComponentDescription* logs = Template("Template/Goods/Logs.rsc");
        // Log piles may already lie about the town. Remembering them lets the refund count below
        // take only those that appeared during the demolition.
        std::set<ComponentEntity*> pilesBefore;
        for (ComponentEntity* e : Living(game, logs)) pilesBefore.insert(e);
        ASSERT_TRUE(hand.ClickButton("Toolbar_Removal"));
        ASSERT_TRUE(hand.ClickButton("Toolbar_OrderDemolish"));
        ASSERT_NE(Object::Cast<RemovalTool>(player.GetTool()), nullptr);
        ASSERT_EQ(entityWindows(), 1) << "a pinned window stays while the tool changes";
        // The drag includes its end cell, hence the minus one: a cottage of width 4 at column 10
        // is covered by columns 10 to 13.
        ASSERT_TRUE(hand.Drag(c.x, c.y, c.x + c.w - 1, c.y + c.h - 1));
        hand.RightClick();
        // Read before the waiting loop, while the cottage is sure to exist. It decides whether the
        // emptying state is expected at all, since a cottage without stock has nothing to be
        // carried off.
        const bool stocked = !cottage->GetComponent<StorageComponent>()->IsEmpty();
        // The template outlives the cottage. It is fetched now because Stands needs it in the
        // loop, when the cottage itself may no longer be read.
        const ComponentDescription* cottageTemplate = cottage->GetTemplate();
        std::set<int32> states;
        bool emptiedFirst = true;
        for (frames = 0; frames < limit; ++frames) {
            // This has to come before StateOf in each round: the frame at the end of the previous
            // round may have deleted the cottage.
            if (!Stands(game, cottageTemplate, cottage)) break;
            const int32 state = StateOf(cottage);
            states.insert(state);
            // The set of states holds no order, so the order is checked here: a single frame of
            // deconstruction with goods still inside is enough to fail.
            if (state == WorkLimits::StateDeconstruction && !cottage->GetComponent<StorageComponent>()->IsEmpty())
                emptiedFirst = false;
            hand.Frame();
        }
        ASSERT_LT(frames, limit) << "the cottage still stands in state " << StateOf(cottage);
        EXPECT_TRUE(states.count(WorkLimits::StateDeconstruction)) << "taken down by the builders";
        EXPECT_TRUE(emptiedFirst);
        hand.Frame();
        EXPECT_EQ(entityWindows(), 0) << "the window of a building that has gone closes";
        EXPECT_EQ(states.count(WorkLimits::StateEmptying), stocked ? 1u : 0u) << "emptied when it held anything";
        int32 refunded = 0;
        for (ComponentEntity* e : Living(game, logs)) {
            if (pilesBefore.count(e)) continue;
            const Rect r = RectOf(e);
            EXPECT_TRUE(r.x >= c.x && r.x < c.x + c.w && r.y >= c.y && r.y < c.y + c.h) << r.x << "," << r.y;
            refunded += e->GetComponent<RawMaterialComponent>()->GetQuantity();
        }
        // The cottage takes 16 logs, so the new piles on its footprint must hold 8 together,
        // however they are divided.
        EXPECT_EQ(refunded, 16 / 2) << "half the cottage's logs";
        // Its cells are free again (a pointer comparison only: the cottage is gone).
        for (int32 row = c.y; row < c.y + c.h; ++row)
            for (int32 column = c.x; column < c.x + c.w; ++column) {
                const int32 cell = map.CellIndex(column, row);
                EXPECT_TRUE(map.GetZone(cell) != cottage && map.GetOccupant(cell) != cottage) << column << "," << row;
            }
        // Taken after the last frame, so the hash covers what the whole sequence left behind,
        // including the refunded logs.
        out.hash = GameLoop::HashBody(game.WriteBody());
    }
};

// Three games are compared: one played through, one that only repeats the placing, and one loaded
// from the save made between placing and building. Equal hashes after placing and equal endings
// show that neither a fresh start nor a load changes the course.
TEST_F(TownByHand, BuiltByItsBuildersAndTakenDownAlikeAfterASave) {
    Placed placed;
    uint64 placedHash = 0;
    Save::SavedState saved;
    Ending unbroken;
    {
        GameLoop& game = Start(RiverTradeStart(Seed));
        ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
        PlayerDriver hand(m_backend, game);
        PlaceThree(hand, placed);
        // A failed ASSERT inside PlaceThree returns only from that function. Without this test the
        // run would go on with a half-filled placed.
        if (HasFatalFailure()) return;
        // Taken right before saving, so that the loaded game can be checked against it before it
        // has run a frame.
        placedHash = GameLoop::HashBody(game.WriteBody());
        saved = Save(game);
        BuildAndDemolish(hand, placed, unbroken);
        if (HasFatalFailure()) return;
        EndGame(game);
    }
    {
        // The same hand on the same town places the same things.
        GameLoop& game = Start(RiverTradeStart(Seed));
        PlayerDriver hand(m_backend, game);
        Placed again;
        PlaceThree(hand, again);
        EXPECT_EQ(GameLoop::HashBody(game.WriteBody()), placedHash);
        EndGame(game);
    }
    GameLoop& loaded = Start(Saved(saved));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    EXPECT_EQ(GameLoop::HashBody(loaded.WriteBody()), placedHash);
    PlayerDriver hand(m_backend, loaded);
    Ending after;
    // placed comes from the first game. It holds rectangles and cell indices only, no pointers,
    // and so can be used on the loaded one.
    BuildAndDemolish(hand, placed, after);
    EXPECT_EQ(after.frames, unbroken.frames);
    EXPECT_EQ(after.hash, unbroken.hash);
}


// The windows do what the player needs of them: a site nobody builds stands once the player takes
// builders on in its window, and a field laid out by hand is sown once its crop is picked there.
class WindowsByHand : public TownByHand {
protected:
    // A free spot for the active placement near the storehouse, with the pointer on it.
    static bool FindPlace(PlayerDriver& hand, PlacementTool& tool, int32& column, int32& row) {
        // Walks the same rings as PlaceThree, but returns from within as soon as a spot passes.
        // The pointer stays there, so the caller only has to click. False means that rings 5 to 13
        // offered nothing.
        GameLoop& game = hand.Game();
        int32 sx = 0, sy = 0;
        StoreCell(game, sx, sy);
        hand.LookAtCell(sx, sy);
        for (int32 ring = 5; ring < 14; ++ring)
            for (int32 dy = -ring; dy <= ring; ++dy)
                for (int32 dx = -ring; dx <= ring; ++dx) {
                    if (std::abs(dx) != ring && std::abs(dy) != ring) continue;
                    if (!hand.PointAtCell(sx + dx, sy + dy)) continue;
                    hand.Frame();
                    PlacedFootprint f;
                    if (tool.GetFootprint(f) && tool.CanPlace(f)) {
                        column = sx + dx, row = sy + dy;
                        return true;
                    }
                }
        return false;
    }
    static int32 CountOf(GameLoop& game, const Profession* p) {
        TownRegistry& town = *game.GetTownRegistry();
        int32 n = 0;
        // Adds one for each citizen whose profession is this very object, so p must come from the
        // same game's profession list.
        for (int32 i = 0; i < town.CountCitizens(); ++i) n += town.GetCitizen(i)->profession == p;
        return n;
    }
};

TEST_F(WindowsByHand, ASiteStandsOnceBuildersAreTakenOnInItsWindow) {
    GameLoop& game = Start(RiverTradeStart(Seed));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    UI::UserInterface& ui = *game.GetUserInterface();
    hand.Frames(2, 1);
    const Profession* builder = game.GetProfessions()->GetConstruction();

    ComponentDescription* hut = Template("Template/Building/GatherersHut.rsc");
    ASSERT_TRUE(hand.ClickButton("Toolbar_Food"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildGatherersHut"));
    auto* placing = Object::Cast<PlacementTool>(hand.GetPlayer().GetTool());
    ASSERT_NE(placing, nullptr);
    int32 column = -1, row = -1;
    ASSERT_TRUE(FindPlace(hand, *placing, column, row));
    hand.Click();
    hand.RightClick();
    const std::vector<ComponentEntity*> huts = Living(game, hut);
    ASSERT_FALSE(huts.empty());
    // The newest hut comes last in the list, so back() is the one just placed even if the town
    // already had others.
    ComponentEntity* site = huts.back();
    auto* build = site->GetComponent<BuildComponent>();

    // A click on the site opens its window on the site's page, where the workplace panel hires
    // for the builder's trade: three presses, three more builders.
    hand.Frames(2, 1);
    auto* edit = Object::Cast<EditTool>(hand.GetPlayer().GetTool());
    ASSERT_NE(edit, nullptr);
    // Clicks the nine cells around the one the hut was placed from, with i = 4 on that cell
    // itself, and stops once the site is selected.
    for (int32 i = 0; i < 9 && edit->GetEntity() != site; ++i)
        if (hand.ClickCell(column - 1 + i % 3, row - 1 + i / 3)) hand.Frame();
    ASSERT_EQ(edit->GetEntity(), site);
    ASSERT_NE(ui.FindOpenElement(System::String("workerCountUp")), nullptr) << "the site's window is open";
    const int32 builders = CountOf(game, builder);
    for (int32 i = 0; i < 3; ++i) {
        ASSERT_TRUE(ui.Click(System::String("workerCountUp")));
        // A frame after each press lets the panel act on it before the next one.
        hand.Frame();
    }
    // At least three more are asked for, not exactly three, so the check concerns only the effect
    // of the presses and leaves room for others taken on meanwhile.
    EXPECT_GE(CountOf(game, builder), builders + 3);
    int32 frames = 0;
    for (; frames < 24000 && StateOf(site) != WorkLimits::StateComplete; ++frames) hand.Frame();
    EXPECT_TRUE(build->IsComplete()) << "state " << StateOf(site) << " after " << frames << " frames";
}

TEST_F(WindowsByHand, AFieldLaidOutByHandIsSownOnceItsCropIsPicked) {
    GameLoop& game = Start(RiverTradeStart(Seed));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    UI::UserInterface& ui = *game.GetUserInterface();
    Map& map = *game.GetMap();
    hand.Frames(2, 1);

    ASSERT_TRUE(hand.ClickButton("Toolbar_Farming"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildCropField"));
    auto* fields = Object::Cast<DragPlacementTool>(hand.GetPlayer().GetTool());
    ASSERT_NE(fields, nullptr);
    int32 sx = 0, sy = 0;
    StoreCell(game, sx, sy);
    int32 x = 0, y = 0;
    bool found = false;
    for (int32 ring = 14; ring < 50 && !found; ++ring)
        for (int32 dy = -ring; dy <= ring && !found; ++dy)
            for (int32 dx = -ring; dx <= ring && !found; ++dx) {
                if (std::abs(dx) != ring && std::abs(dy) != ring) continue;
                x = sx + dx, y = sy + dy;
                // The field is to be 6 x 6, so its far corner lies five cells on. Both corners
                // must be on the map before CellIndex is asked for them.
                if (!map.IsInsideCell(x, y) || !map.IsInsideCell(x + 5, y + 5)) continue;
                DragEvaluation e;
                if (fields->Evaluate(map.CellIndex(x, y), map.CellIndex(x + 5, y + 5), e) != DragStatus::Allowed) continue;
                // The view is moved over the field first, since the drag needs both corners within
                // the pointer's reach.
                hand.LookAtCell(x + 2, y + 2);
                found = hand.PointAtCell(x, y) && hand.PointAtCell(x + 5, y + 5);
            }
    ASSERT_TRUE(found);
    ComponentDescription* fieldTemplate = Template("Template/Building/CropField.rsc");
    const size_t before = Living(game, fieldTemplate).size();
    ASSERT_TRUE(hand.Drag(x, y, x + 5, y + 5));
    hand.RightClick();
    const std::vector<ComponentEntity*> all = Living(game, fieldTemplate);
    ASSERT_EQ(all.size(), before + 1);
    ComponentEntity* field = all.back();
    auto* crop = field->GetComponent<CropFieldComponent>();
    ASSERT_NE(crop, nullptr);
    EXPECT_EQ(crop->GetCrop(), nullptr);
    EXPECT_FALSE(crop->IsEnabled()) << "a new field waits for its crop";

    // Once its ground is clear (trees on it are felled first), its window: the first crop of the
    // list, and two farmers taken on.
    for (int32 i = 0; i < 24000 && StateOf(field) == WorkLimits::StateBeforeConstruction; ++i) hand.Frames(1, 10);
    ASSERT_NE(StateOf(field), WorkLimits::StateBeforeConstruction);
    // Clearing the ground must not choose a crop by itself: the choice is left to the window
    // below.
    EXPECT_EQ(crop->GetCrop(), nullptr);
    hand.Frames(0, 1);
    // Notices that came up meanwhile are put away; then a cell of it that no building in front
    // hides from the camera.
    for (int32 i = 0; i < 4; ++i) hand.Press("Cancel");
    hand.LookAtCell(x + 2, y + 2);
    auto* edit = Object::Cast<EditTool>(hand.GetPlayer().GetTool());
    ASSERT_NE(edit, nullptr);
    // Offsets within the 6 x 6 field, beginning with its middle and moving outwards. The loop
    // stops clicking once the field is selected, so the later cells serve only when the earlier
    // ones are hidden.
    const int32 order[][2] = {{2, 2}, {3, 3}, {2, 3}, {3, 2}, {1, 2}, {2, 1}, {4, 3}, {3, 4}, {1, 1}, {4, 4}};
    for (const auto& cell : order)
        if (edit->GetEntity() != field && hand.ClickCell(x + cell[0], y + cell[1])) hand.Frame();
    ASSERT_EQ(edit->GetEntity(), field) << (edit->GetEntity() ? edit->GetEntity()->GetTemplate()->GetPath().c_str() : "none");
    ASSERT_NE(ui.FindOpenElement(System::String("selectResource")), nullptr) << "the field's window is open";
    // Picks the first entry of the crop list. From here the field must have a crop and be enabled,
    // where both were denied right after placing.
    ASSERT_TRUE(ui.Pick(System::String("selectResource"), 0));
    hand.Frame();
    for (int32 i = 0; i < 2; ++i) {
        ASSERT_TRUE(ui.Click(System::String("workerCountUp")));
        hand.Frame();
    }
    ASSERT_NE(crop->GetCrop(), nullptr);
    EXPECT_TRUE(crop->IsEnabled()) << "the first choice switches the field on";
    // One planted tile is enough: the test asks whether sowing begins, not whether the field is
    // finished.
    auto planted = [&] {
        for (const CropTile& tile : crop->GetTiles())
            if (tile.state == FarmLimits::TilePlanted) return true;
        return false;
    };
    int32 frames = 0;
    for (; frames < 40000 && !planted(); ++frames) hand.Frames(1, 10);
    EXPECT_TRUE(planted()) << "nothing sown after " << frames << " frames";
}

// The storage bar lays out a stockyard by drag: 6 x 6 to 8 x 8 cells, built by the town's builders
// into 100 units a cell of logs, stone, iron and fuel.
TEST_F(WindowsByHand, AStockyardDraggedOutByHandHoldsTheTownsLogsAndStone) {
    GameLoop& game = Start(RiverTradeStart(Seed));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    UI::UserInterface& ui = *game.GetUserInterface();
    Map& map = *game.GetMap();
    hand.Frames(2, 1);
    // Two builders taken on, as the workplace panels would.
    for (int32 i = 0; i < 2; ++i)
        ASSERT_NE(game.GetTownRegistry()->AssignWorkerForProfession(game.GetProfessions()->GetConstruction()), nullptr);

    ASSERT_TRUE(hand.ClickButton("Toolbar_Storage"));
    auto* yardButton = Object::Cast<UI::ButtonElement>(ui.FindOpenElement(System::String("Toolbar_BuildStockyard")));
    ASSERT_NE(yardButton, nullptr) << "the storage bar offers the stockyard";
    EXPECT_EQ(yardButton->GetHotKeyInput(), InputTool0 + 1) << "the second key of the bar, after the storehouse";
    EXPECT_FALSE(yardButton->GetTooltip().IsEmpty());
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildStockyard"));
    auto* yards = Object::Cast<DragPlacementTool>(hand.GetPlayer().GetTool());
    ASSERT_NE(yards, nullptr);

    int32 sx = 0, sy = 0;
    StoreCell(game, sx, sy);
    int32 x = 0, y = 0;
    bool found = false;
    for (int32 ring = 14; ring < 50 && !found; ++ring)
        for (int32 dy = -ring; dy <= ring && !found; ++dy)
            for (int32 dx = -ring; dx <= ring && !found; ++dx) {
                if (std::abs(dx) != ring && std::abs(dy) != ring) continue;
                x = sx + dx, y = sy + dy;
                if (!map.IsInsideCell(x, y) || !map.IsInsideCell(x + 8, y + 8)) continue;
                DragEvaluation e;
                // The spot must give two verdicts: 9 x 9 is refused for its size and 8 x 8 is
                // allowed. This way the table below tests the size limits and not some obstacle in
                // the ground.
                if (yards->Evaluate(map.CellIndex(x, y), map.CellIndex(x + 8, y + 8), e) != DragStatus::TooLarge) continue;
                if (yards->Evaluate(map.CellIndex(x, y), map.CellIndex(x + 7, y + 7), e) != DragStatus::Allowed) continue;
                hand.LookAtCell(x + 4, y + 4);
                found = hand.PointAtCell(x, y) && hand.PointAtCell(x + 7, y + 7);
            }
    ASSERT_TRUE(found);
    const struct {
        int32 w, h, status;
    } sizes[] = {{5, 8, DragStatus::TooSmall}, {8, 5, DragStatus::TooSmall}, {6, 6, DragStatus::Allowed},
                 {8, 6, DragStatus::Allowed}, {9, 8, DragStatus::TooLarge}, {8, 9, DragStatus::TooLarge}};
    // One side out of range is enough for a refusal: 5 x 8 is too small and 9 x 8 too large. The
    // far corner is part of the area, so a width of 6 ends at x + 5.
    for (const auto& c : sizes) {
        DragEvaluation e;
        EXPECT_EQ(yards->Evaluate(map.CellIndex(x, y), map.CellIndex(x + c.w - 1, y + c.h - 1), e), c.status)
            << c.w << " x " << c.h;
    }

    ComponentDescription* yardTemplate = Template("Template/Building/Stockyard.rsc");
    const size_t before = Living(game, yardTemplate).size();
    ASSERT_TRUE(hand.Drag(x, y, x + 7, y + 7));
    hand.RightClick();
    const std::vector<ComponentEntity*> all = Living(game, yardTemplate);
    ASSERT_EQ(all.size(), before + 1);
    ComponentEntity* yard = all.back();
    // Dragging to x + 7 must give a width of 8, as both end cells belong to the yard.
    EXPECT_EQ(RectOf(yard), (Rect{x, y, 8, 8}));

    int32 frames = 0;
    for (; frames < 24000 && StateOf(yard) != WorkLimits::StateComplete; ++frames) hand.Frames(1, 10);
    ASSERT_EQ(StateOf(yard), WorkLimits::StateComplete) << "state " << StateOf(yard) << " after " << frames << " frames";
    auto* storage = yard->GetComponent<StorageComponent>();
    ASSERT_NE(storage, nullptr);
    // Capacity follows the area laid out: 64 cells at 100 units each make 6400.
    EXPECT_EQ(storage->GetCapacity(), 100 * 8 * 8);
    for (const char* kept : {"Template/Goods/Logs.rsc", "Template/Goods/Stone.rsc", "Template/Goods/Iron.rsc"})
        EXPECT_TRUE(storage->AcceptsCategory(Template(kept))) << kept;
    // The yard must also turn goods away: bread belongs to none of the categories it keeps.
    EXPECT_FALSE(storage->AcceptsCategory(Template("Template/Goods/Bread.rsc")));
}

// A cemetery placed from the services bar lays out thirty graves, and a grave stands five to six
// of the game's years: one cemetery serves a town of some sixty people.
TEST_F(WindowsByHand, ACemeteryPlacedByHandKeepsThirtyGravesForFiveOrSixYears) {
    GameLoop& game = Start(RiverTradeStart(Seed));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    hand.Frames(2, 1);
    // Two builders taken on, as the workplace panels would.
    for (int32 i = 0; i < 2; ++i)
        ASSERT_NE(game.GetTownRegistry()->AssignWorkerForProfession(game.GetProfessions()->GetConstruction()), nullptr);
    ASSERT_TRUE(hand.ClickButton("Toolbar_Services"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildCemetery"));
    auto* placing = Object::Cast<PlacementTool>(hand.GetPlayer().GetTool());
    ASSERT_NE(placing, nullptr);
    int32 column = -1, row = -1;
    ASSERT_TRUE(FindPlace(hand, *placing, column, row));
    hand.Click();
    hand.RightClick();
    const std::vector<ComponentEntity*> all = Living(game, Template("Template/Building/Cemetery.rsc"));
    // Exactly one is expected, so the starting town must have no cemetery of its own.
    ASSERT_EQ(all.size(), 1u);
    ComponentEntity* cemetery = all.back();
    int32 frames = 0;
    for (; frames < 24000 && StateOf(cemetery) != WorkLimits::StateComplete; ++frames) hand.Frames(1, 10);
    ASSERT_EQ(StateOf(cemetery), WorkLimits::StateComplete) << "after " << frames << " frames";

    auto* yard = cemetery->GetComponent<CemeteryComponent>();
    ASSERT_NE(yard, nullptr);
    EXPECT_EQ(yard->plots.size(), 30u);
    const Rect r = RectOf(cemetery);
    for (int32 plot : yard->plots) {
        const int32 x = plot % game.GetMap()->GetSize(), y = plot / game.GetMap()->GetSize();
        // The comparisons are strict on each side to leave out the border where the wall stands:
        // with r.x = 10 and a width of 8, plots may lie in columns 11 to 16.
        EXPECT_TRUE(x > r.x && x < r.x + r.w - 1 && y > r.y && y < r.y + r.h - 1) << "inside the wall: " << x << "," << y;
    }
    for (int32 i = 0; i < 30; ++i) {
        // Thirty calls must each give a grave although the plot is chosen at random, so a used
        // plot may not be drawn again. Only then can the yard report itself full after the loop.
        ComponentEntity* grave = yard->AddGraveAtRandom();
        ASSERT_NE(grave, nullptr) << "grave " << i;
        // A month lasts 300 seconds here, so 18000 seconds are 60 months, or five years, and 21600
        // are 72 months, or six.
        const float months = grave->GetComponent<TombstoneComponent>()->lifetime.AsSeconds() / 300.0f;
        EXPECT_GE(months, 60.0f);
        EXPECT_LE(months, 72.0f);
    }
    EXPECT_TRUE(yard->IsFull());
}

}  // namespace
