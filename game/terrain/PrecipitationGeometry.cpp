/*
 * Moves a box of falling particles around the origin and draws copies of it in the world cells
 * near the camera. Setup scatters the particles and fixes the index list; Update fades the
 * intensity, moves the particles and wraps them within the box; AddDrawItems queues the object,
 * and Draw then gathers the visible cells, builds one set of camera-dependent vertices and sends
 * it as instances. The particle order is shared state: index group i refers to the four vertices
 * built for particle i, so m_particles and m_indices must keep matching sizes. Without a weather,
 * updating and drawing do nothing.
 */
#include "game/terrain/PrecipitationGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/terrain/TerrainLimits.h"
#include "game/terrain/Weather.h"
#include "graphics/Camera.h"
#include "graphics/Material.h"
#include "graphics/Renderer.h"
#include "math/Matrix.h"
#include "system/Random.h"
#include "video/Context.h"
#include "volume/Box.h"
#include "volume/Frustum.h"

void PrecipitationGeometry::Setup(const Weather* weather) {
    m_weather = weather;
    m_intensity = 0.0f;
    const int32 count = weather ? std::clamp(weather->particleCount, 0, TerrainLimits::MaxPrecipitationParticles) : 0;
    m_particles.assign(size_t(count), Particle());
    m_indices.resize(size_t(count) * 6);
    System::Random random;   // presentation: its own draws, never the game's
    const Math::Vector3 d = weather ? weather->fallDirection.Normalized() : Math::Vector3();
    const float box = weather ? weather->boxSize : 0.0f;
    for (int32 i = 0; i < count; ++i) {
        Particle& p = m_particles[size_t(i)];
        const float a = random.RandFloatTol(), b = random.RandFloatTol(), c = random.RandFloatTol();
        p.position = Math::Vector3(c, b, a) * (box * 0.5f);
        const float e = random.RandFloatTol();
        p.velocity = d * (e * weather->speedSpread + weather->baseSpeed);
        // Puts the previous position 0.016 s of fall behind, so a streak has a length before the
        // first Update. At a speed of 10 it starts 0.16 long.
        p.previous = p.position - p.velocity * 0.016f;
        // Particle i owns vertices 4i to 4i + 3, in the order BuildVertices emits them: particle 2
        // gets 8, 9, 10 and 8, 10, 11. Indices are 16 bits wide, so the particle limit must stay
        // at or below 16384.
        const uint16 k = uint16(4 * i);
        const uint16 quad[6] = {k, uint16(k + 1), uint16(k + 2), k, uint16(k + 2), uint16(k + 3)};
        std::copy(quad, quad + 6, m_indices.begin() + i * 6);
    }
    SetTransform(Math::Transform());
    const float reach = TerrainLimits::PrecipitationBounds;
    SetBounds(Volume::Box(Math::Vector3(-reach, -reach, -reach), Math::Vector3(reach, reach, reach)));
    // The flag follows the material's bit, and bit 0 stands in when there is no weather or
    // material. The mask keeps the shift count within 0 to 31.
    const int32 bit = weather && weather->material ? weather->material->GetFlagBit() : 0;
    SetFlags(1u << (uint32(bit) & 31u));
}

void PrecipitationGeometry::Update(System::Time dt) {
    if (!m_weather) return;
    const float s = dt.AsSeconds();
    // The fade runs even while the particles stand still. With a fade time of 4 s, a step of 0.05
    // s and direction 1, the intensity rises by 0.0125, so a full fade takes 80 steps.
    m_intensity = std::clamp(m_intensity + s / m_weather->fadeTime * m_direction, 0.0f, 1.0f);
    if (!m_moving) return;
    const float box = m_weather->boxSize, half = box * 0.5f;
    for (Particle& p : m_particles) {
        p.previous = p.position;
        p.position += p.velocity * s;
        float* position[3] = {&p.position.x, &p.position.y, &p.position.z};
        float* previous[3] = {&p.previous.x, &p.previous.y, &p.previous.z};
        for (int32 axis = 0; axis < 3; ++axis) {
            // A particle far outside (a long step) comes back in one move, not a long loop.
            if (std::fabs(*position[axis]) > half * 4.0f) {
                // Shifts by whole boxes: with a box of 20, a position of 47 gives floor(57 / 20) =
                // 2, a shift of 40 and a result of 7. The previous position takes the same shift,
                // otherwise the streak would stretch across the box.
                const float shift = std::floor((*position[axis] + half) / box) * box;
                *position[axis] -= shift;
                *previous[axis] -= shift;
            }
            while (*position[axis] > half) *position[axis] -= box, *previous[axis] -= box;
            while (*position[axis] < -half) *position[axis] += box, *previous[axis] += box;
        }
    }
}

void PrecipitationGeometry::AddDrawItems(Graphics::Scene&, Graphics::Renderer& renderer) {
    if (!m_shown || !m_weather) return;
    renderer.AddDrawItem(this, m_weather->material, 0xFFFF, 0, 0.0f, 1.0f, 1, nullptr, 0);
}

std::vector<Math::Vector3> PrecipitationGeometry::VisibleCells(const Graphics::Camera& camera) const {
    std::vector<Math::Vector3> cells;
    VisibleCells(camera, cells);
    return cells;
}

void PrecipitationGeometry::VisibleCells(const Graphics::Camera& camera, std::vector<Math::Vector3>& cells) const {
    cells.clear();
    if (!m_weather) return;
    const float box = m_weather->boxSize;
    const Math::Vector3 c = camera.GetPosition();
    // Cells are anchored at multiples of the box size, not at the camera, so the rain stays put in
    // the world as the camera moves. With a box of 20, a camera at x = 47 gives an origin of 40.
    const Math::Vector3 origin(std::floor(c.x / box) * box, std::floor(c.y / box) * box, std::floor(c.z / box) * box);
    const Volume::Frustum frustum = camera.GetWorldFrustum();
    const int32 reach = TerrainLimits::PrecipitationReach;
    for (int32 dy = -reach; dy <= reach; ++dy)
        for (int32 dz = -reach; dz <= reach; ++dz)
            for (int32 dx = -reach; dx <= reach; ++dx) {
                const Math::Vector3 low = origin + Math::Vector3(float(dx), float(dy), float(dz)) * box;
                const Volume::Box cell(low, low + Math::Vector3(box, box, box));
                if (frustum.TestBox(cell) == Volume::Frustum::Outside) continue;
                // The centre is returned because particle positions run from minus half a box to
                // plus half a box around it.
                cells.push_back(low + Math::Vector3(box, box, box) * 0.5f);
            }
}

void PrecipitationGeometry::BuildVertices(const Graphics::Camera& camera, std::vector<Vertex>& out) const {
    out.clear();
    if (!m_weather) return;
    const float h = m_weather->particleSize * 0.5f;
    const Math::Vector3 right = camera.GetRight(), upAxis = camera.GetUp(), forward = camera.GetForward();
    const auto vertex = [](const Math::Vector3& p, uint8 u, uint8 v) {
        Vertex out;
        out.x = p.x, out.y = p.y, out.z = p.z;
        out.u = u, out.v = v;
        return out;
    };
    for (const Particle& p : m_particles) {
        // Without streaks, top and bottom are the same point and the quad is a square of
        // particleSize facing the camera.
        Math::Vector3 across = right * h, up = upAxis * h;
        Math::Vector3 top = p.position, bottom = p.position;
        if (m_weather->streaks) {
            Math::Vector3 side = p.velocity.Cross(forward);
            // Falling straight along the view (or not moving) has no side: use the camera's.
            if (side.LengthSquared() < 1e-12f) side = right;
            side.Normalize();
            across = side * h;
            // Perpendicular to both the streak's side and the view, this extends each end by half
            // the particle size, so a streak with no length still has an area.
            up = side.Cross(forward).Normalized() * h;
            bottom = p.previous;
        }
        out.push_back(vertex(top + up - across, 0, 0));
        out.push_back(vertex(top + up + across, 255, 0));
        out.push_back(vertex(bottom - up + across, 255, 255));
        out.push_back(vertex(bottom - up - across, 0, 255));
    }
}

void PrecipitationGeometry::Draw(Video::Context& context, const Graphics::Camera& camera,
                                 const Graphics::MaterialInstance*, float, int32, int32, int32) {
    if (!m_weather || m_particles.empty()) return;
    std::vector<Math::Vector3>& cells = m_drawCells;
    VisibleCells(camera, cells);
    if (cells.empty()) return;
    std::vector<Vertex>& vertices = m_drawVertices;
    BuildVertices(camera, vertices);
    context.SetColor(1, 1, 1, m_intensity);
    context.SetVertexLayout(Video::LayoutPrecipitation);
    // The two ranges are passed as an offset and a reciprocal span; an empty range gets a factor
    // of 0 instead of a division by zero.
    const float aSpan = m_weather->rangeAEnd - m_weather->rangeAStart;
    const float bSpan = m_weather->rangeBEnd - m_weather->rangeBStart;
    context.SetInverseScale(-m_weather->rangeAStart, aSpan != 0.0f ? 1.0f / aSpan : 0.0f, -m_weather->rangeBStart,
                            bSpan != 0.0f ? 1.0f / bSpan : 0.0f);
    const int32 vertexCount = int32(vertices.size()), indexCount = int32(m_indices.size());
    const int32 most = context.GetMaxDynamicInstances(vertexCount, int32(sizeof(Vertex)), indexCount);
    const int32 batch = std::min(int32(cells.size()), most);
    // A batch of 0 would leave the loop below without progress, so it must end here.
    if (batch <= 0) return;
    const Math::Vector3 axes[3] = {Math::Vector3(1, 0, 0), Math::Vector3(0, 1, 0), Math::Vector3(0, 0, 1)};
    // Each batch sends the same vertices again with other cell positions: 60 cells with room for
    // 25 go out as 25, 25 and 10. A batch that gets no buffer is skipped and the next one is still
    // tried.
    for (int32 first = 0; first < int32(cells.size()); first += batch) {
        const int32 n = std::min(batch, int32(cells.size()) - first);
        for (int32 k = 0; k < n; ++k) context.SetInstanceTransform(k, Math::Matrix::FromAxes(axes, cells[size_t(first + k)]));
        void* v = nullptr;
        uint16* i = nullptr;
        if (!context.BeginInstancedIndexedVertices(vertexCount, int32(sizeof(Vertex)), indexCount, n, v, i)) continue;
        std::memcpy(v, vertices.data(), vertices.size() * sizeof(Vertex));
        std::memcpy(i, m_indices.data(), m_indices.size() * sizeof(uint16));
        context.EndInstancedIndexedVertices(0);
    }
}
