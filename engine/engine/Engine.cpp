/*
 * Brings the engine up in a fixed order and takes it down again. Startup checks the backend and
 * parses the command line first, so its error returns come before any service exists. MainLoop
 * copies the parsed frame limit in its constructor, so Startup has to run before a MainLoop is
 * built.
 */
#include "engine/Engine.h"

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "achievement/AchievementManager.h"
#include "audio/Configuration.h"
#include "input/Configuration.h"
#include "io/Modification.h"
#include "io/Persistence.h"
#include "object/ExternalFactory.h"
#include "object/TypeInfo.h"
#include "platform/Backend.h"
#include "system/Application.h"

namespace Engine {

Engine* Engine::_singleton = nullptr;

// Members are destroyed in reverse order: achievements first, input last.
struct Engine::Services {
    std::unique_ptr<Input::Configuration> input;
    std::unique_ptr<Audio::Configuration> audio;
    std::unique_ptr<Achievement::AchievementManager> achievements;
};

Engine::Engine(void* instance) : m_instance(instance) {
    // Only the first live engine registers itself; a second one leaves the pointer alone.
    if (!_singleton) _singleton = this;
}

Engine::~Engine() {
    Shutdown();
    if (_singleton == this) _singleton = nullptr;
}

int32 Engine::Startup(const System::AnsiString& commandLine, uint32, bool) {
    if (m_started) return 1;
    m_error.Clear();
    if (!Platform::Backend::Get()) {
        m_error = "no display backend is available (run with --headless to play without a window)";
        return 0;
    }
    std::istringstream words(commandLine.ToString().str());
    std::string word;
    while (words >> word) {
        if (word != "--frames") continue;
        std::string count;
        if (!(words >> count)) {
            m_error = "--frames needs a number of frames";
            return 0;
        }
        char* end = nullptr;
        long long frames = std::strtoll(count.c_str(), &end, 10);
        // The whole word must be a number: "12x" stops at the x and is refused, "0" passes and
        // means no limit.
        if (end == count.c_str() || *end != '\0' || frames < 0) {
            m_error = System::String("--frames: \"") + count.c_str() + "\" is not a number of frames";
            return 0;
        }
        m_frameLimit = frames;
    }

    Object::Factory::AssignTypeIds();
    IO::Persistence::ReadSettings();
    // Resources come from the enabled mods laid over the data folder.
    if (Object::ExternalFactory* factory = Object::ExternalFactory::_singleton)
        factory->SetSearchDirectories(IO::Modification::GetResourceDirectories());
    // A quit request left from an earlier run would make MainLoop::Run end before its first frame.
    System::Application::ResetQuit();
    m_services = new Services();
    m_services->input = std::make_unique<Input::Configuration>();
    m_services->input->Load();
    m_services->input->GetDevice().EnableMouseClipping(m_services->input->IsMouseClipping());
    m_services->audio = std::make_unique<Audio::Configuration>();
    m_services->audio->Startup();
    m_services->achievements = std::make_unique<Achievement::AchievementManager>();
    m_started = true;
    return 1;
}

void Engine::Shutdown() {
    // After a failed start, or on the destructor's second call, m_started is false and the stored
    // settings stay untouched.
    if (m_started) IO::Persistence::WriteSettings();
    delete m_services;
    m_services = nullptr;
    m_started = false;
}

Object::ExternalFactory& Engine::GetFactory() { return *Object::ExternalFactory::_singleton; }

}  // namespace Engine
