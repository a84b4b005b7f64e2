#pragma once
// Interim settings until the session data classes land (replaced on merge).
#include "system/Types.h"
class GameSettings {
public:
    static GameSettings* Get() { return s_settings; }
    static void SetGlobal(GameSettings* settings) { s_settings = settings; }
    void SetDefaults() { *this = GameSettings(); }
    bool Load() { return true; }
    void Save() const {}
    int32 uiScale = 100;
    int32 statusIconOpacity = 100;
    bool statusIconEnable = true;
    bool showWeather = true;
    int32 lastMapSize = 1;
    int32 lastTerrain = 0;
    int32 lastClimate = 0;
    int32 lastStart = 0;
private:
    static inline GameSettings* s_settings = nullptr;
};
