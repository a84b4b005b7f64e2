#pragma once
// Acts on every cell of a dragged rectangle, as its CreateRemovalDescription says: marks natural
// resources for harvest, takes roads away, cancels orders, orders buildings demolished and moves
// the jobs of what it touches to the front of the queue.
#include <map>

#include "collection/Array.h"
#include "game/entity/Description.h"
#include "game/session/Player.h"
#include "game/tools/DragTool.h"
#include "object/ExternalPtr.h"

class ComponentDescription;
class ComponentEntity;
class Map;

class CreateRemovalDescription : public Description {
    OBJECT_RESOURCE_TYPE(CreateRemovalDescription)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override { return Object::Type(); }

    bool markResources = false;
    Collection::Array<Object::ExternalPtr<ComponentDescription>> filter;
    Object::ExternalPtr<ComponentDescription> marker;
    bool roads = false;
    bool demolish = false;
    bool cancel = false;
    bool prioritise = false;
};

class RemovalTool : public DragTool {
    OBJECT_TYPE(RemovalTool)

    void Activate(ToolSetting* setting) override;
    void Deactivate(const ComponentDescription*) override {}
    void Update(const System::Time&, bool) override {}
    void Draw(Video::Context& context, bool overInterface) override;
    bool Commit(int32 startCell, int32 endCell) override;
    int32 Evaluate(int32 startCell, int32 endCell, DragEvaluation& out) override;

    // The entity the tool acts on at a cell: the structure standing there, else what lies there.
    static ComponentEntity* EntityAt(const Map& map, int32 cell);
    bool IsMarkTarget(Map& map, const ComponentEntity* entity, int32 column, int32 row) const;
    static bool IsRoadCell(const Map& map, int32 cell);
    // The marks lying in the rectangle, by cell. A mark shares its cell with the tree it marks,
    // which the cell records, so marks are found among the entities.
    std::map<int32, ComponentEntity*> FindMarkers(const Map& map, int32 x0, int32 y0, int32 x1, int32 y1) const;
    // Whether a commit would do anything to the cell.
    bool Affects(Map& map, int32 column, int32 row, const std::map<int32, ComponentEntity*>& markers) const;
    void BuildOverlay(int32 startCell, int32 endCell, Collection::Array<OverlayCell>& out) const;

    const CreateRemovalDescription* removal = nullptr;

private:
    void PlaceMarker(int32 column, int32 row);

    Collection::Array<OverlayCell> m_cells;
};
