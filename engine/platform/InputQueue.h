#pragma once
// The keyboard and mouse events a backend receives, folded in their order into the snapshot that
// a frame reads. A frame reads one pointer position and one state of each key and button, so the
// events are spread over as many reads as it takes for each to be seen as it was made:
// - a press or release is read with the position it was made at: once a button has changed and
//   the change is unread, an event that would move the pointer waits for the read after (a click
//   followed by a quick move in one frame acts at the click; the move arrives a frame later);
// - a release that follows a move of the held button waits for the read after the move, so some
//   frame sees the button held where the pointer ended and every drag ends where it was released;
// - each press of a button or key is read in a frame of its own: a second press of the same
//   button or key waits for the read after (three quick clicks are three clicks).
// Once one event waits, every event after it waits too: the order is what the player did.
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
    // Whether the unread snapshot cannot take the event without hiding what it already holds.
    bool MustWait(const Event& event) const;
    void NoteMove();

    InputSnapshot m_state;       // what the next read sees
    std::deque<Event> m_held;    // waiting for a later read, in order
    bool m_buttonUnread = false;
    // By button: the pointer moved while it was held, unread; its release waits.
    bool m_dragUnread[InputSnapshot::MouseButtonCount] = {};
    // The latest state, held events included.
    bool m_latestKeys[InputSnapshot::KeyCount] = {};
    bool m_latestButtons[InputSnapshot::MouseButtonCount] = {};
    float m_latestX = -1.0f, m_latestY = -1.0f;
};

}  // namespace Platform
