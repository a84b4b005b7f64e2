// How the WorkManager offers its jobs to a citizen: candidates collected by priority or by
// distance, asked in order; a job that answers "not now" is stamped with the search tick and
// skipped by every search until the next step.
#include <algorithm>
#include <cmath>
#include <utility>

#include "game/citizen/CitizenComponent.h"
#include "game/data/Profession.h"
#include "game/town/TownLimits.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkManager.h"
#include "game/world/Map.h"
#include "system/Random.h"

namespace {

// The laborer lists by shortage: category row and the job kinds searched for it.
struct ShortageKinds {
    int32 category;
    int32 kinds[5];
    int32 count;
};
// Category rows: 0 wood, 1 stone, 2 iron, 3 firewood, 4 tools, 5 food, 6 herbs, 7 clothes.
constexpr ShortageKinds Shortages[] = {
    {5, {WorkLimits::KindFood}, 1},
    {3, {WorkLimits::KindFuel, WorkLimits::KindWood, WorkLimits::KindClearWood}, 3},
    {4,
     {WorkLimits::KindTools, WorkLimits::KindIron, WorkLimits::KindWood, WorkLimits::KindClearWood,
      WorkLimits::KindClearIron},
     5},
    {0, {WorkLimits::KindWood, WorkLimits::KindClearWood}, 2},
    {2, {WorkLimits::KindIron, WorkLimits::KindClearIron}, 2},
    {1, {WorkLimits::KindStone, WorkLimits::KindClearStone}, 2},
    {7, {WorkLimits::KindClothes, WorkLimits::KindOther}, 2},
    {6, {WorkLimits::KindHerbs}, 1},
};

// How far ahead of the priority walk a job is fetched.
constexpr int32 JobsAhead = 6;
constexpr size_t QuickNotesKept = 1024;

}  // namespace

int32 WorkManager::AskJob(Work* job, CitizenComponent* citizen) {
    if (!job) return WorkLimits::NotNow;
    if (job->GetRefusedTick() == m_searchTick) return WorkLimits::NotNow;
    job->PruneWorkers();
    const int32 answer = job->Assign(citizen, &m_workClock);
    if (answer == WorkLimits::NotNow) job->SetRefusedTick(m_searchTick);
    return answer;
}

bool WorkManager::TryCandidates(CitizenComponent* citizen, WorkCandidateSet& set) {
    const std::vector<WorkCandidate>& list = set.GetSorted();
    for (size_t i = 0; i < list.size(); ++i) {
        // A job asked earlier in the walk may have ended another (a task end removes its job).
        Work* job = GetWork(list[i].id);
        if (job != list[i].job) continue;
        if (job->GetRefusedTick() == m_searchTick) continue;
        job->PruneWorkers();
        const int32 answer = job->Assign(citizen, &m_workClock);
        if (answer == WorkLimits::Taken) return true;
        if (answer == WorkLimits::NotNow) job->SetRefusedTick(m_searchTick);
    }
    return false;
}

int32 WorkManager::PriorityOrder::Next(int32 i) {
    const int32 end = static_cast<int32>(skip.size());
    int32 at = i;
    while (at < end && skip[size_t(at)] != at) at = skip[size_t(at)];
    // Shorten the path behind for the next walk.
    while (i < end && skip[size_t(i)] != i) i = std::exchange(skip[size_t(i)], at);
    return at;
}

WorkManager::PriorityOrder& WorkManager::OrderFor(const JobMap& map) {
    PriorityOrder* order = nullptr;
    for (const auto& o : m_orders)
        if (o->map == &map) order = o.get();
    if (!order) {
        m_orders.push_back(std::make_unique<PriorityOrder>());
        order = m_orders.back().get();
        order->map = &map;
        order->filings = m_filings - 1;   // not built yet
    }
    // The sorted list stands until the maps or a key change; a new step only asks every job again.
    if (order->filings != m_filings) {
        WorkCandidateSet set;
        CollectByPriority(nullptr, map, set);
        order->list = set.GetSorted();
        order->skip.resize(order->list.size());
        order->goods.resize(order->list.size());
        order->at.resize(order->list.size());
        for (size_t i = 0; i < order->list.size(); ++i) {
            order->goods[i] = order->list[i].job->GetQuickRefusalGoods();
            order->at[i] = {order->list[i].id, static_cast<int32>(i)};
        }
        std::sort(order->at.begin(), order->at.end());
        order->filings = m_filings;
        order->tick = m_searchTick - 1;
    }
    if (order->tick != m_searchTick) {
        for (size_t i = 0; i < order->skip.size(); ++i) order->skip[i] = static_cast<int32>(i);
        order->tick = m_searchTick;
    }
    return *order;
}

void WorkManager::NoteQuickAnswer(int32 jobId) {
    if (m_orders.empty()) return;
    // In a town whose searches pass no piles for long, the orders are made anew instead of the
    // notes piling up (a note may come from a load, when the jobs an order holds are going).
    if (m_quickNoted.size() >= QuickNotesKept) {
        m_quickNoted.clear();
        for (const auto& order : m_orders) order->filings = m_filings - 1;
        return;
    }
    m_quickNoted.push_back(jobId);
}

void WorkManager::ReadQuickAnswers() {
    for (const int32 id : m_quickNoted)
        for (const auto& order : m_orders) {
            if (order->filings != m_filings) continue;   // read whole when next built
            const auto found = std::lower_bound(order->at.begin(), order->at.end(), std::pair<int32, int32>(id, -1));
            if (found == order->at.end() || found->first != id) continue;
            const size_t i = static_cast<size_t>(found->second);
            order->goods[i] = order->list[i].job->GetQuickRefusalGoods();
        }
    m_quickNoted.clear();
}

bool WorkManager::KeptQuickAnswersHold() {
    ReadQuickAnswers();
    for (const auto& order : m_orders) {
        if (order->filings != m_filings) continue;
        for (size_t i = 0; i < order->list.size(); ++i)
            if (order->goods[i] != order->list[i].job->GetQuickRefusalGoods()) return false;
    }
    return true;
}

bool WorkManager::TryByPriority(CitizenComponent* citizen, const JobMap& map) {
    // The walk keeps the order it started with, whatever the jobs it asks file or unfile (as
    // TryCandidates keeps its copy); the next search sees the change.
    PriorityOrder& order = OrderFor(map);
    const WorkAsker asker(*citizen);
    const WorkServices& services = Services();
    const bool quick = services.citizens && services.registry;
    const int32 n = static_cast<int32>(order.list.size());
    for (int32 i = order.Next(0); i < n; i = order.Next(i + 1)) {
        // A pile no store takes, asked by empty hands while nothing was filed since the list was
        // made: refused as its own quick answer would refuse, without reading it.
        if (quick && order.filings == m_filings) {
            if (!m_quickNoted.empty()) ReadQuickAnswers();
            const ComponentDescription* goods = order.goods[size_t(i)];
            if (goods && asker.RefusesPileOf(goods)) {
                order.list[size_t(i)].job->SetRefusedTick(m_searchTick);
                order.skip[size_t(i)] = i + 1;
                continue;
            }
        }
        // The step's first search asks every job, most of which refuse at once: each is a miss
        // unless fetched ahead (a prefetch of a job since gone is harmless).
        if (i + JobsAhead < n) {
            const char* ahead = reinterpret_cast<const char*>(order.list[size_t(i + JobsAhead)].job);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        const WorkCandidate entry = order.list[size_t(i)];
        // Nothing filed or unfiled since the list was made: every job on it is still registered
        // (a job leaves only through Unfile), so the lookup is needed only after a change.
        Work* job = order.filings == m_filings ? entry.job : GetWork(entry.id);
        if (job != entry.job || job->GetRefusedTick() == m_searchTick) {
            // Gone, or refused until the next step: no later search of this step asks it.
            order.skip[size_t(i)] = i + 1;
            continue;
        }
        job->PruneWorkers();
        const int32 answer = job->RefusesAtOnce(asker) ? WorkLimits::NotNow : job->Assign(citizen, &m_workClock);
        if (answer == WorkLimits::Taken) return true;
        if (answer == WorkLimits::NotNow) {
            job->SetRefusedTick(m_searchTick);
            order.skip[size_t(i)] = i + 1;
        }
    }
    return false;
}

WorkManager::SiteJobs* WorkManager::FindSiteJobs(const JobMap& map) const {
    for (const auto& i : m_siteJobs)
        if (i->map == &map) return i.get();
    return nullptr;
}

const std::vector<Work*>& WorkManager::JobsAt(const JobMap& map, const ComponentEntity* site) const {
    SiteJobs* index = FindSiteJobs(map);
    if (!index) {
        m_siteJobs.push_back(std::make_unique<SiteJobs>());
        index = m_siteJobs.back().get();
        index->map = &map;
        for (const auto& [id, job] : map) index->bySite[job->GetSite()].push_back(job);
    }
    static const std::vector<Work*> none;
    const auto found = index->bySite.find(site);
    return found != index->bySite.end() ? found->second : none;
}

void WorkManager::FileAtSite(const JobMap& map, Work* job) {
    SiteJobs* index = FindSiteJobs(map);
    if (!index) return;
    std::vector<Work*>& list = index->bySite[job->GetSite()];
    const int32 id = job->GetJobId();
    list.insert(std::upper_bound(list.begin(), list.end(), id, [](int32 i, const Work* w) { return i < w->GetJobId(); }),
                job);
}

void WorkManager::UnfileAtSite(const JobMap& map, Work* job) {
    SiteJobs* index = FindSiteJobs(map);
    if (!index) return;
    const auto found = index->bySite.find(job->GetSite());
    if (found == index->bySite.end()) return;
    std::erase(found->second, job);
    if (found->second.empty()) index->bySite.erase(found);
}

void WorkManager::CollectByPriority(const ComponentEntity* filter, const JobMap& map, WorkCandidateSet& set) const {
    if (filter) {
        for (Work* job : JobsAt(map, filter)) set.Add(job, job->GetPriorityKey());
        return;
    }
    for (const auto& [id, job] : map) set.Add(job, job->GetPriorityKey());
}

void WorkManager::CollectByDistance(const CitizenComponent* citizen, const ComponentEntity* filter, const JobMap& map,
                                    WorkCandidateSet& set) const {
    const WorkServices& services = Services();
    Map* grid = services.map;
    const int32 n = grid ? grid->GetSize() : 0;
    const int32 from = citizen && services.citizens && n > 0 ? services.citizens->GetCell(*citizen) : -1;
    const auto collect = [&](Work* job) {
        const int32 tile = job->GetSiteTile();
        int32 key = n;
        const bool valid = grid && grid->IsValidCell(from) && grid->IsValidCell(tile);
        if (valid) key = grid->GetRegionPathCost(from, tile, true);
        if (key < 0 || !valid) {
            // Not connected (or no cell): the map side plus the straight distance.
            const int32 a = grid && grid->IsValidCell(from) ? from : 0;
            const int32 b = grid && grid->IsValidCell(tile) ? tile : 0;
            const int32 dr = n > 0 ? a / n - b / n : 0, dc = n > 0 ? a % n - b % n : 0;
            key = n + static_cast<int32>(std::sqrt(static_cast<double>(dr * dr + dc * dc)));
        }
        set.Add(job, key);
    };
    // In id order either way: the costs are asked (and kept) in the same order.
    if (filter) {
        for (Work* job : JobsAt(map, filter)) collect(job);
        return;
    }
    for (const auto& [id, job] : map) collect(job);
}

bool WorkManager::SearchKind(CitizenComponent* citizen, const JobMap& map, const Profession* profession,
                             bool byDistance, bool ignoreWorkPlace) {
    if (!citizen) return false;
    ComponentEntity* workPlace = ignoreWorkPlace ? nullptr : citizen->workPlace;
    WorkCandidateSet set;
    if (workPlace && profession == citizen->profession) {
        if (byDistance) CollectByDistance(citizen, workPlace, map, set);
        else CollectByPriority(workPlace, map, set);
        if (TryCandidates(citizen, set)) return true;
    }
    if ((profession && profession->IsRoaming()) || ignoreWorkPlace) {
        if (byDistance) CollectByDistance(citizen, nullptr, map, set);
        else CollectByPriority(nullptr, map, set);
        return TryCandidates(citizen, set);
    }
    return false;
}

bool WorkManager::FindWorkForLaborer(CitizenComponent* citizen) {
    if (!citizen) return false;
    const WorkServices& services = Services();
    struct KindList {
        int32 kinds[5] = {};
        int32 count = 0;
    };
    KindList lists[9];
    int32 listCount = 0;
    bool ignoreWorkPlace = false;
    if (services.citizens && services.citizens->IsInDanger(*citizen)) {
        lists[listCount].kinds[0] = WorkLimits::KindFire;
        lists[listCount++].count = 1;
        ignoreWorkPlace = true;
    } else {
        if (citizen->profession && citizen->profession == services.construction) {
            lists[listCount].kinds[0] = WorkLimits::KindConstruction;
            lists[listCount++].count = 1;
        }
        if (const TownRegistry* town = services.registry)
            for (const ShortageKinds& shortage : Shortages) {
                if (town->GetStock(shortage.category) > town->GetLimit(shortage.category) / TownLimits::LowDivisor)
                    continue;
                KindList& list = lists[listCount++];
                for (int32 k = 0; k < shortage.count; ++k) list.kinds[k] = shortage.kinds[k];
                list.count = shortage.count;
            }
    }
    // Nothing short and no builder: no list to draw and nothing found. Rand(0) draws nothing, so
    // the generator moves only when there is a list to choose from.
    const int32 drawn = services.random ? services.random->Rand(listCount) : 0;
    if (listCount == 0 || drawn < 0 || drawn >= listCount) return false;
    const KindList& list = lists[drawn];
    for (int32 k = 0; k < list.count; ++k)
        if (SearchKind(citizen, m_kinds[list.kinds[k] - 1], citizen->profession, true, ignoreWorkPlace)) return true;
    return false;
}

void WorkManager::FindWorkForEmployee(CitizenComponent* citizen) {
    if (!citizen || m_jobs.empty()) return;
    const WorkServices& services = Services();
    const Profession* own = citizen->profession;
    if (own != services.general) {
        if (const JobMap* jobs = GetProfessionJobs(own)) {
            WorkCandidateSet set;
            if (citizen->workPlace) {
                CollectByPriority(citizen->workPlace, *jobs, set);
                if (TryCandidates(citizen, set)) return;
            }
            if (own && own->IsRoaming() && TryByPriority(citizen, *jobs)) return;
        }
    }
    if (FindWorkForLaborer(citizen)) return;
    const JobMap* jobs = GetProfessionJobs(services.general);
    if (!jobs) return;
    WorkCandidateSet set;
    if (citizen->workPlace && own == services.general) {
        CollectByPriority(citizen->workPlace, *jobs, set);
        if (TryCandidates(citizen, set)) return;
    }
    if (services.general && services.general->IsRoaming()) TryByPriority(citizen, *jobs);
}

bool WorkManager::TryWorkById(CitizenComponent* citizen, int32 jobId, bool allowTakeOver) {
    Work* job = GetWork(jobId);
    if (!job || job->GetRefusedTick() == m_searchTick) return false;
    job->PruneWorkers();
    const int32 answer = job->Assign(citizen, &m_workClock);
    if (answer == WorkLimits::Taken) return true;
    if (answer == WorkLimits::Cannot) return false;
    if (allowTakeOver) {
        job = GetWork(jobId);
        if (!job) return false;
        job->PruneWorkers();
        if (job->TakeOver(citizen, &m_workClock)) return true;
    }
    if ((job = GetWork(jobId))) job->SetRefusedTick(m_searchTick);
    return false;
}
