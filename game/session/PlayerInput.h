#pragma once
// The player's named inputs as the Player and the tools read them: the game's key map, player 0.
// While an edit field holds the keyboard, inputs bound to keys read as idle (the mouse still
// works), so typing a town's name never turns a building or moves the camera. Without an input
// configuration (a program with no engine) every input reads as idle.
#include "game/session/GlobalData.h"
#include "input/Configuration.h"
#include "input/KeyMap.h"

class PlayerInput {
public:
    PlayerInput();
    bool Pressed(int32 id) const { return Live(id) && m_keys->Pressed(0, id); }
    bool Released(int32 id) const { return Live(id) && m_keys->Released(0, id); }
    float GetValue(int32 id) const { return Live(id) ? m_keys->GetValue(0, id) : 0.0f; }
    bool Held(int32 id) const { return GetValue(id) != 0.0f; }
    bool IsKeyboardQuiet() const { return m_keyboardQuiet; }

private:
    bool Live(int32 id) const {
        if (!m_keys) return false;
        if (!m_keyboardQuiet) return true;
        return m_keys->GetDeviceForId(id, 0) != DeviceKeyboard && m_keys->GetDeviceForId(id, 1) != DeviceKeyboard;
    }

    const Input::KeyMap* m_keys = nullptr;
    bool m_keyboardQuiet = false;
};
