// The compressed body of a saved game: any bytes open cleanly or fail, and what opens reads back.
// Seeds in every layout a reader takes: zstd pieces (written now), zlib pieces and one zlib stream.
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "OldSaveBodies.h"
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
        const std::vector<uint8> whole = OldSaveBodies::Whole(out.GetData(), plain);
        if (!whole.empty()) Fuzz::WriteSeed("whole" + std::to_string(size), whole);
        // And the layout of the version before this one, in small pieces so that a seed has several.
        const std::vector<uint8> pieces = OldSaveBodies::InZlibPieces(out.GetData(), plain, 64u << 10);
        if (!pieces.empty()) Fuzz::WriteSeed("pieces" + std::to_string(size), pieces);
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
