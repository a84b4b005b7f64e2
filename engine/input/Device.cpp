/*
 * Turns successive input snapshots into held state, edges, movement and values. Update reads the
 * backend into a copy of the last snapshot and hands it to Apply, which moves current to previous.
 * The queries then compare the two snapshots and add the event counts; a device or code they do
 * not know reads as nothing.
 */
#include "input/Device.h"

#include <algorithm>
#include <iterator>

namespace Input {

namespace {
// One count for every device: a device made afresh does not repeat another's serial.
uint64 NextReadSerial() {
    // Counting starts at 1, which leaves 0 for a device that has read nothing yet.
    static uint64 serial = 0;
    return ++serial;
}
}  // namespace

void Device::Update() {
    // Starting from the last state keeps held keys held when no backend is installed; its events
    // are cleared so they do not count twice.
    Platform::InputSnapshot state = m_current;
    state.ClearEvents();
    if (Platform::Backend* backend = Platform::Backend::Get()) backend->ReadInput(state);
    Apply(state);
}

void Device::Apply(const Platform::InputSnapshot& state) {
    // The first state is its own predecessor: a mouse first seen at x 400 gives a delta of 0, not
    // 400, and keys already held make no edge.
    m_previous = m_hasState ? m_current : state;
    m_current = state;
    m_deltaX = m_current.mouseX - m_previous.mouseX;
    m_deltaY = m_current.mouseY - m_previous.mouseY;
    m_hasState = true;
    m_readSerial = NextReadSerial();
}

bool Device::Down(const Platform::InputSnapshot& s, int32 device, int32 code) const {
    if (device == DeviceKeyboard) return code >= 0 && code < Platform::InputSnapshot::KeyCount && s.keys[code];
    if (device == DeviceMouse) {
        // Axis codes 0 to 3 give a negative button and read as up; MouseRight, 5, gives button 1.
        int32 button = code - MouseLeft;
        return button >= 0 && button < Platform::InputSnapshot::MouseButtonCount && s.mouseButtons[button];
    }
    return false;
}

uint8 Device::Count(const uint8* keys, const uint8* buttons, int32 device, int32 code) const {
    if (device == DeviceKeyboard) return code >= 0 && code < Platform::InputSnapshot::KeyCount ? keys[code] : 0;
    if (device == DeviceMouse) {
        int32 button = code - MouseLeft;
        return button >= 0 && button < Platform::InputSnapshot::MouseButtonCount ? buttons[button] : 0;
    }
    return 0;
}

// A press counts whether the state shows it or only the events do (down and up again between
// two frames, as a quick tap on a touchpad does).
bool Device::Pressed(int32 device, int32 index, int32 code) const {
    if (index != 0) return false;
    return (Down(m_current, device, code) && !Down(m_previous, device, code)) ||
           Count(m_current.keyPresses, m_current.mousePresses, device, code) > 0;
}

// Uses the same two tests as Pressed, so false here rules out every Pressed; a change to one must
// reach the other.
bool Device::AnyPressed() const {
    for (int32 k = 0; k < Platform::InputSnapshot::KeyCount; ++k)
        if ((m_current.keys[k] && !m_previous.keys[k]) || m_current.keyPresses[k]) return true;
    for (int32 b = 0; b < Platform::InputSnapshot::MouseButtonCount; ++b)
        if ((m_current.mouseButtons[b] && !m_previous.mouseButtons[b]) || m_current.mousePresses[b]) return true;
    return false;
}

bool Device::Released(int32 device, int32 index, int32 code) const {
    if (index != 0) return false;
    return (!Down(m_current, device, code) && Down(m_previous, device, code)) ||
           Count(m_current.keyReleases, m_current.mouseReleases, device, code) > 0;
}

int32 Device::PressesWithRepeats(int32 device, int32 index, int32 code) const {
    int32 presses = Pressed(device, index, code) ? 1 : 0;
    // Repeats count only while the key is still down: held from before with 2 repeats gives 2, and
    // a fresh press with 1 repeat also gives 2.
    if (index == 0 && device == DeviceKeyboard && code >= 0 && code < Platform::InputSnapshot::KeyCount &&
        Down(m_current, device, code))
        presses += m_current.keyRepeats[code];
    return presses;
}

bool Device::IsDown(int32 device, int32 index, int32 code) const {
    return index == 0 && Down(m_current, device, code);
}

float Device::GetValue(int32 device, int32 index, int32 code) const {
    if (index != 0) return 0.0f;
    if (device == DeviceMouse) {
        switch (code) {
            case MouseX: return m_current.mouseX;
            case MouseY: return m_current.mouseY;
            case MouseDeltaX: return m_deltaX;
            case MouseDeltaY: return m_deltaY;
            case MouseWheel: return m_current.wheel;
            default: break;
        }
    }
    return Down(m_current, device, code) ? 1.0f : 0.0f;
}

void Device::ResetState() {
    // Previous takes on what is held now, so no key differs between the two; clearing the current
    // counts removes the edges that rest on events alone.
    m_previous = m_current;
    m_current.ClearEvents();
    m_previous.ClearEvents();
    m_deltaX = 0.0f;
    m_deltaY = 0.0f;
    m_readSerial = NextReadSerial();
}

void Device::EnableMouseClipping(bool clip) {
    m_mouseClipping = clip;
    if (Platform::Backend* backend = Platform::Backend::Get()) backend->SetMouseClipping(clip);
}

}  // namespace Input
