/*
 * Keeps one harvestable object from its placing on a cell to its removal. PlaceAtCell sets
 * footprint, model and yaw; MarkDepleted and StartFalling bring the object down; Update waits for
 * the animation to end; Harvest then removes the entity and may leave a pile. The phases are tied
 * together by the flags word: the depleted bit decides whether a fall ends in a harvest, and the
 * update hook is on only while a fall is being watched. Cell, product and amount are worked out on
 * demand from the footprint, the description and the growth.
 */
#include "game/economy/NaturalResourceComponent.h"

#include <algorithm>
#include <memory>

#include "game/economy/AutoPickupComponent.h"
#include "game/economy/GrowthComponent.h"
#include "game/economy/NaturalResourceDescription.h"
#include "game/economy/RawMaterialComponent.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/TrackerComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/Work.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkLimits.h"
#include "game/work/WorkManager.h"
#include "game/work/WorkServices.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "math/Transform.h"
#include "system/Random.h"

OBJECT_REGISTER(NaturalResourceComponent, "Component");

NaturalResourceComponent::NaturalResourceComponent() { SetFlags(EntityLimits::HookCreate, 0); }

const NaturalResourceDescription* NaturalResourceComponent::GetNaturalResource() const {
    return GetDescriptionAs<NaturalResourceDescription>();
}

const ComponentDescription* NaturalResourceComponent::GetProduct() const {
    const NaturalResourceDescription* d = GetNaturalResource();
    return d ? d->product.Get() : nullptr;
}

void NaturalResourceComponent::SetTargeted(bool targeted) {
    // The first argument of SetFlags holds the bits to set and the second the bits to clear, so
    // this touches the targeted mark and leaves the depleted mark and the hooks alone.
    if (targeted) SetFlags(NatureLimits::TargetedFlag, 0);
    else SetFlags(0, NatureLimits::TargetedFlag);
}

// The answer is also -1 without an owner or a footprint, or when the footprint's origin lies off
// the map. Harvest then still removes the object but leaves no pile.
int32 NaturalResourceComponent::GetCell() const {
    const Map* map = WorkServices::GetCurrent().map;
    const MapComponent* footprint = GetOwner() ? GetOwner()->GetComponent<MapComponent>() : nullptr;
    if (!map || !footprint) return -1;
    int32 column = 0, row = 0;
    footprint->GetOrigin(column, row);
    return map->IsInsideCell(column, row) ? map->CellIndex(column, row) : -1;
}

void NaturalResourceComponent::Update(const System::Time& /*step*/) {
    const ModelComponent* model = GetOwner() ? GetOwner()->GetComponent<ModelComponent>() : nullptr;
    // Polls until the animation has stopped; an object without a model counts as finished. The
    // hook is cleared next, so the harvest below is tried once per fall.
    if (model && model->meshInstance.IsAnimating()) return;
    SetFlags(0, EntityLimits::HookUpdate);
    if (IsDepleted()) Harvest(nullptr, false);
}

void NaturalResourceComponent::StartFalling(int32 animation) {
    const NaturalResourceDescription* d = GetNaturalResource();
    ModelComponent* model = GetOwner() ? GetOwner()->GetComponent<ModelComponent>() : nullptr;
    // The animation needs both the description's consent and a model to play on. Update takes over
    // from there, and the depleted check is left to it.
    if (d && d->hasFallAnimation && model) {
        model->PlayAnimation(animation, 0.0f, 0.0f, 1.0f);
        SetFlags(EntityLimits::HookUpdate, 0);
        return;
    }
    if (IsDepleted()) Harvest(nullptr, false);
}

void NaturalResourceComponent::MarkDepleted() {
    // The mark must be set before the fall starts: without an animation StartFalling looks at it
    // at once, and an unmarked object would stay standing.
    SetDepleted();
    StartFalling(NatureLimits::FallAnimation);
}

bool NaturalResourceComponent::PlaceAtCell(int32 cell) {
    const WorkServices& services = WorkServices::GetCurrent();
    Map* map = services.map;
    ComponentEntity* owner = GetOwner();
    MapComponent* footprint = owner ? owner->GetComponent<MapComponent>() : nullptr;
    ModelComponent* model = owner ? owner->GetComponent<ModelComponent>() : nullptr;
    if (!map || !footprint || !model || !map->IsValidCell(cell)) return false;
    const int32 size = map->GetSize();
    // Reverses column + row x size: on a map of size 256, cell 515 is column 3, row 2.
    const int32 column = cell % size;
    const int32 row = cell / size;
    // Moves cell numbers to world coordinates centred on the map. With size 256, half is 127.5, so
    // column 0 lies at -127.5 and column 255 at 127.5.
    const float half = static_cast<float>(size / 2) - 0.5f;
    Math::Vector3 point = map->GetSurfacePoint(static_cast<float>(column) - half, static_cast<float>(row) - half, false);
    const NaturalResourceDescription* d = GetNaturalResource();
    const float jitter = d ? d->jitter : 0.0f;
    System::Random* random = services.random;
    // The order of the three draws is fixed: y, then x, then the yaw.
    const float dy = random ? random->RandFloatTol() : 0.0f;
    const float dx = random ? random->RandFloatTol() : 0.0f;
    const float yaw = (random ? random->RandFloatTol() : 0.0f) * 180.0f;
    // The offset is added after the surface lookup, so the height stays that of the unshifted
    // point. Without a generator the draws are 0 and the object stands exactly there with yaw 0.
    point.y += dy * jitter;
    point.x += dx * jitter;
    footprint->SetRect(column, row, 1, 1, 0);
    // The transform, the separate yaw and the mesh instance hold the same placement and must be
    // changed together.
    model->transform = Math::Transform::FromYawPitchOffset(yaw, 0.0f, point);
    model->yaw = yaw;
    model->meshInstance.SetTransform(model->transform);
    return true;
}

// The base amount is scaled by growth up to 1.0 and cut to a whole number: a base of 3 gives 1 at
// growth 0.5 (1.5), nothing at 0.3 (0.9), and still 3 at growth 2.0.
int32 NaturalResourceComponent::ComputeYield() const {
    if (!m_hasProduct) return 0;
    const ComponentDescription* product = GetProduct();
    const RawMaterialDescription* goods = product ? product->FindDescription<RawMaterialDescription>() : nullptr;
    if (!goods) return 0;
    const int32 base = m_educatedHarvest ? goods->educatedYield : goods->basicYield;
    // The order of the arguments matters: std::min returns its first one when the comparison
    // fails, so a NaN growth stays NaN and is caught below. Swapped, it would turn into 1.0 and a
    // full yield.
    const float amount = static_cast<float>(base) * std::min(m_growth, 1.0f);
    // A damaged save's growth (NaN) yields nothing rather than an undefined conversion.
    return amount >= 1.0f ? static_cast<int32>(amount) : 0;
}

void NaturalResourceComponent::Harvest(ComponentEntity* harvester, bool counted) {
    const WorkServices& services = WorkServices::GetCurrent();
    ComponentEntity* owner = GetOwner();
    // An object already gone (two chains reached it) leaves nothing a second time.
    if (!owner || owner->IsDead()) return;
    // The object always goes; the rest decides only what it leaves behind.
    const int32 cell = GetCell();
    // The cell is read before this line, while the entity still has its place. What follows reads
    // this component after the removal, so Harvest relies on Remove leaving the object in memory
    // until it returns.
    if (services.entities) services.entities->Remove(owner);
    const int32 amount = ComputeYield();
    auto* product = const_cast<ComponentDescription*>(GetProduct());
    if (amount <= 0 || !product || cell < 0 || !services.entities) return;
    // A job on the same site cell passes its priority on to the pile's own job; -1 means there was
    // none. The lookup uses the object's cell, not the cell the pile may be moved to.
    int32 key = -1;
    if (services.work)
        if (const Work* job = services.work->FindBySiteTile(cell)) key = job->GetPriorityKey();
    // A plant on ground nobody stands on (a steep cell of a field) leaves its goods on the nearest
    // open cell: there they lay out of every carrier's reach until they rotted, and a field waited
    // that year for them before it could clear and sow again.
    int32 dropCell = cell;
    // The cell type picks one bit of the walk mask: type 3 tests 1 << 3 = 8. If no open cell is
    // found, the pile stays on the original cell.
    if (Map* map = services.map; map && map->IsValidCell(cell) && !((1u << map->GetCellType(cell)) & WorkLimits::WalkMask))
        if (const int32 open = map->FindNearestFreeCell(cell, true, WorkLimits::WalkMask); open >= 0) dropCell = open;
    auto pile = std::make_unique<ComponentEntity>(product);
    auto* stock = pile->GetComponent<RawMaterialComponent>();
    const float yaw = static_cast<float>(services.random ? services.random->RandTol(2) : 0) * NatureLimits::PileYawStep;
    // Until release below, the unique_ptr owns the pile, so a failed placing destroys it and
    // nothing is counted as harvested.
    if (!stock || !stock->PlaceAt(dropCell, yaw)) return;
    stock->SetQuantity(amount);
    WorkComponent* work = pile->GetComponent<WorkComponent>();
    if (work && key != -1) work->KeepPriorityKey(key);
    // The registry counts the goods whoever took them, a plant's own death included; the counted
    // flag governs only what the harvester is credited with and sent to pick up.
    if (services.registry) services.registry->CountHarvest(product, amount);
    if (counted && harvester)
        if (auto* tracker = harvester->GetComponent<TrackerComponent>()) tracker->Add(product, amount);
    // Ownership goes to the entity manager here. The work pointer used below belongs to the pile
    // and stays usable only because the pile lives on there.
    ComponentEntity* placed = pile.release();
    services.entities->Add(placed, product->GetUpdateGroup());
    if (counted && harvester && work)
        if (auto* pickup = harvester->GetComponent<AutoPickupComponent>()) pickup->AddPickupWork(work->GetJobId());
}

void NaturalResourceComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, NatureLimits::NaturalResourceVersion);
    // The same calls read and write, so their order is the block's layout. The flags are not
    // repeated here.
    s.Serialize(m_growth, "growth");
    s.Serialize(m_educatedHarvest, "educatedHarvest");
    s.Serialize(m_hasProduct, "hasProduct");
}

void NaturalResourceComponent::SetGrowth(float growth) {
    // A shown size eased without frames is brought up to now under the growth it eased toward.
    if (ComponentEntity* owner = GetOwner())
        if (GrowthComponent* grower = owner->GetComponent<GrowthComponent>()) grower->CatchUpEasing();
    m_growth = growth;
}
