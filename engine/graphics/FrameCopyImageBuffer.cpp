/*
 * Reads the shown frame straight into this buffer's own pixels, so the buffer must already be
 * created at the device's size.
 */
#include "graphics/FrameCopyImageBuffer.h"

#include "video/Device.h"

namespace Graphics {

bool FrameCopyImageBuffer::CopyFrame() {
    Video::Device& device = Video::Device::Get();
    if (!IsCreated() || GetWidth() != device.GetWidth() || GetHeight() != device.GetHeight()) return false;
    return device.GetBackend().ReadFrame(GetPixels(), GetWidth(), GetHeight());
}

}  // namespace Graphics
