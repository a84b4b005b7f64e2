/*
 * Exercises image files, pixel buffers, draw statistics, buffer limits, display mode validation
 * and video options. The image file tests write to the temporary folder, then read the file back
 * or expect an error that names it. The drawing tests share the one context behind Device::Get(),
 * so they reset its statistics before counting and undo the bounds tracking and buffer bindings
 * they set. The options test goes through the static settings store and clears it before and
 * after.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "graphics/FrameCopyImageBuffer.h"
#include "io/Persistence.h"
#include "video/Buffers.h"
#include "video/Configuration.h"
#include "video/Context.h"
#include "video/Device.h"
#include "video/ImageBuffer.h"

namespace {

std::string TempPath(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

TEST(ImageBuffer, BmpRoundTripKeepsSizeAndPixels) {
    const int32 w = 5, h = 3;   // an odd width exercises row padding of the reader
    std::vector<uint32> pixels(w * h);
    // Gives each pixel a colour of its own with full alpha, so a swapped row or channel shows up:
    // i = 2 becomes 0xFF020406.
    for (int32 i = 0; i < w * h; ++i) pixels[size_t(i)] = 0xFF000000u | uint32(i * 0x010203) | uint32(i) << 24;
    // The one pixel without full alpha; a writer or reader that forced alpha to FF would fail the
    // comparison below.
    pixels[0] = 0x80FF0000u;   // top-left: half-transparent red
    std::string path = TempPath("steading_image_test.bmp");
    ASSERT_TRUE(Video::ImageBuffer::SaveImageToFile(path.c_str(), w, h, pixels.data()));
    // 54 bytes of headers and 4 bytes a pixel: 54 + 15 * 4 = 114.
    EXPECT_EQ(std::filesystem::file_size(path), uintmax_t(54 + w * h * 4));

    int32 rw = 0, rh = 0;
    std::vector<uint32> back;
    System::String error;
    ASSERT_TRUE(Video::ImageBuffer::LoadImageFromFile(path.c_str(), rw, rh, back, error)) << error.c_str();
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    // Comparing the whole vector covers the row order too, which BMP files usually store bottom
    // up.
    EXPECT_EQ(back, pixels);
    std::filesystem::remove(path);
}

TEST(ImageBuffer, SavingMakesTheFolderAndTakesEitherSlash) {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "steading_shots_test";
    // Removes what an interrupted run may have left, so that the save has to make the folder
    // itself.
    std::filesystem::remove_all(root);
    const uint32 pixels[2] = {0xFF102030u, 0xFF405060u};
    // The folder does not exist yet, and the name uses the other slash.
    std::string path = root.string() + "\\Screenshots\\Screenshot0.bmp";
    ASSERT_TRUE(Video::ImageBuffer::SaveImageToFile(path.c_str(), 2, 1, pixels));
    // The file is looked up by its path parts, so it is found only if the backslashes were taken
    // as separators, even on a platform that allows them inside a file name.
    std::filesystem::path written = root / "Screenshots" / "Screenshot0.bmp";
    ASSERT_TRUE(std::filesystem::exists(written));
    int32 w = 0, h = 0;
    std::vector<uint32> back;
    System::String error;
    ASSERT_TRUE(Video::ImageBuffer::LoadImageFromFile(written.string().c_str(), w, h, back, error)) << error.c_str();
    EXPECT_EQ(back, std::vector<uint32>(pixels, pixels + 2));
    // Nothing but the picture is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root / "Screenshots"),
                            std::filesystem::directory_iterator()),
              1);
    // A folder that cannot be made (a file stands in its place) fails cleanly.
    uint32 pixel = 0;
    std::string blocked = (root / "Screenshots" / "Screenshot0.bmp" / "x.bmp").string();
    EXPECT_FALSE(Video::ImageBuffer::SaveImageToFile(blocked.c_str(), 1, 1, &pixel));
    std::filesystem::remove_all(root);
}

// Broken BMP headers are refused with the file named, never read past their end.
TEST(ImageBuffer, MalformedBmpHeadersAreRefused) {
    // Builds a BMP in memory from a 14-byte file header, a 40-byte info header and pixelBytes zero
    // bytes. Fields that are not set here, such as the file size and the compression, stay 0.
    auto header = [](int32 width, int32 height, uint16 bits, uint32 offset, size_t pixelBytes) {
        std::vector<uint8> b(54 + pixelBytes, 0);
        auto put32 = [&](size_t at, uint32 v) {
            // BMP numbers are little-endian, so the lowest byte goes first whatever the host's
            // order: 54 is stored as 36 00 00 00.
            for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8(v >> (8 * i));
        };
        b[0] = 'B';
        b[1] = 'M';
        // Byte 10 holds the start of the pixels, 14 the size of the info header, 18 and 22 the
        // width and height, 26 the planes and 28 the bits per pixel.
        put32(10, offset);
        put32(14, 40);
        put32(18, uint32(width));
        // The height is signed in a BMP, where a negative one means rows from the top down.
        // INT32_MIN has no positive counterpart in 32 bits, so negating it cannot give a usable
        // height.
        put32(22, uint32(height));
        b[26] = 1;
        b[28] = uint8(bits);
        return b;
    };
    struct Case {
        const char* what;
        std::vector<uint8> bytes;
        const char* reason;
    };
    // A 2 by 2 picture at 32 bits needs 16 bytes, so 12 are too few. The 1 by 1 picture has its 4
    // bytes, but offset 1000 lies far behind the end of its 58-byte file. The huge width lacks
    // pixel bytes as well, yet the expected reason is the size, which fixes the check that has to
    // answer first.
    const Case cases[] = {
        {"most negative height", header(2, INT32_MIN, 32, 54, 16), "bad image size"},
        {"zero width", header(0, 2, 32, 54, 16), "bad image size"},
        {"huge width", header(1 << 20, 1, 32, 54, 16), "bad image size"},
        {"16-bit pixels", header(2, 2, 16, 54, 16), "unsupported pixel format"},
        {"pixels cut short", header(2, 2, 32, 54, 12), "cut short"},
        {"offset past the end", header(1, 1, 32, 1000, 4), "cut short"},
        {"header only", std::vector<uint8>{'B', 'M', 0, 0}, "not a BMP file"},
    };
    std::string path = TempPath("steading_malformed.bmp");
    for (const Case& c : cases) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
        std::fclose(f);
        int32 w = -1, h = -1;
        std::vector<uint32> back;
        System::String error;
        EXPECT_FALSE(Video::ImageBuffer::LoadImageFromFile(path.c_str(), w, h, back, error)) << c.what;
        // The error has to carry both the file and the reason; checking the reason keeps a case
        // from passing because some other check refused it.
        EXPECT_NE(error.str().find("steading_malformed.bmp"), std::string::npos) << c.what << ": " << error.c_str();
        EXPECT_NE(error.str().find(c.reason), std::string::npos) << c.what << ": " << error.c_str();
    }
    std::filesystem::remove(path);
}

TEST(ImageBuffer, BadFilesAndSizesAreRefused) {
    uint32 pixel = 0;
    EXPECT_FALSE(Video::ImageBuffer::SaveImageToFile(TempPath("zero.bmp").c_str(), 0, 1, &pixel));

    std::string path = TempPath("steading_bad_image.bmp");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // The text begins with the letters of a real BMP signature, so those two bytes alone must not
    // be enough to accept a file.
    std::fputs("BM this is not a picture", f);
    std::fclose(f);
    int32 w, h;
    std::vector<uint32> back;
    System::String error;
    EXPECT_FALSE(Video::ImageBuffer::LoadImageFromFile(path.c_str(), w, h, back, error));
    EXPECT_NE(error.str().find("steading_bad_image.bmp"), std::string::npos) << error.c_str();
    std::filesystem::remove(path);

    Video::ImageBuffer image;
    // Differs from the accepted call below only in the width, 0 instead of 4.
    EXPECT_FALSE(image.Create(0, 2, 5, 0, 0, 4, 1, 1, 1, 1));
    ASSERT_TRUE(image.Create(0, 2, 5, 0, 4, 4, 1, 1, 1, 1));
    std::vector<uint32> data(16, 0xFF00FF00u), wrong(9);
    // The size passed in must equal the image's own: 3 by 3 is refused for a 4 by 4 image, not
    // copied in part.
    EXPECT_FALSE(image.CopyToTexture(wrong.data(), 3, 3));
    EXPECT_TRUE(image.CopyToTexture(data.data(), 4, 4));
    std::vector<uint32> out(16);
    EXPECT_TRUE(image.CopyFromTexture(out.data(), 4, 4));
    EXPECT_EQ(out, data);
    // A device loss keeps the pixels; Recreate brings the texture back.
    image.Release();
    EXPECT_TRUE(image.IsReleased());
    EXPECT_TRUE(image.Recreate());
    EXPECT_FALSE(image.IsReleased());
}

TEST(ImageBuffer, FrameCopyHasTheScreenSize) {
    Video::Device& device = Video::Device::Get();
    // The frame copied below takes its size from the device, and the index of its last pixel, 1920
    // * 1080 - 1, relies on these two values.
    EXPECT_EQ(device.GetWidth(), 1920);
    EXPECT_EQ(device.GetHeight(), 1080);
    // One colour over the whole screen makes every pixel's expected value known, so the first and
    // the last can stand for the two ends of the copy.
    device.GetContext().Clear(Video::ClearColour, 0xFF336699u, 1.0f, 0);
    Graphics::FrameCopyImageBuffer frame;
    ASSERT_TRUE(frame.Create(0, 4, 5, 256, device.GetWidth(), device.GetHeight(), 1, 1, 1, 1));
    ASSERT_TRUE(frame.CopyFrame());
    EXPECT_EQ(frame.GetPixels()[0], 0xFF336699u);
    EXPECT_EQ(frame.GetPixels()[1920 * 1080 - 1], 0xFF336699u);
    Graphics::FrameCopyImageBuffer small;
    // A buffer of 8 by 8 does not match the screen, and CopyFrame refuses it instead of scaling or
    // cropping.
    small.Create(0, 4, 5, 256, 8, 8, 1, 1, 1, 1);
    EXPECT_FALSE(small.CopyFrame());
}

TEST(Context, TransientDrawsAreCountedAndChecked) {
    Video::Context& context = Video::Device::Get().GetContext();
    context.Reset();
    context.ResetStats();
    context.TrackBounds(true);
    // One vertex is 16 bytes with the position first. The Begin calls are given only this size,
    // not the layout.
    struct V {
        float x, y, z;
        uint32 colour;
    };
    void* vertices = nullptr;
    uint16* indices = nullptr;
    // The shift shows that bounds are taken after the transform: x from 0 to 1 in the vertices
    // becomes 10 to 11 in the statistics.
    context.SetTransform(Math::Transform::FromTranslation(Math::Vector3(10, 0, 0)));
    ASSERT_TRUE(context.BeginIndexedVertices(4, sizeof(V), 6, vertices, indices));
    V* v = static_cast<V*>(vertices);
    v[0] = {0, 0, 0, 0};
    v[1] = {1, 0, 0, 0};
    v[2] = {1, 1, 0, 0};
    v[3] = {0, 1, 2, 0};
    const uint16 quad[6] = {0, 1, 2, 0, 2, 3};
    std::copy(quad, quad + 6, indices);
    context.EndIndexedVertices(Video::PrimitiveTriangleList);
    const Video::Context::Stats& stats = context.GetStats();
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.triangles, 2);
    EXPECT_EQ(stats.vertices, 4);
    EXPECT_EQ(stats.boundsMin, Math::Vector3(10, 0, 0));
    EXPECT_EQ(stats.boundsMax, Math::Vector3(11, 1, 2));
    context.TrackBounds(false);

    // An index past the vertices drops the draw; an oversized request fails up front.
    ASSERT_TRUE(context.BeginIndexedVertices(3, sizeof(V), 3, vertices, indices));
    // Three vertices allow the indices 0 to 2, so 3 is the first one out of range.
    indices[0] = 0, indices[1] = 1, indices[2] = 3;
    context.EndIndexedVertices(Video::PrimitiveTriangleList);
    EXPECT_EQ(context.GetStats().drawCalls, 1);
    // 16,777,216 vertices of 64 bytes would take 1 GiB. The refusal also sets vertices to null, so
    // the pointer from the Begin before it cannot be written through by mistake.
    EXPECT_FALSE(context.BeginIndexedVertices(1 << 24, 64, 3, vertices, indices));
    EXPECT_EQ(vertices, nullptr);
    EXPECT_EQ(context.BeginVertices(0, 24), nullptr);
    context.EndVertices(Video::PrimitiveTriangleList);   // no Begin open: nothing happens
    EXPECT_EQ(context.GetStats().drawCalls, 1);
    // Only two Begin calls were refused since the statistics were reset, the oversized one and the
    // one for zero vertices, so this counter takes in more than refused Begins.
    EXPECT_EQ(context.GetStats().failedBegins, 3);

    // Instanced: every instance counts.
    int32 most = context.GetMaxDynamicInstances(4, 20, 6);
    EXPECT_GT(most, 1);
    ASSERT_TRUE(context.BeginInstancedIndexedVertices(4, 20, 6, 3, vertices, indices));
    std::copy(quad, quad + 6, indices);
    context.EndInstancedIndexedVertices(Video::PrimitiveTriangleList);
    // The quad's 2 triangles drawn 3 times add 6 to the 2 from the first draw.
    EXPECT_EQ(context.GetStats().triangles, 2 + 6);
    EXPECT_FALSE(context.BeginInstancedIndexedVertices(4, 20, 6, most + 1, vertices, indices));
}

TEST(Context, BufferDrawsStayInsideTheirBuffers) {
    Video::Context& context = Video::Device::Get().GetContext();
    context.ResetStats();
    Video::VertexBuffer vb;
    ASSERT_TRUE(vb.Create(8, 16, nullptr));
    Video::IndexBuffer ib;
    const uint16 indices[6] = {0, 1, 2, 2, 1, 3};
    ASSERT_TRUE(ib.CreateIndices(6, indices));
    uint8 patch[16] = {1};
    // The buffer holds 8 * 16 = 128 bytes. Offset 112 plus 16 bytes ends exactly there, while
    // offset 113 would end at 129 and is refused whole.
    EXPECT_TRUE(vb.Upload(7 * 16, patch, 16));
    EXPECT_FALSE(vb.Upload(7 * 16 + 1, patch, 16));
    context.SetVertexBuffer(&vb, 16);
    context.SetIndexBuffer(&ib);
    // Vertices 4 to 7 are the last four of eight, so this draw just fits. The next would reach 6 +
    // 4 = 10 vertices, and the one after it 3 + 6 = 9 indices out of 6.
    context.DrawIndexed(Video::PrimitiveTriangleList, 4, 4, 0, 6);
    context.DrawIndexed(Video::PrimitiveTriangleList, 6, 4, 0, 6);   // runs past the vertices
    context.DrawIndexed(Video::PrimitiveTriangleList, 0, 4, 3, 6);   // runs past the indices
    EXPECT_EQ(context.GetStats().drawCalls, 1);
    EXPECT_EQ(context.GetStats().triangles, 2);
    // Device loss and restart keep the bytes.
    vb.PlatformDestruct();
    EXPECT_FALSE(vb.HasPlatformBuffer());
    EXPECT_TRUE(vb.PlatformConstruct());
    // Byte 112 is where the patch was uploaded, and its first byte is 1.
    EXPECT_EQ(vb.GetData()[7 * 16], 1);
    // The context outlives this test but the two buffers are locals, so they must be unbound
    // before they are destroyed.
    context.SetVertexBuffer(nullptr, 0);
    context.SetIndexBuffer(nullptr);
}

TEST(Device, ValidatesWishedForConfigurations) {
    Video::Device& device = Video::Device::Get();
    struct Case {
        int32 iface, adapter, width, height, num, den, ms;
        bool unchanged;
        int32 outWidth, outHeight, outMs;
    };
    const Case cases[] = {
        {0, 0, 1920, 1080, 60, 1, 3, true, 1920, 1080, 3},
        {0, 0, 1900, 1000, 60, 1, 0, false, 1920, 1080, 0},   // nearest offered mode
        {5, 9, 1280, 720, 60, 1, 0, false, 1280, 720, 0},     // unknown interface and adapter
        {0, 0, 1280, 720, 75, 1, 2, false, 1280, 720, 0},     // unknown rate, unsupported sampling
    };
    for (const Case& c : cases) {
        // ValidateConfiguration corrects its arguments in place, so it works on copies and the
        // wishes in the table stay as they are.
        int32 iface = c.iface, adapter = c.adapter, w = c.width, h = c.height, num = c.num, den = c.den, ms = c.ms,
              modeAdapter = c.adapter;
        EXPECT_EQ(device.ValidateConfiguration(iface, adapter, w, h, num, den, ms, modeAdapter), c.unchanged);
        EXPECT_EQ(w, c.outWidth);
        EXPECT_EQ(h, c.outHeight);
        EXPECT_EQ(ms, c.outMs);
        EXPECT_GE(iface, 0);
        EXPECT_LT(iface, device.GetInterfaceCount());
        // It starts as the wished adapter and has to follow the correction: the wish for adapter 9
        // must not leave it behind at 9.
        EXPECT_EQ(modeAdapter, adapter);
        // Looks the corrected size up again to prove that the resulting rate belongs to that very
        // mode. The wish for 75/1 passes only if it was replaced by an offered rate.
        const auto& mode = device.GetInterface(iface).GetAdapter(adapter).GetDisplayMode(
            device.GetInterface(iface).GetAdapter(adapter).FindDisplayMode(w, h));
        bool rateOffered = false;
        for (const auto& r : mode.rates) rateOffered |= r.numerator == num && r.denominator == den;
        EXPECT_TRUE(rateOffered);
    }
    // Locks nest and an extra unlock is harmless.
    device.Lock();
    device.Lock();
    EXPECT_EQ(device.GetLockDepth(), 2);
    device.Unlock();
    device.Unlock();
    // The third unlock for two locks; the depth has to stop at 0, since at -1 the next Lock would
    // not count as held.
    device.Unlock();
    EXPECT_EQ(device.GetLockDepth(), 0);
}

TEST(Configuration, OptionsByPositionAndCorrection) {
    Video::Configuration config;
    // Writes by position and reads through the named getter, to show that both reach the same
    // value, then puts the old value back.
    int32 saved = config.GetOption(Video::Configuration::OptionShadowQuality);
    config.SetOption(Video::Configuration::OptionShadowQuality, 0);
    EXPECT_EQ(config.GetShadowQuality(), 0);
    config.SetOption(Video::Configuration::OptionShadowQuality, saved);
    // Positions outside 0 to OptionCount - 1 read as 0.
    EXPECT_EQ(config.GetOption(-1), 0);
    EXPECT_EQ(config.GetOption(Video::Configuration::OptionCount), 0);
    config.SetOption(Video::Configuration::OptionWidth, -5);
    config.SetOption(Video::Configuration::OptionMultisample, 999);
    config.Validate();
    EXPECT_GE(config.GetWidth(), 320);
    EXPECT_LE(config.GetMultisample(), 16);
    EXPECT_STREQ(Video::Configuration::GetOptionKey(Video::Configuration::OptionHeight), "Height");

    // Through the settings store: what was saved comes back, a bad stored value is corrected.
    IO::Persistence::Clear();
    config.SetOption(Video::Configuration::OptionReflectionQuality, 2);
    config.Save();
    // Set after Save so that saving cannot overwrite it. Load has to bring 77 down to 3 and still
    // keep the reflection quality of 2 beside it.
    IO::Persistence::Set("Video", "ShadowQuality", 77);
    Video::Configuration loaded;
    loaded.Load();
    EXPECT_EQ(loaded.GetReflectionQuality(), 2);
    EXPECT_EQ(loaded.GetShadowQuality(), 3);
    IO::Persistence::Clear();
}

}  // namespace
