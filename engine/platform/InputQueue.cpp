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

void InputQueue::Button(int32 index, bool down, float x, float y) {
    if (index < 0 || index >= InputSnapshot::MouseButtonCount) return;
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

void InputQueue::Push(Event event) {
    // Once one event waits, all after it wait too: the order is what the player did.
    if (!m_held.empty() || (m_buttonUnread && MovesPointer(event))) {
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
            m_state.mouseButtons[e.code] = e.down;
            // A tap can go down and up before the next frame reads the state.
            InputSnapshot::Count(e.down ? m_state.mousePresses[e.code] : m_state.mouseReleases[e.code]);
            m_state.mouseX = e.x;
            m_state.mouseY = e.y;
            m_buttonUnread = true;
            break;
        case Kind::Move:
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
    std::deque<Event> held;
    held.swap(m_held);
    for (Event& e : held) Push(std::move(e));
}

void InputQueue::ReleaseAll() {
    m_held.clear();
    m_state.mouseX = m_latestX;
    m_state.mouseY = m_latestY;
    for (bool& k : m_state.keys) k = false;
    for (bool& b : m_state.mouseButtons) b = false;
    m_state.ClearEvents();
    m_buttonUnread = false;
    for (bool& k : m_latestKeys) k = false;
    for (bool& b : m_latestButtons) b = false;
}

bool InputQueue::IsKeyDown(int32 code) const {
    return code >= 0 && code < InputSnapshot::KeyCount && m_latestKeys[code];
}

bool InputQueue::IsButtonDown(int32 index) const {
    return index >= 0 && index < InputSnapshot::MouseButtonCount && m_latestButtons[index];
}

}  // namespace Platform
