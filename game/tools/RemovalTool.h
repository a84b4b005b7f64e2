#pragma once
// Acts on every cell of a dragged rectangle, as its CreateRemovalDescription says: marks natural
// resources for harvest, takes roads away, cancels orders, orders buildings demolished and moves
// the jobs of what it touches to the front of the queue.
#include <vector>

#include "collection/Array.h"
#include "game/entity/Description.h"
#include "game/session/Player.h"
#include "game/tools/DragTool.h"
#include "object/ExternalPtr.h"

class ComponentDescription;
class ComponentEntity;
class EntityManager;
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
    // A clearing order found by the cancel tool, with the first cell of the rectangle it covers
    // (row by row): the cell at which a commit lifts it.
    struct MarkerHit {
        int32 cell = -1;
        ComponentEntity* marker = nullptr;
    };
    // The orders whose footprint overlaps the rectangle, by that first cell. A mark shares its
    // cells with the trees it marks, which the cells record, so orders are found among the
    // entities of their update group.
    std::vector<MarkerHit> FindMarkers(const Map& map, int32 x0, int32 y0, int32 x1, int32 y1) const;
    // Which cells of a rectangle the orders cover, row by row.
    struct MarkerCover {
        int32 x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        std::vector<uint8> cells;
        bool Covers(int32 column, int32 row) const {
            return column >= x0 && column <= x1 && row >= y0 && row <= y1 &&
                   cells[static_cast<size_t>((row - y0) * (x1 - x0 + 1) + (column - x0))] != 0;
        }
    };
    void CoverMarkers(const Map& map, int32 x0, int32 y0, int32 x1, int32 y1, MarkerCover& out) const;
    // Whether a commit would do anything to the cell.
    bool Affects(Map& map, int32 column, int32 row, const MarkerCover& markers) const;
    void BuildOverlay(int32 startCell, int32 endCell, Collection::Array<OverlayCell>& out);
    // How many times the orders were looked for among the entities (the preview keeps its answer
    // while the drag and the entities stay the same).
    int32 GetMarkerScans() const { return m_markerScans; }

    const CreateRemovalDescription* removal = nullptr;

private:
    void PlaceMarker(int32 column, int32 row);
    // The preview's cover, kept while its rectangle and the map stay the same and no entity has
    // come or gone since (the manager's change stamp).
    const MarkerCover& PreviewCover(const Map& map, int32 x0, int32 y0, int32 x1, int32 y1);

    Collection::Array<OverlayCell> m_cells;
    MarkerCover m_cover;
    const Map* m_coverMap = nullptr;
    const EntityManager* m_coverManager = nullptr;
    uint64 m_coverStamp = 0;
    mutable int32 m_markerScans = 0;
};
