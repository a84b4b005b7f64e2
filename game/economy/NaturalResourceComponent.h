#pragma once
// A harvestable object standing on one map cell. It holds the growth value (1.0 grown; a plant
// grows on past it) and what its removal yields. Removal always takes the entity away; Harvest
// decides only whether a pile of its product is left on the cell. A plant that died or was
// struck is depleted: it falls (when its model has a fall animation) and then harvests itself
// with no harvester. The targeted and depleted marks live in the flags word and travel with it.
#include "game/economy/NatureLimits.h"
#include "game/entity/Component.h"

class ComponentDescription;
class NaturalResourceDescription;

class NaturalResourceComponent : public Component {
    OBJECT_TYPE(NaturalResourceComponent)

    NaturalResourceComponent();

    void Persist(IO::Stream& stream) override;
    // Runs only while a fall animation plays.
    void Update(const System::Time& step) override;

    // Plays the fall animation and harvests when it ends; without one, a depleted object turns
    // into its pile at once and a standing one stays.
    void StartFalling(int32 animation);
    void MarkDepleted();
    // Puts the object on the cell (jitter and yaw drawn from the game's generator). False, and
    // nothing moved, without a map, a cell on it, or a map or model component.
    bool PlaceAtCell(int32 cell);
    // Removes the entity and leaves the yield, if any, as a pile on its cell.
    void Harvest(ComponentEntity* harvester, bool counted);

    float GetGrowth() const { return m_growth; }
    void SetGrowth(float growth);
    bool IsEducatedHarvest() const { return m_educatedHarvest; }
    void SetEducatedHarvest(bool educated) { m_educatedHarvest = educated; }
    bool HasProduct() const { return m_hasProduct; }
    void SetHasProduct(bool has) { m_hasProduct = has; }
    bool IsTargeted() const { return (GetFlags() & NatureLimits::TargetedFlag) != 0; }
    void SetTargeted(bool targeted);
    bool IsDepleted() const { return (GetFlags() & NatureLimits::DepletedFlag) != 0; }
    void SetDepleted() { SetFlags(NatureLimits::DepletedFlag, 0); }

    // The cell of its map footprint (column + row x size), -1 without a map.
    int32 GetCell() const;
    const NaturalResourceDescription* GetNaturalResource() const;
    // The goods its removal drops, or null.
    const ComponentDescription* GetProduct() const;
    // The amount a removal would drop now (before the entity goes).
    int32 ComputeYield() const;

private:
    float m_growth = 1.0f;
    bool m_educatedHarvest = false;
    bool m_hasProduct = true;
};
