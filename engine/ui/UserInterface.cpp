#include "ui/UserInterface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/Scene.h"
#include "graphics/Material.h"
#include "input/Configuration.h"
#include "input/Device.h"
#include "platform/Backend.h"
#include "ui/ControlElements.h"
#include "ui/Cursor.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
#include "ui/Element.h"
#include "ui/Font.h"
#include "ui/LayoutDump.h"
#include "ui/SpriteCapture.h"
#include "ui/SpriteSheet.h"
#include "ui/TextElements.h"
#include "ui/TextLayout.h"
#include "video/Context.h"
#include "video/ImageBuffer.h"
#include "video/VideoLimits.h"

namespace UI {

namespace {
template <class T>
bool Contains(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}
template <class T>
void Remove(std::vector<T*>& list, const T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

UserInterface::UserInterface() = default;

UserInterface::~UserInterface() {
    // Windows go without OnClosed: what they show (and their settings buffers) may be gone.
    // Those the callers keep outlive the interface without it.
    std::vector<DialogInstance*> owned = m_closed;
    for (const PendingDialog& pending : m_pending)
        if (pending.owned) owned.push_back(pending.dialog);
    for (DialogInstance* dialog : m_owned)
        if (!Contains(owned, dialog)) owned.push_back(dialog);
    std::vector<DialogInstance*> known = m_known;
    for (DialogInstance* dialog : owned)
        if (!Contains(known, dialog)) known.push_back(dialog);
    for (DialogInstance* dialog : known) {
        dialog->SetOpen(false);
        dialog->DetachInterface();
    }
    m_pending.clear();
    m_open.clear();
    m_closed.clear();
    m_owned.clear();
    m_known.clear();
    for (DialogInstance* dialog : owned) delete dialog;
}

void UserInterface::RegisterDialog(DialogInstance* dialog) {
    if (dialog && !Contains(m_known, dialog)) m_known.push_back(dialog);
}

// --- Dialogs -----------------------------------------------------------------------------------

void UserInterface::AddDialog(DialogInstance* dialog) {
    if (!dialog || IsDialogOpen(dialog)) return;
    for (const PendingDialog& pending : m_pending)
        if (pending.dialog == dialog) return;
    m_pending.push_back({dialog, true});
}

void UserInterface::OpenDialog(DialogInstance* dialog, bool owned) {
    m_routedTargetValid = false;
    dialog->SetClosed(false);
    m_open.insert(m_open.begin() + static_cast<ptrdiff_t>(FrontSlot(dialog)), dialog);
    if (owned && !Contains(m_owned, dialog)) m_owned.push_back(dialog);
    dialog->SetOpen(true);
    dialog->ReadSettings();
    dialog->RunOpened();
    UpdateLayout();
}

int32 UserInterface::ShowDialog(DialogInstance* dialog) {
    if (!dialog) return 0;
    // A dialog queued by AddDialog and shown modally is the caller's again.
    std::erase_if(m_pending, [dialog](const PendingDialog& p) { return p.dialog == dialog; });
    Remove(m_owned, dialog);
    m_modal.push_back(dialog);
    if (!IsDialogOpen(dialog)) OpenDialog(dialog, false);
    else BringDialogToFront(dialog);
    m_routedTargetValid = false;
    ++m_dispatchDepth;   // nothing is deleted while the caller's frames are on the stack
    for (int32 frame = 0; IsDialogOpen(dialog); ++frame) {
        const ModalPump& pump = m_modalPump ? m_modalPump : s_defaultModalPump;
        bool goOn = pump ? pump(*this, frame) : frame < MaxUnansweredModalFrames;
        if (!goOn) {
            dialog->SetResult(0);
            CloseDialog(dialog);
            break;
        }
        if (!IsDialogOpen(dialog)) break;
        m_usedInputs.clear();   // each of the dialog's frames is a frame of its own
        Update(ModalStepSeconds);
    }
    --m_dispatchDepth;
    Remove(m_modal, dialog);
    m_routedTargetValid = false;
    return dialog->GetResult();
}

void UserInterface::CloseDialog(DialogInstance* dialog) {
    m_routedTargetValid = false;
    if (!dialog) return;
    for (size_t i = 0; i < m_pending.size(); ++i)
        if (m_pending[i].dialog == dialog) {
            dialog->SetClosed(true);
            bool owned = m_pending[i].owned;
            m_pending.erase(m_pending.begin() + static_cast<ptrdiff_t>(i));
            if (owned) m_closed.push_back(dialog);
            return;
        }
    if (!IsDialogOpen(dialog)) return;
    // Windows that belong to this one close first.
    std::vector<DialogInstance*> children;
    for (DialogInstance* other : m_open)
        if (other->GetParent() == dialog) children.push_back(other);
    for (const PendingDialog& pending : m_pending)
        if (pending.dialog->GetParent() == dialog) children.push_back(pending.dialog);
    for (DialogInstance* child : children) CloseDialog(child);
    // The tooltip of an element of this window goes with it.
    if (m_tipElement && m_tooltip != dialog && m_tipElement->GetDialog() == dialog) CloseTooltip();
    if (dialog == m_tooltip) {
        m_tooltip = nullptr;
        m_tipElement = nullptr;
    }

    dialog->SetClosed(true);
    Remove(m_open, dialog);
    dialog->WriteSettings();
    dialog->RunClosed();
    dialog->SetOpen(false);
    if (m_pressed && m_pressed->GetDialog() == dialog) m_pressed = nullptr;
    if (m_hover && m_hover->GetDialog() == dialog) m_hover = nullptr;
    if (m_focus && m_focus->GetDialog() == dialog) m_focus = nullptr;
    if (Contains(m_owned, dialog)) {
        Remove(m_owned, dialog);
        m_closed.push_back(dialog);
    }
}

void UserInterface::ForgetDialog(const DialogInstance* dialog) {
    // A window destroyed between the pointer's routing and the tooltip must not be reused.
    m_routedTargetValid = false;
    Remove(m_known, dialog);
    std::erase_if(m_pending, [dialog](const PendingDialog& p) { return p.dialog == dialog; });
    Remove(m_open, dialog);
    Remove(m_owned, dialog);
    Remove(m_closed, dialog);
    Remove(m_modal, dialog);
    if (m_pressed && m_pressed->GetDialog() == dialog) m_pressed = nullptr;
    if (m_hover && m_hover->GetDialog() == dialog) m_hover = nullptr;
    if (m_focus && m_focus->GetDialog() == dialog) m_focus = nullptr;
    if (m_tooltip == dialog) m_tooltip = nullptr;
    if (m_tipElement && m_tipElement->GetDialog() == dialog) {
        m_tipElement = nullptr;
        m_tipShown = false;
    }
    std::erase_if(m_clicked, [dialog](const Element* e) { return e->GetDialog() == dialog; });
}

void UserInterface::ForgetElement(const Element* element) {
    if (m_pressed == element) m_pressed = nullptr;
    if (m_hover == element) m_hover = nullptr;
    if (m_focus == element) m_focus = nullptr;
    Remove(m_clicked, element);
    if (m_tipElement == element) CloseTooltip();
}

void UserInterface::CloseTooltip() {
    DialogInstance* tooltip = m_tooltip;
    m_tooltip = nullptr;
    m_tipElement = nullptr;
    m_tipTime = 0.0f;
    m_tipShown = false;
    if (tooltip) CloseDialog(tooltip);
}

void UserInterface::SetFocus(Element* element) {
    if (element == m_focus) return;
    Element* old = m_focus;
    m_focus = element;
    if (old) old->OnFocusLost();
}

bool UserInterface::HoldsKeyboard() const {
    return m_focus && m_focus->TakesKeyboard() && m_focus->IsVisible() && m_focus->IsEnabled();
}

bool UserInterface::InjectKey(int32 key) {
    if (!HoldsKeyboard()) return false;
    return m_focus->OnKey(key);
}

void UserInterface::ReadKeys(const Input::Device& device) {
    // Held deleting and moving keys repeat; a held Enter or Escape acts once.
    static const struct {
        int32 code;
        int32 key;
        bool repeats;
    } keys[] = {
        {Input::KeyBackspace, EditKeyBackspace, true}, {Input::KeyDelete, EditKeyDelete, true},
        {Input::KeyReturn, EditKeyEnter, false},       {Input::KeyKeypadEnter, EditKeyEnter, false},
        {Input::KeyEscape, EditKeyEscape, false},      {Input::KeyLeft, EditKeyLeft, true},
        {Input::KeyRight, EditKeyRight, true},         {Input::KeyHome, EditKeyHome, false},
        {Input::KeyEnd, EditKeyEnd, false},            {Input::KeyUp, EditKeyUp, true},
        {Input::KeyDown, EditKeyDown, true},
    };
    if (device.GetReadSerial() == m_keysReadSerial) return;
    m_keysReadSerial = device.GetReadSerial();
    // What was typed goes in before the keys, as it mostly came first.
    if (!device.GetTypedText().empty()) InjectText(System::String(device.GetTypedText()));
    for (const auto& k : keys) {
        const int32 presses = k.repeats ? device.PressesWithRepeats(Input::DeviceKeyboard, 0, k.code)
                                        : int32(device.Pressed(Input::DeviceKeyboard, 0, k.code));
        for (int32 n = 0; n < presses; ++n) InjectKey(k.key);
    }
    // A quick chord can go down and up within one read: a Ctrl pressed in it counts as held.
    auto control = [&device](int32 code) {
        return device.IsDown(Input::DeviceKeyboard, 0, code) || device.Pressed(Input::DeviceKeyboard, 0, code);
    };
    if ((control(Input::KeyLeftControl) || control(Input::KeyRightControl)) &&
        device.Pressed(Input::DeviceKeyboard, 0, Input::KeyA))
        InjectKey(EditKeySelectAll);
}

void UserInterface::MarkClicked(Element* button) {
    if (!button) return;
    button->SetFlagsOnOff(FlagSelected, 0);
    if (!Contains(m_clicked, button)) m_clicked.push_back(button);
}

void UserInterface::DestroyClosed() {
    if (m_dispatchDepth > 0) return;
    std::vector<DialogInstance*> closed;
    closed.swap(m_closed);
    for (DialogInstance* dialog : closed) delete dialog;   // leaves every list as it goes
}

DialogInstance* UserInterface::GetFirstDialog() const { return m_open.empty() ? nullptr : m_open.front(); }

DialogInstance* UserInterface::GetNextDialog(const DialogInstance* dialog) const {
    auto it = std::find(m_open.begin(), m_open.end(), dialog);
    if (it == m_open.end() || ++it == m_open.end()) return nullptr;
    return *it;
}

bool UserInterface::IsDialogOpen(const DialogInstance* dialog) const { return Contains(m_open, dialog); }

DialogInstance* UserInterface::GetFirstContainedDialog(int32 x, int32 y) const {
    int32 ux = ToUnits(x), uy = ToUnits(y);
    for (DialogInstance* dialog : m_open)
        if (dialog->GetRoot() && dialog->GetRoot()->Covers(ux, uy)) return dialog;
    return nullptr;
}

void UserInterface::BringDialogToFront(DialogInstance* dialog) {
    m_routedTargetValid = false;
    auto it = std::find(m_open.begin(), m_open.end(), dialog);
    if (it == m_open.end()) return;
    m_open.erase(it);
    m_open.insert(m_open.begin() + static_cast<ptrdiff_t>(FrontSlot(dialog)), dialog);
}

size_t UserInterface::FrontSlot(const DialogInstance* dialog) const {
    if (dialog == m_tooltip) return 0;
    // A window opens behind the tooltip, which stays frontmost while it lasts.
    const size_t slot = m_tooltip && !m_open.empty() && m_open.front() == m_tooltip ? 1 : 0;
    // While a question is asked, what comes forward stays under it and its dimming (a pointer at
    // a button it covers would stay bright over it): only the question and what belongs to it go
    // in front.
    const DialogInstance* question = m_modal.empty() ? nullptr : m_modal.back();
    bool above = !question || Contains(m_modal, dialog);
    for (const DialogInstance* d = dialog->GetParent(); d && !above; d = d->GetParent()) above = d == question;
    if (above) return slot;
    const auto q = std::find(m_open.begin(), m_open.end(), question);
    return q == m_open.end() ? slot : static_cast<size_t>(q - m_open.begin()) + 1;
}

bool UserInterface::PausesGame() const {
    if (!m_modal.empty()) return true;
    return std::any_of(m_open.begin(), m_open.end(), [](const DialogInstance* d) { return d->PausesGame(); });
}

void UserInterface::SaveAllSettings() {
    for (DialogInstance* dialog : m_open) dialog->WriteSettings();
}

// --- Fade ----------------------------------------------------------------------------------------

void UserInterface::SetFullscreenFade(bool on, System::Color colour, bool immediate) {
    float current = GetFullscreenFadeAlpha();
    m_fadeColor = colour;
    m_fadeTo = on ? 1.0f : 0.0f;
    if (immediate) {
        m_fadeFrom = m_fadeTo;
        m_fadeProgress = 0.0f;
        return;
    }
    m_fadeFrom = current;
    m_fadeElapsed = System::Time();
    m_fadeProgress = 1.0f;
}

float UserInterface::GetFullscreenFadeAlpha() const { return m_fadeTo + (m_fadeFrom - m_fadeTo) * m_fadeProgress; }

// --- Sounds --------------------------------------------------------------------------------------

void UserInterface::SetSound(int32 slot, const Audio::SoundEffect* effect) {
    if (slot >= 0 && slot < SoundSlotCount) m_sounds[slot] = effect;
}

const Audio::SoundEffect* UserInterface::GetSound(int32 slot) const {
    return slot >= 0 && slot < SoundSlotCount ? m_sounds[slot] : nullptr;
}

void UserInterface::Play(int32 slot) {
    if (slot < 0 || slot >= SoundSlotCount) return;
    ++m_playCounts[slot];
    if (!m_sounds[slot]) return;
    Audio::Scene* scene = m_audioScene;
    if (!m_modal.empty()) {
        if (!m_questionAudio) m_questionAudio = std::make_unique<Audio::Scene>(QuestionVoiceBit);
        scene = m_questionAudio.get();
    }
    if (scene) scene->PlayEffect(m_sounds[slot], InterfaceSoundType, System::Time());
}

int32 UserInterface::GetPlayCount(int32 slot) const {
    return slot >= 0 && slot < SoundSlotCount ? m_playCounts[slot] : 0;
}

// --- Screen ------------------------------------------------------------------------------------

void UserInterface::SetScale(float scale) {
    // A scale of nothing (or garbage from a settings file) would divide by zero.
    m_scale = std::isfinite(scale) && scale > 0.01f ? scale : 1.0f;
    for (DialogInstance* dialog : m_open)
        if (dialog->GetRoot()) dialog->GetRoot()->SetNeedsSizeCalc();
}

void UserInterface::SetScreenSize(int32 width, int32 height) {
    m_screenWidth = std::max(1, width);
    m_screenHeight = std::max(1, height);
}

int32 UserInterface::ToUnits(int32 pixels) const { return static_cast<int32>(std::floor(pixels / m_scale)); }

int32 UserInterface::ToPixels(int32 units) const { return static_cast<int32>(std::lround(units * m_scale)); }

int32 UserInterface::GetScreenUnitsWidth() const { return ToUnits(m_screenWidth); }
int32 UserInterface::GetScreenUnitsHeight() const { return ToUnits(m_screenHeight); }

// --- Frame ---------------------------------------------------------------------------------------

void UserInterface::ForceLayout() {
    m_layoutKept = false;
    UpdateLayout();
}

void UserInterface::UpdateLayout() {
    const int32 sw = GetScreenUnitsWidth(), sh = GetScreenUnitsHeight();
    // Texts are measured with the font: another font is another size.
    const uint32 font = Font::Get().GetGeneration();
    bool same = m_layoutKept && m_laidOutSerial == Element::GetLayoutSerial() && m_laidOutFont == font &&
                m_laidOutWidth == sw && m_laidOutHeight == sh && m_laidOut.size() == m_open.size();
    for (size_t i = 0; same && i < m_open.size(); ++i)
        same = m_laidOut[i].first == m_open[i] && m_laidOut[i].second == m_open[i]->GetRoot();
    if (same) return;
    ++m_layoutCount;
    // Taken before: an element marked while being laid out is laid out again next time.
    m_laidOutSerial = Element::GetLayoutSerial();
    {
        const Element::SizePass pass;
        LayOutOpenDialogs(sw, sh);
    }
    m_layoutKept = true;
    m_laidOutFont = font;
    m_laidOutWidth = sw;
    m_laidOutHeight = sh;
    m_laidOut.clear();
    for (DialogInstance* dialog : m_open) m_laidOut.emplace_back(dialog, dialog->GetRoot());
}

void UserInterface::LayOutOpenDialogs(int32 sw, int32 sh) {
    for (DialogInstance* dialog : m_open) {
        Element* root = dialog->GetRoot();
        if (!root) continue;
        int32 w, h, x, y;
        root->GetPaddedSize(w, h);
        Element::GetAlignedPosition(0, 0, sw, sh, *root, w, h, x, y);
        // A window that grew where it was placed (its text, another page) keeps on the screen,
        // as far as it fits.
        x = std::clamp(x, 0, std::max(0, sw - w));
        y = std::clamp(y, 0, std::max(0, sh - h));
        root->ComputeLayout(x, y, w, h);
    }
}

float UserInterface::WaitedSeconds(float seconds) {
    // A slow frame runs at most a few fixed steps, so the steps fall behind the clock: a wait the
    // player set in minutes (the autosave) would stretch to many. Frames that follow a clock
    // time the waits by it; a stepped run keeps its steps, so it replays alike.
    const Platform::Backend* backend = Platform::Backend::Get();
    if (!backend || backend->UsesFixedStep()) {
        m_lastClock = -1.0;
        return seconds;
    }
    const double now = backend->GetClockSeconds();
    const double passed = m_lastClock < 0.0 ? seconds : now - m_lastClock;
    m_lastClock = now;
    if (!(passed > 0.0)) return 0.0f;
    return static_cast<float>(std::min(passed, double(MaxTimerSeconds)));
}

int32 UserInterface::Update(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    seconds = std::min(seconds, MaxTimerSeconds);
    // A question's click goes on sounding after the answer closed it: the interface ends it.
    if (m_questionAudio && m_questionAudio->GetEffectCount() > 0)
        m_questionAudio->Update(System::Time::FromSeconds(seconds));
    if (m_dispatchDepth == 0) m_usedInputs.clear();   // a new frame: every input may click once
    ++m_dispatchDepth;

    // Queued dialogs open in the order they were added, each in front of the last.
    while (!m_pending.empty()) {
        PendingDialog pending = m_pending.front();
        m_pending.erase(m_pending.begin());
        OpenDialog(pending.dialog, pending.owned);
    }

    // A plain button shows its click for the frame that followed it, no longer.
    for (Element* clicked : m_clicked) clicked->SetFlagsOnOff(0, FlagSelected);
    m_clicked.clear();
    RefreshButtonStates();

    RoutePointerPasses();
    RouteWheel(ToUnits(m_pointerX), ToUnits(m_pointerY));
    RunHotKeys();
    const float waited = WaitedSeconds(seconds);
    UpdateTooltip(waited, ToUnits(m_pointerX), ToUnits(m_pointerY));

    std::vector<DialogInstance*> open = m_open;
    for (DialogInstance* dialog : open)
        if (IsDialogOpen(dialog)) dialog->RunTimers(waited);
    open = m_open;
    for (DialogInstance* dialog : open)
        if (IsDialogOpen(dialog)) dialog->RunUpdate(seconds);
    open = m_open;
    for (DialogInstance* dialog : open)
        if (IsDialogOpen(dialog)) dialog->RunUpdateLayout();
    UpdateLayout();

    if (m_fadeProgress > 0.0f) {
        m_fadeElapsed += System::Time::FromSeconds(seconds);
        System::Time duration = System::Time::FromSeconds(FullscreenFadeSeconds);
        if (m_fadeElapsed >= duration) {
            m_fadeProgress = 0.0f;   // exactly: loops wait for this value
            m_fadeFrom = m_fadeTo;
        } else {
            m_fadeProgress = 1.0f - static_cast<float>(m_fadeElapsed.AsSecondsDouble() / duration.AsSecondsDouble());
            if (m_fadeProgress <= 0.0f) m_fadeProgress = 1e-6f;   // still running
        }
    }

    m_injectedInputs.clear();
    --m_dispatchDepth;
    DestroyClosed();

    bool overClickable = m_hover && m_hover->IsClickable() && m_hover->IsEnabled();
    return m_pointerOverInterface && overClickable ? CursorHand : CursorArrow;
}

void UserInterface::SetPointer(int32 x, int32 y, bool buttonDown) {
    m_pointerX = x;
    m_pointerY = y;
    m_pointerDown = buttonDown;
}

void UserInterface::ReadPointer(const Input::Device& device) {
    SetPointer(static_cast<int32>(device.GetValue(Input::DeviceMouse, 0, Input::MouseX)),
               static_cast<int32>(device.GetValue(Input::DeviceMouse, 0, Input::MouseY)),
               device.IsDown(Input::DeviceMouse, 0, Input::MouseLeft));
    if (device.GetReadSerial() == m_pointerReadSerial) return;
    m_pointerReadSerial = device.GetReadSerial();
    // Pressed and released since the last frame: the held state alone hides the click.
    if (device.Pressed(Input::DeviceMouse, 0, Input::MouseLeft) && device.Released(Input::DeviceMouse, 0, Input::MouseLeft))
        AddPointerTap();
    InjectWheel(static_cast<int32>(device.GetValue(Input::DeviceMouse, 0, Input::MouseWheel)));
}

void UserInterface::RoutePointerPasses() {
    m_frameHadPress = false;
    if (m_pointerTap) {
        m_pointerTap = false;
        // The button went the other way and back since the last pass: the passes between run
        // first, so that the element under the pointer sees a press and a release.
        const bool finalDown = m_pointerDown;
        const bool passes[2] = {finalDown == m_pointerWasDown ? !finalDown : finalDown, m_pointerWasDown};
        const int32 count = finalDown == m_pointerWasDown ? 1 : 2;
        for (int32 i = 0; i < count; ++i) {
            m_pointerDown = passes[i];
            RoutePointer();
        }
        m_pointerDown = finalDown;
    }
    RoutePointer();
    m_pointerPressed = m_pointerPressed || m_frameHadPress;
}

void UserInterface::InjectText(const System::String& text) {
    if (m_focus && m_focus->IsVisible() && m_focus->IsEnabled()) m_focus->OnText(text);
}

// The dialog that takes the pointer: the innermost modal one, else the front one under it. The
// tooltip never does: it only shows.
DialogInstance* UserInterface::PointerTarget(int32 ux, int32 uy) const {
    if (!m_modal.empty()) return m_modal.back();
    // A pointer that rests over windows that did not change finds what it found the last time:
    // every frame asks, and a window the pointer is not over is searched through to the end.
    PointerAnswer& kept = m_pointerAnswer;
    if (kept.valid && kept.x == ux && kept.y == uy && kept.pointerSerial == Element::GetPointerSerial() &&
        kept.layoutSerial == Element::GetLayoutSerial() && kept.layoutCount == m_layoutCount &&
        kept.tooltip == m_tooltip && kept.open == m_open)
        return kept.target;
    DialogInstance* target = nullptr;
    for (DialogInstance* dialog : m_open)
        if (dialog != m_tooltip && !dialog->IgnoresPointer() && dialog->GetRoot() && dialog->GetRoot()->Covers(ux, uy)) {
            target = dialog;
            break;
        }
    kept.valid = true;
    kept.x = ux;
    kept.y = uy;
    kept.pointerSerial = Element::GetPointerSerial();
    kept.layoutSerial = Element::GetLayoutSerial();
    kept.layoutCount = m_layoutCount;
    kept.tooltip = m_tooltip;
    kept.open = m_open;
    kept.target = target;
    return target;
}

Element* UserInterface::HitTest(DialogInstance* dialog, int32 ux, int32 uy) const {
    if (!dialog || !dialog->GetRoot()) return nullptr;
    // An open drop-down list lies over everything else of its window.
    Element* hit = nullptr;
    std::vector<Element*> stack{dialog->GetRoot()};
    while (!stack.empty() && !hit) {
        Element* e = stack.back();
        stack.pop_back();
        if (auto* combo = Object::Cast<ComboElement>(e))
            if (combo->IsOpen() && combo->IsVisible() && combo->GetRowAt(ux, uy) >= 0) hit = combo;
        for (int32 i = 0; i < e->ChildCount(); ++i)
            if (Element* child = e->Child(i)) stack.push_back(child);
    }
    if (!hit) hit = dialog->GetRoot()->HitTest(ux, uy);
    // The lock is the element's own: the tutorial unlocks the few it allows inside a locked window.
    if (hit && (hit->GetFlags() & FlagTutorialLock)) return nullptr;
    return hit;
}

void UserInterface::RoutePointer() {
    int32 ux = ToUnits(m_pointerX), uy = ToUnits(m_pointerY);
    DialogInstance* target = PointerTarget(ux, uy);
    m_routedTarget = target;
    m_routedTargetValid = false;
    m_pointerOverInterface = !m_modal.empty() || (target != nullptr);
    Element* hit = target && target->GetRoot() && target->GetRoot()->Covers(ux, uy) ? HitTest(target, ux, uy) : nullptr;
    if (m_hover && m_hover != hit) m_hover->SetFlagsOnOff(0, FlagPointerOver);
    m_hover = hit;
    if (m_hover && m_hover->IsClickable()) m_hover->SetFlagsOnOff(FlagPointerOver, 0);

    bool pressed = m_pointerDown && !m_pointerWasDown;
    m_pointerPressed = pressed;
    m_frameHadPress = m_frameHadPress || pressed;
    bool released = !m_pointerDown && m_pointerWasDown;
    m_pointerWasDown = m_pointerDown;
    m_routedTargetValid = !pressed && !released && !(m_pointerDown && m_pressed);

    if (pressed) {
        CloseCombosExcept(hit);
        CloseTooltip();
        if (target) {
            target->DispatchEvent(target->GetRoot(), EventActivate, target->GetRoot() ? target->GetRoot()->GetElementId() : -1,
                                  ux, uy, 0, nullptr);
        }
        if (target && !IsDialogOpen(target)) return;
        hit = m_hover;   // null now if the activation took the element away
        if (m_focus && m_focus != hit) SetFocus(nullptr);
        hit = m_hover;   // the focus's owner may have changed the window in its commit
        if (hit && hit->IsEnabled()) {
            m_pressed = hit;
            if (hit->IsClickable()) {
                hit->SetFlagsOnOff(FlagPointerDown, 0);
                Play(SoundButtonDown);
                hit->OnPointerDown(ux, uy);
            }
            if (m_pressed && (m_pressed->GetFlags() & FlagReceivesPresses)) SendEvent(m_pressed, EventPress, ux, uy);
        }
    } else if (m_pointerDown && m_pressed) {
        // Held: the element the press began on follows the pointer (thumbs, scroll bars).
        m_pressed->OnPointerDrag(ux, uy);
    } else if (released && m_pressed) {
        Element* pressedElement = m_pressed;
        m_pressed = nullptr;
        pressedElement->SetFlagsOnOff(0, FlagPointerDown);
        pressedElement->OnPointerUp(ux, uy);
        if (pressedElement->GetFlags() & FlagReceivesPresses) SendEvent(pressedElement, EventRelease, ux, uy);
        // The click counts only when the pointer comes up on the element it went down on.
        if (pressedElement == m_hover && pressedElement->IsClickable() && pressedElement->IsEnabled()) {
            Play(SoundButtonUp);
            ClickElement(pressedElement, ux, uy);
        }
    }
}

void UserInterface::RouteWheel(int32 ux, int32 uy) {
    int32 steps = m_wheel;
    m_wheel = 0;
    if (steps == 0) return;
    m_routedTargetValid = false;
    DialogInstance* target = PointerTarget(ux, uy);
    if (!target || !target->GetRoot()) return;
    for (Element* e = target->GetRoot()->ElementAt(ux, uy); e; e = e->GetParent()) {
        if (e->GetFlags() & FlagTutorialLock) return;
        if (!e->IsEnabled()) return;
        if (e->OnWheel(steps)) return;
    }
}

void UserInterface::RefreshButtonStates() {
    // A button's state follows its own and its parents' enabling: nothing to do while no element
    // was enabled or disabled, none was added or removed and no window opened or closed.
    if (m_buttonsKept && m_buttonsEnableSerial == Element::GetEnableSerial() &&
        m_buttonsLayoutSerial == Element::GetLayoutSerial() && m_buttonsOpen == m_open)
        return;
    m_buttonsKept = true;
    m_buttonsEnableSerial = Element::GetEnableSerial();
    m_buttonsLayoutSerial = Element::GetLayoutSerial();
    m_buttonsOpen = m_open;
    std::vector<Element*> stack;
    for (DialogInstance* dialog : m_open) {
        if (dialog->GetRoot()) stack.push_back(dialog->GetRoot());
        while (!stack.empty()) {
            Element* e = stack.back();
            stack.pop_back();
            if (e->AsButton()) {
                bool unavailable = !e->IsEnabled();
                if (unavailable != ((e->GetFlags() & FlagUnavailable) != 0))
                    e->SetFlagsOnOff(unavailable ? FlagUnavailable : 0u, unavailable ? 0u : FlagUnavailable);
            }
            for (int32 i = 0; i < e->ChildCount(); ++i)
                if (Element* child = e->Child(i)) stack.push_back(child);
        }
    }
}

void UserInterface::UpdateTooltip(float seconds, int32 ux, int32 uy) {
    // The element under the pointer that has a tooltip (itself or a parent): a tooltip window or
    // a text.
    Element* rest = nullptr;
    DialogInstance* target = m_pointerDown ? nullptr : m_routedTargetValid ? m_routedTarget : PointerTarget(ux, uy);
    m_routedTargetValid = false;
    if (target && target->GetRoot())
        for (Element* e = target->GetRoot()->ElementAt(ux, uy); e; e = e->GetParent())
            if (e->GetTooltipDialog() || e->GetTooltip().IsValid()) {
                rest = e;
                break;
            }
    if (rest != m_tipElement) {
        CloseTooltip();   // the pointer left (or moved to another element)
        m_tipElement = rest;
        m_tipTime = 0.0f;
        return;
    }
    if (!rest || m_tooltip || m_tipShown) return;
    m_tipTime += seconds;
    if (m_tipTime < TooltipDelaySeconds) return;
    if (!rest->GetTooltipDialog()) {
        // Text alone: the interface draws it in a box of its own.
        m_tipShown = true;
        return;
    }
    auto* tooltip = new DialogInstance(this, rest->GetTooltipDialog(), nullptr, rest);
    if (auto* text = tooltip->FindElement<TextElement>("textToolTip"))
        if (rest->GetTooltip().IsValid()) text->SetParameter(0, rest->GetTooltip().ToString());
    m_tooltip = tooltip;
    OpenDialog(tooltip, true);
    BringDialogToFront(tooltip);
    tooltip->SetUpperLeft(ux + TooltipOffset, uy + TooltipOffset, true);
}

bool UserInterface::TookInput(int32 input) const {
    return std::find(m_usedInputs.begin(), m_usedInputs.end(), input) != m_usedInputs.end();
}

void UserInterface::RunHotKeys() {
    // An edit holding the focus takes the keys: no hot key fires meanwhile.
    if (HoldsKeyboard()) return;
    // Without a query of its own an interface asks the engine's key map, when there is one.
    const Input::KeyMap* keys = Input::Configuration::Get() ? &Input::Configuration::Get()->GetKeyMap() : nullptr;
    // A frame in which nothing went down clicks nothing: the windows need not be searched.
    if (!m_hotKeyQuery && (!keys || !keys->AnyPressed()) && m_injectedInputs.empty()) return;
    auto isPressed = [this, keys](int32 input) {
        if (std::find(m_injectedInputs.begin(), m_injectedInputs.end(), input) != m_injectedInputs.end()) return true;
        if (m_hotKeyQuery) return m_hotKeyQuery(input);
        return keys && keys->Pressed(0, input);
    };
    // Front to back; each input clicks one button, the frontmost that has it.
    std::vector<DialogInstance*> dialogs = m_modal.empty() ? m_open : std::vector<DialogInstance*>{m_modal.back()};
    std::vector<int32>& used = m_usedInputs;
    for (DialogInstance* dialog : dialogs) {
        if (dialog == m_tooltip) continue;
        // A click may change the window, so the buttons are looked up again after each one.
        while (IsDialogOpen(dialog) && dialog->GetRoot()) {
            ButtonElement* chosen = nullptr;
            std::vector<Element*> stack{dialog->GetRoot()};
            while (!stack.empty() && !chosen) {
                Element* e = stack.back();
                stack.pop_back();
                if (e->IsHidden()) continue;
                if (ButtonElement* button = e->AsButton()) {
                    int32 input = button->GetHotKeyInput();
                    if (input >= 0 && std::find(used.begin(), used.end(), input) == used.end() &&
                        !(button->GetFlags() & FlagTutorialLock) && button->IsVisible() && button->IsEnabled() &&
                        isPressed(input))
                        chosen = button;
                }
                for (int32 i = e->ChildCount() - 1; i >= 0; --i)
                    if (Element* child = e->Child(i)) stack.push_back(child);
            }
            if (!chosen) break;
            m_routedTargetValid = false;
            used.push_back(chosen->GetHotKeyInput());
            // An injected press is spent: a window the click opens does not see it again.
            std::erase(m_injectedInputs, chosen->GetHotKeyInput());
            Rect r = chosen->GetRect();
            ClickElement(chosen, r.x + r.width / 2, r.y + r.height / 2);
        }
    }
}

void UserInterface::CloseCombosExcept(const Element* keep) {
    for (DialogInstance* dialog : m_open) {
        std::vector<Element*> stack;
        if (dialog->GetRoot()) stack.push_back(dialog->GetRoot());
        while (!stack.empty()) {
            Element* e = stack.back();
            stack.pop_back();
            if (auto* combo = Object::Cast<ComboElement>(e))
                if (combo != keep && combo->IsOpen()) combo->Close();
            for (int32 i = 0; i < e->ChildCount(); ++i)
                if (Element* child = e->Child(i)) stack.push_back(child);
        }
    }
}

bool UserInterface::ClickElement(Element* element, int32 ux, int32 uy) {
    if (!element || !element->IsEnabled()) return false;
    for (Element* p = element->GetParent(); p; p = p->GetParent())
        if (p->OnDescendantClicked(element)) return true;
    element->OnClickAt(ux, uy);
    return true;
}

void UserInterface::SendEvent(Element* element, int32 type, int32 a, int32 b, int32 c, void* data) {
    if (!element) return;
    DialogInstance* dialog = element->GetDialog();
    if (!dialog || !IsDialogOpen(dialog)) return;
    ++m_dispatchDepth;
    dialog->DispatchEvent(element, type, element->GetElementId(), a, b, c, data);
    --m_dispatchDepth;
}

// --- Drawing -------------------------------------------------------------------------------------

namespace {
static_assert(sizeof(QuadVertex) == 24);

// The texture a sprite sheet draws with: its material instance's first texture.
Video::ImageBuffer* SheetTexture(const SpriteSheet* sheet) {
    if (!sheet) return nullptr;
    const Graphics::MaterialInstance* material = nullptr;
    if (sheet->GetMaterialInstance()) material = static_cast<const Graphics::MaterialInstance*>(sheet->GetMaterialInstance());
    else material = Object::Cast<Graphics::MaterialInstance>(sheet->GetMaterial());
    return material ? material->GetImage(0) : nullptr;
}

// Builds the frame's quads and hands them to the context in runs that share a texture:
// rectangles and text share the font atlas (it has a solid texel), each sprite sheet its own.
class QuadBatcher {
public:
    QuadBatcher(Video::Context& context, std::vector<QuadVertex>& scratch)
        : m_context(context), m_vertices(scratch), m_atlas(Font::Get().GetAtlas()) {
        m_vertices.clear();
        context.SetTransform(Math::Matrix::Identity());
        context.SetColor(1, 1, 1, 1);
        context.SetProgram(Video::ProgramInterface);
        context.SetBlend(Video::BlendAlpha);
        context.SetTwoSided(true);
        context.SetDepth(false, false);
        context.SetMaterialColour(Math::Vector4(1, 1, 1, 1));
        context.SetVertexLayout(Video::LayoutInterfaceQuad);
        context.SetFloatPositions(true);
    }
    ~QuadBatcher() {
        Flush();
        m_context.DisableScissor();
    }

    // The items that follow are cut to this area (or not at all): a change ends the run.
    void Clip(const ClipRect& clip) {
        if (clip.active == m_clip.active &&
            (!clip.active || (clip.x == m_clip.x && clip.y == m_clip.y && clip.width == m_clip.width &&
                              clip.height == m_clip.height)))
            return;
        Flush();
        m_clip = clip;
        if (clip.active) m_context.SetScissor(clip.x, clip.y, clip.width, clip.height);
        else m_context.DisableScissor();
    }

    void Quad(Video::ImageBuffer* texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
              float v1, uint32 color, float rotation = 0.0f) {
        QuadVertex c[4] = {{x0, y0, 0, u0, v0, color},
                           {x1, y0, 0, u1, v0, color},
                           {x1, y1, 0, u1, v1, color},
                           {x0, y1, 0, u0, v1, color}};
        if (rotation != 0.0f) {
            float cx = 0.5f * (x0 + x1), cy = 0.5f * (y0 + y1);
            float r = rotation * 3.14159265f / 180.0f, cs = std::cos(r), sn = std::sin(r);
            for (QuadVertex& v : c) {
                float dx = v.x - cx, dy = v.y - cy;
                v.x = cx + dx * cs - dy * sn;
                v.y = cy + dx * sn + dy * cs;
            }
        }
        Corners(texture, c);
    }

    // A line one pixel wide covering both its end pixels: a thin quad along it, reaching half a
    // pixel past the centres of the ends.
    void Line(Video::ImageBuffer* texture, const DrawItem& item, float u0, float v0, float u1, float v1) {
        float dx = float(item.endX - item.x), dy = float(item.endY - item.y);
        float length = std::sqrt(dx * dx + dy * dy);
        float tx = length > 0 ? dx / length * 0.5f : 0.5f, ty = length > 0 ? dy / length * 0.5f : 0.0f;
        float nx = -ty, ny = tx;
        float ax = float(item.x) + 0.5f - tx, ay = float(item.y) + 0.5f - ty;
        float bx = float(item.endX) + 0.5f + tx, by = float(item.endY) + 0.5f + ty;
        QuadVertex c[4] = {{ax + nx, ay + ny, 0, u0, v0, item.color},
                           {bx + nx, by + ny, 0, u1, v0, item.color},
                           {bx - nx, by - ny, 0, u1, v1, item.color},
                           {ax - nx, ay - ny, 0, u0, v1, item.color}};
        Corners(texture, c);
    }

    void Flush() {
        if (m_vertices.empty()) return;
        // The atlas goes up after the glyphs of this run were drawn into it.
        if (m_texture == m_atlas) Font::Get().GetAtlas();
        m_context.SetImageBuffer(0, m_texture);
        int32 count = static_cast<int32>(m_vertices.size());
        if (void* v = m_context.BeginVertices(count, sizeof(QuadVertex))) {
            std::memcpy(v, m_vertices.data(), m_vertices.size() * sizeof(QuadVertex));
            m_context.EndVertices(Video::PrimitiveTriangleList);
        }
        m_vertices.clear();
    }

private:
    void Corners(Video::ImageBuffer* texture, const QuadVertex (&c)[4]) {
        if (texture != m_texture || m_vertices.size() + 6 > MaxBatchVertices) {
            Flush();
            m_texture = texture;
        }
        const int order[6] = {0, 1, 2, 0, 2, 3};
        for (int k : order) m_vertices.push_back(c[k]);
    }

    // One run stays well inside what the context takes in one transient draw.
    static constexpr size_t MaxBatchVertices = Video::Limits::MaxDynamicVertexBytes / sizeof(QuadVertex) / 2;

    Video::Context& m_context;
    std::vector<QuadVertex>& m_vertices;
    Video::ImageBuffer* m_texture = nullptr;
    Video::ImageBuffer* m_atlas;
    ClipRect m_clip;
};

void AddTextQuads(QuadBatcher& batch, const DrawItem& item, float scale, std::vector<TextLine>& lines) {
    Font& font = Font::Get();
    Video::ImageBuffer* atlas = font.GetAtlas();
    // Layout measured the text at the exact size; glyphs come in whole pixel sizes, so the
    // width to break at follows the rounding (a label sized to its text stays one line).
    const float exact = float(LineHeight) * scale * float(item.fontPercent) / 100.0f;
    float size = std::max(1.0f, std::round(exact));
    int32 pixelSize = static_cast<int32>(size);
    std::string_view text = item.text.str();
    BreakLines(text, size, item.width > 0 ? float(item.width) * size / exact + 1.0f : 0.0f, lines);
    float lineHeight = font.GetLineHeight(size);
    float y = float(item.y);
    for (const TextLine& line : lines) {
        float x = float(item.x);
        if (item.alignX == 1) x += std::floor((float(item.width) - line.width) * 0.5f);
        else if (item.alignX == 2) x += float(item.width) - line.width;
        float baseline = std::round(y + font.GetAscent(size));
        uint32 previous = 0;
        for (size_t i = line.begin; i < line.end;) {
            uint32 c = Font::DecodeUtf8(text, i);
            if (previous) x += font.GetAdvance(c, previous, size) - font.GetAdvance(c, 0, size);
            const Font::Glyph* g = font.GetGlyph(c, pixelSize);
            if (g && g->width > 0) {
                float gx = std::round(x) + float(g->x), gy = baseline + float(g->y);
                batch.Quad(atlas, gx, gy, gx + float(g->width), gy + float(g->height), g->u0, g->v0, g->u1, g->v1,
                           item.color);
            }
            x += g ? g->advance : font.GetAdvance(c, 0, size);
            previous = c;
        }
        y += lineHeight;
    }
}

// The frame's items go to the context as quads, in order, in runs that share a texture and a
// clip: rectangles, lines and text share the font atlas (it has a solid texel), each sprite
// sheet its own.
void SubmitQuads(Video::Context& context, const DrawList& list, float scale, std::vector<QuadVertex>& scratch,
                 std::vector<TextLine>& lines) {
    QuadBatcher batch(context, scratch);
    Video::ImageBuffer* atlas = Font::Get().GetAtlas();
    const float solid = 0.5f / float(FontAtlasSize);
    for (const DrawItem& item : list.GetItems()) {
        batch.Clip(item.clip);
        float x0 = float(item.x), y0 = float(item.y);
        float x1 = float(item.x + item.width), y1 = float(item.y + item.height);
        Video::ImageBuffer* texture = item.kind == DrawItem::SpriteQuad || item.kind == DrawItem::Line
                                          ? SheetTexture(item.sheet)
                                          : nullptr;
        SpriteSheet::UVs uv;
        if (texture && item.kind == DrawItem::Line) {
            const float dx = float(item.endX - item.x), dy = float(item.endY - item.y);
            uv = item.sheet->GetUVs(item.sprite, std::sqrt(dx * dx + dy * dy) + 1.0f, 1.0f);
        } else if (texture) {
            uv = item.sheet->GetUVs(item.sprite, x1 - x0, y1 - y0);
        } else {
            uv = {solid, solid, solid, solid};
        }
        switch (item.kind) {
            case DrawItem::Text: AddTextQuads(batch, item, scale, lines); break;
            case DrawItem::Line: batch.Line(texture ? texture : atlas, item, uv.u0, uv.v0, uv.u1, uv.v1); break;
            default:
                batch.Quad(texture ? texture : atlas, x0, y0, x1, y1, uv.u0, uv.v0, uv.u1, uv.v1, item.color,
                           item.rotation);
                break;
        }
    }
}
}  // namespace

void UserInterface::DrawWindowPanel(const Element& root) {
    Rect units;
    if (!root.GetWindowPanel(units)) return;
    const Rect p{ToPixels(units.x), ToPixels(units.y), ToPixels(units.x + units.width) - ToPixels(units.x),
                 ToPixels(units.y + units.height) - ToPixels(units.y)};
    const int32 frame = std::max(1, static_cast<int32>(m_scale + 0.25f));
    DrawItem item;
    item.kind = DrawItem::Rectangle;
    item.element = &root;
    auto rect = [&](int32 x, int32 y, int32 w, int32 h, uint32 color) {
        item.x = x, item.y = y, item.width = w, item.height = h, item.color = color;
        m_drawList.Add(item);
    };
    rect(p.x, p.y, p.width, p.height, WindowPanelColor);
    // A dark line outside a light one: the edge reads over a bright scene and a dark one.
    for (int32 ring = 0; ring < 2; ++ring) {
        const int32 o = ring * frame;
        const uint32 c = ring == 0 ? WindowFrameShade : WindowFrameColor;
        const int32 w = p.width - 2 * o, h = p.height - 2 * o;
        if (w <= 2 * frame || h <= 2 * frame) break;
        rect(p.x + o, p.y + o, w, frame, c);
        rect(p.x + o, p.y + o + h - frame, w, frame, c);
        rect(p.x + o, p.y + o + frame, frame, h - 2 * frame, c);
        rect(p.x + o + w - frame, p.y + o + frame, frame, h - 2 * frame, c);
    }
}

void UserInterface::DrawTextTooltip() {
    if (!m_tipShown || !m_tipElement || !m_tipElement->IsVisible()) return;
    const System::String text = m_tipElement->GetTooltip().ToString();
    if (text.IsEmpty()) return;
    // Measured as it will be drawn: broken into lines no wider than the limit.
    const float size = std::max(1.0f, std::round(float(LineHeight) * m_scale));
    BreakLines(text.str(), size, float(ToPixels(TooltipMaxWidth)), m_lineScratch);
    float widest = 0.0f;
    for (const TextLine& line : m_lineScratch) widest = std::max(widest, line.width);
    const float lineHeight = Font::Get().GetLineHeight(size);
    const int32 pad = ToPixels(TooltipPadding);
    const int32 w = static_cast<int32>(std::ceil(widest)) + 2 * pad + 2;
    const int32 h = static_cast<int32>(std::ceil(lineHeight * float(m_lineScratch.size()))) + 2 * pad;
    // Below and right of the pointer, kept inside the screen (above or left of it near an edge).
    int32 x = m_pointerX + ToPixels(TooltipOffset), y = m_pointerY + ToPixels(TooltipOffset);
    if (x + w > m_screenWidth) x = std::max(0, m_pointerX - w - ToPixels(TooltipOffset) / 2);
    if (y + h > m_screenHeight) y = std::max(0, m_pointerY - h - ToPixels(TooltipOffset) / 2);
    x = std::clamp(x, 0, std::max(0, m_screenWidth - w));
    y = std::clamp(y, 0, std::max(0, m_screenHeight - h));
    m_tipRect = Rect{x, y, w, h};
    DrawItem item;
    item.kind = DrawItem::Rectangle;
    item.element = m_tipElement;
    item.x = x, item.y = y, item.width = w, item.height = h, item.color = WindowFrameColor;
    m_drawList.Add(item);
    const int32 frame = std::max(1, static_cast<int32>(m_scale + 0.25f));
    item.x = x + frame, item.y = y + frame, item.width = w - 2 * frame, item.height = h - 2 * frame;
    item.color = WindowPanelColor | 0xFF000000u;
    m_drawList.Add(item);
    item = DrawItem();
    item.kind = DrawItem::Text;
    item.element = m_tipElement;
    item.x = x + pad + 1, item.y = y + pad, item.width = w - 2 * pad, item.height = h - 2 * pad;
    item.color = 0xFFFFFFFFu;
    item.text = text;
    m_drawList.Add(item);
}

System::String UserInterface::GetTooltipText() const {
    if (m_tooltip && m_tipElement) return m_tipElement->GetTooltip().ToString();
    return m_tipShown && m_tipElement ? m_tipElement->GetTooltip().ToString() : System::String();
}

void UserInterface::Draw(Video::Context* context) {
    if (!m_modal.empty() && m_modalBackdrop) m_modalBackdrop(context);
    ++m_drawnFrames;
    m_drawList.Clear();
    // Back to front, each window whole (panel, elements, its open lists) before the next: none
    // shows through another. The innermost modal window dims all that lies under it.
    const DialogInstance* modal = m_modal.empty() ? nullptr : m_modal.back();
    for (auto it = m_open.rbegin(); it != m_open.rend(); ++it) {
        if (*it == modal) {
            DrawItem dim;
            dim.kind = DrawItem::Rectangle;
            dim.width = m_screenWidth;
            dim.height = m_screenHeight;
            dim.color = ModalDimColor;
            m_drawList.Add(dim);
        }
        if (Element* root = (*it)->GetRoot()) {
            if (!root->IsHidden()) DrawWindowPanel(*root);
            root->Draw(m_drawList, 1.0f);
        }
        m_drawList.FlushOverlay();
    }
    DrawTextTooltip();
    float cover = GetFullscreenFadeAlpha();
    if (cover > 0.0f) {
        DrawItem item;
        System::Color color = m_fadeColor;
        color.SetAlpha(static_cast<uint8>(std::clamp(cover, 0.0f, 1.0f) * color.GetAlpha() + 0.5f));
        item.kind = m_fadeSprite.IsValid() ? DrawItem::SpriteQuad : DrawItem::Rectangle;
        item.sheet = m_fadeSprite.GetSheet();
        item.sprite = m_fadeSprite.GetIndex();
        item.width = m_screenWidth;
        item.height = m_screenHeight;
        item.color = color.GetARGB();
        m_drawList.Add(std::move(item));
    }
    if (m_cursorEnabled && m_cursor) {
        Sprite sprite = m_cursor->GetSprite();
        if (sprite.IsValid()) {
            DrawItem item;
            item.kind = DrawItem::SpriteQuad;
            item.sheet = sprite.GetSheet();
            item.sprite = sprite.GetIndex();
            item.x = m_pointerX - m_cursor->GetHotSpotX();
            item.y = m_pointerY - m_cursor->GetHotSpotY();
            item.width = sprite.Width();
            item.height = sprite.Height();
            m_drawList.Add(std::move(item));
        }
    }
    if (m_capture) CaptureFrame();
    if (context) SubmitQuads(*context, m_drawList, m_scale, m_quadScratch, m_lineScratch);
    if (!LayoutDump::Path().empty()) {
        LayoutDump::WriteIfChanged(*this);
        LayoutDump::NoteFrameDrawn();
    }
}

void UserInterface::SetDumpState(const char* key, const std::string& value) {
    for (auto& entry : m_dumpState)
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    m_dumpState.emplace_back(key, value);
}

void UserInterface::BeginSpriteCapture(SpriteCapture* capture, const Rect& viewport) {
    m_capture = capture;
    m_captureViewport = viewport;
    m_captured = false;
}

bool UserInterface::EndSpriteCapture(SpriteCapture* capture) {
    if (!capture || capture != m_capture) return false;
    bool captured = m_captured;
    m_capture = nullptr;
    m_captured = false;
    return captured;
}

void UserInterface::CaptureFrame() {
    Rect v = m_captureViewport;
    Rect pixels{ToPixels(v.x), ToPixels(v.y), ToPixels(v.x + v.width) - ToPixels(v.x), ToPixels(v.y + v.height) - ToPixels(v.y)};
    m_capture->Capture(m_drawList, pixels);
    m_captured = true;
}

// --- Test driver ---------------------------------------------------------------------------------

Element* UserInterface::FindOpenElement(const System::String& name) const {
    for (DialogInstance* dialog : m_modal.empty() ? m_open : std::vector<DialogInstance*>{m_modal.back()})
        if (Element* e = dialog->FindElement(name.str())) return e;
    return nullptr;
}

namespace {
// The first element of the name that shows, depth first: a window may hold the same panel on a
// page that is hidden and on the one that shows, and a player can press only the one in view.
Element* FindShown(Element* e, const System::String& name) {
    if (!e || !e->IsVisible()) return nullptr;
    if (e->GetName() == name) return e;
    for (int32 i = 0; i < e->ChildCount(); ++i)
        if (Element* found = FindShown(e->Child(i), name)) return found;
    return nullptr;
}
}  // namespace

bool UserInterface::Click(const System::String& elementName) {
    UpdateLayout();
    Element* element = FindOpenElement(elementName);
    if (element && !element->IsVisible())
        for (DialogInstance* dialog : m_modal.empty() ? m_open : std::vector<DialogInstance*>{m_modal.back()})
            if (Element* shown = FindShown(dialog->GetRoot(), elementName)) {
                element = shown;
                break;
            }
    if (!element || !element->IsVisible() || !element->IsEnabled()) return false;
    Rect r = element->GetRect();
    int32 ux = r.x + r.width / 2, uy = r.y + r.height / 2;
    // Through the pointer, so that covering windows, press events and sounds behave as for a player.
    int32 px = ToPixels(ux), py = ToPixels(uy);
    while (ToUnits(px) < ux) ++px;
    while (ToUnits(py) < uy) ++py;
    DialogInstance* target = PointerTarget(ux, uy);
    if (target != element->GetDialog()) return false;
    Element* hit = HitTest(target, ux, uy);
    if (hit != element) return false;
    int32 savedX = m_pointerX, savedY = m_pointerY;
    SetPointer(px, py, true);
    RoutePointer();
    SetPointer(px, py, false);
    RoutePointer();
    SetPointer(savedX, savedY, false);
    return true;
}

bool UserInterface::Type(const System::String& elementName, const System::String& text) {
    Element* element = FindOpenElement(elementName);
    if (!element || !element->IsVisible() || !element->IsEnabled()) return false;
    if (!element->TakesKeyboard()) return false;
    SetFocus(element);
    return element->OnText(text);
}

bool UserInterface::Pick(const System::String& comboName, int32 item) {
    auto* combo = Object::Cast<ComboElement>(FindOpenElement(comboName));
    if (!combo || !combo->IsVisible() || !combo->IsEnabled()) return false;
    return combo->PickItem(item);
}

}  // namespace UI
