/*
 * Turns resource text into a tree of values, then hands that tree out field by field to a
 * serializer. TextParser makes one recursive descent over the bytes, noting the line of each value
 * and charging what it builds against a memory budget; a TextDocument is returned only if the
 * whole text parsed. TextReadStream walks one object with a stack of frames, each a container, or
 * null for one left out, plus the index of its next unread entry. Fields must be asked for in file
 * order, each Begin needs its End, and leftovers are reported on closing.
 */
#include "io/TextReader.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "io/FileSystem.h"
#include "io/IOLimits.h"

namespace IO {

const char* TextValue::KindName(Kind kind) {
    switch (kind) {
        case Kind::Integer: return "an integer";
        case Kind::Float: return "a number";
        case Kind::Bool: return "true or false";
        case Kind::String: return "a string";
        case Kind::Reference: return "a reference";
        case Kind::Null: return "null";
        case Kind::Array: return "an array";
        case Kind::Record: return "a record";
    }
    return "a value";
}

// ---------------------------------------------------------------------------------------------
// Parser

class TextParser {
public:
    // The text is viewed, not copied, so its bytes must outlive the parser.
    TextParser(TextDocument& document, std::string_view text) : m_doc(document), m_p(text.data()), m_end(text.data() + text.size()) {}

    bool ParseDocument();
    const System::String& GetError() const { return m_error; }

private:
    static bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
    static bool IsIdent(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
    static bool IsNameChar(char c) { return IsIdent(c) || c == '.' || c == '-'; }
    // Ends a number or keyword. Quotes and opening brackets are not in the set, so 12[ is a bad
    // number rather than a 12 followed by an array.
    static bool IsDelimiter(char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == ']' || c == '}' || c == '#' || c == ';';
    }

    // Returns false so that a parse step can fail and return in one statement; only the first
    // message is kept, with the line the cursor is on.
    bool Fail(std::string_view message) {
        if (m_error.IsEmpty()) m_error = m_doc.FormatError(m_line, message);
        return false;
    }
    // Counts what one more value (and its text) takes of the tree's budget.
    bool Charge(size_t bytes) {
        // The total only grows. Containers charge for an entry before adding it, so a text of many
        // tiny values, each larger as a tree node than as characters, stops at the limit instead
        // of exhausting memory.
        m_treeBytes += static_cast<int64>(bytes);
        if (m_treeBytes <= MaxTextTreeBytes) return true;
        return Fail("the file takes more than " + std::to_string(MaxTextTreeBytes >> 20) + " MB once parsed");
    }
    void SkipSpace();
    std::string_view Word(bool (*accept)(char));
    std::string Describe();   // what stands at the cursor, for messages
    bool ParseValue(TextValue& value, int32 depth);
    bool ParseFields(TextValue& record, int32 depth);   // after '{', up to and including '}'
    bool ParseNumber(TextValue& value);
    bool ParseString(std::string& out);

    TextDocument& m_doc;
    const char* m_p;
    const char* m_end;
    int32 m_line = 1;
    System::String m_error;
    int64 m_treeBytes = 0;
    std::unordered_set<std::string> m_names;   // object names seen, to refuse a second one
};

void TextParser::SkipSpace() {
    while (m_p < m_end) {
        char c = *m_p;
        // Lines are counted only here: strings refuse a raw newline, and words and numbers stop
        // before one, so no other step can pass a newline uncounted. A # comment likewise stops
        // before its newline and leaves it to this branch.
        if (c == '\n') {
            ++m_line;
            ++m_p;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            ++m_p;
        } else if (c == '#') {
            while (m_p < m_end && *m_p != '\n') ++m_p;
        } else {
            break;
        }
    }
}

std::string_view TextParser::Word(bool (*accept)(char)) {
    const char* start = m_p;
    while (m_p < m_end && accept(*m_p)) ++m_p;
    return std::string_view(start, static_cast<size_t>(m_p - start));
}

std::string TextParser::Describe() {
    if (m_p >= m_end) return "the end of the file";
    char c = *m_p;
    // Only looks ahead, leaving the cursor where it is. A word is cut at 40 characters so that a
    // long run of text cannot flood the message.
    if (IsIdent(c) || c == '-') {
        const char* q = m_p;
        while (q < m_end && IsNameChar(*q) && q - m_p < 40) ++q;
        std::string word = "'";
        word.append(m_p, q);
        word += '\'';
        return word;
    }
    if (static_cast<unsigned char>(c) < 0x20) return System::String::Format("character 0x%02x", c & 0xff).str();
    std::string quoted(3, '\'');
    quoted[1] = c;
    return quoted;
}

bool TextParser::ParseDocument() {
    for (;;) {
        SkipSpace();
        if (m_p >= m_end) return true;
        if (!IsIdentStart(*m_p)) return Fail("expected a class name, found " + Describe());
        if (!Charge(sizeof(TextDocument::Object))) return false;
        TextDocument::Object object;
        int32 line = m_line;
        object.className = System::String(Word(IsIdent));
        SkipSpace();
        if (m_p < m_end && IsNameChar(*m_p)) {
            object.name = System::String(Word(IsNameChar));
            SkipSpace();
        }
        if (m_p >= m_end || *m_p != '{')
            return Fail("expected '{' after '" + object.className.str() + "', found " + Describe());
        ++m_p;
        object.body.kind = TextValue::Kind::Record;
        object.body.line = line;
        // The object body counts as nesting level 1; each record or array inside adds one.
        if (!ParseFields(object.body, 1)) return false;
        // Unnamed objects may repeat; only a given name must be unique, which lets FindObject stop
        // at its first match.
        if (!object.name.IsEmpty() && !m_names.insert(object.name.str()).second) {
            // The cursor is past the closing brace by now, so the line goes back to where the
            // object began.
            m_line = line;
            return Fail("a second object named '" + object.name.str() + "'");
        }
        m_doc.m_objects.push_back(std::move(object));
    }
}

bool TextParser::ParseFields(TextValue& record, int32 depth) {
    // Parsing recurses once per level, so this bound also bounds the call stack.
    if (depth > MaxTextNesting) return Fail("records and arrays nested too deeply");
    for (;;) {
        SkipSpace();
        if (m_p >= m_end) return Fail("missing '}' for the record opened at line " + std::to_string(record.line));
        char c = *m_p;
        if (c == '}') {
            record.endLine = m_line;
            ++m_p;
            return true;
        }
        // Separators are optional and may repeat: a=1 b=2 and a=1,;b=2 give the same two fields.
        if (c == ',' || c == ';') {
            ++m_p;
            continue;
        }
        if (!IsIdentStart(c)) return Fail("expected a field label or '}', found " + Describe());
        if (!Charge(sizeof(TextValue::Field))) return false;
        // The reference stays valid through ParseValue, which grows the new field's own children
        // and never this vector.
        TextValue::Field& field = record.fields.emplace_back();
        field.label = std::string(Word(IsIdent));
        if (!Charge(field.label.size())) return false;
        SkipSpace();
        if (m_p >= m_end || *m_p != '=') return Fail("expected '=' after '" + field.label + "', found " + Describe());
        ++m_p;
        SkipSpace();
        if (!ParseValue(field.value, depth)) return false;
    }
}

bool TextParser::ParseValue(TextValue& value, int32 depth) {
    value.line = m_line;
    if (m_p >= m_end) return Fail("expected a value, found the end of the file");
    char c = *m_p;
    if (c == '"') {
        value.kind = TextValue::Kind::String;
        return ParseString(value.text);
    }
    if (c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9')) return ParseNumber(value);
    if (c == '[') {
        ++m_p;
        if (depth + 1 > MaxTextNesting) return Fail("records and arrays nested too deeply");
        value.kind = TextValue::Kind::Array;
        for (;;) {
            SkipSpace();
            if (m_p >= m_end) return Fail("missing ']' for the array opened at line " + std::to_string(value.line));
            if (*m_p == ']') {
                value.endLine = m_line;
                ++m_p;
                return true;
            }
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            // Checked before adding, so the array may hold exactly MaxArrayElements. The cap
            // applies before BeginArray narrows the size to int32.
            if (value.elements.size() >= static_cast<size_t>(MaxArrayElements))
                return Fail("an array of more than " + std::to_string(MaxArrayElements) + " elements");
            if (!Charge(sizeof(TextValue))) return false;
            if (!ParseValue(value.elements.emplace_back(), depth + 1)) return false;
        }
    }
    if (c == '{') {
        ++m_p;
        value.kind = TextValue::Kind::Record;
        return ParseFields(value, depth + 1);
    }
    if (IsIdentStart(c)) {
        std::string_view word = Word(IsIdent);
        if (word == "true" || word == "false") {
            value.kind = TextValue::Kind::Bool;
            value.boolean = word == "true";
        } else if (word == "null") {
            value.kind = TextValue::Kind::Null;
        } else if (word == "ref") {
            SkipSpace();
            if (m_p >= m_end || *m_p != '"') return Fail("expected a quoted path after 'ref', found " + Describe());
            value.kind = TextValue::Kind::Reference;
            if (!ParseString(value.text)) return false;
            if (value.text.empty()) return Fail("empty reference path");
            return true;
        } else {
            // Steps back over the word so Describe quotes it whole instead of naming what follows.
            m_p -= word.size();
            return Fail("expected a value, found " + Describe());
        }
        // Word stops at the first character outside an identifier, so without this check [true.5]
        // would parse as two elements, true and .5.
        if (m_p < m_end && !IsDelimiter(*m_p)) return Fail("expected a value, found " + Describe());
        return true;
    }
    return Fail("expected a value, found " + Describe());
}

bool TextParser::ParseNumber(TextValue& value) {
    const char* start = m_p;
    while (m_p < m_end && !IsDelimiter(*m_p)) ++m_p;
    std::string_view token(start, static_cast<size_t>(m_p - start));
    auto bad = [&] {
        m_p = start;
        return Fail("bad number '" + std::string(token.substr(0, 40)) + "'");
    };
    std::string_view digits = token;
    bool negative = false;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    // One sign only: the float parser below would take a second one itself.
    if (digits.empty() || digits[0] == '-' || digits[0] == '+') return bad();
    // Hex is settled before looking for a float, since e is also a hex digit: 0x1e is the integer
    // 30, while 1e3 is the float 1000. A bare 0x is too short to count as hex and fails as a
    // decimal with trailing text.
    bool hex = digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    bool isFloat = !hex && digits.find_first_of(".eE") != std::string_view::npos;
    if (!isFloat) {
        if (hex) digits.remove_prefix(2);
        // The magnitude is parsed without its sign so that the whole uint64 range fits;
        // ReadInteger and ReadUnsigned apply their own ranges later.
        uint64 magnitude = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, hex ? 16 : 10);
        if (ec == std::errc::result_out_of_range) {
            m_p = start;
            return Fail("number '" + std::string(token.substr(0, 40)) + "' is too large");
        }
        // from_chars stops at the first character it cannot use, so comparing end with the token's
        // end is what rejects 12abc.
        if (ec != std::errc() || end != digits.data() + digits.size()) return bad();
        value.kind = TextValue::Kind::Integer;
        // A written -0 is not marked negative, so ReadUnsigned takes it as 0.
        value.negative = negative && magnitude != 0;
        value.integer = magnitude;
        // Kept as well so that ReadFloat can accept an integer; above 2^53 the double may be
        // rounded.
        value.number = negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude);
        return true;
    }
    double number = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // A float out of double's range lands here too, as a bad number rather than the too-large
    // message integers get.
    if (ec != std::errc() || end != digits.data() + digits.size()) return bad();
    value.kind = TextValue::Kind::Float;
    value.number = negative ? -number : number;
    return true;
}

bool TextParser::ParseString(std::string& out) {
    ++m_p;   // the opening quote
    // Marks the start of characters not yet copied. They are appended in one piece at an escape or
    // the closing quote: the text a\tb is copied as a, a tab, then b.
    const char* run = m_p;
    for (;;) {
        if (m_p >= m_end || *m_p == '\n') return Fail("unterminated string");
        char c = *m_p;
        // A NUL would cut the text short wherever it is used as a C string; other control
        // characters are as unlikely to be meant.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            return Fail(System::String::Format("character 0x%02x in a string", c & 0xff).str());
        if (c == '"') {
            out.append(run, m_p);
            ++m_p;
            return Charge(out.size());
        }
        if (c == '\\') {
            out.append(run, m_p);
            if (m_p + 1 >= m_end) return Fail("unterminated string");
            char e = m_p[1];
            if (e == '"' || e == '\\') out += e;
            else if (e == 'n') out += '\n';
            else if (e == 't') out += '\t';
            else return Fail(std::string("unknown escape '\\") + e + "' in a string");
            m_p += 2;
            run = m_p;
            continue;
        }
        ++m_p;
    }
}

// ---------------------------------------------------------------------------------------------
// Document

std::unique_ptr<TextDocument> TextDocument::Parse(const System::String& fileName, std::string_view text,
                                                  System::String& error) {
    auto document = std::make_unique<TextDocument>();
    // Set before parsing because the parser's messages go through FormatError, which starts with
    // this name.
    document->m_fileName = fileName;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);   // a byte-order mark some editors add
    TextParser parser(*document, text);
    if (!parser.ParseDocument()) {
        error = parser.GetError();
        return nullptr;
    }
    error.Clear();
    return document;
}

std::unique_ptr<TextDocument> TextDocument::Load(const System::String& path, System::String& error) {
    std::string text;
    if (!FileSystem::ReadTextFile(path, FileKinds::Resource, text, &error)) return nullptr;
    return Parse(path, text, error);
}

int32 TextDocument::FindObject(std::string_view name) const {
    // A linear scan over the objects in file order. An empty name finds the first unnamed object.
    for (size_t i = 0; i < m_objects.size(); ++i)
        if (m_objects[i].name.str() == name) return static_cast<int32>(i);
    return -1;
}

System::String TextDocument::FormatError(int32 line, std::string_view message) const {
    std::string text = m_fileName.str();
    text += ':';
    text += std::to_string(line);
    text += ": ";
    text += message;
    return System::String(std::move(text));
}

// ---------------------------------------------------------------------------------------------
// Reading stream

TextReadStream::TextReadStream(const TextDocument& document, int32 objectIndex)
    : Stream(Direction::Read), m_document(document) {
    // With a bad index the frame stack stays empty and the stream has failed, so later reads find
    // no value.
    if (objectIndex < 0 || objectIndex >= document.GetObjectCount()) {
        FailAt(0, "no such object");
        return;
    }
    // Frames point into the document, which must therefore stay alive and unchanged while the
    // stream is in use.
    m_frames.push_back(Frame{&document.GetBody(objectIndex)});
    m_line = document.GetLine(objectIndex);
}

bool TextReadStream::ReadBytes(void* dst, size_t size) {
    // Zeroed first so that a caller that ignores the result sees zeros, as Stream::ReadBytes
    // promises.
    std::memset(dst, 0, size);
    FailAt(m_line, "binary data read from a text resource");
    return false;
}

void TextReadStream::FailAt(int32 line, std::string_view message) {
    // The message already names the file, so the stream name stays empty.
    if (!HasFailed()) Fail(m_document.FormatError(line, message));
}

System::String TextReadStream::FieldName(const char* label) const {
    return label ? System::String::Format("field '%s'", label) : System::String("array element");
}

void TextReadStream::FailValue(const char* label, const System::String& message) {
    // Callers may pass no label; the last one read by Next is used then. After an array element
    // that is null too, and the message goes out without a prefix.
    const char* name = label ? label : m_lastLabel;
    FailAt(m_line, (name ? FieldName(name) + ": " + message : message).str());
}

void TextReadStream::BeginBlock() { ++m_blockDepth; }

void TextReadStream::EndBlock() {
    // Blocks leave no mark in the text, so nesting is only counted and the leftover check waits
    // until the outermost one closes. The decrement is first in the condition so that the count
    // stays right on a failed stream too.
    if (--m_blockDepth > 0 || HasFailed() || m_frames.empty()) return;
    CheckAllRead(m_frames.front());
}

bool TextReadStream::CheckAllRead(const Frame& frame) {
    if (!frame.value) return true;   // a record left out: nothing in it to read
    const TextValue& v = *frame.value;
    // Entries before next have been read. Only the first leftover is reported: in a record it is
    // either a repeat of a label already read or one the reader did not ask for.
    if (v.kind == TextValue::Kind::Record && frame.next < v.fields.size()) {
        const TextValue::Field& extra = v.fields[frame.next];
        FailAt(extra.value.line, (IsConsumed(frame, extra.label) ? "field '" + extra.label + "' given twice"
                                                                 : "unexpected field '" + extra.label + "'"));
        return false;
    }
    if (v.kind == TextValue::Kind::Array && frame.next < v.elements.size()) {
        FailAt(v.elements[frame.next].line, "unexpected array element");
        return false;
    }
    return true;
}

bool TextReadStream::IsConsumed(const Frame& frame, std::string_view label) {
    for (size_t i = 0; i < frame.next; ++i)
        if (frame.value->fields[i].label == label) return true;
    return false;
}

// Returns null both for a field left out and for an error; HasFailed tells the two apart. The Read
// methods leave their outputs untouched on null, which is how a default survives.
const TextValue* TextReadStream::Next(const char* label, std::initializer_list<TextValue::Kind> kinds,
                                      const char* expected) {
    if (HasFailed() || m_frames.empty()) return nullptr;
    Frame& frame = m_frames.back();
    if (!frame.value) return nullptr;   // inside a record left out: every field keeps its default
    const TextValue& container = *frame.value;
    const TextValue* value = nullptr;
    if (container.kind == TextValue::Kind::Record) {
        if (!label) {
            FailAt(m_line, "a field without a label");
            return nullptr;
        }
        // A field left out keeps its default. The label found instead must still be able to match
        // a later field: one already read is doubled, and the expected one further down means the
        // fields are out of order. Anything else waits for the end of the record.
        if (frame.next >= container.fields.size()) return nullptr;
        const TextValue::Field& field = container.fields[frame.next];
        // With fields a, c in the file and a, b, c asked for, b finds c, sees no b further on and
        // returns null without moving, so c still matches next. With a, c, b in the file, asking
        // for b finds c first and fails as out of order.
        if (field.label != label) {
            if (IsConsumed(frame, field.label)) {
                FailAt(field.value.line, "field '" + field.label + "' given twice");
                return nullptr;
            }
            for (size_t i = frame.next + 1; i < container.fields.size(); ++i) {
                if (container.fields[i].label == label) {
                    FailAt(field.value.line, "field '" + field.label + "' out of order: expected after '" +
                                                 std::string(label) + "' (line " +
                                                 std::to_string(container.fields[i].value.line) + ")");
                    return nullptr;
                }
            }
            return nullptr;
        }
        value = &field.value;
    } else {
        // Unlike a record field, an element cannot be left out, so running past the end is an
        // error.
        if (frame.next >= container.elements.size()) {
            FailAt(container.endLine, "read past the end of the array");
            return nullptr;
        }
        value = &container.elements[frame.next];
        label = nullptr;
    }
    ++frame.next;
    m_line = value->line;
    m_lastLabel = label;
    for (TextValue::Kind k : kinds)
        if (value->kind == k) return value;
    FailAt(value->line, (FieldName(label) + ": expected " + expected + ", found " + TextValue::KindName(value->kind)).str());
    return nullptr;
}

bool TextReadStream::ReadInteger(const char* label, int64& value, int64 min, int64 max) {
    const TextValue* v = Next(label, {TextValue::Kind::Integer}, "an integer");
    if (!v) return false;
    bool inRange;
    int64 result = 0;
    if (v->negative) {
        // The negative side reaches one further: a magnitude of 9223372036854775808 is INT64_MIN.
        // Negating as unsigned avoids signed overflow at exactly that value.
        inRange = v->integer <= static_cast<uint64>(INT64_MAX) + 1;
        if (inRange) result = static_cast<int64>(0 - v->integer);
    } else {
        inRange = v->integer <= static_cast<uint64>(INT64_MAX);
        if (inRange) result = static_cast<int64>(v->integer);
    }
    if (!inRange || result < min || result > max) {
        // The sign and magnitude are printed as parsed rather than result, which is still 0 when
        // the number does not fit in an int64.
        FailAt(v->line, (FieldName(label) + System::String::Format(": %s%llu is outside %lld..%lld",
                                                                     v->negative ? "-" : "",
                                                                     static_cast<unsigned long long>(v->integer),
                                                                     static_cast<long long>(min),
                                                                     static_cast<long long>(max))).str());
        return false;
    }
    value = result;
    return true;
}

bool TextReadStream::ReadUnsigned(const char* label, uint64& value, uint64 max) {
    const TextValue* v = Next(label, {TextValue::Kind::Integer}, "an integer");
    if (!v) return false;
    if (v->negative || v->integer > max) {
        FailAt(v->line, (FieldName(label) + System::String::Format(": %s%llu is outside 0..%llu", v->negative ? "-" : "",
                                                                     static_cast<unsigned long long>(v->integer),
                                                                     static_cast<unsigned long long>(max))).str());
        return false;
    }
    value = v->integer;
    return true;
}

bool TextReadStream::ReadFloat(const char* label, double& value) {
    // An integer is accepted too, because the parser stored its double form: 3 reads as 3.0.
    const TextValue* v = Next(label, {TextValue::Kind::Float, TextValue::Kind::Integer}, "a number");
    if (v) value = v->number;
    return v != nullptr;
}

bool TextReadStream::ReadBool(const char* label, bool& value) {
    const TextValue* v = Next(label, {TextValue::Kind::Bool}, "true or false");
    if (v) value = v->boolean;
    return v != nullptr;
}

bool TextReadStream::ReadString(const char* label, std::string& value) {
    const TextValue* v = Next(label, {TextValue::Kind::String}, "a string");
    if (v) value = v->text;
    return v != nullptr;
}

bool TextReadStream::ReadReference(const char* label, bool& present, std::string& path) {
    const TextValue* v = Next(label, {TextValue::Kind::Reference, TextValue::Kind::Null}, "ref \"path\" or null");
    if (!v) return false;
    // A written null is a successful read that clears the path; a field left out returns false
    // above with both outputs as they were.
    present = v->kind == TextValue::Kind::Reference;
    if (present) path = v->text;
    else path.clear();
    return true;
}

bool TextReadStream::BeginArray(const char* label, int32& count) {
    const TextValue* v = Next(label, {TextValue::Kind::Array}, "an array");
    if (!v) {
        // Left out: count stays as the caller had it, and reads of the elements move nothing, so
        // the array keeps what it held. The caller's EndArray closes it like any other.
        if (!HasFailed() && !m_frames.empty()) m_frames.push_back(Frame{nullptr});
        else count = 0;
        return false;
    }
    count = static_cast<int32>(v->elements.size());
    m_frames.push_back(Frame{v});
    return true;
}

void TextReadStream::EndArray() {
    // On a failed stream the frames may no longer match the calls, because a failed BeginArray
    // pushes none, so nothing is popped. The size test keeps the object's own frame on the stack.
    if (HasFailed() || m_frames.size() < 2) return;
    CheckAllRead(m_frames.back());
    m_frames.pop_back();
}

bool TextReadStream::BeginRecord(const char* label) {
    const TextValue* v = Next(label, {TextValue::Kind::Record}, "a record");
    if (!v) {
        // A record left out still gets a frame, so its fields keep their defaults instead of being
        // looked up in the enclosing record. The caller must call EndRecord even though this
        // returned false.
        if (!HasFailed() && !m_frames.empty()) m_frames.push_back(Frame{nullptr});
        return false;
    }
    m_frames.push_back(Frame{v});
    return true;
}

void TextReadStream::EndRecord() {
    if (HasFailed() || m_frames.size() < 2) return;
    // Unread fields are caught as their own record closes; the result can be ignored because
    // CheckAllRead has already failed the stream.
    CheckAllRead(m_frames.back());
    m_frames.pop_back();
}

}  // namespace IO
