#include "game/session/GlobalData.h"
#include "game/session/GameSettings.h"
#include "object/ExternalList.h"
#include "ui/UserInterface.h"
void GlobalData::Load(Object::ExternalList* list) {
    m_loaded = true;
    if (!list) return;
    auto find = [list](const char* path) {
        return Object::Cast<Object::ExternalList>(list->Find(System::String(path), Object::ExternalList::GetStaticType()));
    };
    m_scenarios = find("Game/Scenario/ScenarioList.rsc");
    m_terrains = find("Game/TerrainList.rsc");
    m_climates = find("Game/ClimateList.rsc");
    m_starts = find("Game/StartList.rsc");
}
void GlobalData::ApplyToUserInterface(UI::UserInterface& ui) {
    GameSettings* settings = GameSettings::Get();
    ui.SetScale(static_cast<float>(settings ? settings->uiScale : 100) / 100.0f);
}
