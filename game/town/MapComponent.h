#pragma once
// An entity's rectangle of map cells. MapComponent writes the footprint into the map grid (the
// cells' ground entity, see MapTypes.h) and paints it on the overview picture; ZoneComponent
// claims the same rectangle (for a fence or a bridge, its pieces' cells) as the cells' structure
// and lists the entity with the town.
#include <vector>

#include "game/entity/Component.h"
#include "system/String.h"

class MapDescription : public Description {
    OBJECT_RESOURCE_TYPE(MapDescription)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    int32 cellType = 2;
    System::String layout;
    bool placeOnAttach = false;
    bool staysOffGrid = false;
    bool shownOnOverview = false;
    uint32 mapColour = 0xFF000000u;
};

class MapComponent : public Component {
    OBJECT_TYPE(MapComponent)

    // Set while the footprint is written into the grid; outside the hook bits, saved with them.
    static constexpr uint32 PlacedFlag = 0x100000;
    static constexpr int32 SaveVersion = 0;

    MapComponent() { SetHooks(EntityLimits::Hook::Create | EntityLimits::Hook::AddToWorld | EntityLimits::Hook::RemoveFromWorld); }
    void OnAddToWorld() override;
    void OnRemoveFromWorld() override;
    void OnEvent(int32 code) override;
    void Persist(IO::Stream& stream) override;

    // Rotations are kept as one of 0, 90, 180 and 270: any multiple of 360 is taken off.
    void SetRect(int32 column, int32 row, int32 width, int32 height, int32 rotation);
    void GetRect(int32& column, int32& row, int32& width, int32& height) const;
    void GetRectAndRotation(int32& column, int32& row, int32& width, int32& height, int32& rotation) const;
    void GetOrigin(int32& column, int32& row) const { column = m_column, row = m_row; }
    void GetSize(int32& width, int32& height) const { width = m_width, height = m_height; }
    int32 GetRotation() const { return m_rotation; }
    int32 GetArea() const { return m_width * m_height; }
    void GetCenterCell(int32& column, int32& row) const;
    int32 GetCenterCellIndex() const;

    void PlaceOnMap();
    void RemoveFromMap();
    bool IsPlaced() const { return (GetFlags() & PlacedFlag) != 0; }

    // False while the rectangle is as constructed (-1 everywhere): nobody has placed the entity.
    bool HasFootprint() const;
    // The rectangle is at least one cell and lies whole on a map of size cells a side.
    bool FitsMapOfSize(int32 size) const;
    // The rectangle is at least one cell, no wider or higher than the map, and has a cell on it.
    bool OverlapsMapOfSize(int32 size) const;
    // Cuts the rectangle to the cells it has on the map. Earlier builds could place a start's
    // building or field partly off a small map, and their saves still load; the map never held
    // the cells off it.
    void ClipToMapOfSize(int32 size);

    // The description's layout, or empty.
    const System::String& GetLayout() const;

private:
    int16 m_column = -1;
    int16 m_row = -1;
    int16 m_width = -1;
    int16 m_height = -1;
    int32 m_rotation = 0;
};

class ZoneDescription : public Description {
    OBJECT_RESOURCE_TYPE(ZoneDescription)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;
};

class ZoneComponent : public Component {
    OBJECT_TYPE(ZoneComponent)

    // 1: the town's saved zone map lists the zone; 0 blocks ask the zone to list itself again.
    static constexpr int32 SaveVersion = 1;

    ZoneComponent() { SetHooks(EntityLimits::Hook::Create | EntityLimits::Hook::AddToWorld | EntityLimits::Hook::RemoveFromWorld); }
    void OnAddToWorld() override;
    void OnRemoveFromWorld() override;
    void Rebuild() override;
    void Persist(IO::Stream& stream) override;

private:
    struct Claim {
        int32 column = 0, row = 0, width = 0, height = 0, rotation = 0;
        System::String layout;
    };
    // What the entity stands on: its own footprint, or for a fence or bridge the footprints of
    // its pieces, whose rectangle would otherwise take the ground inside a fence as well.
    std::vector<Claim> CollectClaims() const;

    // The rectangles the claim was written with, so that the release matches it exactly.
    bool m_claimed = false;
    std::vector<Claim> m_claims;
};

// Whether the zone entity's own record covers the cell: its rectangle or one of its pieces'.
// A cell it names outside them would keep naming it once it is gone.
bool ZoneCoversCell(const ComponentEntity& entity, int32 column, int32 row);

// 0 <= rotation < 360 for any whole number of degrees.
int32 NormaliseRotation(int32 rotation);
