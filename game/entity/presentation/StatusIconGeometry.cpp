/*
 * Turns status bits into a column of textured quads that face the camera. Setup fixes the layout,
 * SetIcon changes the bits, and AddDrawItems queues a single draw item for the whole column. Draw
 * then sizes its buffers from CountDrawnIcons and has BuildQuads fill them, so those two must
 * agree on which bits count. Positions are relative to the anchor, which Draw supplies through the
 * transform.
 */
#include "game/entity/presentation/StatusIconGeometry.h"

#include <cmath>

#include "game/entity/EntityServices.h"
#include "graphics/Camera.h"
#include "graphics/Material.h"
#include "graphics/Renderer.h"
#include "math/Matrix.h"
#include "ui/SpriteSheet.h"
#include "video/Context.h"
#include "volume/Box.h"

void StatusIconGeometry::Setup(float size, int32 count, bool screen, const UI::SpriteSheet* sheet) {
    SetFlags(IconFlags);
    iconSize = size;
    iconCount = count;
    screenSpace = screen;
    spriteSheet = sheet;
    statusBits = 0;
    const float half = size * 0.5f;
    // Allows for every icon being lit: size 2 with 3 sprites gives a box from -1 to 1 across and 0
    // to 6 in z.
    SetBounds(Volume::Box(Math::Vector3(-half, -half, 0.0f),
                          Math::Vector3(half, half, static_cast<float>(count) * size)));
}

void StatusIconGeometry::SetIcon(uint32 bit, bool on) {
    // Bit 33 wraps to bit 1, the same rule IsStatusSet uses. The unsigned 1 keeps a shift by 31
    // well defined.
    const uint32 mask = 1u << (bit % 32);
    if (on) statusBits |= mask;
    else statusBits &= ~mask;
}

int32 StatusIconGeometry::CountDrawnIcons() const {
    int32 n = 0;
    // Bits at or above iconCount have no sprite and are skipped; 32 is the width of the word.
    for (int32 i = 0; i < iconCount && i < 32; ++i)
        if (statusBits & (1u << i)) ++n;
    return n;
}

void StatusIconGeometry::AddDrawItems(Graphics::Scene&, Graphics::Renderer& renderer) {
    if (statusBits == 0) return;
    EntityServices* services = EntityServices::GetCurrent();
    if (services && !services->IsStatusIconEnabled()) return;
    const auto* material = spriteSheet ? Object::Cast<Graphics::MaterialInstance>(
                                             static_cast<Object::Base*>(spriteSheet->GetMaterial()))
                                       : nullptr;
    renderer.AddDrawItem(this, material, IconLayer, 0, 0.0f, 1.0f, 1, nullptr, 0);
}

float StatusIconGeometry::ComputeIconEdge(const Graphics::Camera& camera, float interpolation) const {
    if (!screenSpace) return iconSize;
    const Math::Vector3 p = GetInterpolatedTransform(interpolation).GetTranslation();
    const Math::Matrix toClip = camera.GetProjection() * camera.GetWorldToCameraMatrix();
    Math::Vector4 a = toClip * Math::Vector4(p, 1.0f);
    // The second point lies one unit to the camera's right, so the projected distance between the
    // two tells how large one unit looks at the anchor.
    Math::Vector4 b = toClip * Math::Vector4(p + camera.GetRight(), 1.0f);
    // A zero w cannot be divided by, so the plain world size is used instead.
    if (a.w == 0.0f || b.w == 0.0f) return iconSize;
    const float d = std::fabs(a.x / a.w - b.x / b.w);
    // If one unit spans 0.25 in projected x and iconSize is 0.05, the edge is 0.05 / 0.25 = 0.2
    // units; farther away d shrinks and the edge grows to match.
    return d > 0.0f ? iconSize / d : iconSize;
}

void StatusIconGeometry::BuildQuads(const Graphics::Camera& camera, float interpolation, Vertex* out,
                                    int32& count) const {
    count = 0;
    EntityServices* services = EntityServices::GetCurrent();
    const float scale = float(services ? services->GetStatusIconScale() : 100) * 0.01f;
    const float f = ComputeIconEdge(camera, interpolation) * scale, h = f * 0.5f;
    const Math::Vector3 across = camera.GetRight() * h, up = camera.GetUp() * h, step = camera.GetUp() * f;
    // Starts half an edge above the anchor so the lowest icon does not sink below it. With edge
    // 0.5 and an upright camera, the centres lie at z 0.25, 0.75 and so on.
    Math::Vector3 centre(0.0f, 0.0f, h);
    for (int32 i = 0; i < iconCount && i < 32; ++i) {
        if (!(statusBits & (1u << i))) continue;
        UI::SpriteSheet::UVs uv;
        if (spriteSheet) uv = spriteSheet->GetUVs(i);
        // Corners run upper left, upper right, lower right, lower left; the u and v arrays and the
        // indices in Draw rely on this order.
        const Math::Vector3 corners[4] = {centre - across + up, centre + across + up, centre + across - up,
                                          centre - across - up};
        const float us[4] = {uv.u0, uv.u1, uv.u1, uv.u0}, vs[4] = {uv.v0, uv.v0, uv.v1, uv.v1};
        for (int32 c = 0; c < 4; ++c) {
            Vertex& v = out[count * 4 + c];
            v = Vertex();
            v.x = corners[c].x, v.y = corners[c].y, v.z = corners[c].z;
            v.u = us[c], v.v = vs[c];
        }
        ++count;
        // Moves up for drawn icons alone, so an unset bit leaves no gap in the column.
        centre += step;
    }
}

void StatusIconGeometry::Draw(Video::Context& context, const Graphics::Camera& camera, const Graphics::MaterialInstance*,
                              float interpolation, int32, int32, int32) {
    context.SetTransform(GetInterpolatedTransform(interpolation));
    context.SetColor(1, 1, 1, GetInterpolatedOpacity(interpolation));
    const int32 n = CountDrawnIcons();
    void* vertices = nullptr;
    uint16* indices = nullptr;
    // An empty column or a refused buffer returns before anything is written, and without the
    // matching end call.
    if (n == 0 || !context.BeginIndexedVertices(4 * n, int32(sizeof(Vertex)), 6 * n, vertices, indices)) return;
    int32 drawn = 0;
    BuildQuads(camera, interpolation, static_cast<Vertex*>(vertices), drawn);
    for (int32 k = 0; k < drawn; ++k) {
        const uint16 t = uint16(4 * k);
        // Two triangles share the diagonal from corner 0 to corner 2: quad 1 gives 4, 5, 6 and 4,
        // 6, 7. At most 32 quads make 128 vertices, well within 16 bits.
        const uint16 quad[6] = {t, uint16(t + 1), uint16(t + 2), t, uint16(t + 2), uint16(t + 3)};
        for (int32 j = 0; j < 6; ++j) indices[6 * k + j] = quad[j];
    }
    context.EndIndexedVertices(0);
}
