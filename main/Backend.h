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

    // The backend, installed; null with the reason in error when the window cannot be made (no
    // display, no OpenGL 3.3).
    static std::unique_ptr<Backend> Choose(bool headless, std::string& error);

    bool IsWindow() const { return m_window != nullptr; }
    const char* GetName() const;

    // The window keeps each frame it shows, for WriteLastFrame after the run.
    void KeepLastFrame();
    // Writes the last frame the window showed to a bitmap; false (with the reason) when there is
    // none or it cannot be written.
    bool WriteLastFrame(const std::string& path, std::string& error) const;

private:
    Backend();
    std::unique_ptr<Headless::HeadlessBackend> m_headless;
    std::unique_ptr<Sdl::SdlBackend> m_window;
};

}  // namespace Program
