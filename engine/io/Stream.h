#pragma once
// A byte stream with a direction and a pass kind. Failure is sticky: after the first
// failure reads yield zeros and writes are dropped, and the opener reports GetError().
#include <cstdint>

#include "system/String.h"
#include "system/Types.h"

namespace IO {

class FieldObserver;
class MemoryStream;
class TextReader;
class TextWriter;

enum class Direction : uint8 { Read, Write };

// Pass kinds a serializer can run in.
enum class StreamKind : int32 {
    Default = 0,
    FullData = 3,     // a whole session, terrain included
    Dependency = 4,   // gathers referenced resources; reads and writes nothing
};

class Stream {
public:
    explicit Stream(Direction direction) : m_direction(direction) {}
    virtual ~Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    Direction GetDirection() const { return m_direction; }
    bool IsReading() const { return m_direction == Direction::Read; }
    bool IsWriting() const { return m_direction == Direction::Write; }
    StreamKind GetKind() const { return m_kind; }
    void SetKind(StreamKind kind) { m_kind = kind; }

    // Whole runs of bytes; a short read fails the stream and zero-fills dst.
    virtual bool ReadBytes(void* dst, size_t size) = 0;
    virtual bool WriteBytes(const void* src, size_t size) = 0;
    virtual int64 GetPosition() const = 0;
    virtual bool SetPosition(int64 position) = 0;
    virtual int64 GetSize() const = 0;
    int64 GetRemaining() const { return GetSize() - GetPosition(); }

    bool HasFailed() const { return m_failed; }
    const System::String& GetError() const { return m_error; }
    // Keeps the first reason only; later failures are consequences of it.
    void Fail(const System::String& why);

    // The name used in error messages (a file path, or a description of the buffer).
    const System::String& GetName() const { return m_name; }
    void SetName(const System::String& name) { m_name = name; }

    // The stream as a memory buffer, or null: asked once per block and per object reference,
    // so a plain pointer rather than a cast.
    MemoryStream* GetMemory() const { return m_memory; }

    // Resource text answers its reader or writer; the serializer then works through labels.
    virtual TextReader* GetTextReader() { return nullptr; }
    virtual TextWriter* GetTextWriter() { return nullptr; }

    // Reads may not go past this position (the end of the innermost open block); streams check
    // it in ReadBytes. The serializer narrows it when it opens a block and restores it on close.
    int64 GetReadLimit() const { return m_readLimit; }
    void SetReadLimit(int64 limit) { m_readLimit = limit; }
    static constexpr int64 NoLimit = INT64_MAX;

    // Bytes the arrays read from this stream have claimed so far (see Serializer::BeginArray).
    int64 GetArrayBytesClaimed() const { return m_arrayBytesClaimed; }
    void ClaimArrayBytes(int64 bytes) { m_arrayBytesClaimed += bytes; }

    // Told of every typed value read field by field (never on a memory buffer); null when none.
    FieldObserver* GetObserver() const { return m_observer; }
    void SetObserver(FieldObserver* observer) { m_observer = observer; }

protected:
    void SetMemory(MemoryStream* memory) { m_memory = memory; }
    void SetDirection(Direction direction) { m_direction = direction; }
    // A stream reused from the start (a memory buffer read back) forgets its old failure.
    void ClearFailure() { m_failed = false; m_shortRead = false; m_error.Clear(); m_readLimit = NoLimit; }
    // Shared message for a read that ran past the data or the block.
    void FailShortRead(int64 position, size_t size);

public:
    // Called by the reader of a value after a read that failed: a short read just reported is
    // told which field it was for ("... runs past the end of the block (reading hunger)").
    void NameShortRead(const char* label) {
        if (m_shortRead) [[unlikely]]
            NameShortReadNow(label);
    }

private:
    void NameShortReadNow(const char* label);

private:
    MemoryStream* m_memory = nullptr;
    FieldObserver* m_observer = nullptr;
    int64 m_readLimit = NoLimit;
    int64 m_arrayBytesClaimed = 0;
    Direction m_direction;
    StreamKind m_kind = StreamKind::Default;
    bool m_failed = false;
    bool m_shortRead = false;   // the failure is a short read no field has been named for yet
    System::String m_error;
    System::String m_name;
};

}  // namespace IO
