#include "game/economy/FarmSite.h"

#include "game/entity/ComponentEntity.h"
#include "game/entity/StateMachine.h"
#include "game/entity/StateMachineComponent.h"
#include "game/session/Calendar.h"
#include "game/town/MapComponent.h"
#include "game/work/Work.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/work/WorkServices.h"

namespace FarmSite {

float Temperature() {
    WorkSession* session = WorkServices::GetCurrent().session;
    return session ? session->GetTemperature() : 60.0f;
}

int32 Month() {
    const Calendar* calendar = Calendar::GetCurrent();
    return calendar ? calendar->GetMonth() : 0;
}

int32 Year() {
    const Calendar* calendar = Calendar::GetCurrent();
    return calendar ? calendar->GetYear() : 0;
}

StateMachine* MachineOf(const Component& c) {
    ComponentEntity* owner = c.GetOwner();
    auto* machine = owner ? owner->GetComponent<StateMachineComponent>() : nullptr;
    return machine ? &machine->GetMachine() : nullptr;
}

int32 StateOf(const Component& c) {
    const StateMachine* m = MachineOf(c);
    return m ? m->GetState() : -1;
}

bool GetFootprint(const Component& c, int32& x, int32& y, int32& w, int32& h) {
    const ComponentEntity* owner = c.GetOwner();
    const auto* footprint = owner ? owner->GetComponent<MapComponent>() : nullptr;
    if (!footprint) return false;
    footprint->GetRect(x, y, w, h);
    return true;
}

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
    if (auto* place = owner ? owner->GetComponent<WorkPlaceComponent>() : nullptr) place->SetEnabled(on);
}

}  // namespace FarmSite
