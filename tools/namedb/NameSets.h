#pragma once
// The game's three name databases and the lists each is made from (paths from the repository).
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "NameModel.h"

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

inline bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// The database text of a set, from the lists under root.
inline bool Build(const std::string& root, const Set& set, std::string& text, std::string& error) {
    std::string list;
    if (!ReadText(root + "/" + set.list, list)) {
        error = std::string("cannot read ") + set.list;
        return false;
    }
    std::vector<std::string> names = NameModel::ReadList(list);
    if (set.ends) {
        std::string ends;
        if (!ReadText(root + "/" + set.ends, ends)) {
            error = std::string("cannot read ") + set.ends;
            return false;
        }
        names = NameModel::Combine(names, NameModel::ReadList(ends));
    }
    text = NameModel::BuildDatabaseText(names, set.heading, error);
    return error.empty();
}

}  // namespace NameSets
