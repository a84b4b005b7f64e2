/*
 * Chooses where a new game begins and fills the map from the start condition. PlaceStart drives it
 * all: it measures the buildings' layout, looks for flat dry land, levels some if there is none,
 * may move the start to land with a usable river bank, and then places buildings, natural
 * resources, citizens, ambience, goods and herds. The measured spans and layout must exist before
 * any search, and the covered-cell mask links the buildings to the resources that must not grow
 * under them. Random choices come from the one generator of the world, so the order of the steps
 * and of the draws within them decides what a given seed produces. What other areas of the game
 * know is asked through StartNeighbours, whose defaults stand in when none is given.
 */
#include "game/terrain/StartPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "game/citizen/CitizenComponent.h"
#include "game/citizen/CitizenDescription.h"
#include "game/citizen/SiteCitizenCalls.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/AmbientEmitterComponent.h"
#include "game/entity/presentation/AmbientEnvironmentComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/world/Map.h"
#include "game/world/MapLimits.h"
#include "math/Scalar.h"
#include "system/Random.h"
#include "utility/PerlinNoise.h"

// The defaults: nothing of the other areas is there.
bool StartNeighbours::GetPlacedFootprint(const ComponentDescription&, int32&, int32&) { return false; }
void StartNeighbours::SetInstantConstruction(bool) {}
void StartNeighbours::StaffWorkPlaces(const Collection::Array<ComponentEntity*>&,
                                      const Collection::Array<const ComponentDescription*>&) {}
bool StartNeighbours::GetCover(const ComponentDescription&, ResourceCover&) { return false; }
// True by default, so the cover noise and the height and slope limits decide alone where a
// resource grows.
bool StartNeighbours::CanSeedAt(const ComponentDescription&, int32, int32) { return true; }
void StartNeighbours::PlaceResource(ComponentEntity&, int32) {}
bool StartNeighbours::HasGrowth(const ComponentEntity&) { return false; }
void StartNeighbours::SetGrowth(ComponentEntity&, float) {}
void StartNeighbours::PopulateInitial(ComponentEntity&) {}
void StartNeighbours::PlaceAnimal(ComponentEntity&, const Math::Vector3&, float, bool, float) {}
int32 StartNeighbours::CountRivers() { return 0; }
void StartNeighbours::GetRiver(int32, Collection::Array<Math::Vector3>&) {}
bool StartNeighbours::FindMooring(const ComponentEntity&, Math::Vector3&) { return false; }
bool StartNeighbours::HasMooringWater() { return false; }
bool StartNeighbours::CanMoorAt(const Math::Vector3&) { return false; }
bool StartNeighbours::CanWalkTo(const ComponentEntity&, int32) { return true; }
void StartNeighbours::GroundChanged() {}
// Region 0 means none: LacksBank collects just the regions above 0.
int32 StartNeighbours::GetWorkRegion(const ComponentEntity&) { return 0; }

namespace {

// The two seeds of a noise: the first draw goes last.
Utility::PerlinNoise MakeNoise(System::Random& random, float a, float b) {
    // The draws stand in separate statements because C++ leaves the evaluation order of function
    // arguments open; drawn inside the call, the two seeds could swap between compilers.
    const int32 first = random.RandTol(StartLimits::NoiseSeedRange);
    const int32 second = random.RandTol(StartLimits::NoiseSeedRange);
    return Utility::PerlinNoise(a, b, second, first);
}

}  // namespace

StartPlacement::StartPlacement(const StartWorld& world) : m_world(world) {
    // After this the neighbours pointer is set, so the methods below call through it without a
    // null check.
    if (!m_world.neighbours) m_world.neighbours = &m_noNeighbours;
}

// Turns a cell index into the world coordinate of the cell's middle, with the world origin at the
// map centre. On a map of 256, column 0 lies at -127.5 and column 128 at 0.5. Rows use the same
// formula.
float StartPlacement::CentreX(int32 column) const {
    const int32 size = m_world.map->GetSize();
    return static_cast<float>(column) - (static_cast<float>(size / 2) - 0.5f);
}

// Tests the disc of radius k around the cell, edge included: for k = 2 the offset (2, 0) counts
// and (2, 1) does not. One cell off the map or of another type fails the whole area.
bool StartPlacement::IsStartArea(int32 column, int32 row, int32 k) const {
    const Map& map = *m_world.map;
    for (int32 dy = -k; dy <= k; ++dy)
        for (int32 dx = -k; dx <= k; ++dx) {
            if (dx * dx + dy * dy > k * k) continue;
            if (!map.IsInsideCell(column + dx, row + dy)) return false;
            if (map.GetCellType(map.CellIndex(column + dx, row + dy)) != StartLimits::CellType) return false;
        }
    return true;
}

// Right and bottom spans are exclusive, hence the comparison with size itself. With a left span of
// -6, column 5 would reach -1 and is refused. MeasureFootprints must have run for the current
// start condition.
bool StartPlacement::FitsFootprints(int32 column, int32 row) const {
    const int32 size = m_world.map->GetSize();
    return column + m_spanLeft >= 0 && row + m_spanTop >= 0 && column + m_spanRight <= size &&
           row + m_spanBottom <= size;
}

// A footprint at offset 2 and 3 wide, tried from column 10, covers columns 12 to 14, and its ring
// makes the test run from 11 to 15. An empty layout passes.
bool StartPlacement::LayoutOnLand(int32 column, int32 row) const {
    const Map& map = *m_world.map;
    // A ring of open cells around each: the ground under a field is smoothed toward its
    // neighbours when the field clears it.
    for (const Footprint& f : m_layout)
        for (int32 r = row + f.y - 1; r <= row + f.y + f.d; ++r)
            for (int32 c = column + f.x - 1; c <= column + f.x + f.w; ++c)
                if (!map.IsInsideCell(c, r) || map.GetCellType(map.CellIndex(c, r)) != StartLimits::CellType) return false;
    return true;
}

void StartPlacement::MeasureFootprints(const MapGenerator& g) {
    // The spans start as the centre cell alone, so the centre itself has to lie on the map even
    // without any building.
    m_spanLeft = m_spanTop = 0;
    m_spanRight = m_spanBottom = 1;
    m_layout.clear();
    int32 left = 0, top = 0, right = 0, bottom = 0;
    for (const StartStructure& st : g.structures) {
        ComponentDescription* templ = DescriptionRef::GetByValue(st.templ);
        if (!templ) continue;
        // The same size and turn as PlaceStartStructures gives it. A building that boats moor at
        // is counted at its offset too: its search for the bank starts there.
        int32 w = st.width, d = st.depth;
        m_world.neighbours->GetPlacedFootprint(*templ, w, d);
        // A quarter turn exchanges width and depth. The same swap is made in LacksBank and
        // PlaceStartStructures, and all three have to agree or the land checked here is not the
        // land built on.
        if (st.rotation == 90 || st.rotation == 270 || st.rotation == -90) std::swap(w, d);
        w = std::max(w, 0), d = std::max(d, 0);
        m_spanLeft = std::min(m_spanLeft, st.offsetX);
        m_spanTop = std::min(m_spanTop, st.offsetY);
        m_spanRight = std::max(m_spanRight, st.offsetX + w);
        m_spanBottom = std::max(m_spanBottom, st.offsetY + d);
        // The mooring question needs an entity, so one is made just to ask it and deleted again
        // without being added to the world.
        ComponentEntity* probe = Create(st.templ);
        Math::Vector3 mooring;
        const bool moors = probe && m_world.neighbours->FindMooring(*probe, mooring) && m_world.neighbours->HasMooringWater();
        delete probe;
        // Buildings that moor are left out of the layout, since FindBank may move them away from
        // their offset; requiring flat open land at that offset would refuse starts near water for
        // nothing.
        if (w == 0 || d == 0 || moors) continue;
        // The first footprint sets the box outright, because growing it from zeros would pull the
        // start centre into a layout that lies to one side.
        if (m_layout.empty()) left = st.offsetX, top = st.offsetY, right = st.offsetX + w, bottom = st.offsetY + d;
        left = std::min(left, st.offsetX), top = std::min(top, st.offsetY);
        right = std::max(right, st.offsetX + w), bottom = std::max(bottom, st.offsetY + d);
        m_layout.push_back({st.offsetX, st.offsetY, w, d});
    }
    // With no footprint this is 0 by 0, which MakeStartArea takes as having no rectangle to level.
    m_layoutBox = {left, top, right - left, bottom - top};
}

// Samples circles of growing radius around the map centre and takes the first cell that passes, so
// the start lies near the middle when the land allows. The cheap tests come first and the caller's
// accept last. The outputs are written just on success.
bool StartPlacement::FindStartCell(int32 k, int32& column, int32& row,
                                   const std::function<bool(int32, int32)>& accept) const {
    if (!m_world.map || m_world.map->GetSize() <= 0) return false;
    const int32 h = m_world.map->GetSize() / 2;
    // Past the corners no sample lies on the map: the search ends there.
    const int32 reach = h * 3 / 2 + 1;
    int32 n = StartLimits::FirstSamples;
    int32 radius = 0;
    // Circles lie three quarters of the start radius apart: 10 gives 7. A radius of 1 or less
    // rounds down to 0, and the loop then advances by 1 so that it still ends.
    const int32 step = (3 * k) / 4;
    while (radius <= reach) {
        for (int32 i = 0; i < n; ++i) {
            float s, co;
            Math::Scalar::SinCos(static_cast<float>(i) * (360.0f / static_cast<float>(n)), s, co);
            const int32 c = h + static_cast<int32>(static_cast<float>(radius) * co);
            const int32 r = h + static_cast<int32>(static_cast<float>(radius) * s);
            if (IsStartArea(c, r, k) && FitsFootprints(c, r) && LayoutOnLand(c, r) && (!accept || accept(c, r))) {
                column = c, row = r;
                return true;
            }
        }
        // Twice as many samples on the next circle keep the gaps between them from growing with
        // the radius, until the cap is reached.
        n *= 2;
        radius += step > 0 ? step : 1;
        if (n > StartLimits::MaxSamples) n = StartLimits::MaxSamples;
    }
    return false;
}

// Picks the dry spot that already has the most open cells, sets the ground there to one height and
// retypes the cells. Candidates can be limited to given walk regions. It changes the map, so it is
// a fallback for when FindStartCell finds nothing suitable.
bool StartPlacement::MakeStartArea(int32 k, int32& column, int32& row, const std::vector<int32>* bankRegions,
                                   int32 margin) {
    Map& map = *m_world.map;
    MapGround* ground = map.GetServices().ground;
    const int32 size = map.GetSize();
    if (!ground || k < 0 || size <= 0) return false;
    // Regions are refreshed once before the scan; the ground does not change until a candidate has
    // been chosen.
    if (bankRegions) map.UpdateWalkRegions();
    // Water stays as it is with the full margin: the levelled ring does not reach it then. A
    // smaller one lets the ring raise the water's edge.
    const int32 dry = k + std::max(margin, 1);
    auto isWater = [&](int32 cell) {
        const uint8 type = map.GetCellType(cell);
        return type == CellType::Shallow || type == CellType::Deep;
    };
    // The rectangle around the layout is levelled as one piece, so that its buildings and
    // fields are walked to over flat ground; it keeps the same margin from water.
    const Footprint& box = m_layoutBox;
    const bool hasBox = box.w > 0 && box.d > 0;
    const int32 boxMargin = dry - k;
    auto inBox = [&](int32 dx, int32 dy, int32 grow) {
        return hasBox && dx >= box.x - grow && dx < box.x + box.w + grow && dy >= box.y - grow && dy < box.y + box.d + grow;
    };
    // How far a candidate's test reaches on each side, from the disc or the rectangle, whichever
    // goes further. With k = 10 and a margin of 3, a rectangle from -15 that is 20 wide gives
    // max(13, 18) = 18 on the left and max(13, 7) = 13 on the right.
    const int32 reachLeft = std::max(dry, hasBox ? boxMargin - box.x : 0);
    const int32 reachTop = std::max(dry, hasBox ? boxMargin - box.y : 0);
    const int32 reachRight = std::max(dry, hasBox ? box.x + box.w + boxMargin - 1 : 0);
    const int32 reachBottom = std::max(dry, hasBox ? box.y + box.d + boxMargin - 1 : 0);
    // Below any real count, so a dry candidate without a single open cell is still accepted, and a
    // value still negative after the scan means there was none.
    int32 bestOpen = -1, bestDistance = 0;
    const int32 h = size / 2;
    // The limits keep each tested cell on the map, which is why the inner loops call CellIndex
    // without an inside check. Steps of 2 in both directions visit about a quarter of the cells.
    for (int32 r = reachTop; r < size - reachBottom; r += 2)
        for (int32 c = reachLeft; c < size - reachRight; c += 2) {
            if (!FitsFootprints(c, r)) continue;
            int32 open = 0;
            bool wet = false;
            for (int32 dy = -reachTop; dy <= reachBottom && !wet; ++dy)
                for (int32 dx = -reachLeft; dx <= reachRight; ++dx) {
                    const int32 d2 = dx * dx + dy * dy;
                    if (d2 > dry * dry && !inBox(dx, dy, boxMargin)) continue;
                    const int32 cell = map.CellIndex(c + dx, r + dy);
                    if (isWater(cell)) {
                        wet = true;
                        break;
                    }
                    // Open cells are counted in the disc and the rectangle proper, while the
                    // margin around them just has to be free of water.
                    if ((d2 <= k * k || inBox(dx, dy, 0)) && map.GetCellType(cell) == CellType::Open) ++open;
                }
            if (wet) continue;
            if (bankRegions && std::find(bankRegions->begin(), bankRegions->end(),
                                         map.GetWalkRegion(map.CellIndex(c, r))) == bankRegions->end())
                continue;
            // Squared distance to the map centre settles ties between candidates with equally many
            // open cells.
            const int32 distance = (c - h) * (c - h) + (r - h) * (r - h);
            if (open > bestOpen || (open == bestOpen && distance < bestDistance)) {
                bestOpen = open, bestDistance = distance;
                column = c, row = r;
            }
        }
    if (bestOpen < 0) return false;

    // The ground under the area takes the mean height of its open cells (of all of them when
    // none is open), kept within what counts as open land.
    float sum = 0.0f;
    int32 counted = 0;
    for (int32 pass = 0; pass < 2 && counted == 0; ++pass)
        for (int32 dy = -k; dy <= k; ++dy)
            for (int32 dx = -k; dx <= k; ++dx) {
                if (dx * dx + dy * dy > k * k) continue;
                const int32 cell = map.CellIndex(column + dx, row + dy);
                if (pass == 0 && map.GetCellType(cell) != CellType::Open) continue;
                sum += map.GetCellCentrePoint(cell, true).z;
                ++counted;
            }
    const float level = std::clamp(counted ? sum / float(counted) : 0.0f, 0.0f, MapLimits::OpenUpTo * 0.5f);
    const float cx = CentreX(column), cy = CentreX(row);
    // Heights belong to cell corners, which lie up to about 0.71 from a cell's middle. The extra
    // 1.5 therefore covers the corners of the disc's cells and a strip beyond, so the edge cells
    // come out flat too.
    const float reach = float(k) + 1.5f;
    for (int32 y = int32(std::floor(cy - reach)); y <= int32(std::ceil(cy + reach)); ++y)
        for (int32 x = int32(std::floor(cx - reach)); x <= int32(std::ceil(cx + reach)); ++x) {
            const float dx = float(x) - cx, dy = float(y) - cy;
            if (dx * dx + dy * dy <= reach * reach) ground->SetVertexHeight(float(x), float(y), level);
        }
    // The layout's rectangle and a ring of cells around it: its cells' corners, one further out.
    const int32 half = size / 2;
    if (hasBox)
        for (int32 y = row + box.y - 1; y <= row + box.y + box.d + 1; ++y)
            for (int32 x = column + box.x - 1; x <= column + box.x + box.w + 1; ++x)
                ground->SetVertexHeight(float(x - half), float(y - half), level);
    // Cell types follow from heights, so the square retyped here must take in each cell with a
    // changed corner. It is the largest of the disc's and the rectangle's reaches, on all four
    // sides, and can run off the map, hence the inside check.
    const int32 touched = std::max({dry, k + StartLimits::DryMargin, reachLeft + 2, reachTop + 2, reachRight + 2, reachBottom + 2});
    for (int32 dy = -touched; dy <= touched; ++dy)
        for (int32 dx = -touched; dx <= touched; ++dx) {
            if (!map.IsInsideCell(column + dx, row + dy)) continue;
            const int32 cell = map.CellIndex(column + dx, row + dy);
            map.SetCellType(cell, map.ComputeCellType(cell));
        }
    // Told after the types are recomputed, so whoever reacts reads the finished ground.
    m_world.neighbours->GroundChanged();
    // Checks the result with the same tests as a natural start. The levelled ground and the
    // written column and row remain even when this returns false, so callers must not take failure
    // to mean that nothing changed.
    return IsStartArea(column, row, k) && LayoutOnLand(column, row);
}

// The caller owns the new entity and must either pass it to Add or delete it. A reference that
// resolves to no description gives null.
ComponentEntity* StartPlacement::Create(const DescriptionRef& ref) {
    ComponentDescription* templ = DescriptionRef::GetByValue(ref);
    return templ ? new ComponentEntity(templ) : nullptr;
}

// Accepts null, so the result of Create can be passed straight in. The entity is also noted in
// m_created, which PlaceStart empties at its beginning.
void StartPlacement::Add(ComponentEntity* entity) {
    if (!entity) return;
    m_created.Append(entity);
    m_world.entities->Add(entity, entity->GetTemplate() ? entity->GetTemplate()->GetUpdateGroup() : EntityLimits::NoGroup);
}

Math::Vector3 StartPlacement::PlaceStart(MapGenerator& g) {
    m_error = System::String();
    m_created.SetCount(0);
    if (!m_world.map || !m_world.random || !m_world.entities) {
        m_error = "no world to start in";
        return Math::Vector3(0, 0, 0);
    }
    // Has to come before the searches: FitsFootprints, LayoutOnLand and MakeStartArea read what it
    // measures.
    MeasureFootprints(g);
    int32 c0 = 0, r0 = 0;
    bool found = FindStartCell(g.startRadius, c0, r0);
    const bool levelled = !found && MakeStartArea(g.startRadius, c0, r0);
    found = found || levelled;
    std::vector<int32> bankRegions;
    // If no bank can be reached from anywhere, bankRegions stays empty and the first start is
    // kept.
    if (found && LacksBank(g, c0, r0, bankRegions) && !bankRegions.empty()) {
        // The town would not walk to any bank its trading post can stand on: it starts in the
        // land of one instead, on flat ground there or on ground levelled there, and at last on
        // ground levelled up to the water's edge. A start that was levelled anyway levels again
        // first, as it always has.
        std::vector<int32> unused;
        // A separate pair, so that a failed attempt leaves the start already found in c0 and r0
        // untouched.
        int32 c = 0, r = 0;
        auto natural = [&] {
            return FindStartCell(g.startRadius, c, r, [&](int32 column, int32 row) {
                // Refreshed for each candidate that passed the land tests, because the region
                // numbers are compared with those gathered by LacksBank.
                m_world.map->UpdateWalkRegions();
                const int32 region = m_world.map->GetWalkRegion(m_world.map->CellIndex(column, row));
                return std::find(bankRegions.begin(), bankRegions.end(), region) != bankRegions.end() &&
                       !LacksBank(g, column, row, unused);
            });
        };
        auto level = [&](int32 margin) {
            return MakeStartArea(g.startRadius, c, r, &bankRegions, margin) && !LacksBank(g, c, r, unused);
        };
        // The attempts depend on short-circuiting: levelling alters the map, so each one runs just
        // when those before it have failed.
        const bool moved = levelled ? level(StartLimits::DryMargin) || natural() || level(StartLimits::ShoreMargin)
                                    : natural() || level(StartLimits::DryMargin) || level(StartLimits::ShoreMargin);
        if (moved) c0 = c, r0 = r;
    }
    if (!found) {
        m_error = System::String::Format(
            "no start location: %s needs dry land %d cells around its centre and under its buildings and "
            "fields, with room on the map for them, and this map has none",
            g.GetPath().IsEmpty() ? "the start condition" : g.GetPath().c_str(), g.startRadius);
        return Math::Vector3(0, 0, 0);
    }
    // Read after any levelling, so the height is that of the finished ground. Citizens and herds
    // are placed relative to this point.
    const Math::Vector3 p = m_world.map->GetCellSurfacePoint(c0, r0);
    PlaceStartStructures(g, c0, r0);
    if (HasFailed()) return p;
    // The keep-out distance is passed squared, to be compared with squared cell distances without
    // a root.
    PlaceNaturalResources(g, c0, r0, g.startRadius * g.startRadius);
    PlaceStartingCitizens(g, p);
    PlaceGlobalEntities(g);
    PlaceAmbientEmitters(g);
    if (m_world.registry)
        for (const DescriptionRef& ref : g.rawMaterials)
            if (const ComponentDescription* t = DescriptionRef::GetByValue(ref)) m_world.registry->RegisterRawMaterial(t);
    AddStartingGoods(g);
    Unlock(g.unlockPoolA, g.unlockPicksA);
    Unlock(g.unlockPoolB, g.unlockPicksB);
    if (g.animalPool.GetCount() > 0)
        for (int32 i = 0; i < g.herdCount; ++i) {
            // One species is drawn per herd, with repeats possible; unlocking follows the drawn
            // species.
            const DescriptionRef& templ = g.animalPool[m_world.random->Rand(g.animalPool.GetCount())];
            SpawnAnimalsNear(g, p, templ);
            if (m_world.registry) m_world.registry->UnlockDescription(DescriptionRef::GetByValue(templ));
        }
    // Comes last, when buildings and citizens both exist. The two arrays run in parallel: entry i
    // of m_crops belongs to building i.
    m_world.neighbours->StaffWorkPlaces(m_structures, m_crops);
    return p;
}

// Sets the model midway between two opposite corners of the footprint, which also averages their
// heights. On a map of 256, a footprint at x = 100 and 4 wide has corners at -28 and -24 and its
// middle at -26. Width and depth must already be swapped for the turn.
void StartPlacement::SetOnFootprint(ComponentEntity& e, int32 x, int32 y, int32 w, int32 d, int32 rotation) {
    const float half = static_cast<float>(m_world.map->GetSize() / 2);
    const Math::Vector3 q1 = m_world.map->GetSurfacePoint(static_cast<float>(x) - half, static_cast<float>(y) - half, false);
    const Math::Vector3 q2 =
        m_world.map->GetSurfacePoint(static_cast<float>(x + w) - half, static_cast<float>(y + d) - half, false);
    if (auto* model = e.GetComponent<ModelComponent>()) model->SetPositionYaw((q1 + q2) * 0.5f, static_cast<float>(rotation));
}

// Reads m_covered, so LacksBank or PlaceStartStructures must have sized it for this map first. A
// footprint of zero width or depth counts as free.
bool StartPlacement::IsFreeFootprint(int32 x, int32 y, int32 w, int32 d) const {
    const Map& map = *m_world.map;
    for (int32 r = y; r < y + d; ++r)
        for (int32 c = x; c < x + w; ++c) {
            if (!map.IsInsideCell(c, r)) return false;
            const int32 cell = map.CellIndex(c, r);
            if (map.GetCellType(cell) != StartLimits::CellType || map.GetStructure(cell) ||
                m_covered[static_cast<size_t>(cell)])
                return false;
        }
    return true;
}

// The position, size and rotation go in as the wish and come out as the place found; they are left
// alone on failure. The entity's model is moved for each candidate and may end up on a rejected
// one, so callers must place it again.
bool StartPlacement::FindBank(ComponentEntity& e, int32& x, int32& y, int32& w, int32& d, int32& rotation,
                              int32 startCell) {
    const int32 size = m_world.map->GetSize();
    // Square rings outward; within a ring the candidate nearest the offset wins, then the turn
    // closest to the entry's (a river may run any way past the start), then scan order.
    for (int32 ring = 0; ring < size; ++ring) {
        int32 bestX = 0, bestY = 0, bestTurn = 0, best = -1;
        for (int32 dy = -ring; dy <= ring; ++dy)
            for (int32 dx = -ring; dx <= ring; ++dx) {
                // Visits just the border of the square, as the inner cells belonged to earlier
                // rings. The nearest ring wins even over a shorter straight distance: a corner of
                // ring 3 (squared distance 18) is taken before (4, 0) with 16.
                if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                const int32 distance = dx * dx + dy * dy;
                if (best >= 0 && distance >= best) continue;
                for (int32 turn = 0; turn < 4; ++turn) {
                    const int32 tw = turn % 2 ? d : w, td = turn % 2 ? w : d;
                    if (!IsFreeFootprint(x + dx, y + dy, tw, td)) continue;
                    // The model has to stand at the candidate before the questions below, since
                    // they are put to the entity and not to a position.
                    SetOnFootprint(e, x + dx, y + dy, tw, td, rotation + turn * 90);
                    Math::Vector3 mooring;
                    if (!m_world.neighbours->FindMooring(e, mooring) || !m_world.neighbours->CanMoorAt(mooring) ||
                        !m_world.neighbours->CanWalkTo(e, startCell))
                        continue;
                    best = distance, bestX = x + dx, bestY = y + dy, bestTurn = turn;
                    break;
                }
            }
        if (best >= 0) {
            x = bestX, y = bestY;
            if (bestTurn % 2) std::swap(w, d);
            rotation += bestTurn * 90;
            // One subtraction is enough for an entry rotation below 360, as at most 270 is added:
            // 270 + 180 = 450 becomes 90.
            if (rotation >= 360) rotation -= 360;
            return true;
        }
    }
    return false;
}

// Asks whether the first building that moors would find no bank from this start, and if so gathers
// the walk regions that have one. It works with a temporary entity and places nothing. The list
// stays empty when a bank is found or no building moors.
bool StartPlacement::LacksBank(const MapGenerator& g, int32 c0, int32 r0, std::vector<int32>& bankRegions) {
    Map& map = *m_world.map;
    bankRegions.clear();
    // A fresh mask: no starting building stands yet, so none blocks a bank in this trial.
    m_covered.assign(static_cast<size_t>(map.GetCellCount()), false);
    for (const StartStructure& st : g.structures) {
        ComponentEntity* e = Create(st.templ);
        if (!e) continue;
        Math::Vector3 mooring;
        if (!m_world.neighbours->FindMooring(*e, mooring) || !m_world.neighbours->HasMooringWater()) {
            delete e;
            continue;
        }
        int32 w = st.width, d = st.depth;
        if (e->GetTemplate()) m_world.neighbours->GetPlacedFootprint(*e->GetTemplate(), w, d);
        if (st.rotation == 90 || st.rotation == 270 || st.rotation == -90) std::swap(w, d);
        int32 x = c0 + st.offsetX, y = r0 + st.offsetY, yaw = st.rotation;
        // On failure FindBank leaves w, d and yaw as they were, so the scan below begins from the
        // entry's own size and turn.
        const bool lacking = !FindBank(*e, x, y, w, d, yaw, map.CellIndex(c0, r0));
        if (lacking) {
            // Every free footprint that moors on the boats' water, and the land its work places
            // stand in (none reached from the start: FindBank looked at them all).
            map.UpdateWalkRegions();
            const int32 size = map.GetSize();
            for (int32 py = 0; py < size; ++py)
                for (int32 px = 0; px < size; ++px)
                    for (int32 turn = 0; turn < 4; ++turn) {
                        const int32 tw = turn % 2 ? d : w, td = turn % 2 ? w : d;
                        if (!IsFreeFootprint(px, py, tw, td)) continue;
                        SetOnFootprint(*e, px, py, tw, td, yaw + turn * 90);
                        Math::Vector3 point;
                        if (!m_world.neighbours->FindMooring(*e, point) || !m_world.neighbours->CanMoorAt(point)) continue;
                        const int32 region = m_world.neighbours->GetWorkRegion(*e);
                        if (region > 0 && std::find(bankRegions.begin(), bankRegions.end(), region) == bankRegions.end())
                            bankRegions.push_back(region);
                    }
        }
        delete e;
        return lacking;
    }
    return false;
}

// Buildings are placed in list order, and each one marks its cells as covered, so a later
// building's bank search avoids the earlier ones. A missing bank sets the error and stops;
// buildings placed before it stay in the world.
void StartPlacement::PlaceStartStructures(const MapGenerator& g, int32 c0, int32 r0) {
    m_covered.assign(static_cast<size_t>(m_world.map->GetCellCount()), false);
    m_structures.SetCount(0);
    m_crops.SetCount(0);
    for (const StartStructure& st : g.structures) {
        ComponentEntity* e = Create(st.templ);
        if (!e) continue;
        int32 w = st.width, d = st.depth;
        if (e->GetTemplate()) m_world.neighbours->GetPlacedFootprint(*e->GetTemplate(), w, d);
        int32 x = c0 + st.offsetX, y = r0 + st.offsetY;
        if (st.rotation == 90 || st.rotation == 270 || st.rotation == -90) std::swap(w, d);
        int32 yaw = st.rotation;
        Math::Vector3 mooring;
        // For a mooring building the search replaces x, y, w, d and yaw, and everything below uses
        // the place found. Other buildings keep their offset from the start cell.
        if (m_world.neighbours->FindMooring(*e, mooring) && m_world.neighbours->HasMooringWater() &&
            !FindBank(*e, x, y, w, d, yaw, m_world.map->CellIndex(c0, r0))) {
            delete e;
            m_error = "no river bank for a starting building that boats moor at";
            return;
        }
        // Switched on before the footprint is set and off again once the entity is added, so the
        // setting covers just this building.
        m_world.neighbours->SetInstantConstruction(true);
        // The map component gets a turn from 0 upward, so -90 becomes 270, while the model takes
        // the yaw as it is.
        int32 rotation = yaw;
        while (rotation < 0) rotation += 360;
        if (auto* m = e->GetComponent<MapComponent>()) m->SetRect(x, y, w, d, rotation);
        SetOnFootprint(*e, x, y, w, d, yaw);
        if (auto* model = e->GetComponent<ModelComponent>()) {
            // Without variants the draw still takes place, over one choice, so Rand does not get
            // 0.
            const int32 variants = model->GetMeshVariantCount();
            model->SetVariantAndMesh(m_world.random->Rand(variants > 0 ? variants : 1), 0);
        }
        Add(e);
        m_structures.Append(e);
        // Appended even when there is no crop, to keep the entries level with m_structures.
        m_crops.Append(DescriptionRef::GetByValue(st.crop));
        m_world.neighbours->SetInstantConstruction(false);
        // Nothing natural grows under a starting building, whether or not its footprint took.
        for (int32 r = y; r < y + d; ++r)
            for (int32 c = x; c < x + w; ++c)
                if (m_world.map->IsInsideCell(c, r)) m_covered[static_cast<size_t>(m_world.map->CellIndex(c, r))] = true;
    }
}

// Walks the map once per resource and seeds cells where its noise is high enough, then thins them
// by chance. Draws happen inside the cell loop, so moving a test across one of them changes every
// later draw for the same seed.
void StartPlacement::PlaceNaturalResources(const MapGenerator& g, int32 c0, int32 r0, int32 keepOut2) {
    Map& map = *m_world.map;
    System::Random& random = *m_world.random;
    const int32 size = map.GetSize();
    const float half = static_cast<float>(size / 2) - 0.5f;
    for (const DescriptionRef& ref : g.naturalResources) {
        ComponentDescription* templ = DescriptionRef::GetByValue(ref);
        ResourceCover cover;
        if (!templ || !m_world.neighbours->GetCover(*templ, cover)) continue;
        const auto* model = templ->FindDescription<ModelDescription>();
        const int32 variantCount = model ? model->GetVariantCount() : 0;
        // The variant noises take their seeds before the cover noise does; swapping the two would
        // change the forests a seed gives.
        std::vector<Utility::PerlinNoise> variantNoise;
        if (cover.variantByNoise)
            for (int32 v = 0; v < variantCount; ++v)
                variantNoise.push_back(MakeNoise(random, cover.variantNoiseA, cover.variantNoiseB));
        const Utility::PerlinNoise noise = MakeNoise(random, cover.noiseA, cover.noiseB);
        // A scale of 0 gives a factor of 0, so the whole map then reads one and the same noise
        // value.
        const float g1 = cover.scale != 0.0f ? 1.0f / cover.scale : 0.0f;
        // The cover noise a row at a time: the same values as one call per cell.
        std::vector<float> xs(static_cast<size_t>(size)), cover01(static_cast<size_t>(size));
        for (int32 c = 0; c < size; ++c) xs[static_cast<size_t>(c)] = static_cast<float>(c) * g1;
        for (int32 r = 0; r < size; ++r) {
            noise.GenerateRow(xs.data(), size, static_cast<float>(r) * g1, cover01.data());
            for (int32 c = 0; c < size; ++c) {
                // Maps noise from -1..1 to 0..1 before comparing: 0.2 becomes 0.6 and passes a
                // threshold of 0.55.
                if (cover01[static_cast<size_t>(c)] * 0.5f + 0.5f < cover.threshold) continue;
                if (random.RandFloat() > cover.chance) continue;
                const int32 cell = map.CellIndex(c, r);
                if (!map.IsOccupantFree(cell) || map.GetStructure(cell) || m_covered[static_cast<size_t>(cell)]) continue;
                // With a start radius of 10 the limit is 100: a cell 6 and 7 away (85) stays bare,
                // one 6 and 8 away (100) may grow.
                if ((c - c0) * (c - c0) + (r - r0) * (r - r0) < keepOut2) continue;
                Math::Vector3 normal(0, 0, 1);
                const float height = map.GetSurfacePoint(static_cast<float>(c) - half, static_cast<float>(r) - half, true, &normal).z;
                if (height < cover.minHeight || height > cover.maxHeight || normal.z < cover.minNormalZ) continue;
                if (!m_world.neighbours->CanSeedAt(*templ, c, r)) continue;
                // From here the cell is taken. The resource is placed on its cell and given its
                // growth before Add, and populated after it.
                auto* e = new ComponentEntity(templ);
                m_world.neighbours->PlaceResource(*e, cell);
                if (m_world.neighbours->HasGrowth(*e)) m_world.neighbours->SetGrowth(*e, random.RandFloat());
                Add(e);
                m_world.neighbours->PopulateInitial(*e);
                if (!cover.variantByNoise) continue;
                // The first variant whose noise reaches the threshold is used, and variant 0 when
                // none does. Lower numbers therefore win where several patches overlap.
                int32 v = 0;
                for (int32 k = 0; k < static_cast<int32>(variantNoise.size()); ++k) {
                    const float vs = cover.variantScale != 0.0f ? cover.variantScale : 1.0f;
                    if (variantNoise[size_t(k)].Generate(static_cast<float>(c) / vs, static_cast<float>(r) / vs) * 0.5f + 0.5f >=
                        cover.variantThreshold) {
                        v = k;
                        break;
                    }
                }
                // One time in variantRandomness the patch's variant is replaced by a random one,
                // which mixes the stands a little.
                if (random.Rand(cover.variantRandomness) == 0) v = random.Rand(variantCount > 0 ? variantCount : 1);
                const int32 meshes = model ? model->GetMeshCount(v) : 0;
                const int32 mesh = random.Rand(meshes > 0 ? meshes : 1);
                if (auto* m = e->GetComponent<ModelComponent>()) m->SetVariantAndMesh(v, mesh);
            }
        }
    }
}

// Returns null, with the entity deleted, if the description yields no citizen. The citizen is
// fully set up before it is added to the world.
CitizenComponent* StartPlacement::CreateCitizen(const MapGenerator& g, const Math::Vector3& p, float age, bool man,
                                                bool educated) {
    ComponentEntity* e = Create(g.citizen);
    CitizenComponent* c = e ? e->GetComponent<CitizenComponent>() : nullptr;
    if (!c) {
        delete e;
        return nullptr;
    }
    SiteCitizen::CitizenSetup setup;
    // The y offset is drawn before the x offset; keep that order, since it decides where a seed
    // puts people.
    const float dy = m_world.random->RandFloatTol();
    const float dx = m_world.random->RandFloatTol();
    setup.position = p + Math::Vector3(dx * g.citizenSpread, dy * g.citizenSpread, 0.0f);
    setup.man = man;
    setup.child = age < SiteCitizen::GetAdultAge(*c);
    setup.age = age;
    // Children start uneducated whatever the caller asks for.
    setup.educated = educated && !setup.child;
    setup.profession = SiteCitizen::GetGeneralProfession();
    SiteCitizen::Setup(*c, setup);
    Add(e);
    return c;
}

void StartPlacement::PlaceStartingCitizens(const MapGenerator& g, const Math::Vector3& p) {
    ComponentDescription* templ = DescriptionRef::GetByValue(g.citizen);
    const auto* d = templ ? templ->FindDescription<CitizenDescription>() : nullptr;
    if (!d) return;
    const float adult = d->adultAge;
    const float f1 = d->fertileFrom;
    const float f2 = d->fertileUntil;
    System::Random& random = *m_world.random;
    bool girl = true;
    for (const StartCouple& couple : g.couples) {
        // Parents are between fertileFrom and half of fertileUntil: with 16 and 50 the age is 16
        // plus up to 9 years.
        float age = random.RandFloat() * (f2 * 0.5f - f1) + f1;
        CitizenComponent* father = CreateCitizen(g, p, age, true, couple.educated);
        age = random.RandFloat() * (f2 * 0.5f - f1) + f1;
        CitizenComponent* mother = CreateCitizen(g, p, age, false, couple.educated);
        if (father && mother) SiteCitizen::MakePartners(*father, *mother);
        // The + 1 makes maxChildren itself possible: 3 gives 0 to 3 children.
        const int32 children = random.Rand(couple.maxChildren + 1);
        for (int32 i = 0; i < children; ++i) {
            age = random.RandFloat() * adult;
            // Girls and boys alternate, beginning with a girl. The flag lives outside the couple
            // loop, so the balance holds across families and not just within one.
            CitizenComponent* child = CreateCitizen(g, p, age, !girl, false);
            girl = !girl;
            if (child && mother) SiteCitizen::AddChild(*mother, *child);
        }
    }
}

void StartPlacement::SpawnAnimalsNear(const MapGenerator& g, const Math::Vector3& p, const DescriptionRef& templ) {
    System::Random& random = *m_world.random;
    // The first animal's sex is drawn and the rest alternate, so a herd of 5 has 3 of one and 2 of
    // the other.
    bool sex = random.Rand(2) == 0;
    for (int32 i = 0; i < g.herdSize; ++i) {
        ComponentEntity* e = Create(templ);
        if (!e) return;
        const float dy = random.RandFloatTol();
        const float dx = random.RandFloatTol();
        const Math::Vector3 position =
            p + Math::Vector3(g.herdOffsetX + dx * g.herdSpread, g.herdOffsetY + dy * g.herdSpread, 0.0f);
        const float yaw = random.RandFloatTol() * 180.0f;
        const float age = random.RandFloat();
        m_world.neighbours->PlaceAnimal(*e, position, yaw, sex, age);
        sex = !sex;
        Add(e);
    }
}

void StartPlacement::PlaceGlobalEntities(const MapGenerator& g) {
    for (const DescriptionRef& ref : g.globalEntities) Add(Create(ref));
}

void StartPlacement::PlaceAmbientEmitters(const MapGenerator& g) {
    Collection::Array<Math::Vector3> points;
    for (int32 river = 0; river < m_world.neighbours->CountRivers(); ++river) {
        points.SetCount(0);
        m_world.neighbours->GetRiver(river, points);
        float length = 0.0f;
        for (int32 i = 1; i < points.GetCount(); ++i) {
            length += (points[i] - points[i - 1]).Length();
            // Distance is added up along the river's points and restarts after each emitter. With
            // points 4 apart and a spacing of 10, the sums 4, 8 and 12 put the first emitter at
            // the fourth point.
            if (length <= g.riverEmitterSpacing) continue;
            ComponentEntity* e = Create(g.riverEmitter);
            if (!e) break;
            if (auto* emitter = e->GetComponent<AmbientEmitterComponent>())
                emitter->Move(Math::Vector3(points[i].x, points[i].y, 0.0f));
            Add(e);
            length = 0.0f;
        }
    }
    const int32 size = m_world.map->GetSize();
    // The size test keeps the loops moving forward, and resolving the description beforehand is
    // what lets the body use the created entity without a null check. Areas at the far edge can
    // reach past the map: 250 cells in steps of 100 end with one from 200 to 300.
    if (g.areaSize > 0 && DescriptionRef::GetByValue(g.areaAmbience))
        for (int32 y = 0; y < size; y += g.areaSize)
            for (int32 x = 0; x < size; x += g.areaSize) {
                ComponentEntity* e = Create(g.areaAmbience);
                if (auto* area = e->GetComponent<AmbientEnvironmentComponent>()) area->SetArea(x, y, g.areaSize, g.areaSize);
                Add(e);
            }
    if (ComponentEntity* e = Create(g.centreEmitter)) {
        // Our emitter slots carry no height of their own: the start condition's height alone.
        if (auto* emitter = e->GetComponent<AmbientEmitterComponent>())
            emitter->Move(Math::Vector3(0.0f, 0.0f, g.centreHeight));
        Add(e);
    }
}

void StartPlacement::AddStartingGoods(const MapGenerator& g) {
    if (!m_world.registry) return;
    // The order must match StartLimits::GoodsFlags, since the loop pairs the two by index, and
    // GoodsKinds must not exceed the number of entries here.
    const int32 amounts[] = {g.wood, g.stone, g.iron, g.tools, g.food, g.fuel, g.clothes};
    for (int32 i = 0; i < StartLimits::GoodsKinds; ++i)
        m_world.registry->AddGoods(StartLimits::GoodsFlags[i], amounts[i]);
}

void StartPlacement::Unlock(const Collection::Array<DescriptionRef>& pool, int32 picks) {
    if (pool.GetCount() == 0) return;
    for (int32 i = 0; i < picks; ++i) {
        // Drawn with repeats, so 3 picks may unlock fewer than 3 different things. The draw is
        // made even without a registry, which keeps the later draws the same either way.
        const DescriptionRef& ref = pool[m_world.random->Rand(pool.GetCount())];
        if (m_world.registry) m_world.registry->UnlockDescription(DescriptionRef::GetByValue(ref));
    }
}
