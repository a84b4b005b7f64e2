#pragma once
// Vertex and index buffers. The bytes are kept here too, so that the platform side can be
// rebuilt after a device loss (PlatformDestruct / PlatformConstruct) without the owner
// regenerating them.
#include <vector>

#include "system/Types.h"

namespace Video {

class GpuBuffer {
public:
    virtual ~GpuBuffer();
    GpuBuffer(const GpuBuffer&) = delete;
    GpuBuffer& operator=(const GpuBuffer&) = delete;

    // Sizes the buffer to bytes (zeroed), copying data in when given; false when bytes is
    // negative or too large.
    bool Create(int32 bytes, const void* data = nullptr);
    // Writes bytes at offset; false when the range leaves the buffer.
    bool Upload(int32 offset, const void* data, int32 bytes);
    int32 GetSize() const { return static_cast<int32>(m_bytes.size()); }
    const uint8* GetData() const { return m_bytes.data(); }

    // The backend side of the buffer, dropped on device loss and made again afterwards.
    void PlatformDestruct();
    bool PlatformConstruct();
    bool HasPlatformBuffer() const { return m_backendId != 0; }
    uint32 GetBackendId() const { return m_backendId; }

protected:
    explicit GpuBuffer(bool indices) : m_indices(indices) {}

private:
    std::vector<uint8> m_bytes;
    uint32 m_backendId = 0;
    bool m_indices;
    bool m_registered = false;   // known to the device, which rebuilds it after a loss
};

class VertexBuffer : public GpuBuffer {
public:
    VertexBuffer() : GpuBuffer(false) {}
    // Vertex-count form: count x stride bytes.
    bool Create(int32 vertexCount, int32 stride, const void* data) {
        if (vertexCount < 0 || stride <= 0) return false;
        m_stride = stride;
        return GpuBuffer::Create(static_cast<int32>(int64(vertexCount) * stride), data);
    }
    using GpuBuffer::Create;
    int32 GetStride() const { return m_stride; }

private:
    int32 m_stride = 0;
};

class IndexBuffer : public GpuBuffer {
public:
    IndexBuffer() : GpuBuffer(true) {}
    // 16-bit indices.
    bool CreateIndices(int32 count, const uint16* data) {
        if (count < 0) return false;
        return GpuBuffer::Create(count * 2, data);
    }
    int32 GetIndexCount() const { return GetSize() / 2; }
    const uint16* GetIndices() const { return reinterpret_cast<const uint16*>(GetData()); }
};

}  // namespace Video
