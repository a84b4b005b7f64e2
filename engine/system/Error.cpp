/*
 * Keeps the latest error text and an optional handler behind one mutex, and shows text through the
 * handler or, without one, on stderr.
 */
#include "system/Error.h"

#include <cstdio>
#include <mutex>

namespace System {

namespace {
std::mutex g_lock;
String g_text;
Error::Handler g_handler;
}  // namespace

void Error::Set(const String& text) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_text = text;
}

String Error::Get() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_text;
}

void Error::Display() {
    String text = Get();
    Display(text.IsEmpty() ? String("the program could not start") : text);
}

void Error::Display(const String& text) {
    Handler handler;
    {
        // The handler is copied under the lock but called after its release: g_lock is not
        // recursive, so a handler calling Set or Get would otherwise deadlock.
        std::lock_guard<std::mutex> guard(g_lock);
        handler = g_handler;
    }
    if (handler) {
        handler(text);
        return;
    }
    std::fprintf(stderr, "steading: error: %s\n", text.c_str());
    std::fflush(stderr);
}

void Error::SetHandler(Handler handler) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_handler = std::move(handler);
}

}  // namespace System
