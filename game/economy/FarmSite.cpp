/*
 * Answers a farm component's questions about its surroundings by going from the component to its
 * owner entity and on to a sibling component, or to the current work session and calendar. A link
 * that is missing on the way gives a neutral value or makes the call do nothing. No state is kept
 * here, so each answer is read afresh. CheckSavedTile stands apart: it judges a loaded tile from
 * its arguments alone and returns the first mismatch it finds as text.
 */
#include "game/economy/FarmSite.h"

#include "game/economy/FarmLimits.h"

#include "game/entity/ComponentEntity.h"
#include "game/entity/StateMachine.h"
#include "game/entity/StateMachineComponent.h"
#include "game/data/Calendar.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/Work.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/work/WorkServices.h"

namespace FarmSite {

float Temperature() {
    WorkSession* session = WorkServices::GetCurrent().session;
    return session ? session->GetTemperature() : 60.0f;
}

// A result of 0 can mean the first month as well as a missing calendar; callers cannot tell the
// two apart.
int32 Month() {
    const Calendar* calendar = Calendar::GetCurrent();
    return calendar ? calendar->GetMonth() : 0;
}

int32 Year() {
    const Calendar* calendar = Calendar::GetCurrent();
    return calendar ? calendar->GetYear() : 0;
}

// The pointer leads to the machine inside the sibling component, so the caller does not own it and
// must not delete it.
StateMachine* MachineOf(const Component& c) {
    ComponentEntity* owner = c.GetOwner();
    auto* machine = owner ? owner->GetComponent<StateMachineComponent>() : nullptr;
    return machine ? &machine->GetMachine() : nullptr;
}

int32 StateOf(const Component& c) {
    const StateMachine* m = MachineOf(c);
    return m ? m->GetState() : -1;
}

// When this returns false the four outputs are left untouched, so test the result before reading
// them.
bool GetFootprint(const Component& c, int32& x, int32& y, int32& w, int32& h) {
    const ComponentEntity* owner = c.GetOwner();
    const auto* footprint = owner ? owner->GetComponent<MapComponent>() : nullptr;
    if (!footprint) return false;
    footprint->GetRect(x, y, w, h);
    return true;
}

// The job is taken by value: when there is no owner or no work component to take it, it is
// destroyed on return.
void Offer(Component& c, int32 kindMask, bool keepPriority, std::unique_ptr<Work> job) {
    ComponentEntity* owner = c.GetOwner();
    if (auto* work = owner ? owner->GetComponent<WorkComponent>() : nullptr)
        work->OfferWork(kindMask, keepPriority, std::move(job));
}

void Withdraw(Component& c) {
    ComponentEntity* owner = c.GetOwner();
    if (auto* work = owner ? owner->GetComponent<WorkComponent>() : nullptr)
        if (work->HasWork()) work->WithdrawWork();
}

bool HasJob(const Component& c) {
    const ComponentEntity* owner = c.GetOwner();
    const auto* work = owner ? owner->GetComponent<WorkComponent>() : nullptr;
    return work && work->HasWork();
}

void SetWorkPlaceEnabled(Component& c, bool on) {
    ComponentEntity* owner = c.GetOwner();
    auto* place = owner ? owner->GetComponent<WorkPlaceComponent>() : nullptr;
    if (!place) return;
    // A farm's clearing answers the entity's construction and completion states before its work
    // place does, so the work place never takes up its trade there: the farm gives it its trade
    // when it first puts it to work, or its workers stay tradeless and their harvest yields nothing.
    const Profession* operating = place->GetOperatingProfession();
    // Runs only when switching on a place that does not yet hold its operating trade. Switching on
    // again therefore adds no second registry entry, and switching off leaves both trade and entry
    // as they are.
    if (on && operating && place->profession != operating) {
        const WorkServices& services = WorkServices::GetCurrent();
        if (place->profession && place->profession == services.construction) {
            place->EnterOperating();
        } else {
            // The entry under the old trade has to go before the field is overwritten, because the
            // removal needs the old value.
            if (place->profession && services.registry) services.registry->RemoveWorkPlace(owner, place->profession);
            place->profession = operating;
        }
        // Reads the trade after either branch has run, so the place is entered under the one it
        // holds now.
        if (services.registry) services.registry->AddWorkPlace(owner, place->profession);
    }
    // Comes last, so that a place being switched on has its trade settled first.
    place->SetEnabled(on);
}

System::String CheckSavedTile(const char* list, const char* item, int32 index, int32 state, const ComponentEntity* plant,
                              const char* plantLabel, std::initializer_list<std::pair<const Component*, const char*>> parts) {
    const System::String where = System::String::Format("%s: %s %d: ", list, item, index);
    // The name doubles as the validity test: it stays null for a number that is none of the three
    // states, and the next check refuses the tile.
    const char* stateName = state == FarmLimits::TileUnplanted ? "unplanted (0)"
                            : state == FarmLimits::TileEmpty   ? "empty (2)"
                            : state == FarmLimits::TilePlanted ? "planted (1)"
                                                               : nullptr;
    if (!stateName) return where + System::String::Format("state: %d is no state of a %s", state, item);
    const bool planted = state == FarmLimits::TilePlanted;
    if (planted && !plant) return where + System::String::Format("%s: a %s saved as planted names none", plantLabel, item);
    if (!planted && plant) {
        const ComponentDescription* templ = plant->GetTemplate();
        return where + System::String::Format("%s: a %s saved as %s names %s", plantLabel, item, stateName,
                                              templ ? templ->GetPath().c_str() : "an entity of no template");
    }
    // Null parts pass. The planted test is needed besides the owner comparison: on an empty tile
    // the plant is null here, so a part without an owner would compare equal to it and slip
    // through.
    for (const auto& [part, label] : parts)
        if (part && (!planted || part->GetOwner() != plant))
            return where + System::String::Format("%s: names a part of another entity than the %s's %s", label, item, plantLabel);
    return {};
}

}  // namespace FarmSite
