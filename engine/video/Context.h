#pragma once
// The drawing context: the state and calls that drawables and the interface use each frame.
// All state is kept here, so headless tests can read back what a frame set and drew; the
// backend only receives the finished draws.
#include <vector>

#include "math/Matrix.h"
#include "math/Transform.h"
#include "math/Vector3.h"
#include "math/Vector4.h"
#include "system/Types.h"
#include "video/Backend.h"
#include "video/DrawState.h"

namespace Video {

class Device;
class ImageBuffer;
class VertexBuffer;
class IndexBuffer;

// Clear flags.
enum ClearFlags : int32 { ClearColour = 1, ClearDepth = 2, ClearStencil = 4 };

class Context {
public:
    // What a frame did, for the debug panel and for tests.
    struct Stats {
        int32 drawCalls = 0;
        int32 triangles = 0;
        int32 vertices = 0;
        int32 instances = 0;
        int32 clears = 0;
        int32 failedBegins = 0;
        // Extent of the float positions drawn through the transient paths, after the world
        // transform, while TrackBounds is on; empty (min > max) otherwise.
        Math::Vector3 boundsMin{1e30f, 1e30f, 1e30f};
        Math::Vector3 boundsMax{-1e30f, -1e30f, -1e30f};
        bool HasBounds() const { return boundsMin.x <= boundsMax.x; }
    };

    explicit Context(Device& device);

    // Frame state.
    void SetTime(float seconds) { m_time = seconds; }
    float GetTime() const { return m_time; }
    void SetCamera(const Math::Matrix& cameraToWorld, const Math::Matrix& projection);
    const Math::Matrix& GetCameraToWorld() const { return m_cameraToWorld; }
    const Math::Matrix& GetProjection() const { return m_projection; }
    void SetUserPosition(const Math::Vector4& value) { m_userPosition = value; }
    const Math::Vector4& GetUserPosition() const { return m_userPosition; }
    void SetFog(float start, float end, const Math::Vector4& colour);
    float GetFogStart() const { return m_state.fogStart; }
    float GetFogEnd() const { return m_state.fogEnd; }
    const Math::Vector4& GetFogColour() const { return m_state.fogColour; }
    void SetViewport(int32 x, int32 y, int32 width, int32 height);
    void GetViewport(int32& x, int32& y, int32& width, int32& height) const;
    void Clear(int32 flags, uint32 colour, float depth, int32 stencil);
    // Scissor rectangle in pixels from the top left; draws outside it are cut.
    void SetScissor(int32 x, int32 y, int32 width, int32 height);
    void DisableScissor() { m_state.scissorEnabled = false; }
    // The sun of the frame (direction the light travels, its colour and the ambient light).
    void SetSun(const Math::Vector3& direction, const Math::Vector4& colour, const Math::Vector4& ambient);

    // Render targets: null colour and depth mean the screen.
    void SetRenderTarget(ImageBuffer* colour, ImageBuffer* depth);
    void GetRenderTarget(ImageBuffer*& colour, ImageBuffer*& depth) const;
    void SetDefaultRenderTarget(ImageBuffer* colour, ImageBuffer* depth);
    void GetDefaultRenderTarget(ImageBuffer*& colour, ImageBuffer*& depth) const;
    // Back to the start-of-frame state (targets, viewport, transform, colour, bindings).
    void Reset();

    // Draw state.
    void SetTransform(const Math::Matrix& world);
    void SetTransform(const Math::Transform& world);
    const Math::Matrix& GetTransform() const { return m_state.world; }
    void SetColor(float r, float g, float b, float a);
    const Math::Vector4& GetColor() const { return m_state.colour; }
    // Two ranges (offset, scale) handed to the shaders.
    void SetInverseScale(float offsetA, float scaleA, float offsetB, float scaleB);
    const Math::Vector4& GetInverseScale() const { return m_inverseScale; }
    void SetImageBuffer(int32 stage, ImageBuffer* image);
    ImageBuffer* GetImageBuffer(int32 stage) const;
    // Material state: program, blending, faces, depth and the material's colour.
    void SetProgram(int32 program) { m_state.program = program; }
    void SetBlend(int32 blend) { m_state.blend = blend; }
    void SetTwoSided(bool twoSided) { m_state.twoSided = twoSided; }
    void SetDepth(bool test, bool write) {
        m_state.depthTest = test;
        m_state.depthWrite = write;
    }
    void SetMaterialColour(const Math::Vector4& colour) { m_state.materialColour = colour; }
    // How the vertices of the following draws are laid out (VertexLayout).
    void SetVertexLayout(int32 layout) { m_state.layout = layout; }
    // The state the next draw is submitted with (the textures are filled in at the draw).
    const DrawState& GetDrawState() const { return m_state; }

    // Transient vertices: Begin hands out scratch memory (null, or false, when the request
    // is too large), End draws what was written. Positions are read as three floats at the
    // start of each vertex when the stride allows (for the bounds in Stats).
    void* BeginVertices(int32 vertexCount, int32 stride);
    void EndVertices(int32 primitive);
    bool BeginIndexedVertices(int32 vertexCount, int32 stride, int32 indexCount, void*& vertices, uint16*& indices);
    void EndIndexedVertices(int32 primitive);
    // Instanced transient draws: one shared vertex block, one transform per instance.
    int32 GetMaxDynamicInstances(int32 vertexCount, int32 stride, int32 indexCount) const;
    void SetInstanceTransform(int32 index, const Math::Matrix& transform);
    bool BeginInstancedIndexedVertices(int32 vertexCount, int32 stride, int32 indexCount, int32 instances,
                                       void*& vertices, uint16*& indices);
    void EndInstancedIndexedVertices(int32 primitive);
    // Positions in transient vertices are float triples unless a drawable says otherwise.
    void SetFloatPositions(bool floats) { m_floatPositions = floats; }
    // Off by default: transforming every vertex for the stats costs more than the draw itself.
    void TrackBounds(bool on) { m_trackBounds = on; }

    // Buffer draws.
    void SetVertexBuffer(VertexBuffer* buffer, int32 stride);
    void SetIndexBuffer(IndexBuffer* buffer);
    void DrawIndexed(int32 primitive, int32 baseVertex, int32 vertexCount, int32 firstIndex, int32 indexCount);
    void DrawIndexedInstanced(int32 primitive, int32 baseVertex, int32 vertexCount, int32 firstIndex,
                              int32 indexCount, int32 instances);
    // One buffer range drawn count times, each with its own placement (after the context's
    // transform) and colour (times the context's colour); colours may be null. The arrays stay
    // the caller's; long runs go out in several draws.
    void DrawIndexedInstances(int32 primitive, int32 baseVertex, int32 vertexCount, int32 firstIndex, int32 indexCount,
                              const Math::Matrix* transforms, const Math::Vector4* colours, int32 count);

    // Counters of the frame since the last ResetStats.
    const Stats& GetStats() const { return m_stats; }
    void ResetStats() { m_stats = Stats(); }

private:
    bool BeginTransient(int32 vertexCount, int32 stride, int32 indexCount, int32 instances);
    void EndTransient(int32 primitive);
    void Count(int32 primitive, int32 vertexCount, int32 indexCount, int32 instances);
    bool CheckBufferRange(int32 baseVertex, int32 vertexCount, int32 firstIndex, int32 indexCount) const;
    void Submit(DrawSubmission& draw);

    Device& m_device;
    float m_time = 0;
    Math::Matrix m_cameraToWorld;
    Math::Matrix m_projection;
    Math::Vector4 m_userPosition;
    Math::Vector4 m_inverseScale;
    ImageBuffer* m_target[2] = {nullptr, nullptr};
    ImageBuffer* m_defaultTarget[2] = {nullptr, nullptr};
    ImageBuffer* m_stages[8] = {};
    VertexBuffer* m_vertexBuffer = nullptr;
    int32 m_vertexStride = 0;
    IndexBuffer* m_indexBuffer = nullptr;
    Math::Matrix m_instances[64];
    DrawState m_state;

    // Transient draw in progress.
    std::vector<uint8> m_scratchVertices;
    std::vector<uint16> m_scratchIndices;
    int32 m_pendingVertices = -1;   // -1: no Begin open
    int32 m_pendingStride = 0;
    int32 m_pendingIndices = 0;
    int32 m_pendingInstances = 1;
    bool m_pendingInstanced = false;
    bool m_floatPositions = true;
    bool m_trackBounds = false;

    Stats m_stats;
};

}  // namespace Video
