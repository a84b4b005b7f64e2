#include "engine/DialogLoop.h"

#include "input/Configuration.h"
#include "input/KeyCodes.h"
#include "object/ExternalFactory.h"
#include "platform/Backend.h"
#include "system/Application.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
#include "ui/UserInterface.h"
#include "video/Device.h"

namespace Engine {

namespace {

// What the interface learns from the input layer each frame: the pointer, and which key-map
// inputs were pressed (for hot keys).
void FeedInput(UI::UserInterface& ui) {
    Video::Device& video = Video::Device::Get();
    ui.SetScreenSize(video.GetWidth(), video.GetHeight());
    Input::Configuration* input = Input::Configuration::Get();
    if (!input) return;
    const Input::Device& device = input->GetDevice();
    ui.SetPointer(static_cast<int32>(device.GetValue(Input::DeviceMouse, 0, Input::MouseX)),
                  static_cast<int32>(device.GetValue(Input::DeviceMouse, 0, Input::MouseY)),
                  device.IsDown(Input::DeviceMouse, 0, Input::MouseLeft));
}

}  // namespace

DialogHost::DialogHost(const System::String& dialogPath) : m_path(dialogPath) {}

DialogHost::~DialogHost() {
    // The interface owns the dialogs added to it and deletes them with itself.
    delete m_ui;
}

bool DialogHost::Load() {
    Object::ExternalFactory* factory = Object::ExternalFactory::_singleton;
    m_dialog = factory ? Object::Cast<UI::Dialog>(factory->FindOrLoad(m_path)) : nullptr;
    // A missing dialog leaves the loop without one; it still runs (and draws nothing).
    return true;
}

void DialogHost::CreateInterface() {
    if (m_ui) return;
    m_ui = new UI::UserInterface();
    FeedInput(*m_ui);
    m_ui->SetHotKeyQuery([](int32 id) {
        Input::Configuration* input = Input::Configuration::Get();
        return input && input->GetKeyMap().Pressed(0, id);
    });
    // A modal dialog runs its own frames: keep the window and the devices going, and draw.
    m_ui->SetModalPump([](UI::UserInterface& ui) {
        // A program that is ending abandons the question (result 0) instead of waiting on it.
        if (System::Application::IsQuitRequested()) return false;
        Platform::Backend* backend = Platform::Backend::Get();
        if (backend && !backend->PumpEvents()) return false;
        if (Input::Configuration* input = Input::Configuration::Get()) input->GetDevice().Update();
        FeedInput(ui);
        Video::Device& video = Video::Device::Get();
        ui.Draw(&video.GetContext());
        video.Present();
        return true;
    });
}

void DialogHost::AddDialog(UI::DialogInstance* dialog) {
    m_instance = dialog;
    if (dialog && m_ui) m_ui->AddDialog(dialog);
}

UI::DialogInstance* DialogHost::CreatePlainDialog() { return new UI::DialogInstance(m_ui, m_dialog); }

// Closes the dialogs but keeps the interface: a loop's own shutdown may still set its cursor
// after the engine's part has run. The interface goes with the loop.
void DialogHost::Shutdown() {
    if (!m_ui) return;
    if (m_instance) m_ui->CloseDialog(m_instance);
    while (UI::DialogInstance* dialog = m_ui->GetFirstDialog()) {
        m_ui->CloseDialog(dialog);
        if (m_ui->GetFirstDialog() == dialog) break;
    }
    m_instance = nullptr;
}

int32 DialogHost::Update(System::Time dt) {
    if (!m_ui) return 0;
    FeedInput(*m_ui);
    return m_ui->Update(dt);
}

void DialogHost::Draw() {
    if (m_ui) m_ui->Draw(&Video::Device::Get().GetContext());
}

}  // namespace Engine
