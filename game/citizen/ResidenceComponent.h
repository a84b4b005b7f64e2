#pragma once
// A home: a fixed number of households, each the members of one family, parentless members
// first and men first. Citizens move in and out only through their own SetHome. While the
// building operates it burns fuel when the weather is cold and its warmth has run out, plays the
// fireplace while anyone lives there, and has its stock carried away once it stands empty.
#include <vector>

#include "game/entity/ControllerComponent.h"
#include "game/entity/StateNode.h"

class CitizenComponent;
class StorageComponent;

class ResidenceDescription : public Description {
    OBJECT_RESOURCE_TYPE(ResidenceDescription)

    int32 GetFileVersion() const override;
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    // Every value comes from the file.
    int32 householdCount = 0;
    int32 personsPerHousehold = 0;
    float warmEnoughTemperature = 0.0f;   // degrees Fahrenheit
    float warmthPerFuel = 0.0f;           // seconds
};

class ResidenceComponent : public ControllerComponent {
    OBJECT_TYPE(ResidenceComponent)

    using Household = std::vector<CitizenComponent*>;

    ResidenceComponent();
    void Persist(IO::Stream& stream) override;
    void OnCreate() override;
    void OnRemoveFromWorld() override;
    int32 GetInitialState() const override { return 2; }
    StateNode& GetStateNode() override { return m_node; }
    static bool SetupStates();

    // Only CitizenComponent::SetHome calls these.
    void AddResident(int32 slot, CitizenComponent* citizen);
    void RemoveResident(int32 slot, CitizenComponent* citizen);
    // Everyone moves out; ends because each move-out takes the member (and its children) away.
    void Evict();

    bool IsHouseholdFull(int32 slot) const;
    int32 GetResidentCount() const;
    int32 GetOccupiedHouseholds() const;
    int32 GetEmptyHouseholds() const;
    int32 GetAvailableFood() const;
    int32 GetAvailableFuel() const;
    bool IsWarm() const;

    // The periodic update of the operating state.
    void OperatingUpdate(System::Time dt);
    void EnterOperating();
    void EnterRemoval();

    System::Time warmthTimer;
    std::vector<Household> households;

private:
    const ResidenceDescription* Desc() const { return GetDescriptionAs<ResidenceDescription>(); }
    StorageComponent* GetStorage() const;
    int32 GetAvailableWithFlag(uint32 flag) const;
    // The larder's food and fuel, counted again only after its goods changed.
    void CountLarder(const StorageComponent& storage) const;
    void SetIcon(uint32 bit, bool on) const;
    void StartFireplace() const;
    void StopFireplace() const;
    void BurnFuel();
    void UpdateClearing();
    void WithdrawClearing();
    // Drops members that did not resolve when the home was read.
    void PurgeMissing();
    // Tells the town a household may have emptied, for its home search.
    void NoteVacancy() const;

    TableStateNode<ResidenceComponent> m_node;
    mutable uint64 m_larderStamp = 0;
    mutable int32 m_larderFood = 0;
    mutable int32 m_larderFuel = 0;
};
