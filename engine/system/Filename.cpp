/*
 * Folds paths into one normal form and cuts them into directory, name, extension and object,
 * working on the text alone without asking the file system. FileEnd, NameStart and ExtensionDot
 * run in that order, as each needs the offsets found before it. They look for '/' only, so the
 * static helpers normalize their argument first, while the members rely on m_path having been
 * normalized when it was set.
 */
#include "system/Filename.h"

#include <cctype>
#include <vector>


namespace System {

namespace {

// Where the file part of a path ends: at ":name" when the path names an object. A colon in the
// directory part (or a drive-like prefix) does not count.
size_t FileEnd(const std::string& p) {
    // In "a/b.rsc:x" the search starts at 2 and finds the colon at 7; in "C:/b.rsc" it starts past
    // the colon, so the whole path is the file.
    size_t slash = p.rfind('/');
    size_t colon = p.find(':', slash == std::string::npos ? 0 : slash + 1);
    return colon == std::string::npos ? p.size() : colon;
}

size_t NameStart(const std::string& p, size_t fileEnd) {
    // With fileEnd 0, as for ":x", subtracting 1 would wrap round and search the whole string.
    size_t slash = p.rfind('/', fileEnd == 0 ? 0 : fileEnd - 1);
    return slash == std::string::npos ? 0 : slash + 1;
}

// Index of the extension's dot inside [start, end), or npos. A leading dot (".hidden") is not one.
size_t ExtensionDot(const std::string& p, size_t start, size_t end) {
    // An empty name would make end - 1 point before the name, or wrap when end is 0.
    if (end <= start) return std::string::npos;
    size_t dot = p.rfind('.', end - 1);
    // The last dot may also lie in a directory: in "a.b/c" it is at 1, before the name's start at
    // 4.
    if (dot == std::string::npos || dot <= start) return std::string::npos;
    return dot;
}

}  // namespace

String Filename::Normalize(std::string_view path) {
    std::string text(path);
    for (char& c : text)
        if (c == '\\') c = '/';
    bool absolute = !text.empty() && text[0] == '/';
    std::vector<std::string> parts;
    size_t i = 0;
    // The bound includes text.size(), where a trailing slash leaves i; the empty part found there
    // is skipped and i moves past the end.
    while (i <= text.size()) {
        size_t slash = text.find('/', i);
        if (slash == std::string::npos) slash = text.size();
        std::string part = text.substr(i, slash - i);
        i = slash + 1;
        if (part.empty() || part == ".") continue;
        // Only a real name is folded away, so leading ".." segments of a relative path pile up:
        // "a/../../b" becomes "../b".
        if (part == ".." && !parts.empty() && parts.back() != "..") {
            parts.pop_back();
            continue;
        }
        if (part == ".." && absolute) continue;   // nothing above the root
        parts.push_back(std::move(part));
    }
    // When every segment folds away, a relative path ends up empty and an absolute one as "/".
    std::string out = absolute ? "/" : "";
    for (size_t k = 0; k < parts.size(); ++k) {
        if (k) out += '/';
        out += parts[k];
    }
    return String(std::move(out));
}

String Filename::GetDirectory() const {
    const std::string& p = m_path.str();
    size_t end = FileEnd(p);
    size_t start = NameStart(p, end);
    if (start == 0) return String();
    // For a file directly under the root, the cut below would give "" and lose the difference from
    // a path without a directory.
    if (start == 1) return String("/");
    return String(p.substr(0, start - 1));
}

String Filename::GetExtension() const {
    const std::string& p = m_path.str();
    size_t end = FileEnd(p);
    size_t dot = ExtensionDot(p, NameStart(p, end), end);
    // A trailing dot, as in "a.", gives "" just like no dot at all.
    return dot == std::string::npos ? String() : String(p.substr(dot + 1, end - dot - 1));
}

bool Filename::HasExtension(std::string_view extension) const {
    if (!extension.empty() && extension[0] == '.') extension.remove_prefix(1);
    String own = GetExtension();
    if (own.str().size() != extension.size()) return false;
    for (size_t k = 0; k < extension.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(own.str()[k])) !=
            std::tolower(static_cast<unsigned char>(extension[k])))
            return false;
    return true;
}

Filename Filename::WithExtension(std::string_view extension) const {
    if (!extension.empty() && extension[0] == '.') extension.remove_prefix(1);
    const std::string& p = m_path.str();
    size_t end = FileEnd(p);
    size_t dot = ExtensionDot(p, NameStart(p, end), end);
    std::string out = p.substr(0, dot == std::string::npos ? end : dot);
    if (!extension.empty()) {
        out += '.';
        out += extension;
    }
    // The object part goes back on: "a.rsc:x" with "txt" becomes "a.txt:x".
    out += p.substr(end);
    return Filename(out);
}

Filename Filename::GetFilePart() const {
    const std::string& p = m_path.str();
    Filename f;
    f.m_path = String(p.substr(0, FileEnd(p)));
    return f;
}

String Filename::GetObjectPart() const {
    const std::string& p = m_path.str();
    size_t end = FileEnd(p);
    return end < p.size() ? String(p.substr(end + 1)) : String();
}

Filename Filename::Append(std::string_view relative) const {
    // Without this, the added slash would turn a relative path into one under the root.
    if (m_path.IsEmpty()) return Filename(relative);
    // The constructor normalizes the join, so "a/b" with "../c" gives "a/c".
    return Filename(m_path.str() + "/" + std::string(relative));
}

String Filename::GetPathFilename(const String& path, bool stripExtension) {
    std::string p = Normalize(path).str();
    size_t end = FileEnd(p);
    size_t start = NameStart(p, end);
    size_t stop = end;
    if (stripExtension) {
        size_t dot = ExtensionDot(p, start, end);
        if (dot != std::string::npos) stop = dot;
    }
    // The object part survives stripping: "a/b.rsc:x" gives "b:x".
    return String(p.substr(start, stop - start) + p.substr(end));
}

String Filename::GetPathIdentifer(const String& path) {
    std::string p = Normalize(path).str();
    size_t end = FileEnd(p);
    size_t dot = ExtensionDot(p, NameStart(p, end), end);
    std::string base = p.substr(0, dot == std::string::npos ? end : dot) + p.substr(end);
    std::string out;
    out.reserve(base.size() + 1);
    for (char c : base) {
        unsigned char u = static_cast<unsigned char>(c);
        // Different paths can share a result: "a-b" and "a/b" both become "a_b". A non-ASCII
        // character gives one '_' per byte.
        out += (std::isalnum(u) && u < 0x80) || c == '_' ? c : '_';
    }
    if (!out.empty() && std::isdigit(static_cast<unsigned char>(out[0]))) out.insert(out.begin(), '_');
    return String(std::move(out));
}


}  // namespace System
