#include "io/CompressedMemoryStream.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>

namespace IO {

namespace {
// Layouts of the compressed bytes.
// "SZB1" (older saves, still read): the uncompressed size (uint64), then one zlib stream.
// "SZB2" (written now): the uncompressed size (uint64), the plain bytes per piece (uint32), the
// number of pieces (uint32), each piece's compressed size (uint32 each), then one zlib stream per
// piece. Pieces pack and unpack apart, so a large body is spread over the machine's cores, and
// the bytes are the same whatever the number of cores.
constexpr char MagicWhole[4] = {'S', 'Z', 'B', '1'};
constexpr char MagicPieces[4] = {'S', 'Z', 'B', '2'};
constexpr size_t WholeHeaderSize = sizeof(MagicWhole) + sizeof(uint64);
constexpr size_t PiecesHeaderSize = sizeof(MagicPieces) + sizeof(uint64) + 2 * sizeof(uint32);
// Small enough that a year-ten town gives every core a share, large enough that the pieces
// compress as well as one stream would (deflate only looks 32 KB back).
constexpr uint32 PieceBytes = 256u << 10;
// A reader accepts pieces up to this size: zlib's counters are 32-bit.
constexpr uint64 MaxPieceBytes = 1u << 30;
// zlib cannot expand data by more than about 1032:1; a header claiming more is corrupt, and
// checking it first keeps a damaged size from allocating gigabytes.
constexpr uint64 MaxRatio = 1100;
// Saves favour speed: the world body compresses well even at the fastest level.
constexpr int Level = Z_BEST_SPEED;
// Threads that pack or unpack pieces at most, the caller's included. More gain a few
// milliseconds on an idle machine; on a busy one the wait for the last of them to be scheduled
// can cost far more than the work they share (hundreds of milliseconds on a crowded virtual
// machine), so there only the cores left idle are used.
constexpr uint32 MaxWorkers = 4;

uint32 GetU32(const uint8* at) {
    uint32 v;
    std::memcpy(&v, at, sizeof(v));
    return v;
}

// Threads worth starting now: the cores the last minute left idle, at least the caller's.
uint32 IdleCores() {
    const uint32 cores = std::max(1u, std::thread::hardware_concurrency());
    double load = 0.0;
    if (getloadavg(&load, 1) != 1 || load < 0.0) return cores;
    return load >= cores ? 1u : cores - static_cast<uint32>(load);
}

// Runs work(i) for every i below count, on the calling thread and on others while cores are
// idle. Where threads cannot be made, the calling thread does it all.
template <class Work>
void ForEachPiece(uint32 count, const Work& work) {
    const uint32 workers = count > 1 ? std::min({count, IdleCores(), MaxWorkers}) : count;
    std::atomic<uint32> next{0};
    auto take = [&] {
        for (uint32 i = next.fetch_add(1); i < count; i = next.fetch_add(1)) work(i);
    };
    std::vector<std::thread> helpers;
    if (workers > 1) {
        helpers.reserve(workers - 1);
        try {
            for (uint32 t = 1; t < workers; ++t) helpers.emplace_back(take);
        } catch (const std::system_error&) {
            // Fewer helpers, or none: the pieces left go to whoever runs.
        }
    }
    take();
    for (std::thread& h : helpers) h.join();
}

// One piece's zlib stream into exactly size bytes at out; false unless it fills them and ends
// where its input ends.
bool InflatePiece(const uint8* in, size_t inSize, uint8* out, size_t size, int& result) {
    z_stream z{};
    result = inflateInit(&z);
    if (result != Z_OK) return false;
    uint8 scratch = 0;
    z.next_in = const_cast<Bytef*>(in);
    z.avail_in = static_cast<uInt>(inSize);
    z.next_out = size ? out : &scratch;
    z.avail_out = static_cast<uInt>(size);
    result = inflate(&z, Z_FINISH);
    const bool ok = result == Z_STREAM_END && z.total_out == size && z.avail_in == 0;
    inflateEnd(&z);
    return ok;
}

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
    const size_t size = static_cast<size_t>(m_compressed.GetSize());
    bool ok = false;
    if (size >= sizeof(MagicPieces) && std::memcmp(data, MagicPieces, sizeof(MagicPieces)) == 0)
        ok = OpenPieces(data, size);
    else if (size >= sizeof(MagicWhole) && std::memcmp(data, MagicWhole, sizeof(MagicWhole)) == 0)
        ok = OpenWhole(data, size);
    else
        FailOpen("not a compressed body (bad header)");
    m_open = ok;
    return ok;
}

void CompressedMemoryStream::FailOpen(const System::String& why) {
    PrepareRead(0);
    Fail(why);
}

bool CompressedMemoryStream::OpenWhole(const uint8* data, size_t size) {
    uint64 plainSize = 0;
    if (size < WholeHeaderSize) {
        FailOpen("not a compressed body (bad header)");
        return false;
    }
    std::memcpy(&plainSize, data + sizeof(MagicWhole), sizeof(plainSize));
    size_t packed = size - WholeHeaderSize;
    if (plainSize > (packed + 64) * MaxRatio || plainSize > static_cast<uint64>(SIZE_MAX / 2)) {
        FailOpen(System::String::Format("compressed body claims an impossible size of %llu bytes",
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
        FailOpen("cannot start decompression");
        return false;
    }
    z.next_in = const_cast<Bytef*>(data + WholeHeaderSize);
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
        FailOpen(result == Z_DATA_ERROR ? "compressed body is damaged"
                                        : "compressed body does not match its size (damaged or cut short)");
        return false;
    }
    return true;
}

bool CompressedMemoryStream::OpenPieces(const uint8* data, size_t size) {
    if (size < PiecesHeaderSize) {
        FailOpen("not a compressed body (bad header)");
        return false;
    }
    uint64 plainSize = 0;
    std::memcpy(&plainSize, data + sizeof(MagicPieces), sizeof(plainSize));
    const uint32 pieceBytes = GetU32(data + sizeof(MagicPieces) + sizeof(uint64));
    const uint32 count = GetU32(data + sizeof(MagicPieces) + sizeof(uint64) + sizeof(uint32));
    if (pieceBytes == 0 || pieceBytes > MaxPieceBytes) {
        FailOpen(System::String::Format("compressed body has pieces of %u bytes", pieceBytes));
        return false;
    }
    // Every piece but the last is whole, so the size fixes the count.
    if (plainSize > static_cast<uint64>(SIZE_MAX / 2) || (plainSize + pieceBytes - 1) / pieceBytes != count) {
        FailOpen(System::String::Format("compressed body claims %llu bytes in %u pieces of %u",
                                        static_cast<unsigned long long>(plainSize), count, pieceBytes));
        return false;
    }
    const size_t tableEnd = PiecesHeaderSize + static_cast<size_t>(count) * sizeof(uint32);
    if (tableEnd > size) {
        FailOpen("compressed body is cut short in its table of pieces");
        return false;
    }
    // Where each piece starts in the input, checked whole before anything is allocated.
    std::vector<size_t> starts(static_cast<size_t>(count) + 1);
    starts[0] = tableEnd;
    for (uint32 i = 0; i < count; ++i) {
        const uint32 packed = GetU32(data + PiecesHeaderSize + static_cast<size_t>(i) * sizeof(uint32));
        const uint64 plain = i + 1 < count ? pieceBytes : plainSize - static_cast<uint64>(i) * pieceBytes;
        if (packed == 0 || plain > (static_cast<uint64>(packed) + 64) * MaxRatio) {
            FailOpen(System::String::Format("compressed body's piece %u of %u claims an impossible size", i + 1, count));
            return false;
        }
        if (packed > size - starts[i]) {
            FailOpen(System::String::Format("compressed body is cut short in its piece %u of %u", i + 1, count));
            return false;
        }
        starts[i + 1] = starts[i] + packed;
    }
    if (starts[count] != size) {
        FailOpen(System::String::Format("compressed body holds %zu bytes where its pieces take %zu (damaged or cut short)",
                                        size, starts[count]));
        return false;
    }
    uint8* out = PrepareRead(static_cast<size_t>(plainSize));
    if (!out && plainSize != 0) return false;

    std::vector<int> results(count, Z_OK);
    std::vector<uint8> whole(count, 0);
    ForEachPiece(count, [&](uint32 i) {
        const size_t at = static_cast<size_t>(i) * pieceBytes;
        const size_t plain = i + 1 < count ? pieceBytes : static_cast<size_t>(plainSize) - at;
        whole[i] = InflatePiece(data + starts[i], starts[i + 1] - starts[i], out + at, plain, results[i]);
    });
    for (uint32 i = 0; i < count; ++i) {
        if (whole[i]) continue;
        FailOpen(System::String::Format("compressed body's piece %u of %u %s", i + 1, count,
                                        results[i] == Z_DATA_ERROR ? "is damaged"
                                                                   : "does not match its size (damaged or cut short)"));
        return false;
    }
    return true;
}

bool CompressedMemoryStream::Close() {
    if (!m_open) return !HasFailed();
    m_open = false;
    if (IsReading()) return !HasFailed();
    if (HasFailed()) return false;

    const uint64 plainSize = static_cast<uint64>(GetSize());
    const uint32 count = static_cast<uint32>((plainSize + PieceBytes - 1) / PieceBytes);
    const uLong bound = compressBound(PieceBytes);
    // Each piece packs into its own slot of the scratch buffer; the slots are then joined.
    const size_t scratch = static_cast<size_t>(count) * bound;
    if (m_scratchSize < scratch) {
        m_scratch.reset(new (std::nothrow) uint8[scratch]);
        m_scratchSize = m_scratch ? scratch : 0;
        if (!m_scratch) {
            Fail(System::String::Format("out of memory compressing %llu bytes", static_cast<unsigned long long>(plainSize)));
            return false;
        }
    }
    std::vector<uint32> packedSizes(count);
    std::atomic<bool> failed{false};
    const uint8* plain = GetData();
    uint8* slots = m_scratch.get();
    ForEachPiece(count, [&](uint32 i) {
        const size_t at = static_cast<size_t>(i) * PieceBytes;
        const uLong length = static_cast<uLong>(std::min<uint64>(PieceBytes, plainSize - at));
        uLongf packed = bound;
        if (compress2(slots + static_cast<size_t>(i) * bound, &packed, plain + at, length, Level) != Z_OK) {
            failed.store(true);
            return;
        }
        packedSizes[i] = static_cast<uint32>(packed);
    });
    if (failed.load()) {
        Fail("compression failed");
        return false;
    }
    size_t total = PiecesHeaderSize + static_cast<size_t>(count) * sizeof(uint32);
    for (uint32 packed : packedSizes) total += packed;
    m_compressed.Clear();
    m_compressed.Reserve(total);
    m_compressed.WriteBytes(MagicPieces, sizeof(MagicPieces));
    m_compressed.WriteBytes(&plainSize, sizeof(plainSize));
    m_compressed.WriteBytes(&PieceBytes, sizeof(PieceBytes));
    m_compressed.WriteBytes(&count, sizeof(count));
    if (count) m_compressed.WriteBytes(packedSizes.data(), packedSizes.size() * sizeof(uint32));
    for (uint32 i = 0; i < count; ++i) m_compressed.WriteBytes(slots + static_cast<size_t>(i) * bound, packedSizes[i]);
    m_compressed.Reset();
    return !m_compressed.HasFailed();
}

}  // namespace IO
