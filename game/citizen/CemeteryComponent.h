#pragma once
// A fenced burial ground laid out in plots, every other interior line, keeping the way from the
// gate free. A death puts a grave on a free plot; a plot is free while its cell holds no grave.
// Demolishing the cemetery removes its graves with it.
#include <string>
#include <vector>

#include "game/entity/ControllerComponent.h"
#include "game/entity/StateNode.h"
#include "object/ExternalPtr.h"

class ComponentDescription;
class Map;

class CemeteryDescription : public Description {
    OBJECT_RESOURCE_TYPE(CemeteryDescription)

    int32 GetFileVersion() const override;
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    Object::ExternalPtr<ComponentDescription> tombstoneTemplate;
};

class CemeteryComponent : public ControllerComponent {
    OBJECT_TYPE(CemeteryComponent)

    CemeteryComponent();
    void Persist(IO::Stream& stream) override;
    void OnAddToWorld() override;
    void OnRemoveFromWorld() override;
    int32 GetInitialState() const override { return 2; }
    StateNode& GetStateNode() override { return m_node; }
    static bool SetupStates();

    // From a random plot, cyclically, the first whose cell holds no grave; -1 when none.
    int32 FindFreePlot() const;
    // A new grave on the plot cell; null when no grave could be made.
    ComponentEntity* AddGrave(int32 cell);
    ComponentEntity* AddGraveAtRandom();
    int32 CountOccupiedPlots() const;
    bool IsFull() const { return FindFreePlot() < 0; }
    // Plots from the footprint and the gate (the first part); once, when first placed.
    void LayOutPlots();

    void EnterOperating();
    void EnterRemoval();
    // Removes every grave standing on a plot.
    void RemoveGraves();
    // What is wrong with the saved plots, or empty: each must be a cell of the cemetery's own
    // rectangle on the map, and no two the same (a grave dug anywhere else would retype a cell
    // another entity stands on).
    std::string CheckPlots(const Map& map) const;

    std::vector<int32> plots;

private:
    bool HasGrave(int32 cell) const;
    void MakeFreeLand(int32 cell) const;

    TableStateNode<CemeteryComponent> m_node;
};
