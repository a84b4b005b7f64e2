/*
 * Loads textures by path and keeps one image for each normalised path. Load looks the key up,
 * searches the content directories, has Decode turn the file into 32-bit pixels and creates the
 * image from them. The cache owns the image and callers get a plain pointer. A failure is printed
 * to stderr and remembered as a null entry.
 */
#include "graphics/TextureCache.h"

#include <cstdio>
#include <vector>

#include <stb_image.h>

#include "io/FileSystem.h"
#include "object/ExternalFactory.h"
#include "system/Filename.h"
#include "video/ImageBuffer.h"
#include "video/VideoLimits.h"

namespace Graphics {

TextureCache::TextureCache() = default;
TextureCache::~TextureCache() = default;

TextureCache& TextureCache::Get() {
    // Never destroyed, like the device its textures live on.
    static TextureCache* cache = new TextureCache();
    return *cache;
}

int32 TextureCache::GetLoadedCount() const {
    int32 n = 0;
    // Failed loads leave null entries, which are not counted.
    for (const auto& entry : m_textures) n += entry.second != nullptr;
    return n;
}

bool TextureCache::Decode(const System::String& file, int32& width, int32& height, std::vector<uint32>& pixels,
                          System::String& error) {
    System::String lower = file.ToLower();
    if (lower.EndsWith(".bmp")) return Video::ImageBuffer::LoadImageFromFile(file, width, height, pixels, error);
    std::vector<uint8> bytes;
    if (!IO::FileSystem::ReadFile(file, IO::FileKinds::Image, bytes, &error)) return false;
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image return RGBA whatever the file stores; channels receives the
    // file's own count and is not used.
    stbi_uc* rgba = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!rgba) {
        error = System::String("not a readable image: ") + stbi_failure_reason();
        return false;
    }
    // Checked before the pixel array is sized; the decoded buffer has to be freed on this path
    // too.
    if (w <= 0 || h <= 0 || w > Video::Limits::MaxTextureSize || h > Video::Limits::MaxTextureSize) {
        stbi_image_free(rgba);
        error = System::String::Format("image size %ix%i out of range", w, h);
        return false;
    }
    width = w;
    height = h;
    pixels.resize(size_t(w) * size_t(h));
    for (size_t i = 0; i < pixels.size(); ++i) {
        const stbi_uc* p = rgba + 4 * i;
        // Repacks R, G, B, A bytes with alpha on top: 10 20 30 FF in hex becomes 0xFF102030.
        pixels[i] = uint32(p[3]) << 24 | uint32(p[0]) << 16 | uint32(p[1]) << 8 | uint32(p[2]);
    }
    stbi_image_free(rgba);
    return true;
}

Video::ImageBuffer* TextureCache::Load(const System::String& path) {
    System::String key = System::Filename::Normalize(path.str());
    auto found = m_textures.find(key.str());
    if (found != m_textures.end()) return found->second.get();
    // Indexing inserts the null entry at once, so every early return below leaves it behind, and
    // later calls return null without searching or printing again.
    std::unique_ptr<Video::ImageBuffer>& slot = m_textures[key.str()];

    System::String file;
    std::vector<System::String> directories;
    if (Object::ExternalFactory::_singleton) directories = Object::ExternalFactory::_singleton->GetSearchDirectories();
    else directories.push_back(IO::FileSystem::GetDataDirectory());
    // The first directory holding the file wins, so earlier directories override later ones.
    for (const System::String& dir : directories) {
        System::String candidate = dir + "/" + key;
        if (IO::FileSystem::Exists(candidate)) {
            file = candidate;
            break;
        }
    }
    if (file.IsEmpty()) {
        std::fprintf(stderr, "%s: texture not found in the content folders\n", key.c_str());
        return nullptr;
    }
    int32 width = 0, height = 0;
    std::vector<uint32> pixels;
    System::String error;
    if (!Decode(file, width, height, pixels, error)) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
        return nullptr;
    }
    auto image = std::make_unique<Video::ImageBuffer>();
    if (!image->Create(0, Video::ImageBuffer::UsageDynamic, Video::ImageBuffer::FormatColour32, 1, width, height, 1, 0,
                       0, 0, pixels.data())) {
        std::fprintf(stderr, "%s: the device refused a %ix%i texture\n", file.c_str(), width, height);
        return nullptr;
    }
    // Stored only after Create succeeds; until then the local pointer destroys a refused image.
    slot = std::move(image);
    return slot.get();
}

}  // namespace Graphics
