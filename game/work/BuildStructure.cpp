/*
 * Spreads builders over the construction points of a site, for putting up or taking down. Assign
 * picks a free, reachable point, sends the citizen there and sets the point's flag in m_taken. The
 * point index travels as the task argument and comes back when the task ends, which is how Release
 * knows what to free. The worker set and the flags must agree; pruning rebuilds the flags from the
 * workers that remain.
 */
#include "game/work/BuildStructure.h"

#include <algorithm>

#include "game/citizen/CitizenComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/tools/BuildComponent.h"
#include "game/town/InteractComponent.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(BuildStructure, "Work");

namespace {

const InteractComponent* Points(const ComponentEntity* site) {
    return site ? site->GetComponent<InteractComponent>() : nullptr;
}

// The site's work place is paused by the player.
bool IsPaused(const ComponentEntity* site) {
    // A missing site counts as paused. A BuildComponent decides alone when there is one; otherwise
    // the work place does, and a site with neither is not paused.
    if (!site) return true;
    if (const auto* build = site->GetComponent<BuildComponent>()) return build->IsWorkPlaceDisabled();
    const auto* place = site->GetComponent<WorkPlaceComponent>();
    return place && !place->enabled;
}

}  // namespace

BuildStructure::BuildStructure(ComponentEntity* site, bool demolish) : Work(site), m_demolish(demolish) {
    const InteractComponent* points = Points(site);
    // One flag per build point. Without points the vector is empty, and Assign refuses everyone
    // because 0 workers >= 0 points.
    m_taken.assign(static_cast<size_t>(points ? points->CountPoints(InteractDescription::Build) : 0), 0);
}

int32 BuildStructure::Assign(CitizenComponent* citizen, System::Time* /*clock*/) {
    const WorkServices& services = Services();
    ComponentEntity* site = GetSite();
    const InteractComponent* points = Points(site);
    Map* map = services.map;
    if (!citizen || !points || !map || !services.citizens || IsPaused(site)) return WorkLimits::NotNow;
    const int32 count = static_cast<int32>(m_taken.size());
    if (static_cast<int32>(m_workers.size()) >= count) return WorkLimits::NotNow;
    if (const auto* place = site->GetComponent<WorkPlaceComponent>()) {
        const int32 slots = place->GetWorkerSlots();
        // When the slots are full, the place's own employees may still build. With 2 slots and 2
        // workers an outsider is refused and an employee passes; with 0 slots and 0 workers
        // everyone is refused.
        if (place->GetWorkerCount() >= slots && (place->GetWorkerCount() == 0 || !place->IsEmployee(citizen)))
            return WorkLimits::NotNow;
    }
    int32 free = 0;
    for (uint8 t : m_taken) free += t == 0;
    if (free == 0) return WorkLimits::NotNow;

    const int32 from = services.citizens->GetCell(*citizen);
    auto pointCell = [&](int32 i) { return map->CellIndexAt(points->GetPointTransform(InteractDescription::Build, i)); };
    int32 chosen = -1;
    // Each attempt tries a different free point, because the cursor moves on and no flag changes
    // in this loop. The cursor is kept between calls, which spreads builders round the site. With
    // 4 points, flags 1,0,0,1 and cursor 3, points 3 and 0 are passed over, point 1 is the
    // candidate and the cursor stops at 2.
    for (int32 attempt = 0; attempt < free && chosen < 0; ++attempt) {
        int32 candidate = -1;
        for (int32 looked = 0; looked < count; ++looked) {
            const int32 i = m_pointCursor % count;
            m_pointCursor = (m_pointCursor + 1) % count;
            if (m_taken[static_cast<size_t>(i)] == 0) {
                candidate = i;
                break;
            }
        }
        if (candidate < 0) break;
        const int32 cell = pointCell(candidate);
        // Cell 0 is a cell like any other: a point there is valid.
        if (map->IsValidCell(cell) && map->IsValidCell(from) && map->AreConnected(WorkLimits::WalkMask, from, cell))
            chosen = candidate;
    }
    if (chosen < 0) return WorkLimits::NotNow;

    // Walk to a much nearer point when there is one; the chosen point stays held.
    Math::Vector3 position = points->GetPointTransform(InteractDescription::Build, chosen);
    // Another point must cost less than half of the chosen one. With a base of 9 the limit is 4,
    // so a cost of 3 qualifies and 4 does not. A base of -1, 0 or 1 gives a limit of 0, which no
    // valid cost is below, so the position stays.
    const int32 base = map->GetRegionPathCost(from, pointCell(chosen), true);
    for (int32 i = 0; i < count; ++i) {
        if (i == chosen) continue;
        const int32 cell = pointCell(i);
        if (!map->IsValidCell(cell)) continue;
        const int32 e = map->GetRegionPathCost(from, cell, true);
        if (e >= 0 && e < base / 2) position = points->GetPointTransform(InteractDescription::Build, i);
    }
    ConstructionOrder order;
    order.jobId = GetJobId();
    order.site = site;
    order.workPoint = position;
    // This is the point held, even when the worker walks to another one; the flag could not be
    // freed correctly from the walking position.
    order.taskArgument = chosen;
    order.demolish = m_demolish;
    services.citizens->Construct(*citizen, order);
    services.citizens->SetCurrentJob(*citizen, GetJobId(), services.construction);
    m_workers.insert(citizen);
    m_taken[static_cast<size_t>(chosen)] = 1;
    return WorkLimits::Taken;
}

// Erasing a worker that is already out does nothing, so a late report is harmless. The range check
// covers an argument that names no point.
void BuildStructure::Release(CitizenComponent* worker, int32 point) {
    m_workers.erase(worker);
    if (point >= 0 && point < static_cast<int32>(m_taken.size())) m_taken[static_cast<size_t>(point)] = 0;
}

bool BuildStructure::OnTaskDone(CitizenComponent* worker, ComponentEntity*, int32 flags) {
    Release(worker, flags);
    return false;
}

void BuildStructure::OnTaskAbandoned(CitizenComponent* worker, ComponentEntity*, int32 flags) { Release(worker, flags); }

void BuildStructure::CancelWorkers() {
    WorkCitizens* citizens = Services().citizens;
    // Clearing the actions can call Release and change the set, so the loop takes begin() afresh
    // each time and erases by value, not by iterator.
    while (!m_workers.empty()) {
        CitizenComponent* worker = *m_workers.begin();
        if (citizens && worker) citizens->ClearActions(*worker);
        m_workers.erase(worker);   // in case no task end reported back
    }
    std::fill(m_taken.begin(), m_taken.end(), 0);
}

bool BuildStructure::PruneWorkers() {
    bool dropped = false;
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (FindWorkerTask(*it)) ++it;
        else it = m_workers.erase(it), dropped = true;
    }
    // The point of a dropped worker can no longer be asked for, so all flags are cleared and set
    // again from the remaining tasks. With flags 1,1,1 and the worker of point 1 gone, the others
    // report 0 and 2, which gives 1,0,1.
    if (dropped) {
        std::fill(m_taken.begin(), m_taken.end(), 0);
        for (CitizenComponent* worker : m_workers) {
            int32 point = -1;
            if (FindWorkerTask(worker, &point) && point >= 0 && point < static_cast<int32>(m_taken.size()))
                m_taken[static_cast<size_t>(point)] = 1;
        }
    }
    return !dropped;
}

void BuildStructure::Persist(IO::Stream& stream) {
    Work::Persist(stream);
    IO::Serializer s(stream, WorkLimits::BuildStructureVersion);
    s.Serialize(m_demolish, "demolish");
    SerializeWorkers(s, m_workers, "workers");
    int32 count = static_cast<int32>(m_taken.size());
    // The count is checked before it sizes the vector, so a damaged save cannot request a huge
    // allocation.
    if (!s.SerializeCount(count, "points") || count > WorkLimits::MaxSavedPoints) {
        if (!s.HasFailed()) s.Fail(System::String::Format("points: %i", count));
        return;
    }
    if (s.IsReading()) m_taken.assign(static_cast<size_t>(count), 0);
    for (uint8& t : m_taken) s.Serialize(t, "taken");
    s.Serialize(m_pointCursor, "cursor");
    // Assign uses the cursor as an index modulo the point count, and a negative one would stay
    // negative. The lower bound of 1 on the limit lets 0 stand when there are no points.
    if (s.IsReading() && (m_pointCursor < 0 || m_pointCursor >= std::max(count, 1))) m_pointCursor = 0;
}
