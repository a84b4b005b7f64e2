// Builds the name databases under data/Game/Names from the plain lists in tools/namedb/lists.
//
//   namedb <repository>            writes the three databases
//   namedb --check <repository>    exit 1 when a checked-in database differs from its lists
#include <cstdio>
#include <fstream>
#include <string>

#include "NameModel.h"
#include "NameSets.h"

// Handles the sets in turn. A set that cannot be built ends the run with 1, and databases written
// before it stay written; a wrong command line gives 2.
int main(int argc, char** argv) {
    bool check = false;
    int arg = 1;
    if (arg < argc && std::string(argv[arg]) == "--check") {
        check = true;
        ++arg;
    }
    if (arg + 1 != argc) {
        std::fprintf(stderr, "usage: namedb [--check] <repository>\n");
        return 2;
    }
    const std::string root = argv[arg];
    int status = 0;
    for (const NameSets::Set& set : NameSets::All()) {
        std::string text, error;
        if (!NameSets::Build(root, set, text, error)) {
            std::fprintf(stderr, "namedb: %s: %s\n", set.output, error.c_str());
            return 1;
        }
        const std::string path = root + "/" + set.output;
        if (check) {
            std::string current, error;
            // This error hides the outer one and stays empty when the file was read but its text
            // differs, so only a failed read prints a reason of its own. The loop then goes on to
            // the next set, so one run can report several differences.
            if (!NameSets::ReadText(path, current, IO::FileKinds::Resource, error) || current != text) {
                if (!error.empty()) std::fprintf(stderr, "namedb: %s\n", error.c_str());
                std::fprintf(stderr, "namedb: %s differs from its lists; run namedb %s\n", path.c_str(), root.c_str());
                status = 1;
            }
            continue;
        }
        std::ofstream out(path, std::ios::binary);
        out << text;
        if (!out) {
            std::fprintf(stderr, "namedb: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return status;
}
