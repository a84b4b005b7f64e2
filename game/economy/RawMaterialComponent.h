#pragma once
// A pile of goods on the ground. It offers a pickup job so that a carrier brings it to a storage,
// and rots away once it has lain longer than a game year. Its template is the goods' own (which
// also holds a work component, a map component and a model component).
#include "game/entity/Component.h"
#include "object/ExternalPtr.h"
#include "system/Time.h"

class Profession;
class RawMaterialDescription;

class RawMaterialComponent : public Component {
    OBJECT_TYPE(RawMaterialComponent)

    RawMaterialComponent();

    void Persist(IO::Stream& stream) override;
    void OnCreate() override;
    void OnAddToWorld() override;
    void SlowUpdate(const System::Time& elapsed) override;

    // Puts the pile's entity on a map cell with a yaw in degrees (footprint 1 x 1, model on the
    // ground). False, and nothing moved, without a map or a map or model component.
    bool PlaceAt(int32 cell, float yaw);

    int32 GetQuantity() const { return m_quantity; }
    // Every creator of a pile sets the quantity and forgets the profession at once.
    void SetQuantity(int32 quantity) {
        m_quantity = quantity;
        m_profession = nullptr;
    }
    const Profession* GetProfession() const { return m_profession.Get(); }
    System::Time GetAge() const { return m_age; }
    const RawMaterialDescription* GetGoods() const;
    // The pile leaves the world with nobody taking it (it rotted, or something took its cell):
    // its goods leave the town's books as used, so that the books still match the stock.
    void Discard();

private:
    int32 m_quantity = 0;
    Object::ExternalPtr<Profession> m_profession;
    System::Time m_age;
};
