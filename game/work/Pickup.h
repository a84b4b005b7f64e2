#pragma once
// Carries a pile lying on the ground into a citizen's hands; he then takes it to a storage as his
// next decision. One carrier also takes the free piles near it, as far as his hands allow. A pile
// larger than the carrier's room is taken in part: the rest waits for the next carrier. Task
// argument: 0 for the whole pile, else the part taken.
#include "game/work/Work.h"
#include "object/ExternalPtr.h"

class RawMaterialDescription;

class Pickup : public Work {
    OBJECT_TYPE(Pickup)

    enum State : int32 { Free = 0, OnTheWay = 1, PickedUp = 2 };

    Pickup() = default;
    Pickup(ComponentEntity* pile, const Profession* oldProfession);
    void Persist(IO::Stream& stream) override;

    int32 Assign(CitizenComponent* citizen, System::Time* clock) override;
    bool TakeOver(CitizenComponent* citizen, System::Time* clock) override;
    bool OnTaskDone(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void OnTaskAbandoned(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void CancelWorkers() override;
    bool PruneWorkers() override;
    const Profession* GetProfession() const override { return Services().general; }
    bool HasWorkers() const override { return m_worker != nullptr; }
    void AfterLoad(int32 managerVersion) override;
    bool RefusesAtOnce(const WorkAsker& asker) const override;

    int32 GetState() const { return m_state; }
    CitizenComponent* GetWorker() const { return m_worker; }
    void SendCarrier(CitizenComponent* worker) { SetState(OnTheWay, worker); }
    const ComponentDescription* GetQuickRefusalGoods() const override;

private:
    void SetState(int32 state, CitizenComponent* worker);
    int32 m_state = Free;
    CitizenComponent* m_worker = nullptr;
    Object::ExternalPtr<Profession> m_oldProfession;
    // The pile's goods, kept from the first quick answer: a pile's kind never changes, and every
    // search of a step may ask it.
    mutable const ComponentDescription* m_item = nullptr;
    mutable const RawMaterialDescription* m_goods = nullptr;
};
