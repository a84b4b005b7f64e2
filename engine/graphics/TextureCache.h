#pragma once
// Textures named by resource path ("Textures/Wood.png"), loaded once and shared by every
// material and sprite sheet that names them. Files are looked up in the resource search
// directories (mods first, then the data folder). BMP files are read by the engine's own reader,
// PNG, TGA and JPEG through stb_image. A file that cannot be read is reported once (file and
// reason) and answers null from then on, so a missing texture costs one message, not one a frame.
// Main thread only.
#include <memory>
#include <string>
#include <unordered_map>

#include "system/String.h"
#include "system/Types.h"

#include "video/ImageBuffer.h"

namespace Graphics {

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    static TextureCache& Get();

    // The texture of a resource path; null when the file is missing or unreadable.
    Video::ImageBuffer* Load(const System::String& path);
    // Decodes an image file on disk into 0xAARRGGBB pixels, row 0 at the top.
    static bool Decode(const System::String& file, int32& width, int32& height, std::vector<uint32>& pixels,
                       System::String& error);

    int32 GetLoadedCount() const;
    // Drops every texture (tests; a mod change).
    void Clear() { m_textures.clear(); }

private:
    std::unordered_map<std::string, std::unique_ptr<Video::ImageBuffer>> m_textures;   // null: failed
};

}  // namespace Graphics
