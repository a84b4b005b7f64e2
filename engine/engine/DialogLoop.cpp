#include "engine/DialogLoop.h"

#include "input/Configuration.h"
#include "object/ExternalFactory.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
#include "ui/UserInterface.h"
#include "video/Device.h"

namespace Engine {

namespace {

// What the interface learns from the devices each frame: the screen size, the pointer and the
// keyboard.
void FeedInput(UI::UserInterface& ui) {
    Video::Device& video = Video::Device::Get();
    ui.SetScreenSize(video.GetWidth(), video.GetHeight());
    if (Input::Configuration* input = Input::Configuration::Get()) {
        ui.ReadPointer(input->GetDevice());
        ui.ReadKeys(input->GetDevice());
    }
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
