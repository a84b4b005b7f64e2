/*
 * Ties an entity to its one job in the WorkManager. The component holds only the job's id and
 * looks it up at each use, so a job removed elsewhere simply reads as no work. Withdrawing saves
 * the job's priority key, which the next offer can use to keep the place in the queue. The worker
 * limit comes from the description, scaled by the footprint if asked, and is cached.
 */
#include "game/work/WorkComponent.h"

#include <algorithm>

#include "game/data/ResourceField.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/StatusIconComponent.h"
#include "game/town/MapComponent.h"
#include "game/work/Work.h"
#include "game/work/WorkManager.h"
#include "io/Serializer.h"

OBJECT_REGISTER(WorkComponent, "Component");
OBJECT_REGISTER(WorkDescription, "Description");

Object::Type WorkDescription::GetComponentType() const { return WorkComponent::GetStaticType(); }

bool WorkDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    s.Serialize(maxWorkers, "maxWorkers");
    DataField::Check(s, maxWorkers >= 0, "maxWorkers", System::String::Format("must not be negative, not %i", maxWorkers));
    s.Serialize(lowestCount, "lowestCount");
    s.Serialize(highestCount, "highestCount");
    s.Serialize(scaleByArea, "scaleByArea");
    s.Serialize(areaPerWorker, "areaPerWorker");
    // Scaling divides by the area per worker.
    DataField::Check(s, areaPerWorker > 0, "areaPerWorker", System::String::Format("must be above 0, not %i", areaPerWorker));
    s.Serialize(panelFlag, "panelFlag");
    return !s.HasFailed();
}

WorkComponent::WorkComponent() { SetHooks(EntityLimits::Hook::AddToWorld | EntityLimits::Hook::RemoveFromWorld); }

// Overwrites the cached limit, including one set through SetMaxWorkers before the entity entered
// the world.
void WorkComponent::OnAddToWorld() { m_maxWorkers = ComputeMaxWorkers(); }

void WorkComponent::OnRemoveFromWorld() {
    if (HasWork()) WithdrawWork();
}

// The old job goes first even when the new one is null, so offering null leaves the entity without
// work.
void WorkComponent::OfferWork(int32 kindMask, bool keepPriority, std::unique_ptr<Work> job) {
    if (HasWork()) WithdrawWork();
    WorkManager* manager = WorkServices::GetCurrent().work;
    if (!manager || !job) return;
    // Must follow the withdrawal above, which stores the old job's key in m_keptKey; that is how a
    // replacement inherits the place.
    const bool keep = keepPriority && m_keptKey != WorkLimits::NoKeptKey;
    m_jobId = manager->AddWork(std::move(job), kindMask, keep, m_keptKey);
    // Read back because the manager may have changed the key: a kept 5 that is already taken
    // becomes 4.
    if (const Work* registered = manager->GetWork(m_jobId)) m_keptKey = registered->GetPriorityKey();
}

void WorkComponent::WithdrawWork() {
    WorkManager* manager = WorkServices::GetCurrent().work;
    Work* job = manager ? manager->GetWork(m_jobId) : nullptr;
    if (!job) return;
    // Copied before RemoveWork destroys the job. MoveToFront may have changed the key since the
    // offer.
    m_keptKey = job->GetPriorityKey();
    manager->RemoveWork(m_jobId);
    if (ComponentEntity* owner = GetOwner())
        if (auto* icon = owner->GetComponent<StatusIconComponent>()) {
            icon->SetStatus(WorkLimits::IconOutputFull, false);
            icon->SetStatus(WorkLimits::IconNotProducing, false);
        }
}

Work* WorkComponent::GetWork() const {
    WorkManager* manager = WorkServices::GetCurrent().work;
    return manager ? manager->GetWork(m_jobId) : nullptr;
}

bool WorkComponent::HasWork() const { return GetWork() != nullptr; }

bool WorkComponent::HasWorkers() const {
    const Work* job = GetWork();
    return job && job->HasWorkers();
}

int32 WorkComponent::ComputeMaxWorkers() const {
    const auto* d = GetDescriptionAs<WorkDescription>();
    if (!d) return 0;
    if (!d->scaleByArea) return d->maxWorkers;
    const ComponentEntity* owner = GetOwner();
    const MapComponent* footprint = owner ? owner->GetComponent<MapComponent>() : nullptr;
    int32 w = 0, h = 0;
    if (footprint) footprint->GetSize(w, h);
    const int32 perWorker = d->areaPerWorker > 0 ? d->areaPerWorker : 1;
    // With maxWorkers 4 and areaPerWorker 100, a 10 x 5 footprint gives 50 / 100 * 4 + 1 = 3, and
    // 10 x 10 gives 5, cut to 4. Without a footprint the result is 1.
    const int32 n = static_cast<int32>(static_cast<float>(w * h) / static_cast<float>(perWorker) *
                                           static_cast<float>(d->maxWorkers) + 1.0f);
    // The cap is tested before the minimum of 1, so a maxWorkers of 0 stays 0.
    return n > d->maxWorkers ? d->maxWorkers : std::max(n, 1);
}

int32 WorkComponent::GetMaxWorkers() {
    // Zero doubles as "not computed yet", so an entity that admits no workers recomputes at each
    // call.
    if (m_maxWorkers == 0) m_maxWorkers = ComputeMaxWorkers();
    return m_maxWorkers;
}

void WorkComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, WorkLimits::WorkComponentVersion);
    const int32 version = s.GetVersion();
    s.Serialize(m_jobId, "jobId");
    // Older blocks hold a bool at this position. It must be read, though unused, or the fields
    // after it would be read from the wrong place.
    if (version < WorkLimits::WorkComponentDropsBoolBefore) {
        bool dropped = false;
        s.Serialize(dropped, "dropped");
    }
    if (version >= WorkLimits::WorkComponentMaxWorkersSince) s.Serialize(m_maxWorkers, "maxWorkers");
    if (version >= WorkLimits::WorkComponentKeptKeySince) s.Serialize(m_keptKey, "keptKey");
}
