/*
 * Runs one window from building to deletion. Create turns a dialog resource into an element tree
 * and attaches its controllers; the Run calls, DispatchEvent and the settings calls then drive
 * both the window's own hooks and those of its controllers. Timer firings pass through
 * DispatchEvent like other element events. A handler may close the window or change the controller
 * list, so the event and update loops walk a copy of the list and test m_open between calls.
 * Lookups find elements only after Create has set m_root.
 */
#include "ui/DialogInstance.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "io/MemoryStream.h"
#include "ui/ContainerElements.h"
#include "ui/Dialog.h"
#include "ui/DialogController.h"
#include "ui/ElementDescription.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"

namespace UI {

OBJECT_REGISTER(DialogInstance, "Object::Internal");

DialogInstance::DialogInstance() = default;

DialogInstance::DialogInstance(UserInterface* ui, const Dialog* dialog, DialogInstance* parent, Object::Base* userObject,
                               void* settingsData, int32 settingsLength) {
    Create(ui, dialog, parent, userObject, settingsData, settingsLength);
}

DialogInstance::~DialogInstance() {
    // Handles answer null from here on, before any part of the window is torn down.
    m_life->dialog = nullptr;
    if (m_ui) m_ui->ForgetDialog(this);
    // The member list is emptied first, so GetController called during teardown cannot return a
    // controller already deleted. The elements go last because controllers point at them through
    // m_container.
    std::vector<DialogController*> controllers;
    controllers.swap(m_controllers);
    for (DialogController* controller : controllers) delete controller;
    delete m_root;
}

void DialogInstance::Create(UserInterface* ui, const Dialog* dialog, DialogInstance* parent, Object::Base* userObject,
                            void* settingsData, int32 settingsLength) {
    // A second build would overwrite m_root without freeing the first tree, and attach a second
    // set of controllers.
    if (m_created) return;
    m_created = true;
    m_ui = ui;
    m_dialog = dialog;
    m_parent = parent;
    m_userObject = userObject;
    // Pointer and length agree from here on: a length of zero or less drops the buffer, and a null
    // buffer zeroes the length. Later code needs to test only the pointer.
    m_settingsData = settingsLength > 0 ? settingsData : nullptr;
    m_settingsLength = m_settingsData ? settingsLength : 0;
    m_pausesGame = dialog && dialog->PausesGame();
    if (m_ui) m_ui->RegisterDialog(this);

    // Controllers are gathered while the tree is built and attached once m_root is set, since
    // their OnCreated may look up elements in it.
    std::vector<ElementDescription::PendingController> controllers;
    if (dialog && dialog->GetRoot()) m_root = dialog->GetRoot()->CreateTree(this, controllers);
    if (!m_root) {
        // No resource (or a kind nothing builds): an empty window, so lookups answer null.
        m_root = new GroupElement();
        m_root->SetDialog(this);
    }
    ElementDescription::AttachControllers(this, controllers);
}

void DialogInstance::OnElementEvent(Element*, int32, int32, int32, int32, int32, void*) {}

// --- Elements --------------------------------------------------------------------------------

Element* DialogInstance::FindElement(std::string_view name) const { return m_root ? m_root->FindElement(name) : nullptr; }

Element* DialogInstance::FindElementType(Object::Type type) const {
    return m_root ? m_root->FindElementType(type) : nullptr;
}

// --- Controllers -----------------------------------------------------------------------------

DialogController* DialogInstance::Attach(Object::Type type, Object::Base* userObject,
                                         const DialogControllerConfig* config, Element* element) {
    Object::Base* object = Object::Factory::CreateObject(type);
    DialogController* controller = Object::Cast<DialogController>(object);
    // An object of another class fails the cast and is deleted here, so the caller gets null and
    // nothing leaks.
    if (!controller) {
        delete object;
        return nullptr;
    }
    // The fields and the list entry are in place before OnCreated runs, so it can already use
    // GetWindow, GetContainer and GetController.
    controller->m_config = config;
    controller->m_window = this;
    controller->m_container = element ? element : m_root;
    controller->m_userObject = userObject;
    m_controllers.push_back(controller);
    controller->OnCreated();
    // On a window already open the controller is told at once rather than at the next opening.
    if (m_open) controller->OnOpened();
    return controller;
}

DialogController* DialogInstance::AddController(Object::Type type, Object::Base* userObject,
                                                const DialogControllerConfig* config, Element* element) {
    return Attach(type, userObject, config, element);
}

DialogController* DialogInstance::AddController(Object::Type type, Object::Base* userObject,
                                                const DialogControllerConfig* config,
                                                const ElementDescription* elementTemplate, std::string_view elementName) {
    Element* named = elementName.empty() ? nullptr : FindElement(elementName);
    // Stays null when the name matches nothing and no template element is built; Attach then falls
    // back to the root.
    Element* container = named;
    if (elementTemplate) {
        Element* created = Dialog::CreateElement(this, elementTemplate);
        if (created) {
            Element* parent = named ? named : m_root;
            parent->AddChild(created);
            container = created;
        }
    }
    return Attach(type, userObject, config, container);
}

DialogController* DialogInstance::GetController(Object::Type type) const {
    for (DialogController* controller : m_controllers)
        if (controller->IsDerivedFrom(type)) return controller;
    return nullptr;
}

DialogController* DialogInstance::GetControllerAt(int32 index) const {
    if (index < 0 || index >= GetControllerCount()) return nullptr;
    return m_controllers[index];
}

// --- Position --------------------------------------------------------------------------------

void DialogInstance::SetUpperLeft(int32 x, int32 y, bool adjust) {
    if (!m_root) return;
    if (adjust && m_ui) {
        int32 width, height;
        m_root->GetPaddedSize(width, height);
        // The limit is the last position at which the whole window fits: on a screen 800 units
        // wide, a window of 300 asked to stand at 700 moves to 500. A window wider than the screen
        // gets a limit of 0, which keeps the clamp bounds in order and puts it at the left edge.
        x = std::clamp(x, 0, std::max(0, m_ui->GetScreenUnitsWidth() - width));
        y = std::clamp(y, 0, std::max(0, m_ui->GetScreenUnitsHeight() - height));
    }
    m_root->SetAlign(Align::Start, Align::Start);
    m_root->SetPosition(x, y);
    if (m_ui && m_open) m_ui->UpdateLayout();
}

int32 DialogInstance::GetUpperLeftX() const { return m_root ? m_root->GetRect().x : 0; }
int32 DialogInstance::GetUpperLeftY() const { return m_root ? m_root->GetRect().y : 0; }

// --- Timers ----------------------------------------------------------------------------------

void DialogInstance::StartTimer(int32 id, float seconds) {
    // A bad interval (negative, not a number, beyond a lifetime) must not wrap the tick count.
    if (!(seconds >= 0.0f)) seconds = 0.0f;
    seconds = std::min(seconds, MaxTimerSeconds);
    System::Time interval = System::Time::FromSeconds(seconds);
    // Starting a running id again replaces its interval and elapsed time, so an id has at most one
    // entry in the list.
    for (Timer& timer : m_timers)
        if (timer.id == id) {
            timer.interval = interval;
            timer.elapsed = System::Time();
            return;
        }
    m_timers.push_back({id, interval, System::Time()});
}

void DialogInstance::StopTimer(int32 id) {
    std::erase_if(m_timers, [id](const Timer& timer) { return timer.id == id; });
}

bool DialogInstance::IsTimerRunning(int32 id) const {
    return std::any_of(m_timers.begin(), m_timers.end(), [id](const Timer& timer) { return timer.id == id; });
}

void DialogInstance::RunTimers(float seconds) {
    // Written as a negation so that a value that is not a number, for which the comparison is
    // false, also becomes zero.
    if (!(seconds >= 0.0f)) seconds = 0.0f;
    System::Time dt = System::Time::FromSeconds(seconds);
    // Collect first: a handler may start or stop timers.
    std::vector<int32> fired;
    for (Timer& timer : m_timers) {
        timer.elapsed += dt;
        if (timer.interval.Ticks() <= 0) {
            // An interval of nothing fires once a frame rather than without end.
            timer.elapsed = System::Time();
            fired.push_back(timer.id);
            continue;
        }
        // One long frame can owe several firings. With an interval of 10 ticks and 25 elapsed, the
        // id is queued twice, if the cap allows it, and 5 ticks carry over to the next frame.
        int32 count = 0;
        while (timer.elapsed >= timer.interval && count < MaxTimerEventsPerFrame) {
            timer.elapsed -= timer.interval;
            fired.push_back(timer.id);
            ++count;
        }
        // At the cap the whole intervals still owed are discarded and only the remainder is kept,
        // so a stall does not spill into later frames. With 7 ticks left and an interval of 3, 1
        // remains.
        if (count == MaxTimerEventsPerFrame) timer.elapsed = System::Time::FromTicks(timer.elapsed.Ticks() % timer.interval.Ticks());
    }
    for (int32 id : fired) {
        // Once a handler closes the window, the firings still queued are dropped.
        if (!m_open) break;
        if (!IsTimerRunning(id)) continue;   // stopped by an earlier handler this frame
        DispatchEvent(nullptr, EventTimer, id, 0, 0, 0, nullptr);
    }
}

// --- State -----------------------------------------------------------------------------------

void DialogInstance::Close() {
    if (m_ui) m_ui->CloseDialog(this);
}

void DialogInstance::DispatchEvent(Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) {
    if (!m_open) return;
    // A handler may add a controller, which can reallocate m_controllers in the middle of the
    // loop. The copy stays valid, and a newcomer first hears the next event.
    std::vector<DialogController*> controllers = m_controllers;
    for (DialogController* controller : controllers) {
        if (!m_open) return;
        // A controller no longer in the list may have been deleted. Only its address is compared
        // here, before anything is called on it.
        if (std::find(m_controllers.begin(), m_controllers.end(), controller) == m_controllers.end()) continue;
        controller->OnElementEvent(element, type, id, a, b, c, data);
    }
    if (m_open) OnElementEvent(element, type, id, a, b, c, data);
}

void DialogInstance::RunOpened() {
    // The window's own hook runs before the controllers here, the reverse of the order in
    // DispatchEvent.
    OnOpened();
    std::vector<DialogController*> controllers = m_controllers;
    for (DialogController* controller : controllers) {
        if (!m_open) return;
        controller->OnOpened();
    }
}

void DialogInstance::RunClosed() {
    OnClosed();
    std::vector<DialogController*> controllers = m_controllers;
    // There is no m_open test, unlike in the other loops, because each controller must hear of the
    // closing even when the window is already marked as not open.
    for (DialogController* controller : controllers) controller->OnClosed();
}

void DialogInstance::RunUpdate(float seconds) {
    OnUpdate(seconds);
    std::vector<DialogController*> controllers = m_controllers;
    for (DialogController* controller : controllers) {
        if (!m_open) return;
        controller->OnUpdate(seconds);
    }
}

void DialogInstance::RunUpdateLayout() {
    OnUpdateLayout();
    std::vector<DialogController*> controllers = m_controllers;
    for (DialogController* controller : controllers) {
        if (!m_open) return;
        controller->OnUpdateLayout();
    }
}

void DialogInstance::ReadSettings() {
    if (!m_settingsData) return;
    IO::MemoryStream stream(m_settingsData, static_cast<size_t>(m_settingsLength));
    stream.SetName("dialog settings");
    OnSerializeSettings(stream);
    // Nothing written here separates one part from the next, so reading must follow the order of
    // WriteSettings: the window first, then the controllers as attached. A different set or order
    // of controllers would shift what each one reads.
    for (DialogController* controller : m_controllers) controller->OnSerializeSettings(stream);
}

void DialogInstance::WriteSettings() {
    if (!m_settingsData) return;
    // Everything goes to a separate stream first, so a failed or oversized write leaves the
    // window's buffer untouched.
    IO::MemoryStream stream;
    stream.SetName("dialog settings");
    OnSerializeSettings(stream);
    for (DialogController* controller : m_controllers) controller->OnSerializeSettings(stream);
    if (stream.HasFailed()) return;
    size_t size = static_cast<size_t>(stream.GetSize());
    if (size > static_cast<size_t>(m_settingsLength)) {
        // Half a settings block would read back as garbage; keep the last good one.
        std::fprintf(stderr, "dialog settings need %zu bytes but the window has %d; not saved\n", size,
                     m_settingsLength);
        return;
    }
    std::memcpy(m_settingsData, stream.GetData(), size);
    // Clears what a longer earlier block may have left: 40 bytes written into a buffer of 64 zero
    // the last 24.
    std::memset(static_cast<uint8*>(m_settingsData) + size, 0, static_cast<size_t>(m_settingsLength) - size);
}

}  // namespace UI
