#pragma once
// A building that employs citizens: its workers in joining order, the profession they practise
// and the player's switch. While the building is a construction site it employs builders on as
// many slots as it has construction points; once complete it switches to the profession its
// description names, and moves its registered job with it. It files the building with the town
// under its current profession and drives the work status icons.
//
// Every listed worker names this building as his work place (CitizenComponent::SetWorkplace keeps
// both sides in step); ReleaseWorkers nevertheless takes each worker off this list itself, so a
// stale back-reference can never keep the list from shrinking.
#include <vector>

#include "game/entity/ControllerComponent.h"
#include "game/entity/StateNode.h"
#include "object/ExternalPtr.h"

class CitizenComponent;
class Profession;
class WorkComponent;

class WorkPlaceDescription : public Description {
    OBJECT_RESOURCE_TYPE(WorkPlaceDescription)

    int32 GetFileVersion() const override;
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    const Profession* GetProfession() const { return profession.Get(); }

    Object::ExternalPtr<Profession> profession;   // the operating profession
    Object::ExternalPtr<Profession> second;       // read and kept
};

class WorkPlaceComponent : public ControllerComponent {
    OBJECT_TYPE(WorkPlaceComponent)

    WorkPlaceComponent();
    void Persist(IO::Stream& stream) override;
    void OnRemoveFromWorld() override;
    int32 GetInitialState() const override { return 0; }
    StateNode& GetStateNode() override { return m_node; }
    static bool SetupStates();

    void AddWorker(CitizenComponent* citizen);
    void RemoveWorker(CitizenComponent* citizen);
    void ReleaseWorkers();
    void SetWorkerSlots(int32 n);
    int32 GetWorkerSlots() const;
    void SetEnabled(bool on);
    void EnterConstruction();
    void EnterOperating();

    int32 GetWorkerCount() const { return static_cast<int32>(workers.size()); }
    bool HasRoom() const { return enabled && GetWorkerCount() < GetWorkerSlots(); }
    bool IsEmployee(const CitizenComponent* citizen) const;
    // The description's operating profession, or null.
    const Profession* GetOperatingProfession() const;

    // Read by the town registry and the interface.
    const Profession* profession = nullptr;
    bool enabled = true;
    std::vector<CitizenComponent*> workers;

private:
    WorkComponent* GetWork() const;
    void SetIcon(int32 bit, bool on) const;
    // Moves the first worker to another work place of his profession (or to none).
    void MoveFirstWorkerAway();

    TableStateNode<WorkPlaceComponent> m_node;
};
