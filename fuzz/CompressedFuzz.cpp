// The compressed body of a saved game: any bytes open cleanly or fail, and what opens reads back.
// Seeds in every layout a reader takes: zstd pieces (written now), zlib pieces and one zlib stream.
#include <zlib.h>

#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "io/CompressedMemoryStream.h"
#include "io/Serializer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (int32 size : {0, 1, 100, 5000, 150000}) {
        IO::CompressedMemoryStream out;
        out.Create();
        {
            IO::Serializer s(out, 3);
            for (int32 i = 0; i < size; ++i) {
                int32 v = i * 7 % 13;
                s.Serialize(v);
            }
        }
        // The layout earlier versions wrote, one zlib stream after the plain size, from the same
        // plain bytes.
        const uint64 plain = static_cast<uint64>(out.GetSize());
        uLongf packed = compressBound(static_cast<uLong>(plain));
        std::vector<uint8> whole(12 + packed);
        std::memcpy(whole.data(), "SZB1", 4);
        std::memcpy(whole.data() + 4, &plain, sizeof(plain));
        if (compress2(whole.data() + 12, &packed, out.GetData(), static_cast<uLong>(plain), Z_BEST_SPEED) == Z_OK) {
            whole.resize(12 + packed);
            Fuzz::WriteSeed("whole" + std::to_string(size), whole);
        }
        // And the layout of the version before this one: a table of pieces, one zlib stream each.
        const uint32 pieceBytes = 64u << 10;
        const uint32 count = static_cast<uint32>((plain + pieceBytes - 1) / pieceBytes);
        std::vector<uint8> pieces(20 + 4 * static_cast<size_t>(count));
        std::memcpy(pieces.data(), "SZB2", 4);
        std::memcpy(pieces.data() + 4, &plain, sizeof(plain));
        std::memcpy(pieces.data() + 12, &pieceBytes, sizeof(pieceBytes));
        std::memcpy(pieces.data() + 16, &count, sizeof(count));
        bool packedAll = true;
        for (uint32 i = 0; i < count && packedAll; ++i) {
            const uint64 at = static_cast<uint64>(i) * pieceBytes;
            const uLong length = static_cast<uLong>(plain - at < pieceBytes ? plain - at : pieceBytes);
            uLongf piece = compressBound(length);
            std::vector<uint8> bytes(piece);
            packedAll = compress2(bytes.data(), &piece, out.GetData() + at, length, Z_BEST_SPEED) == Z_OK;
            const uint32 piece32 = static_cast<uint32>(piece);
            std::memcpy(pieces.data() + 20 + 4 * static_cast<size_t>(i), &piece32, sizeof(piece32));
            pieces.insert(pieces.end(), bytes.begin(), bytes.begin() + piece);
        }
        if (packedAll) Fuzz::WriteSeed("pieces" + std::to_string(size), pieces);
        out.Close();
        Fuzz::WriteSeed("body" + std::to_string(size), out.GetMemoryStream().GetBytes());
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    IO::CompressedMemoryStream in;
    if (size) in.GetMemoryStream().WriteBytes(data, size);
    if (in.Open()) {
        std::vector<uint8> plain(static_cast<size_t>(in.GetSize()));
        if (!plain.empty() && !in.ReadBytes(plain.data(), plain.size())) __builtin_trap();   // what opened reads
        // And writes back to the same bytes.
        IO::CompressedMemoryStream again;
        again.Create();
        if (!plain.empty()) again.WriteBytes(plain.data(), plain.size());
        if (!again.Close()) __builtin_trap();
        IO::CompressedMemoryStream check;
        const std::vector<uint8>& packed = again.GetMemoryStream().GetBytes();
        check.GetMemoryStream().WriteBytes(packed.data(), packed.size());
        if (!check.Open() || check.GetSize() != in.GetSize()) __builtin_trap();
    }
    in.Close();
    return 0;
}
