#pragma once
// The fruit of a tree that bears: it ripens from 0 to 1 on a grown tree under the temperature
// response, rots back in frost, and after picking the tree rests until the year turns (a tree
// picked in the first seven months may bear again the same year). The orchard picks, tends
// (AdvanceBy) and reads the ripeness.
#include "game/economy/NatureLimits.h"
#include "game/entity/Component.h"

class ComponentDescription;
class FruitDescription;
class NaturalResourceComponent;

class FruitComponent : public Component {
    OBJECT_TYPE(FruitComponent)

    FruitComponent();

    void Persist(IO::Stream& stream) override;
    void OnCreate() override;
    System::String LinkParts() override;
    void SlowUpdate(const System::Time& elapsed) override;

    // Ripens as over fraction of the ripening time.
    void AdvanceBy(float fraction);
    // The fruit is taken: ripeness 0 and the tree marked picked.
    void Pick() {
        m_ripeness = 0.0f;
        m_harvested = true;
    }

    float GetRipeness() const { return m_ripeness; }
    void SetRipeness(float ripeness) { m_ripeness = ripeness; }
    bool IsHarvested() const { return m_harvested; }
    void SetHarvested(bool harvested) { m_harvested = harvested; }
    NaturalResourceComponent* GetNaturalResource() const { return m_resource; }
    const FruitDescription* GetFruitDescription() const;
    // The goods picked, or null.
    const ComponentDescription* GetFruit() const;

private:
    NaturalResourceComponent* m_resource = nullptr;   // sibling on the same entity
    float m_ripeness = 0.0f;
    bool m_harvested = false;
};
