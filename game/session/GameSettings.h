#pragma once
// The game's own options, kept in the settings store under section "Game". The engine keeps
// video, audio and input settings itself.
//
// One record lives for the whole run; RunGame publishes it with SetCurrent. Values read from the
// store are clamped to what the game can use (a hand-edited UIScale of 0 must not make the
// interface vanish).
#include "system/Types.h"

struct GameSettings {
    static constexpr const char* Section = "Game";

    // Ranges the stored values are clamped to.
    static constexpr int32 MinUIScale = 50;
    static constexpr int32 MaxUIScale = 300;
    static constexpr int32 MinStatusIconScale = 25;
    static constexpr int32 MaxStatusIconScale = 400;
    static constexpr int32 MaxPercent = 100;
    // Autosave: 0..7 pick a period; anything else is off, stored as AutosaveOff.
    static constexpr int32 AutosaveChoices = 8;
    static constexpr int32 AutosaveOff = -1;
    // The dialogs' remembered choices are indexes into short lists.
    static constexpr int32 MaxChoiceIndex = 63;

    int32 uiScale = 100;              // "UIScale", percent
    int32 autosaveInterval = 1;       // "AutosaveInterval", 0..7 or off
    int32 statusIconOpacity = 100;    // "StatusIconOpacity", percent
    bool statusIconEnable = true;     // "StatusIconEnable"
    int32 statusIconScale = 100;      // "StatusIconScale", percent
    bool edgeScroll = true;           // "EdgeScroll"
    bool showCelcius = false;         // "ShowCelcius"
    bool showWeather = true;          // "ShowWeather"
    bool autoSlow = true;             // "AutoSlow": alarm events drop the game speed to 1
    bool autoPause = true;            // "AutoPause"
    int32 lastOption = 0;             // "LastOption"
    int32 lastTerrain = 0;            // "LastTerrain"
    int32 lastMapSize = 0;            // "LastMapSize"
    int32 lastClimate = 1;            // "LastClimate"
    int32 lastStart = 1;              // "LastStart"
    int32 lastDisaster = 0;           // "LastDisaster"

    // Overwrites the fields with the stored values (absent keys keep theirs), then clamps.
    bool Load();
    // Writes all sixteen keys to the store (the engine writes the file).
    void Save() const;
    void SetDefaults() { *this = GameSettings(); }
    // Brings every field into its range.
    void Clamp();

    float GetInterfaceScale() const { return static_cast<float>(uiScale) / 100.0f; }
    // Autosave period in minutes of real time; 0 when autosave is off.
    int32 GetAutosaveMinutes() const;

    // The published record, or a record of defaults when none is (tools, tests).
    static const GameSettings& Current();
    static GameSettings* GetCurrent() { return s_current; }
    static void SetCurrent(GameSettings* settings) { s_current = settings; }

private:
    static inline GameSettings* s_current = nullptr;
};
