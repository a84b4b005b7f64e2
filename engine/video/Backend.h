#pragma once
// What a drawing backend does for the video layer. Everything the game reads back (screen
// size, texture pixels, buffer contents, per-frame counts) is kept by the portable video
// classes; a backend only creates, fills and draws. The headless backend draws nothing and
// records what it was asked, so tests can check counts and frames.
#include <vector>

#include "math/Matrix.h"
#include "math/Vector4.h"
#include "system/String.h"
#include "system/Types.h"
#include "video/DrawState.h"

namespace Video {

// Primitive kinds of a draw.
enum Primitive : int32 {
    PrimitiveTriangleList = 0,
    PrimitiveTriangleStrip = 1,
    PrimitiveLineList = 2,
};

// One draw call as the backend receives it.
struct DrawSubmission {
    int32 primitive = PrimitiveTriangleList;
    int32 vertexCount = 0;
    int32 indexCount = 0;      // 0 for a non-indexed draw
    int32 instanceCount = 1;
    int32 stride = 0;
    const void* vertices = nullptr;   // transient draws: the vertex bytes; buffer draws: null
    const uint16* indices = nullptr;
    // Buffer draws: the backend's buffers and where in them the draw starts.
    uint32 vertexBuffer = 0;
    uint32 indexBuffer = 0;
    int32 baseVertex = 0;
    int32 firstIndex = 0;
    // Instanced draws: one placement (applied after state->world) and one colour per
    // instance; null for a single draw.
    const Math::Matrix* instanceTransforms = nullptr;
    const Math::Vector4* instanceColours = nullptr;
    const DrawState* state = nullptr;   // never null once the context submits
};

// What the device can do, as the backend finds it (modes of the display, sampling, filtering).
struct Capabilities {
    struct Mode {
        int32 width = 0;
        int32 height = 0;
        int32 refresh = 60;
    };
    System::String interfaceName;
    System::String adapterName;
    std::vector<Mode> modes;
    int32 maxSamples = 1;
    int32 maxAnisotropy = 1;
};

// The display settings a backend puts into effect while it runs (the window, the mode, frame
// pacing, texture filtering). The smoothing level is not among them: it is chosen when the
// window's drawing surface is made, so a change waits for the next start.
struct DisplaySettings {
    int32 width = 0, height = 0;               // the full-screen mode
    int32 refresh = 0;                         // its rate in Hz; 0 takes any
    int32 windowWidth = 0, windowHeight = 0;   // the window when not full screen
    bool fullscreen = false;
    bool verticalSync = true;
    int32 textureFilter = 0;   // -1 bilinear, 0 trilinear, n > 0 anisotropic n
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* GetName() const = 0;
    virtual int32 GetWidth() const = 0;
    virtual int32 GetHeight() const = 0;

    // Textures and buffers are named by non-zero ids; 0 means the backend refused.
    virtual uint32 CreateTexture(int32 width, int32 height, int32 format) = 0;
    virtual bool UploadTexture(uint32 id, const uint32* pixels, int32 width, int32 height) = 0;
    virtual void ReleaseTexture(uint32 id) = 0;
    virtual uint32 CreateBuffer(int32 bytes, bool indices) = 0;
    virtual bool UploadBuffer(uint32 id, int32 offset, const void* data, int32 bytes) = 0;
    virtual void ReleaseBuffer(uint32 id) = 0;

    virtual void Clear(int32 flags, uint32 colour, float depth, int32 stencil) = 0;
    virtual void Submit(const DrawSubmission& draw) = 0;
    // The pixels of the current frame, row-major from the top, 0xAARRGGBB.
    virtual bool ReadFrame(uint32* pixels, int32 width, int32 height) = 0;
    virtual void Present() = 0;
    // Drawing into images: clears an image target (its colour, and the depth kept with it);
    // reads back what was drawn into one, row 0 at v = 0. False when the backend draws no
    // images (the video layer then keeps only the cleared colour).
    virtual bool ClearTarget(uint32, int32, uint32, float, int32) { return false; }
    virtual bool ReadTexture(uint32, uint32*, int32, int32) { return false; }
    // The real device's modes and limits; false when the backend has none to report.
    virtual bool GetCapabilities(Capabilities&) const { return false; }
    // Puts changed display settings into effect; false when the device refused them (it then
    // stays as it was).
    virtual bool ApplyDisplay(const DisplaySettings&) { return true; }
    // The smoothing level the frames are drawn with (0 none, n: n + 1 samples); -1 when the
    // backend draws nothing, so any level stands.
    virtual int32 GetRunningMultisample() const { return -1; }
};

// No window and no GPU: counts what it is given; the frame is the last clear colour.
class HeadlessBackend : public Backend {
public:
    const char* GetName() const override { return "headless"; }
    int32 GetWidth() const override;
    int32 GetHeight() const override;
    uint32 CreateTexture(int32 width, int32 height, int32 format) override;
    bool UploadTexture(uint32 id, const uint32* pixels, int32 width, int32 height) override;
    void ReleaseTexture(uint32 id) override;
    uint32 CreateBuffer(int32 bytes, bool indices) override;
    bool UploadBuffer(uint32 id, int32 offset, const void* data, int32 bytes) override;
    void ReleaseBuffer(uint32 id) override;
    void Clear(int32 flags, uint32 colour, float depth, int32 stencil) override;
    void Submit(const DrawSubmission& draw) override;
    bool ReadFrame(uint32* pixels, int32 width, int32 height) override;
    void Present() override;

    // What has been asked so far.
    const DrawSubmission& GetLastSubmission() const { return m_last; }
    const DrawState& GetLastState() const { return m_lastState; }
    int64 GetInstancedSubmitCount() const { return m_instancedSubmits; }
    int32 GetLiveTextureCount() const { return m_liveTextures; }
    int32 GetLiveBufferCount() const { return m_liveBuffers; }
    int64 GetSubmitCount() const { return m_submits; }
    int64 GetUploadCount() const { return m_uploads; }
    int64 GetPresentCount() const { return m_presents; }
    uint32 GetClearColour() const { return m_clearColour; }

private:
    uint32 m_nextId = 1;
    int32 m_liveTextures = 0;
    int32 m_liveBuffers = 0;
    int64 m_submits = 0;
    int64 m_instancedSubmits = 0;
    DrawSubmission m_last;
    DrawState m_lastState;
    int64 m_uploads = 0;
    int64 m_presents = 0;
    uint32 m_clearColour = 0xFF000000u;
};

}  // namespace Video
