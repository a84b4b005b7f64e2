#pragma once
// The hunter's lodge: a producer whose job sends hunters out within its radius. The lodge builds up
// hunting progress in proportion to how many of its worker slots are filled; a hunter may take an
// animal only once the progress has reached the description's hunting time, and the kill resets it.
#include <memory>

#include "game/economy/WildlifeLimits.h"
#include "game/entity/ComponentDescription.h"
#include "game/work/ResourceProduceComponent.h"

class HuntDescription;

class HuntComponent : public ResourceProduceComponent {
    OBJECT_TYPE(HuntComponent)

    HuntComponent();
    void Persist(IO::Stream& stream) override;
    void SlowUpdate(const System::Time& elapsed) override;
    std::unique_ptr<Work> CreateWork() override;

    bool IsReady() const;
    void ResetProgress() { m_progress = System::Time(); }
    System::Time GetProgress() const { return m_progress; }
    // Adds elapsed x employees / worker slots (nothing without slots or employees).
    void AddProgress(const System::Time& elapsed);
    const HuntDescription* GetHunt() const;

private:
    System::Time m_progress;
};

class HuntDescription : public Description {
    OBJECT_RESOURCE_TYPE(HuntDescription)

    int32 GetFileVersion() const override { return WildlifeLimits::HuntFileVersion; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    float huntingTime = 1.0f;   // months
};
