/*
 * Drives a merchant's boat through five states: arriving, docking, docked, leaving and sailing
 * away. SetRoute plans everything the states rely on, namely the path, the dock point and the dock
 * heading, and has to run before the arriving state is entered, because that entry places the boat
 * on the first waypoint. The step functions then follow m_path, whose current target survives the
 * stay at the dock, so the outward trip resumes where the inward one broke off. m_post is the link
 * to the trading post; it is cleared at each point where the boat should stop reporting, and later
 * code takes null to mean there is nobody to tell.
 */
#include "game/economy/BoatComponent.h"

#include <algorithm>
#include <cmath>

#include "game/citizen/CharacterComponent.h"
#include "game/economy/TradeComponent.h"
#include "game/economy/TradeServices.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/StateMachine.h"
#include "game/entity/StateMachineComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/InteractComponent.h"
#include "game/town/TownServices.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(BoatComponent, "ControllerComponent");
OBJECT_REGISTER(BoatDescription, "Description");
STATE_TABLE_REGISTER(BoatComponent);

namespace {

Math::Vector3 Flat(const Math::Vector3& v) { return Math::Vector3(v.x, v.y, 0.0f); }

// World coordinates have their origin in the middle of the map, so half the size is added to get a
// column and a row. The cast cuts toward zero: with size 64, x = -32.5 gives -0.5 and then column
// 0, which still counts as inside, while x = 32 gives column 64 and is outside.
bool InsideMap(const Math::Vector3& p, int32 size) {
    const int32 half = size / 2;
    const int32 c = static_cast<int32>(p.x + static_cast<float>(half));
    const int32 r = static_cast<int32>(p.y + static_cast<float>(half));
    return c >= 0 && c < size && r >= 0 && r < size;
}

// Returns a row-major cell index that is valid for any position, since both coordinates are
// clamped to the map. With size 64, the point (40, -32) gives column 72, clamped to 63, and row 0,
// so cell 63. The route search can therefore be handed a dock point that lies off the edge.
int32 ClampedCell(const Math::Vector3& p, int32 size) {
    const int32 half = size / 2;
    const int32 c = std::clamp(static_cast<int32>(p.x + static_cast<float>(half)), 0, size - 1);
    const int32 r = std::clamp(static_cast<int32>(p.y + static_cast<float>(half)), 0, size - 1);
    return c + r * size;
}

}  // namespace

// ---------------------------------------------------------------- description

Object::Type BoatDescription::GetComponentType() const { return BoatComponent::GetStaticType(); }

// The description has no fields of its own, so opening the versioned block and checking it for
// failure is the whole job.
bool BoatDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, TradeLimits::BoatBlockVersion);
    return !s.HasFailed();
}

// ---------------------------------------------------------------- component

BoatComponent::BoatComponent() : m_node(this) {
    // The post must learn when its boat goes, however it goes.
    SetHooks(EntityLimits::Hook::RemoveFromWorld);
}

BoatComponent::~BoatComponent() = default;

// AddTransition and AddTrigger name no state: they belong to the AddState before them, so the
// order of these lines is part of the table. A new RequestState in a step or trigger needs its
// transition listed under the state it starts from.
bool BoatComponent::SetupStates() {
    using T = StateTable<BoatComponent>;
    using namespace TradeLimits;
    T::AddState(BoatArriving, T::Enter(EnterArriving), nullptr, T::Step(StepArriving));
    T::AddTransition(BoatDocking);
    T::AddTransition(BoatSailingAway);
    T::AddTrigger(TriggerSailAway, OnSailAway);
    T::AddState(BoatDocking, T::Enter(EnterDocking), nullptr, T::Step(StepDocking));
    T::AddTransition(BoatDocked);
    T::AddTransition(BoatSailingAway);
    T::AddTrigger(TriggerSailAway, OnSailAway);
    // No step function here: the docked boat does nothing by itself and stays until one of the two
    // triggers below arrives.
    T::AddState(BoatDocked, T::Enter(EnterDocked));
    T::AddTransition(BoatLeaving);
    T::AddTransition(BoatSailingAway);
    T::AddTrigger(TriggerLeaveDock, OnLeaveDock);
    T::AddTrigger(TriggerSailAway, OnSailAway);
    T::AddState(BoatLeaving, T::Enter(EnterLeaving), nullptr, T::Step(StepLeaving));
    T::AddTransition(BoatSailingAway);
    // The last state has no transitions; it ends when StepSailingAway removes the boat.
    T::AddState(BoatSailingAway, T::Enter(EnterSailingAway), nullptr, T::Step(StepSailingAway));
    return true;
}

// Null when the component has no owner or the owner has no state machine; callers have to check.
StateMachine* BoatComponent::GetMachine() const {
    ComponentEntity* owner = GetOwner();
    auto* machine = owner ? owner->GetComponent<StateMachineComponent>() : nullptr;
    return machine ? &machine->GetMachine() : nullptr;
}

// -1 stands for a boat without a state machine.
int32 BoatComponent::GetState() const {
    StateMachine* machine = GetMachine();
    return machine ? machine->GetState() : -1;
}

// Falls in proportion to the distance, but not below the minimum: without that floor the boat
// would slow toward a standstill before it came within DockedDistance, and the docked state might
// not be reached.
float BoatComponent::DockingFactor(float d) {
    return std::clamp(d * TradeLimits::DockSlowdown, TradeLimits::DockMinimumFactor, 1.0f);
}

// With a post, the new path is joined from three pieces: the river's waypoints before the map, a
// water route to the dock and out again, and the river's waypoints beyond the map. With null, the
// old path is kept on purpose, as the boat still needs it to sail out.
void BoatComponent::SetRoute(ComponentEntity* post) {
    m_post = post;
    if (!post) {
        if (StateMachine* machine = GetMachine()) machine->SendTrigger(TradeLimits::TriggerSailAway);
        return;
    }
    // Emptied ahead of the checks, so that each early return below leaves no stale route behind.
    // An empty path makes the first StepArriving report the visit as lost.
    m_path = WaypointPath();
    const auto* interact = post->GetComponent<InteractComponent>();
    if (!interact || !interact->FindNamedPoint(System::String(TradeLimits::DockPointName), m_dockPoint, m_dockHeading))
        return;
    Math::Vector3 dockDirection = Math::Vector3::FromYawPitch(m_dockHeading, 0.0f);
    Collection::Array<Math::Vector3> river;
    Map* map = TownServices::GetCurrent().map;
    // No river, or no map: the path stays empty and the visit fails.
    if (!map || map->GetSize() <= 0 || !TradeServices::GetCurrent().GetMainRiver(river) || river.IsEmpty()) return;
    const int32 size = map->GetSize();
    const int32 count = river.GetCount();

    // i becomes the index of the first river point inside the map, or count if the river never
    // enters it; in that case the path is simply the whole river.
    int32 i = 0;
    while (i < count && !InsideMap(river[i], size)) m_path.Append(river[i++]);
    Math::Vector3 entry, exit;
    int32 k = count;
    // Walks the first unbroken run of points inside the map. If points 2 to 5 of a river are
    // inside, then i = 2, entry is point 2, exit is point 5 and k stops at 6.
    if (i < count) {
        entry = river[i];
        k = i + 1;
        while (k < count && InsideMap(river[k], size)) exit = river[k++];
    }
    if (i < count) {
        // FindWaterRoute is given a bare pointer and no capacity, so these buffers must hold the
        // longest route it can write.
        std::vector<int32> in(static_cast<size_t>(TradeLimits::MaxRouteCells)), out(in.size());
        const int32 dockCell = ClampedCell(m_dockPoint, size);
        const int32 nIn = map->FindWaterRoute(ClampedCell(entry, size), dockCell, in.data());
        const int32 nOut = map->FindWaterRoute(dockCell, ClampedCell(exit, size), out.data());
        // Both legs are needed. If either one fails, the boat follows the river's own points
        // instead and docks only if they bring it close enough to the dock point.
        if (nIn > 0 && nOut > 0) {
            // Turns a cell back into the world position of its centre. With size 64, half is 31.5,
            // so column 0 lies at -31.5 and column 63 at 31.5.
            const float half = static_cast<float>(size / 2) - 0.5f;
            auto appendCell = [&](int32 cell) {
                m_path.Append(map->GetSurfacePoint(static_cast<float>(cell % size) - half,
                                                   static_cast<float>(cell / size) - half, false));
            };
            for (int32 j = 0; j < nIn; ++j) appendCell(in[static_cast<size_t>(j)]);
            for (int32 j = 0; j < nOut; ++j) appendCell(out[static_cast<size_t>(j)]);
            for (int32 j = k + 1; j < count; ++j) m_path.Append(river[j]);
        } else {
            for (int32 j = i; j < count; ++j) m_path.Append(river[j]);
        }
    }
    if (m_path.GetCount() == 0) return;
    // Dock facing the way the boat travels. Near the start of the path the first waypoint stands
    // in for the one two before.
    const int32 p = m_path.NearestWaypoint(m_dockPoint);
    const Math::Vector3 travel = Flat(m_path.WaypointAt(p) - m_path.WaypointAt(std::max(0, p - 2))).Normalized();
    // A negative dot product means the jetty's heading points against the journey, so it is turned
    // half round. With travel (1, 0) and a dock direction of (-0.8, 0.6) the product is -0.8, and
    // the boat docks facing (0.8, -0.6).
    if (travel.Dot(dockDirection) < 0.0f) dockDirection = -dockDirection;
    m_dockHeading = dockDirection.Heading();
}

// The pointer is cleared before the call, so anything OnMerchantGone does in return finds a boat
// without a post. A boat that has left the dock or was sent away has no post by now and reports
// nothing.
void BoatComponent::OnRemoveFromWorld() {
    ComponentEntity* post = m_post;
    m_post = nullptr;
    if (post)
        if (auto* trade = post->GetComponent<TradeComponent>()) trade->OnMerchantGone(GetOwner());
}

// Runs on loaded data: an empty string means the links hold, any other text is the reason they do
// not.
System::String BoatComponent::LinkParts() {
    // Null until the boat first sets out: kept so, as the game that saved it has them.
    const ComponentEntity* owner = GetOwner();
    // The loaded pointer serves only as a mark that it was set; the value used is the component
    // the owner really has.
    if (m_model) m_model = owner ? owner->GetComponent<ModelComponent>() : nullptr;
    if (m_character) m_character = owner ? owner->GetComponent<CharacterComponent>() : nullptr;
    // The post hears of the boat's removal only while it names the boat as its merchant.
    const auto* trade = m_post ? m_post->GetComponent<TradeComponent>() : nullptr;
    if (m_post && (!owner || !trade || trade->GetMerchant() != owner))
        return System::String("post: the merchant's boat names a post that does not await it");
    return {};
}

// Before EnterArriving has fetched the model there is no position to read, and a default vector is
// returned.
Math::Vector3 BoatComponent::GetPosition() const {
    return m_model ? m_model->transform.GetTranslation() : Math::Vector3();
}

void BoatComponent::PlayAnimation(int32 animation) {
    if (m_character) m_character->PlayMoveAnimation(animation, 1.0f, 1.0f);
}

// Sets direction and heading on the map plane only. A target straight above, below or at the boat
// has no direction to normalize, so the previous one is kept.
void BoatComponent::TravelToward(const Math::Vector3& target) {
    if (!m_character) return;
    const Math::Vector3 v = Flat(target - GetPosition());
    if (v.LengthSquared() <= 0.0f) return;
    m_character->moving = false;
    m_character->direction = v.Normalized();
    m_character->targetHeading = v.Heading();
    m_character->Wake();
}

// Advance moves the path's target on as the boat gets near it. Only arriving and sailing away call
// this; docking and leaving let the target stand.
bool BoatComponent::Steer() {
    if (!m_path.Advance(GetPosition(), TradeLimits::SteerFar, TradeLimits::SteerNear)) return false;
    TravelToward(m_path.GetTarget());
    return true;
}

void BoatComponent::TellPost(int32 trigger) {
    if (!m_post) return;
    if (auto* machine = m_post->GetComponent<StateMachineComponent>()) machine->GetMachine().SendTrigger(trigger);
}

void BoatComponent::RemoveSelf() {
    ComponentEntity* owner = GetOwner();
    if (owner && owner->GetManager()) owner->GetManager()->Remove(owner);
}

// The component pointers are fetched even for an empty path. Such a boat is not placed anywhere,
// and its first step ends the visit.
bool BoatComponent::EnterArriving(BoatComponent& c, StateMachine&) {
    ComponentEntity* owner = c.GetOwner();
    c.m_model = owner ? owner->GetComponent<ModelComponent>() : nullptr;
    c.m_character = owner ? owner->GetComponent<CharacterComponent>() : nullptr;
    if (c.m_path.GetCount() == 0) return true;
    const Math::Vector3 first = Flat(c.m_path.WaypointAt(0));
    // Advancing from the starting point settles the target before the heading is taken from it, so
    // the boat appears already facing its course.
    c.m_path.Advance(first, TradeLimits::SteerFar, TradeLimits::SteerNear);
    if (c.m_model) c.m_model->SetPositionYaw(first, Flat(c.m_path.GetTarget() - first).Heading());
    if (c.m_character) {
        c.m_character->targetHeading = Flat(c.m_path.GetTarget() - first).Heading();
        c.m_character->Wake();
    }
    c.PlayAnimation(TradeLimits::AnimationSail);
    return true;
}

bool BoatComponent::StepArriving(BoatComponent& c, StateMachine& m, const System::Time&) {
    if (!c.Steer()) {
        // The route ended before the dock: the post schedules its next visit.
        ComponentEntity* post = c.m_post;
        // Cleared before the removal, otherwise OnRemoveFromWorld would also report the merchant
        // gone. The post is to hear a single message, TriggerLost, which goes through the local
        // pointer once the boat has been handed over for removal.
        c.m_post = nullptr;
        c.RemoveSelf();
        if (post)
            if (auto* machine = post->GetComponent<StateMachineComponent>())
                machine->GetMachine().SendTrigger(TradeLimits::TriggerLost);
        return true;
    }
    // Height is left out, and the squared length is compared with a squared limit, which saves the
    // root.
    const Math::Vector3 toDock = Flat(c.GetPosition() - c.m_dockPoint);
    if (toDock.LengthSquared() < TradeLimits::DockApproachSquared)
        m.RequestState(TradeLimits::BoatDocking);
    return true;
}

bool BoatComponent::EnterDocking(BoatComponent& c, StateMachine&) {
    c.PlayAnimation(TradeLimits::AnimationDock);
    return true;
}

// Leaves the path alone and draws the boat straight to the dock point, turning it to the heading
// SetRoute chose. The distance is measured before this step's move.
bool BoatComponent::StepDocking(BoatComponent& c, StateMachine& m, const System::Time&) {
    // On the water's level, wherever the jetty's point was set.
    const Math::Vector3 position = c.GetPosition();
    const float d = position.Distance2D(c.m_dockPoint);
    const Math::Vector3 dock(c.m_dockPoint.x, c.m_dockPoint.y, position.z);
    if (c.m_character) c.m_character->MoveTowards(dock, c.m_dockHeading, DockingFactor(d));
    if (d < TradeLimits::DockedDistance) m.RequestState(TradeLimits::BoatDocked);
    return true;
}

bool BoatComponent::EnterDocked(BoatComponent& c, StateMachine&) {
    // Called directly because PlayAnimation passes 1 as the last argument and the idle animation
    // needs 0.
    if (c.m_character) c.m_character->PlayMoveAnimation(TradeLimits::AnimationIdle, 1.0f, 0.0f);
    c.TellPost(TradeLimits::TriggerDocked);
    return true;
}

bool BoatComponent::EnterLeaving(BoatComponent& c, StateMachine&) {
    c.PlayAnimation(TradeLimits::AnimationLeave);
    return true;
}

// Heads back to the waypoint that was the target when docking began, without advancing the path.
// Once the boat is within LeaveDistance, sailing away takes up normal steering from there.
bool BoatComponent::StepLeaving(BoatComponent& c, StateMachine& m, const System::Time&) {
    c.TravelToward(c.m_path.GetTarget());
    if (Flat(c.GetPosition() - c.m_path.GetTarget()).Length() < TradeLimits::LeaveDistance)
        m.RequestState(TradeLimits::BoatSailingAway);
    return true;
}

bool BoatComponent::EnterSailingAway(BoatComponent& c, StateMachine&) {
    c.PlayAnimation(TradeLimits::AnimationSail);
    return true;
}

// Both ways into this state have cleared m_post, so leaving the world at the path's end sends the
// post nothing.
bool BoatComponent::StepSailingAway(BoatComponent& c, StateMachine&, const System::Time&) {
    if (!c.Steer()) c.RemoveSelf();
    return true;
}

// Once it leaves the dock the boat has nothing more to tell its post.
bool BoatComponent::OnLeaveDock(BoatComponent& c, StateMachine& m, int32, int32) {
    c.m_post = nullptr;
    m.RequestState(TradeLimits::BoatLeaving);
    return true;
}

// Unlike OnLeaveDock this skips the leaving state, and it can interrupt arriving, docking or
// docked alike.
bool BoatComponent::OnSailAway(BoatComponent& c, StateMachine& m, int32, int32) {
    c.m_post = nullptr;
    m.RequestState(TradeLimits::BoatSailingAway);
    return true;
}

// Model and character are saved so that LinkParts can tell a boat that has set out from one that
// has not. The order of the fields is the save format.
void BoatComponent::Persist(IO::Stream& stream) {
    ControllerComponent::Persist(stream);
    IO::Serializer s(stream, TradeLimits::BoatVersion);
    Object::InternalBasePtr::SerializeAs<ComponentEntity>(s, m_post, "post");
    m_dockPoint.Serialize(s, "dockPoint");
    s.Serialize(m_dockHeading, "dockHeading");
    Object::InternalBasePtr::SerializeAs<ModelComponent>(s, m_model, "model");
    Object::InternalBasePtr::SerializeAs<CharacterComponent>(s, m_character, "character");
    m_path.Serialize(s);
}
