#pragma once
// How a scenario of the global list becomes a game: generated from its seed and generators, or
// restored from the saved game it ships in the data directory. The scenario window, the
// tutorial's follow-up and the command line's --scenario all start one this way.
#include <memory>
#include <vector>

#include "system/String.h"
#include "system/Types.h"

struct GameStart;
class Scenario;
namespace Object { class ExternalList; }
namespace Save { class SavedState; }

// The scenario at index of the global list; null (with why) for an index outside it or an entry
// that is not a Scenario.
Scenario* FindScenario(int32 index, System::String& error);
// Every entry of a scenario list that FindScenario refuses, with the list's file: rsccheck
// refuses the content the game would refuse to start a scenario from.
std::vector<System::String> CheckScenarioList(const Object::ExternalList& list);

// Reads a saved game shipped with the content through the save store's named load, with the
// data directory standing in for the save directory while it reads. Null (with why) on failure.
std::unique_ptr<Save::SavedState> LoadShippedSave(const System::String& name, System::String& error);

// The start of scenario index; false (with why) when it cannot be made.
bool MakeScenarioStart(int32 index, GameStart& start, System::String& error);
