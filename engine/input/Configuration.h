#pragma once
// The input settings: the key map, the device and the two mouse options, kept in the settings
// store under "Input". One exists while the engine runs.
#include "input/Device.h"
#include "input/KeyMap.h"

namespace Input {

class Configuration {
public:
    Configuration();
    ~Configuration();
    Configuration(const Configuration&) = delete;
    Configuration& operator=(const Configuration&) = delete;

    static Configuration* _singleton;
    static Configuration* Get() { return _singleton; }

    KeyMap& GetKeyMap() { return m_keyMap; }
    Device& GetDevice() { return m_device; }

    // Reads the mouse options and the player's bindings; Save writes them back.
    bool Load();
    bool Save() const;

    bool IsMouseClipping() const { return m_mouseClipping; }
    void SetMouseClipping(bool clip) { m_mouseClipping = clip; }
    bool IsSoftwareMouse() const { return m_softwareMouse; }
    void SetSoftwareMouse(bool on) { m_softwareMouse = on; }

private:
    KeyMap m_keyMap;   // first, as callers expect
    Device m_device;
    bool m_mouseClipping = false;
    bool m_softwareMouse = false;
};

}  // namespace Input
