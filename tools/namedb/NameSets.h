#pragma once
// The game's three name databases and the lists each is made from (paths from the repository).
#include <string>
#include <vector>

#include "NameModel.h"
#include "io/FileSystem.h"

namespace NameSets {

struct Set {
    const char* output;    // the database under data/
    const char* heading;   // its first comment line
    const char* list;      // names, one a line
    const char* ends;      // when set: list holds first syllables, each joined to every end
};

inline const std::vector<Set>& All() {
    static const std::vector<Set> sets = {
        {"data/Game/Names/Male.ndb", "Men's first names.", "tools/namedb/lists/male.txt", nullptr},
        {"data/Game/Names/Female.ndb", "Women's first names.", "tools/namedb/lists/female.txt", nullptr},
        {"data/Game/Names/Cities.ndb", "Town names: every first syllable with every ending.",
         "tools/namedb/lists/town-starts.txt", "tools/namedb/lists/town-ends.txt"},
    };
    return sets;
}

// A list or a database, read as the game reads its files: never from a FIFO, never unbounded.
inline bool ReadText(const std::string& path, std::string& text, const IO::FileKind& kind, std::string& error) {
    System::String why;
    if (IO::FileSystem::ReadTextFile(System::String(path), kind, text, &why)) return true;
    error = why.str();
    return false;
}

// The database text of a set, from the lists under root.
inline bool Build(const std::string& root, const Set& set, std::string& text, std::string& error) {
    std::string list;
    if (!ReadText(root + "/" + set.list, list, IO::FileKinds::NameList, error)) return false;
    std::vector<std::string> names = NameModel::ReadList(list);
    if (set.ends) {
        std::string ends;
        if (!ReadText(root + "/" + set.ends, ends, IO::FileKinds::NameList, error)) return false;
        names = NameModel::Combine(names, NameModel::ReadList(ends));
    }
    text = NameModel::BuildDatabaseText(names, set.heading, error);
    return error.empty();
}

}  // namespace NameSets
