#include "game/citizen/CharacterComponent.h"

#include <bit>
#include <cmath>

#include "game/citizen/actions/ActionWorld.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/PickingComponent.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/world/Map.h"
#include "game/world/PathfindThread.h"
#include "game/world/SpatialTree.h"
#include "graphics/MeshInstance.h"
#include "io/Serializer.h"
#include "math/Quaternion.h"

OBJECT_REGISTER(CharacterComponent, "Component");

namespace {

constexpr float DegreesToRadians = 0.017453292f;
constexpr float HeadingSnap = 0.1f;

// Bit for bit: settling at -0 where it stands at 0 would still change the saved game.
bool SamePoint(const Math::Vector3& a, const Math::Vector3& b) {
    return std::bit_cast<uint32>(a.x) == std::bit_cast<uint32>(b.x) && std::bit_cast<uint32>(a.y) == std::bit_cast<uint32>(b.y) &&
           std::bit_cast<uint32>(a.z) == std::bit_cast<uint32>(b.z);
}

class CharacterIndex : public SpatialCharacters {
public:
    Math::Vector3 GetPosition(const CharacterComponent* c) override { return c->GetPosition(); }
    // The model's place: a character keeps its model for life.
    const Math::Vector3* GetPositionAddress(const CharacterComponent* c) override {
        const ModelComponent* model = c->GetModel();
        return model ? &model->transform.GetTranslation() : nullptr;
    }
    float GetRadius(const CharacterComponent* c) override { return c->GetRadius(); }
    bool HasComponentType(const CharacterComponent* c, int32 typeId) override {
        return c->GetOwner() && c->GetOwner()->GetComponentExact(Object::Type(static_cast<uint32>(typeId))) != nullptr;
    }
    // The entity's serial: a loaded game gives its entities their saved creation order.
    uint64 GetOrder(const CharacterComponent* c) override {
        return c->GetOwner() ? c->GetOwner()->GetOrderSerial() : c->GetOrderSerial();
    }
};

}  // namespace

CharacterComponent::CharacterComponent() {
    SetHooks(EntityLimits::Hook::Create | EntityLimits::Hook::AddToWorld | EntityLimits::Hook::RemoveFromWorld | EntityLimits::Hook::Update | EntityLimits::Hook::SlowUpdate);
    actions.SetHolder(this);
}

void CharacterComponent::Wake() {
    // A walker turning at every step toward its point would wake its carried model each time,
    // only for the model to hand its clock over again: the model's own rest owes nothing here.
    ComponentEntity* owner = GetOwner();
    if (owner && owner->IsResting(this)) owner->Wake();
}

CharacterComponent::~CharacterComponent() = default;

SpatialCharacters* CharacterComponent::GetSpatialCharacters() {
    static CharacterIndex index;
    return &index;
}

void CharacterComponent::OnCreate() {
    ComponentEntity* owner = GetOwner();
    m_model = owner ? owner->GetComponent<ModelComponent>() : nullptr;
    m_picking = owner ? owner->GetComponent<PickingComponent>() : nullptr;
    m_description = GetDescriptionAs<CharacterDescription>();
    CarryModel();
}

System::String CharacterComponent::LinkParts() {
    const ComponentEntity* owner = GetOwner();
    const ModelComponent* saved = m_model;
    m_model = owner ? owner->GetComponent<ModelComponent>() : nullptr;
    m_picking = owner ? owner->GetComponent<PickingComponent>() : nullptr;
    // The index took the position's address from the model the save named, as it was read: a
    // model of another entity would leave it reading that one after it is freed.
    SpatialTree* tree = ActionWorld::GetCurrent().spatial;
    if (m_model != saved && tree && m_spatialHandle >= 0) {
        tree->Remove(m_spatialHandle);
        m_spatialHandle = tree->Insert(this);
    }
    return {};
}

void CharacterComponent::CarryModel() {
    ComponentEntity* owner = GetOwner();
    if (!m_model || !owner) return;
    // Only a model stepped before this character, with nothing stepped between them, has its
    // clock stepped here: nothing then sees the clock move at another turn than its own.
    int32 model = -1, self = -1;
    bool between = false;
    for (int32 i = 0; i < owner->GetComponentCount(); ++i) {
        const Component* c = owner->GetComponentAt(i);
        if (c == m_model) model = i;
        else if (c == this) self = i;
        else if (model >= 0 && self < 0 && c && (c->GetFlags() & EntityLimits::HookUpdate)) between = true;
    }
    m_model->SetCarried(model >= 0 && self > model && !between);
}

void CharacterComponent::OnAddToWorld() {
    if (m_model) targetHeading = m_model->yaw;
    if (SpatialTree* tree = ActionWorld::GetCurrent().spatial) m_spatialHandle = tree->Insert(this);
    if (TownRegistry* town = TownServices::GetCurrent().registry) town->AddCharacter(this);
}

void CharacterComponent::OnRemoveFromWorld() {
    actions.Clear();
    if (SpatialTree* tree = ActionWorld::GetCurrent().spatial; tree && m_spatialHandle >= 0) tree->Remove(m_spatialHandle);
    m_spatialHandle = -1;
    if (TownRegistry* town = TownServices::GetCurrent().registry) town->RemoveCharacter(this);
}

void CharacterComponent::Rebuild() {
    CarryModel();
    TownRegistry* town = TownServices::GetCurrent().registry;
    if (town && GetOwner() && GetOwner()->IsInWorld()) {
        town->RemoveCharacter(this);
        town->AddCharacter(this);
    }
}

void CharacterComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, CharacterComponentVersion);
    direction.Serialize(s, "direction");
    s.Serialize(targetHeading, "targetHeading");
    s.Serialize(speed, "speed");
    s.Serialize(moving, "moving");
    if (!actions.Serialize(s)) return;
    Object::InternalBasePtr::SerializeAs<ModelComponent>(s, m_model, "model");
    Object::InternalBasePtr::SerializeAs<PickingComponent>(s, m_picking, "picking");
    if (s.IsReading() && !s.IsDependencyPass() && !s.HasFailed()) {
        m_description = GetDescriptionAs<CharacterDescription>();
        m_spatialHandle = -1;
        if (SpatialTree* tree = ActionWorld::GetCurrent().spatial) m_spatialHandle = tree->Insert(this);
    }
}

Math::Vector3 CharacterComponent::GetPosition() const {
    return m_model ? m_model->transform.GetTranslation() : Math::Vector3();
}

float CharacterComponent::GetModelScale() const { return m_model ? m_model->meshInstance.GetScale().z : 1.0f; }

float CharacterComponent::GetHeading() const { return m_model ? m_model->yaw : targetHeading; }

float CharacterComponent::FaceDirection(const Math::Vector3& v) {
    Wake();
    moving = false;
    direction = Math::Vector3(v.x, v.y, 0.0f).Normalized();
    targetHeading = v.Heading();
    return targetHeading;
}

void CharacterComponent::MoveTowards(const Math::Vector3& p, float heading, float factor) {
    Wake();
    moving = true;
    direction = (p - GetPosition()).Normalized();
    targetHeading = heading;
    speed = GetModelScale() * factor;
}

void CharacterComponent::PlayAnimation(int32 animation) {
    if (m_model) m_model->PlayAnimation(animation, 0.0f, m_description ? m_description->animationBlendTime : 0.1f, 1.0f);
}

void CharacterComponent::PlayMoveAnimation(int32 animation, float rate, float factor) {
    if (m_model)
        m_model->PlayAnimation(animation, 0.0f, m_description ? m_description->animationBlendTime : 0.1f, rate);
    speed = GetModelScale() * factor;
}

// Every walking step asks: kept in line with the step.
inline bool CharacterComponent::IsCruising() {
    const Cruising& c = m_cruise;
    // The serial first: asking for the top group would hand a quiet action its skipped time.
    if (!c.walk || _fullWalkSteps || actions.GetShapeSerial() != c.changes || actions.GetTopGroup() != c.walk) return false;
    if (c.awaitingRoute) {
        if (IsAwaitingRoute()) return true;
        // Due (or no longer the same wait): the walk asks the map from now on.
        EndCruise();
        return false;
    }
    if (std::bit_cast<uint32>(speed) != std::bit_cast<uint32>(c.speed) || ActionWorld::GetCurrent().map != c.map) return false;
    if (CellChanges::Get() != c.cellChanges && !CellUnchanged()) return false;
    // The walk was alone in its group, and the shape serial says nothing was linked to it since.
    const Math::Vector3 p = GetPosition();
    return p.x >= c.x0 && p.x <= c.x1 && p.y >= c.y0 && p.y <= c.y1;
}

bool CharacterComponent::IsAwaitingRoute() const {
    const RouteWait& w = m_routeWait;
    const Map* map = ActionWorld::GetCurrent().map;
    if (map != m_cruise.map || !map || map->GetPathfinder() != w.finder) return false;
    const int64 step = w.finder->GetStep();
    return step >= w.asked && step < w.due;
}

bool CharacterComponent::CellUnchanged() {
    // Of the cells, the walk's step reads only the type of the one it is in: a change elsewhere
    // leaves it as it was, and the count it holds for moves on.
    Cruising& c = m_cruise;
    if (c.map->GetSize() != c.mapSize || c.map->GetLastCellChangeIn(c.column, c.row, c.column, c.row) > c.cellChanges)
        return false;
    c.cellChanges = CellChanges::Get();
    return true;
}

void CharacterComponent::Update(const System::Time& step) {
    // First, as the model's own turn would have: the walk's clock and the root motion it gives.
    if (m_model && m_model->IsHandedOver()) m_model->StepCarried(step);
    const bool cruising = actions.GetTop() >= 0 && IsCruising();
    if (actions.GetTop() >= 0 && !cruising) actions.Update(step);
    if (m_spatialHandle == -1 || !m_model || !m_description) return;
    // Standing where the last full pass put it, with nothing to do: that pass would come out the
    // same. The ground under it is looked at again at the slow update.
    const bool rootOnly = Graphics::MeshInstance::_rootOnlyUpdates;
    const bool mayOweGround = rootOnly && !m_description->fixedHeight && !ComponentEntity::_neverRest;
    // A walk under way has its stack, so it never settled: the settled state is left unread.
    if (!cruising && m_still.valid && (!m_still.groundOwed || mayOweGround) && actions.IsEmpty() &&
        m_model->meshInstance.RootAnimationOffset() == Math::Vector3() && targetHeading == m_still.targetHeading &&
        m_model->yaw == m_still.yaw && m_model->transform.GetTranslation() == m_still.position) {
        // Nothing here changes until something wakes it; a model whose clock would carry it
        // (a walk still playing) keeps it stepping, and so does ground still to be looked at.
        if (!m_still.groundOwed && !m_model->meshInstance.HasRootMotion())
            if (ComponentEntity* owner = GetOwner()) owner->SetResting(this);
        return;
    }
    if (!cruising) m_still.valid = false;
    const CharacterDescription& d = *m_description;

    // Turn the short way, blending toward the target.
    const float current = m_model->yaw - d.headingOffset;
    float diff = targetHeading - current;
    if (std::fabs(diff) >= 180.0f) diff = diff > 0.0f ? diff - 360.0f : diff + 360.0f;
    float heading = targetHeading;
    if (std::fabs(diff) > HeadingSnap) {
        heading = (current + diff) * (1.0f - d.headingBlend) + current * d.headingBlend;
        if (heading > 180.0f) heading -= 360.0f;
        else if (heading < -180.0f) heading += 360.0f;
    }

    // Root motion.
    Math::Vector3 p = m_model->transform.GetTranslation();
    const float distance = m_model->meshInstance.RootAnimationOffset().Length() * speed;
    if (distance > 0.0f) p = p + direction * distance;

    // Height: with several steps a frame only the last does the ground work.
    if (!rootOnly) p = GroundPoint(p);
    else if (d.fixedHeight) p.z = d.fixedHeightValue;

    const float h = heading + d.headingOffset;
    m_model->yaw = h;
    if (rootOnly) {
        // Nothing draws or picks the steps between the last of each frame, and the simulation
        // reads a character's place and heading, never its model's rotation: the rotation is
        // worked out at the frame's last step, from the heading reached by then.
        m_model->transform.SetTranslation(p);
        m_model->meshInstance.SetTranslation(p);
    } else {
        // A walk mostly keeps its heading: the turn of the last step that worked one out is reused.
        if (!m_turnKnown || std::bit_cast<uint32>(h) != std::bit_cast<uint32>(m_turnedYaw)) {
            const float half = h * DegreesToRadians * 0.5f;
            m_turn = Math::Transform(Math::Quaternion(0.0f, 0.0f, -std::sin(half), std::cos(half)), Math::Vector3());
            m_turnedYaw = h;
            m_turnKnown = true;
        }
        Math::Transform transform = m_turn;
        transform.SetTranslation(p);
        m_model->transform = transform;
        m_model->meshInstance.SetTransform(transform);
        if (m_picking && m_picking->GetHandle() != Picking::Scene::InvalidHandle) m_picking->SetTransform(transform);
    }
    if (SpatialTree* tree = ActionWorld::GetCurrent().spatial) {
        // Still inside a cell that lies in its index node, a walk leaves its entry where it is.
        const Cruising& c = m_cruise;
        const bool kept =
            cruising && c.indexLayout == tree->GetLayoutSerial() && p.x >= c.x0 && p.x <= c.x1 && p.y >= c.y0 && p.y <= c.y1;
        if (!kept) tree->Update(m_spatialHandle, p, d.radius);
    }
    // Settled: no walk, no turn left and the ground work done this step.
    if (!rootOnly && distance == 0.0f && heading == targetHeading && actions.IsEmpty()) {
        m_still = Still{true, false, false, 0, p, h, targetHeading};
        StampGround();
    }
}

void CharacterComponent::Cruise(const Action* walk, const Map* map, uint64 cellChanges, int32 cell, float x0, float x1, float y0, float y1) {
    if (_fullWalkSteps || !map || map->GetSize() <= 0 || cell < 0) {
        EndCruise();
        return;
    }
    const int32 size = map->GetSize();
    m_cruise = Cruising{walk, map, cellChanges, actions.GetShapeSerial(), speed, cell % size, cell / size, size, x0, x1, y0, y1};
    const SpatialTree* tree = ActionWorld::GetCurrent().spatial;
    if (tree && m_description && tree->Keeps(m_spatialHandle, x0, x1, y0, y1, m_description->radius))
        m_cruise.indexLayout = tree->GetLayoutSerial();
}

void CharacterComponent::AwaitRoute(const Action* walk, const Map* map, const PathfindThread* finder, int64 asked, int64 due) {
    if (_fullWalkSteps || !map || !finder) {
        EndCruise();
        return;
    }
    Cruising c;
    c.walk = walk;
    c.map = map;
    c.changes = actions.GetShapeSerial();
    c.awaitingRoute = true;
    m_cruise = c;
    m_routeWait = RouteWait{finder, asked, due};
}

void CharacterComponent::StampGround() {
    Map* map = ActionWorld::GetCurrent().map;
    m_still.groundCounted = map && map->GetGroundChanges(m_still.groundChanges);
}

Math::Vector3 CharacterComponent::GroundPoint(Math::Vector3 p) const {
    const CharacterDescription& d = *m_description;
    Map* map = ActionWorld::GetCurrent().map;
    Math::Vector3 g;
    if (map && map->GetSize() > 0 && m_ground.Stand(*map, p, d.fixedHeight ? nullptr : &g)) {
        p.z = 0.0f;
        return p;
    }
    if (d.fixedHeight) {
        p.z = d.fixedHeightValue;
        return p;
    }
    if (!map) return p;
    if (map->GetSize() <= 0) g = map->GetSurfacePoint(p.x, p.y, false);
    return Math::Vector3(g.x, g.y, std::max(g.z, d.minimumHeight));
}

void CharacterComponent::SlowUpdate(const System::Time& elapsed) {
    ComponentEntity* owner = GetOwner();
    if (owner && owner->GetManager() && owner->IsResting(this)) {
        // A resting character looks at the ground under it here: only ground that moved (a road
        // laid, the land levelled, a bridge built) wakes it, and it settles onto the new ground
        // at the next step that does the ground work.
        Map* map = ActionWorld::GetCurrent().map;
        uint64 changes = 0;
        const bool unchanged = m_still.valid && m_still.groundCounted && m_model && map && map->GetGroundChanges(changes) &&
                               changes == m_still.groundChanges && SamePoint(m_model->transform.GetTranslation(), m_still.position);
        if (unchanged) {
            // Neither it nor any ground moved since it was last found on the ground.
        } else if (!IsOnGround()) {
            owner->GetManager()->WakeAtFullStep(owner);
            m_still.valid = false;
        } else {
            StampGround();
        }
    } else {
        // Only this character's own rest ends here: the entity's other resting parts (an idle
        // clock, a carried one) owe nothing to its slow update.
        if (owner && owner->IsResting(this)) Wake();
        m_still.groundOwed = true;
    }
    actions.SlowUpdate(elapsed);
}

bool CharacterComponent::IsOnGround() const {
    if (!m_still.valid || !m_model || !m_description) return false;
    const Math::Vector3 p = m_model->transform.GetTranslation();
    return SamePoint(GroundPoint(p), p);
}
