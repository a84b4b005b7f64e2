/*
 * Moves the two mouse options and the key map's bindings between memory and the settings store;
 * the key map alone decides the result.
 */
#include "input/Configuration.h"

#include "io/Persistence.h"

namespace Input {

Configuration* Configuration::_singleton = nullptr;

// The key map is built before the device, so its constructor may only keep the address.
Configuration::Configuration() : m_keyMap(&m_device) {
    if (!_singleton) _singleton = this;
}

Configuration::~Configuration() {
    if (_singleton == this) _singleton = nullptr;
}

}  // namespace Input

namespace Input {

bool Configuration::Load() {
    IO::Persistence::Get("Input", "MouseClipping", m_mouseClipping);
    IO::Persistence::Get("Input", "SoftwareMouse", m_softwareMouse);
    return m_keyMap.Load();
}

bool Configuration::Save() const {
    IO::Persistence::Set("Input", "MouseClipping", m_mouseClipping);
    IO::Persistence::Set("Input", "SoftwareMouse", m_softwareMouse);
    return m_keyMap.Save();
}

}  // namespace Input
