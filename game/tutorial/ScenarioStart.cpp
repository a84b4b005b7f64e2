/*
 * Turns an index into the global scenario list into a GameStart. MakeScenarioStart finds the
 * scenario, then either copies its seed, map size and generators or has LoadShippedSave read the
 * saved game it names. Failures come back as null or false with the reason in the error string.
 * The shipped load borrows the save store's static directory setting, so it has to put that
 * setting back before it returns.
 */
#include "game/tutorial/ScenarioStart.h"

#include "game/data/Scenario.h"
#include "game/session/GameLoop.h"
#include "game/session/GlobalData.h"
#include "io/FileSystem.h"
#include "io/Persistence.h"
#include "object/ExternalList.h"
#include "save/SaveLimits.h"
#include "save/SaveLoad.h"
#include "save/SavedState.h"

namespace {

// Shared by the look-up and the list check, so both refuse the same entries with the same words.
Scenario* ScenarioAt(const Object::ExternalList& list, int32 index, System::String& error) {
    auto* scenario = Object::Cast<Scenario>(list.Get(index));
    if (!scenario) error = System::String::Format("entry %d of the scenario list is not a Scenario", index);
    return scenario;
}

}  // namespace

Scenario* FindScenario(int32 index, System::String& error) {
    // Without global data or a list the count is 0, so every index is refused here and the list is
    // not dereferenced below.
    Object::ExternalList* list = GlobalData::Get() ? GlobalData::Get()->GetScenarioList() : nullptr;
    const int32 count = list ? list->GetCount() : 0;
    if (index < 0 || index >= count) {
        error = System::String::Format("scenario %d is not one of the %d scenarios", index, count);
        return nullptr;
    }
    return ScenarioAt(*list, index, error);
}

std::vector<System::String> CheckScenarioList(const Object::ExternalList& list) {
    std::vector<System::String> out;
    for (int32 i = 0; i < list.GetCount(); ++i) {
        System::String error;
        if (!ScenarioAt(list, i, error)) out.push_back(list.GetPath() + ": field 'resources': " + error);
    }
    return out;
}

std::unique_ptr<Save::SavedState> LoadShippedSave(const System::String& name, System::String& error) {
    // A store of our own when no game runs one (the command line starts before any game).
    std::unique_ptr<Save::SaveLoad> own;
    Save::SaveLoad* store = Save::SaveLoad::_singleton;
    if (!store) {
        own = std::make_unique<Save::SaveLoad>();
        store = own.get();
    }
    // Refused before the directory is touched, so this early return has nothing to restore.
    if (store->GetOperation() != Save::OperationNone) {
        error = "the save store is busy";
        return nullptr;
    }
    const System::String previous = Save::SaveLoad::GetSaveDirectory();
    // Must be asked before the directory changes; it decides how the setting is put back at the
    // end.
    const bool wasDefault = previous == IO::Persistence::GetSavePath();
    Save::SaveLoad::SetSaveDirectory(IO::FileSystem::GetDataDirectory());
    // Its work shows for a frame, turning the save picture like every other operation.
    if (GlobalData* global = GlobalData::Get()) global->SetSaveSprite(*store);
    store->SetSaveName(name, Save::NameKindPlayer);
    std::unique_ptr<Save::SavedState> state;
    if (store->SetOperation(Save::OperationLoadNamed, 0)) {
        // A zero step finishes the load at once; the loop only guards against a store that
        // would keep it showing.
        for (int32 i = 0; i < 4 && store->GetOperation() != Save::OperationNone; ++i) store->Update(System::Time());
        // The unique_ptr takes the state over, so it outlives a store made just for this call.
        state.reset(store->GetSaveState());
        if (!state) error = "cannot load the scenario's saved game \"" + name + "\": " + store->GetLastError();
    } else {
        error = "the save store is busy";
    }
    // Reached whether the load worked or not; otherwise later saves would go to the data
    // directory. If the default directory was in use, a default-constructed string is passed in
    // place of its path.
    Save::SaveLoad::SetSaveDirectory(wasDefault ? System::String() : previous);
    return state;
}

bool MakeScenarioStart(int32 index, GameStart& start, System::String& error) {
    Scenario* scenario = FindScenario(index, error);
    if (!scenario) return false;
    // Clears whatever the caller's start held. An unknown index returns before this and leaves
    // start as it was, but a failed save load returns false with start already overwritten.
    start = GameStart();
    start.scenarioIndex = index;
    if (scenario->StartsFromSave()) {
        // A start from a save leaves town name, seed, map size and generators at their GameStart
        // defaults.
        start.savedState = LoadShippedSave(scenario->GetStartSaveName(), error);
        start.disasters = false;
        return start.savedState != nullptr;
    }
    start.townName = scenario->GetTownName();
    start.seed = scenario->GetSeed();
    start.mapSizeIndex = scenario->GetMapSizeIndex();
    start.disasters = scenario->HasDisasters();
    start.mapGenerator = scenario->GetMapGenerator();
    start.terrainGenerator = scenario->GetTerrainGenerator();
    start.climateGenerator = scenario->GetClimateGenerator();
    return true;
}
