/*
 * Lays out a cemetery's burial plots as map cells and places, finds and removes the graves on
 * them. The plots are computed once when the cemetery enters the world, or come from the save, and
 * entering operation turns the unused ones into free land. Whether a plot is taken is not stored
 * here: it is read from the map, where a cell whose ground entity has a tombstone counts as
 * occupied. FindFreePlot and AddGraveAtRandom deal in indices into the plot list, while AddGrave
 * and HasGrave take map cells.
 */
#include "game/citizen/CemeteryComponent.h"

#include <unordered_set>

#include "game/citizen/SiteLimits.h"
#include "game/citizen/SiteServices.h"
#include "game/citizen/TombstoneComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/StateMachine.h"
#include "game/town/MapComponent.h"
#include "game/town/MultiObjectComponent.h"
#include "game/town/TownRegistry.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(CemeteryComponent, "ControllerComponent");
OBJECT_REGISTER(CemeteryDescription, "Description");
STATE_TABLE_REGISTER(CemeteryComponent);

namespace {

bool EnterOperating(CemeteryComponent& c, StateMachine&) {
    c.EnterOperating();
    return true;
}
bool EnterRemoval(CemeteryComponent& c, StateMachine&) {
    c.EnterRemoval();
    return true;
}

}  // namespace

int32 CemeteryDescription::GetFileVersion() const { return SiteLimits::CemeteryDescriptionFileVersion; }

Object::Type CemeteryDescription::GetComponentType() const { return CemeteryComponent::GetStaticType(); }

bool CemeteryDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, SiteLimits::DescriptionBlockVersion);
    tombstoneTemplate.Serialize(s, "tombstoneTemplate");
    return !s.HasFailed();
}

bool CemeteryComponent::SetupStates() {
    using T = StateTable<CemeteryComponent>;
    T::AddState(SiteLimits::StateOperating, T::Enter(::EnterOperating));
    // Operating can only go to removal, which takes the cemetery off the town's list before any of
    // the states that follow.
    T::AddTransition(SiteLimits::StateRemoval);
    T::AddState(SiteLimits::StateRemoval, T::Enter(::EnterRemoval));
    T::AddTransition(SiteLimits::StateDamaged);
    T::AddTransition(SiteLimits::StateEmptying);
    T::AddTransition(SiteLimits::StateDeconstruction);
    return true;
}

CemeteryComponent::CemeteryComponent() : m_node(this) {
    SetFlags(EntityLimits::HookAddToWorld | EntityLimits::HookRemoveFromWorld, 0);
}

void CemeteryComponent::OnAddToWorld() {
    // A loaded cemetery keeps its saved plots.
    if (plots.empty()) LayOutPlots();
}

void CemeteryComponent::OnRemoveFromWorld() {
    if (TownRegistry* town = SiteServices::GetCurrent().registry) town->RemoveCemetery(this);
    RemoveGraves();
}

// Fills the inside of the footprint with every second line of cells, leaving a two-cell path in
// line with the gate. Without a gate part the footprint's own origin stands in for it, so the path
// runs along the first two inner cells.
void CemeteryComponent::LayOutPlots() {
    ComponentEntity* owner = GetOwner();
    const auto* mapComponent = owner ? owner->GetComponent<MapComponent>() : nullptr;
    const auto* multi = owner ? owner->GetComponent<MultiObjectComponent>() : nullptr;
    const ComponentEntity* gate = multi && !multi->parts.empty() ? multi->parts.front() : nullptr;
    const auto* gateMap = gate ? gate->GetComponent<MapComponent>() : nullptr;
    Map* map = SiteServices::GetCurrent().map;
    if (!mapComponent || !map) return;
    int32 x, y, w, d, r;
    mapComponent->GetRectAndRotation(x, y, w, d, r);
    int32 gx = x, gy = y;
    if (gateMap) gateMap->GetOrigin(gx, gy);
    plots.clear();
    auto add = [&](int32 column, int32 row) {
        if (map->IsInsideCell(column, row)) plots.push_back(map->CellIndex(column, row));
    };
    // Example: x 10, y 20, w 8, d 6 and a gate at column 13 give g = 3. Rows 21 and 23 are used,
    // with columns 11, 12, 13 and 16; columns 14 and 15 stay open, which makes eight plots. The
    // other rotations do the same with the axes swapped.
    if (r == 0 || r == 180) {
        const int32 g = gx - x;
        for (int32 i = 0; i < d - 2; i += 2)
            for (int32 j = 0; j <= w - 3; ++j)
                if (j != g && j != g + 1) add(x + 1 + j, y + 1 + i);
    } else {
        const int32 g = gy - y;
        for (int32 i = 0; i < w - 2; i += 2)
            for (int32 j = 0; j <= d - 3; ++j)
                if (j != g && j != g + 1) add(x + 1 + i, y + 1 + j);
    }
}

// False without a map or for a cell the map rejects. A ground entity without a tombstone, such as
// another object on the plot, doesn't count as a grave.
bool CemeteryComponent::HasGrave(int32 cell) const {
    Map* map = SiteServices::GetCurrent().map;
    const ComponentEntity* ground = map && map->IsValidCell(cell) ? map->GetGroundEntity(cell) : nullptr;
    return ground && ground->GetComponent<TombstoneComponent>() != nullptr;
}

// Starts at a random plot and wraps round, so graves spread out yet every plot is tried once: with
// 5 plots and a start of 3 the order is 3, 4, 0, 1, 2. Returns -1 when there are no plots or all
// are taken.
int32 CemeteryComponent::FindFreePlot() const {
    const int32 n = static_cast<int32>(plots.size());
    if (n == 0) return -1;
    const int32 start = SiteServices::GetCurrent().Rand(n);
    for (int32 k = 0; k < n; ++k) {
        const int32 plot = (start + k) % n;
        if (!HasGrave(plots[static_cast<size_t>(plot)])) return plot;
    }
    return -1;
}

// Counted from the map on each call, so there is no counter to keep in step when graves come or
// go.
int32 CemeteryComponent::CountOccupiedPlots() const {
    int32 n = 0;
    for (int32 cell : plots) n += HasGrave(cell) ? 1 : 0;
    return n;
}

void CemeteryComponent::MakeFreeLand(int32 cell) const {
    Map* map = SiteServices::GetCurrent().map;
    if (!map || !map->IsValidCell(cell)) return;
    map->SetCellType(cell, SiteLimits::FreeLandType);
    map->SetGroundEntity(cell, nullptr);
}

ComponentEntity* CemeteryComponent::AddGrave(int32 cell) {
    const auto* d = GetDescriptionAs<CemeteryDescription>();
    const SiteServices& services = SiteServices::GetCurrent();
    ComponentDescription* templ = d ? d->tombstoneTemplate.Get() : nullptr;
    if (!templ || !services.map || !services.map->IsValidCell(cell)) return nullptr;
    MakeFreeLand(cell);
    auto* grave = new ComponentEntity(templ);
    const auto* mapComponent = GetOwner() ? GetOwner()->GetComponent<MapComponent>() : nullptr;
    // The tombstone learns its cell and the cemetery's rotation before the entity is handed to the
    // manager.
    if (auto* tombstone = grave->GetComponent<TombstoneComponent>())
        tombstone->SetPlot(cell, static_cast<float>(mapComponent ? mapComponent->GetRotation() : 0));
    if (services.entities) services.entities->Add(grave, templ->GetUpdateGroup());
    // The grave holds its plot whether or not its footprint claims the cell.
    if (!services.map->GetGroundEntity(cell)) services.map->SetGroundEntity(cell, grave);
    if (!services.entities) delete grave, grave = nullptr;
    return grave;
}

ComponentEntity* CemeteryComponent::AddGraveAtRandom() {
    const int32 plot = FindFreePlot();
    return plot < 0 ? nullptr : AddGrave(plots[static_cast<size_t>(plot)]);
}

void CemeteryComponent::RemoveGraves() {
    const SiteServices& services = SiteServices::GetCurrent();
    if (!services.map) return;
    for (int32 cell : plots) {
        // A plot may hold some other ground entity by now; only tombstones are taken away.
        if (!HasGrave(cell)) continue;
        ComponentEntity* grave = services.map->GetGroundEntity(cell);
        // The cell is released first, so the map no longer points at the grave when the manager
        // removes it. A grave already dead is not removed a second time.
        services.map->SetGroundEntity(cell, nullptr);
        if (services.entities && !grave->IsDead()) services.entities->Remove(grave);
    }
}

// Returns the first problem found, or an empty string when all plots pass. Without a map component
// every plot counts as outside.
std::string CemeteryComponent::CheckPlots(const Map& map) const {
    const ComponentEntity* owner = GetOwner();
    const auto* m = owner ? owner->GetComponent<MapComponent>() : nullptr;
    int32 x = 0, y = 0, w = 0, d = 0;
    if (m) m->GetRect(x, y, w, d);
    std::unordered_set<int32> seen;
    for (size_t i = 0; i < plots.size(); ++i) {
        const int32 cell = plots[i];
        const int32 size = map.GetSize();
        // A cell number is row times map size plus column: on a map of size 256, cell 5130 is
        // column 10, row 20. The far edges are excluded, so x 10 with w 8 covers columns 10 to 17.
        const bool inside = m && map.IsValidCell(cell) && cell % size >= x && cell % size < x + w && cell / size >= y &&
                            cell / size < y + d;
        if (!inside)
            return "plots: plot " + std::to_string(i) + " (cell " + std::to_string(cell) + ") lies outside the cemetery";
        if (!seen.insert(cell).second)
            return "plots: plot " + std::to_string(i) + " repeats cell " + std::to_string(cell);
    }
    return {};
}

void CemeteryComponent::EnterOperating() {
    if (TownRegistry* town = SiteServices::GetCurrent().registry) town->AddCemetery(this);
    // Plots with a grave are skipped, since freeing the land would also clear the ground entity
    // that marks them as occupied.
    for (int32 cell : plots)
        if (!HasGrave(cell)) MakeFreeLand(cell);
}

// The graves stay on the map in this state; they go when OnRemoveFromWorld runs.
void CemeteryComponent::EnterRemoval() {
    if (TownRegistry* town = SiteServices::GetCurrent().registry) town->RemoveCemetery(this);
}

void CemeteryComponent::Persist(IO::Stream& stream) {
    ControllerComponent::Persist(stream);
    IO::Serializer s(stream, SiteLimits::CemeteryVersion);
    int32 count = static_cast<int32>(plots.size());
    if (!s.SerializeBounded(count, 0, SiteLimits::MaxPlots, "plots")) return;
    if (s.IsReading()) plots.assign(static_cast<size_t>(count), -1);
    for (int32& cell : plots) s.Serialize(cell, "plot");
    // A partly read list is dropped whole, and OnAddToWorld lays out new plots when it finds the
    // list empty.
    if (s.IsReading() && s.HasFailed()) plots.clear();
}
