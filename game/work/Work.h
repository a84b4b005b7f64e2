#pragma once
// One offered job. A building (or the map, for a road cell) makes the job and hands it to the
// WorkManager, which owns it from then on and deletes it when it is withdrawn, finished or found
// orphaned after a load. A job never owns its site, its work component or its workers: it holds
// plain references, and learns of each worker's end through OnTaskDone / OnTaskAbandoned, which
// the task-end action of the worker's chain calls with the job id.
//
// Assign answers WorkLimits::Taken (the chain is queued), NotNow (skip this job for the rest of
// the search tick) or Cannot (not this citizen: the walk-range rule refused him).
#include <set>

#include "game/work/WorkLimits.h"
#include "game/work/WorkServices.h"
#include "object/Internal.h"
#include "system/Time.h"

namespace IO { class Serializer; }
class WorkComponent;

// The citizen a search asks jobs for, with what the jobs' quick answers read of him and of the
// town worked out once a search (and again only after some store's room, which his hands are
// part of, or the list of stores changed).
class WorkAsker {
public:
    explicit WorkAsker(const CitizenComponent& citizen);
    // No store takes one of the goods (the town's CanStoreAnywhere(item, 1), negated) and the
    // asker's hands are empty: a pile's quick refusal.
    bool RefusesPileOf(const ComponentDescription* item) const;

private:
    // Drops the answers kept when a stamp moved since they were worked out.
    void Current() const;
    void ReadCarrying() const;
    bool FindNoStore(const ComponentDescription* item) const;
    static constexpr int32 KeptItems = 8;
    const CitizenComponent& m_citizen;
    const uint64* m_list = nullptr;
    mutable uint64 m_roomAt = 0;
    mutable uint64 m_listAt = 0;
    mutable int8 m_carrying = -1;   // -1 unknown
    mutable const ComponentDescription* m_lastItem = nullptr;
    mutable bool m_lastNoStore = false;
    mutable int32 m_itemCount = 0;
    mutable const ComponentDescription* m_items[KeptItems] = {};
    mutable bool m_noStore[KeptItems] = {};
};

class Work : public Object::Internal {
    OBJECT_TYPE(Work)

    Work() = default;
    // Keeps the site, its footprint's centre cell and its work component.
    explicit Work(ComponentEntity* site);
    ~Work() override = default;

    // The base block; each job class writes it first, then its own.
    void Persist(IO::Stream& stream) override;

    virtual int32 Assign(CitizenComponent* citizen, System::Time* clock) = 0;
    virtual bool TakeOver(CitizenComponent* /*citizen*/, System::Time* /*clock*/) { return false; }
    // True when the whole job is finished.
    virtual bool OnTaskDone(CitizenComponent* worker, ComponentEntity* target, int32 flags) = 0;
    virtual void OnTaskAbandoned(CitizenComponent* worker, ComponentEntity* target, int32 flags) = 0;
    virtual void CancelWorkers() = 0;
    // True when no worker was dropped.
    virtual bool PruneWorkers() = 0;
    virtual const Profession* GetProfession() const = 0;
    virtual bool HasWorkers() const = 0;
    virtual void AfterLoad(int32 /*managerVersion*/) {}
    // True only when Assign would surely answer NotNow to the citizen, found more cheaply than
    // Assign finds it and changing nothing: a search asks every job that refuses once a step.
    virtual bool RefusesAtOnce(const WorkAsker& /*asker*/) const { return false; }
    // Goods G when, for now, pruning the workers changes nothing and RefusesAtOnce answers
    // exactly "no store takes one G and the asker's hands are empty" (null otherwise). A job
    // calls NoteQuickAnswer whenever this may have changed: searches keep the answers.
    virtual const ComponentDescription* GetQuickRefusalGoods() const { return nullptr; }

    // Whether the citizen's chain still ends in a task of this job (its argument when asked).
    bool FindWorkerTask(const CitizenComponent* citizen, int32* taskArgument = nullptr) const;
    // The walk-range rule between cells a and b.
    bool IsWithinReach(const CitizenComponent* citizen, int32 a, int32 b, System::Time* clock);

    ComponentEntity* GetSite() const { return m_site; }
    WorkComponent* GetWorkComponent() const { return m_workComponent; }
    int32 GetJobId() const { return m_jobId; }
    int32 GetPriorityKey() const { return m_priorityKey; }
    int32 GetSiteTile() const { return m_siteTile; }
    uint32 GetRefusedTick() const { return m_refusedTick; }
    System::Time GetWaitingTime() const { return m_waitingTime; }
    System::Time GetReferenceTime() const { return m_referenceTime; }
    int32 GetRefusalCount() const { return m_refusalCount; }

    // The WorkManager's bookkeeping.
    void SetRegistration(int32 jobId, int32 priorityKey) { m_jobId = jobId, m_priorityKey = priorityKey; }
    void SetPriorityKey(int32 key) { m_priorityKey = key; }
    void SetRefusedTick(uint32 tick) { m_refusedTick = tick; }
    void ResetReferenceTime() { m_referenceTime = System::Time(); }
    // A new job's waiting starts when it is registered.
    void SetReferenceTime(System::Time clock) { m_referenceTime = clock; }

protected:
    static const WorkServices& Services() { return WorkServices::GetCurrent(); }
    void NoteQuickAnswer() const;
    // A citizen's cell (-1 without services).
    static int32 CitizenCell(const CitizenComponent& citizen);
    // The ground point at the centre of a cell.
    static Math::Vector3 CellPoint(int32 cell);
    static int32 PointCell(const Math::Vector3& point);
    void SetSiteTile(int32 cell) { m_siteTile = cell; }

private:
    ComponentEntity* m_site = nullptr;
    WorkComponent* m_workComponent = nullptr;
    int32 m_jobId = -1;
    int32 m_priorityKey = 0;
    int32 m_siteTile = -1;
    uint32 m_refusedTick = 0;
    System::Time m_waitingTime;
    System::Time m_referenceTime;
    int32 m_refusalCount = 0;
};

// Citizens ordered by creation serial: a job's workers are walked in the same order every run.
struct CitizenOrder {
    bool operator()(const CitizenComponent* a, const CitizenComponent* b) const;
};
using WorkerSet = std::set<CitizenComponent*, CitizenOrder>;

// The saved form of a worker set: count, then each citizen reference (wrong types load as null
// and are dropped).
void SerializeWorkers(IO::Serializer& s, WorkerSet& workers, const char* label);
