/*
 * Keeps each buffer's bytes in memory beside the backend's copy, so the backend side can be
 * dropped and rebuilt. Create sets the size and registers with the device once; Upload then writes
 * to both copies. PlatformDestruct releases only the backend buffer, and PlatformConstruct refills
 * a new one from m_bytes.
 */
#include "video/Buffers.h"

#include <cstring>

#include "video/Device.h"
#include "video/VideoLimits.h"

namespace Video {

GpuBuffer::~GpuBuffer() {
    if (m_registered) Device::Get().ForgetBuffer(this);
    PlatformDestruct();
}

bool GpuBuffer::Create(int32 bytes, const void* data) {
    if (bytes < 0 || bytes > (1 << 30)) return false;
    if (!m_registered) {
        Device::Get().RegisterBuffer(this);
        m_registered = true;
    }
    m_bytes.assign(size_t(bytes), 0);
    if (data && bytes > 0) std::memcpy(m_bytes.data(), data, size_t(bytes));
    if (m_backendId == 0) m_backendId = Device::Get().GetBackend().CreateBuffer(bytes, m_indices);
    else {
        Device::Get().GetBackend().ReleaseBuffer(m_backendId);
        m_backendId = Device::Get().GetBackend().CreateBuffer(bytes, m_indices);
    }
    // An id of 0 does not fail Create: the bytes are held, and PlatformConstruct can ask again.
    if (m_backendId != 0 && bytes > 0) Device::Get().GetBackend().UploadBuffer(m_backendId, 0, m_bytes.data(), bytes);
    return true;
}

bool GpuBuffer::Upload(int32 offset, const void* data, int32 bytes) {
    // Summed in 64 bits so a large offset cannot wrap. With 16 bytes held, offset 12 takes 4 bytes
    // but not 5.
    if (!data || offset < 0 || bytes < 0 || int64(offset) + bytes > int64(m_bytes.size())) return false;
    std::memcpy(m_bytes.data() + offset, data, size_t(bytes));
    if (m_backendId != 0) return Device::Get().GetBackend().UploadBuffer(m_backendId, offset, data, bytes);
    return true;
}

void GpuBuffer::PlatformDestruct() {
    if (m_backendId != 0) Device::Get().GetBackend().ReleaseBuffer(m_backendId);
    // Zero makes a repeated call harmless and lets PlatformConstruct create anew.
    m_backendId = 0;
}

bool GpuBuffer::PlatformConstruct() {
    if (m_backendId != 0) return true;
    m_backendId = Device::Get().GetBackend().CreateBuffer(GetSize(), m_indices);
    if (m_backendId == 0) return false;
    if (!m_bytes.empty()) Device::Get().GetBackend().UploadBuffer(m_backendId, 0, m_bytes.data(), GetSize());
    return true;
}

}  // namespace Video
