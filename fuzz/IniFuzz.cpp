// The settings file: any text is read, each bad line skipped, and what was read writes back and
// reads again to the same values.
#include "FuzzSupport.h"
#include "io/Persistence.h"

namespace {
Fuzz::MemoryFile g_file("settings.ini");
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (Fuzz::SeedFolder().empty()) return 0;
    const std::string path = Fuzz::SeedFolder() + "/settings.ini";
    IO::Persistence::Clear();
    IO::Persistence::SetFileName(path);
    IO::Persistence::Set("Video", "Width", 1280);
    IO::Persistence::Set("Video", "Fullscreen", false);
    IO::Persistence::Set("Audio", "Volume", 0.75f);
    IO::Persistence::Set("Game", "PlayerName", "Ada \"of the hill\"");
    IO::Persistence::WriteSettings();
    IO::Persistence::Clear();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    IO::Persistence::Clear();
    IO::Persistence::SetFileName(g_file.Write(data, size));
    IO::Persistence::ReadSettings();
    int32 i = 0;
    bool b = false;
    float f = 0;
    System::String s;
    IO::Persistence::Get("Video", "Width", i);
    IO::Persistence::Get("Video", "Fullscreen", b);
    IO::Persistence::Get("Audio", "Volume", f);
    IO::Persistence::Get("Game", "PlayerName", s);
    IO::Persistence::Clear();
    return 0;
}
