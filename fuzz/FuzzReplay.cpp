// Runs a fuzz target's entry point over files without libFuzzer, so that the normal test build
// replays every kept finding (fuzz/regressions/<target>/) and the seeds the target writes.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "io/FileSystem.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    LLVMFuzzerInitialize(&argc, &argv);
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        if (fs::is_directory(argv[i], ec)) {
            // Every entry but a folder: a FIFO among the findings is refused by name, not passed over.
            for (const auto& entry : fs::recursive_directory_iterator(argv[i], ec))
                if (!entry.is_directory()) files.push_back(entry.path());
        } else if (fs::exists(argv[i], ec)) {
            files.push_back(argv[i]);
        }
    }
    size_t failed = 0;
    for (const fs::path& file : files) {
        // Read as the game reads a save, the largest kind of input a target takes.
        std::vector<uint8> bytes;
        System::String error;
        if (!IO::FileSystem::ReadFile(System::String(file.string()), IO::FileKinds::Save, bytes, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ++failed;
            continue;
        }
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::printf("%zu passed, %zu failed\n", files.size() - failed, failed);
    return failed ? 1 : 0;
}
