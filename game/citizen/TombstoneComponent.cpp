/*
 * Gives a grave a random lifetime, counts it down and removes the grave when it runs out. OnCreate
 * draws the time, SlowUpdate spends it and asks the entity manager to remove the owner, and
 * OnRemoveFromWorld then frees the map cell. SetPlot places the footprint and model but does not
 * enter the grave as the cell's ground entity.
 */
#include "game/citizen/TombstoneComponent.h"

#include "game/citizen/SiteLimits.h"
#include "game/citizen/SiteServices.h"
#include "game/data/Clock.h"
#include "game/data/ResourceField.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/MapComponent.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(TombstoneComponent, "Component");
OBJECT_REGISTER(TombstoneDescription, "Description");

int32 TombstoneDescription::GetFileVersion() const { return SiteLimits::TombstoneDescriptionFileVersion; }

Object::Type TombstoneDescription::GetComponentType() const { return TombstoneComponent::GetStaticType(); }

bool TombstoneDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, SiteLimits::DescriptionBlockVersion);
    DataField::Span(s, lifetimeMonths, "lifetimeMonths", SiteLimits::SecondsPerMonth, "months");
    DataField::Span(s, lifetimeSpreadMonths, "lifetimeSpreadMonths", SiteLimits::SecondsPerMonth, "months");
    // A grave's time is the two together.
    DataField::CheckSpan(s, double(lifetimeMonths) + double(lifetimeSpreadMonths), SiteLimits::SecondsPerMonth,
                         "lifetimeSpreadMonths", "months, with lifetimeMonths");
    return !s.HasFailed();
}

TombstoneComponent::TombstoneComponent() { SetFlags(EntityLimits::HookSlowUpdate | EntityLimits::HookRemoveFromWorld, 0); }

void TombstoneComponent::OnCreate() {
    const auto* d = GetDescriptionAs<TombstoneDescription>();
    // With the default values a draw of 0.5 gives 0.5 * 24 + 360 = 372 months, or 111600 seconds
    // at 300 a month. Without a description the lifetime is 0, and the first slow update can
    // remove the grave.
    const float months = d ? SiteServices::GetCurrent().RandFloat() * d->lifetimeSpreadMonths + d->lifetimeMonths : 0.0f;
    lifetime = System::Time::FromSeconds(static_cast<double>(months) * SiteLimits::SecondsPerMonth);
}

void TombstoneComponent::SlowUpdate(const System::Time& elapsed) {
    GameClock::RunDown(lifetime, elapsed);
    if (lifetime > System::Time::Zero()) return;
    ComponentEntity* owner = GetOwner();
    EntityManager* entities = SiteServices::GetCurrent().entities;
    // An owner already dead is not removed twice. If there is no entity manager, the spent
    // lifetime stays and the next slow update tries again.
    if (owner && entities && !owner->IsDead()) entities->Remove(owner);
}

void TombstoneComponent::OnRemoveFromWorld() {
    ComponentEntity* owner = GetOwner();
    Map* map = SiteServices::GetCurrent().map;
    const auto* m = owner ? owner->GetComponent<MapComponent>() : nullptr;
    if (!map || !m) return;
    const int32 cell = m->GetCenterCellIndex();
    // The cell is cleared only while it still names this grave, so another entity that has taken
    // it keeps its place.
    if (map->IsValidCell(cell) && map->GetGroundEntity(cell) == owner) map->SetGroundEntity(cell, nullptr);
}

void TombstoneComponent::SetPlot(int32 cell, float rotation) {
    ComponentEntity* owner = GetOwner();
    Map* map = SiteServices::GetCurrent().map;
    if (!owner || !map || !map->IsValidCell(cell)) return;
    const int32 size = map->GetSize();
    // Cells are numbered row by row: on a map of size 256, cell 515 is column 3, row 2.
    const int32 column = cell % size, row = cell / size;
    // The footprint takes whole degrees from 0 up, so -90 becomes 270, while the model below gets
    // the rotation unchanged.
    int32 r = static_cast<int32>(rotation);
    while (r < 0) r += 360;
    if (auto* m = owner->GetComponent<MapComponent>()) m->SetRect(column, row, 1, 1, r);
    if (auto* model = owner->GetComponent<ModelComponent>()) {
        // Moves the origin to the middle of the map and aims at cell centres: for size 256 half is
        // 127.5, so column 0 lies at -127.5 and column 128 at 0.5.
        const float half = static_cast<float>(size / 2) - 0.5f;
        const Math::Vector3 ground = map->GetSurfacePoint(static_cast<float>(column) - half, static_cast<float>(row) - half, false);
        model->SetPositionYaw(ground, rotation);
    }
}

void TombstoneComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, SiteLimits::TombstoneVersion);
    lifetime.Serialize(s, "lifetime");
    // Applies to reading alone, as a save written now carries version 2 and must not be halved
    // when it is loaded. An old value of 200 ticks becomes 100.
    if (s.IsReading() && s.GetVersion() < SiteLimits::TombstoneHalvedBefore)
        lifetime = System::Time::FromTicks(lifetime.Ticks() / 2);
}
