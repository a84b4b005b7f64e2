/*
 * Stands in for a drawing device by counting requests and remembering the last draw and clear
 * colour. Textures and buffers take ids from one shared counter that starts at 1, so 0 stays free
 * to mean refusal. Uploads are counted but their data is not kept.
 */
#include "video/Backend.h"

#include "video/VideoLimits.h"

namespace Video {

int32 HeadlessBackend::GetWidth() const { return Limits::HeadlessWidth; }
int32 HeadlessBackend::GetHeight() const { return Limits::HeadlessHeight; }

uint32 HeadlessBackend::CreateTexture(int32 width, int32 height, int32) {
    if (width <= 0 || height <= 0) return 0;
    ++m_liveTextures;
    return m_nextId++;
}

bool HeadlessBackend::UploadTexture(uint32 id, const uint32*, int32, int32) {
    if (id == 0) return false;
    ++m_uploads;
    return true;
}

void HeadlessBackend::ReleaseTexture(uint32 id) {
    if (id != 0) --m_liveTextures;
}

// Zero bytes is accepted and gets an id, whereas a texture needs both sides above zero.
uint32 HeadlessBackend::CreateBuffer(int32 bytes, bool) {
    if (bytes < 0) return 0;
    ++m_liveBuffers;
    return m_nextId++;
}

bool HeadlessBackend::UploadBuffer(uint32 id, int32, const void*, int32) {
    if (id == 0) return false;
    ++m_uploads;
    return true;
}

void HeadlessBackend::ReleaseBuffer(uint32 id) {
    if (id != 0) --m_liveBuffers;
}

// Only bit 0 of flags reaches the colour: flags of 6 leave the frame as it was.
void HeadlessBackend::Clear(int32 flags, uint32 colour, float, int32) {
    if (flags & 1) m_clearColour = colour;
}

void HeadlessBackend::Submit(const DrawSubmission& draw) {
    ++m_submits;
    if (draw.instanceTransforms) ++m_instancedSubmits;
    // The pointers are only good during the call: keep the values.
    m_last = draw;
    m_last.vertices = nullptr;
    m_last.indices = nullptr;
    m_last.instanceTransforms = nullptr;
    m_last.instanceColours = nullptr;
    m_last.state = nullptr;
    // Copied by value, since m_last.state is null by now; a draw without state leaves the earlier
    // one here.
    if (draw.state) m_lastState = *draw.state;
}

bool HeadlessBackend::ReadFrame(uint32* pixels, int32 width, int32 height) {
    if (!pixels || width <= 0 || height <= 0) return false;
    // The 64-bit product keeps a size such as 65536 x 65536 from overflowing int32.
    for (int64 i = 0, n = int64(width) * height; i < n; ++i) pixels[i] = m_clearColour;
    return true;
}

void HeadlessBackend::Present() { ++m_presents; }

}  // namespace Video
