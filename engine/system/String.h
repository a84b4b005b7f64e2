#pragma once
// UTF-8 text. The game's wide-string calls map onto this one type.
#include <compare>
#include <string>
#include <string_view>

#include "system/Types.h"

namespace System {

class String {
public:
    String() = default;
    String(const char* text) : m_text(text ? text : "") {}
    String(std::string text) : m_text(std::move(text)) {}
    String(std::string_view text) : m_text(text) {}

    // printf-style: "%i", "%s" (a const char*), "%f", "%ix%i" ...
    static String Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Numbered placeholders "{0}", "{1}" ... replaced by the arguments; unknown ones stay as written.
    static String FormatIndexed(const String& pattern, const String* args, int count);

    const char* c_str() const { return m_text.c_str(); }
    const std::string& str() const { return m_text; }
    std::string& str() { return m_text; }
    operator std::string_view() const { return m_text; }

    int32 Length() const { return static_cast<int32>(m_text.size()); }   // in bytes
    int32 CharacterCount() const;                                          // in code points
    bool IsEmpty() const { return m_text.empty(); }
    void Clear() { m_text.clear(); }

    bool StartsWith(std::string_view prefix) const { return m_text.starts_with(prefix); }
    bool EndsWith(std::string_view suffix) const { return m_text.ends_with(suffix); }
    int32 Find(std::string_view what, int32 from = 0) const;               // -1 when absent
    int32 FindLast(char c) const;                                          // -1 when absent
    String SubString(int32 start, int32 length = -1) const;                // clipped to the text
    String ToLower() const;
    float ToFloat() const;   // 0 when the text is not a number
    int32 ToInt() const;     // 0 when the text is not a number

    String& Append(std::string_view more) { m_text.append(more); return *this; }
    String& operator+=(std::string_view more) { m_text.append(more); return *this; }
    String& operator+=(const String& more) { m_text.append(more.m_text); return *this; }
    String& operator+=(char c) { m_text.push_back(c); return *this; }
    friend String operator+(const String& a, const String& b) { return String(a.m_text + b.m_text); }
    friend String operator+(const String& a, const char* b) { return String(a.m_text + (b ? b : "")); }

    friend bool operator==(const String& a, const String& b) = default;
    friend bool operator==(const String& a, const char* b) { return a.m_text == (b ? b : ""); }
    friend std::strong_ordering operator<=>(const String& a, const String& b) { return a.m_text <=> b.m_text; }

    // Writes or reads the text through a serializer block (the field's label for text streams).
    // A template, like every value's Serialize here: system sits below io and names no serializer.
    template <class Serializer>
    void Serialize(Serializer& s, const char* label = nullptr) { s.Serialize(*this, label); }
    // A binary stream holds at least the byte length.
    static constexpr int32 MinSerializedBytes = 4;

private:
    std::string m_text;
};

// 8-bit text from outside (the command line); converted as Latin-1 when it is not valid UTF-8.
class AnsiString {
public:
    AnsiString() = default;
    AnsiString(const char* text) : m_text(text ? text : "") {}
    const char* c_str() const { return m_text.c_str(); }
    String ToString() const;

private:
    std::string m_text;
};

}  // namespace System

template <> struct std::hash<System::String> {
    size_t operator()(const System::String& s) const noexcept { return std::hash<std::string>()(s.str()); }
};
