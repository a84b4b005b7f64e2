/*
 * Draws the engine's submissions through OpenGL with one shader program, whose uniforms select how
 * a material and a vertex layout are treated. Initialise must succeed, with a GL context current,
 * before anything is created or drawn. Textures and buffers are known outside by ids that map to
 * GL names, and a texture gains a framebuffer when it is first drawn into or cleared. Submit takes
 * a draw through BindTarget, ApplyState, BindInstances and BindLayout to the GL call, and Present
 * shows the frame and clears for the next. Rows count from the top in the engine and from the
 * bottom in GL, so viewports and pixels read back are turned over here.
 */
#include "backend/sdl/GlVideo.h"

#include <cstdio>
#include <cstring>

#include <epoxy/gl.h>

#include "backend/sdl/LeakCheck.h"
#include "system/String.h"
#include "video/Context.h"

namespace Sdl {

namespace {

// Material kinds the one program distinguishes.
enum Mode : int32 { ModeLit = 0, ModeUnlit = 1, ModeInterface = 2, ModeTextured = 3, ModeSky = 4, ModeFalling = 5 };

// The shaders compare uMode with plain numbers, so the enum and both shader sources must change
// together. A program not named here is drawn lit.
int32 ModeOf(int32 program) {
    switch (program) {
        case Video::ProgramInterface: return ModeInterface;
        case Video::ProgramParticle: return ModeTextured;
        case Video::ProgramPrecipitation: return ModeFalling;
        case Video::ProgramUnlit:
        case Video::ProgramEdge: return ModeUnlit;
        case Video::ProgramSky: return ModeSky;
        default: return ModeLit;
    }
}

// How the packed ground layouts are read: not ground, the ground itself, water, a ground patch.
enum Ground : int32 { GroundNone = 0, GroundChunk = 1, GroundWater = 2, GroundPatch = 3 };

// The shaders test these values as numbers too. They decide how normals and colours are unpacked,
// and ApplyState picks the position and uv scales from them.
int32 GroundOf(int32 layout) {
    switch (layout) {
        case Video::LayoutTerrain: return GroundChunk;
        case Video::LayoutWater: return GroundWater;
        case Video::LayoutTerrainPatch: return GroundPatch;
        default: return GroundNone;
    }
}

// These index m_uniforms and UniformNames alike, so a new uniform goes at the same place in both
// lists, before UCount.
enum Uniform : int32 {
    UWorld, UView, UProjection, UColour, UMaterialColour, UMode, UScreen, USunDirection, USunColour, UAmbient,
    UFog, UFogColour, UPositionScale, UTexture, UGround, UUvScale, UBlend, UHasBlend, URanges, UAtlas, UCount
};
static_assert(UCount <= 24, "GlVideo keeps room for every uniform");
const char* const UniformNames[UCount] = {"uWorld", "uView", "uProjection", "uColour", "uMaterialColour",
                                          "uMode", "uScreen", "uSunDirection", "uSunColour", "uAmbient",
                                          "uFog", "uFogColour", "uPositionScale", "uTexture", "uGround",
                                          "uUvScale", "uBlend", "uHasBlend", "uRanges", "uAtlas"};

// Attribute slots: 0 position, 1 normal, 2 colour, 3 uv, 4-7 instance placement rows, 8 instance colour.
const char* const VertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aRow0;
layout(location = 5) in vec4 aRow1;
layout(location = 6) in vec4 aRow2;
layout(location = 7) in vec4 aRow3;
layout(location = 8) in vec4 aInstanceColour;
layout(location = 9) in vec2 aAtlasUv;
uniform mat4 uWorld;
uniform mat4 uView;
uniform mat4 uProjection;
uniform int uMode;
uniform vec2 uScreen;
uniform vec3 uPositionScale;
uniform int uGround;
uniform vec2 uUvScale;
out vec4 vColour;
out vec2 vUv;
out vec3 vNormal;
out float vDistance;
out vec2 vAtlasUv;
void main() {
    vec4 colour = aColour;
    vec3 normal = aNormal;
    if (uGround == 1 || uGround == 3) normal = aNormal * 2.0 - 1.0;
    if (uGround == 2) {
        normal = vec3(0.0, 0.0, 1.0);
        colour = vec4(1.0, 1.0, 1.0, aNormal.z);
    }
    if (uGround == 3) colour = vec4(1.0, 1.0, 1.0, clamp(aColour.x / 255.0, 0.0, 1.0));
    vColour = colour * aInstanceColour;
    vUv = aUv * uUvScale;
    vAtlasUv = aAtlasUv * uUvScale;
    vec3 position = aPosition * uPositionScale;
    if (uMode == 2) {
        gl_Position = vec4(position.x / uScreen.x * 2.0 - 1.0, 1.0 - position.y / uScreen.y * 2.0, 0.0, 1.0);
        vNormal = vec3(0.0, 0.0, 1.0);
        vDistance = 0.0;
        return;
    }
    mat4 instance = transpose(mat4(aRow0, aRow1, aRow2, aRow3));
    mat4 model = uWorld * instance;
    if (uMode == 4) {
        // The dome turns with the view but never comes nearer: it sits on the far plane, around
        // the camera, behind everything drawn before or after it.
        vec3 direction = mat3(model) * position;
        vNormal = direction;
        vDistance = 0.0;
        gl_Position = (uProjection * vec4(mat3(uView) * direction, 1.0)).xyww;
        return;
    }
    vec4 world = model * vec4(position, 1.0);
    vNormal = mat3(model) * normal;
    vec4 camera = uView * world;
    vDistance = length(camera.xyz);
    gl_Position = uProjection * camera;
}
)";

// Order matters: the texture and blend map set the surface colour, then light multiplies it, and
// fog is mixed in last so that it is not darkened by the light. Ground chunks and water do not
// sample uTexture. Fog is off unless its end lies beyond its start; with 100 and 300, a point at
// distance 200 is half fogged, times the fog colour's alpha.
const char* const FragmentSource = R"(#version 330 core
in vec4 vColour;
in vec2 vUv;
in vec3 vNormal;
in float vDistance;
in vec2 vAtlasUv;
uniform vec4 uColour;
uniform vec4 uMaterialColour;
uniform int uMode;
uniform vec3 uSunDirection;
uniform vec4 uSunColour;
uniform vec4 uAmbient;
uniform vec2 uFog;
uniform vec4 uFogColour;
uniform sampler2D uTexture;
uniform sampler2D uBlend;
uniform sampler2D uAtlas;
uniform int uGround;
uniform int uHasBlend;
uniform vec4 uRanges;
out vec4 fragColour;
void main() {
    vec4 colour = vColour * uColour * uMaterialColour;
    if (uGround == 0) colour *= texture(uTexture, vUv);
    if (uGround == 3) {
        // A patch: its image, its edges softened by the atlas tile of its neighbours.
        colour *= texture(uTexture, vUv);
        colour.a *= texture(uAtlas, vAtlasUv).a;
    }
    if (uGround == 1 && uHasBlend == 1) {
        // The blend map: soil variation (blue), rock (green), openness to the sky (red).
        vec4 b = texture(uBlend, vUv);
        colour.rgb = mix(colour.rgb, colour.rgb * vec3(0.85, 0.78, 0.6), b.b);
        colour.rgb = mix(colour.rgb, vec3(0.46, 0.44, 0.41), b.g * 0.8);
        colour.rgb *= 0.55 + 0.45 * b.r;
    }
    if (uMode == 5) {
        // Drops fade out toward the far side of their box (the boxes repeat around the camera)
        // and right in front of the eye.
        colour.a *= clamp((vDistance + uRanges.x) * uRanges.y, 0.0, 1.0) * clamp((vDistance + uRanges.z) * uRanges.w, 0.0, 1.0);
    }
    if (uMode == 0) {
        vec3 n = normalize(vNormal);
        float light = max(dot(n, -uSunDirection), 0.0);
        colour.rgb *= uAmbient.rgb + uSunColour.rgb * light;
    }
    if (uMode == 4) {
        // Overhead the dome's own colour in the day's light; toward the horizon it meets the
        // fog, so the sky follows the month's and the weather's lighting like the far ground.
        vec3 light = clamp(uAmbient.rgb + uSunColour.rgb, 0.0, 1.0);
        float horizon = 1.0 - clamp(normalize(vNormal).z * 3.0, 0.0, 1.0);
        colour.rgb = mix(colour.rgb * light, uFogColour.rgb, horizon * uFogColour.a);
    }
    if (uMode != 2 && uMode != 4 && uFog.y > uFog.x) {
        float f = clamp((vDistance - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
        colour.rgb = mix(colour.rgb, uFogColour.rgb, f * uFogColour.a);
    }
    fragColour = colour;
}
)";

// Returns 0 on failure, with the driver's log in error and nothing left to free. On success the
// caller owns the shader.
GLuint Compile(GLenum kind, const char* source, System::String& error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        error = System::String("shader compile failed: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The GL driver builds and caches shader variants inside draw calls and frees them only when its
// module unloads, after the leak check has run (and without frame pointers, so no suppression
// can name it). What it allocates during a draw is the driver's, not ours to report.
struct [[maybe_unused]] DriverAllocations {
#if defined(STEADING_LEAK_CHECK)
    // The pair brackets a scope, so the object has to be a named local that lives across the draw
    // call. Without the leak check the struct is empty.
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
#endif
};

GLenum PrimitiveOf(int32 primitive) {
    switch (primitive) {
        case Video::PrimitiveTriangleStrip: return GL_TRIANGLE_STRIP;
        case Video::PrimitiveLineList: return GL_LINES;
        default: return GL_TRIANGLES;
    }
}

void UploadMatrix(GLint location, const Math::Matrix& m) {
    // Ours are row-major for column vectors: GL transposes them on the way in.
    glUniformMatrix4fv(location, 1, GL_TRUE, &m.m[0][0]);
}

}  // namespace

GlVideo::GlVideo() = default;

// The GL context must still be current here. Names that were not created are 0, which
// glDeleteBuffers ignores, so a half-finished Initialise can be cleaned up as well.
GlVideo::~GlVideo() {
    for (auto& t : m_targets) {
        glDeleteFramebuffers(1, &t.second.framebuffer);
        glDeleteRenderbuffers(1, &t.second.depth);
    }
    for (auto& t : m_textures) glDeleteTextures(1, &t.second.name);
    for (auto& b : m_buffers) glDeleteBuffers(1, &b.second.name);
    if (m_whiteTexture) glDeleteTextures(1, &m_whiteTexture);
    GLuint buffers[3] = {m_streamVertices, m_streamIndices, m_instanceBuffer};
    glDeleteBuffers(3, buffers);
    if (m_vertexArray) glDeleteVertexArrays(1, &m_vertexArray);
    if (m_program) glDeleteProgram(m_program);
}

// A false return may leave the program and other objects in the members; the destructor frees
// them.
bool GlVideo::Initialise(System::String& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, VertexSource, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, FragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vs);
    glAttachShader(m_program, fs);
    glLinkProgram(m_program);
    // An attached shader is only marked for deletion and goes away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(m_program, sizeof(log), nullptr, log);
        error = System::String("shader link failed: ") + log;
        return false;
    }
    m_anisotropic = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                    epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
    // A uniform the linker dropped as unused gets location -1, which the glUniform calls silently
    // ignore.
    for (int32 i = 0; i < UCount; ++i) m_uniforms[i] = glGetUniformLocation(m_program, UniformNames[i]);
    glUseProgram(m_program);
    // Sampler units are kept by the program, so setting them once is enough. The numbers must
    // agree with the glActiveTexture calls in ApplyState.
    glUniform1i(m_uniforms[UTexture], 0);
    glUniform1i(m_uniforms[UBlend], 1);
    glUniform1i(m_uniforms[UAtlas], 2);

    glGenVertexArrays(1, &m_vertexArray);
    // A core profile context refuses attribute setup and draws without a bound vertex array; this
    // one serves them all.
    glBindVertexArray(m_vertexArray);
    glGenBuffers(1, &m_streamVertices);
    glGenBuffers(1, &m_streamIndices);
    glGenBuffers(1, &m_instanceBuffer);

    // Draws without a texture sample plain white.
    const uint32 white = 0xFFFFFFFFu;
    glGenTextures(1, &m_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // GL keeps an error until it is asked for, so one test at the end covers the calls above.
    if (glGetError() != GL_NO_ERROR) {
        error = "the OpenGL context refused the engine's buffers";
        return false;
    }
    return true;
}

// At least 1 each way: a minimised window may report 0, and the interface shader divides by the
// screen size.
void GlVideo::SetSize(int32 width, int32 height) {
    m_width = width > 0 ? width : 1;
    m_height = height > 0 ? height : 1;
}

// The id returned is the engine's, not the GL name, and 0 means failure. Ids come from the counter
// that buffers use too, so a texture and a buffer do not share one.
uint32 GlVideo::CreateTexture(int32 width, int32 height, int32) {
    if (width <= 0 || height <= 0) return 0;
    Texture t;
    t.width = width;
    t.height = height;
    glGenTextures(1, &t.name);
    glBindTexture(GL_TEXTURE_2D, t.name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps, and a texture without them would count as
    // incomplete and sample black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    uint32 id = m_nextId++;
    m_textures[id] = t;
    return id;
}

// Replaces the whole image; the size must be the one the texture was created with.
bool GlVideo::UploadTexture(uint32 id, const uint32* pixels, int32 width, int32 height) {
    auto it = m_textures.find(id);
    if (it == m_textures.end() || !pixels || width != it->second.width || height != it->second.height) return false;
    glBindTexture(GL_TEXTURE_2D, it->second.name);
    // 0xAARRGGBB words are B, G, R, A bytes in memory; row 0 is v = 0.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    // ApplyFilter builds mipmaps only for filled textures, since before the first upload there is
    // nothing to shrink.
    it->second.filled = true;
    it->second.mipmapped = false;   // the smaller levels show the old pixels
    ApplyFilter(it->second);
    return true;
}

// Brings one texture in line with m_textureFilter: -1 means no mipmaps, 0 and 1 mean mipmaps
// alone, and a higher value is also the degree of anisotropy, where the driver offers it. Images
// drawn into go without mipmaps, because each draw would leave the smaller levels out of date.
void GlVideo::ApplyFilter(Texture& t) {
    const bool mipmaps = m_textureFilter >= 0 && t.filled && !t.drawnInto;
    glBindTexture(GL_TEXTURE_2D, t.name);
    if (mipmaps && !t.mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    // Switching mipmaps off clears the flag, so switching them on again builds the levels anew.
    t.mipmapped = mipmaps;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (m_anisotropic)
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                        mipmaps && m_textureFilter > 1 ? float(m_textureFilter) : 1.0f);
}

// Existing textures are updated at once; one created later picks up the setting at its first
// upload.
void GlVideo::SetTextureFilter(int32 filter) {
    if (filter < -1) filter = -1;
    if (filter == m_textureFilter) return;
    m_textureFilter = filter;
    for (auto& entry : m_textures) ApplyFilter(entry.second);
}

bool GlVideo::HasMipmaps(uint32 id) const {
    auto it = m_textures.find(id);
    return it != m_textures.end() && it->second.mipmapped;
}

// The window goes first: if it refuses the settings, the texture filter stays as it was and the
// caller gets false.
bool GlVideo::ApplyDisplay(const Video::DisplaySettings& settings) {
    if (m_changeWindow && !m_changeWindow(m_changeWindowUser, settings)) return false;
    SetTextureFilter(settings.textureFilter);
    return true;
}

void GlVideo::ReleaseTexture(uint32 id) {
    auto it = m_textures.find(id);
    if (it == m_textures.end()) return;
    // The framebuffer holds on to the texture and is found by the same id, so it goes first.
    ReleaseTarget(id);
    glDeleteTextures(1, &it->second.name);
    m_textures.erase(it);
}

// The contents are undefined until UploadBuffer fills them. A size of 0 is accepted, a negative
// one gives id 0.
uint32 GlVideo::CreateBuffer(int32 bytes, bool indices) {
    if (bytes < 0) return 0;
    Buffer b;
    b.bytes = bytes;
    b.indices = indices;
    glGenBuffers(1, &b.name);
    // Index buffers are filled through the array target too: the element binding belongs to the
    // vertex array and must only change at draw time.
    glBindBuffer(GL_ARRAY_BUFFER, b.name);
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STATIC_DRAW);
    uint32 id = m_nextId++;
    m_buffers[id] = b;
    return id;
}

bool GlVideo::UploadBuffer(uint32 id, int32 offset, const void* data, int32 bytes) {
    auto it = m_buffers.find(id);
    // The sum is made in 64 bits: an offset and a size of 2000000000 each would overflow int32 and
    // could slip past the test.
    if (it == m_buffers.end() || !data || offset < 0 || bytes < 0 || offset + int64(bytes) > it->second.bytes)
        return false;
    glBindBuffer(GL_ARRAY_BUFFER, it->second.name);
    glBufferSubData(GL_ARRAY_BUFFER, offset, bytes, data);
    return true;
}

void GlVideo::ReleaseBuffer(uint32 id) {
    auto it = m_buffers.find(id);
    if (it == m_buffers.end()) return;
    glDeleteBuffers(1, &it->second.name);
    m_buffers.erase(it);
}

void GlVideo::Clear(int32 flags, uint32 colour, float depth, int32 stencil) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m_width, m_height);
    // glClear obeys the scissor and the write masks, so what the last draw left behind would limit
    // the clear. ApplyState sets the scissor and the depth mask again for the next draw.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GLbitfield mask = 0;
    if (flags & 1) {
        // The colour is 0xAARRGGBB: 0xFF336699 clears to red 0.2, green 0.4, blue 0.6 and alpha 1.
        glClearColor(float((colour >> 16) & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f,
                     float(colour & 0xFF) / 255.0f, float(colour >> 24) / 255.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & 2) {
        glClearDepth(depth);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & 4) {
        glClearStencil(stencil);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    if (mask) glClear(mask);
}

// Makes a texture, or the screen for 0, the place where draws land, and reports its height for
// turning y over. The framebuffer is built on first use and kept in m_targets. On false nothing
// may be drawn, as the screen can be the one bound.
bool GlVideo::BindTarget(uint32 texture, int32& height) {
    height = m_height;
    if (texture == 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return true;
    }
    auto tex = m_textures.find(texture);
    if (tex == m_textures.end()) return false;
    height = tex->second.height;
    // The mark stays once set, even after a later upload, and it makes ApplyFilter drop the
    // mipmaps.
    if (!tex->second.drawnInto) {
        tex->second.drawnInto = true;
        ApplyFilter(tex->second);
    }
    auto found = m_targets.find(texture);
    if (found != m_targets.end()) {
        glBindFramebuffer(GL_FRAMEBUFFER, found->second.framebuffer);
        return true;
    }
    Target t;
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex->second.name, 0);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    // An image gets its own depth and stencil of the same size, so draws into it test against each
    // other and not against the screen.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, tex->second.width, tex->second.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    // A refused target is not stored, so the next draw tries again, but the message is printed
    // once.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &t.framebuffer);
        glDeleteRenderbuffers(1, &t.depth);
        if (!m_warnedTarget) std::fprintf(stderr, "steading: the GL driver cannot draw into an image; such draws are skipped\n");
        m_warnedTarget = true;
        return false;
    }
    m_targets[texture] = t;
    return true;
}

void GlVideo::ReleaseTarget(uint32 texture) {
    auto found = m_targets.find(texture);
    if (found == m_targets.end()) return;
    glDeleteFramebuffers(1, &found->second.framebuffer);
    glDeleteRenderbuffers(1, &found->second.depth);
    m_targets.erase(found);
}

// The screen is refused here, as Clear handles it. Afterwards the screen is bound again, so code
// that does not bind a target itself still reaches it.
bool GlVideo::ClearTarget(uint32 target, int32 flags, uint32 colour, float depth, int32 stencil) {
    int32 height = 0;
    if (target == 0 || !BindTarget(target, height)) return false;
    // The lookup cannot add an entry, because BindTarget has just found this id.
    const int32 width = m_textures[target].width;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GLbitfield mask = 0;
    if (flags & Video::ClearColour) {
        glClearColor(float((colour >> 16) & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f,
                     float(colour & 0xFF) / 255.0f, float(colour >> 24) / 255.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & Video::ClearDepth) {
        glClearDepth(depth);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & Video::ClearStencil) {
        glClearStencil(stencil);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    if (mask) glClear(mask);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// Works for textures that already have a framebuffer. The test comes before BindTarget, which
// would otherwise build one and mark a plain texture as drawn into.
bool GlVideo::ReadTexture(uint32 id, uint32* pixels, int32 width, int32 height) {
    auto tex = m_textures.find(id);
    if (!pixels || tex == m_textures.end() || width != tex->second.width || height != tex->second.height ||
        m_targets.find(id) == m_targets.end())
        return false;
    int32 h = 0;
    if (!BindTarget(id, h)) return false;
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Drawn like the screen, bottom row first in GL: turned so that row 0 is the picture's top.
    std::vector<uint32> row(static_cast<size_t>(width));
    // Swaps rows from both ends toward the middle: with 5 rows, 0 trades with 4 and 1 with 3, and
    // row 2 stays.
    for (int32 y = 0; y < height / 2; ++y) {
        uint32* a = pixels + size_t(y) * size_t(width);
        uint32* b = pixels + size_t(height - 1 - y) * size_t(width);
        std::memcpy(row.data(), a, size_t(width) * 4);
        std::memcpy(a, b, size_t(width) * 4);
        std::memcpy(b, row.data(), size_t(width) * 4);
    }
    return glGetError() == GL_NO_ERROR;
}

// Sets up fixed GL state, uniforms and textures for one draw. It sets them afresh every time and
// relies on nothing from the draw before, apart from the program that Initialise made current.
void GlVideo::ApplyState(const Video::DrawState& state, int32 targetHeight) {
    const int32* v = state.viewport;
    int32 w = v[2] > 0 ? v[2] : m_width, h = v[3] > 0 ? v[3] : m_height;
    // GL measures from the bottom: in a target 600 high, a viewport at y 10 and 100 high starts at
    // 600 - 110 = 490.
    glViewport(v[0], targetHeight - (v[1] + h), w, h);
    if (state.scissorEnabled) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(state.scissor[0], targetHeight - (state.scissor[1] + state.scissor[3]), state.scissor[2], state.scissor[3]);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    const bool sky = state.program == Video::ProgramSky;
    if (state.depthTest || sky) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    // The vertex shader puts the sky at depth exactly 1, the value Present clears to, so a strict
    // less-than test would reject it.
    glDepthFunc(GL_LEQUAL);
    // The sky only fills what nothing nearer has covered, and never hides what follows it.
    glDepthMask(state.depthWrite && !sky ? GL_TRUE : GL_FALSE);
    // Shapes are built for either winding; one-sided materials still show both faces rather
    // than risk losing a wall to a mirrored placement.
    glDisable(GL_CULL_FACE);
    switch (state.blend) {
        case Video::BlendAlpha:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that an image collects coverage: a half-transparent
            // draw on an empty image leaves alpha 0.5, where the colour factors would leave 0.25.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case Video::BlendAdditive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        default: glDisable(GL_BLEND); break;
    }
    int32 mode = ModeOf(state.program);
    glUniform1i(m_uniforms[UMode], mode);
    // This is the viewport's size, not the window's, so interface positions count from the
    // viewport's top left corner.
    glUniform2f(m_uniforms[UScreen], float(w), float(h));
    UploadMatrix(m_uniforms[UWorld], state.world);
    UploadMatrix(m_uniforms[UView], state.view);
    UploadMatrix(m_uniforms[UProjection], state.projection);
    glUniform4f(m_uniforms[UColour], state.colour.x, state.colour.y, state.colour.z, state.colour.w);
    glUniform4f(m_uniforms[UMaterialColour], state.materialColour.x, state.materialColour.y, state.materialColour.z,
                state.materialColour.w);
    glUniform3f(m_uniforms[USunDirection], state.sunDirection.x, state.sunDirection.y, state.sunDirection.z);
    glUniform4f(m_uniforms[USunColour], state.sunColour.x, state.sunColour.y, state.sunColour.z, state.sunColour.w);
    glUniform4f(m_uniforms[UAmbient], state.ambient.x, state.ambient.y, state.ambient.z, state.ambient.w);
    glUniform2f(m_uniforms[UFog], state.fogStart, state.fogEnd);
    glUniform4f(m_uniforms[URanges], state.ranges.x, state.ranges.y, state.ranges.z, state.ranges.w);
    glUniform4f(m_uniforms[UFogColour], state.fogColour.x, state.fogColour.y, state.fogColour.z, state.fogColour.w);
    const int32 ground = GroundOf(state.layout);
    bool edge = state.layout == Video::LayoutEdgeFill || state.layout == Video::LayoutEdgeBand;
    // Packed layouts store positions as 16-bit integers, and this scale brings them back to world
    // units. An edge vertex stored as 384 lies at 384 / 256 = 1.5.
    if (edge) glUniform3f(m_uniforms[UPositionScale], 1.0f / 256.0f, 1.0f / 256.0f, 1.0f / 256.0f);
    else if (ground == GroundWater)
        glUniform3f(m_uniforms[UPositionScale], 1.0f / Video::WaterPositionUnits, 1.0f / Video::WaterPositionUnits,
                    1.0f / Video::TerrainHeightUnits);
    else if (ground != GroundNone) glUniform3f(m_uniforms[UPositionScale], 1.0f, 1.0f, 1.0f / Video::TerrainHeightUnits);
    else glUniform3f(m_uniforms[UPositionScale], 1.0f, 1.0f, 1.0f);
    glUniform1i(m_uniforms[UGround], ground);
    // Ground uvs are packed integers too, and precipitation uvs are raw bytes, where 255 has to
    // become 1.
    const float uvScale = ground == GroundPatch                          ? 1.0f / Video::TerrainPatchUvUnits
                          : ground != GroundNone                           ? 1.0f / Video::TerrainUvUnits
                          : state.layout == Video::LayoutPrecipitation ? 1.0f / 255.0f
                                                                       : 1.0f;
    glUniform2f(m_uniforms[UUvScale], uvScale, uvScale);
    auto blend = ground == GroundChunk && state.textures[Video::TerrainBlendStage]
                     ? m_textures.find(state.textures[Video::TerrainBlendStage])
                     : m_textures.end();
    // The shader needs to be told: white in place of a missing blend map would read as full rock
    // and soil, not as no change.
    glUniform1i(m_uniforms[UHasBlend], blend != m_textures.end() ? 1 : 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, blend != m_textures.end() ? blend->second.name : m_whiteTexture);
    auto atlas = ground == GroundPatch && state.textures[Video::TerrainPatchAtlasStage]
                     ? m_textures.find(state.textures[Video::TerrainPatchAtlasStage])
                     : m_textures.end();
    glActiveTexture(GL_TEXTURE2);
    // White has alpha 1, so a patch without an atlas keeps its edges unsoftened.
    glBindTexture(GL_TEXTURE_2D, atlas != m_textures.end() ? atlas->second.name : m_whiteTexture);
    // Unit 0 comes last and stays active, so methods that bind a texture just to edit it leave
    // units 1 and 2 alone.
    glActiveTexture(GL_TEXTURE0);
    auto t = state.textures[0] ? m_textures.find(state.textures[0]) : m_textures.end();
    // An id of 0 or of a released texture draws with plain white.
    glBindTexture(GL_TEXTURE_2D, t != m_textures.end() ? t->second.name : m_whiteTexture);
}

// Tells GL where each attribute lies in a vertex. Offsets are in bytes and have to match the
// engine's vertex structures. Slots 4 to 8 belong to BindInstances and are left alone.
void GlVideo::BindLayout(int32 layout, int32 stride, uint32 vertexBuffer) {
    // glVertexAttribPointer records the array buffer bound at the time of the call, so this must
    // come first.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // A slot left on from the previous layout would go on reading from that draw's buffer.
    for (GLuint a = 0; a < 4; ++a) glDisableVertexAttribArray(a);
    auto attrib = [&](GLuint slot, GLint size, GLenum type, GLboolean normalised, int32 offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, size, type, normalised, stride, reinterpret_cast<const void*>(intptr_t(offset)));
    };
    // Defaults for what a layout lacks.
    glVertexAttrib3f(1, 0.0f, 0.0f, 1.0f);
    glVertexAttrib4f(2, 1.0f, 1.0f, 1.0f, 1.0f);
    glVertexAttrib2f(3, 0.0f, 0.0f);
    glDisableVertexAttribArray(9);
    glVertexAttrib2f(9, 0.0f, 0.0f);
    switch (layout) {
        case Video::LayoutMesh:
            attrib(0, 3, GL_FLOAT, GL_FALSE, 0);
            attrib(1, 3, GL_FLOAT, GL_FALSE, 12);
            // GL_BGRA as the size makes GL swap the bytes of a 0xAARRGGBB colour into red, green,
            // blue, alpha order.
            attrib(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 24);
            break;
        case Video::LayoutInterfaceQuad:
            attrib(0, 3, GL_FLOAT, GL_FALSE, 0);
            attrib(3, 2, GL_FLOAT, GL_FALSE, 12);
            attrib(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 20);
            break;
        case Video::LayoutParticle:
            attrib(0, 3, GL_FLOAT, GL_FALSE, 0);
            attrib(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 12);
            attrib(3, 2, GL_FLOAT, GL_FALSE, 16);
            break;
        case Video::LayoutEdgeFill:
        case Video::LayoutEdgeBand:
            attrib(0, 3, GL_SHORT, GL_FALSE, 0);
            break;
        case Video::LayoutTerrain:
        case Video::LayoutWater:
            attrib(0, 3, GL_SHORT, GL_FALSE, 0);
            attrib(3, 2, GL_SHORT, GL_FALSE, 8);
            // The bytes arrive as 0 to 1. For terrain the shader stretches them to a normal from
            // -1 to 1; for water it takes the third one as the opacity.
            attrib(1, 3, GL_UNSIGNED_BYTE, GL_TRUE, 12);
            break;
        case Video::LayoutTerrainPatch:
            attrib(0, 3, GL_SHORT, GL_FALSE, 0);
            // Not normalised, so it reaches the shader as aColour.x from 0 to 255 and is divided
            // there.
            attrib(2, 1, GL_SHORT, GL_FALSE, 6);   // alpha, 0-255
            attrib(3, 2, GL_SHORT, GL_FALSE, 8);
            attrib(9, 2, GL_SHORT, GL_FALSE, 12);
            attrib(1, 3, GL_UNSIGNED_BYTE, GL_TRUE, 16);
            break;
        case Video::LayoutPrecipitation:
            attrib(0, 3, GL_FLOAT, GL_FALSE, 0);
            // Left unnormalised, since ApplyState sets uUvScale to 1/255 for this layout;
            // normalising here as well would shrink the uvs twice.
            attrib(3, 2, GL_UNSIGNED_BYTE, GL_FALSE, 16);
            break;
        default:
            attrib(0, 3, GL_FLOAT, GL_FALSE, 0);
            break;
    }
}

// Gives the shader a placement and a colour per instance. A draw without transforms turns the
// arrays off and uses constant values, the identity and white, so that the same shader serves
// both. With transforms, the arrays must hold instanceCount entries.
void GlVideo::BindInstances(const Video::DrawSubmission& draw) {
    if (!draw.instanceTransforms) {
        for (GLuint a = 4; a <= 8; ++a) glDisableVertexAttribArray(a);
        glVertexAttrib4f(4, 1, 0, 0, 0);
        glVertexAttrib4f(5, 0, 1, 0, 0);
        glVertexAttrib4f(6, 0, 0, 1, 0);
        glVertexAttrib4f(7, 0, 0, 0, 1);
        glVertexAttrib4f(8, 1, 1, 1, 1);
        return;
    }
    // Placement rows then colour, 20 floats an instance, refilled for each draw.
    const int32 n = draw.instanceCount;
    m_instanceScratch.resize(size_t(n) * 20);
    for (int32 i = 0; i < n; ++i) {
        float* out = m_instanceScratch.data() + size_t(i) * 20;
        // The rows are copied as they stand. The shader's mat4 takes them as columns and
        // transposes them back, as GL_TRUE does for the uniform matrices.
        std::memcpy(out, &draw.instanceTransforms[i].m[0][0], 16 * sizeof(float));
        const Math::Vector4 c = draw.instanceColours ? draw.instanceColours[i] : Math::Vector4(1, 1, 1, 1);
        out[16] = c.x;
        out[17] = c.y;
        out[18] = c.z;
        out[19] = c.w;
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    // Giving the buffer new storage lets the driver keep the old contents for draws still under
    // way instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_instanceScratch.size() * sizeof(float)), m_instanceScratch.data(),
                 GL_STREAM_DRAW);
    for (GLuint a = 4; a <= 8; ++a) {
        glEnableVertexAttribArray(a);
        // The five slots start at bytes 0, 16, 32, 48 and 64 of an 80-byte record.
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, 20 * sizeof(float),
                              reinterpret_cast<const void*>(intptr_t((a - 4) * 4 * sizeof(float))));
        // Divisor 1 moves these slots on once per instance. The slots of BindLayout keep 0 and
        // move with every vertex.
        glVertexAttribDivisor(a, 1);
    }
}

// Draws either from memory given with the call, copied into the stream buffers, or from stored
// buffers named by id. An empty draw is dropped quietly, while one whose target or buffers cannot
// be used adds to m_skipped. The target is bound first, because ApplyState needs its height.
void GlVideo::Submit(const Video::DrawSubmission& draw) {
    if (!draw.state || draw.vertexCount <= 0) return;
    const Video::DrawState& state = *draw.state;
    int32 targetHeight = m_height;
    if (!BindTarget(state.renderTarget, targetHeight)) {
        // The screen must never show a draw meant for an image.
        ++m_skipped;
        return;
    }
    glBindVertexArray(m_vertexArray);
    ApplyState(state, targetHeight);
    BindInstances(draw);
    GLenum mode = PrimitiveOf(draw.primitive);
    // Plain draws go through the instanced calls too, as one instance.
    GLsizei instances = draw.instanceCount > 0 ? draw.instanceCount : 1;
    if (draw.vertices) {
        glBindBuffer(GL_ARRAY_BUFFER, m_streamVertices);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(draw.vertexCount) * draw.stride, draw.vertices, GL_STREAM_DRAW);
        BindLayout(state.layout, draw.stride, m_streamVertices);
        if (draw.indices && draw.indexCount > 0) {
            // The element buffer binding is part of the vertex array, so it has to be made after
            // that array is bound.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_streamIndices);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(draw.indexCount) * 2, draw.indices, GL_STREAM_DRAW);
            DriverAllocations driver;
            glDrawElementsInstanced(mode, draw.indexCount, GL_UNSIGNED_SHORT, nullptr, instances);
        } else {
            DriverAllocations driver;
            glDrawArraysInstanced(mode, 0, draw.vertexCount, instances);
        }
        return;
    }
    // Stored draws need both buffers; an id that is 0 or released is not found.
    auto vb = m_buffers.find(draw.vertexBuffer);
    auto ib = m_buffers.find(draw.indexBuffer);
    if (vb == m_buffers.end() || ib == m_buffers.end() || draw.indexCount <= 0) {
        ++m_skipped;
        return;
    }
    BindLayout(state.layout, draw.stride, vb->second.name);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib->second.name);
    DriverAllocations driver;
    // firstIndex counts 16-bit indices, so 300 becomes byte 600. baseVertex is added to each
    // index, which lets shapes numbered from 0 share one vertex buffer.
    glDrawElementsInstancedBaseVertex(mode, draw.indexCount, GL_UNSIGNED_SHORT,
                                      reinterpret_cast<const void*>(intptr_t(draw.firstIndex) * 2), instances,
                                      draw.baseVertex);
}

// Call it before Present, which hands the back buffer over and clears it. The size must be exactly
// the current one.
bool GlVideo::ReadFrame(uint32* pixels, int32 width, int32 height) {
    if (!pixels || width != m_width || height != m_height) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    // GL reads bottom row first; ours start at the top.
    std::vector<uint32> row(static_cast<size_t>(width));
    // The middle row of an odd height is its own mirror and needs no swap.
    for (int32 y = 0; y < height / 2; ++y) {
        uint32* a = pixels + size_t(y) * size_t(width);
        uint32* b = pixels + size_t(height - 1 - y) * size_t(width);
        std::memcpy(row.data(), a, size_t(width) * 4);
        std::memcpy(a, b, size_t(width) * 4);
        std::memcpy(b, row.data(), size_t(width) * 4);
    }
    return glGetError() == GL_NO_ERROR;
}

// Swapping is left to the callback; without one, the frame is just cleared.
void GlVideo::Present() {
    if (m_present) m_present(m_presentUser);
    // A swapped back buffer holds nothing defined: the next frame starts from a clean colour
    // and depth, or last frame's depth would hide whatever moved.
    Clear(Video::ClearColour | Video::ClearDepth | Video::ClearStencil, 0xFF000000u, 1.0f, 0);
}

// An empty mode list means the capabilities were not filled in; caps is then left untouched.
bool GlVideo::GetCapabilities(Video::Capabilities& caps) const {
    if (m_capabilities.modes.empty()) return false;
    caps = m_capabilities;
    return true;
}

}  // namespace Sdl
