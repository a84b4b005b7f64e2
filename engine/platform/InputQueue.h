#pragma once
// The keyboard and mouse events a backend receives, folded in their order into the snapshot that
// a frame reads. A frame reads one pointer position, so a press or release must be read with the
// position it was made at: once a button has changed and the change is unread, an event that
// would move the pointer (and everything after it) waits for the read after. A click followed by
// a quick move in one frame acts at the click; the move arrives a frame later.
//
// Both backends feed one: the window's events and a test's injected ones follow the same rule.
#include <deque>
#include <string>

#include "platform/Backend.h"
#include "system/Types.h"

namespace Platform {

class InputQueue {
public:
    // Events held back for a later read before the rule gives way: a loop that never reads must
    // not hold the pointer (and the keys behind it) for ever.
    static constexpr size_t MaxHeldEvents = 4096;

    // repeat: the system's auto-repeat of a held key.
    void Key(int32 code, bool down, bool repeat = false);
    // A button index 0 .. MouseButtonCount - 1, at the pointer position it was made at.
    void Button(int32 index, bool down, float x, float y);
    // The same at the pointer's latest position.
    void Button(int32 index, bool down);
    // The pointer moved (-1, -1: it left the window).
    void Move(float x, float y);
    void Wheel(float steps);
    void Text(const std::string& text);

    // The snapshot for this frame (held state plus what happened since the last read); consumes
    // the events and lets the held ones in, as far as the rule allows.
    void Read(InputSnapshot& state);
    // Every key and button up and every event forgotten, held ones too (the pointer stays).
    void ReleaseAll();

    // The state after every event so far, held ones included: what an injector compares with.
    bool IsKeyDown(int32 code) const;
    bool IsButtonDown(int32 index) const;
    size_t GetHeldCount() const { return m_held.size(); }

private:
    enum class Kind : uint8 { Key, Button, Move, Wheel, Text };
    struct Event {
        Kind kind = Kind::Key;
        int32 code = 0;
        bool down = false;
        bool repeat = false;
        float x = 0.0f, y = 0.0f;
        std::string text;
    };
    void Push(Event event);
    void Fold(const Event& event);
    bool MovesPointer(const Event& event) const;

    InputSnapshot m_state;       // what the next read sees
    std::deque<Event> m_held;    // waiting for a later read, in order
    bool m_buttonUnread = false;
    // The latest state, held events included.
    bool m_latestKeys[InputSnapshot::KeyCount] = {};
    bool m_latestButtons[InputSnapshot::MouseButtonCount] = {};
    float m_latestX = -1.0f, m_latestY = -1.0f;
};

}  // namespace Platform
