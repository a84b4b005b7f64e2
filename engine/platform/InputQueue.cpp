/*
 * Turns device events into the snapshots that frames read. Key, button and pointer calls first
 * record the newest state in the m_latest fields, then Push either folds the event into m_state or
 * appends it to m_held when MustWait says the unread snapshot would hide something. Read hands out
 * m_state, clears what was consumed and pushes the held events again, so a burst drains over
 * several reads.
 */
#include "platform/InputQueue.h"

#include <utility>

namespace Platform {

void InputQueue::Key(int32 code, bool down, bool repeat) {
    if (code < 0 || code >= InputSnapshot::KeyCount) return;
    Event e;
    e.kind = Kind::Key;
    e.code = code;
    e.down = down;
    e.repeat = repeat && down;
    m_latestKeys[code] = down;
    Push(std::move(e));
}

// A button held at (10, 10) and released at (50, 10) becomes a move, then a release that waits:
// one read shows it held at 50, the next shows it up.
void InputQueue::Button(int32 index, bool down, float x, float y) {
    if (index < 0 || index >= InputSnapshot::MouseButtonCount) return;
    // A release somewhere the pointer was not seen to go is a move there, then the release.
    if (!down && m_latestButtons[index] && (x != m_latestX || y != m_latestY)) Move(x, y);
    Event e;
    e.kind = Kind::Button;
    e.code = index;
    e.down = down;
    e.x = x;
    e.y = y;
    m_latestButtons[index] = down;
    m_latestX = x;
    m_latestY = y;
    Push(std::move(e));
}

void InputQueue::Button(int32 index, bool down) { Button(index, down, m_latestX, m_latestY); }

void InputQueue::Move(float x, float y) {
    Event e;
    e.kind = Kind::Move;
    e.x = x;
    e.y = y;
    m_latestX = x;
    m_latestY = y;
    Push(std::move(e));
}

void InputQueue::Wheel(float steps) {
    Event e;
    e.kind = Kind::Wheel;
    e.x = steps;
    Push(std::move(e));
}

void InputQueue::Text(const std::string& text) {
    if (text.empty()) return;
    Event e;
    e.kind = Kind::Text;
    e.text = text;
    Push(std::move(e));
}

bool InputQueue::MovesPointer(const Event& event) const {
    if (event.kind != Kind::Move && event.kind != Kind::Button) return false;
    return event.x != m_state.mouseX || event.y != m_state.mouseY;
}

bool InputQueue::MustWait(const Event& e) const {
    switch (e.kind) {
        // Only a second press waits. Down, up, down gives a first read with one press and one
        // release, and the last press arrives with the next read.
        case Kind::Key: return e.down && !e.repeat && m_state.keyPresses[e.code] > 0;
        case Kind::Move: return m_buttonUnread && MovesPointer(e);
        case Kind::Button:
            if (m_buttonUnread && MovesPointer(e)) return true;
            if (e.down) return m_state.mousePresses[e.code] > 0;
            return m_dragUnread[e.code] && m_state.mouseButtons[e.code];
        case Kind::Wheel:
        case Kind::Text: return false;
    }
    return false;
}

void InputQueue::Push(Event event) {
    // Once one event waits, all after it wait too: the order is what the player did.
    if (!m_held.empty() || MustWait(event)) {
        if (m_held.size() < MaxHeldEvents) {
            m_held.push_back(std::move(event));
            return;
        }
        // Nobody reads: give up holding rather than grow without end.
        while (!m_held.empty()) {
            Fold(m_held.front());
            m_held.pop_front();
        }
    }
    Fold(event);
}

void InputQueue::NoteMove() {
    for (int32 i = 0; i < InputSnapshot::MouseButtonCount; ++i)
        if (m_state.mouseButtons[i]) m_dragUnread[i] = true;
}

void InputQueue::Fold(const Event& e) {
    switch (e.kind) {
        case Kind::Key:
            if (e.repeat) {
                InputSnapshot::Count(m_state.keyRepeats[e.code]);
                break;
            }
            m_state.keys[e.code] = e.down;
            InputSnapshot::Count(e.down ? m_state.keyPresses[e.code] : m_state.keyReleases[e.code]);
            break;
        case Kind::Button:
            // Must run before the position and button state are overwritten: MovesPointer compares
            // with the old position, and a press at a new place is no drag of the button it
            // presses.
            if (MovesPointer(e)) NoteMove();
            m_state.mouseButtons[e.code] = e.down;
            // A tap can go down and up before the next frame reads the state.
            InputSnapshot::Count(e.down ? m_state.mousePresses[e.code] : m_state.mouseReleases[e.code]);
            m_state.mouseX = e.x;
            m_state.mouseY = e.y;
            m_buttonUnread = true;
            break;
        case Kind::Move:
            if (MovesPointer(e)) NoteMove();
            m_state.mouseX = e.x;
            m_state.mouseY = e.y;
            break;
        case Kind::Wheel: m_state.wheel += e.x; break;
        case Kind::Text: m_state.text += e.text; break;
    }
}

void InputQueue::Read(InputSnapshot& state) {
    state = m_state;
    m_state.ClearEvents();
    m_buttonUnread = false;
    for (bool& dragged : m_dragUnread) dragged = false;
    std::deque<Event> held;
    // m_held has to be empty before the events are pushed again, or Push would make each of them
    // wait. The unread marks are cleared first for the same reason: they belong to the snapshot
    // just handed out.
    held.swap(m_held);
    for (Event& e : held) Push(std::move(e));
}

void InputQueue::ReleaseAll() {
    m_held.clear();
    // The held moves are dropped, so the pointer takes the newest position here rather than the
    // last one folded.
    m_state.mouseX = m_latestX;
    m_state.mouseY = m_latestY;
    for (bool& k : m_state.keys) k = false;
    for (bool& b : m_state.mouseButtons) b = false;
    m_state.ClearEvents();
    m_buttonUnread = false;
    for (bool& dragged : m_dragUnread) dragged = false;
    for (bool& k : m_latestKeys) k = false;
    for (bool& b : m_latestButtons) b = false;
}

// Can be ahead of what Read returned, since events still held count here.
bool InputQueue::IsKeyDown(int32 code) const {
    return code >= 0 && code < InputSnapshot::KeyCount && m_latestKeys[code];
}

bool InputQueue::IsButtonDown(int32 index) const {
    return index >= 0 && index < InputSnapshot::MouseButtonCount && m_latestButtons[index];
}

}  // namespace Platform
