// The WorkManager's saved block and what follows a read: fix-ups of old jobs, the priority set
// rebuilt from the jobs' own keys, the orphan sweep and the first prune.
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "game/data/Profession.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkManager.h"
#include "io/Serializer.h"
#include "object/ExternalPtr.h"
#include "object/PersistScope.h"

namespace {

// Frees jobs a read made that no map owns, and makes the scope forget them: later references
// read as none, and nothing walks them once they are gone.
void FreeReadJobs(IO::Stream& stream, const std::set<Work*>& jobs) {
    if (jobs.empty()) return;
    if (Object::PersistScope* scope = Object::PersistScope::Find(stream)) {
        std::set<const Object::Internal*> objects(jobs.begin(), jobs.end());
        for (int32 i = 0; i < scope->GetReadCount(); ++i)
            if (objects.count(scope->GetRead(i))) scope->ForgetRead(i);
    }
    for (Work* job : jobs) delete job;
}

// The part a job's site holds, by the job's class: the site offers the job through it and
// withdraws the job when it goes. A site of another kind outlives nothing of its job's, and
// the job would read it as its own.
struct SiteKind {
    const char* job;
    const char* parts[2];
    const char* what;
};
constexpr SiteKind SiteKinds[] = {
    {"Pickup", {"RawMaterialComponent"}, "pile of goods"},
    {"BuildStructure", {"BuildComponent", "DestroyComponent"}, "building site"},
    {"GatherRawMaterials", {"BuildComponent"}, "building site"},
    {"ClearArea", {"ClearAreaComponent", "OrchardComponent"}, "clearing or orchard"},
    {"ClearStorage", {"ResidenceComponent", "DestroyComponent"}, "home or building being removed"},
    {"ConsumeProduce", {"ConsumeProduceComponent"}, "workshop"},
    {"FireWork", {"FireComponent"}, "burning building"},
    {"FishingWork", {"FishingComponent"}, "fishing place"},
    {"ForesterWork", {"ForesterComponent"}, "forester's lodge"},
    {"HerbalistWork", {"HerbalistComponent"}, "herbalist's place"},
    {"HuntWork", {"HuntComponent"}, "hunting place"},
    {"HarvestArea", {"CropFieldComponent"}, "crop field"},
    {"PlantArea", {"CropFieldComponent"}, "crop field"},
    {"HarvestOrchard", {"OrchardComponent"}, "orchard"},
    {"PlantOrchard", {"OrchardComponent"}, "orchard"},
    {"TendArea", {"CropFieldComponent", "OrchardComponent"}, "crop field or orchard"},
    {"PastureWork", {"PastureComponent"}, "pasture"},
    {"LocationWork", {"AttendanceComponent"}, "place citizens attend"},
    {"MarketWork", {"MarketComponent"}, "market"},
    {"TradeWork", {"TradeComponent"}, "trading post"},
};

std::string EntityName(const ComponentEntity& e) {
    const ComponentDescription* templ = e.GetTemplate();
    return templ ? std::string(templ->GetPath().c_str()) : std::string("an entity of no template");
}

}  // namespace

void WorkManager::CheckSites(IO::Serializer& s) const {
    // The job each entity's work part offers (an entity offers one at a time).
    std::map<int32, const ComponentEntity*> offeredBy;
    EntityManager* entities = Services().entities;
    if (entities)
        for (int32 i = 0; i < entities->GetEntityCount(); ++i)
            if (const ComponentEntity* e = entities->GetEntity(i))
                if (const auto* w = e->GetComponent<WorkComponent>(); w && IsRegistered(w->GetJobId()))
                    offeredBy.emplace(w->GetJobId(), e);
    for (const auto& entry : m_jobs) {
        // Named, not bound: clang before 16 cannot capture a structured binding.
        const int32 id = entry.first;
        const auto& job = entry.second;
        const ComponentEntity* site = job->GetSite();
        if (!site) continue;
        const char* jobClass = Object::BaseTypeInfo::CutName(job->GetTypeInfo()->name);
        const auto fail = [&](const std::string& why) {
            s.Fail(System::String::Format("jobs: job %d (%s): site names %s (entity %d), %s", id, jobClass,
                                          EntityName(*site).c_str(), site->GetIndex(), why.c_str()));
        };
        const auto kind = std::find_if(std::begin(SiteKinds), std::end(SiteKinds),
                                       [&](const SiteKind& k) { return std::string_view(k.job) == jobClass; });
        if (kind == std::end(SiteKinds)) {
            fail("but this kind of job has no site");
            return;
        }
        bool fits = false;
        for (const char* part : kind->parts)
            if (part) {
                const Object::Type type = Object::Factory::GetTypeIdFromName(part);
                fits = fits || (!type.IsNone() && site->GetComponentExact(type));
            }
        if (!fits) {
            fail(std::string("which is no ") + kind->what);
            return;
        }
        // A job block read beside another world (a test's) is not checked against that world's offers.
        const bool sameWorld = entities && site->GetIndex() >= 0 && site->GetIndex() < entities->GetEntityCount() &&
                               entities->GetEntity(site->GetIndex()) == site;
        if (const auto at = offeredBy.find(id); sameWorld && at != offeredBy.end() && at->second != site) {
            fail("but " + EntityName(*at->second) + " (entity " + std::to_string(at->second->GetIndex()) + ") offers it");
            return;
        }
    }
}

void WorkManager::SerializeJobMap(IO::Serializer& s, JobMap& map, const char* label, std::vector<Work*>* made) {
    int32 count = static_cast<int32>(map.size());
    if (!s.SerializeCount(count, label, 4) || count > WorkLimits::MaxSavedJobs) {
        if (!s.HasFailed()) s.Fail(System::String::Format("%s: %i jobs", label, count));
        return;
    }
    if (s.IsWriting()) {
        for (auto& [id, job] : map) {
            int32 key = id;
            s.Serialize(key, "id");
            Work* w = job;
            Object::InternalBasePtr::SerializeAs(s, w, "job");
        }
        return;
    }
    map.clear();
    for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
        int32 id = 0;
        s.Serialize(id, "id");
        Object::PersistScope* scope = Object::PersistScope::Find(s.GetStream());
        const int32 next = scope ? scope->GetReadCount() : 0;
        Work* w = nullptr;
        Object::InternalBasePtr::SerializeAs(s, w, "job");
        if (made && w && scope && scope->GetReadCount() > next && scope->GetRead(next) == w) made->push_back(w);
        if (!map.count(id)) map.emplace(id, w);
    }
}

bool WorkManager::SerializeMaps(IO::Serializer& s, int32 version) {
    const int32 kindMaps = version >= WorkLimits::ManagerFireKindSince ? WorkLimits::KindCount : WorkLimits::KindCount - 1;
    // Map 0 through a plain view: the read objects are adopted below.
    JobMap all;
    if (s.IsWriting())
        for (auto& [id, job] : m_jobs) all.emplace(id, job.get());
    JobMap kinds[WorkLimits::KindCount];
    if (s.IsWriting())
        for (int32 k = 0; k < WorkLimits::KindCount; ++k) kinds[k] = m_kinds[k];
    // Every job a read makes is freed here unless map 0 takes it, whatever fails on the way.
    std::vector<Work*> made;
    std::vector<Work*>* reading = s.IsReading() ? &made : nullptr;
    auto readFailed = [&] {
        std::set<Work*> jobs(made.begin(), made.end());
        for (auto& [id, job] : all)
            if (job) jobs.insert(job);
        FreeReadJobs(s.GetStream(), jobs);
        return false;
    };
    SerializeJobMap(s, all, "jobs", reading);
    for (int32 k = 0; k < kindMaps; ++k) SerializeJobMap(s, kinds[k], "kind", reading);

    // Professions: count, then each reference and its map.
    int32 count = static_cast<int32>(m_professions.size());
    if (!s.SerializeCount(count, "professions", 4)) return s.IsReading() ? readFailed() : false;
    std::vector<std::pair<const Profession*, JobMap>> professions;
    if (s.IsWriting())
        for (auto& [order, entry] : m_professions) professions.emplace_back(entry.profession, entry.jobs);
    else
        professions.resize(static_cast<size_t>(count));
    for (auto& [profession, jobs] : professions) {
        Profession* p = const_cast<Profession*>(profession);
        Object::ExternalPtr<Profession>::Serialize(s, p, "profession");
        profession = p;
        SerializeJobMap(s, jobs, "professionJobs", reading);
        if (s.HasFailed()) break;
    }
    int32 nextId = m_nextJobId, nextKey = m_nextPriorityKey;
    uint32 tick = m_searchTick;
    System::Time clock = m_workClock;
    s.Serialize(nextId, "nextJobId");
    s.Serialize(nextKey, "nextPriorityKey");
    s.Serialize(tick, "searchTick");
    // The jobs' reference times count on this clock: both go on from where they were.
    if (version >= WorkLimits::ManagerWorkClockSince) clock.Serialize(s, "workClock");
    else clock = System::Time();
    // Play stops the clock there; one past it came from no game.
    if (s.IsReading() && !s.HasFailed() && (clock < System::Time() || clock > GameClock::LongestClock))
        s.Fail(System::String::Format("workClock: %lld ticks (%.1f years), outside 0 to %lld (the longest game: 1000 years)",
                                      static_cast<long long>(clock.Ticks()),
                                      double(clock.Ticks()) * 1000.0 / double(GameClock::LongestClock.Ticks()),
                                      static_cast<long long>(GameClock::LongestClock.Ticks())));
    if (!s.IsReading()) return !s.HasFailed();

    if (s.HasFailed()) return readFailed();
    // Every job read belongs to map 0, once (a damaged save may name one job under two ids); one
    // read anywhere else but not there is unowned and goes.
    OwnedJobMap owned;
    std::set<Work*> taken;
    for (auto& [id, job] : all)
        if (job && taken.insert(job).second) owned.emplace(id, std::unique_ptr<Work>(job));
    std::set<Work*> unowned;
    for (Work* job : made)
        if (!taken.count(job)) unowned.insert(job);
    FreeReadJobs(s.GetStream(), unowned);
    auto known = [&](Work* job) {
        auto it = owned.find(job ? job->GetJobId() : -1);
        return it != owned.end() && it->second.get() == job;
    };
    m_siteJobs.clear();
    for (int32 k = 0; k < WorkLimits::KindCount; ++k) {
        m_kinds[k].clear();
        for (auto& [id, job] : kinds[k])
            if (job && known(job)) m_kinds[k].emplace(id, job);
    }
    m_professions.clear();
    m_orders.clear();
    Refiled();
    for (auto& [profession, jobs] : professions) {
        JobMap& target = ProfessionJobsFor(profession);
        for (auto& [id, job] : jobs)
            if (job && known(job)) target.emplace(id, job);
    }
    m_jobs = std::move(owned);
    m_byId.clear();
    // A job's own id is the one its maps use.
    for (auto& [id, job] : m_jobs) {
        if (job->GetJobId() != id) job->SetRegistration(id, job->GetPriorityKey());
        m_byId[id] = job.get();
    }
    m_nextJobId = nextId;
    m_nextPriorityKey = nextKey;
    m_searchTick = tick;
    m_workClock = clock;
    m_priorities.clear();
    // A job leaves the kind and profession maps by its own id and profession: one filed under
    // another id, or under a trade it is not of, would stay filed there once freed.
    for (int32 k = 0; k < WorkLimits::KindCount; ++k)
        for (auto& [id, job] : m_kinds[k])
            if (job->GetJobId() != id) {
                s.Fail(System::String::Format("jobs: kind map %d files job %d under the id %d", k + 1, job->GetJobId(), id));
                return false;
            }
    std::set<const Work*> filed;
    for (auto& [order, entry] : m_professions)
        for (auto& [id, job] : entry.jobs) {
            const char* trade = entry.profession ? entry.profession->GetPath().c_str() : "no profession";
            if (job->GetJobId() != id || job->GetProfession() != entry.profession || !filed.insert(job).second) {
                s.Fail(System::String::Format("jobs: the jobs of %s file job %d, of another trade or id", trade, id));
                return false;
            }
        }
    return true;
}

bool WorkManager::Persist(IO::Stream& stream) {
    if (stream.IsWriting()) PruneAll();
    IO::Serializer s(stream, WorkLimits::ManagerVersion);
    const int32 version = s.GetVersion();
    if (s.IsReading() && version > WorkLimits::ManagerVersion) {
        s.Fail(System::String::Format("jobs: block version %i is newer than this game", version));
        return false;
    }
    if (!SerializeMaps(s, version)) return false;
    if (s.IsReading()) {
        AfterRead(version);
        CheckSites(s);
    }
    return !s.HasFailed();
}

void WorkManager::AfterRead(int32 version) {
    Refiled();
    // Ids may have been renumbered: the site lists are made again when next asked.
    m_siteJobs.clear();
    for (auto& [id, job] : m_jobs) {
        job->AfterLoad(version);
        // Without a saved clock it starts again at 0: so does each job's reference for its waiting time.
        if (version < WorkLimits::ManagerWorkClockSince) job->ResetReferenceTime();
        // The priority set is not saved: old blocks number the jobs in id order, newer ones give
        // every job its own key back (a key taken twice goes to the lower id).
        if (version == WorkLimits::ManagerRebuildsKeysAt) {
            // The job takes its rebuilt key, so that removing or moving it finds its entry.
            const int32 key = static_cast<int32>(m_priorities.size());
            job->SetPriorityKey(key);
            m_priorities.emplace(key, id);
        } else if (!m_priorities.emplace(job->GetPriorityKey(), id).second) {
            int32 key = job->GetPriorityKey();
            while (m_priorities.count(key)) --key;
            job->SetPriorityKey(key);
            m_priorities.emplace(key, id);
        }
    }
    SweepOrphans();
    PruneAll();
}

void WorkManager::SweepOrphans() {
    std::map<int32, Work*> orphans;
    for (auto& [id, job] : m_jobs)
        if (job->GetSite()) orphans.emplace(id, job.get());
    if (orphans.empty()) return;
    if (EntityManager* entities = Services().entities)
        for (int32 i = 0; i < entities->GetEntityCount(); ++i) {
            const ComponentEntity* e = entities->GetEntity(i);
            const WorkComponent* w = e ? e->GetComponent<WorkComponent>() : nullptr;
            if (w && IsRegistered(w->GetJobId())) orphans.erase(w->GetJobId());
        }
    for (auto& [id, job] : orphans) {
        Unfile(job);
        auto it = m_jobs.find(id);
        m_swept.push_back(std::move(it->second));
        m_jobs.erase(it);
        m_byId.erase(id);
    }
}
