#pragma once
// Shared by the fuzz targets: inputs handed to loaders that read files, and the seeds each target
// writes from the code's own output (STEADING_FUZZ_SEEDS names the folder; scripts/fuzz.sh sets it).
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace Fuzz {

// A file in memory that loaders open by path; rewritten for every input.
class MemoryFile {
public:
    explicit MemoryFile(const char* name) : m_fd(memfd_create(name, 0)) {
        if (m_fd < 0) std::abort();
        m_path = "/proc/self/fd/" + std::to_string(m_fd);
    }
    ~MemoryFile() { close(m_fd); }
    const std::string& Write(const void* data, size_t size) {
        if (ftruncate(m_fd, 0) != 0 || pwrite(m_fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
        return m_path;
    }

private:
    int m_fd;
    std::string m_path;
};

// A folder under /tmp for loaders that search folders; removed at exit.
std::string TempFolder();
void WriteFile(const std::string& path, const void* data, size_t size);

// The folder seeds go to, or empty when none are wanted.
inline std::string SeedFolder() {
    const char* dir = std::getenv("STEADING_FUZZ_SEEDS");
    return dir && *dir ? std::string(dir) : std::string();
}
inline void WriteSeed(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string dir = SeedFolder();
    if (!dir.empty()) WriteFile(dir + "/" + name, bytes.data(), bytes.size());
}

// The repository's content and test fixtures.
std::string SourceFolder();

}  // namespace Fuzz
