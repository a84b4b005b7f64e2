/*
 * Keeps one staff member busy at a building's use point. A single worker pointer is the whole
 * state: Assign sets it once the task is given, and completion, abandonment, cancelling and
 * pruning clear it, which opens the place for the next visit.
 */
#include "game/work/LocationWork.h"

#include "game/citizen/ChainBuildersWork.h"
#include "game/citizen/CitizenComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/InteractComponent.h"
#include "game/work/WorkPlaceComponent.h"
#include "io/Serializer.h"

OBJECT_REGISTER(LocationWork, "Work");

int32 LocationWork::Assign(CitizenComponent* citizen, System::Time*) {
    // The pointer doubles as the lock: while it is set, nobody else is taken.
    if (m_worker) return WorkLimits::NotNow;
    WorkCitizens* citizens = Services().citizens;
    ComponentEntity* site = GetSite();
    if (!citizen || !citizens || !site) return WorkLimits::NotNow;
    if (citizens->IsCarrying(*citizen)) {
        citizens->DeliverCarriedGoods(*citizen);
        // The worker pointer stays null here, so the place remains open to others while he
        // delivers.
        return WorkLimits::Taken;
    }
    const auto* interact = site->GetComponent<InteractComponent>();
    const int32 from = CitizenCell(*citizen);
    Math::Vector3 door;
    int32 best = WorkLimits::NoCost;
    // The cell is checked before CellPoint uses it. A missing use point answers Cannot rather than
    // NotNow, unlike the passing obstacles above.
    if (!interact || from < 0 || !interact->FindNearestPoint(InteractDescription::Use, CellPoint(from), door, best))
        return WorkLimits::Cannot;
    LocationWorkChain chain;
    chain.jobId = GetJobId();
    chain.point = door;
    chain.workSeconds = WorkLimits::LocationWorkSeconds;
    chain.messageCitizen = false;
    citizens->WorkAtLocation(*citizen, chain);
    citizens->SetCurrentJob(*citizen, GetJobId(), GetProfession());
    m_worker = citizen;
    return WorkLimits::Taken;
}

bool LocationWork::OnTaskDone(CitizenComponent*, ComponentEntity*, int32) {
    m_worker = nullptr;
    return false;
}

void LocationWork::OnTaskAbandoned(CitizenComponent*, ComponentEntity*, int32) { m_worker = nullptr; }

void LocationWork::CancelWorkers() {
    CitizenComponent* worker = m_worker;
    // The pointer is cleared before the actions are, so if that call reports back to this job, the
    // place is already free.
    m_worker = nullptr;
    if (WorkCitizens* citizens = Services().citizens; citizens && worker) citizens->ClearActions(*worker);
}

// Returns false just when a worker was dropped; an empty place counts as nothing to prune and
// gives true.
bool LocationWork::PruneWorkers() {
    if (m_worker && !FindWorkerTask(m_worker)) {
        m_worker = nullptr;
        return false;
    }
    return true;
}

const Profession* LocationWork::GetProfession() const {
    const ComponentEntity* site = GetSite();
    // The profession belongs to the building's work place; without a site or work place there is
    // none.
    const auto* place = site ? site->GetComponent<WorkPlaceComponent>() : nullptr;
    return place ? place->profession : nullptr;
}

void LocationWork::Persist(IO::Stream& stream) {
    Work::Persist(stream);
    IO::Serializer s(stream, WorkLimits::LocationWorkVersion);
    // The worker is saved as an object reference under his base type, so the link can be restored
    // on loading.
    Object::InternalBasePtr::SerializeAs(s, m_worker, "worker");
}
