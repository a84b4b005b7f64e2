#include "io/CompressedMemoryStream.h"

#include <zlib.h>
#include <zstd.h>
#include <zstd_errors.h>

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
// "SZB2" (older saves, still read): the uncompressed size (uint64), the plain bytes per piece
// (uint32), the number of pieces (uint32), each piece's compressed size (uint32 each), then one
// zlib stream per piece.
// "SZB3" (written now): laid out as "SZB2", each piece a zstd frame that states its plain size
// and carries a checksum of it, so a damaged piece is found and named.
// Pieces pack and unpack apart, so a large body is spread over the machine's cores, and the
// bytes are the same whatever the number of cores.
constexpr char MagicWhole[4] = {'S', 'Z', 'B', '1'};
constexpr char MagicPieces[4] = {'S', 'Z', 'B', '2'};
constexpr char MagicZstd[4] = {'S', 'Z', 'B', '3'};
constexpr size_t WholeHeaderSize = sizeof(MagicWhole) + sizeof(uint64);
constexpr size_t PiecesHeaderSize = sizeof(MagicPieces) + sizeof(uint64) + 2 * sizeof(uint32);
// Small enough that a year-ten town gives every core a share, large enough that the pieces
// compress as well as one stream would.
constexpr uint32 PieceBytes = 256u << 10;
// A reader accepts pieces up to this size: zlib's counters are 32-bit.
constexpr uint64 MaxPieceBytes = 1u << 30;
// zlib cannot expand data by more than about 1032:1; a header claiming more is corrupt, and
// checking it first keeps a damaged size from allocating gigabytes.
constexpr uint64 MaxRatio = 1100;
// zstd's densest block, a run of one byte, holds 128 KiB in 4 bytes.
constexpr uint64 MaxZstdRatio = 32768;
// Saves favour speed: zstd's fastest regular level packs a town four times faster than zlib's
// fastest, and smaller.
constexpr int ZstdLevel = 1;
// Threads that pack or unpack pieces at most, the caller's included. More gain a few
// milliseconds on an idle machine; on a busy one the wait for the last of them to be scheduled
// can cost far more than the work they share (hundreds of milliseconds on a crowded virtual
// machine), so there only the cores left idle are used.
constexpr uint32 MaxWorkers = 4;

// A zstd frame's header descriptor follows its 4-byte magic number; its bit 2 says a checksum of
// the content ends the frame (the frame format is fixed, RFC 8878).
bool HasContentChecksum(const uint8* frame, size_t size) { return size > 4 && (frame[4] & 0x04) != 0; }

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

// Runs work(worker, i) for every i below count, on the calling thread (worker 0) and on others
// while cores are idle. Where threads cannot be made, the calling thread does it all.
template <class Work>
void ForEachPiece(uint32 count, const Work& work) {
    const uint32 workers = count > 1 ? std::min({count, IdleCores(), MaxWorkers}) : count;
    std::atomic<uint32> next{0};
    auto take = [&](uint32 worker) {
        for (uint32 i = next.fetch_add(1); i < count; i = next.fetch_add(1)) work(worker, i);
    };
    std::vector<std::thread> helpers;
    if (workers > 1) {
        helpers.reserve(workers - 1);
        try {
            for (uint32 t = 1; t < workers; ++t) helpers.emplace_back(take, t);
        } catch (const std::system_error&) {
            // Fewer helpers, or none: the pieces left go to whoever runs.
        }
    }
    take(0);
    for (std::thread& h : helpers) h.join();
}

// How a piece unpacked.
enum class Unpacked : uint8 { Whole, Damaged, WrongSize, NoMemory };

// One piece's zlib stream into exactly size bytes at out: whole only if it fills them and ends
// where its input ends.
Unpacked InflatePiece(const uint8* in, size_t inSize, uint8* out, size_t size) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return Unpacked::NoMemory;
    uint8 scratch = 0;
    z.next_in = const_cast<Bytef*>(in);
    z.avail_in = static_cast<uInt>(inSize);
    z.next_out = size ? out : &scratch;
    z.avail_out = static_cast<uInt>(size);
    const int result = inflate(&z, Z_FINISH);
    const bool ok = result == Z_STREAM_END && z.total_out == size && z.avail_in == 0;
    inflateEnd(&z);
    if (ok) return Unpacked::Whole;
    return result == Z_DATA_ERROR ? Unpacked::Damaged : Unpacked::WrongSize;
}

}  // namespace

struct CompressedMemoryStream::Contexts {
    ZSTD_CCtx* pack[MaxWorkers] = {};
    ZSTD_DCtx* unpack[MaxWorkers] = {};

    ~Contexts() {
        for (ZSTD_CCtx* c : pack) ZSTD_freeCCtx(c);
        for (ZSTD_DCtx* d : unpack) ZSTD_freeDCtx(d);
    }
    // Each worker touches only its own slot, so none of this needs a lock.
    ZSTD_CCtx* Packer(uint32 worker) {
        ZSTD_CCtx*& c = pack[worker];
        if (!c && (c = ZSTD_createCCtx()) != nullptr) {
            const bool set = !ZSTD_isError(ZSTD_CCtx_setParameter(c, ZSTD_c_compressionLevel, ZstdLevel)) &&
                             !ZSTD_isError(ZSTD_CCtx_setParameter(c, ZSTD_c_checksumFlag, 1)) &&
                             !ZSTD_isError(ZSTD_CCtx_setParameter(c, ZSTD_c_contentSizeFlag, 1));
            if (!set) {
                ZSTD_freeCCtx(c);
                c = nullptr;
            }
        }
        return c;
    }
    ZSTD_DCtx* Unpacker(uint32 worker) {
        ZSTD_DCtx*& d = unpack[worker];
        if (!d) d = ZSTD_createDCtx();
        return d;
    }
};

CompressedMemoryStream::CompressedMemoryStream() : m_contexts(std::make_unique<Contexts>()) {
    // What the plain body holds is its reader's to say (a failure in it is about the content,
    // not the packing); the packing's own failures name the compressed body.
    SetName(System::String());
    m_compressed.SetName("compressed body");
}

CompressedMemoryStream::~CompressedMemoryStream() = default;

bool CompressedMemoryStream::Create() {
    Clear();
    m_open = true;
    return true;
}

bool CompressedMemoryStream::Open() {
    m_open = false;
    const uint8* data = m_compressed.GetData();
    const size_t size = static_cast<size_t>(m_compressed.GetSize());
    auto is = [&](const char (&magic)[4]) { return size >= sizeof(magic) && std::memcmp(data, magic, sizeof(magic)) == 0; };
    bool ok = false;
    if (is(MagicZstd)) ok = OpenPieces(data, size, true);
    else if (is(MagicPieces)) ok = OpenPieces(data, size, false);
    else if (is(MagicWhole)) ok = OpenWhole(data, size);
    else FailOpen("not a compressed body (bad header)");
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
    if (plainSize > (packed + 64) * MaxRatio || plainSize > MaxPlainBytes) {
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
        FailOpen("compressed body: cannot start unpacking");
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

bool CompressedMemoryStream::OpenPieces(const uint8* data, size_t size, bool zstd) {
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
    if (plainSize > MaxPlainBytes) {
        FailOpen(System::String::Format("compressed body claims an impossible size of %llu bytes",
                                        static_cast<unsigned long long>(plainSize)));
        return false;
    }
    if ((plainSize + pieceBytes - 1) / pieceBytes != count) {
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
        const bool possible = zstd ? plain <= static_cast<uint64>(packed) * MaxZstdRatio
                                   : plain <= (static_cast<uint64>(packed) + 64) * MaxRatio;
        if (packed == 0 || !possible) {
            FailOpen(System::String::Format("compressed body's piece %u of %u claims an impossible size", i + 1, count));
            return false;
        }
        if (packed > size - starts[i]) {
            FailOpen(System::String::Format("compressed body is cut short in its piece %u of %u", i + 1, count));
            return false;
        }
        // A zstd frame states its plain size up front: one that disagrees is damaged.
        if (zstd && ZSTD_getFrameContentSize(data + starts[i], packed) != plain) {
            FailOpen(System::String::Format("compressed body's piece %u of %u does not match its size (damaged)", i + 1, count));
            return false;
        }
        // Every piece we write carries a checksum of its bytes; one without is not ours.
        if (zstd && !HasContentChecksum(data + starts[i], packed)) {
            FailOpen(System::String::Format("compressed body's piece %u of %u carries no checksum (damaged)", i + 1, count));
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

    std::vector<Unpacked> results(count, Unpacked::Whole);
    Contexts& contexts = *m_contexts;
    ForEachPiece(count, [&](uint32 worker, uint32 i) {
        const size_t at = static_cast<size_t>(i) * pieceBytes;
        const size_t plain = i + 1 < count ? pieceBytes : static_cast<size_t>(plainSize) - at;
        const uint8* in = data + starts[i];
        const size_t packed = starts[i + 1] - starts[i];
        if (!zstd) {
            results[i] = InflatePiece(in, packed, out + at, plain);
            return;
        }
        ZSTD_DCtx* unpacker = contexts.Unpacker(worker);
        if (!unpacker) {
            results[i] = Unpacked::NoMemory;
            return;
        }
        const size_t made = ZSTD_decompressDCtx(unpacker, out + at, plain, in, packed);
        if (ZSTD_isError(made)) {
            const ZSTD_ErrorCode code = ZSTD_getErrorCode(made);
            results[i] = code == ZSTD_error_memory_allocation ? Unpacked::NoMemory
                         : code == ZSTD_error_dstSize_tooSmall ? Unpacked::WrongSize
                                                               : Unpacked::Damaged;
        } else {
            results[i] = made == plain ? Unpacked::Whole : Unpacked::WrongSize;
        }
    });
    for (uint32 i = 0; i < count; ++i) {
        if (results[i] == Unpacked::Whole) continue;
        const char* what = results[i] == Unpacked::Damaged    ? "is damaged"
                           : results[i] == Unpacked::NoMemory ? "could not be unpacked (out of memory)"
                                                              : "does not match its size (damaged or cut short)";
        FailOpen(System::String::Format("compressed body's piece %u of %u %s", i + 1, count, what));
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
    // Open refuses a body larger than this as damaged: it is not written.
    if (plainSize > MaxPlainBytes) {
        Fail(System::String::Format("the body is %llu bytes, more than the %llu a save may hold",
                                    static_cast<unsigned long long>(plainSize), static_cast<unsigned long long>(MaxPlainBytes)));
        return false;
    }
    const uint32 count = static_cast<uint32>((plainSize + PieceBytes - 1) / PieceBytes);
    const size_t bound = ZSTD_compressBound(PieceBytes);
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
    Contexts& contexts = *m_contexts;
    ForEachPiece(count, [&](uint32 worker, uint32 i) {
        const size_t at = static_cast<size_t>(i) * PieceBytes;
        const size_t length = static_cast<size_t>(std::min<uint64>(PieceBytes, plainSize - at));
        ZSTD_CCtx* packer = contexts.Packer(worker);
        const size_t packed = packer ? ZSTD_compress2(packer, slots + static_cast<size_t>(i) * bound, bound, plain + at, length) : 0;
        if (!packer || ZSTD_isError(packed)) {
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
    m_compressed.WriteBytes(MagicZstd, sizeof(MagicZstd));
    m_compressed.WriteBytes(&plainSize, sizeof(plainSize));
    m_compressed.WriteBytes(&PieceBytes, sizeof(PieceBytes));
    m_compressed.WriteBytes(&count, sizeof(count));
    if (count) m_compressed.WriteBytes(packedSizes.data(), packedSizes.size() * sizeof(uint32));
    for (uint32 i = 0; i < count; ++i) m_compressed.WriteBytes(slots + static_cast<size_t>(i) * bound, packedSizes[i]);
    m_compressed.Reset();
    return !m_compressed.HasFailed();
}

}  // namespace IO
