#pragma once
// Interim global data until the session data classes land (replaced on merge).
#include "system/Types.h"
namespace Object { class ExternalList; }
namespace UI { class UserInterface; }
class GlobalData {
public:
    static constexpr int32 CursorArrow = 0, CursorHand = 1, CursorHourglass = 2;
    GlobalData() { s_global = this; }
    ~GlobalData() { if (s_global == this) s_global = nullptr; }
    static GlobalData* Get() { return s_global; }
    void Load(Object::ExternalList* list);
    void ApplyToUserInterface(UI::UserInterface& ui);
    void SetCursor(UI::UserInterface&, int32 index) { m_cursor = index; }
    int32 GetLastCursor() const { return m_cursor; }
    Object::ExternalList* GetScenarioList() const { return m_scenarios; }
    Object::ExternalList* GetTerrainList() const { return m_terrains; }
    Object::ExternalList* GetClimateList() const { return m_climates; }
    Object::ExternalList* GetStartList() const { return m_starts; }
    bool IsLoaded() const { return m_loaded; }
private:
    static inline GlobalData* s_global = nullptr;
    Object::ExternalList* m_scenarios = nullptr;
    Object::ExternalList* m_terrains = nullptr;
    Object::ExternalList* m_climates = nullptr;
    Object::ExternalList* m_starts = nullptr;
    int32 m_cursor = 0;
    bool m_loaded = false;
};
