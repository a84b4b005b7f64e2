#pragma once
// The player's named inputs as the tools read them: the game's key map, player 0. Without an
// input configuration (a program with no engine) every input reads as idle.
#include "game/session/GlobalData.h"
#include "input/Configuration.h"
#include "input/KeyMap.h"

class PlayerInput {
public:
    PlayerInput() {
        if (Input::Configuration* config = Input::Configuration::Get()) m_keys = &config->GetKeyMap();
    }
    bool Pressed(int32 id) const { return m_keys && m_keys->Pressed(0, id); }
    bool Released(int32 id) const { return m_keys && m_keys->Released(0, id); }
    float GetValue(int32 id) const { return m_keys ? m_keys->GetValue(0, id) : 0.0f; }
    bool Held(int32 id) const { return GetValue(id) != 0.0f; }

private:
    const Input::KeyMap* m_keys = nullptr;
};
