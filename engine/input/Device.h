#pragma once
// The raw state of the keyboard and mouse, read from the backend by each frame that runs an
// update (a frame that runs none leaves the backend collecting). Edges (pressed, released)
// compare this read with the previous one, and also count the presses and releases the backend
// saw in between: a button that went down and up between two reads was both pressed and
// released in this one.
#include "input/KeyCodes.h"
#include "platform/Backend.h"
#include "system/Types.h"

namespace Input {

class Device {
public:
    Device() = default;

    // Reads the backend (when one is installed); the previous frame's state becomes the old one.
    void Update();
    // The same from a given state (tests and replays feed devices directly).
    void Apply(const Platform::InputSnapshot& state);

    // device: 1 keyboard, 2 mouse (0, the gamepad, reads as nothing); index: the player, always 0.
    bool Pressed(int32 device, int32 index, int32 code) const;    // went down this frame (even if up again)
    bool Released(int32 device, int32 index, int32 code) const;   // went up this frame (even if down again)
    // Whether any key or button went down this frame: when none did, no Pressed is true.
    bool AnyPressed() const;
    bool IsDown(int32 device, int32 index, int32 code) const;
    // A key's press this frame plus the system's repeats while it stays held (editing keys).
    int32 PressesWithRepeats(int32 device, int32 index, int32 code) const;
    // Buttons and keys give 0 or 1; mouse axes give pixels (positions or this frame's deltas);
    // the wheel gives this frame's steps.
    float GetValue(int32 device, int32 index, int32 code) const;

    // Text typed this frame (UTF-8), for the interface's edit fields; editing keys such as
    // Backspace are keys, not text.
    const std::string& GetTypedText() const { return m_current.text; }

    // Forgets this frame's edges and movement: whatever is held now counts as already held, so
    // a key used to answer a prompt does not act again.
    void ResetState();

    // Tells one read of the devices from another, across every Device: the interface delivers
    // a read's presses once, however often a frame's handler asks for the input again.
    uint64 GetReadSerial() const { return m_readSerial; }

    void EnableMouseClipping(bool clip);
    bool IsMouseClipping() const { return m_mouseClipping; }

private:
    bool Down(const Platform::InputSnapshot& s, int32 device, int32 code) const;
    uint8 Count(const uint8* keys, const uint8* buttons, int32 device, int32 code) const;

    Platform::InputSnapshot m_current;
    Platform::InputSnapshot m_previous;
    float m_deltaX = 0.0f;
    float m_deltaY = 0.0f;
    bool m_hasState = false;
    bool m_mouseClipping = false;
    uint64 m_readSerial = 0;
};

}  // namespace Input
