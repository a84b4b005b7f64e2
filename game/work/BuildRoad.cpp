/*
 * Gives one citizen at a time the next step towards a planned road cell, according to what lies on
 * it. A pile sends the citizen to the pile's own job, a natural resource is removed from a
 * neighbouring cell, and a bare cell is built. Removal and building record the worker and tag the
 * citizen with this job; the end of the task clears the record, so that Assign can give out the
 * following step.
 */
#include "game/work/BuildRoad.h"

#include "game/citizen/CitizenComponent.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkManager.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "object/ExternalPtr.h"

OBJECT_REGISTER(BuildRoad, "Work");

BuildRoad::BuildRoad(ComponentEntity* site, const RoadPlan& plan) : Work(site), m_plan(plan) { SetSiteTile(plan.cell); }

int32 BuildRoad::Assign(CitizenComponent* citizen, System::Time* /*clock*/) {
    const WorkServices& services = Services();
    Map* map = services.map;
    WorkCitizens* citizens = services.citizens;
    // The recorded worker is the lock of this job: while it is set, Assign refuses everyone.
    if (!citizen || !map || !citizens || m_worker || !map->IsValidCell(m_plan.cell)) return WorkLimits::NotNow;
    const int32 from = citizens->GetCell(*citizen);
    if (!map->IsValidCell(from) || !map->AreConnected(WorkLimits::WalkMask, from, m_plan.cell)) return WorkLimits::NotNow;

    ComponentEntity* ground = map->GetGroundEntity(m_plan.cell);
    PileInfo pile;
    if (ground && services.goods && services.goods->GetPile(ground, pile)) {
        // The pile goes with its own job; this one records nobody.
        const auto* work = ground->GetComponent<WorkComponent>();
        const bool taken = work && services.work && services.work->TryWorkById(citizen, work->GetJobId(), false);
        return taken ? WorkLimits::Taken : WorkLimits::NotNow;
    }
    if (ground) {
        // Anything on the cell that is neither a pile nor an unclaimed natural resource blocks the
        // road, and the job waits.
        if (!services.goods || !services.goods->IsNaturalResource(ground) || services.goods->IsClaimed(ground))
            return WorkLimits::NotNow;
        // The removal is done from beside the cell, so the neighbour needs a walkable connection
        // of its own.
        const int32 approach = map->FindNeighbourToward(m_plan.cell, from, WorkLimits::ApproachMask);
        if (approach < 0 || !map->AreConnected(WorkLimits::WalkMask, approach, from)) return WorkLimits::NotNow;
        RemovalOrder order;
        order.jobId = GetJobId();
        order.resource = ground;
        order.point = CellPoint(approach);
        citizens->RemoveNaturalResource(*citizen, order);
    } else {
        RoadOrder order;
        order.jobId = GetJobId();
        order.cellPoint = CellPoint(m_plan.cell);
        order.cell = m_plan.cell;
        order.newCellType = m_plan.roadValue;
        order.groundValue = 255;
        order.taskArgument = TaskBuild;
        // One unit is enough, and a citizen already carrying it goes straight to the cell without
        // a storage.
        if (m_plan.material && citizens->GetCarried(*citizen, m_plan.material) < 1) {
            if (!services.registry) return WorkLimits::NotNow;
            Math::Vector3 access;
            ComponentEntity* storage = services.registry->FindStorageFor(from, m_plan.material, 1, false, access, nullptr);
            if (!storage) return WorkLimits::NotNow;
            const RawMaterialDescription* goods = GetGoods(m_plan.material);
            // A unit has to fit before it is fetched. With 3 space per unit and 2 free, 2 < 3
            // sends the citizen to deliver its load first. That counts as Taken, but m_worker
            // stays null, so the job remains open meanwhile.
            if (citizens->GetFreeCarryCapacity(*citizen) < (goods ? goods->spacePerUnit : 1)) {
                citizens->DeliverCarriedGoods(*citizen);
                return WorkLimits::Taken;
            }
            order.fetch = true;
            order.storagePoint = access;
            order.storage = storage;
        }
        order.material = m_plan.material;
        citizens->BuildRoadSegment(*citizen, order);
    }
    citizens->SetCurrentJob(*citizen, GetJobId(), services.construction);
    m_worker = citizen;
    return WorkLimits::Taken;
}

bool BuildRoad::OnTaskDone(CitizenComponent*, ComponentEntity*, int32 flags) {
    m_worker = nullptr;
    // A finished build (1) returns true; a finished removal (0) returns false, because the cell
    // still has to be built.
    return flags == TaskBuild;
}

void BuildRoad::OnTaskAbandoned(CitizenComponent*, ComponentEntity*, int32) { m_worker = nullptr; }

void BuildRoad::CancelWorkers() {
    // Kept in a local because clearing the actions can report back to OnTaskAbandoned, which nulls
    // m_worker.
    CitizenComponent* worker = m_worker;
    if (!worker) return;
    if (WorkCitizens* citizens = Services().citizens) citizens->ClearActions(*worker);
    m_worker = nullptr;
}

bool BuildRoad::PruneWorkers() {
    if (m_worker && !FindWorkerTask(m_worker)) {
        m_worker = nullptr;
        return false;
    }
    return true;
}

void BuildRoad::Persist(IO::Stream& stream) {
    Work::Persist(stream);
    IO::Serializer s(stream, WorkLimits::BuildRoadVersion);
    const int32 version = s.GetVersion();
    s.Serialize(m_plan.roadValue, "roadValue");
    s.Serialize(m_plan.cell, "cell");
    Object::InternalBasePtr::SerializeAs(s, m_worker, "worker");
    // The serializer needs a non-const pointer variable; it is copied back because reading
    // replaces it.
    ComponentDescription* material = const_cast<ComponentDescription*>(m_plan.material);
    Object::ExternalPtr<ComponentDescription>::Serialize(s, material, "material");
    m_plan.material = material;
    if (version >= WorkLimits::BuildRoadPreviousSince) {
        s.Serialize(m_plan.previousPlannedLevel, "previousLevel");
        s.Serialize(m_plan.previousGroundValue, "previousGround");
        s.Serialize(m_plan.previousCellType, "previousType");
    } else if (s.IsReading()) {
        m_plan.previousPlannedLevel = 255;
        m_plan.previousGroundValue = 0;
        m_plan.previousCellType = 2;
    }
    // Reading has just replaced the cell, so the site tile must follow it.
    if (s.IsReading()) SetSiteTile(m_plan.cell);
}
