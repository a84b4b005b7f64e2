#pragma once
// Whether a structure may stand on a site, and writing and clearing footprints and zones on the
// cells. A footprint layout has one character per cell and a separator after each row, read in
// the footprint's rotation: "#" a full cell of the structure's type, "_" a full cell that becomes
// open land, "." an open cell left unclaimed. No layout means every cell is full.
#include "game/world/MapTypes.h"
#include "system/String.h"

class ComponentDescription;
class MapGrid;
class MapSurface;
struct MapServices;

// What a site asks of the ground under each of its cells.
struct PlacementRules {
    float minNormalZ = 0.0f;        // the least level a cell's surface may be (normal z)
    float heightTolerance = 0.0f;   // how far a cell's surface may lie from baseHeight
    float baseHeight = 0.0f;
    bool allowOccupied = false;     // cells another structure zones do not refuse the site
    // Cells zoned by a structure of this template do not refuse the site (it is being replaced).
    const ComponentDescription* ownTemplate = nullptr;
};

// A footprint to test: its rectangle and rotation, the shape whose "." cells may lie on a road,
// and the types each cell allows: defaultMask, or with a mask layout and table, the table entry
// its layout digit names (a digit naming no entry allows nothing).
struct FootprintSite {
    int32 x = 0, y = 0, w = 0, h = 0;
    int32 rotation = 0;
    System::String shapeLayout = {};
    uint32 defaultMask = 0;
    const uint32* maskTable = nullptr;
    int32 maskTableCount = 0;
    System::String maskLayout = {};
};

class MapPlacement {
public:
    MapPlacement(const MapServices& services, MapGrid& grid, MapSurface& surface)
        : m_services(services), m_grid(grid), m_surface(surface) {}

    // allowRoad lets the cell carry a road claim.
    bool CanPlaceOnCell(int32 column, int32 row, uint32 typeMask, bool allowRoad, const PlacementRules& rules);
    // False for an empty size.
    bool CanPlaceFootprint(const FootprintSite& site, const PlacementRules& rules);
    // The index into a layout of footprint cell (dx, dy) under the rotation (0, 90, 180, 270).
    static int32 FootprintLayoutIndex(int32 dx, int32 dy, int32 w, int32 h, int32 rotation);

    // Refused (false, nothing written) for a type above the highest, or when a cell's occupant is
    // another entity that the entity service does not let this one displace.
    bool SetFootprint(ComponentEntity* entity, uint8 cellType, int32 x, int32 y, int32 w, int32 h,
                      const System::String& layout, int32 rotation);
    void ClearFootprint(ComponentEntity* entity, int32 x, int32 y, int32 w, int32 h, const System::String& layout,
                        int32 rotation);
    // Zones the full cells for the entity (or clears them for null); the "." cells take (or give
    // back) a road claim instead.
    void SetZoneCells(ComponentEntity* entity, int32 x, int32 y, int32 w, int32 h, const System::String& layout,
                      int32 rotation);

private:
    static char LayoutChar(const System::String& layout, int32 dx, int32 dy, int32 w, int32 h, int32 rotation);
    template <class Visit>
    void ForEachFootprintCell(int32 x, int32 y, int32 w, int32 h, const System::String& layout, int32 rotation,
                              Visit&& visit);

    const MapServices& m_services;
    MapGrid& m_grid;
    MapSurface& m_surface;
};
