/*
 * Carries a pile of goods from its creation to its removal. Creation sets the quantity and makes
 * the goods known to the town's registry, and entering the world offers the pickup job. Slow
 * updates then add up the age until the pile is discarded, which books what is left as used before
 * the entity is removed.
 */
#include "game/economy/RawMaterialComponent.h"

#include <memory>

#include "game/data/Clock.h"
#include "game/data/Profession.h"
#include "game/economy/GoodsCategory.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityLimits.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/ContentReport.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/work/Pickup.h"
#include "game/work/WorkComponent.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(RawMaterialComponent, "Component");

namespace {
// Before this block version a pile kept no profession.
constexpr int32 FirstVersionWithProfession = 2;
}  // namespace

RawMaterialComponent::RawMaterialComponent() {
    SetFlags(EntityLimits::HookCreate | EntityLimits::HookAddToWorld | EntityLimits::HookSlowUpdate, 0);
}

const RawMaterialDescription* RawMaterialComponent::GetGoods() const {
    return GetDescriptionAs<RawMaterialDescription>();
}

void RawMaterialComponent::OnCreate() {
    const RawMaterialDescription* goods = GetGoods();
    // Only a starting value: a creator that calls SetQuantity afterwards replaces it.
    m_quantity = goods ? goods->basicYield : 0;
    TownRegistry* registry = TownServices::GetCurrent().registry;
    if (registry && GetOwner()) registry->RegisterRawMaterial(GetOwner()->GetTemplate());
}

void RawMaterialComponent::OnAddToWorld() {
    ComponentEntity* owner = GetOwner();
    WorkComponent* work = owner ? owner->GetComponent<WorkComponent>() : nullptr;
    if (!work) {
        // Every pile template carries one; without it the pile would lie unseen until it rots.
        ContentReport::Once(owner, "pile without a work component: nobody will carry it away");
        return;
    }
    const RawMaterialDescription* goods = GetGoods();
    const int32 kind = GetPickupJobKind(goods ? goods->flags : 0);
    // The job is handed over by unique pointer, so the pile keeps no hold on it.
    work->OfferWork(kind, true, std::make_unique<Pickup>(owner, nullptr));
}

void RawMaterialComponent::SlowUpdate(const System::Time& elapsed) {
    GameClock::CountOn(m_age, elapsed);
    // Exactly a year still lies; the first update past it removes the pile.
    if (m_age > EconomyLimits::PileLifetime) Discard();
}

void RawMaterialComponent::Discard() {
    ComponentEntity* owner = GetOwner();
    // A dead or unmanaged owner ends the call here, before anything is booked as used.
    if (!owner || owner->IsDead() || !owner->GetManager()) return;
    TownRegistry* registry = TownServices::GetCurrent().registry;
    if (registry && m_quantity > 0 && GetResourceCategory(owner->GetTemplate()) >= 0)
        registry->CountUsed(owner->GetTemplate(), m_quantity);
    // Emptied before the removal, so that code running during it finds no goods left to count.
    m_quantity = 0;
    owner->GetManager()->Remove(owner);
}

bool RawMaterialComponent::PlaceAt(int32 cell, float yaw) {
    Map* map = TownServices::GetCurrent().map;
    ComponentEntity* owner = GetOwner();
    MapComponent* footprint = owner ? owner->GetComponent<MapComponent>() : nullptr;
    ModelComponent* model = owner ? owner->GetComponent<ModelComponent>() : nullptr;
    // All conditions are tested before the first change, so a refusal leaves footprint and model
    // together where they were.
    if (!map || !footprint || !model || !map->IsValidCell(cell)) return false;
    const int32 size = map->GetSize();
    // Cells are numbered row by row: on a map 256 wide, cell 515 is column 3, row 2.
    const int32 column = cell % size;
    const int32 row = cell / size;
    // The footprint takes whole degrees, with the fraction cut off and negatives turned positive:
    // -90 becomes 270. The model gets the yaw unchanged.
    int32 rotation = static_cast<int32>(yaw);
    while (rotation < 0) rotation += 360;
    footprint->SetRect(column, row, 1, 1, rotation);
    // Moves the origin to the middle of the map: with size 256 this is 127.5, so column 0 lies at
    // -127.5 and column 128 at 0.5.
    const float half = static_cast<float>(size / 2) - 0.5f;
    const Math::Vector3 ground =
        map->GetSurfacePoint(static_cast<float>(column) - half, static_cast<float>(row) - half, false);
    model->SetPositionYaw(ground, yaw);
    return true;
}

void RawMaterialComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, EconomyLimits::RawMaterialVersion);
    s.Serialize(m_quantity, "quantity");
    m_age.Serialize(s, "age");
    // An older block holds no profession to read, so the pointer is cleared and no earlier value
    // stays.
    if (s.GetVersion() >= FirstVersionWithProfession) m_profession.Serialize(s, "profession");
    else if (s.IsReading()) m_profession = nullptr;
}
