/*
 * Sends citizens to carry water to a burning building and keeps the set of those under way. Assign
 * finds the water and the fire point, hands the citizen the chain and adds him to the set; a task
 * reported done or abandoned takes him out, which makes room under the limit again. CancelWorkers
 * empties the set, and PruneWorkers drops entries whose task can no longer be found.
 */
#include "game/work/FireWork.h"

#include "game/citizen/ChainBuildersWork.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/InteractComponent.h"
#include "game/town/TownRegistry.h"
#include "io/Serializer.h"

OBJECT_REGISTER(FireWork, "Work");

namespace {
// The interaction point search starts above any travel cost.
constexpr int32 NoCost = 0x7fffffff;
}  // namespace

FireWork::FireWork(ComponentEntity* site, int32 maxWorkers) : Work(site), m_maxWorkers(maxWorkers) {}

void FireWork::Persist(IO::Stream& stream) {
    Work::Persist(stream);
    IO::Serializer s(stream, WorkLimits::FireWorkVersion);
    SerializeWorkers(s, m_workers, "workers");
    s.Serialize(m_maxWorkers, "maxWorkers");
    // A negative limit fails the load; zero is accepted and admits nobody.
    if (s.IsReading() && !s.HasFailed() && m_maxWorkers < 0) s.Fail(System::String::Format("maxWorkers: %i", m_maxWorkers));
}

bool FireWork::FindFirePoint(const Math::Vector3& from, Math::Vector3& point) const {
    const ComponentEntity* site = GetSite();
    const auto* interact = site ? site->GetComponent<InteractComponent>() : nullptr;
    int32 best = NoCost;
    return interact && interact->FindNearestPoint(InteractDescription::Use, from, point, best);
}

int32 FireWork::Assign(CitizenComponent* citizen, System::Time* clock) {
    const WorkServices& services = Services();
    if (static_cast<int32>(m_workers.size()) >= m_maxWorkers) return WorkLimits::NotNow;
    if (!citizen || !services.citizens || !services.registry) return WorkLimits::NotNow;
    const int32 cell = CitizenCell(*citizen);
    if (cell < 0) return WorkLimits::NotNow;

    FireChain order;
    const int32 range = services.citizens->GetWaterSearchRange(*citizen);
    // The water is looked for around the citizen, but the fire point is then the one nearest to
    // that water, so the carrying leg is the short one.
    if (!services.registry->FindNearest(cell, range, order.standingPoint, order.facingPoint)) return WorkLimits::Cannot;
    if (!FindFirePoint(order.standingPoint, order.firePoint)) return WorkLimits::Cannot;
    if (!IsWithinReach(citizen, PointCell(order.firePoint), cell, clock)) return WorkLimits::Cannot;

    order.jobId = GetJobId();
    order.building = GetSite();
    services.citizens->FightFire(*citizen, order);
    services.citizens->SetCurrentJob(*citizen, GetJobId(), GetProfession());
    // Every refusal returns before this point, so the set holds just citizens who were given a
    // chain.
    m_workers.insert(citizen);
    return WorkLimits::Taken;
}

bool FireWork::OnTaskDone(CitizenComponent* worker, ComponentEntity*, int32) {
    m_workers.erase(worker);
    return false;
}

void FireWork::OnTaskAbandoned(CitizenComponent* worker, ComponentEntity*, int32) { m_workers.erase(worker); }

void FireWork::CancelWorkers() {
    // Clearing a stack reports the task abandoned, which erases the worker; erase here too in
    // case it does not, so the loop always ends.
    m_workers.erase(nullptr);
    WorkCitizens* citizens = Services().citizens;
    while (!m_workers.empty()) {
        CitizenComponent* worker = *m_workers.begin();
        if (citizens) citizens->ClearActions(*worker);
        // Erased by value, not through an iterator: ClearActions may already have removed the
        // worker, and erasing an absent value does nothing.
        m_workers.erase(worker);
    }
}

bool FireWork::PruneWorkers() {
    bool dropped = false;
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (*it && FindWorkerTask(*it)) ++it;
        else it = m_workers.erase(it), dropped = true;
    }
    // False tells the caller that at least one stale entry was removed.
    return !dropped;
}

const Profession* FireWork::GetProfession() const { return Services().general; }
