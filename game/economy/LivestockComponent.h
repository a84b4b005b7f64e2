#pragma once
// A kept animal: the link to its pasture and the pace at which it adds to the pasture's
// production counter. An animal without a pasture (bought, or let go) waits in the town's list of
// free livestock until a pasture of its kind with room adopts it.
#include "game/entity/ComponentDescription.h"
#include "game/entity/Component.h"
#include "object/ExternalPtr.h"

class PastureComponent;

class LivestockDescription : public Description {
    OBJECT_RESOURCE_TYPE(LivestockDescription)
    int32 GetFileVersion() const override;
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    // What the animal gives (wool, milk, eggs); none: nothing.
    Object::ExternalPtr<ComponentDescription> product;
    float productionMonths = 1.0f;
};

class LivestockComponent : public Component {
    OBJECT_TYPE(LivestockComponent)

    LivestockComponent();
    void OnAddToWorld() override;
    void OnRemoveFromWorld() override;
    System::String LinkParts() override;
    void SlowUpdate(const System::Time& elapsed) override;
    void Persist(IO::Stream& stream) override;

    void SetPasture(PastureComponent* pasture);
    PastureComponent* GetPasture() const { return m_pasture; }
    // The animal keeps to its pasture's footprint; nothing without a pasture.
    void ApplyPastureWindow();
    System::Time GetProductionTime() const { return m_productionTime; }

private:
    PastureComponent* m_pasture = nullptr;
    System::Time m_productionTime;
};
