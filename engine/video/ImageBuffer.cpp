/*
 * Keeps a picture twice, as 32-bit pixels in memory and as a texture on the device's current
 * backend, and moves pictures to and from BMP files. Create must succeed in sizing the pixels
 * before copies or Recreate can work. Data flows from the memory copy to the backend through
 * Upload; only reading back a render target goes the other way. A backend id of 0 marks the
 * texture as absent, which lets Release and Recreate drop and rebuild it without losing the
 * pixels.
 */
#include "video/ImageBuffer.h"

#include <cstdio>
#include <cstring>

#include "io/FileSystem.h"
#include "system/Filename.h"
#include "video/Device.h"
#include "video/VideoLimits.h"

namespace Video {

ImageBuffer::~ImageBuffer() {
    // Leaves the device's list first, so the device keeps no pointer to a destroyed buffer.
    if (m_registered) Device::Get().ForgetImage(this);
    Release();
}

bool ImageBuffer::Create(int32 imageType, int32 usage, int32 format, int32 levels, int32 width, int32 height,
                         int32 filter, int32 addressU, int32 addressV, int32 addressW, const uint32* data) {
    // Checked before anything changes: a refused size leaves an earlier image and its texture
    // intact.
    if (width <= 0 || height <= 0 || width > Limits::MaxTextureSize || height > Limits::MaxTextureSize) return false;
    // The old texture must go before the new size is stored. Upload makes a texture only when the
    // id is 0, so a kept id would receive pixels of another size.
    Release();
    // Creating again on the same object must not enter it in the device's list twice.
    if (!m_registered) {
        Device::Get().RegisterImage(this);
        m_registered = true;
    }
    m_imageType = imageType;
    m_usage = usage;
    m_format = format;
    m_levels = levels;
    m_filter = filter;
    m_address[0] = addressU;
    m_address[1] = addressV;
    m_address[2] = addressW;
    m_width = width;
    m_height = height;
    m_pixels.assign(size_t(width) * size_t(height), 0u);
    if (data) std::memcpy(m_pixels.data(), data, m_pixels.size() * sizeof(uint32));
    // A false here comes from the backend; size and pixels are already kept, so Recreate can try
    // again.
    return Upload();
}

bool ImageBuffer::Upload() {
    Backend& backend = Device::Get().GetBackend();
    if (m_backendId == 0) m_backendId = backend.CreateTexture(m_width, m_height, m_format);
    if (m_backendId == 0) return false;
    return backend.UploadTexture(m_backendId, m_pixels.data(), m_width, m_height);
}

bool ImageBuffer::CopyToTexture(const uint32* pixels, int32 width, int32 height) {
    // The width test catches a buffer that was never created, whose 0 x 0 would otherwise match a
    // 0 x 0 request.
    if (!pixels || width != m_width || height != m_height || m_width <= 0) return false;
    std::memcpy(m_pixels.data(), pixels, m_pixels.size() * sizeof(uint32));
    if (m_backendId == 0) return false;   // released: the pixels wait for Recreate
    return Device::Get().GetBackend().UploadTexture(m_backendId, m_pixels.data(), m_width, m_height);
}

bool ImageBuffer::CopyFromTexture(uint32* pixels, int32 width, int32 height) const {
    if (!pixels || width != m_width || height != m_height || m_width <= 0) return false;
    // A target a backend drew into holds the drawing; otherwise what was cleared or copied in.
    if (m_usage == UsageRenderTarget && m_backendId != 0 &&
        Device::Get().GetBackend().ReadTexture(m_backendId, pixels, width, height))
        return true;
    // Also reached when the backend could not read the target, so the caller then gets the kept
    // pixels.
    std::memcpy(pixels, m_pixels.data(), m_pixels.size() * sizeof(uint32));
    return true;
}

// Changes only the kept pixels; the backend sees the colour after UploadPixels or Recreate.
void ImageBuffer::Fill(uint32 colour) {
    for (uint32& p : m_pixels) p = colour;
}

// The id belongs to the backend that issued it, so this must run while that backend is still
// current. Zeroing it makes a second call do nothing.
void ImageBuffer::Release() {
    if (m_backendId != 0) Device::Get().GetBackend().ReleaseTexture(m_backendId);
    m_backendId = 0;
}

bool ImageBuffer::Recreate() {
    if (m_width <= 0) return false;
    return Upload();
}

namespace {
// BMP fields are little-endian; writing byte by byte gives that on any host: 0x0102 becomes 02 01.
void Put16(uint8* p, uint32 v) { p[0] = uint8(v); p[1] = uint8(v >> 8); }
void Put32(uint8* p, uint32 v) { p[0] = uint8(v); p[1] = uint8(v >> 8); p[2] = uint8(v >> 16); p[3] = uint8(v >> 24); }
uint32 Get16(const uint8* p) { return uint32(p[0]) | uint32(p[1]) << 8; }
uint32 Get32(const uint8* p) { return uint32(p[0]) | uint32(p[1]) << 8 | uint32(p[2]) << 16 | uint32(p[3]) << 24; }
constexpr int32 kHeaderBytes = 14 + 40;
}  // namespace

bool ImageBuffer::SaveImageToFile(const System::String& path, int32 width, int32 height, const uint32* pixels) {
    if (!pixels || width <= 0 || height <= 0 || width > Limits::MaxTextureSize || height > Limits::MaxTextureSize)
        return false;
    // Cannot overflow: the largest picture, 8192 x 8192 x 4, is 268,435,456 bytes. Four-byte
    // pixels also need no row padding.
    uint32 imageBytes = uint32(width) * uint32(height) * 4u;
    std::vector<uint8> file(size_t(kHeaderBytes) + imageBytes);
    uint8* header = file.data();
    header[0] = 'B';
    header[1] = 'M';
    Put32(header + 2, kHeaderBytes + imageBytes);
    Put32(header + 10, kHeaderBytes);
    Put32(header + 14, 40);
    Put32(header + 18, uint32(width));
    Put32(header + 22, uint32(height));   // positive: rows stored bottom first
    Put16(header + 26, 1);
    Put16(header + 28, 32);
    Put32(header + 34, imageBytes);
    Put32(header + 38, 2835);   // 72 dpi
    Put32(header + 42, 2835);
    uint8* out = header + kHeaderBytes;
    // Starts at the last row to match the positive height. Put32 lays 0xAARRGGBB out as blue,
    // green, red, alpha.
    for (int32 y = height - 1; y >= 0; --y)
        for (int32 x = 0; x < width; ++x, out += 4) Put32(out, pixels[size_t(y) * width + x]);
    // Callers name folders with either slash ("...\Screenshots\Screenshot0.bmp"), and the
    // folder may not exist yet; the picture appears whole or not at all.
    return IO::FileSystem::WriteFileAtomic(System::Filename::Normalize(path.str()), file.data(), file.size());
}

bool ImageBuffer::LoadImageFromFile(const System::String& path, int32& width, int32& height,
                                    std::vector<uint32>& pixels, System::String& error) {
    std::vector<uint8> bytes;
    if (!IO::FileSystem::ReadFile(path, IO::FileKinds::Image, bytes, &error)) return false;
    auto fail = [&](const char* why) {
        error = path + ": " + why;
        return false;
    };
    // The length test comes first, since the fixed header offsets below are read without further
    // checks.
    if (bytes.size() < size_t(kHeaderBytes) || bytes[0] != 'B' || bytes[1] != 'M') return fail("not a BMP file");
    uint32 offset = Get32(&bytes[10]);
    // Sizes are read wide so that negating the most negative height cannot overflow.
    int64 w = int32(Get32(&bytes[18]));
    int64 h = int32(Get32(&bytes[22]));
    uint32 bits = Get16(&bytes[28]);
    uint32 compression = Get32(&bytes[30]);
    bool topDown = h < 0;
    if (topDown) h = -h;
    if (w <= 0 || h <= 0 || w > Limits::MaxTextureSize || h > Limits::MaxTextureSize) return fail("bad image size");
    if ((bits != 24 && bits != 32) || (compression != 0 && compression != 3)) return fail("unsupported pixel format");
    size_t bpp = bits / 8;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes, stored as 16.
    size_t stride = (size_t(w) * bpp + 3) & ~size_t(3);
    // Testing the offset first keeps the subtraction from wrapping below zero.
    if (offset > bytes.size() || bytes.size() - offset < stride * size_t(h)) return fail("pixel data cut short");
    // The outputs are written only from here on, so a failed load leaves the caller's pixels and
    // size as they were.
    pixels.assign(size_t(w) * size_t(h), 0);
    for (int64 row = 0; row < h; ++row) {
        const uint8* src = &bytes[offset + stride * size_t(row)];
        // With 4 rows stored bottom first, file row 0 lands in picture row 3.
        int64 y = topDown ? row : h - 1 - row;
        for (int64 x = 0; x < w; ++x) {
            const uint8* p = src + size_t(x) * bpp;
            // 24-bit files carry no alpha, so their pixels become opaque.
            uint32 a = bpp == 4 ? p[3] : 0xFFu;
            pixels[size_t(y) * w + x] = a << 24 | uint32(p[2]) << 16 | uint32(p[1]) << 8 | p[0];
        }
    }
    width = int32(w);
    height = int32(h);
    return true;
}

}  // namespace Video
