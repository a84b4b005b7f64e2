#pragma once
// A staffed building citizens attend: a school, a place of treatment or another service. Its work
// place holds the staff; this holds the attendees in joining order, up to the capacity. While it
// operates it keeps a staff member coming to its door and dismisses everyone when it stops
// serving.
#include <vector>

#include "game/entity/ControllerComponent.h"
#include "game/entity/StateNode.h"

class CitizenComponent;
class Profession;
class WorkPlaceComponent;

class AttendanceDescription : public Description {
    OBJECT_RESOURCE_TYPE(AttendanceDescription)

    int32 GetFileVersion() const override;
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    int32 capacity = 15;
};

class AttendanceComponent : public ControllerComponent {
    OBJECT_TYPE(AttendanceComponent)

    AttendanceComponent();
    void Persist(IO::Stream& stream) override;
    void OnRemoveFromWorld() override;
    System::String LinkParts() override;
    void SlowUpdate(const System::Time& elapsed) override;
    int32 GetToggleState(int32 index) override;
    int32 Toggle(int32 index) override;
    int32 GetInitialState() const override { return 2; }
    StateNode& GetStateNode() override { return m_node; }
    static bool SetupStates();

    bool CanAdmit(const CitizenComponent* citizen) const;
    bool AddAttendee(CitizenComponent* citizen);
    void RemoveAttendee(CitizenComponent* citizen);
    bool IsFull() const;
    bool IsKindFull() const;
    const Profession* GetProfession() const;
    void ReleaseAll();
    int32 GetCapacity() const;

    void EnterOperating();
    void EnterRemoval();
    void OperatingUpdate();

    std::vector<CitizenComponent*> attendees;

private:
    WorkPlaceComponent* GetWorkPlace() const;
    void SetIcon(uint32 bit, bool on) const;

    TableStateNode<AttendanceComponent> m_node;
};
