/*
 * Loads a file whole at construction and serves reads from memory, or collects writes in a buffer
 * that covers one window of the file. Both directions keep their bytes in the same vector and
 * count position and size from the start of the file. The window goes to disk when it fills, when
 * a write lands outside it, or on Close, which the destructor calls if needed.
 */
#include "io/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "io/FileSystem.h"

namespace IO {

namespace {
constexpr size_t WriteBufferSize = 1 << 16;   // large enough that saves write in few calls
}

FileStream::FileStream(const System::String& path, Direction direction, const FileKind& kind) : Stream(direction) {
    SetName(path);
    if (direction == Direction::Read) {
        System::String error;
        if (!FileSystem::ReadFile(path, kind, m_data, &error)) {
            // The message names the file already.
            SetName(System::String());
            Fail(error);
            SetName(path);
            return;
        }
        m_open = true;
        m_size = static_cast<int64>(m_data.size());
        return;
    }
    // Not blocking: a FIFO with no reader fails the open rather than holding it.
    const int fd = ::open(FileSystem::NativePath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat info {};
    // A FIFO that has a reader does open, so the type is checked on the descriptor. A failed open
    // skips this and is reported below.
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        Fail("cannot open: not a regular file");
        return;
    }
    m_file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!m_file) {
        Fail(System::String::Format("cannot open: %s", std::strerror(errno)));
        if (fd >= 0) ::close(fd);
        return;
    }
    m_open = true;
    m_data.reserve(WriteBufferSize);
}

FileStream::~FileStream() {
    if (m_file) Close();
}

bool FileStream::Close() {
    if (!m_file) return !HasFailed();
    // Each step runs even after an earlier one failed, as its call stands left of the &&; fclose
    // has to run to release the file.
    bool ok = FlushBuffer();
    ok = std::fflush(m_file) == 0 && ok;
    ok = std::fclose(m_file) == 0 && ok;
    m_file = nullptr;
    if (!ok) Fail("cannot write the file");
    return !HasFailed();
}

bool FileStream::ReadBytes(void* dst, size_t size) {
    // Comparing size with the bytes left comes first, so the sum after it cannot overflow. A
    // refused read leaves the position alone and zeroes dst.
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
    // With the window starting at 65536, a write at position 100 gives offset -65436: the window
    // is flushed and restarts at 100. With 100 bytes buffered from 0, a write at 10 gives offset
    // 10 and overwrites in place.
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
    // Seeks first because the window need not start where the last flush ended.
    bool ok = std::fseek(m_file, static_cast<long>(m_bufferStart), SEEK_SET) == 0 &&
              std::fwrite(m_data.data(), 1, m_data.size(), m_file) == m_data.size();
    m_bufferStart += static_cast<int64>(m_data.size());
    m_data.clear();
    if (!ok) Fail(System::String::Format("cannot write the file: %s", std::strerror(errno)));
    return ok;
}

bool FileStream::SetPosition(int64 position) {
    // The end itself is a valid position, where appending goes on; beyond it a write would leave a
    // gap.
    if (position < 0 || position > m_size) {
        Fail(System::String::Format("seek to %lld outside a file of %lld bytes", static_cast<long long>(position),
                                    static_cast<long long>(m_size)));
        return false;
    }
    m_position = position;
    return true;
}

}  // namespace IO
