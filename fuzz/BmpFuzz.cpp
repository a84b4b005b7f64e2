// Pictures (BMP): any bytes load as a picture whose pixels fill its size, or fail.
#include <vector>

#include "FuzzSupport.h"
#include "video/ImageBuffer.h"

namespace {
Fuzz::MemoryFile g_file("picture.bmp");
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (Fuzz::SeedFolder().empty()) return 0;
    const std::pair<int32, int32> sizes[] = {{1, 1}, {3, 2}, {5, 4}, {16, 9}};
    for (auto [w, h] : sizes) {
        std::vector<uint32> pixels(static_cast<size_t>(w) * h);
        // The largest index is 143 (16 x 9), and 143 * 0x010305 stays below 0x01000000, so the
        // colour never spills into the top byte, which stays 0xFF.
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<uint32>(i * 0x010305u);
        Video::ImageBuffer::SaveImageToFile(
            System::String(Fuzz::SeedFolder() + "/picture" + std::to_string(w) + "x" + std::to_string(h) + ".bmp"), w, h,
            pixels.data());
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int32 width = 0, height = 0;
    std::vector<uint32> pixels;
    System::String error;
    if (Video::ImageBuffer::LoadImageFromFile(System::String(g_file.Write(data, size)), width, height, pixels, error)) {
        // A refused file is a valid result; only a successful load is checked. The signs are
        // tested before the cast, since a negative size would wrap to a huge size_t, and the trap
        // ends the run as a crash.
        if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) __builtin_trap();
    }
    return 0;
}
