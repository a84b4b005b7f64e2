#pragma once
// The OpenGL 3.3 core drawing backend. It receives finished draws with their state from the
// video context and turns them into GL calls: one program (with a mode per material kind), one
// vertex array whose attributes follow the draw's named layout, streamed buffers for transient
// vertices and for instance placements. Runs on the main thread with the window's context
// current; created after the context and destroyed before it.
#include <unordered_map>
#include <vector>

#include "video/Backend.h"

namespace Sdl {

class GlVideo : public Video::Backend {
public:
    GlVideo();
    ~GlVideo() override;
    GlVideo(const GlVideo&) = delete;
    GlVideo& operator=(const GlVideo&) = delete;

    // Compiles the program and makes the buffers; false with the reason when GL refuses.
    bool Initialise(System::String& error);
    // The window's drawable size (after a resize) and how frames are shown.
    void SetSize(int32 width, int32 height);
    void SetPresent(void (*present)(void* user), void* user) {
        m_present = present;
        m_presentUser = user;
    }
    void SetCapabilities(const Video::Capabilities& caps) { m_capabilities = caps; }
    // The window's part of a display change (size, full screen, sync), done by the window
    // backend; false when it was refused.
    void SetWindowChanger(bool (*change)(void* user, const Video::DisplaySettings& settings), void* user) {
        m_changeWindow = change;
        m_changeWindowUser = user;
    }
    // How textures are sampled when drawn smaller than they are (-1 bilinear, 0 trilinear, n
    // anisotropic n): every texture filled from pixels takes it at once.
    void SetTextureFilter(int32 filter);
    int32 GetTextureFilter() const { return m_textureFilter; }
    void SetRunningMultisample(int32 level) { m_runningMultisample = level; }

    const char* GetName() const override { return "opengl"; }
    int32 GetWidth() const override { return m_width; }
    int32 GetHeight() const override { return m_height; }
    uint32 CreateTexture(int32 width, int32 height, int32 format) override;
    bool UploadTexture(uint32 id, const uint32* pixels, int32 width, int32 height) override;
    void ReleaseTexture(uint32 id) override;
    uint32 CreateBuffer(int32 bytes, bool indices) override;
    bool UploadBuffer(uint32 id, int32 offset, const void* data, int32 bytes) override;
    void ReleaseBuffer(uint32 id) override;
    void Clear(int32 flags, uint32 colour, float depth, int32 stencil) override;
    void Submit(const Video::DrawSubmission& draw) override;
    bool ReadFrame(uint32* pixels, int32 width, int32 height) override;
    bool ClearTarget(uint32 target, int32 flags, uint32 colour, float depth, int32 stencil) override;
    bool ReadTexture(uint32 id, uint32* pixels, int32 width, int32 height) override;
    void Present() override;
    bool GetCapabilities(Video::Capabilities& caps) const override;
    bool ApplyDisplay(const Video::DisplaySettings& settings) override;
    int32 GetRunningMultisample() const override { return m_runningMultisample; }
    // Whether a texture has the smaller levels that trilinear and anisotropic filtering read.
    bool HasMipmaps(uint32 id) const;

    int64 GetSkippedDraws() const { return m_skipped; }

private:
    struct Texture {
        uint32 name = 0;
        int32 width = 0, height = 0;
        bool filled = false;      // pixels were uploaded
        bool drawnInto = false;   // a draw target: its smaller levels would go stale
        bool mipmapped = false;
    };
    struct Buffer {
        uint32 name = 0;
        int32 bytes = 0;
        bool indices = false;
    };
    // A texture drawn into: its framebuffer with a depth buffer of its own, made on first use.
    struct Target {
        uint32 framebuffer = 0, depth = 0;
    };
    // Binds the framebuffer of a draw (0 the screen); false when the texture cannot be drawn into.
    bool BindTarget(uint32 texture, int32& height);
    void ReleaseTarget(uint32 texture);
    void ApplyState(const Video::DrawState& state, int32 targetHeight);
    void BindLayout(int32 layout, int32 stride, uint32 vertexBuffer);
    void BindInstances(const Video::DrawSubmission& draw);
    // Puts the filter into a texture's sampling (making its smaller levels when it takes them).
    void ApplyFilter(Texture& texture);

    int32 m_width = 0, m_height = 0;
    uint32 m_program = 0;
    uint32 m_vertexArray = 0;
    uint32 m_streamVertices = 0, m_streamIndices = 0, m_instanceBuffer = 0;
    uint32 m_whiteTexture = 0;
    int32 m_uniforms[24] = {};   // by Uniform (GlVideo.cpp)
    std::unordered_map<uint32, Texture> m_textures;
    std::unordered_map<uint32, Buffer> m_buffers;
    std::unordered_map<uint32, Target> m_targets;
    uint32 m_nextId = 1;
    std::vector<float> m_instanceScratch;
    Video::Capabilities m_capabilities;
    void (*m_present)(void*) = nullptr;
    void* m_presentUser = nullptr;
    bool (*m_changeWindow)(void*, const Video::DisplaySettings&) = nullptr;
    void* m_changeWindowUser = nullptr;
    int32 m_textureFilter = -1;
    int32 m_runningMultisample = 0;
    bool m_anisotropic = false;   // the driver filters anisotropically
    int64 m_skipped = 0;
    bool m_warnedTarget = false;   // a target could not be made
};

}  // namespace Sdl
