#pragma once
// A fuzz input that is a save file whose body is stored uncompressed: the body is compressed and
// the sizes and the checksum made to match, so that mutations reach the game's body rather than
// stopping at the checksum or in the codec (the compressed layer has a target of its own).
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "io/CompressedMemoryStream.h"

namespace Fuzz {

constexpr size_t SaveHeaderBytes = 24;   // magic, format version, info size, body size, CRC-32

inline uint32_t GetU32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}
inline void PutU32(uint8_t* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The stored file for an input: the plain body compressed, sizes and checksum made to match.
inline std::vector<uint8_t> StoredSaveFile(const uint8_t* data, size_t size) {
    if (size < SaveHeaderBytes) return std::vector<uint8_t>(data, data + size);
    size_t infoSize = std::min<size_t>(GetU32(data + 12), size - SaveHeaderBytes);
    IO::CompressedMemoryStream body;
    body.Create();
    const size_t plain = size - SaveHeaderBytes - infoSize;
    if (plain) body.WriteBytes(data + SaveHeaderBytes + infoSize, plain);
    body.Close();
    const std::vector<uint8>& packed = body.GetMemoryStream().GetBytes();
    std::vector<uint8_t> file(data, data + SaveHeaderBytes + infoSize);
    file.insert(file.end(), packed.begin(), packed.end());
    PutU32(&file[12], static_cast<uint32_t>(infoSize));
    PutU32(&file[16], static_cast<uint32_t>(packed.size()));
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, file.data() + SaveHeaderBytes, static_cast<uInt>(file.size() - SaveHeaderBytes));
    PutU32(&file[20], static_cast<uint32_t>(crc));
    return file;
}

}  // namespace Fuzz
