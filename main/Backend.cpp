#include "main/Backend.h"

#include <cstdio>
#include <cstring>

#include "backend/headless/HeadlessBackend.h"
#include "backend/sdl/SdlBackend.h"
#include "engine/Engine.h"
#include "engine/MainLoop.h"
#include "engine/UpdateLoop.h"
#include "graphics/FrameCopyImageBuffer.h"
#include "video/Context.h"
#include "video/Device.h"

namespace Program {

Backend::Backend() = default;
Backend::~Backend() = default;
Backend::Backend(Backend&&) noexcept = default;
Backend& Backend::operator=(Backend&&) noexcept = default;

const char* Backend::GetName() const { return m_window ? m_window->GetName() : "headless"; }

std::unique_ptr<Backend> Backend::Choose(int argc, char** argv, std::string& error) {
    bool headless = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--headless") == 0) headless = true;
    std::unique_ptr<Backend> chosen(new Backend());
    if (headless) {
        chosen->m_headless = std::make_unique<Headless::HeadlessBackend>();
        chosen->m_headless->Install();
        return chosen;
    }
    chosen->m_window = Sdl::SdlBackend::Create(Sdl::SdlBackend::OptionsFromSettings(), error);
    if (!chosen->m_window) return nullptr;
    chosen->m_window->Install();
    return chosen;
}

namespace {
// The window's first screen: the frame chain runs, the screen shows the start-up colour.
class WindowLoop : public Engine::UpdateLoop {
public:
    WindowLoop(const std::string& screenshot, bool& ok) : m_screenshot(screenshot), m_ok(ok) {}
    void Draw(float) override {
        Video::Device& device = Video::Device::Get();
        Video::Context& context = device.GetContext();
        context.Reset();
        context.Clear(Video::ClearColour | Video::ClearDepth, 0xFF203040u, 1.0f, 0);
        // The picture of the run's last frame (or its first, when the run has no end).
        Engine::MainLoop* main = Engine::MainLoop::Get();
        Engine::Engine* engine = Engine::Engine::Get();
        int64 limit = engine ? engine->GetFrameLimit() : 0;
        bool last = limit > 0 ? main && main->GetFrameCount() >= limit : !m_taken;
        if (!m_screenshot.empty() && last && !m_taken) {
            m_taken = true;
            TakeScreenshot();
        }
    }

private:
    void TakeScreenshot() {
        Graphics::FrameCopyImageBuffer frame;
        Video::Device& device = Video::Device::Get();
        if (!frame.Create(0, Video::ImageBuffer::UsageFrameCopy, Video::ImageBuffer::FormatColour32, 1,
                          device.GetWidth(), device.GetHeight(), 0, 0, 0, 0) ||
            !frame.CopyFrame() ||
            !Video::ImageBuffer::SaveImageToFile(System::String(m_screenshot), frame.GetWidth(), frame.GetHeight(),
                                                  frame.GetPixels())) {
            std::fprintf(stderr, "steading: cannot write the screenshot %s\n", m_screenshot.c_str());
            m_ok = false;
        }
    }
    std::string m_screenshot;
    bool& m_ok;
    bool m_taken = false;
};
}  // namespace

int RunWindow(const std::string& screenshotPath) {
    Engine::MainLoop main(Engine::Engine::Get());
    bool ok = true;
    main.Run(new WindowLoop(screenshotPath, ok));   // the main loop owns and deletes it
    return ok ? 0 : 1;
}

}  // namespace Program
