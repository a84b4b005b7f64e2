/*
 * Owns the registered jobs and files each under its id, its priority key, its kinds and its
 * profession. AddWork enters a job in all these indexes and Unfile takes it out of the key, kind
 * and profession ones, so a new index needs a change in both. A lower key means an earlier place
 * in the queue. Changes to the filing call Refiled. WorkCandidateSet gathers jobs and puts them in
 * queue order when read.
 */
#include "game/work/WorkManager.h"

#include <algorithm>

#include "game/data/Profession.h"

// Only appends; sorting waits for GetSorted, so a run of adds costs one sort. The same job may be
// added twice.
void WorkCandidateSet::Add(Work* job, int32 key) {
    m_entries.push_back({job, key, job->GetJobId()});
    m_sorted = false;
}

// Ties on the key are settled by job id, read through the pointer, so the added jobs must still
// exist here. Sorting puts repeats side by side, which std::unique needs. The key is the one given
// to Add; a later MoveToFront doesn't reach it.
const std::vector<WorkCandidate>& WorkCandidateSet::GetSorted() {
    if (!m_sorted) {
        auto less = [](const WorkCandidate& a, const WorkCandidate& b) {
            if (a.key != b.key) return a.key < b.key;
            return a.job->GetJobId() < b.job->GetJobId();
        };
        std::sort(m_entries.begin(), m_entries.end(), less);
        auto same = [](const WorkCandidate& a, const WorkCandidate& b) { return a.key == b.key && a.job == b.job; };
        m_entries.erase(std::unique(m_entries.begin(), m_entries.end(), same), m_entries.end());
        m_sorted = true;
    }
    return m_entries;
}

WorkManager::WorkManager() = default;

WorkManager::~WorkManager() = default;

// Jobs without a profession share order 0.
uint64 WorkManager::ProfessionOrder(const Profession* profession) {
    return profession ? profession->GetOrderSerial() : 0;
}

WorkManager::JobMap* WorkManager::FindProfessionJobs(const Profession* profession) {
    auto it = m_professions.find(ProfessionOrder(profession));
    // The pointer is compared as well, so an entry with the same serial but another profession
    // counts as not found. Unlike ProfessionJobsFor, this never creates an entry.
    return it != m_professions.end() && it->second.profession == profession ? &it->second.jobs : nullptr;
}

WorkManager::JobMap& WorkManager::ProfessionJobsFor(const Profession* profession) {
    ProfessionJobs& entry = m_professions[ProfessionOrder(profession)];
    entry.profession = profession;
    return entry.jobs;
}

const WorkManager::JobMap* WorkManager::GetProfessionJobs(const Profession* profession) const {
    return const_cast<WorkManager*>(this)->FindProfessionJobs(profession);
}

int32 WorkManager::AddWork(std::unique_ptr<Work> job, int32 kindMask, bool keepPriority, int32 priorityKey) {
    if (!job) return -1;
    // Ids wrap after the last one; an id still held by a long-lived job is skipped.
    int32 id = 0;
    for (;;) {
        id = ++m_nextJobId;
        // Once 0x7FFFFFFE is handed out the counter restarts, the next id is 1, and the increment
        // can't overflow.
        if (id >= WorkLimits::LastJobId) m_nextJobId = 0;
        if (!m_byId.count(id)) break;
    }
    int32 key = priorityKey;
    // A kept key steps down past taken ones: with 5 and 4 in use, a kept 5 becomes 3, ahead of
    // both. A fresh key steps up instead.
    if (keepPriority) {
        while (m_priorities.count(key)) --key;
    } else {
        key = m_nextPriorityKey++;
        while (m_priorities.count(key)) key = m_nextPriorityKey++;
    }
    Work* raw = job.get();
    raw->SetRegistration(id, key);
    raw->SetReferenceTime(m_workClock);
    m_priorities.emplace(key, id);
    m_jobs.emplace(id, std::move(job));
    m_byId[id] = raw;
    // Starts at 1, so bit 0 files nothing: mask 0x2001 enters only kind 13, at index 12.
    for (int32 k = 1; k <= WorkLimits::KindCount; ++k)
        if ((kindMask & (1 << k)) && m_kinds[k - 1].emplace(id, raw).second) FileAtSite(m_kinds[k - 1], raw);
    JobMap& trade = ProfessionJobsFor(raw->GetProfession());
    if (trade.emplace(id, raw).second) FileAtSite(trade, raw);
    Refiled();
    return id;
}

void WorkManager::Unfile(Work* job) {
    Refiled();
    const int32 id = job->GetJobId();
    for (JobMap& kind : m_kinds)
        if (kind.erase(id)) UnfileAtSite(kind, job);
    auto key = m_priorities.find(job->GetPriorityKey());
    // Erased only if the entry is this job's own, so another job's place is never lost.
    if (key != m_priorities.end() && key->second == id) m_priorities.erase(key);
    // The profession may have changed since filing (MoveProfession): look everywhere.
    if (JobMap* jobs = FindProfessionJobs(job->GetProfession()); jobs && jobs->erase(id)) {
        UnfileAtSite(*jobs, job);
        return;
    }
    for (auto& [order, entry] : m_professions)
        if (entry.jobs.erase(id)) UnfileAtSite(entry.jobs, job);
}

void WorkManager::RemoveWork(int32 jobId) {
    auto it = m_jobs.find(jobId);
    if (it == m_jobs.end()) return;
    Work* job = it->second.get();
    // Unfiling comes first so the job is out of the kind and profession lists while its workers
    // are cancelled. It stays in m_byId until then, so task ends can still find it by id.
    Unfile(job);
    job->PruneWorkers();
    job->CancelWorkers();
    // Cancelling may have let a task end remove the job already.
    it = m_jobs.find(jobId);
    if (it != m_jobs.end() && it->second.get() == job) {
        m_jobs.erase(it);
        m_byId.erase(jobId);
    }
}

void WorkManager::MoveToFront(int32 jobId) {
    Work* job = GetWork(jobId);
    if (!job) return;
    // One below the lowest key: with 3, 7 and 9 in use the job gets 2.
    const int32 key = m_priorities.empty() ? 0 : m_priorities.begin()->first - 1;
    auto old = m_priorities.find(job->GetPriorityKey());
    if (old != m_priorities.end() && old->second == jobId) m_priorities.erase(old);
    job->SetPriorityKey(key);
    m_priorities.emplace(key, jobId);
    Refiled();
}

void WorkManager::MoveProfession(int32 jobId, const Profession* from, const Profession* to) {
    Work* job = GetWork(jobId);
    if (!job) return;
    JobMap* old = FindProfessionJobs(from);
    // Does nothing if the job isn't filed under from. The job's own profession isn't touched here.
    if (!old || !old->erase(jobId)) return;
    UnfileAtSite(*old, job);
    JobMap& trade = ProfessionJobsFor(to);
    if (trade.emplace(jobId, job).second) FileAtSite(trade, job);
    Refiled();
}

Work* WorkManager::FindBySiteTile(int32 cell) const {
    // Walks all jobs, so the cost grows with their number; if several share the cell, the first in
    // map order is returned.
    for (const auto& [id, job] : m_jobs)
        if (job->GetSiteTile() == cell) return job.get();
    return nullptr;
}

Work* WorkManager::GetWork(int32 jobId) const {
    const auto it = m_byId.find(jobId);
    return it != m_byId.end() ? it->second : nullptr;
}

void WorkManager::PruneAll() {
    // Pruning runs over a copy of the pointers, so no iterator into m_jobs is open meanwhile. The
    // copies hold only while no prune deletes a job still to come.
    std::vector<Work*> jobs;
    jobs.reserve(m_jobs.size());
    for (const auto& [id, job] : m_jobs) jobs.push_back(job.get());
    for (Work* job : jobs) job->PruneWorkers();
}
