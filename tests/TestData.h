#pragma once
// Where the test fixtures live: STEADING_TEST_DATA when the runner sets it, else tests/data of
// the source tree this file belongs to, so a test program also runs by hand from any folder.
#include <cstdlib>
#include <string>

namespace TestData {

inline std::string Dir() {
    if (const char* dir = std::getenv("STEADING_TEST_DATA"); dir && *dir) return dir;
    const std::string here = __FILE__;
    const std::string::size_type slash = here.find_last_of('/');
    return (slash == std::string::npos ? std::string(".") : here.substr(0, slash)) + "/data";
}

// A file or folder below the fixtures ("services", "integration/Save.rsc").
inline std::string Path(const std::string& relative) { return Dir() + "/" + relative; }

}  // namespace TestData
