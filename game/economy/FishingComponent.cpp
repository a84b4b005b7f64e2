/*
 * Keeps a fishing place's coverage in the map's fish influence layer and works out how much of its
 * circle holds fish. Starting production adds 1 to the layer and computes the share; stopping, or
 * leaving the world, takes the 1 back. The flag m_influenceApplied ties these calls together, so
 * repeated starts or stops change nothing. Centre and radius come from the entity's footprint and
 * template each time they are needed.
 */
#include "game/economy/FishingComponent.h"

#include "game/economy/MarketLocationComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/MapComponent.h"
#include "game/town/TownServices.h"
#include "game/work/FishingWork.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(FishingComponent, "ResourceProduceComponent");
OBJECT_REGISTER(FishingDescription, "Description");

FishingComponent::FishingComponent() { SetFlags(EntityLimits::HookRemoveFromWorld, 0); }

const FishingDescription* FishingComponent::GetFishing() const { return GetDescriptionAs<FishingDescription>(); }

std::unique_ptr<Work> FishingComponent::CreateWork() { return std::make_unique<FishingWork>(GetOwner()); }

int32 FishingComponent::GetRadius() const {
    const ComponentEntity* owner = GetOwner();
    const ComponentDescription* templ = owner ? owner->GetTemplate() : nullptr;
    const RadiusDescription* radius = templ ? templ->FindDescription<RadiusDescription>() : nullptr;
    return radius ? radius->radius : 0;
}

// Integer division picks the centre: x 10 and width 3 give column 11, while width 4 gives column
// 12, the cell just past the middle. On false the outputs are not written.
bool FishingComponent::GetCentre(int32& column, int32& row) const {
    const ComponentEntity* owner = GetOwner();
    const auto* footprint = owner ? owner->GetComponent<MapComponent>() : nullptr;
    if (!footprint) return false;
    int32 x = 0, y = 0, w = 0, h = 0;
    footprint->GetRect(x, y, w, h);
    column = x + w / 2;
    row = y + h / 2;
    return true;
}

// The call with -1 must reach the same cells as the earlier one with +1, so the footprint and
// radius must not change while the influence is applied.
void FishingComponent::ApplyInfluence(int32 delta) {
    Map* map = TownServices::GetCurrent().map;
    int32 column = 0, row = 0;
    if (!map || !GetCentre(column, row)) return;
    map->AddCircleInfluence(Map::InfluenceFish, column, row, GetRadius(), delta);
}

void FishingComponent::OnProductionStarted() {
    // A second start without a stop would count the place twice. The flag is saved, so a place
    // loaded with it set adds nothing here either.
    if (m_influenceApplied) return;
    ApplyInfluence(1);
    UpdateProduction(System::Time());
    m_influenceApplied = true;
}

void FishingComponent::OnProductionStopped() {
    if (!m_influenceApplied) return;
    ApplyInfluence(-1);
    m_influenceApplied = false;
}

// A place that leaves the world while producing (destroyed, not stopped) still takes its coverage
// back: otherwise the cells would count a fishing place that is gone for the rest of the game.
void FishingComponent::OnRemoveFromWorld() {
    ResourceProduceComponent::OnRemoveFromWorld();
    OnProductionStopped();
}

// The offsets run from -R to R - 1: the circle is a cell shorter on its positive sides.
void FishingComponent::UpdateProduction(const System::Time&) {
    const Map* map = TownServices::GetCurrent().map;
    const FishingDescription* d = GetFishing();
    int32 cx = 0, cy = 0;
    if (!map || !GetCentre(cx, cy)) return;
    const uint32 mask = d ? d->fishCellTypes : WildlifeLimits::DefaultFishCellTypes;
    const int32 r = GetRadius();
    int32 total = 0, water = 0;
    for (int32 dy = -r; dy < r; ++dy)
        for (int32 dx = -r; dx < r; ++dx) {
            // Cells off the map are left out of the total too, so a place at the edge is measured
            // against existing cells only. With radius 1 the offsets are -1 and 0; the corner (-1,
            // -1) has 2 > 1 and drops out, leaving 3 cells.
            if (dx * dx + dy * dy > r * r || !map->IsInsideCell(cx + dx, cy + dy)) continue;
            ++total;
            // The cell type is used as a bit number: type 3 tests the mask against 8. Types must
            // therefore stay below 32.
            if ((1u << map->GetCellType(map->CellIndex(cx + dx, cy + dy))) & mask) ++water;
        }
    // A radius of 0 covers no cell: no fish rather than a division by zero.
    m_fishShare = total > 0 ? static_cast<float>(water) / (static_cast<float>(total) * 0.5f) : 0.0f;
}

void FishingComponent::Persist(IO::Stream& stream) {
    ResourceProduceComponent::Persist(stream);
    IO::Serializer s(stream, WildlifeLimits::FishingVersion);
    s.Serialize(m_influenceApplied, "influenceApplied");
    s.Serialize(m_fishShare, "fishShare");
}

Object::Type FishingDescription::GetComponentType() const { return FishingComponent::GetStaticType(); }

bool FishingDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, WildlifeLimits::DescriptionBlockVersion);
    fish.Serialize(s, "fish");
    s.Serialize(fishCellTypes, "fishCellTypes");
    return !s.HasFailed();
}
