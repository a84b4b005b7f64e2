#pragma once
// What the window backend does for the leak check of a sanitized build, and nothing elsewhere.
//
// The system's GL driver keeps blocks of its own that it frees only when its module unloads, and
// SDL unloads the GL library (and with it the driver) when the window closes, before the leak
// check runs at exit. A block of an unloaded module is reported from an "unknown module", which
// no suppression can match by name; so every module loaded while the window lived stays loaded
// until exit, and tests/backend/lsan.supp names what the display and GL libraries keep. Leaks of
// our own are still reported: they come from our modules, which no suppression names.
#if defined(__SANITIZE_ADDRESS__)
#define STEADING_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STEADING_LEAK_CHECK 1
#endif
#endif

#if defined(STEADING_LEAK_CHECK)
#include <dlfcn.h>
#include <link.h>
#include <sanitizer/lsan_interface.h>

#include <string>
#include <vector>
#endif

namespace Sdl {

// Pins every shared object loaded now (a no-op without the leak check). Call it while the window
// and its GL context still exist.
inline void KeepLoadedModulesUntilExit() {
#if defined(STEADING_LEAK_CHECK)
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) -> int {
            if (info->dlpi_name && info->dlpi_name[0])
                static_cast<std::vector<std::string>*>(data)->emplace_back(info->dlpi_name);
            return 0;
        },
        &names);
    // Opened outside the walk, which holds the loader's lock. RTLD_NOLOAD loads nothing new;
    // RTLD_NODELETE keeps what is there past the last dlclose.
    for (const std::string& name : names) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace Sdl
