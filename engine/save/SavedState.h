#pragma once
// The state of one saved game: the bytes the running loop wrote (already compressed by the
// game's stream), held in memory between the store and the loop.
#include <vector>

#include "system/Types.h"

namespace IO { class MemoryStream; }

namespace Save {

class SavedState {
public:
    SavedState() = default;
    explicit SavedState(std::vector<uint8> bytes) : m_bytes(std::move(bytes)) {}

    // Keeps a copy of everything written to the stream.
    bool Store(const IO::MemoryStream& stream);
    // Puts the kept bytes into the stream, ready to be read from the start.
    bool Retrieve(IO::MemoryStream& stream) const;

    const std::vector<uint8>& GetBytes() const { return m_bytes; }
    int64 GetSize() const { return static_cast<int64>(m_bytes.size()); }
    bool IsEmpty() const { return m_bytes.empty(); }

private:
    std::vector<uint8> m_bytes;
};

}  // namespace Save
