#pragma once
// Lays roads: the player drags from one cell to another, the tool finds a route between them and
// plans every cell of it; citizens then build the road cell by cell.
#include <vector>

#include "collection/Array.h"
#include "game/entity/Description.h"
#include "game/session/Player.h"
#include "game/tools/DragTool.h"
#include "object/ExternalPtr.h"

class ComponentDescription;
class Map;

class CreateRoadDescription : public Description {
    OBJECT_RESOURCE_TYPE(CreateRoadDescription)

    int32 GetFileVersion() const override { return 2; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override { return Object::Type(); }

    uint8 roadKind = 0;   // the ground overlay kind, and the planning level (lower is better)
    Object::ExternalPtr<ComponentDescription> roadMaterial;
};

namespace RoadMasks {
constexpr uint32 ForbiddenEnds = 0x5E0;   // water, steep, blocked and rough ground
constexpr uint32 Route = 0xA17;           // what a road may cross
}  // namespace RoadMasks

class RoadTool : public DragTool {
    OBJECT_TYPE(RoadTool)

    void Activate(ToolSetting* setting) override;
    void Deactivate(const ComponentDescription*) override {}
    bool HandleInput(bool overWorld) override;
    void Update(const System::Time&, bool) override {}
    void Draw(Video::Context& context, bool overInterface) override;
    bool Commit(int32 startCell, int32 endCell) override;
    int32 Evaluate(int32 startCell, int32 endCell, DragEvaluation& out) override;

    // Whether a road may end on both cells: neither of a forbidden type nor built on.
    static bool EndsAllowed(const Map& map, int32 a, int32 b);
    // Whether a road may lie on the cell: a type it crosses, not built on.
    static bool CellAllowed(const Map& map, int32 cell);
    // The cell that refuses a road between the ends, nearest the drag's start: an end, else a
    // cell of the way the preview shows in red. -1 when none can be named.
    int32 RefusedCell(const Map& map, int32 startCell, int32 endCell);
    // The route the road would take between the ends: the same for the preview, the CreateBar and
    // the commit. Empty when there is none.
    const std::vector<int32>& FindRoute(int32 a, int32 b);
    // The cells Draw shows: the forced route in yellow, then the preview.
    void BuildOverlay(int32 startCell, int32 endCell, Collection::Array<OverlayCell>& out);

    const CreateRoadDescription* road = nullptr;
    bool diagonal = false;

    // How many route searches the tool has run (each cached answer saves one).
    int32 GetSearchCount() const { return m_searchCount; }

private:
    // A recent search, kept while its ends, mask and stepping stay the same and no cell of the map
    // has changed type, zone or floor since it ran. Evaluate, the preview's fallback and the
    // tutorial's forced route each search with their own mask or ends, so each keeps its own slot.
    struct Search {
        const Map* map = nullptr;
        uint64 cellChanges = 0;
        uint64 groundChanges = 0;
        uint32 lastUse = 0;
        int32 a = -1, b = -1;
        uint32 mask = 0;
        bool diagonal = false;
        bool respectBlocked = false;
        std::vector<int32> cells;
    };
    static constexpr int32 CachedSearches = 4;
    const std::vector<int32>& Route(uint32 mask, int32 a, int32 b, bool respectBlocked);
    static uint32 PreviewMask(const Map& map, int32 a, int32 b);
    void ForgetSearches();

    Search m_searches[CachedSearches];
    uint32 m_useClock = 0;
    int32 m_searchCount = 0;
    std::vector<int32> m_buffer;
    Collection::Array<OverlayCell> m_cells;
};
