// Program entry.
#include <cstdio>
#include <cstring>

// Looks through every argument for --headless and ignores the rest; without it a message goes to
// stderr and the exit code is 1.
int main(int argc, char** argv) {
    bool headless = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--headless") == 0) headless = true;
    if (!headless) {
        std::fprintf(stderr, "steading: the window backend is not built yet; run with --headless\n");
        return 1;
    }
    std::printf("steading: headless start; the game session is not built yet\n");
    return 0;
}
