#pragma once
// The staff job of an attendance building (school, chapel, tavern): one staff member at a time
// walks to the building's door and works there a moment. The job never finishes: each visit
// frees it again, and the building withdraws it when it stops serving.
#include "game/work/Work.h"

class LocationWork : public Work {
    OBJECT_TYPE(LocationWork)

    LocationWork() = default;
    explicit LocationWork(ComponentEntity* site) : Work(site) {}
    void Persist(IO::Stream& stream) override;

    int32 Assign(CitizenComponent* citizen, System::Time* clock) override;
    bool OnTaskDone(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void OnTaskAbandoned(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void CancelWorkers() override;
    bool PruneWorkers() override;
    const Profession* GetProfession() const override;
    bool HasWorkers() const override { return m_worker != nullptr; }

    CitizenComponent* GetWorker() const { return m_worker; }

private:
    CitizenComponent* m_worker = nullptr;
};
