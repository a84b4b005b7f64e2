#pragma once
// The resource factory: loads each resource file once, creates every object in it through the
// type registry, and answers them by path ("file.rsc" for the file's first unnamed object,
// "file.rsc:name" for a named one). A missing or broken resource answers null and prints one
// error line "file:line: ..." on stderr (once; later requests answer null quietly).
//
// Every loaded resource gets a load serial, in load order. It is the resource's order serial
// (see Object::Base) and the order FindNext walks in. Saved games never hold it: each save has
// its own table of the resources it names (object/PersistScope.h).
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "io/Stream.h"
#include "object/External.h"
#include "system/String.h"

namespace IO { class TextDocument; }

namespace Object {

class ExternalFactory {
public:
    static ExternalFactory* _singleton;

    ExternalFactory();
    ~ExternalFactory();
    ExternalFactory(const ExternalFactory&) = delete;
    ExternalFactory& operator=(const ExternalFactory&) = delete;

    // Folders searched for resource files, first match wins. By default the enabled mods laid
    // over the data directory (IO::Modification), taken when first needed; call
    // UseDefaultSearchDirectories again after the mod list changed.
    void SetSearchDirectories(std::vector<System::String> directories);
    void UseDefaultSearchDirectories();
    const std::vector<System::String>& GetSearchDirectories() const;
    // A change of the mod list: frees every loaded resource, forgets failed loads, and searches
    // these folders from now on, so that whatever is asked for next is read from the file that
    // wins now. Nothing may keep a resource across it.
    void Reload(std::vector<System::String> directories);
    // Loads files (resource paths) with a factory of its own over directories and answers the
    // errors, each naming its file and line; this factory is left as it was. Main thread only:
    // references inside the files resolve through the singleton, which points at the check's
    // factory meanwhile.
    static std::vector<System::String> CheckFiles(std::vector<System::String> directories,
                                                  const std::vector<System::String>& files);
    // A file the factory reads: ".rsc", or the extension a resource class registers.
    static bool IsResourceFile(const System::String& path);

    // The resource at path, loading its file when needed; null when missing or broken.
    External* FindOrLoad(const System::String& path);
    // The same, without reporting a file that does not exist (the caller reports it in its own
    // terms: a reference in resource text names its file, line and field).
    External* FindOrLoadQuietly(const System::String& path);
    // The resource at path when it is loaded already; never loads.
    External* Find(const System::String& path) const;
    // The loaded resource after previous (null: the first) whose class derives from type, in
    // load order; null after the last. Type 0 matches every resource.
    External* FindNext(Type type, const External* previous) const;
    // Loads every object of a file; false when anything in it failed (each failure reported).
    bool LoadFile(const System::String& file);

    // Hands a resource made in code to the factory under path (it then owns and frees it).
    // False when the path is taken.
    bool Add(const System::String& path, External* resource);

    // Counts loads and unloads, so that lazy lookups know when to look again.
    int32 GetLoadGeneration() const { return m_loadGeneration; }

    // Marks resources loaded or found from now on with this bit; -1 marks none.
    void SetLoadBit(int32 bit);
    // Frees every resource not marked with the current load bit (all of them after
    // SetLoadBit(-1)), and forgets failed loads so they can be tried again.
    void Clean();

    // Compile: reads one object's fields from the text of path.
    External::CompileResult CompileInto(External& resource, const System::String& path);

    // Errors reported so far (each also printed on stderr unless quiet).
    const std::vector<System::String>& GetErrors() const { return m_errors; }
    void ClearErrors() { m_errors.clear(); }
    void SetQuiet(bool quiet) { m_quiet = quiet; }

    // Keeps a rebuilt resource's path and serial (see External::RestoreIdentity).
    void RestoreIdentity(External& resource) const;

private:
    struct Entry {
        System::String path;
        External* object = nullptr;   // null: the load failed
        uint64 serial = 0;
        uint32 loadBits = 0;
    };
    struct FileRecord {
        bool loaded = false;   // false: missing or unreadable
        System::String where;  // the file on disk it was read from (a mod's or the data folder's)
    };

    void Report(const System::String& error);
    Entry* FindEntry(const System::String& path) const;
    Entry* AddEntry(const System::String& path, External* object);
    void MarkLoadBit(Entry& entry) const;
    // The first search directory holding file; where is its path on disk. Whatever stands there
    // is the file; refusal says why it cannot be read (a link out of its folder), else is empty.
    bool FindFile(const System::String& file, System::String& where, System::String& refusal) const;
    bool LoadFileInternal(const System::String& file, bool reportMissing);
    External* Load(const System::String& path, bool reportMissing);
    void DestroyEntry(Entry& entry);

    mutable std::vector<System::String> m_directories;
    mutable bool m_directoriesSet = false;
    std::unordered_map<std::string, std::unique_ptr<Entry>> m_byPath;
    std::unordered_map<const External*, Entry*> m_byObject;
    std::map<uint64, Entry*> m_bySerial;
    std::unordered_map<std::string, FileRecord> m_files;
    std::vector<External*> m_broken;   // failed objects others may already point at
    uint64 m_nextSerial = 1;
    int32 m_loadGeneration = 0;
    int32 m_loadBit = -1;
    bool m_quiet = false;
    std::vector<System::String> m_errors;
};

}  // namespace Object
