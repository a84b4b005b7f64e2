#pragma once
// Places one entity whose footprint is the rectangle the player drags, within the sizes its
// CreateDragDescription allows: crop fields, orchards, pastures and other areas of the player's
// choosing.
#include "collection/Array.h"
#include "game/entity/Description.h"
#include "game/session/Player.h"
#include "game/tools/DragTool.h"
#include "game/tools/ToolRefusal.h"
#include "object/ExternalPtr.h"

class ComponentDescription;
class MapDescription;
class Map;

class CreateDragDescription : public Description {
    OBJECT_RESOURCE_TYPE(CreateDragDescription)

    int32 GetFileVersion() const override { return 2; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override { return Object::Type(); }

    // Whether a cell may lie under the area: of an allowed class, free or replaceable, no road,
    // level enough and near height 0.
    bool CellAllowed(Map& map, int32 column, int32 row) const;
    ToolRefusal::CellRefusal WhyCellRefused(Map& map, int32 column, int32 row) const;

    uint32 terrainClassMask = 0;
    int32 maxWidth = 1;
    int32 maxHeight = 1;
    int32 minWidth = 1;
    int32 minHeight = 1;
    bool allowOccupied = false;
    Object::ExternalPtr<ComponentDescription> replaceable;
};

class DragPlacementTool : public DragTool {
    OBJECT_TYPE(DragPlacementTool)

    void Activate(ToolSetting* setting) override;
    void Deactivate(const ComponentDescription*) override {}
    void Update(const System::Time&, bool) override {}
    void Draw(Video::Context& context, bool overInterface) override;
    bool Commit(int32 startCell, int32 endCell) override;
    int32 Evaluate(int32 startCell, int32 endCell, DragEvaluation& out) override;

    // The cells Draw shows for a drag (the forced rectangle first); public for the tests.
    void BuildOverlay(int32 startCell, int32 endCell, Collection::Array<OverlayCell>& out) const;

    const CreateDragDescription* drag = nullptr;
    const MapDescription* mapDescription = nullptr;

private:
    Collection::Array<OverlayCell> m_cells;
};
