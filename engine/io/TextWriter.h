#pragma once
// Writing resource text through the serializer: each call becomes "label = value".
#include <string>
#include <string_view>
#include <vector>

#include "io/Stream.h"
#include "system/String.h"
#include "system/Types.h"

namespace IO {

class TextWriter {
public:
    virtual ~TextWriter() = default;
    virtual void BeginBlock() = 0;
    virtual void EndBlock() = 0;
    virtual void WriteInteger(const char* label, int64 value) = 0;
    virtual void WriteUnsigned(const char* label, uint64 value) = 0;
    virtual void WriteFloat(const char* label, double value, bool single) = 0;
    virtual void WriteBool(const char* label, bool value) = 0;
    virtual void WriteString(const char* label, std::string_view value) = 0;
    virtual void BeginArray(const char* label, int32 count) = 0;
    virtual void EndArray() = 0;
    virtual void BeginRecord(const char* label) = 0;
    virtual void EndRecord() = 0;
    virtual void WriteReference(const char* label, bool present, std::string_view path) = 0;
};

// Writes objects as resource text, in the layout the reader takes back:
//     Class name {
//         label = value
//     }
class TextWriteStream : public Stream, public TextWriter {
public:
    TextWriteStream();

    // Starts an object; serializer calls then write its fields until EndObject.
    void BeginObject(std::string_view className, std::string_view name = {});
    void EndObject();
    const std::string& GetText() const { return m_text; }

    TextWriter* GetTextWriter() override { return this; }
    bool ReadBytes(void*, size_t) override { return false; }
    // Text has no bytes to write: a binary write on it is a fault of the caller.
    bool WriteBytes(const void*, size_t) override;
    int64 GetPosition() const override { return static_cast<int64>(m_text.size()); }
    bool SetPosition(int64 position) override { return position == GetPosition(); }
    int64 GetSize() const override { return static_cast<int64>(m_text.size()); }

    void BeginBlock() override {}
    void EndBlock() override {}
    void WriteInteger(const char* label, int64 value) override;
    void WriteUnsigned(const char* label, uint64 value) override;
    void WriteFloat(const char* label, double value, bool single) override;
    void WriteBool(const char* label, bool value) override;
    void WriteString(const char* label, std::string_view value) override;
    void BeginArray(const char* label, int32 count) override;
    void EndArray() override;
    void BeginRecord(const char* label) override;
    void EndRecord() override;
    void WriteReference(const char* label, bool present, std::string_view path) override;

private:
    bool Field(const char* label);   // writes the indent and "label = "; false when it cannot
    void Quoted(std::string_view text);
    void Close(char bracket);

    std::string m_text;
    std::vector<bool> m_inArray;   // one entry per open record or array
};

}  // namespace IO
