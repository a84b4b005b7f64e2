/*
 * Moves the game's options between a settings record and the settings store and keeps them within
 * usable ranges. Load and Save walk the same key list through ForEachKey, so an option added there
 * is both read and written. Load clamps after reading, while Save writes the fields just as they
 * stand.
 */
#include "game/session/GameSettings.h"

#include <algorithm>

#include "io/Persistence.h"

namespace {

// Read and write in one order (ShowCelcius before EdgeScroll), so the two never drift apart.
template <class Visit>
void ForEachKey(GameSettings& g, Visit&& visit) {
    visit("UIScale", g.uiScale);
    visit("AutosaveInterval", g.autosaveInterval);
    visit("StatusIconOpacity", g.statusIconOpacity);
    visit("StatusIconEnable", g.statusIconEnable);
    visit("StatusIconScale", g.statusIconScale);
    visit("ShowCelcius", g.showCelcius);
    visit("EdgeScroll", g.edgeScroll);
    visit("ShowWeather", g.showWeather);
    visit("AutoSlow", g.autoSlow);
    visit("AutoPause", g.autoPause);
    visit("LastOption", g.lastOption);
    visit("LastTerrain", g.lastTerrain);
    visit("LastMapSize", g.lastMapSize);
    visit("LastClimate", g.lastClimate);
    visit("LastStart", g.lastStart);
    visit("LastDisaster", g.lastDisaster);
}

constexpr int32 AutosaveMinutes[GameSettings::AutosaveChoices] = {1, 5, 10, 15, 20, 30, 45, 60};

}  // namespace

bool GameSettings::Load() {
    ForEachKey(*this, [](const char* key, auto& field) { IO::Persistence::Get(Section, key, field); });
    Clamp();
    return true;
}

void GameSettings::Save() const {
    // ForEachKey hands out changeable references, which a const record cannot give, so a copy is
    // walked.
    GameSettings copy = *this;
    ForEachKey(copy, [](const char* key, auto& field) { IO::Persistence::Set(Section, key, field); });
}

void GameSettings::Clamp() {
    uiScale = std::clamp(uiScale, MinUIScale, MaxUIScale);
    // An index outside the table switches autosave off instead of moving to the nearest period: 9
    // becomes -1, not 7.
    if (autosaveInterval < 0 || autosaveInterval >= AutosaveChoices) autosaveInterval = AutosaveOff;
    statusIconOpacity = std::clamp(statusIconOpacity, 0, MaxPercent);
    statusIconScale = std::clamp(statusIconScale, MinStatusIconScale, MaxStatusIconScale);
    for (int32* choice : {&lastOption, &lastTerrain, &lastMapSize, &lastClimate, &lastStart, &lastDisaster})
        *choice = std::clamp(*choice, 0, MaxChoiceIndex);
}

int32 GameSettings::GetAutosaveMinutes() const {
    // The field is public and may change after Clamp, so the index is checked again; 2 gives 10
    // minutes.
    if (autosaveInterval < 0 || autosaveInterval >= AutosaveChoices) return 0;
    return AutosaveMinutes[autosaveInterval];
}

const GameSettings& GameSettings::Current() {
    static const GameSettings defaults;
    return s_current ? *s_current : defaults;
}
