/*
 * Collects the state of a frame and turns draw calls into DrawSubmission records for the device's
 * backend. Setters only change stored state; it reaches the backend when a draw passes through
 * Submit, which looks up the textures and render target at that moment. Transient draws go through
 * a Begin and End pair that shares one scratch area, so only one can be open at a time. Buffer
 * draws are checked against the bound vertex and index buffers first. Both kinds are counted in
 * the statistics after they are submitted.
 */
#include "video/Context.h"

#include <cstring>

#include "video/Buffers.h"
#include "video/Device.h"
#include "video/ImageBuffer.h"
#include "video/VideoLimits.h"

namespace Video {

// The header sizes m_stages and m_instances with the plain numbers 8 and 64, while the range
// checks here use the limits. Raising a limit alone would let an index run past its array, so this
// stops the build instead.
static_assert(Limits::TextureStages == 8 && Limits::MaxDynamicInstances == 64,
              "the fixed arrays of Context follow the limits");

Context::Context(Device& device) : m_device(device) {}

void Context::SetCamera(const Math::Matrix& cameraToWorld, const Math::Matrix& projection) {
    m_cameraToWorld = cameraToWorld;
    m_projection = projection;
    // The view matrix goes from world to camera, the opposite way to the argument: a camera
    // standing at x = 5 shifts the world by -5.
    m_state.view = cameraToWorld.Inverted();
    m_state.projection = projection;
}

// Setting a rectangle also turns the test on, and it stays on until DisableScissor or Reset. A
// negative size is stored as 0.
void Context::SetScissor(int32 x, int32 y, int32 width, int32 height) {
    m_state.scissorEnabled = true;
    m_state.scissor[0] = x;
    m_state.scissor[1] = y;
    m_state.scissor[2] = width < 0 ? 0 : width;
    m_state.scissor[3] = height < 0 ? 0 : height;
}

void Context::SetSun(const Math::Vector3& direction, const Math::Vector4& colour, const Math::Vector4& ambient) {
    m_state.sunDirection = direction;
    m_state.sunColour = colour;
    m_state.ambient = ambient;
}

void Context::SetFog(float start, float end, const Math::Vector4& colour) {
    m_state.fogStart = start;
    m_state.fogEnd = end;
    m_state.fogColour = colour;
}

void Context::SetViewport(int32 x, int32 y, int32 width, int32 height) {
    m_state.viewport[0] = x;
    m_state.viewport[1] = y;
    m_state.viewport[2] = width < 0 ? 0 : width;
    m_state.viewport[3] = height < 0 ? 0 : height;
}

// A stored width or height of 0 stands for the full device size, and each is replaced separately.
// The draw state itself keeps the 0, so callers that need real pixels should ask here.
void Context::GetViewport(int32& x, int32& y, int32& width, int32& height) const {
    x = m_state.viewport[0];
    y = m_state.viewport[1];
    width = m_state.viewport[2] > 0 ? m_state.viewport[2] : m_device.GetWidth();
    height = m_state.viewport[3] > 0 ? m_state.viewport[3] : m_device.GetHeight();
}

void Context::Clear(int32 flags, uint32 colour, float depth, int32 stencil) {
    ++m_stats.clears;
    // A colour target is an image we keep: clearing it is visible when it is read back.
    if (m_target[0] && (flags & ClearColour)) m_target[0]->Fill(colour);
    if (m_target[0]) m_device.GetBackend().ClearTarget(m_target[0]->GetBackendId(), flags, colour, depth, stencil);
    else m_device.GetBackend().Clear(flags, colour, depth, stencil);
}

// Targets are kept as plain pointers and not owned, so an image must outlive its binding or be
// unbound first.
void Context::SetRenderTarget(ImageBuffer* colour, ImageBuffer* depth) {
    m_target[0] = colour;
    m_target[1] = depth;
    m_state.renderTarget = colour ? colour->GetBackendId() : 0;
}

void Context::GetRenderTarget(ImageBuffer*& colour, ImageBuffer*& depth) const {
    colour = m_target[0];
    depth = m_target[1];
}

// The default pair is only remembered for callers to read back; setting it does not change the
// target that draws go to.
void Context::SetDefaultRenderTarget(ImageBuffer* colour, ImageBuffer* depth) {
    m_defaultTarget[0] = colour;
    m_defaultTarget[1] = depth;
}

void Context::GetDefaultRenderTarget(ImageBuffer*& colour, ImageBuffer*& depth) const {
    colour = m_defaultTarget[0];
    depth = m_defaultTarget[1];
}

// Also abandons a transient draw left open, so a later End does nothing. The statistics, the
// bounds tracking switch and the instance transforms are left alone.
void Context::Reset() {
    m_target[0] = m_target[1] = nullptr;
    m_defaultTarget[0] = m_defaultTarget[1] = nullptr;
    for (ImageBuffer*& stage : m_stages) stage = nullptr;
    m_vertexBuffer = nullptr;
    m_indexBuffer = nullptr;
    m_vertexStride = 0;
    // The frame's camera, fog and sun stay; everything a drawable sets goes back to default.
    DrawState fresh;
    // The frame values must be copied into the fresh state before it replaces m_state, or the
    // camera, fog and sun would be lost in the middle of a frame.
    fresh.view = m_state.view;
    fresh.projection = m_state.projection;
    fresh.fogStart = m_state.fogStart;
    fresh.fogEnd = m_state.fogEnd;
    fresh.fogColour = m_state.fogColour;
    fresh.sunDirection = m_state.sunDirection;
    fresh.sunColour = m_state.sunColour;
    fresh.ambient = m_state.ambient;
    m_state = fresh;
    m_pendingVertices = -1;
    m_floatPositions = true;
}

void Context::SetTransform(const Math::Matrix& world) { m_state.world = world; }

void Context::SetTransform(const Math::Transform& world) { m_state.world = world.ToMatrix(); }

void Context::SetColor(float r, float g, float b, float a) { m_state.colour = Math::Vector4(r, g, b, a); }

// Kept twice: m_inverseScale answers the getter, and the copy in the draw state travels with each
// draw.
void Context::SetInverseScale(float offsetA, float scaleA, float offsetB, float scaleB) {
    m_inverseScale = Math::Vector4(offsetA, scaleA, offsetB, scaleB);
    m_state.ranges = m_inverseScale;
}

// A stage out of range is ignored. The pointer is stored rather than the backend id, so an image
// whose platform side is rebuilt between binding and drawing is still found under its current id.
void Context::SetImageBuffer(int32 stage, ImageBuffer* image) {
    if (stage >= 0 && stage < Limits::TextureStages) m_stages[stage] = image;
}

ImageBuffer* Context::GetImageBuffer(int32 stage) const {
    return stage >= 0 && stage < Limits::TextureStages ? m_stages[stage] : nullptr;
}

// Common start of the transient draws. The byte size is worked out in 64 bits because 70000
// vertices of 70000 bytes make 4.9 billion, which would overflow int32 and could slip under the
// limit.
bool Context::BeginTransient(int32 vertexCount, int32 stride, int32 indexCount, int32 instances) {
    bool ok = vertexCount > 0 && stride > 0 && indexCount >= 0 && indexCount <= Limits::MaxDynamicIndices &&
              instances >= 1 && instances <= Limits::MaxDynamicInstances &&
              int64(vertexCount) * stride <= Limits::MaxDynamicVertexBytes;
    if (!ok) {
        ++m_stats.failedBegins;
        // Closes any draw that was open before, so the End that follows a failed Begin submits
        // nothing.
        m_pendingVertices = -1;
        return false;
    }
    // Refilling with zeros means vertices the caller leaves unwritten are zero, not leftovers of
    // the previous draw. It may also move the memory, so pointers from an earlier Begin must not
    // be used after this.
    m_scratchVertices.assign(size_t(vertexCount) * size_t(stride), 0);
    m_scratchIndices.assign(size_t(indexCount), 0);
    m_pendingVertices = vertexCount;
    m_pendingStride = stride;
    m_pendingIndices = indexCount;
    m_pendingInstances = instances;
    m_pendingInstanced = false;
    return true;
}

// The pointer belongs to the context and is good until the next Begin; the caller fills it and
// then calls EndVertices.
void* Context::BeginVertices(int32 vertexCount, int32 stride) {
    if (!BeginTransient(vertexCount, stride, 0, 1)) return nullptr;
    return m_scratchVertices.data();
}

void Context::EndVertices(int32 primitive) { EndTransient(primitive); }

bool Context::BeginIndexedVertices(int32 vertexCount, int32 stride, int32 indexCount, void*& vertices,
                                   uint16*& indices) {
    // The outputs are cleared first so that a refused request leaves null pointers, not the
    // caller's old values.
    vertices = nullptr;
    indices = nullptr;
    if (indexCount <= 0 || !BeginTransient(vertexCount, stride, indexCount, 1)) return false;
    vertices = m_scratchVertices.data();
    indices = m_scratchIndices.data();
    return true;
}

void Context::EndIndexedVertices(int32 primitive) { EndTransient(primitive); }

// Lets a caller size its batches beforehand: 0 means the mesh itself is too large for a transient
// draw, otherwise the answer is the fixed instance limit, whatever the mesh size.
int32 Context::GetMaxDynamicInstances(int32 vertexCount, int32 stride, int32 indexCount) const {
    if (vertexCount <= 0 || stride <= 0 || int64(vertexCount) * stride > Limits::MaxDynamicVertexBytes ||
        indexCount > Limits::MaxDynamicIndices)
        return 0;
    return Limits::MaxDynamicInstances;
}

// Transforms are read at the End call, so they can be set before or after Begin. They persist
// between draws, so a caller must set each index below its instance count or an older transform is
// used.
void Context::SetInstanceTransform(int32 index, const Math::Matrix& transform) {
    if (index >= 0 && index < Limits::MaxDynamicInstances) m_instances[index] = transform;
}

bool Context::BeginInstancedIndexedVertices(int32 vertexCount, int32 stride, int32 indexCount, int32 instances,
                                            void*& vertices, uint16*& indices) {
    vertices = nullptr;
    indices = nullptr;
    if (indexCount <= 0 || !BeginTransient(vertexCount, stride, indexCount, instances)) return false;
    // Has to follow BeginTransient, which clears the flag for the plain draws.
    m_pendingInstanced = true;
    vertices = m_scratchVertices.data();
    indices = m_scratchIndices.data();
    return true;
}

void Context::EndInstancedIndexedVertices(int32 primitive) { EndTransient(primitive); }

void Context::EndTransient(int32 primitive) {
    if (m_pendingVertices < 0) return;   // no Begin, or it failed
    int32 vertexCount = m_pendingVertices;
    // Closed before the index check, so a dropped draw also ends the Begin and a second End has no
    // effect.
    m_pendingVertices = -1;
    // An index past the vertices would make a real backend read out of bounds: drop the draw.
    for (uint16 index : m_scratchIndices)
        if (index >= vertexCount) {
            ++m_stats.failedBegins;
            return;
        }
    // Three floats take 12 bytes, so a shorter stride cannot hold a position. Layouts with packed
    // positions must switch m_floatPositions off, or their bytes would be read as floats and spoil
    // the bounds.
    if (m_trackBounds && m_floatPositions && m_pendingStride >= 12) {
        for (int32 k = 0; k < m_pendingInstances; ++k) {
            // Plain draws leave m_instances out because it may still hold transforms of an earlier
            // instanced draw.
            Math::Matrix m = m_pendingInstanced ? m_state.world * m_instances[k] : m_state.world;
            for (int32 i = 0; i < vertexCount; ++i) {
                float p[3];
                // Copied bytewise because the stride need not keep the floats aligned.
                std::memcpy(p, m_scratchVertices.data() + size_t(i) * m_pendingStride, sizeof(p));
                Math::Vector3 w = m.TransformPoint(Math::Vector3(p[0], p[1], p[2]));
                m_stats.boundsMin = Math::Vector3::Min(m_stats.boundsMin, w);
                m_stats.boundsMax = Math::Vector3::Max(m_stats.boundsMax, w);
            }
        }
    }
    DrawSubmission draw;
    draw.primitive = primitive;
    draw.vertexCount = vertexCount;
    draw.indexCount = m_pendingIndices;
    draw.instanceCount = m_pendingInstances;
    draw.stride = m_pendingStride;
    draw.vertices = m_scratchVertices.data();
    // Null indices tell a plain vertex draw from an indexed one.
    draw.indices = m_pendingIndices > 0 ? m_scratchIndices.data() : nullptr;
    if (m_pendingInstanced) draw.instanceTransforms = m_instances;
    Submit(draw);
    Count(primitive, vertexCount, m_pendingIndices, m_pendingInstances);
}

// The one place where draws leave for the backend. Ids are looked up here for all stages, with 0
// for an empty one.
void Context::Submit(DrawSubmission& draw) {
    for (int32 i = 0; i < Limits::TextureStages; ++i)
        m_state.textures[i] = m_stages[i] ? m_stages[i]->GetBackendId() : 0;
    m_state.renderTarget = m_target[0] ? m_target[0]->GetBackendId() : 0;
    // This points at the live state, not a copy, so the next setter call changes what it refers
    // to.
    draw.state = &m_state;
    m_device.GetBackend().Submit(draw);
}

// The stride given here, not the one stored in the buffer, is used for range checks and draws.
void Context::SetVertexBuffer(VertexBuffer* buffer, int32 stride) {
    m_vertexBuffer = buffer;
    m_vertexStride = stride;
}

void Context::SetIndexBuffer(IndexBuffer* buffer) { m_indexBuffer = buffer; }

void Context::DrawIndexed(int32 primitive, int32 baseVertex, int32 vertexCount, int32 firstIndex, int32 indexCount) {
    DrawIndexedInstanced(primitive, baseVertex, vertexCount, firstIndex, indexCount, 1);
}

void Context::DrawIndexedInstanced(int32 primitive, int32 baseVertex, int32 vertexCount, int32 firstIndex,
                                   int32 indexCount, int32 instances) {
    if (instances < 1 || !CheckBufferRange(baseVertex, vertexCount, firstIndex, indexCount)) return;
    DrawSubmission draw;
    draw.primitive = primitive;
    draw.vertexCount = vertexCount;
    draw.indexCount = indexCount;
    draw.instanceCount = instances;
    draw.stride = m_vertexStride;
    draw.vertexBuffer = m_vertexBuffer->GetBackendId();
    draw.indexBuffer = m_indexBuffer->GetBackendId();
    draw.baseVertex = baseVertex;
    draw.firstIndex = firstIndex;
    Submit(draw);
    Count(primitive, vertexCount, indexCount, instances);
}

bool Context::CheckBufferRange(int32 baseVertex, int32 vertexCount, int32 firstIndex, int32 indexCount) const {
    // Ranges outside the bound buffers are refused here, before any backend reads them.
    if (!m_vertexBuffer || !m_indexBuffer || m_vertexStride <= 0 || baseVertex < 0 || vertexCount <= 0 ||
        firstIndex < 0 || indexCount <= 0)
        return false;
    // Tests the end of the range in bytes: base vertex 100 with 50 vertices at stride 32 needs 150
    // * 32 = 4800 bytes. The sums are done in 64 bits so that large arguments cannot wrap round
    // and pass.
    if (int64(baseVertex + int64(vertexCount)) * m_vertexStride > m_vertexBuffer->GetSize()) return false;
    return int64(firstIndex) + indexCount <= m_indexBuffer->GetIndexCount();
}

void Context::DrawIndexedInstances(int32 primitive, int32 baseVertex, int32 vertexCount, int32 firstIndex,
                                   int32 indexCount, const Math::Matrix* transforms, const Math::Vector4* colours,
                                   int32 count) {
    if (!transforms || count < 1 || !CheckBufferRange(baseVertex, vertexCount, firstIndex, indexCount)) return;
    // Sends the run in slices of at most MaxBufferInstances. With a limit of L and a count of 2L +
    // 5 there are three draws, of L, L and 5 instances, each counted as its own draw call.
    for (int32 start = 0; start < count; start += Limits::MaxBufferInstances) {
        int32 n = count - start < Limits::MaxBufferInstances ? count - start : Limits::MaxBufferInstances;
        DrawSubmission draw;
        draw.primitive = primitive;
        draw.vertexCount = vertexCount;
        draw.indexCount = indexCount;
        draw.instanceCount = n;
        draw.stride = m_vertexStride;
        draw.vertexBuffer = m_vertexBuffer->GetBackendId();
        draw.indexBuffer = m_indexBuffer->GetBackendId();
        draw.baseVertex = baseVertex;
        draw.firstIndex = firstIndex;
        draw.instanceTransforms = transforms + start;
        // Both arrays advance by the same start, so a transform and its colour stay paired across
        // slices.
        draw.instanceColours = colours ? colours + start : nullptr;
        Submit(draw);
        Count(primitive, vertexCount, indexCount, n);
    }
}

void Context::Count(int32 primitive, int32 vertexCount, int32 indexCount, int32 instances) {
    // Triangles follow the indices when there are any. A list of 6 gives 6 / 3 = 2, a strip of 6
    // gives 6 - 2 = 4, and other primitives add none; the result is then multiplied by the
    // instances.
    int32 n = indexCount > 0 ? indexCount : vertexCount;
    int32 triangles = 0;
    if (primitive == PrimitiveTriangleList) triangles = n / 3;
    else if (primitive == PrimitiveTriangleStrip) triangles = n > 2 ? n - 2 : 0;
    ++m_stats.drawCalls;
    m_stats.triangles += triangles * instances;
    m_stats.vertices += vertexCount * instances;
    m_stats.instances += instances;
}

}  // namespace Video
