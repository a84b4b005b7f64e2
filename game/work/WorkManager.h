#pragma once
// The one registry of offered jobs. The game loop creates it with the world, advances it once per
// simulation step (search tick + 1, work clock + step), saves it in the session body and destroys
// it with the world. It owns every registered job.
//
// Each job gets an id (1 .. WorkLimits::LastJobId, then again from 1, skipping ids still in use)
// and a priority key (smaller is served first; a work component can keep a withdrawn job's key
// for the next offer). Jobs are filed in the map of all jobs, in the kind maps their mask names
// and under their profession. All maps iterate in job id order; professions in load order.
//
// Searches (WorkSearch.cpp) ask candidate jobs one after another to assign themselves to a
// citizen; a job that answers "not now" is skipped by every search until the next step.
// Main thread only.
#include <map>
#include <unordered_map>
#include <memory>
#include <vector>

#include "game/data/Clock.h"
#include "game/work/Work.h"
#include "system/Time.h"

namespace IO { class Serializer; class Stream; }

// A job asked in a search, with its order key.
struct WorkCandidate {
    Work* job = nullptr;
    int32 key = 0;
    int32 id = 0;   // the job's id when it was added: the job may be gone when it is asked
};

// Candidates in key order, equal keys by job id; the same job with the same key once.
class WorkCandidateSet {
public:
    void Add(Work* job, int32 key);
    // Sorted and without repeats.
    const std::vector<WorkCandidate>& GetSorted();
    void Clear() { m_entries.clear(), m_sorted = true; }
    int32 GetCount() const { return static_cast<int32>(m_entries.size()); }

private:
    std::vector<WorkCandidate> m_entries;
    bool m_sorted = true;
};

class WorkManager {
public:
    using JobMap = std::map<int32, Work*>;
    using OwnedJobMap = std::map<int32, std::unique_ptr<Work>>;

    WorkManager();
    // Deletes every job, without pruning or cancelling its workers (the world is going away).
    ~WorkManager();
    WorkManager(const WorkManager&) = delete;
    WorkManager& operator=(const WorkManager&) = delete;

    // ---- Registry
    int32 AddWork(std::unique_ptr<Work> job, int32 kindMask, bool keepPriority, int32 priorityKey);
    void RemoveWork(int32 jobId);
    void MoveToFront(int32 jobId);
    void MoveProfession(int32 jobId, const Profession* from, const Profession* to);
    Work* FindBySiteTile(int32 cell) const;
    Work* GetWork(int32 jobId) const;
    bool IsRegistered(int32 jobId) const { return m_byId.count(jobId) != 0; }
    void Advance(System::Time step) {
        ++m_searchTick;
        GameClock::CountOn(m_workClock, step);
        m_swept.clear();
    }
    void PruneAll();

    // ---- Searches
    void FindWorkForEmployee(CitizenComponent* citizen);
    bool FindWorkForLaborer(CitizenComponent* citizen);
    bool SearchKind(CitizenComponent* citizen, const JobMap& map, const Profession* profession, bool byDistance,
                    bool ignoreWorkPlace);
    bool TryCandidates(CitizenComponent* citizen, WorkCandidateSet& set);
    // TryCandidates over every job of the map in priority order: the order is kept between
    // searches until a job is filed, unfiled or moved, and the jobs that refused in this step
    // are left out of it until the step ends.
    bool TryByPriority(CitizenComponent* citizen, const JobMap& map);
    void CollectByPriority(const ComponentEntity* filter, const JobMap& map, WorkCandidateSet& set) const;
    void CollectByDistance(const CitizenComponent* citizen, const ComponentEntity* filter, const JobMap& map,
                           WorkCandidateSet& set) const;
    bool TryWorkById(CitizenComponent* citizen, int32 jobId, bool allowTakeOver);
    // One job asked as TryWorkById asks it without take-over: the answer of its Assign, or NotNow
    // when it was refused earlier in this tick (stamping it on NotNow).
    int32 AskJob(Work* job, CitizenComponent* citizen);
    // A job's quick refusal goods may have changed (see Work::GetQuickRefusalGoods).
    void NoteQuickAnswer(int32 jobId);
    // Whether every quick refusal goods the priority orders keep is the job's own (tests).
    bool KeptQuickAnswersHold();

    // ---- Saved form. Reading needs the entities to be read already (the orphan sweep).
    bool Persist(IO::Stream& stream);

    // ---- State
    uint32 GetSearchTick() const { return m_searchTick; }
    System::Time GetWorkClock() const { return m_workClock; }
    System::Time* GetWorkClockPointer() { return &m_workClock; }
    int32 GetNextJobId() const { return m_nextJobId; }
    int32 GetNextPriorityKey() const { return m_nextPriorityKey; }
    void SetNextJobId(int32 id) { m_nextJobId = id; }
    int32 GetJobCount() const { return static_cast<int32>(m_jobs.size()); }
    const OwnedJobMap& GetJobs() const { return m_jobs; }
    const JobMap& GetKindMap(int32 kind) const { return m_kinds[kind - 1]; }
    // The jobs filed under a profession; null when it has none.
    const JobMap* GetProfessionJobs(const Profession* profession) const;
    // The priority set, key -> job id.
    const std::map<int32, int32>& GetPrioritySet() const { return m_priorities; }

private:
    struct ProfessionJobs {
        const Profession* profession = nullptr;
        JobMap jobs;
    };
    static uint64 ProfessionOrder(const Profession* profession);
    JobMap* FindProfessionJobs(const Profession* profession);
    JobMap& ProfessionJobsFor(const Profession* profession);
    // Takes the job out of every map but the job map.
    void Unfile(Work* job);
    bool SerializeMaps(IO::Serializer& s, int32 version);
    // Reading, made collects the jobs the read recreated.
    void SerializeJobMap(IO::Serializer& s, JobMap& map, const char* label, std::vector<Work*>* made = nullptr);
    void AfterRead(int32 version);
    void SweepOrphans();
    // After a read: each job's site is the entity whose work part offers it, of the kind the
    // job works on. Fails the read naming the job and the entity otherwise.
    void CheckSites(IO::Serializer& s) const;
    const WorkServices& Services() const { return WorkServices::GetCurrent(); }
    // Any change to which jobs the maps hold or to a job's key.
    void Refiled() { ++m_filings; }

    // A map's jobs in priority order as a search saw them; skip[i] leads past the entries that
    // are gone or refused in this step (skip[i] == i for an entry still to ask).
    // goods[i] is the list[i] job's quick refusal goods, kept beside the list so that the
    // step's first search passes the piles no store takes without reading them; at[id] is the
    // job's place in the list, as (id, place) pairs by id.
    struct PriorityOrder {
        const JobMap* map = nullptr;
        uint32 tick = 0;
        uint64 filings = 0;
        std::vector<WorkCandidate> list;
        std::vector<int32> skip;
        std::vector<const ComponentDescription*> goods;
        std::vector<std::pair<int32, int32>> at;
        int32 Next(int32 i);
    };
    PriorityOrder& OrderFor(const JobMap& map);
    // Reads again the quick refusal goods of the jobs noted since the orders last read them.
    void ReadQuickAnswers();
    std::vector<int32> m_quickNoted;
    std::vector<std::unique_ptr<PriorityOrder>> m_orders;
    // A map's jobs by their site, each list in id order: a search among one building's jobs
    // reads its list instead of every job of the map. Made for a map at its first such search,
    // then kept in step by every filing and unfiling; a read drops them all.
    struct SiteJobs {
        const JobMap* map = nullptr;
        std::unordered_map<const ComponentEntity*, std::vector<Work*>> bySite;
    };
    // The jobs of the map at the site (none for a site without any).
    const std::vector<Work*>& JobsAt(const JobMap& map, const ComponentEntity* site) const;
    SiteJobs* FindSiteJobs(const JobMap& map) const;
    void FileAtSite(const JobMap& map, Work* job);
    void UnfileAtSite(const JobMap& map, Work* job);
    mutable std::vector<std::unique_ptr<SiteJobs>> m_siteJobs;
    uint64 m_filings = 0;

    int32 m_nextJobId = 0;
    int32 m_nextPriorityKey = 0;
    uint32 m_searchTick = 1;
    std::map<int32, int32> m_priorities;   // key -> job id, unique by key
    OwnedJobMap m_jobs;   // map 0: every registered job
    // The same jobs by id for lookups: a search looks up every job it asks.
    std::unordered_map<int32, Work*> m_byId;
    // Orphans found by a load: the load's scope still lists them, so they die at the next step.
    std::vector<std::unique_ptr<Work>> m_swept;
    JobMap m_kinds[WorkLimits::KindCount];
    std::map<uint64, ProfessionJobs> m_professions;   // by the profession's load serial
    System::Time m_workClock;
};
