// The resources the game loads by a fixed path, each loaded from data/ exactly as the code names
// it: a renamed or misspelt file shows here rather than as a window that never opens.
#include <gtest/gtest.h>

#include <string>

#include "TestData.h"
#include "object/ExternalFactory.h"

namespace {

// Every resource the game reaches by a path of its own (not through another resource), with the
// object inside it where the path names one.
const char* const kFixedPaths[] = {
    "Audio/Music/Menu.rsc",
    "Audio/UI/AlertEffect.rsc",
    "Audio/UI/BeginDragEffect.rsc",
    "Audio/UI/ButtonDownEffect.rsc",
    "Audio/UI/ButtonUpEffect.rsc",
    "Audio/UI/EndDragEffect.rsc",
    "Audio/UI/PlacementErrorEffect.rsc",
    "Audio/UI/PlacementMoveEffect.rsc",
    "Audio/UI/PlacementThunkEffect.rsc",
    "Audio/UI/WarningEffect.rsc",
    "Cursor/Arrow.rsc:cursor",
    "Cursor/Hand.rsc:cursor",
    "Cursor/Hourglass.rsc:cursor",
    "Cursor/Move.rsc:cursor",
    "Cursor/Place.rsc:cursor",
    "Cursor/Query.rsc:cursor",
    "Dialog/Achievement.rsc",
    "Dialog/AutoSave.rsc",
    "Dialog/BuildId.rsc",
    "Dialog/CreateBar.rsc",
    "Dialog/EventNotify.rsc",
    "Dialog/Follow.rsc",
    "Dialog/Goal.rsc",
    "Dialog/Loading.rsc",
    "Dialog/MainMenu.rsc",
    "Dialog/MapParams.rsc",
    "Dialog/Mod.rsc",
    "Dialog/Mod.rsc:missing",
    "Dialog/ModDetails.rsc",
    "Dialog/ModUpdate.rsc",
    "Dialog/NewGame.rsc",
    "Dialog/Options.rsc",
    "Dialog/Options.rsc:inputBind",
    "Dialog/Options.rsc:inputBound",
    "Dialog/Pause.rsc",
    "Dialog/Reload.rsc:game",
    "Dialog/Reload.rsc:menu",
    "Dialog/Reload.rsc:saveFailed",
    "Dialog/SaveLoad.rsc",
    "Dialog/SaveLoad.rsc:confirmDelete",
    "Dialog/SaveLoad.rsc:confirmLoad",
    "Dialog/SaveLoad.rsc:confirmSave",
    "Dialog/SaveLoad.rsc:modsChanged",
    "Dialog/SaveLoad.rsc:modsMissing",
    "Dialog/SaveLoad.rsc:modsOutOfDate",
    "Dialog/SaveLoad.rsc:modsVersion",
    "Dialog/Scenario.rsc",
    "Dialog/SpriteSheet.rsc",
    "Dialog/StringTable.rsc:autoSave",
    "Dialog/StringTable.rsc:events",
    "Dialog/StringTable.rsc:gameKeys",
    "Dialog/StringTable.rsc:globalNames",
    "Dialog/StringTable.rsc:graphTypes",
    "Dialog/StringTable.rsc:graphYears",
    "Dialog/StringTable.rsc:inventoryType",
    "Dialog/StringTable.rsc:keyNames",
    "Dialog/StringTable.rsc:multiSample",
    "Dialog/StringTable.rsc:seasons",
    "Dialog/StringTable.rsc:textureFilter",
    "Dialog/Toolbar.rsc",
    "Dialog/Tutorial.rsc",
    "Dialog/Tarnwick.rsc",
    "Environment/Environment.rsc",
    "Game/Achievement/AchievementList.rsc",
    "Game/Climate/ClimateList.rsc",
    "Game/Disease/Diseases.rsc",
    "Game/Help/HelpTopics.rsc",
    "Game/MusicTracks.rsc",
    "Game/Profession/Profession.rsc",
    "Game/Scenario/ScenarioList.rsc",
    "Game/StartCondition/StartConditions.rsc",
    "Game/Terrain/TerrainList.rsc",
    "Material/UI/UIMaterial.rsc",
    "Material/UI/UIMaterialNoBlend.rsc",
    "Models/Sky/SkyMesh.rsc",
    "Template/Citizen.rsc",
    "Template/Tornado.rsc",
    "Terrain/Selection.rsc",
};

TEST(ContentPaths, EveryFixedPathLoadsFromTheContent) {
    Object::ExternalFactory& factory = *Object::ExternalFactory::_singleton;
    factory.SetLoadBit(-1);
    factory.Clean();
    factory.SetSearchDirectories({System::String(TestData::Path("../../data").c_str())});
    factory.SetQuiet(true);
    for (const char* path : kFixedPaths) {
        factory.ClearErrors();
        const bool loaded = factory.FindOrLoad(System::String(path)) != nullptr;
        std::string errors;
        for (const auto& e : factory.GetErrors()) errors += e.str() + "\n";
        EXPECT_TRUE(loaded) << path << "\n" << errors;
    }
    factory.SetLoadBit(-1);
    factory.Clean();
    factory.SetQuiet(false);
}

}  // namespace
