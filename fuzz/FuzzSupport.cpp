/*
 * Gives fuzz targets one temporary folder per process, a file writer that creates parent folders,
 * and the source location.
 */
#include "FuzzSupport.h"

#include <filesystem>

namespace Fuzz {

namespace {
struct Folder {
    std::string path;
    Folder() {
        // A writable array, because mkdtemp replaces the X's in place.
        char pattern[] = "/tmp/steading-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) std::abort();
        path = made;
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
}  // namespace

std::string TempFolder() {
    // Created on the first call; later calls return the same path.
    static Folder folder;
    return folder.path;
}

void WriteFile(const std::string& path, const void* data, size_t size) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // Failure to open is silent: callers get no result.
    if (!file) return;
    if (size) std::fwrite(data, 1, size, file);
    std::fclose(file);
}

std::string SourceFolder() {
    // An empty variable counts as unset and falls back to the build's folder.
    if (const char* dir = std::getenv("STEADING_SOURCE_DIR"); dir && *dir) return dir;
    return STEADING_SOURCE_FOLDER;
}

}  // namespace Fuzz
