/*
 * Makes either the headless backend or an SDL window, installs it and owns it. A successful Choose
 * fills one of the two pointers, and the other methods tell the modes apart by whether m_window is
 * set. Frames come from the window alone, so a headless run has none to write.
 */
#include "main/Backend.h"

#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "backend/sdl/SdlBackend.h"
#include "io/Persistence.h"
#include "system/String.h"
#include "video/Configuration.h"
#include "video/ImageBuffer.h"

namespace Program {

// Defaulted here, where both backend types are complete: the header only declares them, and
// unique_ptr needs the full type to delete its object.
Backend::Backend() = default;
Backend::~Backend() = default;
Backend::Backend(Backend&&) noexcept = default;
Backend& Backend::operator=(Backend&&) noexcept = default;

const char* Backend::GetName() const { return m_window ? m_window->GetName() : "headless"; }

std::unique_ptr<Backend> Backend::Choose(bool headless, std::string& error) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Backend> chosen(new Backend());
    if (headless) {
        chosen->m_headless = std::make_unique<Headless::HeadlessBackend>();
        chosen->m_headless->Install();
        return chosen;
    }
    // The window opens at the stored size and mode, so the settings are read before it is made.
    IO::Persistence::ReadSettings();
    Video::Configuration::Get().Load();
    chosen->m_window = Sdl::SdlBackend::Create(Sdl::SdlBackend::OptionsFromSettings(), error);
    // Returns before Install, so a failed window leaves nothing installed by this call.
    if (!chosen->m_window) return nullptr;
    chosen->m_window->Install();
    return chosen;
}

void Backend::KeepLastFrame() {
    if (m_window) m_window->KeepLastFrame(true);
}

bool Backend::WriteLastFrame(const std::string& path, std::string& error) const {
    std::vector<uint32> pixels;
    int32 width = 0, height = 0;
    if (!m_window || !m_window->GetLastFrame(pixels, width, height)) {
        error = "no frame was shown";
        return false;
    }
    if (!Video::ImageBuffer::SaveImageToFile(System::String(path.c_str()), width, height, pixels.data())) {
        error = "it cannot be written";
        return false;
    }
    return true;
}

}  // namespace Program
