#pragma once
// The trading post's job: each assignment sends one worker on one trip that moves the post's
// goods toward its stock targets, carrying a surplus away to a storage that takes it or fetching
// a short kind from a storage that holds it. Trips under way count toward the targets, so two
// workers never chase the same difference. Neither search ever picks the post itself.
//
// Trips are keyed by worker in creation order: positive amounts come to the post, negative ones
// leave it. A trip ends with its task report (at pickup when carried away, at drop-off when
// fetched) or when PruneWorkers finds its worker without the task.
#include <map>

#include "game/work/Work.h"

class TradeWork : public Work {
    OBJECT_TYPE(TradeWork)

    struct Trip {
        const ComponentDescription* itemType = nullptr;
        int32 amount = 0;
    };
    using Trips = std::map<CitizenComponent*, Trip, CitizenOrder>;

    TradeWork() = default;
    explicit TradeWork(ComponentEntity* post);
    void Persist(IO::Stream& stream) override;

    int32 Assign(CitizenComponent* citizen, System::Time* clock) override;
    bool OnTaskDone(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void OnTaskAbandoned(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void CancelWorkers() override;
    bool PruneWorkers() override;
    const Profession* GetProfession() const override;
    bool HasWorkers() const override { return !m_trips.empty(); }

    const Trips& GetTrips() const { return m_trips; }
    // Units of the kind under way: to the post (positive) or away from it (negative).
    int32 GetPlanned(const ComponentDescription* itemType) const;

private:
    int32 StartSurplusTrip(CitizenComponent& citizen, const ComponentDescription* itemType, int32 surplus);
    int32 StartShortageTrip(CitizenComponent& citizen, const ComponentDescription* itemType, int32 shortage);
    // A random work place of the post; false when it has none.
    bool PickPostPoint(Math::Vector3& point) const;

    Trips m_trips;
};
