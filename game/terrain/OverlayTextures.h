#pragma once
// The two size x size pictures of the world for the in-game map view: the terrain seen from
// above (rendered once per game) and the footprints buildings paint in their map colours. The
// pixels are kept here (and saved with the game); the textures are copies for drawing, refilled
// from the pixels whenever the video device comes back.
#include <memory>

#include "collection/Array.h"
#include "system/Types.h"

namespace IO { class Stream; }
namespace Video { class ImageBuffer; class Context; }
namespace Graphics { class Geometry; }

class OverlayTextures {
public:
    static constexpr int32 SaveVersion = 0;

    OverlayTextures();
    ~OverlayTextures();

    void Init(int32 size);
    // Paints map cells (columns x .. x + w - 1, rows y .. y + h - 1) of the footprint picture;
    // cells outside the picture are skipped.
    void FillRect(uint32 colour, int32 x, int32 y, int32 w, int32 h);
    void UploadFootprintsIfChanged();
    void UploadTerrain();
    void UploadFootprints();
    // Renders the terrain picture (the two objects, the terrain and its light, seen straight down
    // from above the map centre) and creates both textures.
    bool RenderTerrain(Video::Context& context, Graphics::Geometry* first, Graphics::Geometry* second);
    void CreateTextures();
    // The saved block; a block whose pixel counts do not match its size fails the stream and
    // leaves the pictures as they were. A saved terrain picture that is one colour throughout
    // (the game that wrote it drew nothing) is not shown: the first drawn frame renders one.
    bool Serialize(IO::Stream& stream);
    static bool IsDrawnPicture(const Collection::Array<uint32>& pixels);
    // Where the last write put the terrain picture (stream positions, end past the last byte; both
    // -1 before one). The graphics card draws that picture, so the game's hash leaves it out.
    int64 GetWrittenPictureBegin() const { return m_pictureBegin; }
    int64 GetWrittenPictureEnd() const { return m_pictureEnd; }
    void ReleaseTextures();
    void RestoreTextures();

    Video::ImageBuffer* GetTerrainTexture() const { return m_terrainTexture.get(); }
    Video::ImageBuffer* GetFootprintTexture() const { return m_footprintTexture.get(); }
    int32 GetSize() const { return m_size; }
    bool HaveFootprintsChanged() const { return m_footprintsChanged; }
    uint32 GetFootprintPixel(int32 column, int32 row) const { return m_footprintPixels[(m_size - 1 - row) * m_size + column]; }
    const Collection::Array<uint32>& GetTerrainPixels() const { return m_terrainPixels; }
    const Collection::Array<uint32>& GetFootprintPixels() const { return m_footprintPixels; }
    int32 GetUploadCount() const { return m_uploads; }

private:
    bool Upload(Video::ImageBuffer* texture, const Collection::Array<uint32>& pixels);

    bool m_footprintsChanged = false;
    int32 m_size = 0;
    std::unique_ptr<Video::ImageBuffer> m_terrainTexture;
    std::unique_ptr<Video::ImageBuffer> m_footprintTexture;
    Collection::Array<uint32> m_terrainPixels;
    Collection::Array<uint32> m_footprintPixels;
    int32 m_uploads = 0;
    int64 m_pictureBegin = -1;
    int64 m_pictureEnd = -1;
};
