/*
 * Keeps the ordered list of installed mods and decides which folder a resource is read from. The
 * list is built on first use: Load matches the saved list against the folders on disk, Scan reads
 * each folder's description and file names, and FindConflicts compares the results. The public
 * calls that use this list take the lock first and then go through Loaded, which does no locking
 * itself. Enable and Swap change only memory and mark the list changed; SaveList writes it out,
 * and RefreshList throws such changes away by loading again. Lookups walk the list backwards, so a
 * later mod overrides an earlier one.
 */
#include "io/Modification.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <mutex>
#include <string>

#include "io/FileSystem.h"
#include "io/TextReader.h"

namespace IO {

namespace {

constexpr const char* DescriptionFile = "mod.rsc";
constexpr const char* ListFile = "mods.list";

// The one shared list and its flags, guarded by the mutex. The mutex is recursive, so a thread
// already holding it can take it again.
struct State {
    std::recursive_mutex mutex;
    bool loaded = false;
    bool changed = false;
    std::vector<ModificationInfo> mods;
};

State& TheState() {
    static State state;
    return state;
}

// Answers the first field with that label, or null. The pointer aims into the record, so it must
// not outlive the document.
const TextValue* FindField(const TextValue& record, std::string_view label) {
    for (const TextValue::Field& f : record.fields)
        if (f.label == label) return &f.value;
    return nullptr;
}

// Fills in what the description gives and leaves the rest as it was, so a missing or unreadable
// file, or a field of the wrong type, keeps the defaults Scan has set. Only the first object in
// the file is looked at.
void ReadDescription(ModificationInfo& mod, const System::String& file) {
    if (!FileSystem::Exists(file)) return;
    System::String error;
    auto doc = TextDocument::Load(file, error);
    if (!doc) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return;
    }
    if (doc->GetObjectCount() == 0) return;
    const TextValue& body = doc->GetBody(0);
    auto text = [&](const char* label, System::String& out) {
        const TextValue* v = FindField(body, label);
        if (!v) return;
        if (v->kind == TextValue::Kind::String) out = System::String(v->text);
        else std::fprintf(stderr, "%s\n", doc->FormatError(v->line, std::string("field '") + label + "': expected a string").c_str());
    };
    // The value comes as a magnitude and a separate sign, so each side has its own bound. For
    // revision, -2147483648 passes because its magnitude equals -min, while 2147483648 is one
    // above max and is refused. With min 0, as for version, the only negative that passes is -0.
    auto number = [&](const char* label, int64 min, int64 max, int64& out) {
        const TextValue* v = FindField(body, label);
        if (!v) return false;
        bool ok = v->kind == TextValue::Kind::Integer &&
                  (v->negative ? v->integer <= static_cast<uint64>(-min) : v->integer <= static_cast<uint64>(max));
        if (!ok) {
            std::fprintf(stderr, "%s\n", doc->FormatError(v->line, std::string("field '") + label + "': expected an integer in range").c_str());
            return false;
        }
        out = v->negative ? -static_cast<int64>(v->integer) : static_cast<int64>(v->integer);
        return true;
    };
    text("name", mod.name);
    text("author", mod.author);
    text("description", mod.description);
    int64 n = 0;
    if (number("version", 0, UINT32_MAX, n)) mod.version = static_cast<uint32>(n);
    if (number("revision", INT32_MIN, INT32_MAX, n)) mod.revision = static_cast<int32>(n);
}

// The folder name serves as the mod's name until the description gives another. The mod comes back
// disabled; Load sets the state from the list.
ModificationInfo Scan(const System::String& folder, const System::String& name) {
    ModificationInfo mod;
    mod.path = System::Filename(folder);
    mod.name = name;
    ReadDescription(mod, folder + "/" + DescriptionFile);
    // The top-level description is left out of the files: otherwise any two mods that have one
    // would conflict, and it could be looked up as a resource.
    for (const System::String& file : FileSystem::ListFiles(folder, true))
        if (file != DescriptionFile) mod.files.insert(System::Filename(file));
    return mod;
}

// Visits each pair once (for three mods 0-1, 0-2 and 1-2) and records the conflict on both sides,
// whether or not the mods are enabled. Conflicts are kept as paths, not indexes, and do not depend
// on order, so Swap need not compute them again.
void FindConflicts(std::vector<ModificationInfo>& mods) {
    for (auto& mod : mods) mod.conflicts.clear();
    for (size_t i = 0; i < mods.size(); ++i)
        for (size_t j = i + 1; j < mods.size(); ++j) {
            const auto& a = mods[i].files;
            const auto& b = mods[j].files;
            bool shared = std::any_of(a.begin(), a.end(), [&](const System::Filename& f) { return b.count(f) > 0; });
            if (!shared) continue;
            mods[i].conflicts.push_back(mods[j].path.GetPath());
            mods[j].conflicts.push_back(mods[i].path.GetPath());
        }
}

// Builds the whole list aside and replaces the shared one at the end. The caller holds the lock.
void Load(State& s) {
    System::String root = Modification::GetModDirectory();
    std::vector<System::String> folders = FileSystem::ListDirectories(root);
    // The list's own name is never a mod, even when something made it a folder.
    std::erase(folders, System::String(ListFile));
    std::vector<ModificationInfo> found;
    // Marks the folders the list has already named, so that a repeated line is ignored and the
    // loop at the end adds only the others.
    std::vector<bool> placed(folders.size(), false);

    // The saved list first, in its order, skipping mods no longer installed.
    std::string list;
    System::String listError;
    bool listRead = FileSystem::Exists(Modification::GetListFileName()) &&
                    FileSystem::ReadTextFile(Modification::GetListFileName(), FileKinds::ModList, list, &listError);
    // A list that does not exist is no error and leaves listError empty; one that cannot be read
    // is reported, and then no mod is enabled.
    if (!listError.IsEmpty()) std::fprintf(stderr, "%s; the mods keep their folder order\n", listError.c_str());
    if (listRead) {
        size_t at = 0;
        int32 line = 0;
        while (at < list.size()) {
            size_t end = list.find('\n', at);
            if (end == std::string::npos) end = list.size();
            std::string entry = list.substr(at, end - at);
            at = end + 1;
            ++line;
            if (!entry.empty() && entry.back() == '\r') entry.pop_back();
            if (entry.empty() || entry[0] == '#') continue;
            // The shortest valid entry is three characters, such as "+ a". The size is tested
            // first, so the two index reads stay inside the string.
            if (entry.size() < 3 || (entry[0] != '+' && entry[0] != '-') || entry[1] != ' ') {
                std::fprintf(stderr, "%s:%d: expected '+ name' or '- name'; line skipped\n",
                             Modification::GetListFileName().c_str(), line);
                continue;
            }
            // The rest of the line is the folder name exactly as it stands, spaces included.
            std::string name = entry.substr(2);
            auto it = std::find(folders.begin(), folders.end(), System::String(name));
            if (it == folders.end()) continue;
            size_t index = static_cast<size_t>(it - folders.begin());
            if (placed[index]) continue;
            placed[index] = true;
            ModificationInfo mod = Scan(root + "/" + name, name);
            mod.enabled = entry[0] == '+' ? 1 : 0;
            found.push_back(std::move(mod));
        }
    }
    // Newly installed mods follow, by folder name, disabled until the player turns them on.
    for (size_t i = 0; i < folders.size(); ++i)
        if (!placed[i]) found.push_back(Scan(root + "/" + folders[i], folders[i]));
    FindConflicts(found);
    // Pointers handed out by GetModification into the old list end here.
    s.mods = std::move(found);
    s.loaded = true;
    s.changed = false;
}

// Loads on the first call only. The caller must hold the lock, since neither the flag nor the load
// is guarded here.
State& Loaded() {
    State& s = TheState();
    if (!s.loaded) Load(s);
    return s;
}

}  // namespace

// An empty variable counts as unset. Trailing slashes go because callers append "/" and a name:
// "/tmp/mods//" becomes "/tmp/mods", while "/" alone is kept.
System::String Modification::GetModDirectory() {
    const char* dir = std::getenv("STEADING_MOD_DIR");
    if (dir && *dir) {
        std::string path = dir;
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        return System::String(path);
    }
    return FileSystem::GetSaveDirectory() + "/Mods";
}

System::String Modification::GetListFileName() { return GetModDirectory() + "/" + ListFile; }

int32 Modification::GetCount() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return static_cast<int32>(Loaded().mods.size());
}

// The pointer aims into the shared list and is used after the lock is released. RefreshList
// invalidates it, and after a Swap it shows whichever mod now stands at that index.
const ModificationInfo* Modification::GetModification(int32 index) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    auto& mods = Loaded().mods;
    return index >= 0 && index < static_cast<int32>(mods.size()) ? &mods[static_cast<size_t>(index)] : nullptr;
}

int32 Modification::Find(const System::String& path) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    auto& mods = Loaded().mods;
    System::Filename wanted(path);
    for (size_t i = 0; i < mods.size(); ++i)
        if (mods[i].path == wanted || mods[i].path.GetFilename() == wanted.GetPath()) return static_cast<int32>(i);
    return -1;
}

bool Modification::Enable(int32 index, bool on) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    auto& mods = Loaded().mods;
    if (index < 0 || index >= static_cast<int32>(mods.size())) return false;
    uint8 value = on ? 1 : 0;
    // Setting the state a mod already has is no change, but switching it on and back off still
    // leaves the list marked as changed.
    if (mods[static_cast<size_t>(index)].enabled != value) s.changed = true;
    mods[static_cast<size_t>(index)].enabled = value;
    return true;
}

// Exchanges two places in the load order, which can change the mod a shared file is taken from.
// Equal indexes succeed without marking a change.
bool Modification::Swap(int32 a, int32 b) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    auto& mods = Loaded().mods;
    int32 count = static_cast<int32>(mods.size());
    if (a < 0 || b < 0 || a >= count || b >= count) return false;
    if (a != b) {
        std::swap(mods[static_cast<size_t>(a)], mods[static_cast<size_t>(b)]);
        s.changed = true;
    }
    return true;
}

bool Modification::HasUnsavedChanges() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return Loaded().changed;
}

bool Modification::SaveList() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    std::string text = "# installed mods in load order; '+' enabled, '-' disabled\n";
    // Writes the folder name, not the display name, because Load matches entries against folders.
    // Mods whose folders were gone at the last load are not in the list, so their lines disappear
    // here.
    for (const ModificationInfo& mod : Loaded().mods)
        text += std::string(mod.enabled ? "+ " : "- ") + mod.path.GetFilename().str() + "\n";
    System::String error;
    if (!FileSystem::WriteFileAtomic(GetListFileName(), text.data(), text.size(), &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    // Cleared only after the write succeeds, so a failed save still counts as unsaved.
    s.changed = false;
    return true;
}

void Modification::RefreshList() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    Load(s);
}

// Searches from the end: if enabled mods A and B, in that order, both bring "ui/a.rsc", the answer
// is B's copy. The data path is returned without checking that the file exists.
System::String Modification::FindResourceFile(const System::String& relativePath) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    System::Filename wanted(relativePath);
    auto& mods = Loaded().mods;
    for (auto it = mods.rbegin(); it != mods.rend(); ++it)
        if (it->enabled && it->files.count(wanted)) return it->path.GetPath() + "/" + wanted.GetPath();
    return FileSystem::GetDataDirectory() + "/" + wanted.GetPath();
}

std::vector<System::String> Modification::GetResourceDirectories() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    std::vector<System::String> dirs;
    auto& mods = Loaded().mods;
    // The same backward walk as FindResourceFile, so trying the folders in turn gives the same
    // precedence.
    for (auto it = mods.rbegin(); it != mods.rend(); ++it)
        if (it->enabled) dirs.push_back(it->path.GetPath());
    dirs.push_back(FileSystem::GetDataDirectory());
    return dirs;
}

}  // namespace IO
