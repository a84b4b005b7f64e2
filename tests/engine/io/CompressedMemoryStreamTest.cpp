#include <gtest/gtest.h>
#include <zstd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "OldSaveBodies.h"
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

// A body as earlier versions packed it: "SZB1", one zlib stream.
std::vector<uint8> PackedWhole(int32 cells) {
    IO::MemoryStream plain;
    WriteBody(plain, cells);
    std::vector<uint8> bytes = OldSaveBodies::Whole(plain.GetData(), static_cast<uint64>(plain.GetSize()));
    EXPECT_FALSE(bytes.empty());
    return bytes;
}

// A body as the previous version packed it: "SZB2", one zlib stream per piece.
std::vector<uint8> PackedInZlibPieces(int32 cells) {
    IO::MemoryStream plain;
    WriteBody(plain, cells);
    std::vector<uint8> bytes = OldSaveBodies::InZlibPieces(plain.GetData(), static_cast<uint64>(plain.GetSize()));
    EXPECT_FALSE(bytes.empty());
    return bytes;
}

uint32 U32At(const std::vector<uint8>& b, size_t at) {
    uint32 v;
    std::memcpy(&v, b.data() + at, sizeof(v));
    return v;
}
void PutU32At(std::vector<uint8>& b, size_t at, uint32 v) { std::memcpy(b.data() + at, &v, sizeof(v)); }

// Where the pieces' table and the pieces start in a body packed now.
constexpr size_t PieceTable = 20;
size_t PieceStart(const std::vector<uint8>& b, uint32 piece) {
    const uint32 count = U32At(b, 16);
    size_t at = PieceTable + 4 * static_cast<size_t>(count);
    for (uint32 i = 0; i < piece; ++i) at += U32At(b, PieceTable + 4 * i);
    return at;
}

// Where the plain size stands in the header of the zstd frame at frame.
size_t FrameSizeAt(const std::vector<uint8>& b, size_t frame) {
    const uint8 descriptor = b[frame + 4];
    const bool singleSegment = descriptor & 0x20;
    const size_t dictionaryBytes[4] = {0, 1, 2, 4};
    return frame + 5 + (singleSegment ? 0 : 1) + dictionaryBytes[descriptor & 3];
}

// The piece packed again as zstd packs by default: its size stated, no checksum.
void RepackWithoutChecksum(std::vector<uint8>& b, uint32 piece) {
    IO::MemoryStream plain;
    WriteBody(plain, 300000);
    const size_t at = static_cast<size_t>(piece) * (256u << 10);
    const size_t n = std::min<size_t>(256u << 10, static_cast<size_t>(plain.GetSize()) - at);
    std::vector<uint8> frame(ZSTD_compressBound(n));
    const size_t made = ZSTD_compress(frame.data(), frame.size(), plain.GetData() + at, n, 1);
    ASSERT_FALSE(ZSTD_isError(made));
    frame.resize(made);
    const size_t start = PieceStart(b, piece);
    const size_t old = U32At(b, PieceTable + 4 * piece);
    b.erase(b.begin() + static_cast<ptrdiff_t>(start), b.begin() + static_cast<ptrdiff_t>(start + old));
    b.insert(b.begin() + static_cast<ptrdiff_t>(start), frame.begin(), frame.end());
    PutU32At(b, PieceTable + 4 * piece, static_cast<uint32>(frame.size()));
}

}  // namespace

TEST(CompressedMemoryStream, RoundTripThroughTheUnderlyingBuffer) {
    for (int32 cells : {0, 1, 300000}) {
        SCOPED_TRACE(cells);
        std::vector<uint8> packed = Compressed(cells);
        // Counting numbers are hard on a fast codec; it still takes a quarter off.
        if (cells == 300000) {
            EXPECT_LT(packed.size(), 300000u * 5 * 3 / 4);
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

TEST(CompressedMemoryStream, BodiesPackedWholeByEarlierVersionsStillOpen) {
    for (int32 cells : {0, 1, 300000}) {
        SCOPED_TRACE(cells);
        std::vector<uint8> packed = PackedWhole(cells);
        CompressedMemoryStream in;
        in.GetMemoryStream().WriteBytes(packed.data(), packed.size());
        ASSERT_TRUE(in.Open()) << in.GetError().c_str();
        EXPECT_TRUE(ReadBody(in, cells));
    }
    // And they are still checked: a damaged one fails.
    std::vector<uint8> packed = PackedWhole(20000);
    packed[packed.size() / 2] ^= 0x5a;
    CompressedMemoryStream in;
    in.GetMemoryStream().WriteBytes(packed.data(), packed.size());
    EXPECT_FALSE(in.Open());
    EXPECT_FALSE(ReadBody(in, 20000));
}

TEST(CompressedMemoryStream, BodiesPackedInZlibPiecesByTheLastVersionStillOpen) {
    for (int32 cells : {0, 1, 300000}) {
        SCOPED_TRACE(cells);
        std::vector<uint8> packed = PackedInZlibPieces(cells);
        CompressedMemoryStream in;
        in.GetMemoryStream().WriteBytes(packed.data(), packed.size());
        ASSERT_TRUE(in.Open()) << in.GetError().c_str();
        EXPECT_TRUE(ReadBody(in, cells));
    }
    // A damaged zlib piece is still found and named.
    std::vector<uint8> packed = PackedInZlibPieces(300000);
    packed[PieceStart(packed, 1) + 40] ^= 0x5a;
    CompressedMemoryStream in;
    in.GetMemoryStream().WriteBytes(packed.data(), packed.size());
    EXPECT_FALSE(in.Open());
    EXPECT_NE(std::string(in.GetError().c_str()).find("piece 2 of"), std::string::npos) << in.GetError().c_str();
    EXPECT_FALSE(ReadBody(in, 300000));
}

TEST(CompressedMemoryStream, BodiesArePackedWithZstdInPieces) {
    const std::vector<uint8> packed = Compressed(300000);
    ASSERT_EQ(std::string(packed.begin(), packed.begin() + 4), "SZB3");
    const uint32 count = U32At(packed, 16);
    for (uint32 i = 0; i < count; ++i) {
        // Every piece is one zstd frame stating its plain size.
        const size_t at = PieceStart(packed, i), size = U32At(packed, PieceTable + 4 * i);
        EXPECT_EQ(ZSTD_findFrameCompressedSize(packed.data() + at, size), size);
        EXPECT_EQ(ZSTD_getFrameContentSize(packed.data() + at, size),
                  i + 1 < count ? 256u << 10 : uint64(U32At(packed, 4)) - uint64(i) * (256u << 10));
    }
}

TEST(CompressedMemoryStream, ALargeBodyPacksTheSameEveryTime) {
    // Pieces pack on as many threads as the machine has; the bytes must not depend on that.
    const std::vector<uint8> first = Compressed(300000);
    ASSERT_GT(U32At(first, 16), 2u);   // several pieces
    for (int run = 0; run < 3; ++run) EXPECT_EQ(Compressed(300000), first);
    // Nor on what the same stream packed before (a game keeps one for all its saves).
    CompressedMemoryStream reused;
    for (int32 cells : {5000, 300000, 300000}) {
        ASSERT_TRUE(reused.Create());
        WriteBody(reused, cells);
        ASSERT_TRUE(reused.Close());
    }
    EXPECT_EQ(reused.GetMemoryStream().GetBytes(), first);
}

TEST(CompressedMemoryStream, DamagedPiecesFailAndNameThePiece) {
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8>&)> damage;
        const char* says;   // in the error
    };
    const Case cases[] = {
        {"a middle piece flipped", [](auto& b) { b[PieceStart(b, 2) + 40] ^= 0x5a; }, "piece 3 of"},
        {"a piece's checksum flipped", [](auto& b) { b[PieceStart(b, 2) - 1] ^= 1; }, "piece 2 of"},
        {"a piece claims more than the body holds", [](auto& b) { PutU32At(b, PieceTable, 0x7fffffff); }, "cut short in its piece 1"},
        {"a piece of no bytes", [](auto& b) { PutU32At(b, PieceTable, 0); }, "impossible size"},
        {"one piece fewer", [](auto& b) { PutU32At(b, 16, U32At(b, 16) - 1); }, "pieces of"},
        {"pieces of no size", [](auto& b) { PutU32At(b, 12, 0); }, "pieces of 0 bytes"},
        {"pieces larger than a reader takes", [](auto& b) { PutU32At(b, 12, 0x80000000u); }, "pieces of"},
        {"the table cut", [](auto& b) { b.resize(PieceTable + 4); }, "cut short"},
        {"the last piece cut", [](auto& b) { b.pop_back(); }, "cut short"},
        {"a plain size a piece too short", [](auto& b) { PutU32At(b, 4, U32At(b, 4) - (256u << 10)); }, "pieces of"},
        // The frame's own statement of its size, in its header, disagrees with the table.
        {"a piece's frame states another size", [](auto& b) { b[FrameSizeAt(b, PieceStart(b, 1))] ^= 0x10; }, "piece 2 of"},
        {"a piece's frame header broken", [](auto& b) { b[PieceStart(b, 0)] ^= 0xff; }, "piece 1 of"},
        {"a piece claims more than zstd can hold", [](auto& b) { PutU32At(b, PieceTable + 4 * 3, 4); }, "piece 4 of"},
        // Whole and of the right size, but not as the writer packs: nothing vouches for its bytes.
        {"a piece without a checksum", [](auto& b) { RepackWithoutChecksum(b, 1); }, "piece 2 of 6 carries no checksum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8> packed = Compressed(300000);
        ASSERT_GT(U32At(packed, 16), 3u);
        c.damage(packed);
        CompressedMemoryStream in;
        in.GetMemoryStream().WriteBytes(packed.data(), packed.size());
        EXPECT_FALSE(in.Open());
        EXPECT_NE(std::string(in.GetError().c_str()).find(c.says), std::string::npos) << in.GetError().c_str();
        EXPECT_LE(in.GetSize(), 0);
        EXPECT_FALSE(ReadBody(in, 300000));
    }
}

// Pieces whose headers agree with each other and with the zstd frames they hold, claiming more
// than any saved town unpacks to: refused from the header, before anything is allocated.
TEST(CompressedMemoryStream, AClaimedSizeNoTownReachesIsRefusedBeforeAllocating) {
    for (const uint64 gib : {3ull, 16ull}) {
        SCOPED_TRACE(gib);
        const uint32 pieceBytes = 1u << 30;
        const uint32 count = static_cast<uint32>(gib);
        const uint32 packed = 40000;   // enough for zstd's densest ratio
        std::vector<uint8> b(PieceTable + 4 * static_cast<size_t>(count));
        std::memcpy(b.data(), "SZB3", 4);
        const uint64 plain = gib << 30;
        std::memcpy(b.data() + 4, &plain, sizeof(plain));
        PutU32At(b, 12, pieceBytes);
        PutU32At(b, 16, count);
        for (uint32 i = 0; i < count; ++i) {
            PutU32At(b, PieceTable + 4 * i, packed);
            // A frame header: magic, one segment with an 8-byte size and a checksum, the size.
            std::vector<uint8> frame(packed, 0);
            const uint32 magic = 0xFD2FB528u;
            std::memcpy(frame.data(), &magic, 4);
            frame[4] = 0xE4;
            const uint64 size = pieceBytes;
            std::memcpy(frame.data() + 5, &size, sizeof(size));
            b.insert(b.end(), frame.begin(), frame.end());
        }
        CompressedMemoryStream in;
        in.GetMemoryStream().WriteBytes(b.data(), b.size());
        EXPECT_FALSE(in.Open());
        EXPECT_NE(std::string(in.GetError().c_str()).find("impossible size"), std::string::npos) << in.GetError().c_str();
        EXPECT_LE(in.GetSize(), 0);
    }
}

// A small file of real pieces, each 256 KiB of zeros packed with its size and checksum, claiming
// 1 GiB: several times what the largest map's town unpacks to. Refused from its header, before the
// gigabyte is allocated and unpacked.
TEST(CompressedMemoryStream, RealPiecesClaimingMoreThanAnyTownNeedsAreRefusedBeforeAllocating) {
    const uint32 pieceBytes = 256u << 10;
    const std::vector<uint8> zeros(pieceBytes, 0);
    ZSTD_CCtx* packer = ZSTD_createCCtx();
    ASSERT_NE(packer, nullptr);
    ZSTD_CCtx_setParameter(packer, ZSTD_c_checksumFlag, 1);
    ZSTD_CCtx_setParameter(packer, ZSTD_c_contentSizeFlag, 1);
    std::vector<uint8> frame(ZSTD_compressBound(pieceBytes));
    const size_t made = ZSTD_compress2(packer, frame.data(), frame.size(), zeros.data(), zeros.size());
    ZSTD_freeCCtx(packer);
    ASSERT_FALSE(ZSTD_isError(made));
    frame.resize(made);

    const uint64 plain = 1ull << 30;
    const uint32 count = static_cast<uint32>(plain / pieceBytes);
    std::vector<uint8> b(PieceTable + 4 * static_cast<size_t>(count));
    std::memcpy(b.data(), "SZB3", 4);
    std::memcpy(b.data() + 4, &plain, sizeof(plain));
    PutU32At(b, 12, pieceBytes);
    PutU32At(b, 16, count);
    b.reserve(b.size() + static_cast<size_t>(count) * frame.size());
    for (uint32 i = 0; i < count; ++i) {
        PutU32At(b, PieceTable + 4 * i, static_cast<uint32>(frame.size()));
        b.insert(b.end(), frame.begin(), frame.end());
    }
    ASSERT_LT(b.size(), 200u << 10);
    CompressedMemoryStream in;
    in.GetMemoryStream().WriteBytes(b.data(), b.size());
    EXPECT_FALSE(in.Open());
    EXPECT_NE(std::string(in.GetError().c_str()).find("impossible size"), std::string::npos) << in.GetError().c_str();
    EXPECT_LE(in.GetSize(), 0);
}
