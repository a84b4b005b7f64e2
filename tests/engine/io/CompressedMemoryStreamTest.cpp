#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "io/CompressedMemoryStream.h"
#include "io/Serializer.h"

using IO::CompressedMemoryStream;
using IO::Serializer;

namespace {

// A body shaped like a save: a versioned block of mixed values, large enough to span buffers.
void WriteBody(IO::Stream& stream, int32 cells) {
    Serializer z(stream, 3);
    int32 count = cells;
    z.SerializeCount(count, nullptr, 5);
    for (int32 i = 0; i < cells; ++i) {
        int32 v = i * 7;
        uint8 b = static_cast<uint8>(i % 5);
        z.Serialize(v);
        z.Serialize(b);
    }
    System::String name = "Riverbend";
    z.Serialize(name);
}

bool ReadBody(IO::Stream& stream, int32 cells) {
    Serializer z(stream, 3);
    int32 count = 0;
    if (!z.SerializeCount(count, nullptr, 5) || count != cells) return false;
    for (int32 i = 0; i < count; ++i) {
        int32 v = 0;
        uint8 b = 0;
        z.Serialize(v);
        z.Serialize(b);
        if (v != i * 7 || b != i % 5) return false;
    }
    System::String name;
    z.Serialize(name);
    return name == "Riverbend" && !stream.HasFailed();
}

std::vector<uint8> Compressed(int32 cells) {
    CompressedMemoryStream out;
    EXPECT_TRUE(out.Create());
    WriteBody(out, cells);
    EXPECT_TRUE(out.Close());
    return out.GetMemoryStream().GetBytes();
}

}  // namespace

TEST(CompressedMemoryStream, RoundTripThroughTheUnderlyingBuffer) {
    for (int32 cells : {0, 1, 300000}) {
        SCOPED_TRACE(cells);
        std::vector<uint8> packed = Compressed(cells);
        if (cells == 300000) {
            EXPECT_LT(packed.size(), 300000u * 5 / 2);
        }

        CompressedMemoryStream in;
        in.GetMemoryStream().WriteBytes(packed.data(), packed.size());   // as a save store fills it
        ASSERT_TRUE(in.Open()) << in.GetError().c_str();
        EXPECT_TRUE(ReadBody(in, cells));
        EXPECT_TRUE(in.Close());
    }
}

TEST(CompressedMemoryStream, DamagedBodiesFailCleanly) {
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8>&)> damage;
    };
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"header cut", [](auto& b) { b.resize(7); }},
        {"bad magic", [](auto& b) { b[0] = 'X'; }},
        {"body cut short", [](auto& b) { b.resize(b.size() / 2); }},
        {"flipped byte in the body", [](auto& b) { b[b.size() / 2] ^= 0x5a; }},
        {"flipped checksum", [](auto& b) { b.back() ^= 1; }},
        {"trailing garbage", [](auto& b) { b.push_back(0); }},
        {"size too small", [](auto& b) { b[4] = static_cast<uint8>(b[4] - 1); }},
        {"size too large", [](auto& b) { b[4] = static_cast<uint8>(b[4] + 1); }},
        {"absurd size", [](auto& b) { for (int i = 4; i < 12; ++i) b[i] = 0xff; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8> packed = Compressed(20000);
        c.damage(packed);
        CompressedMemoryStream in;
        in.GetMemoryStream().WriteBytes(packed.data(), packed.size());
        EXPECT_FALSE(in.Open());
        EXPECT_TRUE(in.HasFailed());
        EXPECT_FALSE(in.GetError().IsEmpty());
        EXPECT_LE(in.GetSize(), 0);
        // The reader sees a failed, empty stream and gives up without crashing.
        EXPECT_FALSE(ReadBody(in, 20000));
        EXPECT_FALSE(in.Close());
    }
}

TEST(CompressedMemoryStream, AnEmptyBodyOpensAgain) {
    CompressedMemoryStream out;
    ASSERT_TRUE(out.Create());
    ASSERT_TRUE(out.Close());
    std::vector<uint8> packed = out.GetMemoryStream().GetBytes();
    ASSERT_FALSE(packed.empty());

    CompressedMemoryStream in;
    in.GetMemoryStream().WriteBytes(packed.data(), packed.size());
    ASSERT_TRUE(in.Open()) << in.GetError().c_str();
    EXPECT_EQ(in.GetSize(), 0);
    uint8 byte = 0;
    EXPECT_FALSE(in.ReadBytes(&byte, 1));   // nothing to read, and the stream says so
    EXPECT_TRUE(in.HasFailed());
}
