#pragma once
// A resource or file path in one normal form, so that two spellings of a path compare equal:
// "\" becomes "/", repeated and trailing "/" go, "." segments go and "dir/.." pairs fold away.
// "file.rsc:name" (an object inside a file) keeps its ":name".
#include <compare>

#include "system/String.h"

namespace System {

class Filename {
public:
    Filename() = default;
    Filename(const char* path) : m_path(Normalize(path)) {}
    Filename(const String& path) : m_path(Normalize(path)) {}
    Filename(std::string_view path) : m_path(Normalize(path)) {}
    Filename(const std::string& path) : m_path(Normalize(path)) {}

    static String Normalize(std::string_view path);

    const String& GetPath() const { return m_path; }
    const char* c_str() const { return m_path.c_str(); }
    operator const String&() const { return m_path; }
    bool IsEmpty() const { return m_path.IsEmpty(); }

    // "Dialog/Main.rsc" -> "Dialog"; "" when there is no directory.
    String GetDirectory() const;
    // "Dialog/Main.rsc" -> "Main.rsc", or "Main" with the extension stripped.
    String GetFilename(bool stripExtension = false) const { return GetPathFilename(m_path, stripExtension); }
    // "Dialog/Main.rsc" -> "rsc"; "" when the file name has none.
    String GetExtension() const;
    // Case-insensitive; the extension is given without its dot.
    bool HasExtension(std::string_view extension) const;
    // The same path with its extension replaced (or added); an empty one removes it.
    Filename WithExtension(std::string_view extension) const;
    // "Dialog/Main.rsc:panel" -> "Dialog/Main.rsc"; the path itself when it names no object.
    Filename GetFilePart() const;
    // "Dialog/Main.rsc:panel" -> "panel"; "" when it names no object.
    String GetObjectPart() const;
    // Joins a relative path under this one.
    Filename Append(std::string_view relative) const;

    // The file name of a path, without its directories (and without its extension when asked).
    static String GetPathFilename(const String& path, bool stripExtension);
    // A name made only of letters, digits and '_' that stands for the path (extension dropped),
    // usable as an element or key name: "UI/Icons/Farm-1.rsc" -> "UI_Icons_Farm_1".
    static String GetPathIdentifer(const String& path);

    friend bool operator==(const Filename& a, const Filename& b) = default;
    friend std::strong_ordering operator<=>(const Filename& a, const Filename& b) { return a.m_path <=> b.m_path; }

    template <class Serializer>
    void Serialize(Serializer& s, const char* label = nullptr) {
        s.Serialize(m_path, label);
        if (s.IsReading()) m_path = Normalize(m_path);
    }

private:
    String m_path;
};

}  // namespace System

template <> struct std::hash<System::Filename> {
    size_t operator()(const System::Filename& f) const noexcept { return std::hash<System::String>()(f.GetPath()); }
};
