#pragma once
// A growable byte buffer read or written in place. The serializer uses the inline
// ReadFast/WriteFast directly, which keeps saves and loads of large worlds cheap.
#include <cstring>
#include <vector>

#include "io/Stream.h"

namespace IO {

class MemoryStream : public Stream {
public:
    // An empty buffer for writing.
    MemoryStream();
    // Reading over a copy of the bytes.
    MemoryStream(const void* data, size_t size);
    explicit MemoryStream(std::vector<uint8> bytes);
    ~MemoryStream() override;

    bool ReadBytes(void* dst, size_t size) final { return ReadFast(dst, size); }
    bool WriteBytes(const void* src, size_t size) final { return WriteFast(src, size); }
    int64 GetPosition() const final { return static_cast<int64>(m_position); }
    bool SetPosition(int64 position) final {
        if (position < 0 || static_cast<uint64>(position) > m_size) [[unlikely]] return FailSeek(position);
        m_position = static_cast<size_t>(position);
        return true;
    }
    int64 GetSize() const final { return static_cast<int64>(m_size); }

    const uint8* GetData() const { return m_data; }
    // A copy of the written bytes.
    std::vector<uint8> GetBytes() const { return std::vector<uint8>(m_data, m_data + m_size); }
    // Back to the start for reading what was written (or read again); clears any failure.
    void Reset();
    // Empties the buffer and starts writing again.
    void Clear();
    // Grows the buffer ahead of a known amount of writing.
    void Reserve(size_t capacity);

    bool ReadFast(void* dst, size_t size) {
        if (size == 0) [[unlikely]] return !HasFailed();
        size_t end = m_position + size;
        if (HasFailed() || end > m_size || static_cast<int64>(end) > GetReadLimit() || end < m_position) [[unlikely]]
            return ReadFailed(dst, size);
        std::memcpy(dst, m_data + m_position, size);
        m_position = end;
        return true;
    }
    bool WriteFast(const void* src, size_t size) {
        if (size == 0) [[unlikely]] return !HasFailed();
        size_t end = m_position + size;
        if (end > m_capacity || HasFailed()) [[unlikely]]
            if (!Grow(end)) return false;
        std::memcpy(m_data + m_position, src, size);
        m_position = end;
        if (end > m_size) m_size = end;
        return true;
    }

    // The next size bytes when all of them can be read (inside the data and the open block, the
    // stream standing), without moving; null otherwise. Skip then moves past what was used.
    const uint8* Peek(size_t size) const {
        const size_t end = m_position + size;
        if (HasFailed() || end > m_size || static_cast<int64>(end) > GetReadLimit() || end < m_position) [[unlikely]]
            return nullptr;
        return m_data + m_position;
    }
    void Skip(size_t size) { m_position += size; }
    // Overwrites bytes already written (a block's length once its end is known); false when
    // they lie outside what was written or the stream has failed.
    bool Patch(int64 at, const void* src, size_t size) {
        if (HasFailed() || at < 0 || static_cast<uint64>(at) + size > m_size) [[unlikely]] return false;
        std::memcpy(m_data + at, src, size);
        return true;
    }

protected:
    // Sizes the buffer to hold size bytes about to be filled in place, then read from the start.
    // Null when memory ran out (the stream has failed).
    uint8* PrepareRead(size_t size);

private:
    bool ReadFailed(void* dst, size_t size);
    bool FailSeek(int64 position);
    bool Grow(size_t needed);   // false when the stream has failed or memory ran out

    uint8* m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
    size_t m_position = 0;
};

}  // namespace IO
