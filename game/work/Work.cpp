/*
 * Holds what jobs have in common: their place, their saved block, the walk-range rule and the
 * search for a worker's task, plus the quick answers a search keeps about one citizen.
 * IsWithinReach changes the job while deciding, because the waiting time and refusal count it
 * updates widen the distance allowed later. WorkAsker remembers which goods no store takes and
 * whether the citizen carries anything, and forgets both when either of two change counters moves.
 */
#include "game/work/Work.h"

#include <algorithm>

#include "game/citizen/CitizenComponent.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkManager.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER_ABSTRACT(Work, "Internal");

// By the citizen's entity first: a load makes components in another order than the game did, but
// gives the entities back their creation order, so a loaded job saves its workers as it read them.
bool CitizenOrder::operator()(const CitizenComponent* a, const CitizenComponent* b) const {
    const auto entity = [](const CitizenComponent* c) -> uint64 {
        return c && c->GetOwner() ? c->GetOwner()->GetOrderSerial() : 0;
    };
    const uint64 ea = entity(a), eb = entity(b);
    if (ea != eb) return ea < eb;
    const uint64 sa = a ? a->GetOrderSerial() : 0, sb = b ? b->GetOrderSerial() : 0;
    if (sa != sb) return sa < sb;
    // The address is the last tie-break: without it two citizens with equal serials would count as
    // one key, and the set would drop the second.
    return std::less<const CitizenComponent*>()(a, b);
}

void SerializeWorkers(IO::Serializer& s, WorkerSet& workers, const char* label) {
    int32 count = static_cast<int32>(workers.size());
    // The limit holds for saving too. Fail is called only if SerializeCount has not failed
    // already, so an earlier error stands.
    if (!s.SerializeCount(count, label) || count > WorkLimits::MaxSavedWorkers) {
        if (!s.HasFailed()) s.Fail(System::String::Format("%s: %i workers", label, count));
        return;
    }
    if (s.IsWriting()) {
        for (CitizenComponent* c : workers) Object::InternalBasePtr::SerializeAs(s, c, "worker");
        return;
    }
    // Cleared only after the count has passed, so a bad count leaves the old workers in place.
    workers.clear();
    for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
        CitizenComponent* c = nullptr;
        Object::InternalBasePtr::SerializeAs(s, c, "worker");
        if (c) workers.insert(c);
    }
}

Work::Work(ComponentEntity* site) : m_site(site) {
    if (!site) return;
    const Map* map = Services().map;
    if (const auto* footprint = site->GetComponent<MapComponent>(); footprint && map) {
        int32 x, y, w, h;
        footprint->GetRect(x, y, w, h);
        // Row times map size plus column, taken at the middle of the footprint. On a map 256 wide,
        // x 10, y 20, w 4 and h 3 give (20 + 1) * 256 + 10 + 2 = 5388.
        const int32 cell = (static_cast<int16>(y) + (static_cast<int16>(h) >> 1)) * map->GetSize() +
                           static_cast<int16>(x) + (static_cast<int16>(w) >> 1);
        m_siteTile = map->IsValidCell(cell) ? cell : -1;
    }
    m_workComponent = site->GetComponent<WorkComponent>();
}

void Work::Persist(IO::Stream& stream) {
    Object::Internal::Persist(stream);
    IO::Serializer s(stream, WorkLimits::WorkVersion);
    const int32 version = s.GetVersion();
    Object::InternalBasePtr::SerializeAs(s, m_site, "site");
    Object::InternalBasePtr::SerializeAs(s, m_workComponent, "workComponent");
    // The site's own work part, whatever the save names: another site's would outlive its removal
    // here. The entities are read by now, each with its parts.
    if (s.IsReading() && !s.IsDependencyPass()) m_workComponent = m_site ? m_site->GetComponent<WorkComponent>() : nullptr;
    // The id has to be read before the priority key, since an older save has no key and uses the
    // id in its place.
    s.Serialize(m_jobId, "jobId");
    s.Serialize(m_siteTile, "siteTile");
    if (version >= WorkLimits::WorkPriorityKeySince) s.Serialize(m_priorityKey, "priorityKey");
    else if (s.IsReading()) m_priorityKey = m_jobId;
    if (version >= WorkLimits::WorkWaitingSince) {
        m_waitingTime.Serialize(s, "waitingTime");
        m_referenceTime.Serialize(s, "referenceTime");
        s.Serialize(m_refusalCount, "refusals");
    }
}

bool Work::FindWorkerTask(const CitizenComponent* citizen, int32* taskArgument) const {
    if (!citizen || !Object::Cast<CitizenComponent>(static_cast<const Object::Base*>(citizen))) return false;
    WorkCitizens* citizens = Services().citizens;
    return citizens && citizens->FindTask(*citizen, m_jobId, taskArgument);
}

bool Work::IsWithinReach(const CitizenComponent* citizen, int32 a, int32 b, System::Time* clock) {
    const WorkServices& services = Services();
    // The rule binds only citizens with both a trade of their own and a work place; others may go
    // any distance.
    if (!citizen || citizen->profession == services.general || !citizen->workPlace) return true;
    if (!services.citizens) return true;
    Map* map = services.map;
    // Stays -1 when a cell cannot be looked up, which no allowance of 0 or more refuses.
    const int32 distance =
        map && map->IsValidCell(a) && map->IsValidCell(b) ? map->GetRegionPathCost(a, b, true) : -1;
    const WalkRange range = services.citizens->GetWalkRange(*citizen);

    // The job's waiting time grows by the time since the last check.
    const System::Time now = clock ? *clock : m_referenceTime;
    // Without a clock, now equals the reference time and nothing is added.
    m_waitingTime += now - m_referenceTime;
    m_referenceTime = now;
    const System::Time period = System::Time::FromSeconds(
        static_cast<double>(std::max(range.periodMonths, 0.0f)) * WorkLimits::Month.AsSecondsDouble());
    const int32 population = services.registry ? services.registry->CountCitizens() : 0;
    // With 100 citizens, the 51st refusal is the first to pass half. From then on each check
    // doubles the waiting time, say from 4 days to 8, until it reaches the period.
    if (m_refusalCount > population / 2 && m_waitingTime < period) m_waitingTime = m_waitingTime * 2;
    // A negative time, from a clock behind the reference time, also becomes the full period.
    if (m_waitingTime < System::Time() || m_waitingTime > period) m_waitingTime = period;

    // The allowed distance grows from the minimum to the maximum over the period.
    const double share = period > System::Time() ? m_waitingTime.AsSecondsDouble() / period.AsSecondsDouble() : 1.0;
    // With a minimum of 40, a maximum of 100 and half the period waited, 40 + 60 * 0.5 = 70. A
    // period of 0 allows the maximum at once.
    const int32 allowed =
        range.minimum + static_cast<int32>(static_cast<double>(range.maximum - range.minimum) * share);
    if (distance > allowed) {
        ++m_refusalCount;
        return false;
    }
    // A refusal for cold is not counted, so it does not hasten the doubling above.
    if (distance > range.coldLimit && services.session &&
        range.coldTemperature > services.session->GetTemperature())
        return false;
    return true;
}

int32 Work::CitizenCell(const CitizenComponent& citizen) {
    WorkCitizens* citizens = Services().citizens;
    return citizens ? citizens->GetCell(citizen) : -1;
}

Math::Vector3 Work::CellPoint(int32 cell) {
    Map* map = Services().map;
    if (!map || !map->IsValidCell(cell)) return Math::Vector3();
    const int32 n = map->GetSize();
    // Splits the index into column and row: on a map 256 wide, cell 5388 is x 12, y 21.
    return map->GetCellSurfacePoint(cell % n, cell / n);
}

int32 Work::PointCell(const Math::Vector3& point) {
    const Map* map = Services().map;
    return map ? map->CellIndexAt(point) : -1;
}

WorkAsker::WorkAsker(const CitizenComponent& citizen) : m_citizen(citizen) {
    // Only the counter's address is kept, so the town must outlive the asker, as must the citizen
    // held by reference.
    if (const TownRegistry* town = WorkServices::GetCurrent().registry) m_list = &town->GetStorageListChangesCounter();
    m_roomAt = StorageComponent::GetRoomChanges();
    m_listAt = m_list ? *m_list : 0;
}

void WorkAsker::Current() const {
    const uint64 room = StorageComponent::GetRoomChanges(), list = m_list ? *m_list : 0;
    if (room == m_roomAt && list == m_listAt) return;
    m_roomAt = room;
    m_listAt = list;
    m_carrying = -1;
    m_lastItem = nullptr;
    m_itemCount = 0;
}

void WorkAsker::ReadCarrying() const {
    WorkCitizens* citizens = WorkServices::GetCurrent().citizens;
    m_carrying = citizens && citizens->IsCarrying(m_citizen) ? 1 : 0;
}

bool WorkAsker::RefusesPileOf(const ComponentDescription* item) const {
    // Must come before m_lastItem is compared, because it clears that shortcut when the answers
    // are out of date.
    Current();
    if (!(item == m_lastItem ? m_lastNoStore : FindNoStore(item))) return false;
    // The hands are looked at only after every store has refused, so goods with a store never cost
    // this lookup.
    if (m_carrying < 0) ReadCarrying();
    return m_carrying == 0;
}

bool WorkAsker::FindNoStore(const ComponentDescription* item) const {
    bool none = false;
    int32 i = 0;
    while (i < m_itemCount && m_items[i] != item) ++i;
    if (i < m_itemCount) {
        none = m_noStore[i];
    } else {
        const TownRegistry* town = WorkServices::GetCurrent().registry;
        none = !(town && town->CanStoreAnywhere(item, 1));
        // Once the table is full, further goods are worked out anew unless they were also the last
        // ones asked about. No town counts as no store.
        if (m_itemCount < KeptItems) {
            m_items[m_itemCount] = item;
            m_noStore[m_itemCount++] = none;
        }
    }
    m_lastItem = item;
    m_lastNoStore = none;
    return none;
}

void Work::NoteQuickAnswer() const {
    if (WorkManager* manager = Services().work) manager->NoteQuickAnswer(m_jobId);
}
