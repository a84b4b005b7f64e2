/*
 * Copies a working stream's bytes into m_bytes and writes them back into a cleared stream, rewound
 * for reading.
 */
#include "save/SavedState.h"

#include "io/MemoryStream.h"

namespace Save {

bool SavedState::Store(const IO::MemoryStream& stream) {
    if (stream.HasFailed()) return false;
    const uint8* data = stream.GetData();
    m_bytes.assign(data, data + stream.GetSize());
    return true;
}

bool SavedState::Retrieve(IO::MemoryStream& stream) const {
    stream.Clear();
    // An empty state skips the write and still succeeds, leaving the stream cleared.
    if (!m_bytes.empty() && !stream.WriteBytes(m_bytes.data(), m_bytes.size())) return false;
    stream.Reset();
    return true;
}

}  // namespace Save
