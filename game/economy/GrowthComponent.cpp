/*
 * Grows a plant by adding elapsed time, scaled by a temperature response, to the growth held in
 * the sibling NaturalResourceComponent, and shows that growth as the scale of the sibling model. A
 * slow update settles the easing owed under the old growth, stores the new growth, restarts the
 * easing, makes the seeding attempts that are due and tests last for death of age. The shown size
 * follows the growth on one of two paths with the same sums: a frame hook while the world is
 * drawn, a loop over the counted frames while it is not.
 */
#include "game/economy/GrowthComponent.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "game/data/Clock.h"
#include "game/economy/GrowthDescription.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/EntityServices.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/MapComponent.h"
#include "game/work/WorkServices.h"
#include "game/world/Map.h"
#include "game/world/MapTypes.h"
#include "io/Serializer.h"
#include "math/Vector4.h"
#include "system/Random.h"

OBJECT_REGISTER(GrowthComponent, "Component");

namespace {

float MonthSeconds(float months) { return months * NatureLimits::SecondsPerMonth; }

// Without a session no flag is set, so the scripted-game tests below leave seeding and death of
// age switched on.
uint32 GameFlags() {
    WorkSession* session = WorkServices::GetCurrent().session;
    return session ? session->GetFlags() : 0;
}

float Temperature() {
    WorkSession* session = WorkServices::GetCurrent().session;
    return session ? session->GetTemperature() : 0.0f;
}

}  // namespace

// The frame hook is left out here: StartEasing sets it when there is something to ease, and the
// frame that snaps onto the target clears it.
GrowthComponent::GrowthComponent() {
    SetHooks(EntityLimits::Hook::Create | EntityLimits::Hook::Untested | EntityLimits::Hook::SlowUpdate |
             EntityLimits::Hook::RemoveFromWorld | EntityLimits::Hook::AddToWorld);
}

NaturalResourceComponent* GrowthComponent::GetNaturalResource() const { return m_resource; }
ModelComponent* GrowthComponent::GetModel() const { return m_model; }

void GrowthComponent::OnCreate() {
    ComponentEntity* owner = GetOwner();
    m_resource = owner ? owner->GetComponent<NaturalResourceComponent>() : nullptr;
    m_model = owner ? owner->GetComponent<ModelComponent>() : nullptr;
    m_growthDescription = GetDescriptionAs<GrowthDescription>();
    const GrowthDescription* d = m_growthDescription;
    if (d && d->ageLimit > 0.0f) {
        System::Random* random = WorkServices::GetCurrent().random;
        // Drawn once per plant, so neighbours of one kind do not all die together. A limit of 10
        // with a tolerance of 2 and a draw of 0.5 gives 11.
        m_ageLimit = d->ageLimit + (random ? random->RandFloatTol() : 0.0f) * d->ageLimitTolerance;
    } else {
        // Any value not above 0 means no death of age, and makes SetGrowth take its fraction in
        // plain growth units.
        m_ageLimit = -1.0f;
    }
}

System::String GrowthComponent::LinkParts() {
    const ComponentEntity* owner = GetOwner();
    m_resource = owner ? owner->GetComponent<NaturalResourceComponent>() : nullptr;
    m_model = owner ? owner->GetComponent<ModelComponent>() : nullptr;
    return {};
}

void GrowthComponent::Rebuild() {
    // Fetched before the shading is written, because WriteShading chooses its form by the
    // description.
    m_growthDescription = GetDescriptionAs<GrowthDescription>();
    // The shown size as saved: a step of easing here would make a loaded game differ from the
    // one that was saved.
    WriteShading(m_displayedScale);
}

float GrowthComponent::TemperatureResponse(float temperature, float best, float tolerance) {
    // A tolerance of 0 leaves no band: even the best temperature lies outside it.
    if (tolerance > 0.0f) {
        // With a best temperature of 60 and a tolerance of 20, 70 degrees gives f = 0.5 and a
        // response of 0.75; at 80 f is 1 and the response 0.
        const float f = std::fabs(temperature - best) / tolerance;
        if (f >= 0.0f && f <= 1.0f) return 1.0f - f * f;
    }
    // Outside the band a warm plant stands still, while frost takes growth away. At a response of
    // -10 and growthMonths of 10 a plant loses 1.0 a month, so one at 0.5 falls below 0 after half
    // a month and SlowUpdate kills it.
    return temperature <= NatureLimits::FrostTemperature ? NatureLimits::FrostResponse : 0.0f;
}

void GrowthComponent::WriteShading(float shown) {
    if (!m_model) return;
    const GrowthDescription* d = m_growthDescription;
    if (d && d->twoStageShading) {
        // The first two components reach 1 when the shown size reaches FirstShadingStage and stay
        // there, while the third goes on following the shown size. Half-way to that stage q is
        // 0.5.
        const float q = std::clamp(shown / NatureLimits::FirstShadingStage, 0.0f, 1.0f);
        m_model->meshInstance.SetScale(Math::Vector4(q, q, shown, 1.0f));
    } else {
        m_model->meshInstance.SetScale(Math::Vector4(shown, shown, shown, shown));
    }
}

void GrowthComponent::SetGrowth(float fraction) {
    // Without an age limit the fraction is of one growth: a negative growth would kill the plant
    // on its first update.
    const float growth = m_ageLimit > 0.0f ? fraction * m_ageLimit : fraction;
    if (m_resource) m_resource->SetGrowth(growth);
    // The size jumps here instead of easing. With an age limit of 4, a fraction of 0.5 gives
    // growth 2 and a shown size of 1. The smallest scale plays no part until the next slow update
    // starts the easing again.
    m_displayedScale = std::min(growth, 1.0f);
    WriteShading(m_displayedScale);
    System::Random* random = WorkServices::GetCurrent().random;
    const float period = m_growthDescription ? MonthSeconds(static_cast<float>(m_growthDescription->seedingMonths)) : 0.0f;
    // A random start within the period keeps plants made together from seeding in the same update.
    // The draw is taken even when the period is 0, so it counts in the generator's sequence for a
    // plant that never seeds.
    m_seedingTimer = System::Time::FromSeconds((random ? random->RandFloat() : 0.0f) * period);
    StopEasing();
}

// An invalid cell is passed over, so Die may hand in the cell of a plant that stands nowhere.
void GrowthComponent::WearSoil(int32 cell, float factor) {
    Map* map = WorkServices::GetCurrent().map;
    if (map && map->IsValidCell(cell)) map->AdjustFertility(cell, factor);
}

// The caller must have checked m_resource. The soil is worn here and the growth then set to 0,
// which makes OnRemoveFromWorld return early; otherwise the same plant would wear its cell twice.
void GrowthComponent::Die(float soilFactor, bool ofAge) {
    NaturalResourceComponent* resource = m_resource;
    Map* map = WorkServices::GetCurrent().map;
    const int32 cell = resource->GetCell();
    WearSoil(cell, soilFactor);
    if (map && cell >= 0) map->SetOwner(cell, GetOwner() ? GetOwner()->GetTemplate() : nullptr);
    resource->SetGrowth(0.0f);
    resource->SetHasProduct(false);
    // Cleared together with the hooks, or GetSavedFlags would still report a frame hook for a dead
    // plant.
    m_easingWithoutFrames = false;
    SetFlags(0, EntityLimits::HookSlowUpdate | EntityLimits::HookFrame);
    // Last: without a fall animation the entity leaves the world here.
    if (ofAge) {
        resource->MarkDepleted();
    } else {
        resource->SetDepleted();
        resource->StartFalling(NatureLimits::FallAnimation);
    }
}

void GrowthComponent::SlowUpdate(const System::Time& elapsed) {
    const GrowthDescription* d = m_growthDescription;
    NaturalResourceComponent* resource = m_resource;
    if (!d || !resource) return;
    // EaseTarget reads the growth, so the owed frames have to be settled before a new value is
    // stored below.
    CatchUpEasing();
    const float dt = elapsed.AsSeconds();
    const float response =
        d->temperatureDependent ? TemperatureResponse(Temperature(), d->bestTemperature, d->temperatureTolerance) : 1.0f;
    // With growthMonths of 20, a quarter of a month at full response adds 0.0125. The division
    // relies on growthMonths being above 0.
    const float g = resource->GetGrowth() + dt * (1.0f / MonthSeconds(d->growthMonths)) * response;
    // A targeted plant keeps its negative growth and is tested again at the next update, so it
    // dies once it is no longer targeted, unless it has grown back above 0 by then.
    if (g < 0.0f && !resource->IsTargeted()) {
        Die(d->soilFactorOther, false);
        return;
    }
    resource->SetGrowth(g);
    StartEasing();
    ComponentEntity* owner = GetOwner();
    if (d->seeds && g > d->seedingGrowth && d->seedingMonths > 0) {
        GameClock::CountOn(m_seedingTimer, elapsed);
        const System::Time period = System::Time::FromSeconds(MonthSeconds(static_cast<float>(d->seedingMonths)));
        // A long step makes up for several attempts: a period of 100 seconds and a timer at 250
        // give two, and 50 stay on the timer. The test on seedingMonths above keeps the period
        // from being 0, which would never end the loop.
        while (m_seedingTimer > period) {
            TrySeed();
            m_seedingTimer -= period;
            // A seed may take this plant's own cell and push it off the map.
            if (owner && owner->IsDead()) return;
        }
    }
    // The soil wear counts one full growth at most: a plant at growth 3 wears its cell like one at
    // 1.
    if (m_ageLimit > 0.0f && g > m_ageLimit && !resource->IsTargeted() &&
        (GameFlags() & NatureLimits::ScriptedGameFlag) == 0)
        Die(std::min(g, 1.0f) * d->soilFactorOther, true);
}

float GrowthComponent::EaseTarget() const {
    const float growth = m_resource ? m_resource->GetGrowth() : 0.0f;
    const float smallest = m_growthDescription ? m_growthDescription->smallestScale : 0.0f;
    return std::max(std::min(growth, 1.0f), smallest);
}

bool GrowthComponent::EaseOneFrame() {
    const float target = EaseTarget();
    // The blend below only draws nearer to the target, so the snap is what ends the easing.
    if (std::fabs(target - m_displayedScale) < NatureLimits::EaseSnap) {
        m_displayedScale = target;
        return true;
    }
    m_displayedScale = m_displayedScale * NatureLimits::EaseKeep + target * NatureLimits::EaseTake;
    return false;
}

void GrowthComponent::FrameHook() {
    // The shading is still written on the frame that ends the easing, or the model would stay one
    // step short of its target.
    if (EaseOneFrame()) SetFlags(0, EntityLimits::HookFrame);
    WriteShading(m_displayedScale);
}

uint64 GrowthComponent::FrameCount() const {
    const ComponentEntity* owner = GetOwner();
    return owner && owner->GetManager() ? owner->GetManager()->GetFrameCount() : 0;
}

void GrowthComponent::StartEasing() {
    const ComponentEntity* owner = GetOwner();
    const EntityServices* services = EntityServices::GetCurrent();
    // The hooks of the frames that have run are owed up to here (CatchUpEasing ran first), so
    // either way the next frame is the first one eased under the new growth.
    if (!owner || !owner->GetManager() || !services || services->IsWorldDrawn()) {
        m_easingWithoutFrames = false;
        SetFlags(EntityLimits::HookFrame, 0);
        return;
    }
    m_easingWithoutFrames = true;
    // Marks the frames up to now as settled; CatchUpEasing counts its steps from here.
    m_easedToFrame = FrameCount();
    SetFlags(0, EntityLimits::HookFrame);
}

void GrowthComponent::StopEasing() {
    m_easingWithoutFrames = false;
    SetFlags(0, EntityLimits::HookFrame);
}

void GrowthComponent::CatchUpEasing() {
    if (!m_easingWithoutFrames) return;
    const uint64 now = FrameCount();
    // The frame hook's sums frame by frame, the target read once (nothing here changes the
    // growth) and the shown size kept out of memory: hundreds of frames may be owed.
    const float target = EaseTarget();
    // The same product that EaseOneFrame adds. Change both together, or a plant's size would
    // depend on whether the world was drawn.
    const float take = target * NatureLimits::EaseTake;
    float shown = m_displayedScale;
    // Easing begun at frame 1000 and caught up at 1600 takes 600 steps, fewer if it snaps on the
    // way.
    for (uint64 frame = m_easedToFrame; frame < now; ++frame) {
        if (std::fabs(target - shown) < NatureLimits::EaseSnap) {
            shown = target;
            m_easingWithoutFrames = false;
            break;
        }
        shown = shown * NatureLimits::EaseKeep + take;
    }
    m_displayedScale = shown;
    // A second call in the same frame then finds nothing owed.
    m_easedToFrame = now;
    WriteShading(m_displayedScale);
}

// The flag for easing without frames is not saved. Reporting the frame hook in its place makes a
// save the same whether or not the world was drawn, and a loaded plant goes on easing by hooks.
uint32 GrowthComponent::GetSavedFlags() const {
    return m_easingWithoutFrames ? GetFlags() | EntityLimits::HookFrame : GetFlags();
}

void GrowthComponent::OnRemoveFromWorld() {
    NaturalResourceComponent* resource = m_resource;
    Map* map = WorkServices::GetCurrent().map;
    if (!resource || !map || !m_growthDescription || resource->GetGrowth() == 0.0f) return;
    const int32 cell = resource->GetCell();
    if (cell < 0) return;
    const ComponentDescription* templ = GetOwner() ? GetOwner()->GetTemplate() : nullptr;
    // The cell's owner is the kind that last wore it, so it must be read before SetOwner below
    // replaces it. Growth 0.5 with a factor of 0.2 passes 0.1 to the soil.
    const float factor = map->IsOwner(cell, templ) ? m_growthDescription->soilFactorSame : m_growthDescription->soilFactorOther;
    WearSoil(cell, std::min(resource->GetGrowth(), 1.0f) * factor);
    map->SetOwner(cell, templ);
}

bool GrowthComponent::CanSeedAt(const GrowthDescription& description, int32 column, int32 row) {
    const Map* map = WorkServices::GetCurrent().map;
    if (!map) return false;
    // A neighbour of the same kind counts in both sums, and a cell off the map in neither. With
    // both limits at 3, three plants of this kind are accepted, but one more occupied neighbour of
    // any sort is too many.
    int32 occupied = 0, same = 0;
    for (int32 dy = -1; dy <= 1; ++dy)
        for (int32 dx = -1; dx <= 1; ++dx) {
            if ((dx == 0 && dy == 0) || !map->IsInsideCell(column + dx, row + dy)) continue;
            const ComponentEntity* ground = map->GetGroundEntity(map->CellIndex(column + dx, row + dy));
            if (!ground) continue;
            ++occupied;
            const GrowthComponent* growth = ground->GetComponent<GrowthComponent>();
            if (growth && growth->GetDescription() == &description) ++same;
        }
    return same <= description.maxSameNeighbours && occupied <= description.maxOccupiedNeighbours;
}

bool GrowthComponent::IsSeedCell(const GrowthDescription& description, int32 column, int32 row) {
    Map* map = WorkServices::GetCurrent().map;
    if (!map || !map->IsInsideCell(column, row)) return false;
    const int32 cell = map->CellIndex(column, row);
    // What lies on the ground is not asked: the new footprint pushes it off the map.
    if (map->GetCellType(cell) != CellType::Open || map->GetStructure(cell) || map->GetRoadCount(cell) != 0) return false;
    Math::Vector3 normal(0.0f, 0.0f, 1.0f);
    const Math::Vector3 point = map->GetCellCentrePoint(cell, false, &normal);
    // Level ground has a normal.z of 1, and it shrinks as the slope grows. Height is limited both
    // above and below 0.
    if (normal.z < NatureLimits::SeedMinNormalZ || std::fabs(point.z) > NatureLimits::SeedMaxHeight) return false;
    return CanSeedAt(description, column, row);
}

ComponentEntity* GrowthComponent::MakePlant(ComponentDescription* templ, int32 cell) {
    if (!templ) return nullptr;
    // The unique_ptr frees the plant if a test below fails; after the release it belongs to the
    // caller.
    auto plant = std::make_unique<ComponentEntity>(templ);
    NaturalResourceComponent* resource = plant->GetComponent<NaturalResourceComponent>();
    if (!resource || !resource->PlaceAtCell(cell)) return nullptr;
    if (GrowthComponent* growth = plant->GetComponent<GrowthComponent>()) growth->SetGrowth(0.0f);
    return plant.release();
}

ComponentEntity* GrowthComponent::TrySeed() {
    const WorkServices& services = WorkServices::GetCurrent();
    const GrowthDescription* d = m_growthDescription;
    ComponentEntity* owner = GetOwner();
    if (!d || !owner || !services.map || !services.random || !services.entities) return nullptr;
    if (GameFlags() & NatureLimits::ScriptedGameFlag) return nullptr;
    System::Random& random = *services.random;
    // Drawn before the odds are looked at, so a plant with odds of 0 uses up a number too. The
    // order here is odds, column, row, mesh; changing it changes every later draw of the game.
    const float draw = random.RandFloat();
    // Odds of 4 let draws up to 0.25 through.
    if (d->seedingOdds > 0 && draw > 1.0f / static_cast<float>(d->seedingOdds)) return nullptr;
    const MapComponent* footprint = owner->GetComponent<MapComponent>();
    if (!footprint) return nullptr;
    int32 column = 0, row = 0;
    footprint->GetOrigin(column, row);
    column += random.RandTol(d->seedingRadius);
    row += random.RandTol(d->seedingRadius);
    if (!IsSeedCell(*d, column, row)) return nullptr;
    ComponentEntity* plant = MakePlant(owner->GetTemplate(), services.map->CellIndex(column, row));
    if (!plant) return nullptr;
    if (ModelComponent* model = plant->GetComponent<ModelComponent>()) {
        // The seedling takes its parent's variant but draws its own mesh within it. The floor of 1
        // keeps Rand from choosing among none.
        const int32 variant = m_model ? m_model->meshVariant : 0;
        const int32 meshes = model->GetMeshCount(variant);
        model->SetVariantAndMesh(variant, random.Rand(meshes > 0 ? meshes : 1));
    }
    services.entities->Add(plant, owner->GetGroup());
    return plant;
}

void GrowthComponent::Persist(IO::Stream& stream) {
    if (stream.IsWriting()) CatchUpEasing();
    Component::Persist(stream);
    IO::Serializer s(stream, NatureLimits::GrowthVersion);
    Object::InternalBasePtr::SerializeAs<NaturalResourceComponent>(s, m_resource, "resource");
    Object::InternalBasePtr::SerializeAs<ModelComponent>(s, m_model, "model");
    s.Serialize(m_displayedScale, "displayedScale");
    s.Serialize(m_ageLimit, "ageLimit");
    m_seedingTimer.Serialize(s, "seedingTimer");
    // The description is not part of the saved data, so it is looked up again after reading.
    if (s.IsReading()) m_growthDescription = GetDescriptionAs<GrowthDescription>();
}
