// Rivers, lakes, flat discs and the carving of their shapes into the heightfield.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "game/terrain/HeightfieldGenerator.h"
#include "game/terrain/TerrainLimits.h"

namespace {

// Draws the shapes of rivers, lakes and flat ground at random and presses them into the heights.
// Placement fills lists: a river is a chain of points bent by recursive midpoint displacement and
// kept if it passes the shape tests, while lakes and flat areas are sets of discs. Carving stamps
// smooth discs from those lists into masks, then combines the masks with the heights in one pass.
// Placement draws from the one m_random, so the order of calls and draws decides the map.
// Positions are measured from the middle of the map.
bool SegmentsCross(Math::Vector2 p1, Math::Vector2 p2, Math::Vector2 p3, Math::Vector2 p4) {
    const Math::Vector2 d = p2 - p1, e = p4 - p3, g = p1 - p3;
    const float den = d.x * e.y - e.x * d.y;
    // Parallel segments count as not crossing, even when they lie on top of each other; this also
    // keeps the divisions below from dividing by zero.
    if (den == 0.0f) return false;
    const float s = (g.y * e.x - g.x * e.y) / den;
    const float t = (g.y * d.x - g.x * d.y) / den;
    // The bounds are strict, so segments that only touch at an end do not cross. A branch starts
    // exactly on a point of its parent and relies on this.
    return s > 0.0f && s < 1.0f && t > 0.0f && t < 1.0f;
}

// Two draws make a position: the first gives y, the second x.
Math::Vector2 DrawPosition(System::Random& random, float scale) {
    // Two statements fix the order of the draws; as arguments of one call they could be evaluated
    // in either order.
    const float y = random.RandFloatTol();
    const float x = random.RandFloatTol();
    return Math::Vector2(x * scale, y * scale);
}

}  // namespace

// Every point of a river starts as a copy of these values and only its position is set later. A
// radius is where the profile is at one half: 4 from the point the channel takes 1 of its depth of
// 2, and at the point itself 2 * 256/257, about 1.99.
RiverPoint HeightfieldGenerator::MainRiverValues() {
    RiverPoint p;
    p.depth = 2.0f;
    p.valleyRadius = 10.0f;
    p.valleySteepness = 1.25f;
    p.channelRadius = 4.0f;
    p.channelSteepness = 4.0f;
    return p;
}

RiverPoint HeightfieldGenerator::BranchRiverValues() {
    RiverPoint p;
    p.depth = 1.5f;
    p.valleyRadius = 8.0f;
    p.valleySteepness = 1.25f;
    p.channelRadius = 1.5f;
    p.channelSteepness = 16.0f;
    return p;
}

void HeightfieldGenerator::CarveMainRiver() {
    // A failed try leaves the list empty but has advanced the random state, so the next try gets
    // another shape.
    for (int32 tries = 0; tries < TerrainLimits::MainRiverTries && m_rivers.empty(); ++tries)
        CarveRiver(MainRiverValues(), nullptr);
    if (m_rivers.empty()) LayStraightMainRiver();
}

void HeightfieldGenerator::LayStraightMainRiver() {
    // A shape that never passes its tests must not hang a new game: the river runs straight
    // from the middle of the low edge to the middle of the high one.
    m_straightMainRiver = true;
    const int32 n = m_cells + 1;
    const float half = float(m_cells) / 2.0f;
    River river(size_t(n), MainRiverValues());
    // One point a cell: with 8 cells, nine points run from y = -4 to y = 4.
    for (int32 k = 0; k < n; ++k) river[size_t(k)].position = Math::Vector2(0.0f, -half + float(k));
    m_rivers.push_back(std::move(river));
}

// Needs at least one river in the list, which CarveMainRiver ensures. Each try draws its parent
// anew, and earlier branches can be parents too. A branch whose tries all fail is left out.
void HeightfieldGenerator::CarveBranches() {
    for (int32 b = 0; b < m_size.branchRiverCount; ++b)
        for (int32 tries = 0; tries < TerrainLimits::RiverTries; ++tries) {
            const int32 parent = m_random.Rand(int32(m_rivers.size()));
            // Copied: a successful carve appends to the river list.
            const River parentRiver = m_rivers[size_t(parent)];
            if (CarveRiver(BranchRiverValues(), &parentRiver)) break;
        }
}

// Fixes the two ends (and for a main river a point near the middle), fills in the points between,
// and appends the river only if it passes the tests. On failure the river list is unchanged.
bool HeightfieldGenerator::CarveRiver(const RiverPoint& values, const River* parent) {
    const int32 n = m_cells + 1;
    const float s = float(m_cells);
    River points(size_t(n), values);
    if (!parent) {
        points[0].position = Math::Vector2(0.0f, -s / 2.0f);
        const int32 k = m_random.Rand(3);
        points[size_t(n - 1)].position = k == 0 ? Math::Vector2(0.0f, s / 2.0f)
                                         : k == 1 ? Math::Vector2(s / 2.0f, 0.0f)
                                                  : Math::Vector2(-s / 2.0f, 0.0f);
        // Index n / 2 is an end of both displacements below, and DisplaceMidpoints writes only
        // between its ends, so the two halves stay joined here.
        points[size_t(n / 2)].position = DrawPosition(m_random, s / 8.0f);
        DisplaceMidpoints(points, 0, n / 2, s / 2.0f, s / 4.0f);
        DisplaceMidpoints(points, n / 2, n - 1, s / 2.0f, s / 4.0f);
    } else {
        // Branches leave from the middle half of the parent: with 65 points q is 16 and the index
        // is drawn between 16 and 48.
        const int32 q = int32(parent->size()) / 4;
        points[0].position = (*parent)[size_t(m_random.Rand(q, 3 * q))].position;
        const float t = m_random.RandFloatTol();
        const int32 k = m_random.Rand(4);
        points[size_t(n - 1)].position = k == 0   ? Math::Vector2(t * s / 2.0f, s / 2.0f)
                                         : k == 1 ? Math::Vector2(s / 2.0f, t * s / 2.0f)
                                         : k == 2 ? Math::Vector2(-s / 2.0f, t * s / 2.0f)
                                                  : Math::Vector2(t * s / 2.0f, -s / 2.0f);
        DisplaceMidpoints(points, 0, n - 1, s / 2.0f, s / 4.0f);
    }
    if (!PassesShapeTests(points)) return false;
    m_rivers.push_back(std::move(points));
    return true;
}

// Two tests: the nearest other point of each point must be its neighbour in the chain, which
// rejects a river folding back close to itself, and no segment may cross another of this river or
// of the rivers already kept.
bool HeightfieldGenerator::PassesShapeTests(const River& river) const {
    const int32 n = int32(river.size());
    for (int32 k = 0; k < n; ++k) {
        float best = TerrainLimits::NoDistance;
        int32 nearest = -1;
        const Math::Vector2 p = river[size_t(k)].position;
        for (int32 o = 0; o < n; ++o) {
            if (o == k) continue;
            const float d = (river[size_t(o)].position - p).LengthSquared();
            if (d < best) {
                best = d;
                nearest = o;
            }
        }
        if (nearest != k - 1 && nearest != k + 1) return false;
    }
    for (int32 k = 0; k + 1 < n; ++k) {
        const Math::Vector2 a = river[size_t(k)].position, b = river[size_t(k + 1)].position;
        for (int32 o = 0; o + 1 < n; ++o) {
            // Neighbouring segments share a point, so they are skipped along with the segment
            // itself: for k = 5, o = 4, 5 and 6.
            if (o >= k - 1 && o <= k + 1) continue;
            if (SegmentsCross(a, b, river[size_t(o)].position, river[size_t(o + 1)].position)) return false;
        }
        for (const River& other : m_rivers)
            for (size_t o = 0; o + 1 < other.size(); ++o)
                if (SegmentsCross(a, b, other[o].position, other[o + 1].position)) return false;
    }
    return true;
}

// Sets the point halfway between two fixed indices, then does the same for each half until no
// index lies between. The amplitude halves at each level, so later points add finer bends. The
// first half is finished before the second starts, which fixes the order of the draws.
void HeightfieldGenerator::DisplaceMidpoints(River& points, int32 first, int32 last, float bound, float amplitude) {
    if (last - first < 2) return;
    const Math::Vector2 a = points[size_t(first)].position, b = points[size_t(last)].position;
    const Math::Vector2 middle = (a + b) * 0.5f;
    Math::Vector2 normal(-(b - a).y, (b - a).x);
    normal.Normalize();
    const Math::Vector2 low(-bound, -bound), high(bound, bound);
    // If every try is rejected the plain midpoint stands.
    Math::Vector2 q = middle;
    // The middle itself always fits (a draw of 0); the cap only guards against a generator that
    // never draws near it.
    for (int32 tries = 0; tries < TerrainLimits::MidpointTries; ++tries) {
        const float r = m_random.RandFloatTol();
        const Math::Vector2 candidate = middle + normal * (r * amplitude * 0.666f);
        if (candidate < low || candidate > high) continue;
        // A positive dot product means the bend at the candidate is sharper than a right angle.
        // With ends (-4, 0) and (4, 0), (0, 5) gives -16 + 25 = 9 before scaling and is rejected;
        // (0, 3) gives -7 and passes.
        if ((a - candidate).Normalized().Dot((b - candidate).Normalized()) > 0.0f) continue;
        q = candidate;
        break;
    }
    const int32 m = first + (last - first) / 2;
    points[size_t(m)].position = q;
    DisplaceMidpoints(points, first, m, bound, amplitude / 2.0f);
    DisplaceMidpoints(points, m, last, bound, amplitude / 2.0f);
}

void HeightfieldGenerator::PlaceLakes() {
    const int32 count = m_random.Rand(m_size.lakeMaxCount - m_size.lakeMinCount + 1) + m_size.lakeMinCount;
    // Equal minimum and maximum radii draw Rand(0), which is 0: every lake takes the minimum.
    const int32 radius = m_random.Rand(m_size.lakeMaxRadius - m_size.lakeMinRadius) + m_size.lakeMinRadius;
    // The radius is taken off so that the scale applies to the whole lake, not just its centre:
    // mapSize 64 and radius 10 give 32 - 2 - 10 = 20.
    const float range = float((m_size.mapSize / 2 - 2) - radius);
    const float lobeSpan = float(m_size.lobeMaxRadius - m_size.lobeMinRadius);
    for (int32 lake = 0; lake < count; ++lake) {
        const Math::Vector2 centre = DrawPosition(m_random, range);
        for (int32 l = 0; l < m_size.lakeLobeCount; ++l) {
            const float rl = m_random.RandFloat() * lobeSpan + float(m_size.lobeMinRadius);
            const float f = m_random.RandFloat();
            Math::Vector2 v = DrawPosition(m_random, 1.0f);
            // A zero direction cannot be normalised: draw again (both draws zero is very rare).
            for (int32 tries = 0; v.LengthSquared() == 0.0f && tries < TerrainLimits::MidpointTries; ++tries)
                v = DrawPosition(m_random, 1.0f);
            if (v.LengthSquared() == 0.0f) continue;
            v.Normalize();
            // The lobe's centre lies between half and all of the way to where its edge would touch
            // the lake's radius. With radius 10 and rl 4, f = 0 puts it 3 out and f = 1 puts it 6
            // out, its far edge at 10.
            m_lakeLobes.push_back({centre + v * ((float(radius) - rl) * (f * 0.5f + 0.5f)), rl});
        }
        // A disc in the middle fills the space between the lobes. CarveMasks stamps the lobes; it
        // does not use the outlines.
        m_lakeLobes.push_back({centre, float(radius - m_size.lobeMaxRadius)});
        m_lakeOutlines.push_back({centre, float(radius)});
    }
}

// Scatters flat discs, drops those swallowed by a keep-out disc, then links the separate groups
// with corridors of small discs so that the flat ground hangs together.
void HeightfieldGenerator::PlaceFlatDiscs() {
    const int32 lim = m_size.mapSize / 2 - 2;
    std::vector<WaterDisc> keepOut;
    const float keepSpan = float(m_size.keepOutMaxRadius - m_size.keepOutMinRadius);
    for (int32 i = 0; i < m_size.keepOutDiscCount; ++i) {
        const float r = m_random.RandFloat() * keepSpan + float(m_size.keepOutMinRadius);
        const Math::Vector2 c = DrawPosition(m_random, float(lim - int32(r)));
        keepOut.push_back({c, r});
    }
    const float flatSpan = float(m_size.flatDiscMaxRadius - m_size.flatDiscMinRadius);
    for (int32 i = 0; i < m_size.flatDiscCount; ++i) {
        const float r = m_random.RandFloat() * flatSpan + float(m_size.flatDiscMinRadius);
        const Math::Vector2 c = DrawPosition(m_random, float(lim - int32(r)));
        // Only a disc lying wholly inside a keep-out disc is dropped; partial overlap is allowed.
        // A keep-out radius of 10 at distance 3 drops a disc of radius 5 (10 > 8) but keeps one of
        // 7.
        const bool inside = std::any_of(keepOut.begin(), keepOut.end(), [&](const WaterDisc& k) {
            return k.radius > (c - k.centre).Length() + r;
        });
        if (!inside) m_flatDiscs.push_back({c, r});
    }

    // Groups of overlapping discs, each labelled by its smallest disc index.
    const int32 n = int32(m_flatDiscs.size());
    std::vector<int32> label(static_cast<size_t>(n));
    std::iota(label.begin(), label.end(), 0);
    // Follows labels to the root, pointing each visited entry at its grandparent on the way so
    // that later lookups are shorter.
    const auto find = [&](int32 i) {
        while (label[size_t(i)] != i) i = label[size_t(i)] = label[size_t(label[size_t(i)])];
        return i;
    };
    for (int32 i = 0; i < n; ++i)
        for (int32 j = 0; j < i; ++j) {
            const WaterDisc& a = m_flatDiscs[size_t(i)];
            const WaterDisc& b = m_flatDiscs[size_t(j)];
            // The factor asks for a real overlap, not a touch: two discs of radius 5 join only
            // when their centres are less than about 8.33 apart.
            if ((a.centre - b.centre).Length() * 1.2f < a.radius + b.radius) {
                const int32 ra = find(i), rb = find(j);
                if (ra != rb) label[size_t(std::max(ra, rb))] = std::min(ra, rb);
            }
        }
    std::vector<std::vector<int32>> groups;
    std::vector<int32> groupOfRoot(size_t(n), -1);
    for (int32 i = 0; i < n; ++i) {
        const int32 root = find(i);   // the smallest index of the group: roots only point down
        if (groupOfRoot[size_t(root)] < 0) {
            groupOfRoot[size_t(root)] = int32(groups.size());
            groups.emplace_back();
        }
        groups[size_t(groupOfRoot[size_t(root)])].push_back(i);
    }
    // With no discs there is no groups[0] to take below; with one group there is nothing to link.
    if (groups.size() <= 1) return;

    std::vector<int32>& joined = groups[0];
    for (size_t g = 1; g < groups.size(); ++g) {
        const std::vector<int32>& members = groups[g];
        const int32 p = members[size_t(m_random.Rand(int32(members.size())))];
        // The nearest member replaces this draw whenever one is closer than NoDistance, but the
        // draw still advances the random state, so removing it would change what follows.
        int32 target = joined[size_t(m_random.Rand(int32(joined.size())))];
        const Math::Vector2 from = m_flatDiscs[size_t(p)].centre;
        float best = TerrainLimits::NoDistance;
        for (int32 member : joined) {
            const float d = (m_flatDiscs[size_t(member)].centre - from).LengthSquared();
            if (d < best) {
                best = d;
                target = member;
            }
        }
        const Math::Vector2 w = m_flatDiscs[size_t(target)].centre - from;
        const float length = w.Length();
        // Coinciding centres need no corridor and would divide by zero. Otherwise discs are laid
        // every 2 units: a length of 7 gives them at 0, 2, 4 and 6. They are appended, so the
        // indices held in the groups stay right.
        if (length > 0.0f) {
            const Math::Vector2 dir = w / length;
            for (float k = 0.0f; k < length; k += 2.0f)
                m_flatDiscs.push_back({from + dir * k, TerrainLimits::CorridorDiscRadius});
        }
        // Later groups may then link to any group joined so far, not only to the first.
        joined.insert(joined.end(), members.begin(), members.end());
    }
}

// Returns a kept table or makes one, dropping the oldest made when full. Use the reference only
// until the next call, which may erase or move entries.
const HeightfieldGenerator::DiscProfile& HeightfieldGenerator::ProfileOf(float radius, float steepness) {
    for (const DiscProfile& kept : m_profiles)
        if (kept.radius == radius && kept.steepness == steepness && kept.cells == m_cells) return kept;
    const auto profile = [&](float d) { return 1.0f / (1.0f + std::pow(steepness, -(d - radius))); };
    if (m_profiles.size() >= KeptProfiles) m_profiles.erase(m_profiles.begin());
    DiscProfile& made = m_profiles.emplace_back();
    made.radius = radius;
    made.steepness = steepness;
    // The cap on the reach below depends on m_cells, so a table made for another size must not be
    // matched.
    made.cells = m_cells;
    // The table ends just past where the profile reaches 0.99, so cutting it off leaves little
    // visible edge. Radius 4 and steepness 4 give 64/65 at 7 and 256/257 at 8, so the reach is 9
    // and the table 19 by 19.
    float e = 1.0f;
    while (profile(e) < 0.99f && e < float(2 * m_cells + 2)) e += 1.0f;
    made.reach = int32(e) + 1;
    const int32 side = 2 * made.reach + 1;
    made.values.resize(size_t(side) * size_t(side));
    for (int32 dy = -made.reach; dy <= made.reach; ++dy)
        for (int32 dx = -made.reach; dx <= made.reach; ++dx)
            made.values[size_t(dy + made.reach) * size_t(side) + size_t(dx + made.reach)] =
                profile(std::sqrt(float(dx * dx + dy * dy)));
    return made;
}

void HeightfieldGenerator::StampDisc(Math::Vector2 centre, float radius, float steepness, float scale,
                                     StampMode mode, std::vector<float>& mask) {
    // A steepness of 1 or less never reaches the profile's far side.
    if (!(steepness > 1.0f)) return;
    const DiscProfile& profile = ProfileOf(radius, steepness);
    const int32 reach = profile.reach, side = 2 * reach + 1;
    const int32 h = m_cells / 2;
    // The conversion drops the fraction, so discs are centred on whole cells, which lets one table
    // serve every position.
    const int32 cx = int32(centre.x) + h, cy = int32(centre.y) + h;
    const int32 w = m_cells + 1;
    const int32 firstColumn = std::max(cx - reach, 0), lastColumn = std::min(cx + reach, m_cells);
    if (firstColumn > lastColumn) return;
    for (int32 dy = -reach; dy <= reach; ++dy) {
        const int32 row = cy + dy;
        if (row < 0 || row > m_cells) continue;
        // Skips the table columns that fall left of the map: with cx = 3 and reach 9, column 0 of
        // the map reads table column 6.
        const float* u = &profile.values[size_t(dy + reach) * size_t(side) + size_t(firstColumn - cx + reach)];
        float* value = &mask[size_t(row) * size_t(w) + size_t(firstColumn)];
        const int32 count = lastColumn - firstColumn + 1;
        // Each cell keeps the lower (or higher) of its value and the disc's; written as the
        // comparison minps and maxps make, so the loops may run four cells at a time.
        if (mode == StampMode::Minimum)
            for (int32 k = 0; k < count; ++k) {
                const float v = u[k] * scale;
                value[k] = v < value[k] ? v : value[k];
            }
        else
            for (int32 k = 0; k < count; ++k) {
                const float v = (1.0f - u[k]) * scale;
                value[k] = v > value[k] ? v : value[k];
            }
    }
}

// Expects valley filled with 1 and depth with 0, the values that leave a height alone. Minimum and
// maximum make the order of stamps irrelevant and keep the closely spaced points of a river from
// adding up.
void HeightfieldGenerator::CarveMasks(std::vector<float>& valley, std::vector<float>& depth) {
    for (const River& river : m_rivers)
        for (const RiverPoint& p : river) {
            StampDisc(p.position, p.valleyRadius, p.valleySteepness, 1.0f, StampMode::Minimum, valley);
            StampDisc(p.position, p.channelRadius, p.channelSteepness, p.depth, StampMode::Maximum, depth);
        }
    for (const WaterDisc& lobe : m_lakeLobes)
        StampDisc(lobe.centre, lobe.radius, 2.25f, 2.0f, StampMode::Maximum, depth);
}

void HeightfieldGenerator::CarveWater() {
    const size_t count = m_heights.size();
    std::vector<float>& valley = Scratch(0, 1.0f);
    std::vector<float>& depth = Scratch(1, 0.0f);
    std::vector<float>& flat = Scratch(2, 1.0f);
    CarveMasks(valley, depth);
    for (const WaterDisc& disc : m_flatDiscs)
        StampDisc(disc.centre, disc.radius, 1.75f, 1.0f, StampMode::Minimum, flat);
    // Valley and flat factors pull the height towards 0 before the depth is taken off, so beds end
    // up below it: height 8 with both factors 0.5 and depth 1 gives 1.
    for (size_t i = 0; i < count; ++i) m_heights[i] = valley[i] * m_heights[i] * flat[i] - depth[i];
}

// Cuts the water again after erosion, without the flat discs. On a main river's line the valley
// factor is about 0.1, so a bed at -2 goes to about -2.2, not -4.
void HeightfieldGenerator::CarveWaterFinal() {
    const size_t count = m_heights.size();
    std::vector<float>& valley = Scratch(0, 1.0f);
    std::vector<float>& depth = Scratch(1, 0.0f);
    CarveMasks(valley, depth);
    for (size_t i = 0; i < count; ++i) m_heights[i] = valley[i] * m_heights[i] - depth[i];
}
