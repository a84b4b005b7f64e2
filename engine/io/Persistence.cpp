/*
 * Keeps the game's settings in memory as sections of key and text pairs, and reads and writes them
 * as an ini file. ReadSettings parses the file aside and swaps the result in; Get and Set then
 * work on memory alone, until WriteSettings saves it. Values are stored as text and converted on
 * each call, so a type mismatch shows up in Get rather than while reading the file. One mutex
 * guards the sections and both path overrides. It is not recursive, so code holding it must not
 * call another function that locks.
 */
#include "io/Persistence.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <optional>

#include "io/FileSystem.h"

namespace IO {

namespace {

struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> values;   // in file order
};

// The shared state. Its methods do no locking, so callers hold the mutex around them. An unset
// path means the default directory is asked for on each call.
struct Store {
    std::mutex mutex;
    std::vector<Section> sections;
    std::optional<System::String> fileName;
    std::optional<System::String> savePath;

    // The pointer aims into the sections and is good only while the caller keeps the lock.
    std::string* Find(std::string_view section, std::string_view key) {
        for (Section& s : sections)
            if (s.name == section)
                for (auto& [k, v] : s.values)
                    if (k == key) return &v;
        return nullptr;
    }
    // Adds the section when there is none. The reference is valid until another section is added,
    // since that may move them all.
    Section& GetSection(std::string_view name) {
        for (Section& s : sections)
            if (s.name == name) return s;
        sections.push_back(Section{std::string(name), {}});
        return sections.back();
    }
    // Replaces the value in place, so a key stays unique in its section and keeps its position in
    // the file.
    void Put(std::string_view section, std::string_view key, std::string value) {
        Section& s = GetSection(section);
        for (auto& [k, v] : s.values)
            if (k == key) {
                v = std::move(value);
                return;
            }
        s.values.emplace_back(std::string(key), std::move(value));
    }
};

Store& TheStore() {
    static Store store;
    return store;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Refuses names that would not read back the same: those holding the file's own syntax characters
// or line breaks, and those with blanks at either end, which the reader trims away.
bool ValidName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (c == '[' || c == ']' || c == '=' || c == '\n' || c == '\r' || c == '#' || c == ';') return false;
    return Trim(name).size() == name.size();
}

// Text values are written bare when they read back unchanged, and quoted with escapes when not.
std::string Encode(std::string_view value) {
    // Blanks at the ends would be trimmed on reading, a newline would end the line, and a quote or
    // backslash could be taken for quoting. An empty value passes as plain and reads back empty.
    bool plain = Trim(value).size() == value.size() && value.find_first_of("\n\\\"") == std::string_view::npos;
    if (plain) return std::string(value);
    std::string out = "\"";
    for (char c : value) {
        if (c == '\n') out += "\\n";
        else if (c == '\\') out += "\\\\";
        else if (c == '"') out += "\\\"";
        else out += c;
    }
    out += '"';
    return out;
}

// Undoes Encode. Text that does not start with a quote is taken as it is; an opening quote without
// a closing one, or an unknown escape, fails. On failure out may hold part of the text, so it must
// not be used.
bool Decode(std::string_view raw, std::string& out) {
    out.clear();
    if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"') {
        if (!raw.empty() && raw.front() == '"') return false;
        out.assign(raw);
        return true;
    }
    for (size_t i = 1; i + 1 < raw.size(); ++i) {
        char c = raw[i];
        if (c == '\\') {
            // The last character is the closing quote, so a backslash just before it has nothing
            // to escape: "ab\" fails here.
            if (i + 2 >= raw.size()) return false;
            char e = raw[++i];
            if (e == 'n') out += '\n';
            else if (e == '\\' || e == '"') out += e;
            else return false;
        } else {
            out += c;
        }
    }
    return true;
}

// Accepts the text only if all of it is one number in T's range: as an int32, "12px", "3.5" and
// "3000000000" are refused. The caller's value changes only on success, which the Get functions
// with a default rely on.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
    T parsed{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

void Warn(const System::String& file, int32 line, const char* why) {
    std::fprintf(stderr, "%s:%d: %s; line skipped\n", file.c_str(), line, why);
}

}  // namespace

System::String Persistence::GetFileName() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.fileName ? *s.fileName : FileSystem::GetConfigDirectory() + "/settings.ini";
}

// An empty path goes back to the default. This does not load anything; the next ReadSettings or
// WriteSettings uses the new name.
void Persistence::SetFileName(const System::String& path) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (path.IsEmpty()) s.fileName.reset();
    else s.fileName = path;
}

System::String Persistence::GetSavePath() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.savePath ? *s.savePath : FileSystem::GetSaveDirectory();
}

void Persistence::SetSavePath(const System::String& path) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (path.IsEmpty()) s.savePath.reset();
    else s.savePath = path;
}

// Replaces all settings with the file's. A file that does not exist gives empty settings and
// counts as success, while one that cannot be read returns false and leaves the stored settings
// alone. A bad line is reported and skipped without failing the rest.
bool Persistence::ReadSettings() {
    // Fetched before the lock is taken below, because GetFileName locks the same mutex.
    System::String file = GetFileName();
    std::string text;
    bool exists = FileSystem::Exists(file);
    System::String error;
    if (exists && !FileSystem::ReadTextFile(file, FileKinds::Settings, text, &error)) {
        std::fprintf(stderr, "%s; the settings start from their defaults\n", error.c_str());
        return false;
    }
    std::vector<Section> sections;
    int32 current = -1;   // index of the open section
    int32 lineNumber = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string_view line = Trim(std::string_view(text).substr(at, end - at));
        // Steps over the newline. When the last line has none, this lands past the end and stops
        // the loop.
        at = end + 1;
        ++lineNumber;
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        if (line.front() == '[') {
            // A header without its closing bracket becomes an empty name, which ValidName refuses.
            std::string_view name = line.back() == ']' ? line.substr(1, line.size() - 2) : std::string_view();
            if (!ValidName(name)) {
                Warn(file, lineNumber, "malformed section header");
                current = -1;   // its keys would land in the wrong section
                continue;
            }
            current = -1;
            // A section named a second time is opened again, so its keys join the earlier ones.
            for (size_t i = 0; i < sections.size(); ++i)
                if (sections[i].name == name) current = static_cast<int32>(i);
            if (current < 0) {
                current = static_cast<int32>(sections.size());
                sections.push_back(Section{std::string(name), {}});
            }
            continue;
        }
        // Splits at the first "=", so the value may hold more of them: "a = b=c" gives the key "a"
        // and the value "b=c".
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            Warn(file, lineNumber, "expected key = value");
            continue;
        }
        std::string_view key = Trim(line.substr(0, eq));
        std::string value;
        if (!ValidName(key)) {
            Warn(file, lineNumber, "bad key");
            continue;
        }
        if (current < 0) {
            Warn(file, lineNumber, "key outside a section");
            continue;
        }
        if (!Decode(Trim(line.substr(eq + 1)), value)) {
            Warn(file, lineNumber, "bad quoted value");
            continue;
        }
        Section& open = sections[static_cast<size_t>(current)];
        bool replaced = false;
        for (auto& [k, v] : open.values)
            if (k == key) {
                v = value;   // the last one written wins, as it would on a rewrite
                replaced = true;
            }
        if (!replaced) open.values.emplace_back(std::string(key), std::move(value));
    }
    // Locked only for the swap, so other threads see either the old settings or the new ones,
    // never a half-read file.
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.sections = std::move(sections);
    return true;
}

// Rebuilds the file from memory, so comments and lines that ReadSettings skipped are not carried
// over. Returns false when the file cannot be written.
bool Persistence::WriteSettings() {
    System::String file = GetFileName();
    std::string text;
    {
        // The lock covers only building the text; the disk write below runs without it and does
        // not hold up other threads.
        Store& s = TheStore();
        std::lock_guard lock(s.mutex);
        for (const Section& section : s.sections) {
            // Remove can leave a section without keys; it gets no header in the file.
            if (section.values.empty()) continue;
            if (!text.empty()) text += '\n';
            text += '[' + section.name + "]\n";
            for (const auto& [k, v] : section.values) text += k + " = " + Encode(v) + '\n';
        }
    }
    System::String error;
    if (!FileSystem::WriteFileAtomic(file, text.data(), text.size(), &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return true;
}

namespace {

// Runs use on the stored text while the lock is held, so use must not call back into the settings.
// Answers false for a null name, a missing key or a value that use refuses.
template <class F>
bool WithValue(const char* section, const char* key, F&& use) {
    if (!section || !key) return false;
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    const std::string* v = s.Find(section, key);
    return v && use(*v);
}

// Checks the names before storing, so that each stored section and key can be read back from the
// file. A refused one is reported and changes nothing.
void Put(const char* section, const char* key, std::string value) {
    if (!section || !key || !ValidName(section) || !ValidName(key)) {
        std::fprintf(stderr, "settings: bad section or key name [%s] %s; not stored\n", section ? section : "",
                     key ? key : "");
        return;
    }
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.Put(section, key, std::move(value));
}

}  // namespace

bool Persistence::Get(const char* section, const char* key, int32& value) {
    return WithValue(section, key, [&](const std::string& v) { return ParseNumber(v, value); });
}

bool Persistence::Get(const char* section, const char* key, bool& value) {
    // Only these four spellings count; "yes" or "True" leaves value alone and returns false.
    return WithValue(section, key, [&](const std::string& v) {
        if (v == "1" || v == "true") value = true;
        else if (v == "0" || v == "false") value = false;
        else return false;
        return true;
    });
}

bool Persistence::Get(const char* section, const char* key, float& value) {
    return WithValue(section, key, [&](const std::string& v) {
        float f = 0;
        // from_chars also accepts "inf" and "nan", which are refused here so that callers never
        // get them from a file.
        if (!ParseNumber(v, f) || !std::isfinite(f)) return false;
        value = f;
        return true;
    });
}

bool Persistence::Get(const char* section, const char* key, System::String& value) {
    return WithValue(section, key, [&](const std::string& v) {
        value = System::String(v);
        return true;
    });
}

int32 Persistence::GetInt(const char* section, const char* key, int32 defaultValue) {
    // The result can be ignored: a failed Get leaves defaultValue untouched, so it is returned as
    // it came in. GetBool and GetFloat work the same way.
    Get(section, key, defaultValue);
    return defaultValue;
}

bool Persistence::GetBool(const char* section, const char* key, bool defaultValue) {
    Get(section, key, defaultValue);
    return defaultValue;
}

float Persistence::GetFloat(const char* section, const char* key, float defaultValue) {
    Get(section, key, defaultValue);
    return defaultValue;
}

System::String Persistence::GetString(const char* section, const char* key, const System::String& defaultValue) {
    System::String value = defaultValue;
    Get(section, key, value);
    return value;
}

void Persistence::Set(const char* section, const char* key, int32 value) { Put(section, key, std::to_string(value)); }
void Persistence::Set(const char* section, const char* key, bool value) { Put(section, key, value ? "1" : "0"); }

void Persistence::Set(const char* section, const char* key, float value) {
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // such as "0.1". It adds no terminator, so the string is built up to result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    Put(section, key, std::string(buffer, result.ptr));
}

void Persistence::Set(const char* section, const char* key, const System::String& value) { Put(section, key, value.str()); }

bool Persistence::Remove(const char* section, const char* key) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    for (Section& sec : s.sections)
        if (sec.name == section)
            for (size_t i = 0; i < sec.values.size(); ++i)
                if (sec.values[i].first == key) {
                    // Erasing invalidates the loop's positions, but it returns at once, and keys
                    // are unique within a section, so there is no second one to find.
                    sec.values.erase(sec.values.begin() + static_cast<std::ptrdiff_t>(i));
                    return true;
                }
    return false;
}

// Empties the settings in memory only. The path overrides stay, and the file keeps its contents
// until WriteSettings.
void Persistence::Clear() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.sections.clear();
}

}  // namespace IO
