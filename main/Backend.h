#pragma once
// Which backend the program runs on: the window, unless the command line says --headless. The
// chosen backend is installed for the engine while this object lives.
#include <memory>
#include <string>

namespace Headless { class HeadlessBackend; }
namespace Sdl { class SdlBackend; }

namespace Program {

class Backend {
public:
    ~Backend();
    Backend(Backend&&) noexcept;
    Backend& operator=(Backend&&) noexcept;

    // The backend for these arguments, installed; null with the reason in error when the window
    // cannot be made (no display, no OpenGL 3.3).
    static std::unique_ptr<Backend> Choose(int argc, char** argv, std::string& error);

    bool IsWindow() const { return m_window != nullptr; }
    const char* GetName() const;

private:
    Backend();
    std::unique_ptr<Headless::HeadlessBackend> m_headless;
    std::unique_ptr<Sdl::SdlBackend> m_window;
};

// Until the game's session runs here: shows the window for the run's frames (--frames N, else
// until it is closed) and, with "--screenshot FILE", writes its last frame there. 0 on success.
int RunWindow(const std::string& screenshotPath);

}  // namespace Program
