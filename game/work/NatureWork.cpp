/*
 * Keeps the worker set and the search rhythm for jobs that look for work in a disc around their
 * site. Derived jobs can draw cells with SampleDiscCell and end a search through SendToRemove or
 * WaitOrLetGo. These two share m_idleCount: the first resets it, the second raises it, and
 * ShouldSearch reads it to decide when to hold searches back. A worker enters m_workers through
 * Enlist and leaves when his task ends or he is pruned.
 */
#include "game/work/NatureWork.h"

#include <cmath>

#include "game/citizen/CitizenComponent.h"
#include "game/economy/MarketLocationComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/StatusIconComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/NatureWorkLimits.h"
#include "game/work/TileMap.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "system/Random.h"

OBJECT_REGISTER_ABSTRACT(NatureWork, "AutoPickupWork");

bool NatureWork::OnTaskDone(CitizenComponent* worker, ComponentEntity*, int32) {
    m_workers.erase(worker);
    return false;
}

void NatureWork::OnTaskAbandoned(CitizenComponent* worker, ComponentEntity*, int32) { m_workers.erase(worker); }

void NatureWork::CancelWorkers() { WorkerSetSlots::Cancel(m_workers); }

bool NatureWork::PruneWorkers() { return WorkerSetSlots::Prune(*this, m_workers); }

const Profession* NatureWork::GetProfession() const {
    ComponentEntity* site = GetSite();
    const auto* place = site ? site->GetComponent<WorkPlaceComponent>() : nullptr;
    return place ? place->profession : nullptr;
}

int32 NatureWork::CountTries(int32 radius) {
    const float r = static_cast<float>(radius);
    // The fraction is cut off: radius 10 gives sqrt(314.16) = 17.7, so 17 tries. Radius 0 gives 0
    // tries, with which WaitOrLetGo still lets a worker wait once.
    return static_cast<int32>(std::sqrt(r * r * 3.1415927f));
}

int32 NatureWork::GetRadius() const {
    ComponentEntity* site = GetSite();
    const ComponentDescription* templ = site ? site->GetTemplate() : nullptr;
    const RadiusDescription* radius = templ ? templ->FindDescription<RadiusDescription>() : nullptr;
    return radius ? radius->radius : 0;
}

int32 NatureWork::SampleDiscCell(int32 radius) const {
    const WorkServices& services = Services();
    const Map* map = services.map;
    if (!map || !map->IsValidCell(GetSiteTile())) return -1;
    const int32 n = map->GetSize();
    const int32 cx = GetSiteTile() % n, cy = GetSiteTile() / n;
    for (int32 draw = 0; draw <= NatureWorkLimits::MaxRedraws; ++draw) {
        const int32 dx = services.random ? services.random->RandTol(radius) : 0;
        const int32 dy = services.random ? services.random->RandTol(radius) : 0;
        // The offsets are drawn separately, so a pair can miss the disc: with radius 5, (4, 4)
        // gives 32 > 25 and is redrawn, while (3, 4) gives exactly 25 and counts.
        if (dx * dx + dy * dy > radius * radius || !map->IsInsideCell(cx + dx, cy + dy)) continue;
        return map->CellIndex(cx + dx, cy + dy);
    }
    return -1;
}

bool NatureWork::IsOverWorkerLimit() {
    WorkComponent* work = GetWorkComponent();
    const int32 maximum = work ? work->GetMaxWorkers() : 1;
    return static_cast<int32>(m_workers.size()) > maximum;
}

void NatureWork::Enlist(CitizenComponent& citizen) {
    if (WorkCitizens* citizens = Services().citizens) citizens->SetCurrentJob(citizen, GetJobId(), GetProfession());
    m_workers.insert(&citizen);
}

bool NatureWork::TryPendingPickups(CitizenComponent& citizen) { return TryAutoPickups(&citizen) == WorkLimits::Taken; }

bool NatureWork::CheckStockFull(int32 category) {
    const TownRegistry* registry = Services().registry;
    const bool full = registry && category >= 0 && registry->IsAtLimit(category);
    ComponentEntity* site = GetSite();
    // Set on both outcomes, so the icon also goes off once the stock is no longer full.
    if (auto* icon = site ? site->GetComponent<StatusIconComponent>() : nullptr)
        icon->SetStatus(WorkLimits::IconOutputFull, full);
    return full;
}

int32 NatureWork::WaitOrLetGo(CitizenComponent& citizen, int32 tries) {
    WorkCitizens* citizens = Services().citizens;
    // With 17 tries the counts 0 to 17 pass, which makes eighteen waits in a row. After that the
    // count stays above the tries until SendToRemove resets it.
    if (m_idleCount <= tries) {
        if (citizens) citizens->Wait(citizen, GetJobId(), 0);
        Enlist(citizen);
        ++m_idleCount;
        return WorkLimits::Taken;
    }
    if (citizens && citizens->IsCarrying(citizen)) {
        citizens->DeliverCarriedGoods(citizen);
        return WorkLimits::Taken;
    }
    return WorkLimits::Cannot;
}

bool NatureWork::ShouldSearch(const System::Time* clock, int32 tries) {
    if (!clock) return true;
    const System::Time pause = System::Time::FromSeconds(NatureWorkLimits::LetGoSearchPauseSeconds);
    // A negative stored time means no search was noted yet. A clock behind the stored time would
    // give a negative difference that looks like a short pause, so it lets the search go ahead.
    if (m_idleCount > tries && m_searchedAt.Ticks() >= 0 && *clock - m_searchedAt < pause && *clock >= m_searchedAt)
        return false;
    m_searchedAt = *clock;
    return true;
}

void NatureWork::SerializeOwn(IO::Serializer& s) {
    SerializeWorkers(s, m_workers, "workers");
    s.Serialize(m_idleCount, "idleCount");
    // Older saves hold no clock; the value -1 keeps ShouldSearch from delaying the first search
    // after loading.
    if (s.GetVersion() >= 1) m_searchedAt.Serialize(s, "searchedAt");
    else if (!s.IsWriting()) m_searchedAt = System::Time::FromTicks(-1);
}

bool NatureWork::SendToRemove(CitizenComponent& citizen, ComponentEntity& resource, int32 cell, int32 from) {
    const WorkServices& services = WorkServices::GetCurrent();
    Map* map = services.map;
    if (!map || !services.citizens) return false;
    const int32 stand = map->FindNeighbourToward(cell, from, WorkLimits::ApproachMask);
    // Refusals come before any change, so after false the idle count and the worker set are as
    // they were.
    if (stand < 0 || !map->AreConnected(WorkLimits::WalkMask, stand, from) ||
        !StandOutlastsRemoval(*map, stand, cell, from))
        return false;
    m_idleCount = 0;
    RemovalOrder order;
    order.jobId = GetJobId();
    order.resource = &resource;
    order.point = CellPoint(stand);
    order.autoPickup = true;
    services.citizens->RemoveNaturalResource(citizen, order);
    Enlist(citizen);
    return true;
}
