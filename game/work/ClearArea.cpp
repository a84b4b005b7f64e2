/*
 * Clears the rectangle of a site, giving each citizen one task at a time. Assign collects what
 * lies in the area, sorts it by distance from the citizen and makes up to three passes, as the
 * settings allow: natural resources, then road cells, then piles. Removals and cell clearings are
 * recorded in two maps, by entity and by cell, which keep two workers off the same target and
 * together count against the worker limit. The end of a task removes its entry through Forget.
 */
#include "game/work/ClearArea.h"

#include "collection/Array.h"
#include "game/citizen/CitizenComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/MapComponent.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkManager.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "object/ExternalPtr.h"

OBJECT_REGISTER(ClearArea, "Work");

// The serial decides first, which keeps the order independent of memory addresses; null counts as
// serial 0. Equal serials fall back to std::less, which orders unrelated pointers consistently
// where a plain < need not.
bool EntityOrder::operator()(const ComponentEntity* a, const ComponentEntity* b) const {
    const uint64 sa = a ? a->GetOrderSerial() : 0, sb = b ? b->GetOrderSerial() : 0;
    if (sa != sb) return sa < sb;
    return std::less<const ComponentEntity*>()(a, b);
}

ClearArea::ClearArea(ComponentEntity* site, const ClearAreaSettings& settings) : Work(site), m_settings(settings) {}

int32 ClearArea::Assign(CitizenComponent* citizen, System::Time* clock) {
    const WorkServices& services = Services();
    ComponentEntity* site = GetSite();
    Map* map = services.map;
    WorkCitizens* citizens = services.citizens;
    if (!citizen || !site || !map || !citizens) return WorkLimits::NotNow;
    auto* work = GetWorkComponent();
    // Without a work component the limit is 0 and nobody is taken. Both kinds of task share it: 2
    // removals and 1 clearing fill a limit of 3.
    const int32 maximum = work ? work->GetMaxWorkers() : 0;
    if (static_cast<int32>(m_removals.size() + m_cellClearings.size()) >= maximum) return WorkLimits::NotNow;
    if (const auto* place = site->GetComponent<WorkPlaceComponent>(); place && !place->enabled)
        return WorkLimits::NotNow;
    const auto* footprint = site->GetComponent<MapComponent>();
    if (!footprint) return WorkLimits::NotNow;
    int32 x, y, w, h;
    footprint->GetRect(x, y, w, h);
    Collection::Array<AreaEntry> area;
    map->CollectEntitiesInArea(x, y, w, h, area, m_settings.clearRoads);
    if (area.GetCount() == 0) return WorkLimits::NotNow;
    const int32 from = citizens->GetCell(*citizen);
    if (!map->IsValidCell(from)) return WorkLimits::NotNow;
    // Each pass takes the first entry that fits, so this order decides which target the citizen
    // gets.
    map->SortCellsByDistance(area, from);

    if (m_settings.removeResources && services.goods)
        for (int32 i = 0; i < area.GetCount(); ++i) {
            ComponentEntity* e = area[i].entity;
            if (!e || m_removals.count(e)) continue;
            // A null filter lets every template through.
            if (m_settings.filter && e->GetTemplate() != m_settings.filter) continue;
            if (!services.goods->IsNaturalResource(e)) continue;
            // The resource is worked from a neighbouring cell, so that cell, not the resource's
            // own, is tested for a connection and for reach.
            const int32 approach = map->FindNeighbourToward(area[i].cell, from, WorkLimits::ApproachMask);
            if (approach < 0 || !map->AreConnected(WorkLimits::WalkMask, approach, from)) continue;
            // An entry out of reach ends the whole call, so the road and pile passes are not tried
            // for this citizen. Cannot sets this apart from NotNow, the answer when nothing fits.
            if (!IsWithinReach(citizen, approach, from, clock)) return WorkLimits::Cannot;
            if (services.goods->IsClaimed(e)) continue;
            RemovalOrder order;
            order.jobId = GetJobId();
            order.resource = e;
            order.point = CellPoint(approach);
            citizens->RemoveNaturalResource(*citizen, order);
            citizens->SetCurrentJob(*citizen, GetJobId(), services.general);
            // The entry makes later calls skip this resource and counts towards the limit until
            // Forget or pruning removes it.
            m_removals[e] = citizen;
            return WorkLimits::Taken;
        }
    if (m_settings.clearRoads)
        for (int32 i = 0; i < area.GetCount(); ++i) {
            const int32 cell = area[i].cell;
            // An entry with an entity is left to the other passes; this one takes bare cells that
            // nobody is clearing yet.
            if (area[i].entity || m_cellClearings.count(cell)) continue;
            if (!map->AreConnected(WorkLimits::WalkMask, cell, from)) continue;
            RoadOrder order;
            order.jobId = GetJobId();
            order.cellPoint = CellPoint(cell);
            order.cell = cell;
            order.newCellType = WorkLimits::CellPlain;
            order.groundValue = 0;
            // The flag marks the argument as a cell, so that the task end can be told from a
            // removal. Cell 42 travels as CellFlag | 42, and Forget masks the flag off to get 42
            // back.
            order.taskArgument = CellFlag | cell;
            citizens->BuildRoadSegment(*citizen, order);
            citizens->SetCurrentJob(*citizen, GetJobId(), services.general);
            m_cellClearings[cell] = citizen;
            return WorkLimits::Taken;
        }
    if (m_settings.pickUpPiles && services.goods && services.work)
        for (int32 i = 0; i < area.GetCount(); ++i) {
            ComponentEntity* e = area[i].entity;
            PileInfo pile;
            if (!e || !services.goods->GetPile(e, pile)) continue;
            const auto* pileWork = e->GetComponent<WorkComponent>();
            Work* job = pileWork ? services.work->GetWork(pileWork->GetJobId()) : nullptr;
            // The pile's own job takes the citizen. Nothing is recorded here, so pickups do not
            // count towards this job's limit.
            if (job && services.work->AskJob(job, citizen) == WorkLimits::Taken) return WorkLimits::Taken;
        }
    return WorkLimits::NotNow;
}

// The flag is tested first because for a cell the key lies in the argument and the target plays no
// part. A removal is found by its target; a null one leaves both maps as they are.
void ClearArea::Forget(ComponentEntity* target, int32 flags) {
    if (flags & CellFlag) m_cellClearings.erase(flags & ~CellFlag);
    else if (target) m_removals.erase(target);
}

bool ClearArea::OnTaskDone(CitizenComponent*, ComponentEntity* target, int32 flags) {
    Forget(target, flags);
    return false;
}

void ClearArea::OnTaskAbandoned(CitizenComponent*, ComponentEntity* target, int32 flags) { Forget(target, flags); }

void ClearArea::CancelWorkers() {
    WorkCitizens* citizens = Services().citizens;
    while (!m_removals.empty()) {
        auto it = m_removals.begin();
        // The key is copied because clearing the actions can report back through Forget, which
        // erases this entry and invalidates the iterator. Erasing by key afterwards is then a
        // harmless no-op, and it also ends the loop when no report comes.
        ComponentEntity* key = it->first;
        if (citizens && it->second) citizens->ClearActions(*it->second);
        m_removals.erase(key);
    }
    while (!m_cellClearings.empty()) {
        auto it = m_cellClearings.begin();
        const int32 key = it->first;
        if (citizens && it->second) citizens->ClearActions(*it->second);
        m_cellClearings.erase(key);
    }
}

// An entry stays while its worker still has a task of this job. Dropping it frees the resource or
// cell for another citizen and a place under the limit.
bool ClearArea::PruneWorkers() {
    bool dropped = false;
    for (auto it = m_removals.begin(); it != m_removals.end();) {
        if (FindWorkerTask(it->second)) ++it;
        else it = m_removals.erase(it), dropped = true;
    }
    for (auto it = m_cellClearings.begin(); it != m_cellClearings.end();) {
        if (FindWorkerTask(it->second)) ++it;
        else it = m_cellClearings.erase(it), dropped = true;
    }
    return !dropped;
}

void ClearArea::Persist(IO::Stream& stream) {
    Work::Persist(stream);
    IO::Serializer s(stream, WorkLimits::ClearAreaVersion);
    const int32 version = s.GetVersion();
    int32 count = static_cast<int32>(m_removals.size());
    // An excessive count fails the stream before any entry is read.
    if (!s.SerializeCount(count, "removals") || count > WorkLimits::MaxSavedWorkers) {
        if (!s.HasFailed()) s.Fail(System::String::Format("removals: %i", count));
        return;
    }
    if (s.IsWriting()) {
        for (auto& [entity, worker] : m_removals) {
            // Map keys are const and the serializer takes references, so it gets copies.
            ComponentEntity* e = entity;
            CitizenComponent* c = worker;
            Object::InternalBasePtr::SerializeAs(s, e, "resource");
            Object::InternalBasePtr::SerializeAs(s, c, "worker");
        }
    } else {
        m_removals.clear();
        for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
            ComponentEntity* e = nullptr;
            CitizenComponent* c = nullptr;
            Object::InternalBasePtr::SerializeAs(s, e, "resource");
            Object::InternalBasePtr::SerializeAs(s, c, "worker");
            // Both pointers are read before this test, so an entry whose resource is gone is
            // dropped without putting the stream out of step.
            if (e) m_removals[e] = c;
        }
    }
    ComponentDescription* filter = const_cast<ComponentDescription*>(m_settings.filter);
    Object::ExternalPtr<ComponentDescription>::Serialize(s, filter, "filter");
    m_settings.filter = filter;
    s.Serialize(m_settings.removeResources, "removeResources");
    // Older saves end after removeResources. For them the clearings are emptied and both later
    // settings are turned off, so a loaded job goes on removing resources alone.
    if (version >= WorkLimits::ClearAreaRoadsSince) {
        count = static_cast<int32>(m_cellClearings.size());
        if (!s.SerializeCount(count, "clearings") || count > WorkLimits::MaxSavedWorkers) {
            if (!s.HasFailed()) s.Fail(System::String::Format("clearings: %i", count));
            return;
        }
        if (s.IsWriting()) {
            for (auto& [cell, worker] : m_cellClearings) {
                int32 c = cell;
                CitizenComponent* w = worker;
                s.Serialize(c, "cell");
                Object::InternalBasePtr::SerializeAs(s, w, "worker");
            }
        } else {
            m_cellClearings.clear();
            // The loop stops at the first failure, so a broken stream does not fill the map with
            // default entries up to the count.
            for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
                int32 c = 0;
                CitizenComponent* w = nullptr;
                s.Serialize(c, "cell");
                Object::InternalBasePtr::SerializeAs(s, w, "worker");
                m_cellClearings[c] = w;
            }
        }
        s.Serialize(m_settings.clearRoads, "clearRoads");
        s.Serialize(m_settings.pickUpPiles, "pickUpPiles");
    } else if (s.IsReading()) {
        m_cellClearings.clear();
        m_settings.clearRoads = false;
        m_settings.pickUpPiles = false;
    }
}
