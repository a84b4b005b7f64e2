/*
 * Decides when a tutorial step's goals are met: a button's state, an open window, the game speed,
 * or a number counted in the running town. Every goal reads its fields in one block and answers
 * IsMet from the current state of the interface or game. TutorialGoalCount does most of the work:
 * its kind selects what Count returns, and IsMet compares that with the target. For the road kind,
 * a flood fill over road cells decides whether a building is joined to a home, and Baseline and
 * WhyNotMet together explain a road that misses one end.
 */
#include "game/tutorial/TutorialGoals.h"

#include <algorithm>
#include <vector>

#include "game/citizen/CitizenComponent.h"
#include "game/data/Profession.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/TradeComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/StateMachineComponent.h"
#include "game/session/Player.h"
#include "game/tools/DragTool.h"
#include "game/town/MapComponent.h"
#include "game/session/GameLoop.h"
#include "game/town/TownRegistry.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/tutorial/ContentChecks.h"
#include "game/tutorial/TutorialServices.h"
#include "game/tutorial/UIPath.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "ui/ControlElements.h"
#include "ui/DialogInstance.h"
#include "ui/SpinnerElement.h"
#include "ui/UIConstants.h"

OBJECT_REGISTER_ABSTRACT(TutorialGoal, "Object::External");
OBJECT_REGISTER(TutorialGoalButton, "TutorialGoal");
OBJECT_REGISTER(TutorialGoalDialog, "TutorialGoal");
OBJECT_REGISTER(TutorialGoalGameSpeed, "TutorialGoal");
OBJECT_REGISTER(TutorialGoalCount, "TutorialGoal");

namespace {
constexpr int32 BlockVersion = 0;

// Null without a running game; callers test it before counting.
const TownRegistry* RunningTown() {
    GameLoop* game = GameLoop::GetRunning();
    return game ? game->GetTownRegistry() : nullptr;
}
}  // namespace

// The base has no fields, but it still opens a block of its own inside the block of the derived
// goal.
bool TutorialGoal::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, BlockVersion);
    return !s.HasFailed();
}

bool TutorialGoalButton::Serialize(IO::Stream& stream) {
    // One outer block around the base's part and ours, so resource text checks the fields as one.
    IO::Serializer s(stream, BlockVersion);
    if (!TutorialGoal::Serialize(stream)) return false;
    s.Serialize(path, "path");
    // The last argument is true for paths later looked up as an element, as here and for a
    // spinner, and false for the path of a dialog.
    ContentChecks::UIPath(s, "path", path.str(), true);
    s.Serialize(inverted, "inverted");
    return !s.HasFailed();
}

// The inverted form is not the opposite of the plain one: plain asks that the button is selected,
// inverted that it is not unavailable. A button that is not found meets neither form.
bool TutorialGoalButton::IsMet(System::Time, TutorialInstance*) const {
    auto* button = Object::Cast<UI::ButtonElement>(FindElementByUIPath(path.str()));
    if (!button) return false;
    if (!inverted) return (button->GetFlags() & UI::FlagSelected) != 0;
    return (button->GetFlags() & UI::FlagUnavailable) == 0;
}

bool TutorialGoalDialog::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, BlockVersion);
    if (!TutorialGoal::Serialize(stream)) return false;
    s.Serialize(path, "path");
    ContentChecks::UIPath(s, "path", path.str(), false);
    templ.Serialize(s, "template");
    return !s.HasFailed();
}

bool TutorialGoalDialog::IsMet(System::Time, TutorialInstance*) const {
    UI::DialogInstance* window = FindDialogByUIPath(path.str());
    if (!window) return false;
    // A window's user object may be a template itself or an entity made from one. Both are brought
    // down to a template, so a single comparison covers a window about a kind of building and one
    // about a certain building.
    const ComponentDescription* subject = Object::Cast<ComponentDescription>(window->GetUserObject());
    if (!subject)
        if (auto* entity = Object::Cast<ComponentEntity>(window->GetUserObject())) subject = entity->GetTemplate();
    const ComponentDescription* wanted = DescriptionRef::GetByValue(templ);
    // Without a wanted template, any window open at the path will do. With one, a window that has
    // no template as its subject does not match.
    return !wanted || subject == wanted;
}

bool TutorialGoalGameSpeed::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, BlockVersion);
    if (!TutorialGoal::Serialize(stream)) return false;
    s.Serialize(speed, "speed");
    return !s.HasFailed();
}

bool TutorialGoalGameSpeed::IsMet(System::Time, TutorialInstance*) const { return GetTutorialGameSpeed() == speed; }

bool TutorialGoalCount::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, BlockVersion);
    if (!TutorialGoal::Serialize(stream)) return false;
    s.Serialize(kind, "kind");
    s.Serialize(target, "target");
    resource.Serialize(s, "resource");
    s.Serialize(atLeast, "atLeast");
    s.Serialize(path, "path");
    if (ContentChecks::IsReadingText(s)) CheckFields(s);
    return !s.HasFailed();
}

// What a count needs depends on its kind: a spinner needs only a UI path and returns early, while
// the others are checked for the class of their resource. Kinds that fall to the default accept
// any resource or none.
void TutorialGoalCount::CheckFields(IO::Serializer& s) const {
    if (kind < Buildings || kind > RoadToHomes) {
        ContentChecks::Fail(s, "kind", System::String::Format("kind %d is not one of 0 to 11", kind));
        return;
    }
    if (kind == Spinner) {
        if (path.IsEmpty()) ContentChecks::Fail(s, "path", "a spinner count needs the spinner's UI path");
        ContentChecks::UIPath(s, "path", path.str(), true);
        return;
    }
    // Loaded by path here, since a ResourceRef finds only what is already loaded.
    Object::External* found = ContentChecks::Load(resource.path);
    auto* templ = Object::Cast<ComponentDescription>(found);
    const char* need = nullptr;
    switch (kind) {
        case Buildings: case BuildingsStarted: case RoadToHomes: need = templ ? nullptr : "an entity template"; break;
        case ProfessionAdults: case WorkPlaces: case WorkerSlots: need = Object::Cast<Profession>(found) ? nullptr : "a Profession"; break;
        case StockTarget: need = templ && templ->FindDescription<RawMaterialDescription>() ? nullptr : "a goods template"; break;
        default: break;
    }
    if (need) ContentChecks::Fail(s, "resource", System::String::Format("count kind %d needs %s", kind, need));
}

namespace {

// The footprint of a building and the ring of cells around it, where a road meets its door.
bool Around(const ComponentEntity* e, int32 size, int32& x0, int32& y0, int32& x1, int32& y1) {
    // The bounds are inclusive and clipped to the map. A building at x = 5 with w = 3 covers
    // columns 5 to 7 and gives 4 to 8; on a map of size 64, one at x = 62 with w = 2 gives 61 to
    // 63. The range holds the footprint and the ring's corners too. The outputs are meant to be
    // read only after true: without a MapComponent they are not set.
    const auto* place = e ? e->GetComponent<MapComponent>() : nullptr;
    if (!place) return false;
    int32 x = 0, y = 0, w = 0, h = 0;
    place->GetRect(x, y, w, h);
    x0 = std::max(0, x - 1);
    y0 = std::max(0, y - 1);
    x1 = std::min(size - 1, x + w);
    y1 = std::min(size - 1, y + h);
    return x0 <= x1 && y0 <= y1;
}

// The road cells, planned or built, joined step by step (diagonals too, as the road tool draws) to
// the road cells among those given: a road just laid with the roads it joins.
std::vector<uint8> RoadNetwork(const Map& map, const std::vector<int32>& laid) {
    const int32 size = map.GetSize();
    // One byte per cell of the map, indexed by cell number; 1 marks a cell of the network. Callers
    // index the result with CellIndex of the same map.
    std::vector<uint8> seen(size_t(size) * size, 0);
    const auto isRoad = [&map](int32 cell) { return map.HasRoad(cell) || map.IsPlannedRoad(cell); };
    std::vector<int32> open;
    // The given cells may hold duplicates and cells without a road; both are dropped here.
    // IsValidCell has to come first, as it guards the index into seen.
    for (int32 cell : laid)
        if (map.IsValidCell(cell) && isRoad(cell) && !seen[size_t(cell)]) {
            seen[size_t(cell)] = 1;
            open.push_back(cell);
        }
    while (!open.empty()) {
        const int32 cell = open.back();
        open.pop_back();
        // Splits the cell number into column and row: with size 64, cell 130 is column 2, row 2.
        const int32 c = cell % size, r = cell / size;
        for (int32 dr = -1; dr <= 1; ++dr)
            for (int32 dc = -1; dc <= 1; ++dc) {
                const int32 nc = c + dc, nr = r + dr;
                // Column and row are tested before they are joined into a cell number. Otherwise
                // the right-hand neighbour of a cell in the last column would turn into the first
                // cell of the next row.
                if ((dc == 0 && dr == 0) || nc < 0 || nr < 0 || nc >= size || nr >= size) continue;
                const int32 next = map.CellIndex(nc, nr);
                if (seen[size_t(next)] || !isRoad(next)) continue;
                // Marked when pushed and not when popped, so a cell enters the stack at most once
                // and the fill ends.
                seen[size_t(next)] = 1;
                open.push_back(next);
            }
    }
    return seen;
}

// Whether the road cells, planned or built, that touch a building of the template reach a cell
// that touches a home.
bool RoadJoinsHomes(const Map& map, const TownRegistry& town, const ComponentDescription* templ) {
    // Leaves early when the answer can only be no, which spares the flood fill on a town without
    // homes.
    const int32 size = map.GetSize();
    if (!templ || size <= 0 || town.CountResidences() == 0) return false;
    std::vector<int32> start;
    for (int32 i = 0; i < town.CountZones(templ); ++i) {
        int32 x0, y0, x1, y1;
        if (!Around(town.GetZone(templ, i), size, x0, y0, x1, y1)) continue;
        for (int32 r = y0; r <= y1; ++r)
            for (int32 c = x0; c <= x1; ++c) start.push_back(map.CellIndex(c, r));
    }
    // One fill starts from the surroundings of all the template's buildings together, so it is
    // enough that any one of them reaches any one home.
    const std::vector<uint8> network = RoadNetwork(map, start);
    for (int32 i = 0; i < town.CountResidences(); ++i) {
        int32 x0, y0, x1, y1;
        if (!Around(town.GetResidence(i), size, x0, y0, x1, y1)) continue;
        for (int32 r = y0; r <= y1; ++r)
            for (int32 c = x0; c <= x1; ++c)
                if (network[size_t(map.CellIndex(c, r))]) return true;
    }
    return false;
}

// Whether a road cell, planned or built, lies on the ring round a building of the template.
bool RoadTouches(const Map& map, const TownRegistry& town, const ComponentDescription* templ) {
    // Tests touching only and follows no road, so it says nothing about where the road leads.
    const int32 size = map.GetSize();
    for (int32 i = 0; templ && size > 0 && i < town.CountZones(templ); ++i) {
        int32 x0, y0, x1, y1;
        if (!Around(town.GetZone(templ, i), size, x0, y0, x1, y1)) continue;
        for (int32 r = y0; r <= y1; ++r)
            for (int32 c = x0; c <= x1; ++c)
                if (const int32 cell = map.CellIndex(c, r); map.HasRoad(cell) || map.IsPlannedRoad(cell)) return true;
    }
    return false;
}

// Whether a cell of the network lies on the ring round the building.
bool NetworkMeets(const Map& map, const std::vector<uint8>& network, const ComponentEntity* e) {
    // The network must have been built for this same map, since its cell numbers index it
    // directly. An entity that is null or has no MapComponent does not meet it.
    int32 x0, y0, x1, y1;
    if (!Around(e, map.GetSize(), x0, y0, x1, y1)) return false;
    for (int32 r = y0; r <= y1; ++r)
        for (int32 c = x0; c <= x1; ++c)
            if (network[size_t(map.CellIndex(c, r))]) return true;
    return false;
}

// Null when there is no player or the last laid road is empty. The pointer refers to the player's
// own list, so use it at once and do not keep it.
const std::vector<int32>* LastLaidRoad() {
    GameLoop* game = GameLoop::GetRunning();
    const Player* player = game ? game->GetPlayer() : nullptr;
    return player && !player->GetLastLaidRoad().empty() ? &player->GetLastLaidRoad() : nullptr;
}

int32 CountRoadCells(const Map& map) {
    // Visits every cell of the map, so the cost grows with the square of its size. A cell that is
    // both built and planned counts once.
    const int32 cells = map.GetSize() * map.GetSize();
    int32 n = 0;
    for (int32 cell = 0; cell < cells; ++cell)
        if (map.HasRoad(cell) || map.IsPlannedRoad(cell)) ++n;
    return n;
}

bool DraggingARoad() {
    GameLoop* game = GameLoop::GetRunning();
    const Player* player = game ? game->GetPlayer() : nullptr;
    // Another kind of tool casts to null, so only a DragTool in the middle of a drag answers yes.
    const auto* drag = player ? dynamic_cast<const DragTool*>(player->GetTool()) : nullptr;
    return drag && drag->IsDragging();
}

}  // namespace

// The number of road cells to hand back to WhyNotMet later, so that it can tell roads laid since
// from those already there. Other kinds need no such mark and get 0.
int32 TutorialGoalCount::Baseline() const {
    GameLoop* game = GameLoop::GetRunning();
    return kind == RoadToHomes && game && game->GetMap() ? CountRoadCells(*game->GetMap()) : 0;
}

// Returns a short key that names the end the road misses, or an empty string when there is nothing
// to say: another kind of count, no running game, a road still being dragged, no more road cells
// than the baseline, or both ends reached. With a baseline of 12, a count of 12 stays silent and
// 15 goes on to the checks.
System::String TutorialGoalCount::WhyNotMet(int32 baseline) const {
    GameLoop* game = GameLoop::GetRunning();
    const TownRegistry* town = RunningTown();
    if (kind != RoadToHomes || !game || !game->GetMap() || !town || DraggingARoad()) return {};
    const Map& map = *game->GetMap();
    // Nothing laid since the step showed: nothing to explain yet.
    if (CountRoadCells(map) <= baseline) return {};
    const auto* templ = Object::Cast<ComponentDescription>(ResourceRef::GetByValue(resource));
    bool atBuilding = false, atHome = false;
    const std::vector<int32>* laid = LastLaidRoad();
    // Left empty without a last laid road. It holds only zeros when none of that road's cells is a
    // road any more. The search below finds no 1 in either case and takes the other branch.
    const std::vector<uint8> network = laid ? RoadNetwork(map, *laid) : std::vector<uint8>();
    if (std::find(network.begin(), network.end(), uint8(1)) != network.end()) {
        // Each road is judged as it is laid, with the roads it joins: the end that network misses,
        // whatever an earlier road reached on its own.
        for (int32 i = 0; templ && i < town->CountZones(templ) && !atBuilding; ++i)
            atBuilding = NetworkMeets(map, network, town->GetZone(templ, i));
        for (int32 i = 0; i < town->CountResidences() && !atHome; ++i) atHome = NetworkMeets(map, network, town->GetResidence(i));
    } else {
        // No road seen being laid is there any more: the roads since the step showed, together.
        atBuilding = RoadTouches(map, *town, templ);
        // Asked only once a road touches the building, as the building's end is reported first
        // anyway.
        atHome = atBuilding && RoadJoinsHomes(map, *town, templ);
    }
    // If both ends are missed, the building's end is the one named; the home's end follows once
    // the first is put right.
    if (!atBuilding) return System::String("RoadNotAtBuilding");
    return atHome ? System::String() : System::String("RoadNotAtHome");
}

int32 TutorialGoalCount::Count() const {
    // Handled before the town is asked for, because a spinner lives in the interface and needs no
    // running game.
    if (kind == Spinner) {
        auto* spinner = Object::Cast<UI::SpinnerElement>(FindElementByUIPath(path.str()));
        // Read only once the player has let go of it, so a value passed on the way does not count.
        return spinner && !spinner->IsActive() ? spinner->GetValue() : 0;
    }
    GameLoop* game = GameLoop::GetRunning();
    const TownRegistry* town = RunningTown();
    if (!town) return 0;
    Object::External* found = ResourceRef::GetByValue(resource);
    // The same resource is cast to both classes, and the kind decides which result is used.
    auto* templ = Object::Cast<ComponentDescription>(found);
    auto* profession = Object::Cast<Profession>(found);
    int32 n = 0;
    switch (kind) {
        case Buildings: return templ ? town->CountZones(templ) : 0;
        case ProfessionAdults:
            for (int32 i = 0; i < town->CountCitizens(); ++i)
                if (const CitizenComponent* c = town->GetCitizen(i); c && c->IsAdult() && c->profession == profession) ++n;
            return n;
        case Residences: return town->CountResidences();
        case WorkPlaces: return town->CountWorkPlaces(profession);
        case StoragePlaces: return town->CountStorageLocations();
        // The two road kinds are yes-or-no questions answered with 1 or 0, so a target of 1 fits
        // them.
        case PlannedRoads: return game && game->GetMap() && game->GetMap()->HasPlannedRoads() ? 1 : 0;
        case RoadToHomes:
            // A road still being dragged out is not laid yet.
            if (DraggingARoad()) return 0;
            return game && game->GetMap() && RoadJoinsHomes(*game->GetMap(), *town, templ) ? 1 : 0;
        // Adds up slots and not places, and skips work places that are not enabled: enabled ones
        // with 3 and 4 slots and a disabled one with 5 give 7.
        case WorkerSlots:
            for (int32 i = 0; i < town->CountWorkPlaces(profession); ++i)
                if (const ComponentEntity* e = town->GetWorkPlace(profession, i))
                    if (const auto* wp = e->GetComponent<WorkPlaceComponent>(); wp && wp->enabled) n += wp->GetWorkerSlots();
            return n;
        // The sum over all trade sites of the target set for this one template.
        case StockTarget:
            for (int32 i = 0; i < town->CountTradeSites(); ++i)
                if (const auto* trade = town->GetTradeSite(i)->GetComponent<TradeComponent>()) n += trade->GetStockTarget(templ);
            return n;
        // Adds the amounts of all entries in the storage of all trade sites. The resource plays no
        // part, so different goods go into one number.
        case TradingPostStock:
            for (int32 i = 0; i < town->CountTradeSites(); ++i)
                if (const auto* storage = town->GetTradeSite(i)->GetComponent<StorageComponent>())
                    for (int32 k = 0; k < storage->GetEntryCount(); ++k) n += storage->GetEntry(k).count;
            return n;
        case BuildingsStarted:
            for (int32 i = 0; templ && i < town->CountZones(templ); ++i) {
                const ComponentEntity* e = town->GetZone(templ, i);
                const auto* machine = e ? e->GetComponent<StateMachineComponent>() : nullptr;
                // Counts a building whose state machine has left state 0. One without a state
                // machine is not counted.
                if (machine && machine->GetMachine().GetState() != 0) ++n;
            }
            return n;
        default: return 0;
    }
}

// Weighed anew at each call, so a count that drops again makes the goal unmet. With a target of 5
// and a value of 6, the goal is met if atLeast is set and not met otherwise.
bool TutorialGoalCount::IsMet(System::Time, TutorialInstance*) const {
    const int32 value = Count();
    return atLeast ? value >= target : value == target;
}
