#pragma once
// Save bodies packed as earlier versions of the game packed them, for the tests and fuzzers that
// hold the readers to them. Empty when zlib refuses.
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "system/Types.h"

namespace OldSaveBodies {

// "SZB1": the plain size, then one zlib stream.
inline std::vector<uint8> Whole(const uint8* plain, uint64 size) {
    uLongf packed = compressBound(static_cast<uLong>(size));
    std::vector<uint8> bytes(12 + packed);
    std::memcpy(bytes.data(), "SZB1", 4);
    std::memcpy(bytes.data() + 4, &size, sizeof(size));
    if (compress2(bytes.data() + 12, &packed, plain, static_cast<uLong>(size), Z_BEST_SPEED) != Z_OK) return {};
    bytes.resize(12 + packed);
    return bytes;
}

// "SZB2": the plain size, the plain bytes per piece, the number of pieces and their packed sizes,
// then one zlib stream per piece.
inline std::vector<uint8> InZlibPieces(const uint8* plain, uint64 size, uint32 pieceBytes = 256u << 10) {
    const uint32 count = static_cast<uint32>((size + pieceBytes - 1) / pieceBytes);
    std::vector<uint8> bytes(20 + 4 * static_cast<size_t>(count));
    std::memcpy(bytes.data(), "SZB2", 4);
    std::memcpy(bytes.data() + 4, &size, sizeof(size));
    std::memcpy(bytes.data() + 12, &pieceBytes, sizeof(pieceBytes));
    std::memcpy(bytes.data() + 16, &count, sizeof(count));
    for (uint32 i = 0; i < count; ++i) {
        const uint64 at = static_cast<uint64>(i) * pieceBytes;
        const uLong length = static_cast<uLong>(std::min<uint64>(pieceBytes, size - at));
        uLongf packed = compressBound(length);
        std::vector<uint8> piece(packed);
        if (compress2(piece.data(), &packed, plain + at, length, Z_BEST_SPEED) != Z_OK) return {};
        const uint32 packed32 = static_cast<uint32>(packed);
        std::memcpy(bytes.data() + 20 + 4 * static_cast<size_t>(i), &packed32, sizeof(packed32));
        bytes.insert(bytes.end(), piece.begin(), piece.begin() + packed);
    }
    return bytes;
}

}  // namespace OldSaveBodies
