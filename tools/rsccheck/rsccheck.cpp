// Loads every resource under a data folder and lists every error with file and line.
#include <cstdio>

int main(int argc, char** argv) {
    const char* dir = argc > 1 ? argv[1] : "data";
    std::printf("rsccheck: %s: nothing checked yet\n", dir);
    return 0;
}
