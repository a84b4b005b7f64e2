/*
 * Keeps one shared object per resource path and reads text files when a path in them is first
 * asked for. A lookup that misses goes through Load to LoadFileInternal, which creates and enters
 * the objects of the file before it reads their fields. An Entry with a null object stands for a
 * remembered miss or failure. Entries that hold an object are also indexed by address and by
 * serial, and both indexes must change together with the object pointer. Load bits mark who used a
 * resource, and Clean destroys those without the current bit.
 */
#include "object/ExternalFactory.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "io/FileSystem.h"
#include "io/Modification.h"
#include "io/Serializer.h"
#include "io/TextReader.h"
#include "system/Filename.h"

namespace Object {

namespace {
ExternalFactory s_factory;
}  // namespace

ExternalFactory* ExternalFactory::_singleton = &s_factory;

ExternalFactory::ExternalFactory() = default;

ExternalFactory::~ExternalFactory() {
    // With no load bit Clean keeps nothing, so the broken objects are freed too.
    SetLoadBit(-1);
    Clean();
}

// An empty list counts as set as well, so the defaults do not come back by themselves.
void ExternalFactory::SetSearchDirectories(std::vector<System::String> directories) {
    m_directories = std::move(directories);
    m_directoriesSet = true;
}

void ExternalFactory::UseDefaultSearchDirectories() {
    m_directories.clear();
    m_directoriesSet = false;
}

const std::vector<System::String>& ExternalFactory::GetSearchDirectories() const {
    // Not at construction: the factory is a static, and the mod list reads files.
    if (!m_directoriesSet) {
        m_directories = IO::Modification::GetResourceDirectories();
        m_directoriesSet = true;
    }
    return m_directories;
}

void ExternalFactory::Reload(std::vector<System::String> directories) {
    // The bit is put aside so that Clean frees everything, then restored so that later loads are
    // marked as before. Resource pointers obtained before this call are dangling after it.
    const int32 bit = m_loadBit;
    SetLoadBit(-1);
    Clean();
    m_loadBit = bit;
    SetSearchDirectories(std::move(directories));
}

std::vector<System::String> ExternalFactory::CheckFiles(std::vector<System::String> directories,
                                                        const std::vector<System::String>& files) {
    ExternalFactory check;
    check.SetSearchDirectories(std::move(directories));
    check.SetQuiet(true);
    ExternalFactory* previous = _singleton;
    // Whatever goes through _singleton while the files load reaches this temporary factory, so the
    // live one gains no entries or errors from the check.
    _singleton = &check;
    for (const System::String& file : files) check.LoadFile(file);
    _singleton = previous;
    std::vector<System::String> errors = check.GetErrors();
    // Its resources go while it is the singleton again, for destructors that look things up.
    _singleton = &check;
    check.SetLoadBit(-1);
    check.Clean();
    _singleton = previous;
    return errors;
}

bool ExternalFactory::IsResourceFile(const System::String& path) {
    const std::string name = System::Filename(path).GetFilename().str();
    const size_t dot = name.rfind('.');
    // Both "stone" and "stone." are turned down here.
    if (dot == std::string::npos || dot + 1 == name.size()) return false;
    const std::string extension = name.substr(dot + 1);
    if (extension == "rsc") return true;
    // Registered classes can bring extensions of their own; the comparison is case-sensitive.
    for (const BaseTypeInfo* info = BaseTypeInfo::_firstTypeInfo; info; info = info->next)
        if (info->fileExtension && extension == info->fileExtension) return true;
    return false;
}

// Quiet mode silences stderr only. The list still grows, and LoadFile and CheckFiles depend on
// that.
void ExternalFactory::Report(const System::String& error) {
    m_errors.push_back(error);
    if (!m_quiet) std::fprintf(stderr, "%s\n", error.c_str());
}

ExternalFactory::Entry* ExternalFactory::FindEntry(const System::String& path) const {
    auto it = m_byPath.find(path.str());
    return it == m_byPath.end() ? nullptr : it->second.get();
}

// A null object records a miss and gets no serial. An older entry under the path is destroyed by
// the assignment, so callers must make sure that it holds no object; otherwise the two indexes
// would point at a freed Entry.
ExternalFactory::Entry* ExternalFactory::AddEntry(const System::String& path, External* object) {
    auto entry = std::make_unique<Entry>();
    entry->path = path;
    entry->object = object;
    if (m_loadBit >= 0) entry->loadBits = 1u << m_loadBit;
    Entry* raw = entry.get();
    m_byPath[path.str()] = std::move(entry);
    if (object) {
        raw->serial = m_nextSerial++;
        object->SetPath(path);
        object->SetOrderSerial(raw->serial);
        m_byObject[object] = raw;
        m_bySerial[raw->serial] = raw;
    }
    return raw;
}

// Bits add up: a resource loaded under bit 0 and used again under bit 1 holds 1 | 2 = 3, and
// survives a Clean for either.
void ExternalFactory::MarkLoadBit(Entry& entry) const {
    if (m_loadBit >= 0) entry.loadBits |= 1u << m_loadBit;
}

// Neither loads nor marks a load bit. Null means an unknown path or a remembered miss alike.
External* ExternalFactory::Find(const System::String& path) const {
    if (path.IsEmpty()) return nullptr;
    Entry* entry = FindEntry(System::Filename::Normalize(path));
    return entry ? entry->object : nullptr;
}

External* ExternalFactory::FindOrLoad(const System::String& path) { return Load(path, true); }

External* ExternalFactory::FindOrLoadQuietly(const System::String& path) { return Load(path, false); }

External* ExternalFactory::Load(const System::String& rawPath, bool reportMissing) {
    if (rawPath.IsEmpty()) return nullptr;
    // Paths already in their normal form (what saves and resources hold) skip normalising.
    if (auto exact = m_byPath.find(rawPath.str()); exact != m_byPath.end()) {
        // This may be a remembered miss, whose null is returned without reading the file again.
        MarkLoadBit(*exact->second);
        return exact->second->object;
    }
    System::Filename path(rawPath);
    if (Entry* entry = FindEntry(path.GetPath())) {
        MarkLoadBit(*entry);
        return entry->object;
    }
    // Files are tracked whole: "props.rsc:lamp" is looked up under "props.rsc".
    System::String file = path.GetFilePart().GetPath();
    auto known = m_files.find(file.str());
    // LoadFileInternal enters the file in m_files even when it fails, so a missing or broken file
    // is not tried again on each lookup.
    if (known == m_files.end()) LoadFileInternal(file, reportMissing);
    if (Entry* entry = FindEntry(path.GetPath())) {
        MarkLoadBit(*entry);
        return entry->object;
    }
    // Remember the miss so that it is reported once, naming the file it was read from (a mod's).
    if (reportMissing && m_files[file.str()].loaded) {
        const System::String& read = m_files[file.str()].where;
        // Records rebuilt by Clean carry no location, so the plain file name stands in for it.
        const System::String named = read.IsEmpty() ? file : read;
        System::String object = path.GetObjectPart();
        Report(object.IsEmpty() ? named + ": the file has no unnamed object"
                                : named + ": no object named '" + object + "'");
    }
    AddEntry(path.GetPath(), nullptr);
    return nullptr;
}

bool ExternalFactory::LoadFile(const System::String& file) {
    System::Filename path(file);
    // Success means that this call added no report and the file was read. For a file that is
    // already known, only its loaded flag decides.
    size_t errors = m_errors.size();
    if (m_files.find(path.GetPath().str()) == m_files.end()) LoadFileInternal(path.GetPath(), true);
    return m_errors.size() == errors && m_files[path.GetPath().str()].loaded;
}

// The first directory that has the file wins: with "mod" before "base", mod/a.rsc hides
// base/a.rsc. True with a non-empty refusal means that the file was found but must not be read, so
// callers have to test both.
bool ExternalFactory::FindFile(const System::String& file, System::String& where, System::String& refusal) const {
    refusal.Clear();
    // A resource path names a file inside the content folders, never one above them.
    if (file == ".." || file.StartsWith("../")) return false;
    for (const System::String& dir : GetSearchDirectories()) {
        System::String full = dir.IsEmpty() ? file : dir + "/" + file;
        // symlink_status looks at the link itself, so a link whose target is gone also ends the
        // search.
        std::error_code ec;
        // Whatever stands at the path is the file: a FIFO, a device or a folder in a mod is refused
        // by name when read, not passed over for the file beneath it.
        if (!std::filesystem::exists(std::filesystem::symlink_status(full.str(), ec))) continue;
        where = full;
        // Links are followed only while they stay inside their content folder.
        if (std::filesystem::is_regular_file(full.str(), ec) && !IO::FileSystem::IsInside(dir, full))
            refusal = full + " is a link that leads out of its content folder";
        return true;
    }
    return false;
}

bool ExternalFactory::LoadFileInternal(const System::String& file, bool reportMissing) {
    // The record exists before anything can fail or any field is read, which marks the file as
    // tried.
    m_files[file.str()].loaded = false;
    // File loads, Add and Clean all raise this count, since each can change which resources are
    // known.
    ++m_loadGeneration;

    System::String where, refusal;
    if (!FindFile(file, where, refusal)) {
        if (reportMissing) Report(file + ": resource file not found");
        return false;
    }
    m_files[file.str()].where = where;
    if (!refusal.IsEmpty()) {
        Report(refusal);
        return false;
    }
    System::String error;
    std::unique_ptr<IO::TextDocument> document = IO::TextDocument::Load(where, error);
    if (!document) {
        Report(error.IsEmpty() ? where + ": cannot be read" : error);
        return false;
    }
    // Stays true even if single objects turn out bad; it says only that the text was parsed.
    m_files[file.str()].loaded = true;

    // Every object of the file is created and known by its path before any reads its fields,
    // so references between them (in any order, cycles too) resolve.
    struct Created {
        int32 index;
        Entry* entry;
    };
    // The Entry pointers stay valid while m_byPath grows, because the map holds each Entry through
    // a unique_ptr.
    std::vector<Created> created;
    bool unnamedTaken = false;
    const Type externalType = External::GetStaticType();
    for (int32 i = 0; i < document->GetObjectCount(); ++i) {
        const System::String& className = document->GetClassName(i);
        const System::String& name = document->GetObjectName(i);
        const int32 line = document->GetLine(i);
        System::String path = name.IsEmpty() ? file : file + ":" + name;
        if (name.IsEmpty()) {
            if (unnamedTaken) {
                Report(document->FormatError(line, "a second unnamed object cannot be reached; give it a name"));
                continue;
            }
            unnamedTaken = true;
        }
        // A resource handed over in code under this path keeps it.
        if (Entry* existing = FindEntry(path); existing && existing->object) continue;
        const BaseTypeInfo* info = Factory::FindTypeInfo(className.str());
        External* object = nullptr;
        if (!info) {
            Report(document->FormatError(line, "unknown class '" + className.str() + "'"));
        } else if (!info->IsDerivedFrom(externalType)) {
            Report(document->FormatError(line, "'" + className.str() + "' is not a resource class"));
        } else {
            // A class without a factory, a factory that returns null and an object that is no
            // External all end in the same report; deleting null does nothing.
            Base* made = info->heapFactory ? info->heapFactory() : nullptr;
            object = Cast<External>(made);
            if (!object) {
                delete made;
                Report(document->FormatError(line, "class '" + className.str() + "' cannot be created (abstract)"));
            }
        }
        // Entered even when creation failed, so later lookups of the path answer null without a
        // second report. Only real objects go on to the reading step.
        Entry* entry = AddEntry(path, object);
        if (object) created.push_back({i, entry});
    }

    // Objects that others of the file refer to are read first, so that a reader that copies
    // from its referent while loading (a description taking its points from a point list) finds
    // it filled in; file order otherwise, and for cycles.
    std::vector<size_t> order;
    {
        std::map<std::string, size_t> byName;
        for (size_t k = 0; k < created.size(); ++k) byName.emplace(document->GetObjectName(created[k].index).str(), k);
        // uses[k] lists the objects of this file that object k refers to. References to other
        // files and to itself are left out, as they have no bearing on the order.
        std::vector<std::vector<size_t>> uses(created.size());
        const System::Filename own(file);
        // Nested values are walked with an explicit stack, so deeply nested text does not deepen
        // the call stack.
        std::vector<const IO::TextValue*> pending;
        for (size_t k = 0; k < created.size(); ++k) {
            pending.assign(1, &document->GetBody(created[k].index));
            while (!pending.empty()) {
                const IO::TextValue* v = pending.back();
                pending.pop_back();
                if (v->kind == IO::TextValue::Kind::Reference) {
                    const System::Filename target(v->text);
                    if (target.GetFilePart() != own) continue;
                    auto it = byName.find(target.GetObjectPart().str());
                    if (it != byName.end() && it->second != k) uses[k].push_back(it->second);
                }
                for (const IO::TextValue& e : v->elements) pending.push_back(&e);
                for (const IO::TextValue::Field& f : v->fields) pending.push_back(&f.value);
            }
        }
        // Depth-first walk that emits an object after everything it uses: if A uses B and B uses
        // C, the order is C, B, A. With A and B using each other, the walk from A finds A already
        // Open when it reaches B, so B comes first and the loop ends.
        enum : uint8 { Unseen, Open, Done };
        std::vector<uint8> mark(created.size(), Unseen);
        std::vector<std::pair<size_t, size_t>> stack;   // object, next use to visit
        for (size_t root = 0; root < created.size(); ++root) {
            if (mark[root] != Unseen) continue;
            mark[root] = Open;
            stack.assign(1, {root, 0});
            while (!stack.empty()) {
                // These references point into the stack and die when push_back moves it. Hence
                // next is advanced before the push, and the loop starts over right after it.
                auto& [k, next] = stack.back();
                if (next < uses[k].size()) {
                    const size_t u = uses[k][next++];
                    if (mark[u] == Unseen) {
                        mark[u] = Open;
                        stack.push_back({u, 0});
                    }
                    continue;
                }
                mark[k] = Done;
                order.push_back(k);
                stack.pop_back();
            }
        }
    }

    bool allGood = true;
    for (const size_t k : order) {
        const Created& c = created[k];
        External* object = c.entry->object;
        IO::TextReadStream stream(*document, c.index);
        bool good;
        {
            // The outer block makes the reader check that no field is left unread.
            IO::Serializer outer(stream, object->GetFileVersion());
            good = object->Serialize(stream);
        }
        // Tested once outer has closed, because leftover fields are detected only then and good
        // does not cover them.
        if (good && !stream.HasFailed()) continue;
        allGood = false;
        Report(stream.HasFailed() ? stream.GetError()
                                  : document->FormatError(document->GetLine(c.index),
                                                          "'" + document->GetClassName(c.index).str() +
                                                              "' could not be read"));
        // Others may point at it already: keep the memory, answer null from now on.
        m_byObject.erase(object);
        m_bySerial.erase(c.entry->serial);
        c.entry->object = nullptr;
        // The object is now in neither index, so this list is the only way Clean can still free
        // it.
        m_broken.push_back(object);
    }
    // Covers the reading of fields only. Unknown or abstract classes show up in m_errors, which is
    // why LoadFile compares error counts.
    return allGood;
}

// On success the factory owns the resource and later deletes it, so it must come from new; on
// false it stays with the caller. A path with a remembered miss counts as taken.
bool ExternalFactory::Add(const System::String& rawPath, External* resource) {
    if (!resource || rawPath.IsEmpty()) return false;
    System::Filename path(rawPath);
    if (FindEntry(path.GetPath()) || m_byObject.count(resource)) return false;
    AddEntry(path.GetPath(), resource);
    ++m_loadGeneration;
    return true;
}

// Walks resources in load order: start with null, then pass the last result back in. A previous
// that the factory does not hold ends the walk with null, so it must not be destroyed between
// calls.
External* ExternalFactory::FindNext(Type type, const External* previous) const {
    auto it = m_bySerial.begin();
    if (previous) {
        auto own = m_byObject.find(previous);
        if (own == m_byObject.end()) return nullptr;
        // Strictly after the previous serial: with 3, 7 and 9, a previous of 7 gives 9. Resources
        // added during the walk get higher serials and are still reached.
        it = m_bySerial.upper_bound(own->second->serial);
    }
    for (; it != m_bySerial.end(); ++it) {
        External* object = it->second->object;
        if (type.IsNone() || object->IsDerivedFrom(type)) return object;
    }
    return nullptr;
}

// Values outside 0 to 31 become -1, which keeps the shifts on a 32-bit mask defined and means no
// marking and no keeping.
void ExternalFactory::SetLoadBit(int32 bit) { m_loadBit = bit >= 0 && bit < 32 ? bit : -1; }

void ExternalFactory::DestroyEntry(Entry& entry) {
    if (entry.object) {
        // Both index entries go before the delete, so a destructor calling FindNext is not handed
        // the dying object. The Entry itself remains in m_byPath for Clean to sweep.
        m_byObject.erase(entry.object);
        m_bySerial.erase(entry.serial);
        delete entry.object;
        entry.object = nullptr;
    }
}

void ExternalFactory::Clean() {
    // With bit 2 the mask is 4: an entry with bits 5 stays, one with bits 3 goes. A mask of 0
    // matches nothing, so everything goes.
    const uint32 keepMask = m_loadBit >= 0 ? 1u << m_loadBit : 0;
    // Newest first: a resource is freed before the ones it was loaded from.
    std::vector<Entry*> doomed;
    // Collected first, because DestroyEntry erases from m_bySerial and would invalidate the
    // iterator.
    for (auto it = m_bySerial.rbegin(); it != m_bySerial.rend(); ++it)
        if (!(it->second->loadBits & keepMask)) doomed.push_back(it->second);
    for (Entry* entry : doomed) DestroyEntry(*entry);
    // Removes the entries just emptied along with the remembered misses.
    for (auto it = m_byPath.begin(); it != m_byPath.end();) {
        if (!it->second->object) it = m_byPath.erase(it);
        else ++it;
    }
    // Kept resources may still point at a broken object, so these are freed only when nothing is
    // kept.
    if (keepMask == 0) {
        for (External* broken : m_broken) delete broken;
        m_broken.clear();
    }
    // Files with nothing left are read again on demand.
    std::unordered_map<std::string, FileRecord> keep;
    for (auto& [path, entry] : m_byPath) keep[System::Filename(path).GetFilePart().GetPath().str()].loaded = true;
    m_files = std::move(keep);
    ++m_loadGeneration;
}

// Fills an existing object from its text without adding or changing an Entry. Nothing is rolled
// back here when reading fails partway.
External::CompileResult ExternalFactory::CompileInto(External& resource, const System::String& rawPath) {
    System::Filename path(rawPath);
    System::String file = path.GetFilePart().GetPath();
    System::String where, refusal;
    // A missing file is not reported, only returned; the other failures below also add an error.
    if (!FindFile(file, where, refusal)) return External::CompileResult::NotFound;
    if (!refusal.IsEmpty()) {
        Report(refusal);
        return External::CompileResult::Failed;
    }
    System::String error;
    std::unique_ptr<IO::TextDocument> document = IO::TextDocument::Load(where, error);
    if (!document) {
        Report(error);
        return External::CompileResult::Failed;
    }
    int32 index = document->FindObject(path.GetObjectPart().str());
    if (index < 0) {
        Report(where + ": no object named '" + path.GetObjectPart() + "'");
        return External::CompileResult::NotFound;
    }
    // The class must match exactly; a base or derived class is refused.
    if (document->GetClassName(index) != System::String(resource.TypeName())) {
        Report(document->FormatError(document->GetLine(index), "the object is a '" + document->GetClassName(index).str() +
                                                                   "', not a '" + resource.TypeName() + "'"));
        return External::CompileResult::Failed;
    }
    IO::TextReadStream stream(*document, index);
    bool good;
    {
        IO::Serializer outer(stream, resource.GetFileVersion());
        good = resource.Serialize(stream);
    }
    if (good && !stream.HasFailed()) return External::CompileResult::Ok;
    Report(stream.HasFailed() ? stream.GetError()
                              : document->FormatError(document->GetLine(index), "the object could not be read"));
    return External::CompileResult::Failed;
}

// An in-place rebuild keeps the address, so the address index still finds the entry and gives back
// the path and serial that the constructor reset. Objects the factory does not hold are left as
// they are.
void ExternalFactory::RestoreIdentity(External& resource) const {
    auto it = m_byObject.find(&resource);
    if (it == m_byObject.end()) return;
    resource.SetPath(it->second->path);
    resource.SetOrderSerial(it->second->serial);
}

}  // namespace Object
