/*
 * Holds the started state in one atomic flag.
 */
#include "system/Debug.h"

#include <atomic>
#include <cstdio>

namespace System {

namespace {
std::atomic<bool> g_started{false};
}  // namespace

void Debug::Startup() { g_started.store(true); }

void Debug::Shutdown() {
    // The exchange lets one Shutdown per Startup flush; a repeated call returns here.
    if (!g_started.exchange(false)) return;
    std::fflush(stdout);
    std::fflush(stderr);
}

bool Debug::IsStarted() { return g_started.load(); }

}  // namespace System
