#pragma once
// A pasture's job. While the pasture holds more animals than the player wants kept it sends
// workers to slaughter the oldest grown animal; otherwise it offers the piles on the drop points
// and sends workers to tend the animals. The pasture's pending pickups come first.
//
// Slaughterers are kept apart from the tenders (the worker limit counts tenders only), but they
// are recorded: withdrawing the job clears their chains and frees the animals they were after.
// They are saved with the job, so a slaughterer lost after a load still frees its animal.
#include <map>

#include "game/work/AutoPickupWork.h"

class AnimalComponent;
class PastureComponent;

class PastureWork : public AutoPickupWork {
    OBJECT_TYPE(PastureWork)

    PastureWork() = default;
    explicit PastureWork(ComponentEntity* site);
    void Persist(IO::Stream& stream) override;

    int32 Assign(CitizenComponent* citizen, System::Time* clock) override;
    bool OnTaskDone(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void OnTaskAbandoned(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void CancelWorkers() override;
    bool PruneWorkers() override;
    const Profession* GetProfession() const override;
    bool HasWorkers() const override { return !m_workers.empty() || !m_slaughterers.empty(); }

    const WorkerSet& GetWorkers() const { return m_workers; }
    const std::map<CitizenComponent*, ComponentEntity*, CitizenOrder>& GetSlaughterers() const { return m_slaughterers; }

private:
    PastureComponent* GetPasture() const;
    // Frees the animal when it still belongs to the pasture (it may be gone already).
    void Untarget(ComponentEntity* animal) const;
    // The animal while it still belongs to the pasture, else null.
    ComponentEntity* OwnAnimal(ComponentEntity* animal) const;
    int32 Slaughter(CitizenComponent* citizen, PastureComponent& pasture);
    int32 TendOrCollect(CitizenComponent* citizen);

    WorkerSet m_workers;
    std::map<CitizenComponent*, ComponentEntity*, CitizenOrder> m_slaughterers;
};
