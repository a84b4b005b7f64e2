#pragma once
// The engine object: starts the services the loops use (settings, input, audio volumes,
// achievements) on the installed backend, and stops them again.
#include "system/String.h"
#include "system/Types.h"

namespace Object { class ExternalFactory; }

namespace Engine {

class Engine {
public:
    // instance: the platform's program handle; kept, never used.
    explicit Engine(void* instance = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* _singleton;
    static Engine* Get() { return _singleton; }

    // Starts the engine. Returns non-zero on success; on failure GetError says why. The
    // command line may hold "--frames N" (stop after N frames); other words are the game's.
    // flags and option are accepted as the program passes them.
    int32 Startup(const System::AnsiString& commandLine, uint32 flags = 0, bool option = false);
    // Stops what Startup started and writes the settings store. Safe to call after a failed start.
    void Shutdown();
    bool IsStarted() const { return m_started; }
    const System::String& GetError() const { return m_error; }

    Object::ExternalFactory& GetFactory();
    // The frame limit read from the command line (0: none).
    int64 GetFrameLimit() const { return m_frameLimit; }

private:
    void* m_instance;
    bool m_started = false;
    int64 m_frameLimit = 0;
    System::String m_error;
    struct Services;
    Services* m_services = nullptr;
};

}  // namespace Engine
