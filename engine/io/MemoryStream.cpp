/*
 * Holds a growable buffer's setup, rewinding and growth, and the failure paths behind its inline
 * reads and writes. Grow may move the data, so a pointer from GetData or Peek does not outlive a
 * write that needs more room. Once the stream has failed, Grow refuses until Reset, Clear or
 * PrepareRead clears the failure.
 */
#include "io/MemoryStream.h"

#include <cstdlib>

namespace IO {

MemoryStream::MemoryStream() : Stream(Direction::Write) {
    SetMemory(this);
    SetName("memory buffer");
}

MemoryStream::MemoryStream(const void* data, size_t size) : Stream(Direction::Read) {
    SetMemory(this);
    SetName("memory buffer");
    if (size > 0) {
        if (!Grow(size)) return;
        std::memcpy(m_data, data, size);
        m_size = size;
    }
}

MemoryStream::MemoryStream(std::vector<uint8> bytes) : MemoryStream(bytes.data(), bytes.size()) {}

MemoryStream::~MemoryStream() { std::free(m_data); }

bool MemoryStream::FailSeek(int64 position) {
    Fail(System::String::Format("seek to %lld outside a buffer of %zu bytes", static_cast<long long>(position), m_size));
    return false;
}

void MemoryStream::Reset() {
    SetDirection(Direction::Read);
    ClearFailure();
    m_position = 0;
}

void MemoryStream::Clear() {
    SetDirection(Direction::Write);
    ClearFailure();
    m_position = 0;
    // The allocation stays for the next writes to reuse.
    m_size = 0;
}

void MemoryStream::Reserve(size_t capacity) {
    if (capacity > m_capacity) Grow(capacity);
}

uint8* MemoryStream::PrepareRead(size_t size) {
    SetDirection(Direction::Read);
    ClearFailure();
    m_position = 0;
    // Emptied before growing, so a failed allocation leaves no old bytes readable.
    m_size = 0;
    if (!Grow(size)) return nullptr;
    m_size = size;
    return m_data;
}

bool MemoryStream::ReadFailed(void* dst, size_t size) {
    // The caller gets zeros, and an earlier failure's message is kept.
    std::memset(dst, 0, size);
    if (!HasFailed()) FailShortRead(GetPosition(), size);
    return false;
}

bool MemoryStream::Grow(size_t needed) {
    if (HasFailed()) return false;
    if (needed <= m_capacity) return true;
    // Doubles from 256: needing 1000 bytes gives 256, 512, then 1024.
    size_t capacity = m_capacity < 256 ? 256 : m_capacity;
    while (capacity < needed) {
        if (capacity > SIZE_MAX / 2) { capacity = needed; break; }
        capacity *= 2;
    }
    void* grown = std::realloc(m_data, capacity);
    // On failure realloc leaves the old block allocated, so m_data stays valid.
    if (!grown) {
        Fail(System::String::Format("out of memory growing a buffer to %zu bytes", capacity));
        return false;
    }
    m_data = static_cast<uint8*>(grown);
    m_capacity = capacity;
    return true;
}

}  // namespace IO
