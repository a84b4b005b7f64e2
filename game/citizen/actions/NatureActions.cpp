/*
 * Carries out the steps that change wild nature: felling, planting and harvesting resources,
 * hunting and removing animals. Each action checks its own pointers and the current world, then
 * hands the real change to ActionNeighbours, the Map or the EntityManager. Most finish within
 * Start; the felling animation can wait in Update, and the hunt polls in SlowUpdate until it has
 * prey. A successful hunt pushes butchering steps on top of itself and marks itself done, so it
 * finishes once control comes back to it. Claims on a resource or an animal are given back by
 * Cancel when the step is dropped.
 */
#include "game/citizen/actions/NatureActions.h"

#include "game/citizen/ChainBuildersNature.h"
#include "game/citizen/CharacterComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/actions/ActionLimits.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/world/Map.h"
#include "game/world/SpatialTree.h"
#include "io/Serializer.h"

OBJECT_REGISTER(AnimateNaturalResource, "Action");
OBJECT_REGISTER(CreateNaturalResource, "Action");
OBJECT_REGISTER(RemoveNaturalResource, "Action");
OBJECT_REGISTER(HuntAnimal, "Action");
OBJECT_REGISTER(RemoveAnimal, "Action");

namespace {

// Gives null for a null citizen, one without an owner entity, or an owner without a character, so
// callers need a single test of the result.
CharacterComponent* CharacterOf(const CitizenComponent* citizen) {
    return citizen && citizen->GetOwner() ? citizen->GetOwner()->GetComponent<CharacterComponent>() : nullptr;
}

// The butchering steps on top of the hunter's stack, covering the hunt (not a new chain).
// Returns whether steps were pushed.
bool PushButcherChain(CitizenComponent& hunter, const Math::Vector3& standPoint, int32 animalCell,
                      ComponentEntity& animal) {
    CharacterComponent* character = CharacterOf(&hunter);
    if (!character) return false;
    // The builder reports nothing back here, so the stack's change serial tells whether it did
    // anything: 41 before and 41 after means no step was pushed and the hunt must go on.
    const uint32 before = character->actions.GetChangeSerial();
    ButcherChain chain;
    chain.jobId = ActionLimits::NoJobId;
    chain.point = standPoint;
    // The output goes to the animal's cell, while the hunter is sent to the neighbouring stand
    // point.
    chain.outputCell = animalCell;
    chain.animal = &animal;
    chain.newChain = false;
    BuildButcherAnimalActions(hunter, chain);
    return character->actions.GetChangeSerial() != before;
}

}  // namespace

// ---------------------------------------------------------------- AnimateNaturalResource

int32 AnimateNaturalResource::Start(ActionStack& /*stack*/) {
    // Without the wait flag the fall is only set off and the chain moves on in the same call; with
    // it, Update holds the chain until the animation ends.
    if (m_resource) ActionWorld::Neighbours().StartFalling(*m_resource, m_animation);
    return m_wait ? ActionResult::Running : ActionResult::Finished;
}

int32 AnimateNaturalResource::Update(ActionStack& /*stack*/, const System::Time& /*step*/) {
    // A missing resource or model counts as finished, so a waiting chain can't hang on something
    // that will never animate.
    const ModelComponent* model = m_resource ? m_resource->GetComponent<ModelComponent>() : nullptr;
    return model && model->meshInstance.IsAnimating() ? ActionResult::Running : ActionResult::Finished;
}

void AnimateNaturalResource::Persist(IO::Stream& stream) {
    Action::Persist(stream);
    IO::Serializer s(stream, AnimateNaturalResourceVersion);
    Object::InternalBasePtr::SerializeAs<ComponentEntity>(s, m_resource, "resource");
    s.Serialize(m_animation, "animation");
    s.Serialize(m_wait, "wait");
}

// ---------------------------------------------------------------- CreateNaturalResource

CreateNaturalResource::CreateNaturalResource(const ComponentDescription* templ, ComponentEntity* site, int32 cell)
    : m_template(const_cast<ComponentDescription*>(templ)), m_site(site), m_cell(cell) {}

const ComponentDescription* CreateNaturalResource::GetTemplate() const { return m_template.Get(); }

int32 CreateNaturalResource::Start(ActionStack& /*stack*/) {
    Map* map = ActionWorld::GetCurrent().map;
    // The cell must be proved valid before the map queries below use it as an index.
    if (!map || !map->IsValidCell(m_cell) || !m_template) return ActionResult::Failed;
    // The cell may have changed since the chain was planned.
    if (map->GetGroundEntity(m_cell) || map->GetStructure(m_cell) != m_site || map->HasRoad(m_cell) ||
        map->GetRoadCount(m_cell) > 0)
        return ActionResult::Failed;
    // Planting can still be refused after the checks; the step then fails and no model is touched.
    ComponentEntity* planted = ActionWorld::Neighbours().PlantResource(m_template.Get(), m_cell);
    if (!planted) return ActionResult::Failed;
    if (ModelComponent* model = planted->GetComponent<ModelComponent>()) {
        // The variant is drawn first because the number of meshes to choose from depends on it.
        const int32 variant = ActionWorld::Rand(model->GetMeshVariantCount());
        const int32 mesh = ActionWorld::Rand(model->GetMeshCount(variant));
        model->SetVariantAndMesh(variant, mesh);
    }
    return ActionResult::Finished;
}

void CreateNaturalResource::Persist(IO::Stream& stream) {
    Action::Persist(stream);
    IO::Serializer s(stream, CreateNaturalResourceVersion);
    m_template.Serialize(s, "template");
    s.Serialize(m_cell, "cell");
    // Version 0 data holds no site. Such a step loads with a null one, and Start then accepts only
    // a cell on which the map reports no structure. Reading the field without this test would
    // shift everything after it in the stream.
    if (s.GetVersion() >= 1) Object::InternalBasePtr::SerializeAs<ComponentEntity>(s, m_site, "site");
    else if (s.IsReading()) m_site = nullptr;
}

// ---------------------------------------------------------------- RemoveNaturalResource

int32 RemoveNaturalResource::Start(ActionStack& /*stack*/) {
    // The harvest removes the resource (a pile of its product stays when it yields for this worker).
    if (m_resource) ActionWorld::Neighbours().HarvestResource(*m_resource, m_worker, m_autoPickup);
    // Finishes even when there is no resource, so the steps after it still run.
    return ActionResult::Finished;
}

// Start never runs the harvest for a cancelled step, so the claim has to be lifted here or the
// resource would stay marked as taken.
void RemoveNaturalResource::Cancel() {
    if (m_resource) ActionWorld::Neighbours().SetResourceClaim(*m_resource, false);
}

void RemoveNaturalResource::ListTargets(ActionTargets& out) const {
    out.Add(m_resource);
    if (m_worker) out.Add(m_worker->GetOwner());
}

void RemoveNaturalResource::Persist(IO::Stream& stream) {
    Action::Persist(stream);
    IO::Serializer s(stream, RemoveNaturalResourceVersion);
    Object::InternalBasePtr::SerializeAs<CitizenComponent>(s, m_worker, "worker");
    Object::InternalBasePtr::SerializeAs<ComponentEntity>(s, m_resource, "resource");
    s.Serialize(m_autoPickup, "autoPickup");
}

// ---------------------------------------------------------------- HuntAnimal

int32 HuntAnimal::Start(ActionStack& /*stack*/) { return m_done ? ActionResult::Finished : ActionResult::Running; }

// Only reports the flag; the search itself is left to SlowUpdate, which runs less often. Start
// tests the same flag, so a hunt loaded as done doesn't begin a second look-out.
int32 HuntAnimal::Update(ActionStack& /*stack*/, const System::Time& /*step*/) {
    return m_done ? ActionResult::Finished : ActionResult::Running;
}

// Looks for prey once the spot is ready. Every early return leaves m_done false and the spot as it
// was, so the next slow update simply tries again.
void HuntAnimal::SlowUpdate(ActionStack& /*stack*/, const System::Time& /*elapsed*/) {
    if (m_done || !m_hunter || !m_spot) return;
    const ActionWorld& world = ActionWorld::GetCurrent();
    ActionNeighbours& n = ActionWorld::Neighbours();
    if (!n.IsHuntReady(*m_spot) || !world.spatial || !world.map) return;
    CharacterComponent* hunter = CharacterOf(m_hunter);
    if (!hunter) return;
    const float reach = ActionLimits::HuntReach;
    CharacterComponent* prey = world.spatial->FindNearestInBox(hunter->GetPosition(), Math::Vector3(reach, reach, reach),
                                                               n.GetWildAnimalType(), hunter);
    ComponentEntity* animal = prey ? prey->GetOwner() : nullptr;
    // The nearest animal taken by another chain ends this look-out; the next one is not tried.
    if (!animal || n.IsAnimalTargeted(*animal)) return;
    Map& map = *world.map;
    const int32 animalCell = map.CellIndexAt(prey->GetPosition());
    const int32 hunterCell = map.CellIndexAt(hunter->GetPosition());
    // The hunter stands beside the animal, on the side facing him. A negative cell means there is
    // no such neighbour; the connection test then rejects a spot he couldn't walk to, before any
    // step is pushed.
    const int32 stand = map.FindNeighbourToward(animalCell, hunterCell, ChainMask::Walk);
    if (stand < 0 || !map.AreConnected(ChainMask::Walk, stand, hunterCell)) return;
    const Math::Vector3 point = map.GetCellCentrePoint(stand, false);
    // The pushed steps cover this group; nothing of ours is written after the push.
    ComponentEntity* spot = m_spot;
    // Set before the push because the new steps cover this action. It is taken back only when the
    // push did nothing, in which case the stack is unchanged and this object may still be written.
    m_done = true;
    if (!PushButcherChain(*m_hunter, point, animalCell, *animal)) {
        m_done = false;
        return;
    }
    // Only a hunt that really began scatters the herd and resets the spot. Doing this before the
    // push was known to succeed would cost the hunter his chance for nothing. The local copy of
    // the spot avoids reading a member here.
    n.MoveHerdAway(*animal);
    n.ResetHunt(*spot);
}

void HuntAnimal::ListTargets(ActionTargets& out) const {
    out.Add(m_spot);
    if (m_hunter) out.Add(m_hunter->GetOwner());
}

void HuntAnimal::Persist(IO::Stream& stream) {
    Action::Persist(stream);
    IO::Serializer s(stream, HuntAnimalVersion);
    Object::InternalBasePtr::SerializeAs<ComponentEntity>(s, m_spot, "huntingSpot");
    Object::InternalBasePtr::SerializeAs<CitizenComponent>(s, m_hunter, "hunter");
    s.Serialize(m_done, "done");
}

// ---------------------------------------------------------------- RemoveAnimal

int32 RemoveAnimal::Start(ActionStack& /*stack*/) {
    // The null test on the animal also covers a hunt whose prey is not set; the step finishes
    // either way.
    if (EntityManager* entities = ActionWorld::GetCurrent().entities; entities && m_animal) entities->Remove(m_animal);
    return ActionResult::Finished;
}

// Lifts the mark that HuntAnimal tests before choosing prey. Left set, it would make each hunter
// whose nearest animal is this one give up his look-out.
void RemoveAnimal::Cancel() {
    if (m_animal) ActionWorld::Neighbours().SetAnimalTargeted(*m_animal, false);
}

void RemoveAnimal::Persist(IO::Stream& stream) {
    Action::Persist(stream);
    IO::Serializer s(stream, RemoveAnimalVersion);
    Object::InternalBasePtr::SerializeAs<ComponentEntity>(s, m_animal, "animal");
}
