#include "game/world/SpatialTree.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <type_traits>

namespace {

constexpr int32 Levels = MapLimits::SpatialLevels;
// How far past its cell a node is searched: enough for a centre that rounding put next door.
constexpr float CellSlack = 1.125f;

// A visit whose answer does not depend on the order the entries come in (a nearest search ties
// by creation order): the cells are read as listed, unsorted.
template <class F>
struct AnyOrder {
    F f;
    template <class E>
    void operator()(const E& e) { f(e); }
};
template <class T>
constexpr bool IsAnyOrder = false;
template <class F>
constexpr bool IsAnyOrder<AnyOrder<F>> = true;

struct Pending {
    float cx, cy;       // node centre
    float hx, hy;       // node half size
    int32 node;
    int32 level;
};

}  // namespace

SpatialTree::SpatialTree(float side, SpatialCharacters* characters)
    : m_side(side), m_offset(side / 2, side / 2), m_characters(characters) {
    m_layoutSerial = ++s_layouts;
    m_heads.SetCountWith(MapLimits::SpatialNodeCount, -1);
    m_counts.SetCountWith(MapLimits::SpatialNodeCount, 0);
}

void SpatialTree::SetSide(float side) {
    if (!(side > 0.0f) || side == m_side) return;
    m_side = side;
    m_offset = Math::Vector2(side / 2, side / 2);
    m_layoutSerial = ++s_layouts;
    for (int32 h = 0; h < m_entries.GetCount(); ++h) {
        Entry& e = m_entries[h];
        if (!e.character) continue;
        if (e.node >= 0) UnlinkEntry(h);
        e.node = -1;
        Update(h);
    }
}

namespace {

// The bits of a column spread to every other place: a query works out several node numbers.
struct MortonSpreadBits {
    int32 bits[1 << Levels] = {};
    constexpr MortonSpreadBits() {
        for (int32 v = 0; v < (1 << Levels); ++v)
            for (int32 bit = 0; bit < Levels; ++bit) bits[v] |= ((v >> bit) & 1) << (2 * bit);
    }
};
constexpr MortonSpreadBits MortonSpread;

}  // namespace

int32 SpatialTree::Morton(int32 column, int32 row) {
    return MortonSpread.bits[column & ((1 << Levels) - 1)] | MortonSpread.bits[row & ((1 << Levels) - 1)] << 1;
}

int32 SpatialTree::CellOf(float v, float offset, int32 g) const {
    float q = v + offset;
    // A position that is not a number goes to the first border node rather than anywhere.
    if (!std::isfinite(q)) q = 0.0f;
    return static_cast<int32>(std::clamp(std::trunc(q * static_cast<float>(g) / m_side), 0.0f, static_cast<float>(g - 1)));
}

void SpatialTree::CellSpan(int32 c, float offset, int32 g, float& lo, float& hi) const {
    const float cell = m_side / static_cast<float>(g);
    const float inset = cell * (1.0f / 1024.0f);
    lo = c == 0 ? -FLT_MAX : static_cast<float>(c) * cell - offset + inset;
    hi = c == g - 1 ? FLT_MAX : static_cast<float>(c + 1) * cell - offset - inset;
    // Every step of the column's work keeps the order of positions, so bounds that give c
    // vouch for all between them.
    if (!(lo <= hi) || CellOf(lo, offset, g) != c || CellOf(hi, offset, g) != c) {
        lo = INFINITY;
        hi = -INFINITY;
    }
}

int32 SpatialTree::Insert(CharacterComponent* character) {
    int32 handle;
    if (!m_freeHandles.IsEmpty()) {
        handle = m_freeHandles.Last();
        m_freeHandles.SetCount(m_freeHandles.GetCount() - 1);
    } else {
        handle = m_entries.GetCount();
        m_entries.SetCount(handle + 1);
    }
    m_entries[handle] = Entry{character, m_characters ? m_characters->GetPositionAddress(character) : nullptr, 0, 0, -1, NAN, NAN, NAN};
    Update(handle);
    return handle;
}

void SpatialTree::Remove(int32 handle) {
    if (handle < 0 || handle >= m_entries.GetCount() || !m_entries[handle].character) return;
    if (m_entries[handle].node >= 0) UnlinkEntry(handle);
    m_entries[handle] = Entry{nullptr, nullptr, 0, 0, -1, NAN, NAN, NAN};
    m_freeHandles.Append(handle);
}

void SpatialTree::Update(int32 handle) {
    if (handle < 0 || handle >= m_entries.GetCount()) return;
    Entry& e = m_entries[handle];
    if (!e.character || !m_characters) return;
    const Math::Vector3 p = PositionOf(e);
    float r = m_characters->GetRadius(e.character);
    if (e.node >= 0 && p.x == e.x && p.y == e.y && r == e.radius) return;
    e.x = p.x;
    e.y = p.y;
    // The radius (and so the level) only changes by a new description: a placed entry keeps it.
    if (e.node < 0 || !(r == e.radius)) {
        e.radius = r;
        float m = r;
        float ratio = m_side / (m + 0.001f);
        int32 level = 0;
        if (ratio >= 1.0f && std::isfinite(ratio)) level = std::min(static_cast<int32>(std::ilogb(ratio)), Levels - 1);
        else if (!std::isfinite(ratio)) level = Levels - 1;
        e.level = level;
        e.column = e.row = -1;
    }
    const int32 level = e.level;
    const int32 g = 1 << level;
    const int32 column = CellOf(p.x, m_offset.x, g);
    const int32 row = CellOf(p.y, m_offset.y, g);
    if (e.node >= 0 && column == e.column && row == e.row) return;
    e.column = column;
    e.row = row;
    CellSpan(column, m_offset.x, g, e.x0, e.x1);
    CellSpan(row, m_offset.y, g, e.y0, e.y1);
    int32 node = LevelStart[level] + Morton(column, row);
    if (node == e.node) return;
    if (e.node >= 0) UnlinkEntry(handle);
    m_entries[handle].node = node;
    LinkEntry(handle);
}

bool SpatialTree::Keeps(int32 handle, float x0, float x1, float y0, float y1, float radius) const {
    if (handle < 0 || handle >= m_entries.GetCount()) return false;
    const Entry& e = m_entries[handle];
    if (!e.character || e.node < 0 || !(radius == e.radius) || !(x0 <= x1) || !(y0 <= y1)) return false;
    // A node's column grows with the coordinate: corners in it vouch for the square. Update may
    // still note a new place inside the node, which no query reads.
    const int32 g = 1 << e.level;
    return CellOf(x0, m_offset.x, g) == e.column && CellOf(x1, m_offset.x, g) == e.column && CellOf(y0, m_offset.y, g) == e.row &&
           CellOf(y1, m_offset.y, g) == e.row;
}

void SpatialTree::LinkEntry(int32 h) {
    Entry& e = m_entries[h];
    int32 n = e.node;
    int32 head = m_heads[n];
    if (head < 0) {
        m_heads[n] = h;
        e.next = e.previous = h;
    } else {
        Entry& first = m_entries[head];
        e.previous = first.previous;
        e.next = head;
        m_entries[first.previous].next = h;
        first.previous = h;
    }
    ++m_levelEntries[LevelOf(n)];
    for (int32 node = n;; node = (node - 1) / 4) {
        ++m_counts[node];
        if (node == 0) break;
    }
}

void SpatialTree::UnlinkEntry(int32 h) {
    Entry& e = m_entries[h];
    int32 n = e.node;
    if (m_heads[n] == h) m_heads[n] = e.next;
    m_entries[e.previous].next = e.next;
    m_entries[e.next].previous = e.previous;
    if (m_heads[n] == h) m_heads[n] = -1;
    e.next = e.previous = -1;
    --m_levelEntries[LevelOf(n)];
    for (int32 node = n;; node = (node - 1) / 4) {
        --m_counts[node];
        if (node == 0) break;
    }
}

template <class Visit>
void SpatialTree::Walk(const Math::Vector3& centre, const Math::Vector3& halfExtent, Visit&& visit) const {
    // Every query keeps the characters whose centre lies within its largest half extent, so only
    // cells that can hold such a centre are searched.
    const float reach = std::max({halfExtent.x, halfExtent.y, halfExtent.z});
    const float qx0 = centre.x - reach, qx1 = centre.x + reach;
    const float qy0 = centre.y - reach, qy1 = centre.y + reach;
    const float edge = m_side / 2;
    // An entry sits in the node whose cell holds its centre (a centre past the edge, or not a
    // number, in a border cell), so a node's cell with a little slack for rounding bounds its
    // entries. Tested before a node is pushed: empty and distant children never reach the stack.
    auto wanted = [&](int32 node, float cx, float cy, float hx, float hy) {
        if (m_counts[node] == 0) return false;
        const float sx = hx * CellSlack, sy = hy * CellSlack;
        const float x0 = cx - hx <= -edge ? -INFINITY : cx - sx, x1 = cx + hx >= edge ? INFINITY : cx + sx;
        const float y0 = cy - hy <= -edge ? -INFINITY : cy - sy, y1 = cy + hy >= edge ? INFINITY : cy + sy;
        return !(x0 > qx1 || x1 < qx0 || y0 > qy1 || y1 < qy0);
    };
    // Characters of one size sit on the deepest level only: a small query reads the few cells it
    // meets there (with more than the slack a descent allows), in the order a descent visits
    // them (falling Morton order), rather than reading a node on every level on the way down.
    constexpr int32 Deepest = Levels - 1;
    if (m_counts[0] > 0 && m_levelEntries[Deepest] == m_counts[0] && std::isfinite(qx0) && std::isfinite(qx1) &&
        std::isfinite(qy0) && std::isfinite(qy1)) {
        const int32 g = 1 << Deepest;
        const float cell = m_side / static_cast<float>(g);
        const float margin = cell * 0.125f;
        // Clamped first, a value that is not below zero truncates to its floor: the same cell
        // without a call to floor on every query.
        const float lastCell = static_cast<float>(g - 1);
        const int32 c0 = static_cast<int32>(std::clamp((qx0 - margin + edge) / cell, 0.0f, lastCell));
        const int32 c1 = static_cast<int32>(std::clamp((qx1 + margin + edge) / cell, 0.0f, lastCell));
        const int32 r0 = static_cast<int32>(std::clamp((qy0 - margin + edge) / cell, 0.0f, lastCell));
        const int32 r1 = static_cast<int32>(std::clamp((qy1 + margin + edge) / cell, 0.0f, lastCell));
        constexpr int32 MaxCells = 16;
        // Every entry of a deepest node, around its ring from the head.
        auto visitCell = [&](int32 head) {
            if (head < 0) return;
            int32 h = head;
            do {
                visit(m_entries[h]);
                h = m_entries[h].next;
            } while (h != head);
        };
        if ((c1 - c0 + 1) * (r1 - r0 + 1) <= MaxCells) {
            if constexpr (IsAnyOrder<std::remove_cvref_t<Visit>>) {
                // Read where they lie, row by row: no list of nodes to build.
                for (int32 r = r0; r <= r1; ++r) {
                    const int32 rowStart = LevelStart[Deepest] + Morton(0, r);
                    for (int32 c = c0; c <= c1; ++c) visitCell(m_heads[rowStart + Morton(c, 0)]);
                }
                return;
            }
            int32 nodes[MaxCells];
            int32 n = 0;
            for (int32 r = r0; r <= r1; ++r)
                for (int32 c = c0; c <= c1; ++c) nodes[n++] = LevelStart[Deepest] + Morton(c, r);
            std::sort(nodes, nodes + n, [](int32 a, int32 b) { return a > b; });
            for (int32 k = 0; k < n; ++k) visitCell(m_heads[nodes[k]]);
            return;
        }
    }
    Pending stack[MapLimits::SpatialQueryStack];
    int32 top = 0;
    if (wanted(0, 0, 0, m_side / 2, m_side / 2)) stack[top++] = Pending{0, 0, m_side / 2, m_side / 2, 0, 0};
    while (top > 0) {
        const Pending n = stack[--top];
        const int32 head = m_levelEntries[n.level] > 0 ? m_heads[n.node] : -1;
        if (head >= 0) {
            int32 h = head;
            do {
                visit(m_entries[h]);
                h = m_entries[h].next;
            } while (h != head);
        }
        if (n.level + 1 < Levels) {
            const float hx = n.hx * 0.5f, hy = n.hy * 0.5f;
            const int32 child = 4 * n.node + 1;
            const int32 level = n.level + 1;
            if (wanted(child, n.cx - hx, n.cy - hy, hx, hy)) stack[top++] = Pending{n.cx - hx, n.cy - hy, hx, hy, child, level};
            if (wanted(child + 1, n.cx + hx, n.cy - hy, hx, hy)) stack[top++] = Pending{n.cx + hx, n.cy - hy, hx, hy, child + 1, level};
            if (wanted(child + 2, n.cx - hx, n.cy + hy, hx, hy)) stack[top++] = Pending{n.cx - hx, n.cy + hy, hx, hy, child + 2, level};
            if (wanted(child + 3, n.cx + hx, n.cy + hy, hx, hy)) stack[top++] = Pending{n.cx + hx, n.cy + hy, hx, hy, child + 3, level};
        }
    }
}

CharacterComponent* SpatialTree::FindNearestInBox(const Math::Vector3& centre, const Math::Vector3& halfExtent,
                                                  int32 typeId, const CharacterComponent* excluded) const {
    if (!m_characters) return nullptr;
    float best = std::max({halfExtent.x * halfExtent.x, halfExtent.y * halfExtent.y, halfExtent.z * halfExtent.z});
    CharacterComponent* result = nullptr;
    auto visit = [&](const Entry& e) {
        CharacterComponent* c = e.character;
        if (c == excluded) return;
        if (typeId != 0 && !m_characters->HasComponentType(c, typeId)) return;
        float d = (PositionOf(e) - centre).LengthSquared();
        if (d < best || (d == best && result && m_characters->GetOrder(c) < m_characters->GetOrder(result))) {
            best = d;
            result = c;
        }
    };
    Walk(centre, halfExtent, AnyOrder<decltype(visit)&>{visit});
    return result;
}

void SpatialTree::CollectInBox(const Math::Vector3& centre, const Math::Vector3& halfExtent, int32 typeId,
                               Collection::Array<CharacterComponent*>& out) const {
    if (!m_characters) return;
    float limit = std::max({halfExtent.x * halfExtent.x, halfExtent.y * halfExtent.y, halfExtent.z * halfExtent.z});
    const int32 first = out.GetCount();
    Walk(centre, halfExtent, [&](const Entry& e) {
        CharacterComponent* c = e.character;
        if (typeId != 0 && !m_characters->HasComponentType(c, typeId)) return;
        if ((PositionOf(e) - centre).LengthSquared() < limit) out.Append(c);
    });
    std::stable_sort(out.begin() + first, out.end(), [this](const CharacterComponent* a, const CharacterComponent* b) {
        return m_characters->GetOrder(a) < m_characters->GetOrder(b);
    });
}

Volume::Box SpatialTree::CharacterBox(const CharacterComponent* character) const {
    if (!m_characters) return Volume::Box();
    Math::Vector3 p = m_characters->GetPosition(character);
    float r = m_characters->GetRadius(character);
    return Volume::Box(p - Math::Vector3(r, r, r), p + Math::Vector3(r, r, r));
}
