#include "system/Application.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace System {

namespace {
std::atomic<bool> g_paused{false};
std::atomic<bool> g_quit{false};
}  // namespace

bool Application::IsPaused() { return g_paused.load(std::memory_order_relaxed); }
void Application::SetPaused(bool paused) { g_paused.store(paused, std::memory_order_relaxed); }

void Application::YieldToThreads() {
    // A short sleep rather than a bare yield: a waiting main thread must not starve the worker
    // it waits for on a single core.
    std::this_thread::sleep_for(std::chrono::microseconds(100));
}

void Application::Quit() { g_quit.store(true, std::memory_order_relaxed); }
bool Application::IsQuitRequested() { return g_quit.load(std::memory_order_relaxed); }
void Application::ResetQuit() { g_quit.store(false, std::memory_order_relaxed); }

}  // namespace System
