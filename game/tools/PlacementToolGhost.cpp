#include "game/tools/PlacementToolGhost.h"

#include "graphics/GraphicsMesh.h"
#include "graphics/Material.h"
#include "video/Context.h"
#include "video/DrawState.h"

void PlacementGhost::SetAllowed(bool allowed) {
    m_allowed = allowed;
    const float* t = allowed ? AllowedTint : RefusedTint;
    SetTint(Math::Vector4(t[0], t[1], t[2], 1.0f));
}

void PlacementGhost::DrawParts(Video::Context& context, float alpha, bool depthTest, bool depthWrite) const {
    const Graphics::GraphicsMesh* mesh = GetMesh();
    const Math::Matrix world = GetTransform().ToMatrix();
    const Math::Vector4& tint = GetTint();
    const int32 vertices = static_cast<int32>(mesh->GetVertices().size());
    for (int32 slot = 0; slot < mesh->GetMaterialSlotCount(); ++slot) {
        Graphics::MaterialInstance::Setup(GetMaterialInstance(slot), context, Video::ProgramStandard);
        // Whatever the material says, the ghost is see-through.
        context.SetBlend(Video::BlendAlpha);
        context.SetDepth(depthTest, depthWrite);
        context.SetVertexLayout(Video::LayoutMesh);
        context.SetColor(tint.x, tint.y, tint.z, alpha);
        context.SetVertexBuffer(mesh->GetVertexBuffer(), int32(sizeof(Graphics::GraphicsMesh::Vertex)));
        context.SetIndexBuffer(mesh->GetIndexBuffer());
        for (const Graphics::GraphicsMesh::Part& part : mesh->GetParts()) {
            if (part.material != slot) continue;
            const Graphics::GraphicsMesh::Node& node = mesh->GetNode(part.node);
            const Math::Transform pose = node.modelToBind * GetNodeToModel(part.node);
            context.SetTransform(world * pose.ToMatrix());
            context.DrawIndexed(Video::PrimitiveTriangleList, 0, vertices, part.firstIndex, part.indexCount);
        }
    }
}

void PlacementGhost::DrawGhost(Video::Context& context) const {
    const Graphics::GraphicsMesh* mesh = GetMesh();
    if (!mesh || !mesh->GetVertexBuffer() || !GetScene()) return;
    // Faint everywhere, trees or not; then its depth alone (nothing drawn), so that the last pass
    // colours only the nearest of its own surfaces and only where nothing stands in front.
    DrawParts(context, HiddenAlpha, false, false);
    DrawParts(context, 0.0f, true, true);
    DrawParts(context, VisibleAlpha - HiddenAlpha, true, false);
    // Leave the context as a plain opaque draw would.
    context.SetBlend(Video::BlendOpaque);
    context.SetDepth(true, true);
    context.SetColor(1, 1, 1, 1);
}
