#pragma once
// A texture or render target. The pixels live here as well as on the backend, so a headless
// run can read them back, a device loss can be survived and a screenshot can be written.
#include <vector>

#include "system/String.h"
#include "system/Types.h"

namespace Video {

class ImageBuffer {
public:
    // Formats callers pass; every colour format is stored as 32-bit 0xAARRGGBB.
    enum Format : int32 { FormatColour32 = 5, FormatDepth = 7 };
    // Usages: 0 render target, 1 depth target, 2 dynamic texture, 4 frame copy.
    enum Usage : int32 { UsageRenderTarget = 0, UsageDepthTarget = 1, UsageDynamic = 2, UsageFrameCopy = 4 };

    ImageBuffer() = default;
    virtual ~ImageBuffer();
    ImageBuffer(const ImageBuffer&) = delete;
    ImageBuffer& operator=(const ImageBuffer&) = delete;

    // Allocates width x height pixels (cleared to 0, or copied from data when given); false
    // on a size out of range. The remaining arguments are kept for the backend.
    bool Create(int32 imageType, int32 usage, int32 format, int32 levels, int32 width, int32 height,
                int32 filter, int32 addressU, int32 addressV, int32 addressW, const uint32* data = nullptr);
    bool IsCreated() const { return m_width > 0; }
    int32 GetWidth() const { return m_width; }
    int32 GetHeight() const { return m_height; }
    int32 GetFormat() const { return m_format; }
    int32 GetUsage() const { return m_usage; }

    // Copies width x height pixels in; false when the size does not match the buffer.
    bool CopyToTexture(const uint32* pixels, int32 width, int32 height);
    // Copies the buffer out; false when the size does not match.
    bool CopyFromTexture(uint32* pixels, int32 width, int32 height) const;
    const uint32* GetPixels() const { return m_pixels.data(); }
    uint32* GetPixels() { return m_pixels.data(); }
    // Sends the kept pixels to the backend again after they were changed in place.
    bool UploadPixels() { return m_backendId != 0 && Upload(); }
    // Filled by a draw into the buffer (a render target) or by a copy of the frame.
    void Fill(uint32 colour);

    // Device loss: the backend side goes, the pixels stay; Recreate brings the backend side
    // back (callers upload again as they would after a real loss).
    void Release();
    bool Recreate();
    bool IsReleased() const { return m_backendId == 0 && m_width > 0; }
    uint32 GetBackendId() const { return m_backendId; }

    // Writes pixels (0xAARRGGBB, row 0 at the top) as a 32-bit BMP, making the folders on the
    // way; false when the file cannot be written or the size is bad.
    static bool SaveImageToFile(const System::String& path, int32 width, int32 height, const uint32* pixels);
    // Reads a BMP written as above (24 or 32 bits, either row order); false on a bad file,
    // with the reason in error.
    static bool LoadImageFromFile(const System::String& path, int32& width, int32& height,
                                  std::vector<uint32>& pixels, System::String& error);

private:
    bool Upload();

    std::vector<uint32> m_pixels;
    int32 m_width = 0;
    int32 m_height = 0;
    int32 m_imageType = 0;
    int32 m_usage = 0;
    int32 m_format = 0;
    int32 m_levels = 0;
    int32 m_filter = 0;
    int32 m_address[3] = {0, 0, 0};
    uint32 m_backendId = 0;
    bool m_registered = false;   // known to the device, which rebuilds it after a loss
};

}  // namespace Video
