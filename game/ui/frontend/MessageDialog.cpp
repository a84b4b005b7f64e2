/*
 * Shows message windows in two ways, and loads the dialog resources that front-end windows are
 * built from. Ask shows a window through ShowDialog and returns its answer; Notify adds one to the
 * interface and returns the window itself. In both, OnOpened numbers the answer buttons,
 * OnElementEvent turns a click into one of four answer handlers, and Answer stores a result and
 * closes the window.
 */
#include "game/ui/frontend/MessageDialog.h"

#include <cstdio>
#include <memory>

#include "game/ui/frontend/FrontEndIds.h"
#include "input/Configuration.h"
#include "object/ExternalFactory.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/TextElements.h"
#include "ui/UserInterface.h"

OBJECT_REGISTER(MessageDialog, "UI::DialogInstance");

namespace {
// The index becomes the element id in OnOpened, so the order has to agree with the values of
// IdCancel, IdOk, IdYes and IdNo that OnElementEvent tests.
constexpr const char* AnswerButtons[4] = {"buttonCancel", "buttonOk", "buttonYes", "buttonNo"};
}

// Null without a factory, which is not reported, and null when the path gives no dialog, which is.
const UI::Dialog* LoadDialogResource(const System::String& path) {
    Object::ExternalFactory* factory = Object::ExternalFactory::_singleton;
    if (!factory) return nullptr;
    const auto* dialog = Object::Cast<UI::Dialog>(factory->FindOrLoad(path));
    if (!dialog) std::fprintf(stderr, "steading: the window \"%s\" is missing or not a dialog\n", path.c_str());
    return dialog;
}

// Takes the window over either way: without an interface it is deleted here, and the caller's
// pointer is then dead.
void FrontEnd::Open(UI::UserInterface* ui, UI::DialogInstance* window) {
    if (ui) ui->AddDialog(window);
    else delete window;
}

MessageDialog::MessageDialog(UI::UserInterface* ui, const UI::Dialog* dialog) : UI::DialogInstance(ui, dialog) {}

void MessageDialog::OnOpened() {
    int32 found = 0;
    for (int32 id = 0; id < 4; ++id)
        if (UI::Element* button = FindElement(AnswerButtons[id])) {
            button->SetElementId(id);
            ++found;
        }
    if (auto* cancel = FindElement<UI::ButtonElement>("buttonCancel")) cancel->SetHotKeyInput(FrontEnd::InputCancel);
    // A window nobody can click an answer into still answers the Cancel input with 0, so a
    // broken resource never holds the game in its question.
    m_unanswerable = found == 0;
}

void MessageDialog::OnUpdate(float) {
    // The IsOpen test keeps a window that has already closed from being cancelled again.
    if (!m_unanswerable || !IsOpen()) return;
    Input::Configuration* input = Input::Configuration::Get();
    if (input && input->GetKeyMap().Pressed(0, FrontEnd::InputCancel)) OnCancel();
}

void MessageDialog::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    if (type != FrontEnd::EventClick) return;
    switch (id) {
    case IdCancel: OnCancel(); break;
    case IdOk: OnOk(); break;
    case IdYes: OnYes(); break;
    case IdNo: OnNo(); break;
    default: break;
    }
}

void MessageDialog::Answer(int32 result) {
    // Set before the close, so that the result is in place by the time the window goes.
    SetResult(result);
    if (UI::UserInterface* ui = GetInterface()) ui->CloseDialog(this);
}

void MessageDialog::SetParameter(int32 index, const System::String& text) {
    if (auto* element = FindElementType<UI::TextElement>()) element->SetParameter(index, text);
}

int32 MessageDialog::Ask(UI::UserInterface* ui, const System::String& path,
                         std::initializer_list<System::String> parameters) {
    if (!ui) return ResultCancel;
    const UI::Dialog* resource = LoadDialogResource(path);
    // Nothing to read and nothing to click: the question is reported and answered as Cancel.
    if (!resource) return ResultCancel;
    // Ask keeps ownership: the window is destroyed on return, after ShowDialog has given its
    // answer.
    auto window = std::make_unique<MessageDialog>(ui, resource);
    int32 i = 0;
    // Numbered in list order, so {a, b} fill parameters 0 and 1.
    for (const System::String& p : parameters) window->SetParameter(i++, p);
    return ui->ShowDialog(window.get());
}

MessageDialog* MessageDialog::Notify(UI::UserInterface* ui, const System::String& path,
                                     std::initializer_list<System::String> parameters) {
    if (!ui) return nullptr;
    auto* window = new MessageDialog(ui, LoadDialogResource(path));
    int32 i = 0;
    for (const System::String& p : parameters) window->SetParameter(i++, p);
    // From here the interface owns the window; the returned pointer is not the caller's to delete.
    ui->AddDialog(window);
    return window;
}
