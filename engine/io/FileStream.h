#pragma once
// A file read whole into memory or written through a buffer. Reading a whole file up front
// keeps every read bounds-checked and cheap; resource and save files are small enough.
#include <cstdio>
#include <vector>

#include "io/IOLimits.h"
#include "io/Stream.h"

namespace IO {

class FileStream : public Stream {
public:
    // A file read is one of its kind, through FileSystem::ReadFile (which never waits on a FIFO
    // and bounds what it reads); a file written is a regular file, never a FIFO's reader's.
    FileStream(const System::String& path, Direction direction, const FileKind& kind = FileKinds::Resource);
    ~FileStream() override;

    // False when the file could not be opened (GetError says why).
    bool IsOpen() const { return m_open; }
    // Flushes and closes a written file; false (and a failed stream) when anything was lost.
    bool Close();

    bool ReadBytes(void* dst, size_t size) override;
    bool WriteBytes(const void* src, size_t size) override;
    int64 GetPosition() const override { return m_position; }
    bool SetPosition(int64 position) override;
    int64 GetSize() const override { return m_size; }

private:
    bool FlushBuffer();

    std::FILE* m_file = nullptr;
    bool m_open = false;
    std::vector<uint8> m_data;   // reading: the whole file; writing: bytes not yet flushed
    int64 m_bufferStart = 0;     // writing: file offset of m_data[0]
    int64 m_position = 0;
    int64 m_size = 0;
};

}  // namespace IO
