#include "game/citizen/actions/MoveTo.h"

#include <algorithm>
#include <limits>

#include "game/citizen/CharacterComponent.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/world/Map.h"
#include "game/world/PathfindThread.h"
#include "game/world/SpatialTree.h"
#include "io/Serializer.h"
#include "object/PersistScope.h"

OBJECT_REGISTER(MoveTo, "Action");

namespace {

float GroundDistance(const Math::Vector3& a, const Math::Vector3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

MoveTo::MoveTo(CharacterComponent* owner, const WalkOrder& order)
    : m_owner(owner),
      m_description(owner ? owner->GetCharacterDescription() : nullptr),
      m_target(order.target),
      m_speedFactor(order.speedFactor),
      m_cellMask(order.cellMask),
      m_walkAnimation(order.walkAnimation),
      m_arrivalAnimation(order.arrivalAnimation),
      m_costProfile(order.costProfile) {
    if (m_speedFactor < 0.0f) m_speedFactor = 1.0f + ActionLimits::WalkSpeedSpread * ActionWorld::RandFloatTol();
}

MoveTo::~MoveTo() { ReleaseRoute(); }

void MoveTo::ReleaseRoute() {
    m_routeFinder = nullptr;
    if (m_route.IsNull()) return;
    if (Map* map = ActionWorld::GetCurrent().map) map->ReleasePath(m_route);
    m_route = RouteHandle();
}

void MoveTo::RequestRoute() {
    // A pending request is replaced, never left behind.
    ReleaseRoute();
    m_pathIndex = -1;
    Map* map = ActionWorld::GetCurrent().map;
    if (!m_owner || !map || map->GetSize() <= 0) return;
    const int32 from = map->CellIndexAt(m_owner->GetPosition());
    const int32 to = map->CellIndexAt(m_target);
    if (from == to) {
        m_pathSize = 1;
        m_path[0] = from;
        m_pathIndex = 0;
        return;
    }
    map->ApplyPathCostProfile(map->GetPathfinder(), m_costProfile);
    m_route = map->RequestPath(m_cellMask, from, to);
    if (const PathfindThread* finder = map->GetPathfinder(); finder && !m_route.IsNull()) {
        m_routeFinder = finder;
        m_routeAsked = finder->GetStep();
        m_routeDue = m_routeAsked + finder->GetLatencySteps();
    }
}

bool MoveTo::RouteSurelyPending(const Map& map) const {
    if (!m_routeFinder || CharacterComponent::_fullWalkSteps || map.GetPathfinder() != m_routeFinder) return false;
    // A pathfinder read back from a save counts its steps from naught again.
    const int64 step = m_routeFinder->GetStep();
    return step >= m_routeAsked && step < m_routeDue;
}

void MoveTo::HeadForNextCell() {
    Map* map = ActionWorld::GetCurrent().map;
    if (!map || !m_owner) return;
    const int32 size = map->GetSize();
    const int32 k = m_path[m_pathIndex];
    const float half = static_cast<float>(size / 2) - 0.5f;
    const Math::Vector3 g = map->GetSurfacePoint(static_cast<float>(k % size) - half, static_cast<float>(k / size) - half, false);
    Math::Vector3 v = g - m_owner->GetPosition();
    v.z = 0.0f;
    v.Normalize();
    m_owner->moving = false;
    m_owner->direction = v;
    m_owner->targetHeading = v.Heading();
}

int32 MoveTo::CellUnder(const Map& map, const Math::Vector3& p) {
    const int32 size = map.GetSize();
    if (m_cellUnder >= 0 && size == m_cellUnderMapSize && p.x >= m_cellUnderX0 && p.x <= m_cellUnderX1 &&
        p.y >= m_cellUnderY0 && p.y <= m_cellUnderY1)
        return m_cellUnder;
    const int32 cell = map.CellIndexAt(p);
    m_cellUnder = -1;
    if (cell < 0 || size <= 0) return cell;
    // The cell's square, a little inside; the border cells reach out (within what an int holds).
    // The cell of a point grows with each coordinate, so corners that give this cell vouch for
    // every point between them.
    const float half = static_cast<float>(size / 2);
    const float inset = 1.0f / 1024.0f;
    const int32 column = cell % size, row = cell / size;
    const float x0 = column == 0 ? -1.0e9f : static_cast<float>(column) - half + inset;
    const float x1 = column == size - 1 ? 1.0e9f : static_cast<float>(column + 1) - half - inset;
    const float y0 = row == 0 ? -1.0e9f : static_cast<float>(row) - half + inset;
    const float y1 = row == size - 1 ? 1.0e9f : static_cast<float>(row + 1) - half - inset;
    if (map.CellIndexAt(Math::Vector3(x0, y0, 0.0f)) == cell && map.CellIndexAt(Math::Vector3(x1, y1, 0.0f)) == cell) {
        m_cellUnder = cell;
        m_cellUnderMapSize = size;
        m_cellUnderX0 = x0;
        m_cellUnderX1 = x1;
        m_cellUnderY0 = y0;
        m_cellUnderY1 = y1;
    }
    return cell;
}

int32 MoveTo::Start(ActionStack& /*stack*/) {
    if (!m_owner) return ActionResult::Failed;
    if (GroundDistance(m_owner->GetPosition(), m_target) < ActionLimits::ArriveDistance) return ActionResult::Finished;
    RequestRoute();
    if (!m_route.IsNull()) {
        if (m_pathIndex == -1) return ActionResult::Running;
    } else if (m_pathIndex == -1) {
        return ActionResult::Failed;
    }
    HeadForNextCell();
    m_owner->PlayMoveAnimation(m_walkAnimation, 1.0f, 1.0f);
    return ActionResult::Running;
}

int32 MoveTo::Update(ActionStack& stack, const System::Time& /*step*/) {
    if (!m_owner) return ActionResult::Failed;
    Map* map = ActionWorld::GetCurrent().map;
    if (!map) return ActionResult::Failed;
    if (m_pathIndex == -1) {
        if (m_route.IsNull()) {
            // The next leg, or a walk updated before it was started.
            return Start(stack) == ActionResult::Failed ? ActionResult::Failed : ActionResult::Running;
        }
        if (RouteSurelyPending(*map)) {
            // Asking the map would take its lock for a known answer; the steps until the route's
            // due step skip this one.
            if (!GetNext() && stack.GetTopGroup() == this) m_owner->AwaitRoute(this, map, m_routeFinder, m_routeAsked, m_routeDue);
            return ActionResult::Running;
        }
        if (!map->IsPathKnown(m_route)) {
            // A request the map no longer holds (its searches were not read back): ask again.
            m_route = RouteHandle();
            return Start(stack) == ActionResult::Failed ? ActionResult::Failed : ActionResult::Running;
        }
        if (!map->IsPathReady(m_route)) return ActionResult::Running;
        m_pathSize = map->TakePath(m_route, ActionLimits::RouteLegCells, m_path);
        m_route = RouteHandle();
        if (m_pathSize <= 0) {
            m_pathSize = 0;
            return ActionResult::Failed;
        }
        m_pathIndex = std::min(1, m_pathSize - 1);
        HeadForNextCell();
        m_owner->PlayMoveAnimation(m_walkAnimation, 1.0f, 1.0f);
        return ActionResult::Running;
    }

    const Math::Vector3 position = m_owner->GetPosition();
    if (m_targetCell < 0) m_targetCell = map->CellIndexAt(m_target);
    const int32 c = m_targetCell;
    const int32 h = CellUnder(*map, position);
    if (h == c) {
        const float distance = GroundDistance(position, m_target);
        if (distance < ActionLimits::ArriveDistance) return ActionResult::Finished;
        m_owner->FaceDirection(Math::Vector3(m_target.x - position.x, m_target.y - position.y, 0.0f));
        // The last step lands on the point rather than past it.
        const ModelComponent* model = m_owner->GetModel();
        const float root = model ? model->meshInstance.RootAnimationOffset().Length() : 0.0f;
        if (root > 0.0f && root * m_owner->speed > distance) m_owner->speed = distance / root;
        return ActionResult::Running;
    }
    if (m_pathSize < 2) {
        // Pushed out of the one-cell walk it planned: plan again from here.
        m_pathIndex = -1;
        m_pathSize = 0;
        return Start(stack) == ActionResult::Failed ? ActionResult::Failed : ActionResult::Running;
    }
    if (m_pathIndex < m_pathSize) {
        float f = 1.0f;
        if (m_crowded) f = m_description ? m_description->crowdedSpeedFactor : 1.0f;
        else if (m_description) {
            const uint8 type = m_typeUnder.Get(*map, h);
            if (type == CellType::Road1 || type == CellType::Ford) f = m_description->roadSpeedFactor;
            else if (type == CellType::Road0) f = m_description->pavedSpeedFactor;
        }
        m_owner->speed = f * m_speedFactor;
        if (h == m_path[m_pathIndex]) {
            ++m_pathIndex;
            if (m_pathIndex < m_pathSize) HeadForNextCell();
        }
        // Inside this cell, short of the next on the route, the coming steps would set the same
        // speed and nothing else, until a slow update finds another crowd, this cell changes or
        // the stack does.
        if (m_pathIndex < m_pathSize && h != m_path[m_pathIndex] && h == m_cellUnder && !GetNext() && stack.GetTopGroup() == this)
            m_owner->Cruise(this, map, CellChanges::Get(), h, m_cellUnderX0, m_cellUnderX1, m_cellUnderY0, m_cellUnderY1);
        return ActionResult::Running;
    }
    // The leg is used up (the route was longer than a leg): the next one is asked from here.
    m_owner->PlayMoveAnimation(m_arrivalAnimation, 1.0f, 1.0f);
    m_pathIndex = -1;
    return ActionResult::Running;
}

void MoveTo::SlowUpdate(ActionStack& /*stack*/, const System::Time& /*elapsed*/) {
    const bool wasCrowded = m_crowded;
    m_crowded = false;
    SpatialTree* tree = ActionWorld::GetCurrent().spatial;
    if (tree && m_owner) {
        const float r = ActionLimits::CrowdDistance;
        const CharacterComponent* other = tree->FindNearestInBox(m_owner->GetPosition(), Math::Vector3(r, r, r), 0, m_owner);
        // Of two walking the same way, only the one made first slows: they draw apart.
        m_crowded = other && other->GetOrderSerial() > m_owner->GetOrderSerial() && other->direction.Dot(m_owner->direction) > 0.0f;
    }
    // The crowd is all a skipped step reads that a slow update changes: the same answer keeps it.
    if (m_owner && m_crowded != wasCrowded) m_owner->EndCruise();
}

void MoveTo::Stop(ActionStack& /*stack*/) {
    ReleaseRoute();
    m_pathIndex = -1;
    if (m_owner) m_owner->PlayMoveAnimation(m_arrivalAnimation, 1.0f, 1.0f);
}

void MoveTo::Cancel() {
    ReleaseRoute();
    m_pathIndex = -1;
    if (m_owner) m_owner->PlayMoveAnimation(m_arrivalAnimation, 1.0f, 1.0f);
}

void MoveTo::ListTargets(ActionTargets& out) const {
    if (m_owner) out.Add(m_owner->GetOwner());
}

void MoveTo::Persist(IO::Stream& stream) {
    Action::Persist(stream);
    IO::Serializer s(stream, MoveToVersion);
    Object::InternalBasePtr::SerializeAs<CharacterComponent>(s, m_owner, "owner");
    CharacterDescription* description = const_cast<CharacterDescription*>(m_description);
    Object::ExternalPtr<CharacterDescription>::Serialize(s, description, "description");
    m_description = description;
    int32 size = m_pathSize;
    if (!s.SerializeBounded(size, 0, ActionLimits::RouteLegCells, "pathSize") ||
        !s.SerializeBounded(m_pathIndex, -1, size, "pathIndex")) {
        if (s.IsReading()) {
            m_pathSize = 0;
            m_pathIndex = -1;
        }
        return;
    }
    m_pathSize = size;
    for (int32 i = 0; i < m_pathSize; ++i) s.Serialize(m_path[i], "cell");
    m_target.Serialize(s, "target");
    if (s.IsReading()) m_targetCell = -1;
    s.Serialize(m_cellMask, "cellMask");
    s.Serialize(m_walkAnimation, "walkAnimation");
    s.Serialize(m_arrivalAnimation, "arrivalAnimation");
    if (s.GetVersion() < 1) {
        // The old cost profile object is read and let go. One this read made is freed here, unless
        // it is of a kind that something listed later claims (an entity, a component).
        Object::PersistScope* scope = Object::PersistScope::Find(s.GetStream());
        const int32 next = scope ? scope->GetReadCount() : 0;
        Object::Internal* dropped = nullptr;
        Object::InternalBasePtr::Serialize(s, dropped, Object::Internal::GetStaticType(), "profile");
        if (dropped && scope && scope->GetReadCount() > next && scope->GetRead(next) == dropped &&
            !Object::Cast<ComponentEntity>(static_cast<Object::Base*>(dropped)) &&
            !Object::Cast<Component>(static_cast<Object::Base*>(dropped))) {
            scope->ForgetRead(next);
            delete dropped;
        }
        m_costProfile = 0;
    } else {
        s.Serialize(m_costProfile, "costProfile");
    }
    s.Serialize(m_crowded, "crowded");
    s.Serialize(m_speedFactor, "speedFactor");
    // A walk waiting for its route keeps its request, which the map saves with its searches, so
    // the route arrives on the step it would have without the save. Older walks ask again.
    if (s.GetVersion() >= 2) {
        s.SerializeBounded(m_route.slot, -1, std::numeric_limits<int32>::max(), "routeSlot");
        // A request under way has a serial; none is 0.
        s.SerializeBounded(m_route.serial, m_route.slot >= 0 ? 1 : std::numeric_limits<int32>::min(),
                           std::numeric_limits<int32>::max(), "routeSerial");
        if (s.IsReading() && m_route.slot < 0) m_route = RouteHandle();
    } else if (s.IsReading()) {
        m_route = RouteHandle();
    }
}
