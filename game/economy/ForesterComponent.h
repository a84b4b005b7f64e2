#pragma once
// The forester's lodge: a producer whose job plants the description's tree kind on free ground
// within its radius and fells grown trees there. The player switches planting and cutting apart;
// while the lodge produces, at least one of them stays on.
#include <memory>

#include "game/economy/WildlifeLimits.h"
#include "game/entity/ComponentDescription.h"
#include "game/work/ResourceProduceComponent.h"
#include "object/ExternalPtr.h"

class ForesterDescription;

class ForesterComponent : public ResourceProduceComponent {
    OBJECT_TYPE(ForesterComponent)

    void Persist(IO::Stream& stream) override;
    std::unique_ptr<Work> CreateWork() override;
    // Options 1 (planting) and 2 (cutting): 3 on, 1 off; any other option 1.
    int32 GetToggleState(int32 option) override;
    int32 Toggle(int32 option) override;

    bool IsPlantingOn() const { return m_planting; }
    bool IsCuttingOn() const { return m_cutting; }
    const ForesterDescription* GetForester() const;

private:
    // Offers the job anew while producing (the switches changed what it may do).
    void RestartProduction();

    bool m_planting = true;
    bool m_cutting = true;
};

class ForesterDescription : public Description {
    OBJECT_RESOURCE_TYPE(ForesterDescription)

    int32 GetFileVersion() const override { return WildlifeLimits::ForesterFileVersion; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    Object::ExternalPtr<ComponentDescription> tree;
};
