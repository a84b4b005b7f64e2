/*
 * Builds, searches and converts text held as bytes in a std::string. Lengths and positions are
 * byte offsets, so a result of Find can go straight to SubString, while CharacterCount counts code
 * points. The String methods here leave their source unchanged and return new values.
 * AnsiString::ToString brings in 8-bit text, checking it first and re-encoding it when it is not
 * UTF-8.
 */
#include "system/String.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>


namespace System {

String String::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // With a null buffer vsnprintf just measures, without the terminator. It works on a copy
    // because a va_list cannot be read twice. An encoding error (negative size) ends as an empty
    // string.
    int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (size > 0) {
        out.resize(static_cast<size_t>(size));
        std::vsnprintf(out.data(), out.size() + 1, format, args);
    }
    va_end(args);
    return String(std::move(out));
}

String String::FormatIndexed(const String& pattern, const String* args, int count) {
    const std::string& p = pattern.m_text;
    std::string out;
    out.reserve(p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i] == '{') {
            size_t close = p.find('}', i + 1);
            // One to three characters fit between the braces: "{12}" has close - i = 3, while
            // "{1234}" has 5 and is copied as written. This also keeps index small.
            if (close != std::string::npos && close > i + 1 && close - i <= 4) {
                bool digits = true;
                int index = 0;
                for (size_t k = i + 1; k < close; ++k) {
                    if (!std::isdigit(static_cast<unsigned char>(p[k]))) { digits = false; break; }
                    index = index * 10 + (p[k] - '0');
                }
                if (digits && index < count && args) {
                    out += args[index].m_text;
                    // The loop's ++i then steps past the brace. Inserted text is not scanned
                    // again, so an argument holding "{0}" stays literal.
                    i = close;
                    continue;
                }
            }
        }
        out += p[i];
    }
    return String(std::move(out));
}

int32 String::CharacterCount() const {
    int32 n = 0;
    // Continuation bytes look like 10xxxxxx and are skipped: C3 A9 counts as one.
    for (unsigned char c : m_text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

int32 String::Find(std::string_view what, int32 from) const {
    if (from < 0) from = 0;
    size_t at = m_text.find(what, static_cast<size_t>(from));
    return at == std::string::npos ? -1 : static_cast<int32>(at);
}

int32 String::FindLast(char c) const {
    size_t at = m_text.rfind(c);
    return at == std::string::npos ? -1 : static_cast<int32>(at);
}

String String::SubString(int32 start, int32 length) const {
    int32 size = Length();
    if (start < 0) start = 0;
    if (start >= size) return String();
    // A negative length means up to the end. With size 5, start 3 and length 4, two bytes remain.
    if (length < 0 || start + length > size) length = size - start;
    return String(m_text.substr(static_cast<size_t>(start), static_cast<size_t>(length)));
}

String String::ToLower() const {
    std::string out = m_text;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return String(std::move(out));
}

float String::ToFloat() const {
    const char* begin = m_text.c_str();
    char* end = nullptr;
    float value = std::strtof(begin, &end);
    // Leading digits are enough: "12px" gives 12.
    return end == begin ? 0.0f : value;
}

int32 String::ToInt() const {
    const char* begin = m_text.c_str();
    char* end = nullptr;
    long value = std::strtol(begin, &end, 10);
    return end == begin ? 0 : static_cast<int32>(value);
}


String AnsiString::ToString() const {
    // Valid UTF-8 passes through; anything else is taken as Latin-1.
    const std::string& t = m_text;
    bool valid = true;
    for (size_t i = 0; i < t.size() && valid;) {
        unsigned char c = static_cast<unsigned char>(t[i]);
        // The lead byte's top bits give the sequence length; 0 marks a byte that cannot start one.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > t.size()) { valid = false; break; }
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) valid = false;
        i += n;
    }
    if (valid) return String(t);
    std::string out;
    for (unsigned char c : t) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // Latin-1 codes from 0x80 need two bytes: E9 becomes C3 A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return String(std::move(out));
}

}  // namespace System
