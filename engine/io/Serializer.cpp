/*
 * Moves values between objects and a stream in either direction, so the order of a caller's calls
 * is itself the saved format. The constructor opens one block and picks a route that holds for the
 * object's life: memory buffer, other binary stream, resource text, or a dependency pass that
 * moves nothing. Each value method then tests for its route, and those that share raw binary code
 * end in Binary or BinaryText. Nested blocks are nested Serializer objects on one stream: each
 * narrows the stream's read limit and its destructor restores it, so they must close innermost
 * first. Failure lives in the stream, so it is seen by every block open on it.
 */
#include "io/Serializer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <string>

#include "io/FieldObserver.h"
#include "io/IOLimits.h"
#include "io/MemoryStream.h"
#include "io/TextReader.h"
#include "io/TextWriter.h"

namespace IO {

// Values are stored in the machine's byte order, which every platform we build for has as
// little-endian; saves then move between machines unchanged.
static_assert(std::endian::native == std::endian::little, "binary streams assume a little-endian host");

// The opening order matters: the memory route is tried first, then the dependency pass, then text,
// then plain binary. Both binary routes lay out the same 8 bytes, a 4-byte version and a 4-byte
// length, so a block written through one can be read through the other.
Serializer::Serializer(Stream& stream, int32 version)
    : m_stream(stream), m_reading(stream.IsReading()), m_version(version) {
    // A memory buffer (every save and load) opens its block in a few moves: a saved town has
    // hundreds of thousands of blocks.
    if (MemoryStream* memory = stream.GetMemory(); memory && stream.GetKind() != StreamKind::Dependency) [[likely]] {
        m_memory = memory;
        if (!m_reading) {
            // The version, then the length patched in when the block closes.
            const uint32 header[2] = {static_cast<uint32>(version), 0};
            memory->WriteFast(header, sizeof(header));
            // The position of the length field, just behind the write position. For a block opened
            // at offset 100 the version takes 100 to 103, the length 104 to 107, so this is 104
            // and the fields start at 108.
            m_blockStart = memory->GetPosition() - 4;
            return;
        }
        int32 written = 0;
        uint32 length = 0;
        if (const uint8* header = memory->Peek(8)) [[likely]] {
            std::memcpy(&written, header, sizeof(written));
            std::memcpy(&length, header + 4, sizeof(length));
            memory->Skip(8);
        } else {
            // Cut short: read field by field, so the failure names the field that ran out.
            memory->ReadFast(&written, sizeof(written));
            memory->ReadFast(&length, sizeof(length));
        }
        // Leaving here keeps m_blockEnd at -1, which tells the destructor that no limit was set
        // and there is nothing to skip. Version 0 is what the caller sees for a block that did not
        // open.
        if (stream.HasFailed()) [[unlikely]] {
            m_version = 0;
            return;
        }
        const int64 position = memory->GetPosition();
        const int64 limit = stream.GetReadLimit();
        // The nearer of the buffer's end and the enclosing block's end counts, so an inner block
        // cannot reach past its outer one. With a size of 500, a limit of 300 and a position of
        // 280, 20 bytes are left and a claimed length of 24 fails.
        const int64 left = std::max<int64>(std::min(memory->GetSize(), limit) - position, 0);
        if (static_cast<int64>(length) > left) [[unlikely]] {
            stream.Fail(System::String::Format("block at offset %lld claims %u bytes but only %lld are left",
                                               static_cast<long long>(position - 8), length,
                                               static_cast<long long>(left)));
            m_version = 0;
            return;
        }
        m_version = written;
        m_blockEnd = position + length;
        // The enclosing block's limit is kept before it is replaced, because the destructor needs
        // it to let the outer block go on reading its own fields.
        m_outerLimit = limit;
        stream.SetReadLimit(m_blockEnd);
        return;
    }
    // m_memory stays null in a dependency pass even when the stream has a buffer. The inline paths
    // test only m_memory, so setting it would make them move data that this pass must leave alone.
    if (stream.GetKind() == StreamKind::Dependency) {
        m_skip = true;
        return;
    }
    m_memory = stream.GetMemory();
    // Resource text leaves m_version at the number passed in, so version checks in the caller
    // behave as for a current block. A stream that offers no text reader or writer falls through
    // to the binary layout below.
    if (!m_memory) {
        if (stream.IsReading()) {
            if (TextReader* reader = stream.GetTextReader()) {
                m_textReader = reader;
                reader->BeginBlock();
                return;
            }
        } else if (TextWriter* writer = stream.GetTextWriter()) {
            m_textWriter = writer;
            writer->BeginBlock();
            return;
        }
    }

    if (stream.IsWriting()) {
        Binary(version);
        // Taken after the version and before the placeholder length, so it names the length field
        // itself, the same meaning as on the memory route.
        m_blockStart = m_memory ? m_memory->GetPosition() : stream.GetPosition();
        uint32 length = 0;
        Binary(length);
        return;
    }
    int32 written = 0;
    uint32 length = 0;
    Binary(written);
    Binary(length);
    if (stream.HasFailed()) {
        m_version = 0;
        return;
    }
    // BytesLeft is measured after the 8 header bytes, which the length does not count. Checking
    // before the limit is set means a bad length never moves the limit outwards.
    if (static_cast<int64>(length) > BytesLeft()) {
        stream.Fail(System::String::Format("block at offset %lld claims %u bytes but only %lld are left",
                                           static_cast<long long>(stream.GetPosition() - 8), length,
                                           static_cast<long long>(BytesLeft())));
        m_version = 0;
        return;
    }
    m_version = written;
    m_blockEnd = (m_memory ? m_memory->GetPosition() : stream.GetPosition()) + length;
    m_outerLimit = stream.GetReadLimit();
    stream.SetReadLimit(m_blockEnd);
}

// Closing depends on the opening having succeeded: m_blockStart or m_blockEnd still at -1 means
// the header was never completed, and the stream is then left where it is.
Serializer::~Serializer() {
    if (m_memory) [[likely]] {
        if (!m_reading) {
            if (m_blockStart < 0 || m_memory->HasFailed()) return;
            const size_t end = static_cast<size_t>(m_memory->GetPosition());
            // The length counts only the bytes after the length field, hence the 4. With the field
            // at 104 and the end at 120 it is 120 - 104 - 4 = 12, and a reader gets the same end
            // from 108 + 12.
            const int64 length = static_cast<int64>(end) - m_blockStart - 4;
            // The length field is 32 bits wide. Without this test a longer block would be cut to
            // its low 32 bits and a reader would stop at the wrong place.
            if (length > static_cast<int64>(std::numeric_limits<uint32>::max())) {
                m_stream.Fail("a block is larger than 4 GB");
                return;
            }
            const uint32 value = static_cast<uint32>(length);
            if (!m_memory->Patch(m_blockStart, &value, sizeof(value))) m_stream.Fail("a block's length cannot be written");
            return;
        }
        if (m_blockEnd < 0) return;
        // The outer limit comes back even after a failure; only the move to the block's end
        // depends on the stream still standing.
        m_stream.SetReadLimit(m_outerLimit);
        // Skips whatever a newer writer added after the fields this reader knows.
        if (!m_stream.HasFailed()) m_memory->SetPosition(m_blockEnd);
        return;
    }
    if (m_skip) return;
    if (m_textReader) {
        m_textReader->EndBlock();
        return;
    }
    if (m_textWriter) {
        m_textWriter->EndBlock();
        return;
    }
    if (m_stream.IsWriting()) {
        if (m_blockStart < 0 || m_stream.HasFailed()) return;
        int64 end = m_memory ? m_memory->GetPosition() : m_stream.GetPosition();
        int64 length = end - m_blockStart - 4;
        if (length > static_cast<int64>(std::numeric_limits<uint32>::max())) {
            m_stream.Fail("a block is larger than 4 GB");
            return;
        }
        uint32 value = static_cast<uint32>(length);
        if (m_memory) {
            // A memory buffer's calls are final: no virtual dispatch for each block.
            if (m_memory->SetPosition(m_blockStart)) {
                m_memory->WriteFast(&value, sizeof(value));
                m_memory->SetPosition(end);
            }
        } else if (m_stream.SetPosition(m_blockStart)) {
            m_stream.WriteBytes(&value, sizeof(value));
            m_stream.SetPosition(end);
        }
        return;
    }
    if (m_blockEnd < 0) return;
    m_stream.SetReadLimit(m_outerLimit);
    // Skips whatever a newer writer added after the fields this reader knows.
    if (m_stream.HasFailed()) return;
    if (m_memory) m_memory->SetPosition(m_blockEnd);
    else m_stream.SetPosition(m_blockEnd);
}

// Bytes that may still be read: up to the stream's end or the current block's end, whichever comes
// first. It never goes below 0, so callers can compare a claimed size with it directly.
int64 Serializer::BytesLeft() const {
    int64 end = m_memory ? m_memory->GetSize() : m_stream.GetSize();
    int64 limit = m_stream.GetReadLimit();
    if (limit < end) end = limit;
    int64 left = end - (m_memory ? m_memory->GetPosition() : m_stream.GetPosition());
    return left > 0 ? left : 0;
}

// Copies the value's bytes as they lie in memory, with no type check and no thought for text or a
// dependency pass. Callers must have dealt with those routes first. The label is used only to name
// a read that ran short.
template <class T>
inline void Serializer::Binary(T& value, const char* label) {
    if (m_memory) [[likely]] {
        if (m_stream.IsReading()) {
            if (!m_memory->ReadFast(&value, sizeof(T))) [[unlikely]]
                m_memory->NameShortRead(label);
        } else {
            m_memory->WriteFast(&value, sizeof(T));
        }
        return;
    }
    if (m_stream.IsReading()) {
        if (!m_stream.ReadBytes(&value, sizeof(T))) m_stream.NameShortRead(label);
    } else {
        m_stream.WriteBytes(&value, sizeof(T));
    }
}

// Handles the integer types on every route. A text read has three outcomes: a value is stored, a
// field left out leaves the caller's value, and a failure gives 0. Only HasFailed tells the last
// two apart.
template <class T>
inline void Serializer::Integer(T& value, const char* label) {
    if (m_memory) [[likely]] {
        Binary(value, label);
        return;
    }
    if (m_skip) return;
    if (m_textReader) {
        // uint64 has its own calls because its upper half does not fit in the int64 that carries
        // the other types. Those pass their own limits to the reader, so the cast back cannot lose
        // anything; an int8 accepts -128 to 127.
        if constexpr (std::is_same_v<T, uint64>) {
            uint64 v = 0;
            if (m_textReader->ReadUnsigned(label, v, std::numeric_limits<uint64>::max())) value = v;
            else if (m_stream.HasFailed()) value = 0;
        } else {
            int64 v = 0;
            if (m_textReader->ReadInteger(label, v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()))
                value = static_cast<T>(v);
            else if (m_stream.HasFailed())
                value = T(0);
        }
        return;
    }
    if (m_textWriter) {
        if constexpr (std::is_same_v<T, uint64>)
            m_textWriter->WriteUnsigned(label, value);
        else
            m_textWriter->WriteInteger(label, static_cast<int64>(value));
        return;
    }
    // The observer is told before the read, while the position still points at the number's first
    // byte.
    if (FieldObserver* observer = m_stream.GetObserver(); observer && m_reading)
        observer->OnNumber(m_stream.GetPosition(), sizeof(T), FieldObserver::Kind::Integer, label);
    Binary(value, label);
}

// A number minus itself is 0 only when it is finite: infinity minus infinity is NaN, and NaN
// equals nothing. The test depends on IEEE rules, so a build option that assumes finite maths
// would remove it.
template <class T>
inline void Serializer::Float(T& value, const char* label) {
    if (m_skip) return;
    // Comes before the routes split, so a value that is not finite is refused for text and binary
    // alike and no byte of it is written.
    if (!m_reading && !(value - value == T(0))) {
        FailNotFinite(label);
        return;
    }
    if (m_memory) [[likely]] {
        Binary(value, label);
        if (m_reading && !(value - value == T(0))) NotFinite(value, label);
        return;
    }
    if (m_textReader) {
        double v = 0;
        if (m_textReader->ReadFloat(label, v)) value = static_cast<T>(v);
        else if (m_stream.HasFailed()) value = T(0);
        return;
    }
    if (m_textWriter) {
        // The last argument tells the writer whether the number was a float or a double, which it
        // could not know once the value is widened.
        m_textWriter->WriteFloat(label, value, std::is_same_v<T, float>);
        return;
    }
    if (FieldObserver* observer = m_stream.GetObserver(); observer && m_reading)
        observer->OnNumber(m_stream.GetPosition(), sizeof(T), FieldObserver::Kind::Float, label);
    Binary(value, label);
    if (m_reading && !(value - value == T(0))) NotFinite(value, label);
}

// A stream that has already failed keeps its first message, since a later complaint is often just
// a result of the first. A missing label is shown as "unnamed".
void Serializer::FailOutOfRange(const char* what, const char* label) {
    if (m_stream.HasFailed()) return;
    const char* field = label ? label : "unnamed";
    if (m_reading) Fail(System::String::Format("a saved %s (%s) is out of range", what, field));
    else Fail(System::String::Format("a %s (%s) is out of range and cannot be saved", what, field));
}

void Serializer::FailNotFinite(const char* label) {
    if (m_stream.HasFailed()) return;
    const char* field = label ? label : "unnamed";
    if (m_reading) Fail(System::String::Format("a saved number (%s) is not finite", field));
    else Fail(System::String::Format("a number (%s) is not finite and cannot be saved", field));
}

// Values and bounds arrive widened to int64 so that one message serves all types. SerializeBounded
// shuts out unsigned 64-bit types for this reason, as their large values would turn negative here.
void Serializer::FailOutOfBounds(int64 value, int64 lo, int64 hi, const char* label) {
    if (m_stream.HasFailed()) return;
    const char* field = label ? label : "unnamed";
    const System::String why =
        m_reading ? System::String::Format("a saved number (%s) is out of range: %lld, not %lld to %lld", field,
                                           static_cast<long long>(value), static_cast<long long>(lo), static_cast<long long>(hi))
                  : System::String::Format("a number (%s) is out of range and cannot be saved: %lld, not %lld to %lld", field,
                                           static_cast<long long>(value), static_cast<long long>(lo), static_cast<long long>(hi));
    // Resource text says the file and line.
    if (m_textReader) m_textReader->FailValue(label, why);
    else Fail(why);
}

// These plain overloads let the inline code in the header reach the Integer and Float templates,
// whose bodies exist only in this source file. Number calls them when there is no memory buffer; a
// new number type needs an overload here as well as one in the header.
void Serializer::SerializeOther(char& value, const char* label) { Integer(value, label); }
void Serializer::SerializeOther(int8& value, const char* label) { Integer(value, label); }
void Serializer::SerializeOther(uint8& value, const char* label) { Integer(value, label); }
void Serializer::SerializeOther(int16& value, const char* label) { Integer(value, label); }
void Serializer::SerializeOther(uint16& value, const char* label) { Integer(value, label); }
void Serializer::SerializeOther(int32& value, const char* label) { Integer(value, label); }
void Serializer::SerializeOther(uint32& value, const char* label) { Integer(value, label); }
void Serializer::SerializeOther(int64& value, const char* label) { Integer(value, label); }
void Serializer::SerializeOther(uint64& value, const char* label) { Integer(value, label); }
void Serializer::SerializeOther(float& value, const char* label) { Float(value, label); }
void Serializer::SerializeOther(double& value, const char* label) { Float(value, label); }

void Serializer::Serialize(bool& value, const char* label) {
    if (m_skip) return;
    if (m_textReader) {
        bool v = false;
        if (m_textReader->ReadBool(label, v)) value = v;
        else if (m_stream.HasFailed()) value = false;
        return;
    }
    if (m_textWriter) {
        m_textWriter->WriteBool(label, value);
        return;
    }
    // Binary streams hold a bool as one whole byte, 0 or 1, whatever size the platform gives the
    // type.
    uint8 byte = value ? 1 : 0;
    Binary(byte);
    if (m_reading) {
        // A byte was read when the stream still stands: it sits just before the position.
        if (byte > 1 && !m_stream.HasFailed())
            m_stream.Fail(System::String::Format("bad boolean value %u at offset %lld", byte,
                                                 static_cast<long long>(m_stream.GetPosition() - 1)));
        // Only a byte of exactly 1 on a standing stream gives true. A byte of 2 has failed the
        // stream just above and comes back as false.
        value = byte == 1 && !m_stream.HasFailed();
    }
}

// Binary text: int32 byte length, then the bytes. A capacity > 0 bounds what a reader accepts.
void Serializer::BinaryText(std::string& text, int32 capacity) {
    // A writer keeps to the same MaxCount of 67108864 bytes that the reader enforces, so it does
    // not produce text its own reader would refuse. "abc" takes 7 bytes: the length 3 in four,
    // then the letters with no terminator.
    if (m_stream.IsWriting()) {
        if (text.size() > static_cast<size_t>(MaxCount)) {
            m_stream.Fail(System::String::Format("text of %zu bytes is too long to write", text.size()));
            return;
        }
        int32 length = static_cast<int32>(text.size());
        Binary(length);
        if (length > 0) m_stream.WriteBytes(text.data(), text.size());
        return;
    }
    // Remembered before the length is read, so the error points at the length field and not past
    // it.
    int64 at = m_stream.GetPosition();
    int32 length = 0;
    Binary(length);
    if (m_stream.HasFailed()) {
        text.clear();
        return;
    }
    // All bounds are tested before the resize, so a damaged length cannot cause a huge allocation.
    // Equal to capacity is already too long because the terminator needs a byte: a capacity of 16
    // accepts at most 15.
    if (length < 0 || length > MaxCount || length > BytesLeft() || (capacity > 0 && length >= capacity)) {
        m_stream.Fail(System::String::Format("bad text length %d at offset %lld", length, static_cast<long long>(at)));
        text.clear();
        return;
    }
    text.resize(static_cast<size_t>(length));
    if (length > 0 && !m_stream.ReadBytes(text.data(), text.size())) text.clear();
}

void Serializer::Serialize(System::String& value, const char* label) {
    if (m_skip) return;
    if (m_textReader) {
        // A string left out of the text keeps its value; it is cleared only when the stream has
        // failed.
        if (!m_textReader->ReadString(label, value.str()) && m_stream.HasFailed()) value.Clear();
        return;
    }
    if (m_textWriter) {
        m_textWriter->WriteString(label, value.str());
        return;
    }
    // Capacity 0 sets no bound of its own, leaving MaxCount and the bytes left in the block.
    BinaryText(value.str(), 0);
}

// Gives 0 to 15, or -1 for any other character. Both cases are accepted, though SerializeBytes
// writes lower case.
static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Binary streams hold the bare bytes with no length, so reader and writer must pass the same size.
// A size of 0 or less moves nothing, not even a label in text.
void Serializer::SerializeBytes(void* data, int32 size, const char* label) {
    if (m_skip || size <= 0) return;
    uint8* bytes = static_cast<uint8*>(data);
    if (m_textReader) {
        std::string hex;
        bool ok = m_textReader->ReadString(label, hex);
        if (!ok && !m_stream.HasFailed()) return;   // left out: keeps its default
        // The exact length is settled before the loop, which then reads two digits per byte
        // without checking the string's end.
        if (ok && hex.size() != static_cast<size_t>(size) * 2) {
            m_textReader->FailValue(label, System::String::Format("expected %d hex digits, found %zu", size * 2, hex.size()));
            ok = false;
        }
        for (int32 i = 0; ok && i < size; ++i) {
            int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
            if (hi < 0 || lo < 0) {
                m_textReader->FailValue(label, "expected hex digits");
                ok = false;
                break;
            }
            // The high digit comes first, as the writer below puts it: "a7" gives 10 * 16 + 7 =
            // 167.
            bytes[i] = static_cast<uint8>(hi * 16 + lo);
        }
        // Bytes before a bad digit have already been stored, so the whole run is zeroed rather
        // than left half filled.
        if (!ok) std::memset(bytes, 0, static_cast<size_t>(size));
        return;
    }
    if (m_textWriter) {
        static const char digits[] = "0123456789abcdef";
        std::string hex;
        hex.reserve(static_cast<size_t>(size) * 2);
        for (int32 i = 0; i < size; ++i) {
            hex += digits[bytes[i] >> 4];
            hex += digits[bytes[i] & 15];
        }
        m_textWriter->WriteString(label, hex);
        return;
    }
    if (m_stream.IsReading())
        m_stream.ReadBytes(bytes, static_cast<size_t>(size));
    else
        m_stream.WriteBytes(bytes, static_cast<size_t>(size));
}

void Serializer::SerializeChars(char* data, int32 capacity, const char* label) {
    if (m_skip || capacity <= 0) return;
    std::string text;
    // The search for the terminator stops at capacity, so an array filled to its last byte is not
    // read past its end.
    if (IsWriting()) text.assign(data, strnlen(data, static_cast<size_t>(capacity)));
    bool tooLong = false;
    if (m_textReader) {
        bool read = m_textReader->ReadString(label, text);
        if (!read && !m_stream.HasFailed()) return;   // left out: keeps its default
        if (read && text.size() >= static_cast<size_t>(capacity)) {
            m_textReader->FailValue(label, System::String::Format("text longer than %d bytes", capacity - 1));
            tooLong = true;
        }
    } else if (m_textWriter) {
        m_textWriter->WriteString(label, text);
        return;
    } else {
        // An array with no terminator gives text as long as its capacity, which BinaryText refuses
        // on reading. Dropping the last byte keeps the saved form loadable: 16 characters in an
        // array of 16 are written as 15.
        if (IsWriting() && text.size() >= static_cast<size_t>(capacity)) text.resize(static_cast<size_t>(capacity - 1));
        BinaryText(text, capacity);
    }
    if (IsReading()) {
        if (tooLong || m_stream.HasFailed()) text.clear();
        // Text that gets here is shorter than capacity, so zeroing the whole array first supplies
        // the terminator and leaves no old characters behind it. Failed or overlong text was
        // emptied above and gives an empty string.
        std::memset(data, 0, static_cast<size_t>(capacity));
        std::memcpy(data, text.data(), text.size());
    }
}

// A return of true does not mean a count was read: in a dependency pass, or when text leaves the
// field out, the caller's own count stands and the answer is still true.
bool Serializer::SerializeCount(int32& count, const char* label, int32 minElementBytes) {
    if (m_skip) return !m_stream.HasFailed();
    if (m_textReader) {
        int64 v = 0;
        if (m_textReader->ReadInteger(label, v, 0, MaxCount)) count = static_cast<int32>(v);
        else if (m_stream.HasFailed()) count = 0;
        return !m_stream.HasFailed();
    }
    if (m_textWriter) {
        m_textWriter->WriteInteger(label, count);
        return !m_stream.HasFailed();
    }
    if (m_stream.IsWriting()) {
        if (count < 0 || count > MaxCount) {
            m_stream.Fail(System::String::Format("cannot write a count of %d", count));
            return false;
        }
        Binary(count);
        return !m_stream.HasFailed();
    }
    int64 at = m_stream.GetPosition();
    Binary(count);
    if (m_stream.HasFailed()) {
        count = 0;
        return false;
    }
    // The product is taken in 64 bits because count can be large enough to overflow 32. A count of
    // 1000 with 4 bytes each needs 4000, so it fails with 3999 left. A minimum of 0 or less
    // switches this test off and leaves only MaxCount.
    int64 need = static_cast<int64>(count) * (minElementBytes > 0 ? minElementBytes : 0);
    if (count < 0 || count > MaxCount || need > BytesLeft()) {
        m_stream.Fail(System::String::Format("bad count %d at offset %lld (%lld bytes left)", count,
                                             static_cast<long long>(at), static_cast<long long>(BytesLeft())));
        count = 0;
        return false;
    }
    return true;
}

// Reading passes through two sets of checks: the count must be plausible for the stream, then
// acceptable for memory. Writing skips the second, and a dependency pass returns at once with the
// caller's count so its elements can still be visited.
bool Serializer::BeginArray(int32& count, const char* label, int32 minElementBytes) {
    if (m_skip) return !m_stream.HasFailed();
    if (m_textWriter) {
        m_textWriter->BeginArray(label, count);
        return !m_stream.HasFailed();
    }
    bool ok;
    if (m_textReader) {
        ok = m_textReader->BeginArray(label, count);
        // Returns before any bytes are claimed, because the array already exists and the caller
        // allocates nothing for it.
        if (!ok && !m_stream.HasFailed()) return true;   // left out: the array keeps its elements
    } else {
        ok = SerializeCount(count, label, minElementBytes);
        if (IsWriting()) return ok;
    }
    if (!ok) {
        count = 0;
        return false;
    }
    // Bounded before the caller sizes anything: one array, and all arrays of this load together.
    const int64 claimed = static_cast<int64>(count) * (minElementBytes > 0 ? minElementBytes : 1);
    // An empty reason means the array is accepted. The claim treats a minimum of 0 as 1, so
    // elements that take no room in the stream still use up the allowance: 1000 elements at 12
    // bytes claim 12000, at 0 bytes 1000.
    System::String why;
    if (count > MaxArrayElements)
        why = System::String::Format("an array of %d elements, more than %d", count, MaxArrayElements);
    else if (m_stream.GetArrayBytesClaimed() + claimed > MaxLoadArrayBytes)
        why = System::String::Format("arrays of more than %lld bytes in one load", static_cast<long long>(MaxLoadArrayBytes));
    if (why.IsEmpty()) {
        // Added only once the array is accepted. The total sits in the stream, not in this object,
        // so arrays in nested blocks draw on the same allowance.
        m_stream.ClaimArrayBytes(claimed);
        return true;
    }
    if (m_textReader) m_textReader->FailValue(label, why);
    else Fail(why);
    count = 0;
    return false;
}

// Binary arrays have no closing mark, since the count at the front already says where they end.
void Serializer::EndArray() {
    if (m_textReader) m_textReader->EndArray();
    else if (m_textWriter) m_textWriter->EndArray();
}

// Reached whenever there is no memory buffer, which includes plain binary streams and dependency
// passes. Both pointers are null there and nothing happens.
void Serializer::BeginTextRecord(const char* label) {
    if (m_textReader) m_textReader->BeginRecord(label);
    else if (m_textWriter) m_textWriter->BeginRecord(label);
}

void Serializer::EndTextRecord() {
    if (m_textReader) m_textReader->EndRecord();
    else if (m_textWriter) m_textWriter->EndRecord();
}

// False tells the caller not to act on present and path. A null reference is a success: it returns
// true with present false and an empty path.
bool Serializer::SerializeReference(bool& present, System::String& path, const char* label) {
    if (m_skip) return false;
    if (m_textReader) {
        bool ok = m_textReader->ReadReference(label, present, path.str());
        if (!ok && !m_stream.HasFailed()) return false;   // left out: the caller keeps its field
        if (!ok || !present) {
            present = false;
            path.Clear();
        }
        return ok;
    }
    if (m_textWriter) {
        m_textWriter->WriteReference(label, present, path.str());
        return !m_stream.HasFailed();
    }
    // In binary an absent reference is the flag byte alone, while a present path "ab" takes 1 + 4
    // + 2 = 7 bytes. A flag that fails to read comes back false, so no path is looked for after
    // it.
    Serialize(present);
    if (present)
        BinaryText(path.str(), 0);
    else if (IsReading())
        path.Clear();
    return !m_stream.HasFailed();
}

}  // namespace IO
