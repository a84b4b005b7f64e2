#pragma once
// Goods moving between piles, storages and carriers: lift a pile, take reserved goods out of a
// storage, deliver carried goods (elsewhere or on the ground when the target is full), use goods
// up, make new piles. What a citizen carries is the StorageComponent of its own entity.
//
// Goods are conserved: a reservation is released exactly once (by Start for what it handles, by
// Cancel for the rest). Goods put on the ground that find no free cell within reach are lost
// (counted as used up): kept in hand they would come back to the ground at every delivery.
#include <vector>

#include "game/citizen/Action.h"

class CitizenComponent;
class ComponentDescription;
class StorageComponent;

inline constexpr int32 PickupRawMaterialVersion = 0;
inline constexpr int32 PickupStoredRawMaterialVersion = 0;
inline constexpr int32 DropOffRawMaterialVersion = 0;
inline constexpr int32 ConsumeRawMaterialVersion = 2;
inline constexpr int32 CreateRawMaterialVersion = 1;

struct GoodsAmount {
    const ComponentDescription* itemType = nullptr;
    int32 amount = 0;
    bool settled = false;   // the reservation is released (not saved: a loaded entry is open)
};

// The carrier's own storage and its free room (space units).
namespace Carried {
StorageComponent* StorageOf(const CitizenComponent* citizen);
int32 FreeSpace(const CitizenComponent* citizen);
int32 Available(const CitizenComponent* citizen, const ComponentDescription* itemType);
int32 Total(const CitizenComponent* citizen);
int32 SpacePerUnit(const ComponentDescription* itemType);
// Reserved count of the entry changed by delta, never below 0.
void Reserve(StorageComponent* storage, const ComponentDescription* itemType, int32 delta);
}  // namespace Carried

class PickupRawMaterial : public Action {
    OBJECT_TYPE(PickupRawMaterial)

    PickupRawMaterial() = default;
    PickupRawMaterial(CitizenComponent* carrier, ComponentEntity* pile) : m_carrier(carrier), m_pile(pile) {}

    void Persist(IO::Stream& stream) override;
    int32 Start(ActionStack& stack) override;
    void ListTargets(ActionTargets& out) const override;

    ComponentEntity* GetPile() const { return m_pile; }

private:
    CitizenComponent* m_carrier = nullptr;
    ComponentEntity* m_pile = nullptr;
};

class PickupStoredRawMaterial : public Action {
    OBJECT_TYPE(PickupStoredRawMaterial)

    PickupStoredRawMaterial() = default;
    // With an item type: an amount of 0 or less is what the carrier has room for; cut to what the
    // source has available; reserved at the source.
    PickupStoredRawMaterial(CitizenComponent* carrier, ComponentEntity* source, const ComponentDescription* itemType,
                            int32 amount, bool partial);

    // Reserves amount more of the type at the source and lists it.
    void AddMaterial(const ComponentDescription* itemType, int32 amount);

    void Persist(IO::Stream& stream) override;
    int32 Start(ActionStack& stack) override;
    void Cancel() override;
    void ListTargets(ActionTargets& out) const override;

    const std::vector<GoodsAmount>& GetList() const { return m_list; }
    bool IsPartial() const { return m_partial; }
    ComponentEntity* GetSource() const { return m_source; }

private:
    CitizenComponent* m_carrier = nullptr;
    ComponentEntity* m_source = nullptr;
    std::vector<GoodsAmount> m_list;
    bool m_partial = false;
};

class DropOffRawMaterial : public Action {
    OBJECT_TYPE(DropOffRawMaterial)

    DropOffRawMaterial() = default;
    // Null target: the ground. Null type: every type carried. Amount -1: all of it.
    DropOffRawMaterial(CitizenComponent* carrier, ComponentEntity* target, const ComponentDescription* itemType,
                       int32 amount, bool lookElsewhere)
        : m_lookElsewhere(lookElsewhere), m_amount(amount), m_itemType(itemType), m_carrier(carrier), m_target(target) {}

    void Persist(IO::Stream& stream) override;
    int32 Start(ActionStack& stack) override;
    void Cancel() override;
    void ListTargets(ActionTargets& out) const override;

    ComponentEntity* GetTarget() const { return m_target; }
    const ComponentDescription* GetItemType() const { return m_itemType; }
    int32 GetAmount() const { return m_amount; }
    bool LooksElsewhere() const { return m_lookElsewhere; }

private:
    enum class Delivery { Done, Walking, Failed };
    Delivery Deliver(ActionStack& stack, const ComponentDescription* itemType);
    void DropAllOnGround();

    bool m_lookElsewhere = false;
    int32 m_amount = -1;
    const ComponentDescription* m_itemType = nullptr;
    CitizenComponent* m_carrier = nullptr;
    ComponentEntity* m_target = nullptr;
};

// Puts goods of a carrier on the ground next to it; what finds no free cell stays carried.
// Returns the amount dropped.
int32 DropCarriedOnGround(CitizenComponent* carrier, const ComponentDescription* itemType, int32 n);

class ConsumeRawMaterial : public Action {
    OBJECT_TYPE(ConsumeRawMaterial)

    ConsumeRawMaterial() = default;
    explicit ConsumeRawMaterial(ComponentEntity* holder, bool reserved = false) : m_holder(holder), m_reserved(reserved) {}
    ConsumeRawMaterial(ComponentEntity* holder, const ComponentDescription* itemType, bool reserved);

    void AddItem(const ComponentDescription* itemType, int32 amount);

    void Persist(IO::Stream& stream) override;
    int32 Start(ActionStack& stack) override;
    void Cancel() override;
    void ListTargets(ActionTargets& out) const override { out.Add(m_holder); }

    const std::vector<GoodsAmount>& GetList() const { return m_list; }
    ComponentEntity* GetHolder() const { return m_holder; }
    bool IsReserved() const { return m_reserved; }

private:
    ComponentEntity* m_holder = nullptr;
    std::vector<GoodsAmount> m_list;
    bool m_reserved = false;
};

// What a production step makes.
struct CreateOrder {
    const ComponentDescription* itemType = nullptr;
    float multiplier = 1.0f;
    ComponentEntity* workplace = nullptr;
    int32 spaceLimit = 0;
    int32 cell = -1;
    bool search = false;
};

class CreateRawMaterial : public Action {
    OBJECT_TYPE(CreateRawMaterial)

    CreateRawMaterial() = default;
    CreateRawMaterial(CitizenComponent* worker, const CreateOrder& order);

    void Persist(IO::Stream& stream) override;
    int32 Start(ActionStack& stack) override;
    void ListTargets(ActionTargets& out) const override;

    const ComponentDescription* GetItemType() const { return m_itemType; }
    bool IsSearching() const { return m_search; }
    float GetMultiplier() const { return m_multiplier; }
    int32 GetCell() const { return m_cell; }
    int32 GetSpaceLimit() const { return m_spaceLimit; }
    ComponentEntity* GetWorkplace() const { return m_workplace; }

private:
    const ComponentDescription* m_itemType = nullptr;
    CitizenComponent* m_worker = nullptr;
    ComponentEntity* m_workplace = nullptr;
    int32 m_spaceLimit = 0;
    int32 m_cell = -1;
    float m_multiplier = 1.0f;
    bool m_search = false;
    bool m_tracked = true;
};
