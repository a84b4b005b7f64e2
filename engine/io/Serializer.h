#pragma once
// Reads or writes values on a stream inside a versioned block.
//
// Binary streams: the block starts with its version and byte length, so a reader can skip
// what a newer writer added. Every read is bounds-checked; the first failure is sticky
// (later reads give zeros and counts give 0, so loops end).
//
// Resource text streams: each call names its field; the text reader checks the label, the
// order and the type, and reports "file:line: ..." errors through the stream's failure. A field
// may be left out of the text: reading it then writes nothing, so it keeps the value the object
// was made with (an array left out keeps its count and its elements).
#include <type_traits>

#include "io/MemoryStream.h"
#include "io/Stream.h"
#include "system/String.h"
#include "system/Types.h"

namespace IO {

class MemoryStream;
class TextReader;
class TextWriter;

class Serializer {
public:
    // Opens a block: writes the version, or reads the version the writer used.
    Serializer(Stream& stream, int32 version);
    // Closes the block: a writer patches the length, a reader moves to the block's end.
    ~Serializer();
    Serializer(const Serializer&) = delete;
    Serializer& operator=(const Serializer&) = delete;

    // The version written in the block when reading; the block's own version when writing.
    int32 GetVersion() const { return m_version; }
    Stream& GetStream() { return m_stream; }
    bool IsReading() const { return m_stream.IsReading(); }
    bool IsWriting() const { return m_stream.IsWriting(); }
    StreamKind GetKind() const { return m_stream.GetKind(); }
    bool IsDependencyPass() const { return m_stream.GetKind() == StreamKind::Dependency; }
    bool HasFailed() const { return m_stream.HasFailed(); }
    void Fail(const System::String& why) { m_stream.Fail(why); }
    // A value outside what the game can step with, failed the same way both ways: read, "a saved
    // <what> (<label>) is out of range"; about to be written, "a <what> (<label>) is out of range
    // and cannot be saved", so the game never writes what it would refuse. Nothing when the
    // stream failed already.
    void FailOutOfRange(const char* what, const char* label);

    // A saved index or count with its bounds: a value outside [lo, hi] fails the stream both ways,
    // naming the field and the value. One about to be written fails before anything is written;
    // one read so comes back as lo. True while the value stands.
    template <class T>
        requires(std::is_integral_v<T> && (std::is_signed_v<T> || sizeof(T) < 8))
    bool SerializeBounded(T& value, T lo, T hi, const char* label) {
        if (!m_reading && !(value >= lo && value <= hi)) [[unlikely]] {
            if (m_skip) return true;
            FailOutOfBounds(static_cast<int64>(value), static_cast<int64>(lo), static_cast<int64>(hi), label);
            return false;
        }
        Number(value, label);
        if (value >= lo && value <= hi) [[likely]] return true;
        if (m_skip) return true;
        FailOutOfBounds(static_cast<int64>(value), static_cast<int64>(lo), static_cast<int64>(hi), label);
        value = lo;
        return false;
    }

    void Serialize(bool& value, const char* label = nullptr);
    // Numbers on a memory buffer move inline (a saved town is millions of them); other
    // streams take the labelled path.
    void Serialize(char& value, const char* label = nullptr) { Number(value, label); }
    void Serialize(int8& value, const char* label = nullptr) { Number(value, label); }
    void Serialize(uint8& value, const char* label = nullptr) { Number(value, label); }
    void Serialize(int16& value, const char* label = nullptr) { Number(value, label); }
    void Serialize(uint16& value, const char* label = nullptr) { Number(value, label); }
    void Serialize(int32& value, const char* label = nullptr) { Number(value, label); }
    void Serialize(uint32& value, const char* label = nullptr) { Number(value, label); }
    void Serialize(int64& value, const char* label = nullptr) { Number(value, label); }
    void Serialize(uint64& value, const char* label = nullptr) { Number(value, label); }
    void Serialize(float& value, const char* label = nullptr) { Number(value, label); }
    void Serialize(double& value, const char* label = nullptr) { Number(value, label); }
    void Serialize(System::String& value, const char* label = nullptr);

    template <class E>
        requires std::is_enum_v<E>
    void Serialize(E& value, const char* label = nullptr) {
        auto raw = static_cast<std::underlying_type_t<E>>(value);
        Serialize(raw, label);
        value = static_cast<E>(raw);
    }

    // A fixed-size run of bytes (in text: a quoted hex string).
    void SerializeBytes(void* data, int32 size, const char* label = nullptr);
    // A zero-terminated char array of a fixed capacity (in text: a quoted string).
    void SerializeChars(char* data, int32 capacity, const char* label = nullptr);

    // A signed 32-bit element count. On reading it is checked against the bytes left
    // (each element taking at least minElementBytes) and a hard limit; a bad count fails
    // the stream and reads as 0. Returns false once the stream has failed.
    bool SerializeCount(int32& count, const char* label = nullptr, int32 minElementBytes = 1);

    // Arrays: binary streams hold the count (as SerializeCount); resource text holds
    // "[ a, b, ... ]" whose length is the count. Elements inside take no labels.
    bool BeginArray(int32& count, const char* label = nullptr, int32 minElementBytes = 1);
    void EndArray();
    // Records "{ label = value ... }" in text; nothing in binary.
    void BeginRecord(const char* label = nullptr) {
        if (!m_memory) BeginTextRecord(label);
    }
    void EndRecord() {
        if (!m_memory) EndTextRecord();
    }

    // On a memory buffer, moves count floats as they lie in memory (numbers that sit side by
    // side, as a vector's do, in the order their fields would move one by one) and answers true;
    // other streams move nothing and answer false, and the caller takes the field-by-field path.
    // A float read as NaN or infinite fails the stream as a single one would.
    // One about to be written fails it too, and nothing is written.
    bool MoveFloatsInline(float* data, size_t count, const char* label) {
        if (!m_memory) return false;
        if (!m_reading) {
            // A sum is NaN or infinite when any of its terms is: one test for the common case.
            float sum = 0.0f;
            for (size_t i = 0; i < count; ++i) sum += data[i] - data[i];
            if (!(sum == 0.0f)) [[unlikely]] {
                FailNotFinite(label);
                return true;
            }
            m_memory->WriteFast(data, count * sizeof(float));
            return true;
        }
        if (!m_memory->ReadFast(data, count * sizeof(float))) [[unlikely]]
            m_memory->NameShortRead(label);
        for (size_t i = 0; i < count; ++i)
            if (!(data[i] - data[i] == 0.0f)) [[unlikely]] NotFinite(data[i], label);
        return true;
    }

    // A resource reference in path form: a present flag, then the path when present.
    // In text: ref "path" or null. False when nothing was moved: the stream failed, or the field
    // was left out of resource text (present and path are then as the caller set them).
    bool SerializeReference(bool& present, System::String& path, const char* label = nullptr);

    // The hard limit on any element count read from a stream.
    static constexpr int32 MaxCount = 1 << 26;

private:
    template <class T> void Number(T& value, const char* label) {
        if (m_memory) [[likely]] {
            if (m_reading) {
                if (!m_memory->ReadFast(&value, sizeof(T))) [[unlikely]]
                    m_memory->NameShortRead(label);
                // Nothing the game steps with may come back NaN or infinite: a loop over it
                // never ends, a comparison with it is always false.
                if constexpr (std::is_floating_point_v<T>)
                    if (!(value - value == T(0))) [[unlikely]] NotFinite(value, label);
            } else {
                // Nor may it be written: the load would refuse the town.
                if constexpr (std::is_floating_point_v<T>)
                    if (!(value - value == T(0))) [[unlikely]] {
                        FailNotFinite(label);
                        return;
                    }
                m_memory->WriteFast(&value, sizeof(T));
            }
            return;
        }
        SerializeOther(value, label);
    }
    // A float read as NaN or infinite: the stream fails naming the field, the value reads as 0.
    template <class T> void NotFinite(T& value, const char* label) {
        value = T(0);
        FailNotFinite(label);
    }
    // "a saved number (<label>) is not finite" reading, "... cannot be saved" writing.
    void FailNotFinite(const char* label);
    void FailOutOfBounds(int64 value, int64 lo, int64 hi, const char* label);
    void SerializeOther(char& value, const char* label);
    void SerializeOther(int8& value, const char* label);
    void SerializeOther(uint8& value, const char* label);
    void SerializeOther(int16& value, const char* label);
    void SerializeOther(uint16& value, const char* label);
    void SerializeOther(int32& value, const char* label);
    void SerializeOther(uint32& value, const char* label);
    void SerializeOther(int64& value, const char* label);
    void SerializeOther(uint64& value, const char* label);
    void SerializeOther(float& value, const char* label);
    void SerializeOther(double& value, const char* label);
    // A read that runs short names the field it was for.
    template <class T> void Binary(T& value, const char* label = nullptr);
    template <class T> void Integer(T& value, const char* label);
    template <class T> void Float(T& value, const char* label);
    void BinaryText(std::string& text, int32 capacity);
    void BeginTextRecord(const char* label);
    void EndTextRecord();
    int64 BytesLeft() const;

    Stream& m_stream;
    MemoryStream* m_memory = nullptr;   // binary memory streams take the inline path
    TextReader* m_textReader = nullptr;
    TextWriter* m_textWriter = nullptr;
    bool m_skip = false;                // dependency pass: nothing moves
    bool m_reading = false;
    int32 m_version = 0;
    int64 m_blockStart = -1;   // binary: position of the length field
    int64 m_blockEnd = -1;     // binary reading: where the block ends
    int64 m_outerLimit = Stream::NoLimit;   // binary reading: the read limit to restore on close
};

}  // namespace IO
