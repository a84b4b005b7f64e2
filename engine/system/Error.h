#pragma once
// The error shown to the user when the program cannot go on (the engine failed to start).
// Without a window it goes to stderr; a window backend can install a handler to show it.
#include <functional>

#include "system/String.h"

namespace System {

class Error {
public:
    using Handler = std::function<void(const String& text)>;

    // Remembers the latest error text (the engine sets it where start-up fails).
    static void Set(const String& text);
    static String Get();
    // Shows the latest error text (a generic line when none was set).
    static void Display();
    static void Display(const String& text);
    // Replaces how errors are shown; an empty handler restores stderr.
    static void SetHandler(Handler handler);
};

}  // namespace System
