#pragma once
// A building that employs citizens: its workers in joining order, the profession they practise
// and the player's switch. While the building is a construction site it employs builders on as
// many slots as it has construction points; once complete it switches to the profession its
// description names, and moves its registered job with it. It files the building with the town
// under its current profession and drives the work status icons.
//
// A worker who dies with no laborer free to take up his trade leaves a vacancy: the work place
// keeps count of them and, while any is open, takes the next laborer the town has free (the same
// choice as at the death), so a lost woodcutter is replaced once a child comes of age or a worker
// is let go. Any worker who joins fills one; switching the place off or removing it drops them.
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
    void SlowUpdate(const System::Time& elapsed) override;

    // A worker died and nobody took up his trade here.
    void AddVacancy();
    // The player set this trade's numbers himself: the place drafts nobody on its own.
    void DropVacancies() { SetVacancies(0); }
    int32 GetVacancies() const { return m_vacancies; }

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
    // The slow update runs only while a vacancy is open.
    void SetVacancies(int32 n);

    TableStateNode<WorkPlaceComponent> m_node;
    int32 m_vacancies = 0;
};
