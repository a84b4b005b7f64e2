#pragma once
// The component through which an entity offers its one current job. It remembers the id of the
// job it offered (not reset on withdrawal: HasWork tells whether it is still registered), keeps
// a withdrawn job's priority key for the next offer, and caches how many workers the entity
// admits.
#include "game/entity/Component.h"
#include <memory>

#include "game/work/WorkLimits.h"

class Work;

class WorkDescription : public Description {
    OBJECT_RESOURCE_TYPE(WorkDescription)

    int32 GetFileVersion() const override { return WorkLimits::WorkDescriptionFileVersion; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    int32 maxWorkers = 0;
    int32 lowestCount = 1;     // the work-place panel's lowest settable count
    int32 highestCount = 100;  // and its highest
    bool scaleByArea = false;
    int32 areaPerWorker = 1;   // footprint cells per worker when scaling; above 0
    bool panelFlag = false;
};

class WorkComponent : public Component {
    OBJECT_TYPE(WorkComponent)

    WorkComponent();
    void OnAddToWorld() override;
    void OnRemoveFromWorld() override;
    int32 GetToggleState(int32 /*kind*/) override { return 0; }
    int32 Toggle(int32 /*kind*/) override { return 0; }
    void Persist(IO::Stream& stream) override;

    // Registers the job as the entity's job (the previous one is withdrawn first). The manager
    // owns the job from here on; without a manager the job is dropped.
    void OfferWork(int32 kindMask, bool keepPriority, std::unique_ptr<Work> job);
    void WithdrawWork();
    bool HasWork() const;
    bool HasWorkers() const;
    // The registered job, or null.
    Work* GetWork() const;
    int32 ComputeMaxWorkers() const;
    // The cached maximum, computed on first use.
    int32 GetMaxWorkers();
    void SetMaxWorkers(int32 n) { m_maxWorkers = n; }

    int32 GetJobId() const { return m_jobId; }
    int32 GetKeptPriorityKey() const { return m_keptKey; }
    // The next offer takes this place in the queue (a pile left where a harvest job stood).
    void KeepPriorityKey(int32 key) { m_keptKey = key; }
    int32 GetCachedMaxWorkers() const { return m_maxWorkers; }

private:
    int32 m_jobId = -1;
    int32 m_keptKey = WorkLimits::NoKeptKey;
    int32 m_maxWorkers = 0;
};
