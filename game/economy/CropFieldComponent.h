#pragma once
// A fenced field sown with one crop a year. After its ground is cleared it waits for the sowing
// season (2), plants every tile (9), lets the crop grow while it is tended (10), harvests (11)
// and, once no plant is left, sends the entity back to clearing (21). One record per footprint
// cell keeps which plant stands where; a tile whose plant vanished counts as empty.
//
// The field offers one job at a time (PlantArea, TendArea, HarvestArea) through its
// WorkComponent; the jobs report back through OnWorkEvent and AbandonUnplantedTiles.
#include <vector>

#include "game/entity/ComponentDescription.h"
#include "game/entity/ControllerComponent.h"
#include "game/entity/StateNode.h"
#include "object/ExternalPtr.h"

class Map;
class NaturalResourceComponent;

class CropFieldDescription : public Description {
    OBJECT_RESOURCE_TYPE(CropFieldDescription)
    int32 GetFileVersion() const override;
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    // The share of the crop's growth time one tending adds.
    float tendingBoost = 0.0f;
};

struct CropTile {
    int32 cell = -1;
    int32 state = 0;
    ComponentEntity* plant = nullptr;
    NaturalResourceComponent* resource = nullptr;
    bool yields = false;
    // The plant (by creation serial) and resource last found to belong together: an entity keeps
    // its components, so the growing step need not look the resource up again. Not saved.
    uint64 checkedSerial = 0;
    const NaturalResourceComponent* checkedResource = nullptr;
};

class CropFieldComponent : public ControllerComponent {
    OBJECT_TYPE(CropFieldComponent)

    CropFieldComponent();
    void OnCreate() override;
    void Persist(IO::Stream& stream) override;
    System::String LinkParts() override;
    void Rebuild() override;
    int32 GetToggleState(int32 option) override;
    int32 Toggle(int32 option) override;
    void OnWorkEvent(int32 message, ComponentEntity* sender, int32 tile, int32 b) override;
    int32 GetInitialState() const override { return 2; }
    StateNode& GetStateNode() override { return m_node; }
    static bool SetupStates();

    // The crop panel's choice; the first choice switches the field on.
    void SetCrop(const ComponentDescription* crop);
    const ComponentDescription* GetCrop() const { return m_crop.Get(); }
    bool IsEnabled() const { return m_enabled; }
    bool Yields() const { return m_yields; }

    void RefreshTiles();
    float MeanGrowth();
    // The same, of tiles refreshed since the last change (the growing state's step has just done it).
    float MeanGrowthOfRefreshed() const;
    // The same for a window: tiles whose plant is gone count as empty, and nothing is updated.
    float MeanGrowthShown() const;
    void AbandonUnplantedTiles();
    const std::vector<CropTile>& GetTiles() const { return m_tiles; }
    int32 GetTileCount() const { return static_cast<int32>(m_tiles.size()); }
    // The current state, or the requested one when a change is pending; -1 without a machine.
    int32 GetFieldState() const;

    // State callbacks.
    static bool EnterWaiting(CropFieldComponent& c, StateMachine& m);
    static bool UpdateWaiting(CropFieldComponent& c, StateMachine& m, const System::Time& elapsed);
    static bool EnterPlanting(CropFieldComponent& c, StateMachine& m);
    static bool UpdatePlanting(CropFieldComponent& c, StateMachine& m, const System::Time& elapsed);
    static bool EnterGrowing(CropFieldComponent& c, StateMachine& m);
    static bool UpdateGrowing(CropFieldComponent& c, StateMachine& m, const System::Time& elapsed);
    static bool ExitWithdraw(CropFieldComponent& c, StateMachine& m);
    static bool EnterHarvesting(CropFieldComponent& c, StateMachine& m);
    static bool UpdateHarvesting(CropFieldComponent& c, StateMachine& m, const System::Time& elapsed);
    static bool TriggerPlant(CropFieldComponent& c, StateMachine& m, int32 trigger, int32 message);
    static bool TriggerHarvest(CropFieldComponent& c, StateMachine& m, int32 trigger, int32 message);

private:
    StateMachine* GetMachine() const;
    void StartPlanting(StateMachine& m);
    void BuildTiles();
    void Withdraw();
    int32 Count(int32 state) const;
    // A pickup of this field's own harvest is still waiting for its farmers.
    bool HasHarvestOnTheGround() const;
    // Whether a walker on one of the field's tiles can reach the cell (true for no cell).
    bool CanReachFromTiles(Map& map, int32 cell) const;

    TableStateNode<CropFieldComponent> m_node;
    bool m_enabled = false;
    bool m_yields = true;
    Object::ExternalPtr<ComponentDescription> m_crop;
    std::vector<CropTile> m_tiles;
};
