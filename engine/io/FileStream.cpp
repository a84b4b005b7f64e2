#include "io/FileStream.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "io/FileSystem.h"

namespace IO {

namespace {
constexpr size_t WriteBufferSize = 1 << 16;   // large enough that saves write in few calls
}

FileStream::FileStream(const System::String& path, Direction direction) : Stream(direction) {
    SetName(path);
    m_file = std::fopen(FileSystem::NativePath(path).c_str(), direction == Direction::Read ? "rb" : "wb");
    if (!m_file) {
        Fail(System::String::Format("cannot open: %s", std::strerror(errno)));
        return;
    }
    // Only regular files are read: a directory opens too, and its "size" would come from ftell.
    struct stat info {};
    if (direction == Direction::Read && (::fstat(fileno(m_file), &info) != 0 || !S_ISREG(info.st_mode))) {
        std::fclose(m_file);
        m_file = nullptr;
        Fail(S_ISDIR(info.st_mode) ? "cannot open: a directory, not a file" : "cannot open: not a regular file");
        return;
    }
    m_open = true;
    if (direction == Direction::Write) {
        m_data.reserve(WriteBufferSize);
        return;
    }
    bool ok = std::fseek(m_file, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(m_file) : -1;
    ok = ok && size >= 0 && std::fseek(m_file, 0, SEEK_SET) == 0;
    if (ok) {
        m_data.resize(static_cast<size_t>(size));
        ok = size == 0 || std::fread(m_data.data(), 1, m_data.size(), m_file) == m_data.size();
    }
    std::fclose(m_file);
    m_file = nullptr;
    if (!ok) {
        m_data.clear();
        Fail("cannot read the file");
        return;
    }
    m_size = static_cast<int64>(m_data.size());
}

FileStream::~FileStream() {
    if (m_file) Close();
}

bool FileStream::Close() {
    if (!m_file) return !HasFailed();
    bool ok = FlushBuffer();
    ok = std::fflush(m_file) == 0 && ok;
    ok = std::fclose(m_file) == 0 && ok;
    m_file = nullptr;
    if (!ok) Fail("cannot write the file");
    return !HasFailed();
}

bool FileStream::ReadBytes(void* dst, size_t size) {
    if (HasFailed() || !IsReading() || size > static_cast<size_t>(m_size - m_position) ||
        m_position + static_cast<int64>(size) > GetReadLimit()) {
        std::memset(dst, 0, size);
        if (!HasFailed()) FailShortRead(m_position, size);
        return false;
    }
    std::memcpy(dst, m_data.data() + m_position, size);
    m_position += static_cast<int64>(size);
    return true;
}

bool FileStream::WriteBytes(const void* src, size_t size) {
    if (HasFailed() || !m_file) return false;
    // Serializer blocks seek back to patch lengths: the buffer covers [m_bufferStart, end).
    int64 offset = m_position - m_bufferStart;
    if (offset < 0 || offset > static_cast<int64>(m_data.size())) {
        if (!FlushBuffer()) return false;
        if (std::fseek(m_file, static_cast<long>(m_position), SEEK_SET) != 0) {
            Fail("cannot seek in the file");
            return false;
        }
        m_bufferStart = m_position;
        offset = 0;
    }
    size_t end = static_cast<size_t>(offset) + size;
    if (end > m_data.size()) m_data.resize(end);
    std::memcpy(m_data.data() + offset, src, size);
    m_position += static_cast<int64>(size);
    if (m_position > m_size) m_size = m_position;
    if (m_data.size() >= WriteBufferSize && m_position == m_bufferStart + static_cast<int64>(m_data.size())) {
        if (!FlushBuffer()) return false;
        m_bufferStart = m_position;
    }
    return true;
}

bool FileStream::FlushBuffer() {
    if (!m_file || m_data.empty()) return !HasFailed();
    bool ok = std::fseek(m_file, static_cast<long>(m_bufferStart), SEEK_SET) == 0 &&
              std::fwrite(m_data.data(), 1, m_data.size(), m_file) == m_data.size();
    m_bufferStart += static_cast<int64>(m_data.size());
    m_data.clear();
    if (!ok) Fail(System::String::Format("cannot write the file: %s", std::strerror(errno)));
    return ok;
}

bool FileStream::SetPosition(int64 position) {
    if (position < 0 || position > m_size) {
        Fail(System::String::Format("seek to %lld outside a file of %lld bytes", static_cast<long long>(position),
                                    static_cast<long long>(m_size)));
        return false;
    }
    m_position = position;
    return true;
}

}  // namespace IO
