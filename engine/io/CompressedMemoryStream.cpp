#include "io/CompressedMemoryStream.h"

#include <zlib.h>

#include <cstring>

namespace IO {

namespace {
// Compressed layout: "SZB1", the uncompressed size (uint64), then one zlib stream.
constexpr char Magic[4] = {'S', 'Z', 'B', '1'};
constexpr size_t HeaderSize = sizeof(Magic) + sizeof(uint64);
// zlib cannot expand data by more than about 1032:1; a header claiming more is corrupt, and
// checking it first keeps a damaged size from allocating gigabytes.
constexpr uint64 MaxRatio = 1100;
// Saves favour speed: the world body compresses well even at the fastest level.
constexpr int Level = Z_BEST_SPEED;
}  // namespace

CompressedMemoryStream::CompressedMemoryStream() {
    SetName("compressed stream");
    m_compressed.SetName("compressed stream");
}

bool CompressedMemoryStream::Create() {
    Clear();
    m_open = true;
    return true;
}

bool CompressedMemoryStream::Open() {
    m_open = false;
    const uint8* data = m_compressed.GetData();
    size_t size = static_cast<size_t>(m_compressed.GetSize());
    uint64 plainSize = 0;
    if (size < HeaderSize || std::memcmp(data, Magic, sizeof(Magic)) != 0) {
        PrepareRead(0);
        Fail("not a compressed body (bad header)");
        return false;
    }
    std::memcpy(&plainSize, data + sizeof(Magic), sizeof(plainSize));
    size_t packed = size - HeaderSize;
    if (plainSize > (packed + 64) * MaxRatio || plainSize > static_cast<uint64>(SIZE_MAX / 2)) {
        PrepareRead(0);
        Fail(System::String::Format("compressed body claims an impossible size of %llu bytes",
                                    static_cast<unsigned long long>(plainSize)));
        return false;
    }
    uint8* out = PrepareRead(static_cast<size_t>(plainSize));
    if (!out && plainSize != 0) return false;
    // An empty body still holds a zlib stream, and zlib wants somewhere to write.
    uint8 scratch = 0;
    if (!out) out = &scratch;

    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        PrepareRead(0);
        Fail("cannot start decompression");
        return false;
    }
    z.next_in = const_cast<Bytef*>(data + HeaderSize);
    z.avail_in = 0;
    z.next_out = out;
    z.avail_out = 0;
    size_t inLeft = packed, outLeft = static_cast<size_t>(plainSize);
    int result = Z_OK;
    // avail_in/avail_out are 32-bit: feed large bodies in slices.
    constexpr size_t Slice = 1u << 30;
    while (result == Z_OK) {
        if (z.avail_in == 0 && inLeft > 0) {
            z.avail_in = static_cast<uInt>(inLeft < Slice ? inLeft : Slice);
            inLeft -= z.avail_in;
        }
        if (z.avail_out == 0 && outLeft > 0) {
            z.avail_out = static_cast<uInt>(outLeft < Slice ? outLeft : Slice);
            outLeft -= z.avail_out;
        }
        result = inflate(&z, Z_NO_FLUSH);
        if (result == Z_BUF_ERROR && z.avail_out == 0 && outLeft == 0) break;   // more data than claimed
        if (result == Z_BUF_ERROR && z.avail_in == 0 && inLeft == 0) break;     // data cut short
    }
    bool ok = result == Z_STREAM_END && z.total_out == plainSize && z.avail_in == 0 && inLeft == 0;
    inflateEnd(&z);
    if (!ok) {
        PrepareRead(0);
        Fail(result == Z_DATA_ERROR ? "compressed body is damaged"
                                    : "compressed body does not match its size (damaged or cut short)");
        return false;
    }
    m_open = true;
    return true;
}

bool CompressedMemoryStream::Close() {
    if (!m_open) return !HasFailed();
    m_open = false;
    if (IsReading()) return !HasFailed();
    if (HasFailed()) return false;

    uint64 plainSize = static_cast<uint64>(GetSize());
    uLongf bound = compressBound(static_cast<uLong>(plainSize));
    std::vector<uint8> packed(HeaderSize + bound);
    std::memcpy(packed.data(), Magic, sizeof(Magic));
    std::memcpy(packed.data() + sizeof(Magic), &plainSize, sizeof(plainSize));
    uLongf packedSize = bound;
    if (compress2(packed.data() + HeaderSize, &packedSize, GetData(), static_cast<uLong>(plainSize), Level) != Z_OK) {
        Fail("compression failed");
        return false;
    }
    m_compressed.Clear();
    m_compressed.WriteBytes(packed.data(), HeaderSize + packedSize);
    m_compressed.Reset();
    return !m_compressed.HasFailed();
}

}  // namespace IO
