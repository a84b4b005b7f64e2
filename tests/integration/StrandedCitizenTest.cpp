// A citizen left on a pocket of ground ringed by steep cells (an outcrop at a field's edge) used to
// give up her home there and starve with the stores full. She steps across to the town instead.
#include "../game/session/SessionFixture.h"
#include "game/citizen/ActionStack.h"
#include "game/citizen/ChainBuilders.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/CitizenDescription.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/AccessCell.h"
#include "game/town/TownRegistry.h"
#include "game/world/Map.h"

using namespace SessionTest;

namespace {

class StrandedCitizen : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }
};

bool StillInTown(const TownRegistry& town, const CitizenComponent* who) {
    for (int32 i = 0; i < town.CountCitizens(); ++i)
        if (town.GetCitizen(i) == who) return true;
    return false;
}

// The cell itself when it is open ground, else the first open cell beside it.
int32 OpenCellBeside(const Map& map, int32 cell) {
    if (IsWalkableType(map.GetCellType(cell))) return cell;
    const int32 size = map.GetSize();
    for (int32 dr = -1; dr <= 1; ++dr)
        for (int32 dc = -1; dc <= 1; ++dc)
            if (const int32 c = cell + dr * size + dc; map.IsValidCell(c) && IsWalkableType(map.GetCellType(c))) return c;
    return cell;
}

// The centre of a 5x5 block of open, empty ground a few cells from the home, so that walling in
// its middle cuts off nothing but the one cell.
int32 FindPocketCell(Map& map, int32 homeCell) {
    const int32 size = map.GetSize();
    const int32 hc = homeCell % size, hr = homeCell / size;
    for (int32 k = 4; k < 20; ++k)
        for (int32 r = hr - k; r <= hr + k; ++r)
            for (int32 c = hc - k; c <= hc + k; ++c) {
                if (c < 3 || r < 3 || c >= size - 3 || r >= size - 3) continue;
                bool clear = true;
                for (int32 dr = -2; dr <= 2 && clear; ++dr)
                    for (int32 dc = -2; dc <= 2 && clear; ++dc) {
                        const int32 cell = (r + dr) * size + c + dc;
                        clear = map.GetCellType(cell) == CellType::Open && !map.GetOccupant(cell) &&
                                map.AreConnected(CellMask::Walkable, cell, homeCell);
                    }
                if (clear) return r * size + c;
            }
    return -1;
}

// Her door on open ground, or on blocked ground (the default start sets two cottages' doors inside
// their neighbours' footprints): the map takes a blocked cell to be joined to everything, and a
// woman walled off from such a door kept her home there and never stepped back to it.
TEST_F(StrandedCitizen, AWomanWalledOffFromHerHomeStepsBackToItAndEats) {
    struct Case {
        const char* name;
        bool blockedDoor;
    };
    for (const Case& k : {Case{"her door on open ground", false}, Case{"her door inside a neighbour's footprint", true}}) {
        SCOPED_TRACE(k.name);
        // Which cottages house a grown woman a month in is the seed's: the first of a few seeds
        // with one behind the door the case asks for.
        GameLoop* found = nullptr;
        CitizenComponent* her = nullptr;
        for (int32 seed : {4, 5, 6, 7, 8}) {
            GameStart start = NewGame(seed);
            start.mapGenerator =
                Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/StartCondition/Settlers.rsc"));
            GameLoop& g = Start(std::move(start));
            ASSERT_TRUE(g.HasLoaded()) << g.GetLoadError().c_str();
            RunGameTime(g, SessionLimits::MonthLength);
            const TownRegistry& town = *g.GetTownRegistry();
            const Map& map = *g.GetMap();
            for (int32 i = 0; i < town.CountCitizens() && !her; ++i) {
                CitizenComponent* c = town.GetCitizen(i);
                if (c && c->sex == 0 && c->IsAdult() && c->home &&
                    IsWalkableType(map.GetCellType(GetEntityAccessCell(*c->home))) != k.blockedDoor)
                    her = c;
            }
            if (her) {
                found = &g;
                break;
            }
            EndGame(g);
        }
        ASSERT_NE(her, nullptr);
        GameLoop& game = *found;
        const TownRegistry& town = *game.GetTownRegistry();
        Map& map = *game.GetMap();
        ComponentEntity* home = her->home;
        const int32 door = GetEntityAccessCell(*home);
        const int32 pocket = FindPocketCell(map, OpenCellBeside(map, door));
        ASSERT_GE(pocket, 0);

        // An outcrop: slow ground inside a ring of steep cells.
        const int32 size = map.GetSize();
        for (int32 dr = -1; dr <= 1; ++dr)
            for (int32 dc = -1; dc <= 1; ++dc)
                map.SetCellType(pocket + dr * size + dc, dr == 0 && dc == 0 ? CellType::Slow : CellType::Steep);
        her->GetActionStack()->Clear();
        ModelComponent* model = her->GetOwner()->GetComponent<ModelComponent>();
        model->SetPositionYaw(map.GetCellCentrePoint(pocket, false), model->yaw);
        ASSERT_EQ(her->GetCell(), pocket);
        ASSERT_FALSE(her->CanReach(home));
        const float starving = her->GetCitizenDescription()->GetStarvingLevel();
        her->hunger = starving * 0.95f;

        RunGameTime(game, SessionLimits::MonthLength);
        ASSERT_TRUE(StillInTown(town, her)) << "she died on the outcrop";
        // She may since have moved to a better house; what matters is that she has one she can reach.
        ASSERT_NE(her->home, nullptr) << "she gave her home up";
        EXPECT_TRUE(her->CanReach(her->home));
        // Open ground just outside the ring stands for the town she must be joined to again.
        EXPECT_TRUE(map.AreConnected(CellMask::Walkable, her->GetCell(), pocket + 2 * size + 2));
        EXPECT_LT(her->hunger, starving * 0.5f) << "she never ate";
        TearDown();
        SetUp();
    }
}

// A worker's own job can leave her where the ground has closed round her (a felled tree gives its
// cell back to the steep); her chain keeps failing and starting again, so she is hardly ever idle.
// Once cold or hunger calls her she steps back across, busy or not.
TEST_F(StrandedCitizen, AWomanCutOffAtWorkStepsBackWhenHungerCallsHer) {
    GameStart start = NewGame(4);
    start.mapGenerator = Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/StartCondition/Settlers.rsc"));
    GameLoop& game = Start(std::move(start));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    RunGameTime(game, SessionLimits::MonthLength);
    const TownRegistry& town = *game.GetTownRegistry();
    Map& map = *game.GetMap();
    CitizenComponent* her = nullptr;
    for (int32 i = 0; i < town.CountCitizens() && !her; ++i) {
        CitizenComponent* c = town.GetCitizen(i);
        if (c && c->sex == 0 && c->IsAdult() && c->home) her = c;
    }
    ASSERT_NE(her, nullptr);
    ComponentEntity* home = her->home;
    const int32 pocket = FindPocketCell(map, OpenCellBeside(map, GetEntityAccessCell(*home)));
    ASSERT_GE(pocket, 0);
    const int32 size = map.GetSize();
    for (int32 dr = -1; dr <= 1; ++dr)
        for (int32 dc = -1; dc <= 1; ++dc)
            map.SetCellType(pocket + dr * size + dc, dr == 0 && dc == 0 ? CellType::Rough : CellType::Steep);
    ModelComponent* model = her->GetOwner()->GetComponent<ModelComponent>();
    model->SetPositionYaw(map.GetCellCentrePoint(pocket, false), model->yaw);
    // Her job's step: a long one, so that no gap between chains lets her be idle.
    {
        Chains::StepList steps(Chains::BeginChain(*her));
        steps.Add(Chains::Work(*her, 0.0f, 0, 600.0f));
    }
    ASSERT_TRUE(her->IsBusy());
    ASSERT_FALSE(her->CanReach(home));
    const CitizenDescription& d = *her->GetCitizenDescription();
    her->hunger = (d.hungerThreshold + d.urgentHunger) * 0.5f;
    ASSERT_TRUE(her->IsHungry());

    RunGameTime(game, System::Time::FromSeconds(10.0));
    ASSERT_TRUE(StillInTown(town, her));
    EXPECT_TRUE(her->IsBusy()) << "her step ended: the test no longer shows a busy citizen";
    EXPECT_TRUE(her->CanReach(her->home)) << "she stays cut off while busy at work";
    EXPECT_TRUE(map.AreConnected(CellMask::Walkable, her->GetCell(), pocket + 2 * size + 2));
}

}  // namespace
