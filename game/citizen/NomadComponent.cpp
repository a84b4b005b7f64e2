/*
 * Nomads are moved by a small state machine whose callbacks forward to the component's methods.
 * Entering a state queues a walk on the character component, and the updates poll until its action
 * queue is empty and only then decide what comes next. Setup must run first, since the start and
 * destination it stores are the targets of the walks in and out and the centre of the strolls. The
 * central entity is told of an arrival by trigger and of a removal by a direct call, both through
 * a pointer that is cleared once the nomad is sent away.
 */
#include "game/citizen/NomadComponent.h"

#include <algorithm>

#include "game/citizen/CharacterComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/ImmigrationComponent.h"
#include "game/citizen/SiteCitizenCalls.h"
#include "game/citizen/SiteLimits.h"
#include "game/citizen/SiteServices.h"
#include "game/citizen/actions/MoveTo.h"
#include "game/data/Clock.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/StateMachine.h"
#include "game/entity/StateMachineComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/AccessCell.h"
#include "game/world/Map.h"
#include "graphics/Material.h"
#include "io/Serializer.h"

OBJECT_REGISTER(NomadComponent, "ControllerComponent");
OBJECT_REGISTER(NomadDescription, "Description");
STATE_TABLE_REGISTER(NomadComponent);

namespace {

bool EnterWalkingIn(NomadComponent& c, StateMachine&) {
    c.WalkTo(c.destination);
    return true;
}
bool WalkingInUpdate(NomadComponent& c, StateMachine&, const System::Time&) {
    c.WalkingInUpdate();
    return true;
}
bool WaitingUpdate(NomadComponent& c, StateMachine&, const System::Time& dt) {
    c.Stroll(dt);
    return true;
}
bool EnterLeaving(NomadComponent& c, StateMachine&) {
    c.WalkTo(c.start);
    return true;
}
bool LeavingUpdate(NomadComponent& c, StateMachine&, const System::Time&) {
    c.LeavingUpdate();
    return true;
}
bool SentAway(NomadComponent& c, StateMachine&, int32, int32) {
    c.SendAway();
    return true;
}
// Only the nomad's entity goes here; SpawnCitizen makes the citizen separately and leaves the
// nomad in place. The central pointer is still set on this path, so the removal also takes the
// nomad off the group's list.
bool BecameCitizen(NomadComponent& c, StateMachine&, int32, int32) {
    c.RemoveSelf();
    return true;
}

}  // namespace

int32 NomadDescription::GetFileVersion() const { return SiteLimits::NomadDescriptionFileVersion; }

Object::Type NomadDescription::GetComponentType() const { return NomadComponent::GetStaticType(); }

bool NomadDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, SiteLimits::DescriptionBlockVersion);
    citizenTemplate.Serialize(s, "citizenTemplate");
    look0.Serialize(s, "look0");
    look1.Serialize(s, "look1");
    return !s.HasFailed();
}

bool NomadComponent::SetupStates() {
    using T = StateTable<NomadComponent>;
    // Transitions and triggers belong to the state added just before them, so the order of these
    // calls matters. The message to become a citizen is handled only while waiting, whereas being
    // sent away works during the walk in as well.
    T::AddState(SiteLimits::StateWalkingIn, T::Enter(::EnterWalkingIn), nullptr, nullptr, T::Update(::WalkingInUpdate));
    T::AddTransition(SiteLimits::StateWaiting);
    T::AddTransition(SiteLimits::StateLeaving);
    T::AddTrigger(SiteLimits::MessageNomadSentAway, ::SentAway);
    T::AddState(SiteLimits::StateWaiting, nullptr, nullptr, nullptr, T::Update(::WaitingUpdate));
    T::AddTransition(SiteLimits::StateLeaving);
    T::AddTrigger(SiteLimits::MessageNomadBecomeCitizen, ::BecameCitizen);
    T::AddTrigger(SiteLimits::MessageNomadSentAway, ::SentAway);
    T::AddState(SiteLimits::StateLeaving, T::Enter(::EnterLeaving), nullptr, nullptr, T::Update(::LeavingUpdate));
    return true;
}

NomadComponent::NomadComponent() : m_node(this) { SetFlags(EntityLimits::HookRemoveFromWorld, 0); }

// After SendAway the central pointer is null, so a nomad that walked off does not call back into
// the group.
void NomadComponent::OnRemoveFromWorld() {
    const SiteServices& services = SiteServices::GetCurrent();
    if (services.session) services.session->OnEntityRemoved(GetOwner());
    // Removed by another cause (a fire, the player): the group must not keep a dangling member.
    if (central)
        if (auto* immigration = central->GetComponent<ImmigrationComponent>()) immigration->ForgetNomad(GetOwner());
}

// Without a model there is no live position, and the start point stands in for it.
Math::Vector3 NomadComponent::GetPosition() const {
    const auto* model = GetOwner() ? GetOwner()->GetComponent<ModelComponent>() : nullptr;
    return model ? model->transform.GetTranslation() : start;
}

void NomadComponent::Setup(ComponentEntity* centralEntity, const Math::Vector3& startPosition,
                           const Math::Vector3& destinationPosition) {
    const SiteServices& services = SiteServices::GetCurrent();
    central = centralEntity;
    start = startPosition;
    destination = destinationPosition;
    // The draw gives 0 or 1, matching the two materials of the description; Persist holds a loaded
    // value to the same range.
    look = services.Rand(2);
    ComponentEntity* owner = GetOwner();
    if (!owner) return;
    if (auto* model = owner->GetComponent<ModelComponent>()) {
        model->SetPositionYaw(start, services.RandFloatTol() * 180.0f);
        model->SetVariantAndMesh(look, 0);
        owner->BroadcastEvent(EntityLimits::EventModelChanged);
        const NomadDescription* d = Desc();
        Graphics::MaterialInstance* material = d ? (look == 0 ? d->look0.Get() : d->look1.Get()) : nullptr;
        if (material) model->meshInstance.SetMaterialInstance(0, material);
    }
}

// The new entity belongs to this method until it is added to the entity manager, which is why it
// is deleted when the template has no citizen component. Age, parent and position are set before
// it joins the world. Callers must expect null, also when there is no entity manager.
CitizenComponent* NomadComponent::SpawnCitizen(CitizenComponent* parent, bool man, bool child) {
    const NomadDescription* d = Desc();
    const SiteServices& services = SiteServices::GetCurrent();
    ComponentDescription* templ = d ? d->citizenTemplate.Get() : nullptr;
    if (!templ || !services.entities) return nullptr;
    auto* entity = new ComponentEntity(templ);
    CitizenComponent* c = entity->GetComponent<CitizenComponent>();
    if (!c) {
        delete entity;
        return nullptr;
    }
    const float from = SiteCitizen::GetFertileFrom(*c);
    const float until = SiteCitizen::GetFertileUntil(*c);
    SiteCitizen::CitizenSetup setup;
    // A nomad left cut off from the camp (by a save of an older game) settles at the camp.
    setup.position = ReachesDestination() ? GetPosition() : destination;
    setup.man = man;
    setup.child = child;
    // Younger than grown as well as than fertile: our people grow up before they may marry, and
    // a child past the grown-up age would never come of age nor go to school.
    const float youngest = std::min(from, SiteCitizen::GetAdultAge(*c));
    // If the fertile ages ran from 18 to 40 and people were grown at 16, a draw of 0.5 would make
    // a child of 8 (0.5 * 16) or an adult of 29 (18 + 0.5 * 22).
    setup.age = child ? services.RandFloat() * youngest : from + services.RandFloat() * (until - from);
    setup.educated = false;
    setup.parent = parent;
    setup.profession = SiteCitizen::GetGeneralProfession();
    SiteCitizen::Setup(*c, setup);
    services.entities->Add(entity, templ->GetUpdateGroup());
    return c;
}

// Clearing the queue first makes the new walk replace one still under way, as when a nomad is sent
// off before it has arrived.
void NomadComponent::WalkTo(const Math::Vector3& position) {
    auto* character = GetOwner() ? GetOwner()->GetComponent<CharacterComponent>() : nullptr;
    if (!character) return;
    character->actions.Clear();
    WalkOrder order;
    order.walkAnimation = SiteLimits::NomadWalkAnimation;
    order.arrivalAnimation = SiteLimits::NomadArriveAnimation;
    order.target = position;
    order.cellMask = SiteLimits::WalkMask;
    order.speedFactor = -1.0f;
    character->actions.Push(std::make_unique<MoveTo>(character, order));
}

// A missing character component also counts as not busy, so the updates treat the walk as ended
// instead of waiting forever.
bool NomadComponent::IsBusy() const {
    const auto* character = GetOwner() ? GetOwner()->GetComponent<CharacterComponent>() : nullptr;
    return character && !character->actions.IsEmpty();
}

// The pointer is cleared before the state is requested, so the group is no longer told about this
// nomad; entering the leaving state then starts the walk back to the start point.
void NomadComponent::SendAway() {
    central = nullptr;
    if (auto* machine = GetOwner() ? GetOwner()->GetComponent<StateMachineComponent>() : nullptr)
        machine->GetMachine().RequestState(SiteLimits::StateLeaving);
}

// With no map to ask, the destination counts as reachable.
bool NomadComponent::ReachesDestination() const {
    Map* map = SiteServices::GetCurrent().map;
    return !map || map->AreConnected(SiteLimits::WalkMask, map->CellIndexAt(GetPosition()), map->CellIndexAt(destination));
}

void NomadComponent::StandAtDestination() {
    ComponentEntity* owner = GetOwner();
    auto* model = owner ? owner->GetComponent<ModelComponent>() : nullptr;
    if (!model) return;
    model->SetPositionYaw(destination, model->yaw);
    if (auto* character = owner->GetComponent<CharacterComponent>()) character->Wake();
}

void NomadComponent::WalkingInUpdate() {
    if (IsBusy()) return;
    const Math::Vector3 at = GetPosition();
    const float dx = at.x - destination.x, dy = at.y - destination.y;
    // Height is left out and squares are compared, which saves a root. With an arrival distance of
    // 4, offsets of 3 and 4 give 25 > 16, so the walk fell short.
    if (dx * dx + dy * dy > SiteLimits::NomadArrivedDistance * SiteLimits::NomadArrivedDistance) {
        // The walk failed short of the camp. Where the ground still joins it, the walk is tried
        // again; a nomad cut off from it (or failing again) is one of the group all the same, and
        // joins it there rather than stay where no store can ever be reached.
        ++walkTries;
        // The count is raised before the test, so a limit of 3 allows two more walks after the
        // first, and the third failure sets the nomad down.
        if (walkTries < SiteLimits::NomadWalkTries && ReachesDestination()) {
            WalkTo(destination);
            return;
        }
        StandAtDestination();
    }
    // The arrival is reported whether the nomad walked there or was set down, so the group's count
    // does not stall on a failed walk.
    if (central)
        if (auto* machine = central->GetComponent<StateMachineComponent>())
            machine->GetMachine().SendTrigger(SiteLimits::MessageNomadArrived);
    if (auto* machine = GetOwner() ? GetOwner()->GetComponent<StateMachineComponent>() : nullptr)
        machine->GetMachine().RequestState(SiteLimits::StateWaiting);
}

// The timer runs only while the nomad stands still, so the pause is counted from the end of the
// last stroll.
void NomadComponent::Stroll(System::Time dt) {
    if (IsBusy()) return;
    GameClock::RunDown(wanderTimer, dt);
    if (wanderTimer >= System::Time::Zero()) return;
    const SiteServices& services = SiteServices::GetCurrent();
    // The next pause is drawn before the map is searched, so a nomad with no free cell around it
    // waits a full interval before searching again.
    wanderTimer = System::Time::FromSeconds(services.RandFloatTol() * SiteLimits::StrollIntervalSpread +
                                            SiteLimits::StrollIntervalBase);
    Map* map = services.map;
    if (!map) return;
    const int32 size = map->GetSize();
    const int32 cell = Town::CellOfPoint(destination, size);
    // On a map 100 cells wide, cell 5042 is column 42, row 50; an offset of 2 and a block of 5
    // would search columns 40 to 44 and rows 48 to 52. Cells beyond the map's edge are skipped
    // below, and the array has room for the whole block.
    const int32 c0 = cell % size - SiteLimits::StrollBlockOffset, r0 = cell / size - SiteLimits::StrollBlockOffset;
    int32 candidates[SiteLimits::StrollBlock * SiteLimits::StrollBlock];
    int32 count = 0;
    for (int32 r = r0; r < r0 + SiteLimits::StrollBlock; ++r)
        for (int32 c = c0; c < c0 + SiteLimits::StrollBlock; ++c)
            if (map->IsInsideCell(c, r) && map->GetCellType(map->CellIndex(c, r)) <= SiteLimits::FreeLandType)
                candidates[count++] = map->CellIndex(c, r);
    if (count == 0) return;
    const int32 chosen = candidates[services.Rand(count)];
    // Turns cell numbers into world coordinates centred on the map: at size 100 this is 49.5, so
    // column 42 lies at -7.5.
    const float half = static_cast<float>(size / 2) - 0.5f;
    Math::Vector3 target = map->GetSurfacePoint(static_cast<float>(chosen % size) - half,
                                                static_cast<float>(chosen / size) - half, false);
    // The random shift keeps nomads that draw the same cell from heading for exactly the same
    // point.
    target.x += services.RandFloatTol() * SiteLimits::StrollJitter;
    target.y += services.RandFloatTol() * SiteLimits::StrollJitter;
    WalkTo(target);
}

void NomadComponent::LeavingUpdate() {
    // No distance is checked here: a walk back that fails ends the nomad where it stands.
    if (!IsBusy()) RemoveSelf();
}

void NomadComponent::RemoveSelf() {
    ComponentEntity* owner = GetOwner();
    EntityManager* entities = SiteServices::GetCurrent().entities;
    // An entity already marked dead is not handed to the manager a second time.
    if (owner && entities && !owner->IsDead()) entities->Remove(owner);
}

// The same calls read and write, so their order is the saved layout and must not change without a
// version step.
void NomadComponent::Persist(IO::Stream& stream) {
    ControllerComponent::Persist(stream);
    IO::Serializer s(stream, SiteLimits::NomadVersion);
    Object::InternalBasePtr::SerializeAs(s, central, "central");
    start.Serialize(s, "start");
    destination.Serialize(s, "destination");
    s.Serialize(look, "look");
    wanderTimer.Serialize(s, "wanderTimer");
    // Blocks of version 0 hold no count, and the field then keeps the value it had.
    if (s.GetVersion() >= 1) s.SerializeBounded(walkTries, 0, SiteLimits::NomadWalkTries, "walkTries");
    if (s.IsReading() && (look < 0 || look > 1)) look = 0;
}
