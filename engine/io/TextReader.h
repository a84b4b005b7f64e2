#pragma once
// Resource text: the parsed document and the reading stream the serializer works through.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "io/Stream.h"
#include "system/String.h"
#include "system/Types.h"

namespace IO {

// What the serializer asks of a text stream while reading. Each call names the field it
// expects. A field may be left out of the text: the call then returns false without failing
// and writes nothing, so the value keeps its default (an array left out keeps its count and
// elements, a record left out every field). A label that can no longer match fails the stream with
// "file:line: message".
class TextReader {
public:
    virtual ~TextReader() = default;
    virtual void BeginBlock() = 0;
    virtual void EndBlock() = 0;
    virtual bool ReadInteger(const char* label, int64& value, int64 min, int64 max) = 0;
    virtual bool ReadUnsigned(const char* label, uint64& value, uint64 max) = 0;
    virtual bool ReadFloat(const char* label, double& value) = 0;
    virtual bool ReadBool(const char* label, bool& value) = 0;
    virtual bool ReadString(const char* label, std::string& value) = 0;
    // Open the container even when it was left out (false): EndArray/EndRecord close it.
    virtual bool BeginArray(const char* label, int32& count) = 0;
    virtual void EndArray() = 0;
    virtual bool BeginRecord(const char* label) = 0;
    virtual void EndRecord() = 0;
    virtual bool ReadReference(const char* label, bool& present, std::string& path) = 0;
    // Fails the stream on the field just read (or the one expected) with "file:line: message".
    virtual void FailValue(const char* label, const System::String& message) = 0;
};

// One parsed value of resource text.
struct TextValue {
    enum class Kind : uint8 { Integer, Float, Bool, String, Reference, Null, Array, Record };
    struct Field;

    Kind kind = Kind::Null;
    bool negative = false;   // Integer: the sign; the magnitude is in integer
    bool boolean = false;
    int32 line = 0;          // where the value starts
    int32 endLine = 0;       // Array and Record: where they close
    uint64 integer = 0;
    double number = 0;       // Float, and Integer as a double
    std::string text;        // String and Reference
    std::vector<TextValue> elements;   // Array
    std::vector<Field> fields;         // Record

    static const char* KindName(Kind kind);
};

struct TextValue::Field {
    std::string label;
    TextValue value;
};

// A parsed resource file: its top-level objects, each with class name, object name ("" when
// unnamed) and the line where it starts.
class TextDocument {
public:
    // Parses text; on a syntax error returns null and sets error to "file:line: message".
    static std::unique_ptr<TextDocument> Parse(const System::String& fileName, std::string_view text,
                                               System::String& error);
    // Reads and parses a file; a missing file is an error like any other.
    static std::unique_ptr<TextDocument> Load(const System::String& path, System::String& error);

    int32 GetObjectCount() const { return static_cast<int32>(m_objects.size()); }
    const System::String& GetClassName(int32 index) const { return m_objects[static_cast<size_t>(index)].className; }
    const System::String& GetObjectName(int32 index) const { return m_objects[static_cast<size_t>(index)].name; }
    int32 GetLine(int32 index) const { return m_objects[static_cast<size_t>(index)].body.line; }
    const TextValue& GetBody(int32 index) const { return m_objects[static_cast<size_t>(index)].body; }
    const System::String& GetFileName() const { return m_fileName; }
    // The object of that name; "" finds the first unnamed one. -1 when there is none.
    int32 FindObject(std::string_view name) const;
    // "file:line: message", the form of every resource error.
    System::String FormatError(int32 line, std::string_view message) const;

private:
    friend class TextParser;
    struct Object {
        System::String className;
        System::String name;
        TextValue body;   // a Record
    };
    System::String m_fileName;
    std::vector<Object> m_objects;
};

// A reading stream over one object of a document. Serializer calls on it consume the object's
// fields in order, checking labels and value types. A field whose label is not the next one is
// left out and keeps its default. A doubled label, the expected label found further down (fields
// out of order), a label left unread when its record closes, or a wrong type fails the stream
// with "file:line: message" naming the field (GetError()).
class TextReadStream : public Stream, public TextReader {
public:
    TextReadStream(const TextDocument& document, int32 objectIndex);

    TextReader* GetTextReader() override { return this; }
    // Text has no bytes to read: a binary read on it is a fault of the caller.
    bool ReadBytes(void* dst, size_t size) override;
    bool WriteBytes(const void*, size_t) override { return false; }
    int64 GetPosition() const override { return 0; }
    bool SetPosition(int64 position) override { return position == 0; }
    int64 GetSize() const override { return 0; }

    const TextDocument& GetDocument() const { return m_document; }
    // The line of the value read last (the object's line before any).
    int32 GetLine() const { return m_line; }
    // Fails with "file:line: message" at a given line (for errors found by the caller, such as
    // an unknown class or a reference to a missing resource).
    void FailAt(int32 line, std::string_view message);

    void BeginBlock() override;
    void EndBlock() override;
    bool ReadInteger(const char* label, int64& value, int64 min, int64 max) override;
    bool ReadUnsigned(const char* label, uint64& value, uint64 max) override;
    bool ReadFloat(const char* label, double& value) override;
    bool ReadBool(const char* label, bool& value) override;
    bool ReadString(const char* label, std::string& value) override;
    bool BeginArray(const char* label, int32& count) override;
    void EndArray() override;
    bool BeginRecord(const char* label) override;
    void EndRecord() override;
    bool ReadReference(const char* label, bool& present, std::string& path) override;
    void FailValue(const char* label, const System::String& message) override;

private:
    struct Frame {
        const TextValue* value;   // a Record or an Array; null for one left out of the text
        size_t next = 0;
    };
    // The next value for this field, checked against the label and the kinds allowed; null
    // (with the stream failed) when it does not match.
    const TextValue* Next(const char* label, std::initializer_list<TextValue::Kind> kinds, const char* expected);
    bool CheckAllRead(const Frame& frame);
    static bool IsConsumed(const Frame& frame, std::string_view label);
    System::String FieldName(const char* label) const;

    const TextDocument& m_document;
    std::vector<Frame> m_frames;
    int32 m_blockDepth = 0;
    int32 m_line = 0;
    const char* m_lastLabel = nullptr;
};

}  // namespace IO
