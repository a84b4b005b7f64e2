/*
 * Sends a tornado along a random winding path and strikes what lies near it. OnCreate draws two
 * map cells and LayPath turns them into waypoints; from then on Update follows the path, calls
 * Strike while there is path left, moves the funnel and its sound through Place, and removes the
 * owner once its particle emitter is gone. Strike picks the targets and StrikeEntity decides what
 * happens to each. The path is kept flat at height 0, while the position takes its height from the
 * ground.
 */
#include "game/disaster/TornadoComponent.h"

#include <algorithm>
#include <cmath>

#include "collection/Array.h"
#include "game/citizen/CharacterComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/data/Clock.h"
#include "game/data/ResourceField.h"
#include "game/disaster/DisasterLimits.h"
#include "game/disaster/DisasterServices.h"
#include "game/disaster/FireComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/FieldError.h"
#include "game/entity/presentation/AmbientEmitterComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/ParticleComponent.h"
#include "game/tools/BuildComponent.h"
#include "game/tools/DestroyComponent.h"
#include "game/world/Map.h"
#include "game/world/SpatialTree.h"
#include "graphics/Particle.h"
#include "io/Serializer.h"

OBJECT_REGISTER(TornadoComponent, "Component");
OBJECT_REGISTER(TornadoDescription, "Description");

namespace {

const DisasterServices& Services() { return DisasterServices::GetCurrent(); }

constexpr float DegreesToRadians = 0.017453292f;
constexpr int32 PathPoints = DisasterLimits::TornadoLastPoint + 1;

// Each midpoint moves off its segment to the same side, by up to a quarter of the segment.
void BuildPath(Math::Vector3* points, int32 lo, int32 hi) {
    const Math::Vector3 delta = points[hi] - points[lo];
    const float length = delta.Length();
    const int32 mid = (lo + hi) / 2;
    Math::Vector3 offset;
    // The sideways direction is the segment turned a quarter turn in the plane. From 0, 0 to 8, 0
    // with a random value of 0.5 the offset is 8 * 0.25 * 0.5 = 1, so the midpoint is 4, 1. A
    // segment of no length keeps a zero offset, which avoids dividing by zero.
    if (length > 0.0f) {
        const Math::Vector3 u = delta * (1.0f / length);
        Math::Vector3 n(-u.y, u.x, 0.0f);
        const float nl = n.Length();
        if (nl > 0.0f) offset = n * (length * 0.25f * Services().RandFloat() / nl);
    }
    points[mid] = (points[lo] + points[hi]) * 0.5f + offset;
    // A half is split only while it has a point inside. For points 0 to 8 the order is 4, then 2,
    // 1, 3, then 6, 5, 7. The first call needs the same gap, or the midpoint would overwrite an
    // end.
    if (mid - lo > 1) BuildPath(points, lo, mid);
    if (hi - mid > 1) BuildPath(points, mid, hi);
}

// Left squared, so OnCreate compares it with minDistance squared and needs no root.
int32 SquaredDistance(int32 c0, int32 r0, int32 c1, int32 r1) {
    return (c1 - c0) * (c1 - c0) + (r1 - r0) * (r1 - r0);
}

}  // namespace

// ---- Description

int32 TornadoDescription::GetFileVersion() const { return DisasterLimits::TornadoDescriptionFileVersion; }
Object::Type TornadoDescription::GetComponentType() const { return TornadoComponent::GetStaticType(); }

bool TornadoDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, DisasterLimits::DescriptionBlockVersion);
    s.Serialize(speed, "speed");
    DataField::Check(s, speed >= 0.0f, "speed", System::String::Format("%g is below 0", double(speed)));
    s.Serialize(minDistance, "minDistance");
    s.Serialize(strikeRadius, "strikeRadius");
    DataField::Check(s, strikeRadius >= 0, "strikeRadius", System::String::Format("%i is below 0", strikeRadius));
    DataField::Span(s, strikePeriod, "strikePeriod");
    s.Serialize(strikeReach, "strikeReach");
    DataField::Check(s, strikeReach >= 0, "strikeReach", System::String::Format("%i is below 0", strikeReach));
    return !s.HasFailed();
}

// ---- Component

TornadoComponent::TornadoComponent() { SetFlags(EntityLimits::HookUpdate, 0); }

void TornadoComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, DisasterLimits::TornadoVersion);
    m_path.Serialize(s);
    m_strikeClock.Serialize(s, "strikeClock");
    m_position.Serialize(s, "position");
}

void TornadoComponent::OnCreate() {
    const TornadoDescription* d = Desc();
    const DisasterServices& services = Services();
    Map* map = services.map;
    if (!d || !map || map->GetSize() <= 0) return;
    const int32 size = map->GetSize();
    const int32 wanted = d->minDistance * d->minDistance;
    int32 c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    for (int32 draw = 0;; ++draw) {
        c0 = services.Rand(size), r0 = services.Rand(size), c1 = services.Rand(size), r1 = services.Rand(size);
        // With a minDistance of 10 the draw must reach 100: ends 6 columns and 8 rows apart give
        // 36 + 64 and just pass.
        const int32 distance = SquaredDistance(c0, r0, c1, r1);
        // A path with both ends on one cell has no direction: draw again whatever the count.
        if (distance == 0 && draw < DisasterLimits::TornadoEndDraws + DisasterLimits::TornadoSameCellDraws) continue;
        // On a map too small for the wanted distance no draw would ever pass, so after
        // TornadoEndDraws a shorter path is accepted.
        if (distance >= wanted || draw >= DisasterLimits::TornadoEndDraws) break;
    }
    // If the draws still end on one cell, the end moves a column to the right, or to the left from
    // the last column: on a map of size 100, column 99 gets 98. On a map of size 1 this gives -1,
    // which the next line puts back.
    if (c0 == c1 && r0 == r1) c1 = c0 + 1 < size ? c0 + 1 : c0 - 1;   // a map of one cell gets a path of none
    if (c1 < 0) c1 = c0;
    LayPath(c0, r0, c1, r1);
    services.PostEvent(DisasterLimits::EventTornado, DisasterLimits::EventKind, nullptr, System::String());
}

void TornadoComponent::LayPath(int32 startColumn, int32 startRow, int32 endColumn, int32 endRow) {
    Map* map = Services().map;
    if (!map) return;
    Math::Vector3 points[PathPoints];
    points[0] = map->GetCellSurfacePoint(startColumn, startRow);
    points[DisasterLimits::TornadoLastPoint] = map->GetCellSurfacePoint(endColumn, endRow);
    // Taken before the heights are cleared, so the tornado starts on the ground and not at height
    // 0.
    m_position = points[0];
    points[0].z = 0.0f;
    points[DisasterLimits::TornadoLastPoint].z = 0.0f;
    BuildPath(points, 0, DisasterLimits::TornadoLastPoint);
    // Emptied first, because Append would otherwise add to the points of an earlier path.
    m_path = WaypointPath();
    for (const Math::Vector3& p : points) m_path.Append(p);
}

void TornadoComponent::Update(const System::Time& step) {
    const TornadoDescription* d = Desc();
    ComponentEntity* owner = GetOwner();
    const DisasterServices& services = Services();
    auto* particles = owner ? owner->GetComponent<ParticleComponent>() : nullptr;
    // This is how the tornado ends: the owner goes when it has no emitter or the first one has no
    // scene id, and nothing of this component is touched after the removal.
    if (!d || !particles || particles->GetEmitterCount() == 0 || particles->emitters[0].sceneId < 0) {
        if (services.entities && owner) services.entities->Remove(owner);
        return;
    }
    // The position is flattened to match the waypoints, so the height of the ground does not count
    // as distance from them.
    const bool travelling = m_path.Advance(Math::Vector3(m_position.x, m_position.y, 0.0f), DisasterLimits::TornadoLookAhead,
                                           DisasterLimits::TornadoReach);
    Math::Vector3 direction = m_path.GetTarget() - m_position;
    const float length = direction.Length();
    direction = length > 0.0f ? direction * (1.0f / length) : Math::Vector3();
    // Strikes fall at the position reached in the last update, before this step's move. Past the
    // end of the path the tornado strikes nothing, but it is still moved and placed until its
    // emitter is gone.
    if (travelling) Strike(step);
    else particles->StopEmitter(0);
    m_position = m_position + direction * (step.AsSeconds() * d->speed);
    // The move may leave the ground on a slope, so the height is read again at the new spot.
    if (Map* map = services.map) m_position = map->GetSurfacePoint(m_position.x, m_position.y, true);
    Place();
}

void TornadoComponent::Place() {
    ComponentEntity* owner = GetOwner();
    auto* particles = owner ? owner->GetComponent<ParticleComponent>() : nullptr;
    Graphics::ParticleInstance* funnel = particles ? particles->GetSystem(0) : nullptr;
    if (funnel) funnel->SetTransform(Math::Transform::FromTranslation(m_position));
    if (auto* sound = owner ? owner->GetComponent<AmbientEmitterComponent>() : nullptr) {
        sound->Move(m_position);
        // The sound fades with the funnel's opacity and is silent without a funnel.
        sound->SetSlotVolume(0, funnel ? funnel->GetOpacity() : 0.0f);
    }
}

void TornadoComponent::Strike(const System::Time& step) {
    const TornadoDescription* d = Desc();
    const DisasterServices& services = Services();
    GameClock::RunDown(m_strikeClock, step);
    // One update strikes at most once, however long the step. The clock starts at zero, so the
    // first update on the path already strikes.
    if (m_strikeClock > System::Time()) return;
    m_strikeClock += d->strikePeriod;

    // The angle is measured from the y axis: a random value of 0.5 gives 90 degrees, which puts
    // the point on the x side. A reach of 10 with a random value of 0.5 places it 5 away.
    const float angle = services.RandFloatTol() * 180.0f * DegreesToRadians;
    const float reach = services.RandFloat() * float(d->strikeReach);
    const Math::Vector3 point = m_position + Math::Vector3(std::sin(angle), std::cos(angle), 0.0f) * reach;
    Map* map = services.map;
    DisasterHosts& hosts = DisasterServices::Hosts();
    if (map)
        if (ComponentEntity* ground = map->GetGroundEntity(map->CellIndexAt(point)); ground && hosts.IsNaturalResource(*ground))
            StrikeEntity(*ground);

    if (services.spatial) {
        const float r = float(d->strikeRadius);
        // The characters are gathered into a separate list first, because a strike can remove an
        // entity while the loop is running.
        Collection::Array<CharacterComponent*> struck;
        services.spatial->CollectInBox(point, Math::Vector3(r, r, r), 0, struck);
        for (int32 i = 0; i < struck.GetCount(); ++i)
            if (ComponentEntity* e = struck[i] ? struck[i]->GetOwner() : nullptr; e && !e->IsDead()) StrikeEntity(*e);
    }

    if (!map) return;
    // The last pass is centred on the tornado itself, not on the random point used above. On a map
    // of size 100, cell 205 is column 5, row 2.
    const int32 cell = map->CellIndexAt(m_position);
    const int32 size = map->GetSize(), column = cell % size, row = cell / size;
    // A square, not a circle: radius 0 is one cell and radius 1 is 3 by 3. Cells beyond the map
    // edge are skipped before an index is made from them.
    for (int32 dy = -d->strikeRadius; dy <= d->strikeRadius; ++dy)
        for (int32 dx = -d->strikeRadius; dx <= d->strikeRadius; ++dx)
            if (map->IsInsideCell(column + dx, row + dy)) StrikeCell(map->CellIndex(column + dx, row + dy));
}

// The cell's ground entity and, when another, the building standing there: a building that does
// not write itself as the cell's ground entity would never be struck otherwise.
void TornadoComponent::StrikeCell(int32 cell) {
    // Needs a map; Strike has already returned when there is none.
    Map* map = Services().map;
    ComponentEntity* ground = map->GetGroundEntity(cell);
    ComponentEntity* structure = map->GetStructure(cell);
    if (ground && !ground->IsDead()) StrikeEntity(*ground);
    if (structure && structure != ground && !structure->IsDead()) StrikeEntity(*structure);
}

// The first case that fits decides, and the order matters: a growing plant or a building that can
// burn never reaches the tests below it.
void TornadoComponent::StrikeEntity(ComponentEntity& entity) {
    DisasterHosts& hosts = DisasterServices::Hosts();
    if (hosts.IsNaturalResource(entity) && hosts.IsGrowing(entity)) {
        const auto* model = entity.GetComponent<ModelComponent>();
        // A plant whose mesh is already animating is left to finish; one without a model is felled
        // at once.
        if (!model || !model->meshInstance.IsAnimating()) hosts.FellPlant(entity);
        return;
    }
    if (entity.GetComponent<BuildComponent>() && entity.GetComponent<FireComponent>()) {
        auto* destroy = entity.GetComponent<DestroyComponent>();
        // A large building is struck once for each of its cells in the square, and the damage test
        // lets only the first strike through. Damage starts with no duration, so the ruin follows
        // at once, where a fire allows half its burn time.
        if (destroy && !destroy->IsDamagedOrRuined() && destroy->StartDamage(System::Time())) destroy->BecomeRuin();
        return;
    }
    if (hosts.IsAnimal(entity)) {
        // Animals are taken out of the world outright, while citizens below go through Die with a
        // cause of death.
        if (EntityManager* entities = Services().entities) entities->Remove(&entity);
        return;
    }
    if (auto* citizen = entity.GetComponent<CitizenComponent>()) citizen->Die(DisasterLimits::DeathByDisaster);
}
