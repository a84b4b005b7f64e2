/*
 * Builds resource text in memory, one line per field, as the serializer calls in. An object is
 * opened first, its fields, records and arrays are written inside it, and it is closed before the
 * next one starts. A stack with one entry per open container, the object itself at the bottom,
 * decides both the indent and whether labels are written. Once the stream has failed, field writes
 * and closes add no more text.
 */
#include "io/TextWriter.h"

#include <charconv>
#include <cmath>

namespace IO {

TextWriteStream::TextWriteStream() : Stream(Direction::Write) { SetName("resource text"); }

void TextWriteStream::BeginObject(std::string_view className, std::string_view name) {
    if (!m_inArray.empty()) {
        Fail("an object started inside another");
        return;
    }
    m_text.append(className);
    if (!name.empty()) {
        m_text += ' ';
        m_text.append(name);
    }
    m_text += " {\n";
    // The object counts as a record, so its direct fields carry labels.
    m_inArray.push_back(false);
}

void TextWriteStream::EndObject() {
    // Only the object's own entry may be left here. The stack is cleared on failure too, so no
    // stale depth remains.
    if (m_inArray.size() != 1) {
        Fail("an object ended with a record or array still open");
        m_inArray.clear();
        return;
    }
    m_inArray.clear();
    m_text += "}\n";
}

bool TextWriteStream::WriteBytes(const void*, size_t) {
    Fail("binary data written to a text resource");
    return false;
}

bool TextWriteStream::Field(const char* label) {
    if (HasFailed()) return false;
    if (m_inArray.empty()) {
        Fail("a field written outside an object");
        return false;
    }
    // Depth sets the indent: 4 spaces directly in the object, 8 in a record inside it.
    m_text.append(4 * m_inArray.size(), ' ');
    // Array elements go by position, so a label passed for one is ignored. In a record a null or
    // empty label fails the stream.
    if (!m_inArray.back()) {
        if (!label || !*label) {
            Fail("a field without a label");
            return false;
        }
        m_text += label;
        m_text += " = ";
    }
    return true;
}

void TextWriteStream::Quoted(std::string_view text) {
    m_text += '"';
    for (char c : text) {
        switch (c) {
            case '"': m_text += "\\\""; break;
            case '\\': m_text += "\\\\"; break;
            case '\n': m_text += "\\n"; break;
            case '\t': m_text += "\\t"; break;
            default: m_text += c;
        }
    }
    m_text += '"';
}

void TextWriteStream::WriteInteger(const char* label, int64 value) {
    if (!Field(label)) return;
    m_text += std::to_string(value);
    m_text += '\n';
}

void TextWriteStream::WriteUnsigned(const char* label, uint64 value) {
    if (!Field(label)) return;
    m_text += std::to_string(value);
    m_text += '\n';
}

void TextWriteStream::WriteFloat(const char* label, double value, bool single) {
    // Tested before Field, so a rejected value leaves no dangling label in the text.
    if (!std::isfinite(value)) {
        Fail(System::String::Format("%s: not a finite number", label ? label : "array element"));
        return;
    }
    if (!Field(label)) return;
    // A single is converted as a float, so 0.1f gives 0.1 and not 0.10000000149011612. The double
    // 12345678901234567890 first comes out as 20 plain digits, which is over 18, and is redone as
    // 1.2345678901234567e+19.
    char buffer[64];
    // Shortest text that reads back to the same value.
    auto result = single ? std::to_chars(buffer, buffer + sizeof(buffer), static_cast<float>(value))
                         : std::to_chars(buffer, buffer + sizeof(buffer), value);
    // A long run of plain digits could be too large to read back as an integer token.
    if (result.ptr - buffer > 18 && std::string_view(buffer, result.ptr).find_first_of(".e") == std::string_view::npos)
        result = single ? std::to_chars(buffer, buffer + sizeof(buffer), static_cast<float>(value), std::chars_format::scientific)
                        : std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    m_text.append(buffer, result.ptr);
    m_text += '\n';
}

void TextWriteStream::WriteBool(const char* label, bool value) {
    if (!Field(label)) return;
    m_text += value ? "true\n" : "false\n";
}

void TextWriteStream::WriteString(const char* label, std::string_view value) {
    if (!Field(label)) return;
    Quoted(value);
    m_text += '\n';
}

void TextWriteStream::WriteReference(const char* label, bool present, std::string_view path) {
    if (!Field(label)) return;
    // The bare word null keeps an absent reference distinct from a present one with an empty path.
    if (present) {
        m_text += "ref ";
        Quoted(path);
    } else {
        m_text += "null";
    }
    m_text += '\n';
}

void TextWriteStream::BeginArray(const char* label, int32) {
    if (!Field(label)) return;
    m_text += "[\n";
    m_inArray.push_back(true);
}

void TextWriteStream::BeginRecord(const char* label) {
    if (!Field(label)) return;
    m_text += "{\n";
    m_inArray.push_back(false);
}

void TextWriteStream::Close(char bracket) {
    if (HasFailed()) return;
    // The bottom entry belongs to the object and is closed by EndObject, so a record or array
    // needs at least two entries.
    if (m_inArray.size() < 2) {
        Fail("a record or array closed that was not open");
        return;
    }
    m_inArray.pop_back();
    m_text.append(4 * m_inArray.size(), ' ');
    m_text += bracket;
    m_text += '\n';
}

void TextWriteStream::EndArray() { Close(']'); }
void TextWriteStream::EndRecord() { Close('}'); }

}  // namespace IO
