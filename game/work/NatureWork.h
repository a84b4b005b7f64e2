#pragma once
// What the forester's, herbalist's and hunter's jobs share: the set of their current workers (each
// recorded when his chain is pushed and dropped when its task ends), the random points of the disc
// around the site that they search, and the lodge's pending pickups offered first.
#include "game/work/AutoPickupWork.h"

class NatureWork : public AutoPickupWork {
    OBJECT_TYPE(NatureWork)

    NatureWork() = default;
    explicit NatureWork(ComponentEntity* site) : AutoPickupWork(site) {}

    bool OnTaskDone(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void OnTaskAbandoned(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    // Clears the workers' stacks; each cancelled task end takes its worker out of the set.
    void CancelWorkers() override;
    bool PruneWorkers() override;
    const Profession* GetProfession() const override;
    bool HasWorkers() const override { return !m_workers.empty(); }

    const WorkerSet& GetWorkers() const { return m_workers; }
    int32 GetIdleCount() const { return m_idleCount; }

    // int(sqrt(r x r x pi)) tries for a disc of radius r.
    static int32 CountTries(int32 radius);
    // The work clock of the last search of the disc.
    System::Time GetSearchedAt() const { return m_searchedAt; }

protected:
    // The site's radius in cells (0 without a RadiusDescription).
    int32 GetRadius() const;
    // A random cell of the disc around the site tile that lies on the map, or -1 when the redraws
    // ran out (a disc almost entirely off the map).
    int32 SampleDiscCell(int32 radius) const;
    // True when the site's workers exceed its maximum (one more than the maximum is admitted).
    bool IsOverWorkerLimit();
    // Records the citizen as working this job.
    void Enlist(CitizenComponent& citizen);
    // Sends the citizen to remove the resource on the cell from the neighbour toward `from` (its
    // pile handed to the site's pickups) and enlists him; false when no neighbour connects.
    bool SendToRemove(CitizenComponent& citizen, ComponentEntity& resource, int32 cell, int32 from);
    // Offers the site's pending pickups: true when the citizen took one.
    bool TryPendingPickups(CitizenComponent& citizen);
    // The town stock row at its limit; shown on the site's status icon 2.
    bool CheckStockFull(int32 category);
    // A search found nothing: the worker waits while the fruitless searches in a row are at most
    // the tries of one search; past that he unloads what he carries, or is let go (Cannot).
    int32 WaitOrLetGo(CitizenComponent& citizen, int32 tries);
    // Whether to search the disc now: always while the worker is kept; once he has been let go,
    // only when the pause since the last search has passed (the answer cannot have changed much
    // sooner). Notes the clock of a search it allows.
    bool ShouldSearch(const System::Time* clock, int32 tries);
    // The saved parts of a forester's or herbalist's job (the searched-at clock from version 1).
    void SerializeOwn(IO::Serializer& s);

    WorkerSet m_workers;
    int32 m_idleCount = 0;
    System::Time m_searchedAt = System::Time::FromTicks(-1);
};
