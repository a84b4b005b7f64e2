/*
 * Keeps two square pictures of the map, the ground seen from above and the building footprints, as
 * pixel arrays with a texture for each. The arrays are the lasting copy: they are what is saved,
 * and the textures are filled from them after drawing, loading or a restore. RenderTerrain draws
 * the ground once into a temporary target and reads it back. FillRect changes footprint pixels and
 * sets a flag, and UploadFootprintsIfChanged later sends the whole picture, so many changes cost
 * one upload. Init or a load must set the size first.
 */
#include "game/terrain/OverlayTextures.h"

#include <algorithm>

#include "game/world/MapLimits.h"
#include "graphics/Camera.h"
#include "graphics/Renderer.h"
#include "graphics/Scene.h"
#include "io/Serializer.h"
#include "math/Quaternion.h"
#include "math/Transform.h"
#include "math/Vector4.h"
#include "video/Configuration.h"
#include "video/Context.h"
#include "video/Device.h"
#include "video/ImageBuffer.h"
#include "volume/Frustum.h"

OverlayTextures::OverlayTextures() = default;
// Defined here, where ImageBuffer is a complete type, as the owning pointers need that to delete
// their textures.
OverlayTextures::~OverlayTextures() = default;

// Clears only the footprints; the terrain pixels get their content from RenderTerrain or a load.
// No textures are made here.
void OverlayTextures::Init(int32 size) {
    m_size = std::clamp(size, 0, MapLimits::MaxMapSize);
    m_footprintPixels.SetCount(m_size * m_size);
    m_terrainPixels.SetCount(m_size * m_size);
    for (uint32& p : m_footprintPixels) p = 0;
}

// The rectangle is clipped to the map, so one partly or wholly outside is allowed. Rows are stored
// upside down: on a map of 256, y = 0 goes to pixel row 255.
void OverlayTextures::FillRect(uint32 colour, int32 x, int32 y, int32 w, int32 h) {
    int32 x0 = std::max(x, 0), y0 = std::max(y, 0);
    int32 x1 = std::min(x + w, m_size), y1 = std::min(y + h, m_size);
    if (m_footprintPixels.GetCount() < m_size * m_size) return;
    for (int32 row = y0; row < y1; ++row)
        for (int32 column = x0; column < x1; ++column) m_footprintPixels[(m_size - 1 - row) * m_size + column] = colour;
    m_footprintsChanged = true;
}

// Refuses a missing texture or an array that does not match the size, since the copy reads m_size
// * m_size pixels. The counter goes up for each copy tried, whether or not it succeeds.
bool OverlayTextures::Upload(Video::ImageBuffer* texture, const Collection::Array<uint32>& pixels) {
    if (!texture || pixels.GetCount() != m_size * m_size) return false;
    Video::Device& device = Video::Device::Get();
    device.Lock();
    bool ok = texture->CopyToTexture(pixels.GetData(), m_size, m_size);
    device.Unlock();
    ++m_uploads;
    return ok;
}

void OverlayTextures::UploadFootprintsIfChanged() {
    // Without textures the flag stays set, so the change is sent once they exist. Testing the
    // terrain texture is enough, because CreateTextures makes both together.
    if (!m_terrainTexture || !m_footprintsChanged) return;
    UploadFootprints();
    m_footprintsChanged = false;
}

void OverlayTextures::UploadTerrain() { Upload(m_terrainTexture.get(), m_terrainPixels); }
void OverlayTextures::UploadFootprints() { Upload(m_footprintTexture.get(), m_footprintPixels); }

void OverlayTextures::CreateTextures() {
    if (m_size <= 0) return;
    m_terrainTexture = std::make_unique<Video::ImageBuffer>();
    m_footprintTexture = std::make_unique<Video::ImageBuffer>();
    m_terrainTexture->Create(0, Video::ImageBuffer::UsageDynamic, Video::ImageBuffer::FormatColour32, 0, m_size, m_size, 1, 1, 1, 1);
    m_footprintTexture->Create(0, Video::ImageBuffer::UsageDynamic, Video::ImageBuffer::FormatColour32, 0, m_size, m_size, 1, 1, 1, 1);
}

// Returns false before touching the context when there is no size or a target cannot be created.
// After that point there is no early return, so the render targets and the shadow option are put
// back.
bool OverlayTextures::RenderTerrain(Video::Context& context, Graphics::Geometry* first, Graphics::Geometry* second) {
    if (m_size <= 0) return false;
    auto colour = std::make_unique<Video::ImageBuffer>();
    auto depth = std::make_unique<Video::ImageBuffer>();
    if (!colour->Create(0, Video::ImageBuffer::UsageRenderTarget, Video::ImageBuffer::FormatColour32, 0, m_size, m_size, 1, 1, 1, 1) ||
        !depth->Create(0, Video::ImageBuffer::UsageDepthTarget, Video::ImageBuffer::FormatDepth, 0, m_size, m_size, 1, 1, 1, 1))
        return false;

    // Straight down from height 100 over the map centre, the map's half extent on each side.
    float half = static_cast<float>(m_size / 2);
    Volume::Frustum frustum(0.0f, 512.0f, -half, half, half, -half);
    Graphics::Camera camera(frustum, Math::Transform3(), false);
    camera.SetCameraToWorld(Math::Transform(Math::Quaternion::FromYawPitch(0, -90), Math::Vector3(0, 0, 100)));
    context.SetCamera(camera.GetCameraToWorldMatrix(), camera.GetProjection());
    context.SetViewport(0, 0, m_size, m_size);
    context.Clear(1, 0xFF000000u, 1.0f, 0);

    Graphics::Renderer renderer;
    Graphics::Scene scene;
    Video::ImageBuffer *oldColour, *oldDepth, *oldDefaultColour, *oldDefaultDepth;
    // Both the current and the default targets are remembered, because both are replaced and must
    // be restored before the temporary ones are freed.
    context.GetRenderTarget(oldColour, oldDepth);
    context.GetDefaultRenderTarget(oldDefaultColour, oldDefaultDepth);
    context.SetDefaultRenderTarget(colour.get(), depth.get());
    context.SetRenderTarget(colour.get(), depth.get());
    // Pixels that no geometry covers keep this colour and end up in the stored picture.
    context.Clear(7, 0xFFFF00FFu, 1.0f, 0);
    // Fog starts beyond the camera's reach, so the picture has none.
    context.SetFog(1000.0f, 1001.0f, Math::Vector4(1, 1, 1, 1));
    context.SetUserPosition(Math::Vector4(0, 0, 1, 0));

    // Shadows would darken the picture by the time of day the game happened to start at.
    Video::Configuration& config = Video::Configuration::Get();
    int32 shadows = config.GetOption(Video::Configuration::OptionShadowQuality);
    // The configuration is shared by the whole program, so the old value must be written back
    // right after the draw.
    config.SetOption(Video::Configuration::OptionShadowQuality, 0);
    if (first) scene.AddGlobalObject(first);
    if (second) scene.AddGlobalObject(second);
    scene.Clean();
    renderer.Draw(context, 0.0f, scene, camera);
    if (second) scene.RemoveGlobalObject(second);
    if (first) scene.RemoveGlobalObject(first);
    config.SetOption(Video::Configuration::OptionShadowQuality, shadows);

    context.SetRenderTarget(oldColour, oldDepth);
    context.SetDefaultRenderTarget(oldDefaultColour, oldDefaultDepth);
    m_terrainPixels.SetCount(m_size * m_size);
    // Must happen before the target is freed below. The pixels read back here feed the terrain
    // texture, the save and a later restore.
    colour->CopyFromTexture(m_terrainPixels.GetData(), m_size, m_size);
    colour.reset();
    depth.reset();

    CreateTextures();
    UploadTerrain();
    UploadFootprints();
    context.Reset();
    return true;
}

// Loading reads into local arrays and takes them over once everything has been checked, so a
// failed load leaves the current pictures and size as they were.
bool OverlayTextures::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, SaveVersion);
    if (s.IsWriting()) {
        m_footprintPixels.Serialize(s, "footprints");
        // The two positions mark where the terrain picture lies in the written stream.
        m_pictureBegin = stream.GetPosition();
        m_terrainPixels.Serialize(s, "terrain");
        m_pictureEnd = stream.GetPosition();
        s.Serialize(m_size, "size");
        return !s.HasFailed();
    }
    Collection::Array<uint32> footprints, terrain;
    int32 size = 0;
    footprints.Serialize(s, "footprints");
    terrain.Serialize(s, "terrain");
    s.Serialize(size, "size");
    if (s.HasFailed()) return false;
    // The range of size is tested first, so size * size is not computed for a value that could
    // overflow.
    if (size < 0 || size > MapLimits::MaxMapSize || footprints.GetCount() != size * size ||
        terrain.GetCount() != size * size) {
        s.Fail(System::String::Format("overlay pictures: %i and %i pixels do not make two pictures of size %i",
                                      footprints.GetCount(), terrain.GetCount(), size));
        return false;
    }
    m_size = size;
    m_footprintPixels = std::move(footprints);
    m_terrainPixels = std::move(terrain);
    // Nothing is pending after a load: the footprints are uploaded below, or by RenderTerrain when
    // the ground is drawn later.
    m_footprintsChanged = false;
    if (!IsDrawnPicture(m_terrainPixels)) {
        // Saved by a run that draws nothing (headless) or before its first frame: no picture of
        // the ground came with it. The first frame that shows the world draws one; kept, the
        // blank would stay the map view's for as long as the town is played.
        m_terrainTexture.reset();
        m_footprintTexture.reset();
        return true;
    }
    CreateTextures();
    UploadTerrain();
    UploadFootprints();
    return true;
}

// Stops at the first pixel that differs from pixel 0. An empty picture counts as not drawn, so a
// saved size of 0 loads without textures.
bool OverlayTextures::IsDrawnPicture(const Collection::Array<uint32>& pixels) {
    // Ground seen from above is never one colour; a cleared or never drawn target is.
    for (int32 i = 1; i < pixels.GetCount(); ++i)
        if (pixels[i] != pixels[0]) return true;
    return false;
}

// The ImageBuffer objects are kept, so that RestoreTextures can recreate the same ones.
void OverlayTextures::ReleaseTextures() {
    if (m_footprintTexture) m_footprintTexture->Release();
    if (m_terrainTexture) m_terrainTexture->Release();
}

void OverlayTextures::RestoreTextures() {
    if (m_footprintTexture) m_footprintTexture->Recreate();
    if (m_terrainTexture) m_terrainTexture->Recreate();
    // Recreated textures are filled again from the pixel arrays. When there are no textures,
    // Upload returns without doing anything.
    UploadTerrain();
    UploadFootprints();
}
