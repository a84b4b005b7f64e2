/*
 * Keeps an entity's rectangle of map cells, writes it into the map grid and the overview picture,
 * and lets zones claim cells from such rectangles. PlaceOnMap writes the stored rectangle and sets
 * PlacedFlag; RemoveFromMap later clears with whatever is stored then, so the rectangle has to be
 * set before placing. ZoneComponent reads footprints through MapComponent, writes them as zone
 * cells and keeps copies for the release. The map, overlay and registry come from TownServices,
 * and the code carries on when one of them is absent.
 */
#include "game/town/MapComponent.h"

#include <algorithm>

#include "game/data/ResourceField.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/ContentReport.h"
#include "game/town/MultiObjectComponent.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/world/Map.h"
#include "game/world/MapLimits.h"
#include "game/terrain/OverlayTextures.h"
#include "io/Serializer.h"
#include "system/Color.h"

OBJECT_REGISTER(MapComponent, "Component");
OBJECT_REGISTER(MapDescription, "Description");
OBJECT_REGISTER(ZoneComponent, "Component");
OBJECT_REGISTER(ZoneDescription, "Description");

namespace {
// GetLayout returns a reference, so the fallback needs a string that outlives the call.
const System::String& EmptyLayout() {
    static const System::String empty;
    return empty;
}
}  // namespace

// The C++ remainder keeps the sign of its left operand, so a negative one is lifted by a full
// turn: -90 stays -90 and becomes 270, while 450 gives 90 directly.
int32 NormaliseRotation(int32 rotation) {
    const int32 r = rotation % 360;
    return r < 0 ? r + 360 : r;
}

Object::Type MapDescription::GetComponentType() const { return MapComponent::GetStaticType(); }

bool MapDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    s.Serialize(cellType, "cellType");
    // PlaceOnMap narrows the type to uint8, so the range is checked here while the full value is
    // still at hand.
    DataField::Check(s, cellType >= 0 && cellType <= CellType::Path, "cellType",
                     System::String::Format("%i is not a map cell type (0 to %i)", int32(cellType), int32(CellType::Path)));
    s.Serialize(layout, "layout");
    s.Serialize(placeOnAttach, "placeOnAttach");
    s.Serialize(staysOffGrid, "staysOffGrid");
    s.Serialize(shownOnOverview, "shownOnOverview");
    s.Serialize(mapColour, "mapColour");
    return !s.HasFailed();
}

// Stores the rectangle without touching the grid. The four cell values must fit in int16. Changing
// them while the entity is placed makes RemoveFromMap clear the new rectangle instead of the one
// written.
void MapComponent::SetRect(int32 column, int32 row, int32 width, int32 height, int32 rotation) {
    m_column = static_cast<int16>(column);
    m_row = static_cast<int16>(row);
    m_width = static_cast<int16>(width);
    m_height = static_cast<int16>(height);
    m_rotation = NormaliseRotation(rotation);
}

void MapComponent::GetRect(int32& column, int32& row, int32& width, int32& height) const {
    column = m_column, row = m_row, width = m_width, height = m_height;
}

void MapComponent::GetRectAndRotation(int32& column, int32& row, int32& width, int32& height, int32& rotation) const {
    GetRect(column, row, width, height);
    rotation = m_rotation;
}

// Halves round down, so an even side gives the cell just past the middle: column 10 with width 4
// gives 12, and so does width 5.
void MapComponent::GetCenterCell(int32& column, int32& row) const {
    column = m_column + (m_width >> 1);
    row = m_row + (m_height >> 1);
}

// Row-major index of the centre cell: on a map of 256, column 10, row 20, width 4 and height 3
// give 21 * 256 + 12 = 5388. Without a map the size counts as 0 and the row drops out, so the
// result is an index only while a map exists.
int32 MapComponent::GetCenterCellIndex() const {
    const Map* map = TownServices::GetCurrent().map;
    const int32 size = map ? map->GetSize() : 0;
    return (m_row + (m_height >> 1)) * size + m_column + (m_width >> 1);
}

const System::String& MapComponent::GetLayout() const {
    const auto* d = GetDescriptionAs<MapDescription>();
    return d ? d->layout : EmptyLayout();
}

void MapComponent::PlaceOnMap() {
    if (IsPlaced()) return;
    const TownServices& services = TownServices::GetCurrent();
    const auto* d = GetDescriptionAs<MapDescription>();
    if (!d) return;
    // Painted before the grid is considered, so an entity that stays off the grid, or one the map
    // refuses, still shows on the overview.
    if (d->shownOnOverview && services.overlay) services.overlay->FillRect(d->mapColour, m_column, m_row, m_width, m_height);
    if (d->staysOffGrid || !services.map) return;
    // The map refuses a footprint that would silently displace a building; the entity then stays
    // off the grid rather than half-written.
    if (!services.map->SetFootprint(GetOwner(), static_cast<uint8>(d->cellType), m_column, m_row, m_width, m_height,
                                    d->layout, m_rotation))
        return;
    // Set only after the map accepted the footprint. A refused entity stays unflagged, so a later
    // call tries again and RemoveFromMap leaves the grid alone.
    SetFlags(PlacedFlag, 0);
}

void MapComponent::RemoveFromMap() {
    if (!IsPlaced()) return;
    if (Map* map = TownServices::GetCurrent().map)
        map->ClearFootprint(GetOwner(), m_column, m_row, m_width, m_height, GetLayout(), m_rotation);
    // Dropped even when there is no map to clear, so the entity can be placed again later.
    SetFlags(0, PlacedFlag);
}

// Without placeOnAttach the footprint waits for another caller, such as
// MultiObjectComponent::PlaceParts or the area-cleared event.
void MapComponent::OnAddToWorld() {
    const auto* d = GetDescriptionAs<MapDescription>();
    if (d && d->placeOnAttach) PlaceOnMap();
}

void MapComponent::OnRemoveFromWorld() {
    const auto* d = GetDescriptionAs<MapDescription>();
    // Depends on the description, not on PlacedFlag, because PlaceOnMap paints even when no cells
    // get written.
    if (d && d->shownOnOverview)
        if (OverlayTextures* overlay = TownServices::GetCurrent().overlay) overlay->FillRect(0, m_column, m_row, m_width, m_height);
    RemoveFromMap();
}

// Gives an entity that is still off the grid another try; for one already placed, PlaceOnMap
// returns at once.
void MapComponent::OnEvent(int32 code) {
    if (code == EntityLimits::EventAreaCleared) PlaceOnMap();
}

void MapComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, SaveVersion);
    s.Serialize(m_column, "column");
    s.Serialize(m_row, "row");
    s.Serialize(m_width, "width");
    s.Serialize(m_height, "height");
    s.Serialize(m_rotation, "rotation");
    if (!s.IsReading()) return;
    m_rotation = NormaliseRotation(m_rotation);
    // The map comes later in the body, so here only what no map can hold is refused; the loaded
    // game checks the footprint against its map once the map is read.
    if (!s.IsDependencyPass() && !s.HasFailed() && HasFootprint() && !OverlapsMapOfSize(MapLimits::MaxMapSize))
        s.Fail(System::String::Format("a map footprint of %d x %d cells at (%d, %d) lies off any map", m_width,
                                      m_height, m_column, m_row));
}

// One value other than -1 is enough, so a rectangle starting at column -1 with a width of 3 still
// counts as a footprint.
bool MapComponent::HasFootprint() const { return m_column != -1 || m_row != -1 || m_width != -1 || m_height != -1; }

// The int16 operands are added as int, so the sums cannot wrap. On a map of 64, column 60 with
// width 4 ends at 64 and fits; column 61 does not.
bool MapComponent::FitsMapOfSize(int32 size) const {
    return m_width >= 1 && m_height >= 1 && m_column >= 0 && m_row >= 0 && m_column + m_width <= size &&
           m_row + m_height <= size;
}

// A negative origin is allowed as long as a cell reaches the map: column -3 with width 4 still
// covers column 0, column -4 covers nothing.
bool MapComponent::OverlapsMapOfSize(int32 size) const {
    return m_width >= 1 && m_height >= 1 && m_width <= size && m_height <= size && m_column < size && m_row < size &&
           m_column + m_width > 0 && m_row + m_height > 0;
}

void MapComponent::ClipToMapOfSize(int32 size) {
    const int32 column = std::max<int32>(m_column, 0), row = std::max<int32>(m_row, 0);
    // Both ends are exclusive. Column -2 with width 5 on a map of 64 runs from 0 to 3, leaving a
    // width of 3.
    const int32 right = std::min<int32>(m_column + m_width, size), top = std::min<int32>(m_row + m_height, size);
    // A rectangle with no cell on the map is left as it was, not turned into an empty one.
    if (right <= column || top <= row) return;
    SetRect(column, row, right - column, top - row, m_rotation);
}

// ---------------------------------------------------------------- zones

namespace {
// Far edges are exclusive, so the unplaced rectangle of -1 everywhere holds no cell.
bool RectHolds(const MapComponent& m, int32 column, int32 row) {
    int32 c0 = 0, r0 = 0, w = 0, h = 0;
    m.GetRect(c0, r0, w, h);
    return column >= c0 && column < c0 + w && row >= r0 && row < r0 + h;
}
}  // namespace

// Tests the entity's whole rectangle as well as its pieces, so ground inside a fence counts as
// covered although CollectClaims leaves it out. OnRemoveFromWorld sweeps that same rectangle.
bool ZoneCoversCell(const ComponentEntity& entity, int32 column, int32 row) {
    const auto* m = entity.GetComponent<MapComponent>();
    if (!m || !entity.GetComponent<ZoneComponent>()) return false;
    if (RectHolds(*m, column, row)) return true;
    if (const auto* multi = entity.GetComponent<MultiObjectComponent>())
        for (const ComponentEntity* part : multi->parts)
            if (const auto* pm = part ? part->GetComponent<MapComponent>() : nullptr; pm && RectHolds(*pm, column, row))
                return true;
    return false;
}

Object::Type ZoneDescription::GetComponentType() const { return ZoneComponent::GetStaticType(); }

bool ZoneDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    return !s.HasFailed();
}

std::vector<ZoneComponent::Claim> ZoneComponent::CollectClaims() const {
    std::vector<Claim> out;
    const ComponentEntity* owner = GetOwner();
    const MapComponent* footprint = owner ? owner->GetComponent<MapComponent>() : nullptr;
    if (!footprint) return out;
    // Copies the layout along with the numbers, so a release needs neither the piece nor its
    // description.
    auto add = [&out](const MapComponent& m) {
        Claim c;
        m.GetRectAndRotation(c.column, c.row, c.width, c.height, c.rotation);
        c.layout = m.GetLayout();
        out.push_back(c);
    };
    // Pieces replace the entity's own rectangle. With an empty parts list the code falls through
    // and claims the rectangle itself.
    if (const auto* multi = owner->GetComponent<MultiObjectComponent>(); multi && !multi->parts.empty()) {
        for (const ComponentEntity* part : multi->parts)
            if (const MapComponent* m = part ? part->GetComponent<MapComponent>() : nullptr) add(*m);
        return out;
    }
    add(*footprint);
    return out;
}

void ZoneComponent::OnAddToWorld() {
    const TownServices& services = TownServices::GetCurrent();
    if (!GetOwner() || !GetOwner()->GetComponent<MapComponent>()) {
        ContentReport::Once(GetOwner(), "zone without a map component");
        return;
    }
    // After Rebuild the claim is already recorded, so the cells are not written again; the zone is
    // still listed with the registry below.
    if (services.map && !m_claimed) {
        m_claims = CollectClaims();
        for (const Claim& c : m_claims)
            services.map->SetZoneCells(GetOwner(), c.column, c.row, c.width, c.height, c.layout, c.rotation);
        m_claimed = true;
    }
    if (services.registry) services.registry->AddZone(GetOwner());
}

void ZoneComponent::OnRemoveFromWorld() {
    const TownServices& services = TownServices::GetCurrent();
    if (services.map && m_claimed)
        for (const Claim& c : m_claims)
            services.map->SetZoneCells(nullptr, c.column, c.row, c.width, c.height, c.layout, c.rotation);
    // A loaded town may name the zone on a cell of its rectangle that no claim covered (inside a
    // fence): no cell may keep naming it once it is gone. In a town the game made none is left.
    if (Map* map = services.map; map && GetOwner())
        if (const auto* m = GetOwner()->GetComponent<MapComponent>()) {
            int32 c0 = 0, r0 = 0, w = 0, h = 0;
            m->GetRect(c0, r0, w, h);
            // Clamped to the map, since a loaded rectangle may reach past its edge. The owner test
            // keeps cells that name another zone.
            for (int32 r = std::max(r0, 0); r < std::min(r0 + h, map->GetSize()); ++r)
                for (int32 c = std::max(c0, 0); c < std::min(c0 + w, map->GetSize()); ++c)
                    if (map->GetZone(map->CellIndex(c, r)) == GetOwner()) map->SetZone(map->CellIndex(c, r), nullptr);
        }
    // Forgetting the claim makes the next OnAddToWorld collect the rectangles afresh.
    m_claimed = false;
    m_claims.clear();
    if (services.registry) services.registry->RemoveZone(GetOwner());
}

// A loaded zone stands in the world, so it made its claim before the save, and the saved map
// holds it: it must let the cells go when it leaves, as the zone that made the claim would.
void ZoneComponent::Rebuild() {
    // Records the claim without writing any cells. The footprints of the entity and its pieces
    // must be loaded by now, as CollectClaims reads them.
    if (m_claimed || !GetOwner() || !GetOwner()->GetComponent<MapComponent>()) return;
    m_claims = CollectClaims();
    m_claimed = true;
}

// The claims themselves are not saved; Rebuild collects them again. Only a version 0 block lists
// the zone from here, and not during the dependency pass.
void ZoneComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, SaveVersion);
    if (s.IsReading() && !s.IsDependencyPass() && s.GetVersion() == 0)
        if (TownRegistry* town = TownServices::GetCurrent().registry) town->AddZone(GetOwner());
}
