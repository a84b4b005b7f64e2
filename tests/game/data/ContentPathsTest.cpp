// The resources the game loads by a fixed path, each loaded from data/ exactly as the code names
// it: a renamed or misspelt file shows here rather than as a window that never opens. And every
// window's text keys are in the tables they read.
#include <gtest/gtest.h>

// GCC, optimising, warns falsely about std::regex's own states being used uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "TestData.h"
#include "object/ExternalFactory.h"
#include "ui/Dialog.h"
#include "ui/ElementDescription.h"
#include "ui/StringTable.h"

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
    "Dialog/Loading.rsc:stages",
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
    "Dialog/Reload.rsc:modBroken",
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

// A null result is the sole failure tested here: the class of the loaded object is not checked, so
// a path that yields an object of another kind still passes. The factory is a singleton shared by
// the whole test program, which is why the test cleans it both before and after its loads.
TEST(ContentPaths, EveryFixedPathLoadsFromTheContent) {
    Object::ExternalFactory& factory = *Object::ExternalFactory::_singleton;
    factory.SetLoadBit(-1);
    factory.Clean();
    factory.SetSearchDirectories({System::String(TestData::Path("../../data").c_str())});
    factory.SetQuiet(true);
    for (const char* path : kFixedPaths) {
        // Cleared before each load, so that a failure message holds the errors of its own path and
        // none from the paths before it.
        factory.ClearErrors();
        const bool loaded = factory.FindOrLoad(System::String(path)) != nullptr;
        std::string errors;
        for (const auto& e : factory.GetErrors()) errors += e.str() + "\n";
        // EXPECT rather than ASSERT: one run reports all the bad paths, and the cleanup after the
        // loop still runs, which an early return would skip.
        EXPECT_TRUE(loaded) << path << "\n" << errors;
    }
    factory.SetLoadBit(-1);
    factory.Clean();
    factory.SetQuiet(false);
}

}  // namespace

namespace {

// Every "@key" an element of the window names is in the table it reads: its own table for text
// and label elements that name one, else the window's.
void WalkKeys(const UI::ElementDescription& element, const UI::StringTable* dialogTable, const std::string& where,
              int32& checked) {
    const std::string& text = element.GetText().str();
    // "@Title" is looked up as "Title". A lone "@" is too short to name a key, and "@@Title" is
    // passed over because its second character is also "@". The size test comes first, so text[1]
    // is read only when it exists.
    if (text.size() > 1 && text[0] == '@' && text[1] != '@') {
        const UI::StringTable* table = element.GetStringTable() ? element.GetStringTable() : dialogTable;
        // Counted before the lookup, so a missing key counts as well: the total tells how many
        // keys the walk reached, not how many were found.
        ++checked;
        // Having no table at all is a failure too. The && stops before FindText on a null table,
        // and the message then prints "no table" in place of a path.
        EXPECT_TRUE(table && table->FindText(text.substr(1)))
            << where << ": element \"" << element.GetName().c_str() << "\" reads " << text << " from "
            << (table ? table->GetPath().c_str() : "no table");
    }
    // The window's table is handed down unchanged: a table named by one element serves that
    // element alone, and its children fall back to the window's.
    for (int32 i = 0; i < element.GetChildCount(); ++i)
        if (const UI::ElementDescription* child = element.GetChild(i)) WalkKeys(*child, dialogTable, where, checked);
}

// The windows are found by scanning the resource files for their headers, not from a list, so a
// new window under data/Dialog is covered without an edit here. The scan only yields names; the
// objects themselves come from the factory.
TEST(ContentStrings, EveryWindowsKeysAreInTheirTables) {
    Object::ExternalFactory& factory = *Object::ExternalFactory::_singleton;
    factory.SetLoadBit(-1);
    factory.Clean();
    const std::filesystem::path root = TestData::Path("../../data");
    factory.SetSearchDirectories({System::String(root.string().c_str())});
    factory.SetQuiet(true);
    // Matches a header at the very start of a line with its brace on that same line. "Dialog {"
    // leaves group 2 unmatched, "Dialog missing {" puts "missing" in it, and "DialogPart {" does
    // not match. An indented header, or one with the brace on the next line, would not be seen.
    const std::regex header(R"(^Dialog(\s+([A-Za-z_][A-Za-z0-9_]*))?\s*\{)");
    int32 windows = 0, checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Dialog")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".rsc") continue;
        // generic_string() gives forward slashes on Windows too, so the name has the form the
        // fixed paths above use.
        const std::string path = "Dialog/" + std::filesystem::relative(entry.path(), root / "Dialog").generic_string();
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            // The loop reads on after a match, since one file can hold several windows.
            if (!std::regex_search(line, m, header)) continue;
            // In Mod.rsc, "Dialog missing {" becomes "Dialog/Mod.rsc:missing", while an unnamed
            // header gives plain "Dialog/Mod.rsc".
            const std::string name = m[2].matched ? path + ":" + m[2].str() : path;
            auto* dialog = Object::Cast<UI::Dialog>(factory.FindOrLoad(System::String(name.c_str())));
            EXPECT_NE(dialog, nullptr) << name;
            // One window that fails to load must not end the scan, nor be walked through a null
            // pointer.
            if (!dialog) continue;
            ++windows;
            if (dialog->GetRoot()) WalkKeys(*dialog->GetRoot(), dialog->GetStringTable(), name, checked);
            // Templates are walked separately from the root, against the same window table.
            for (int32 i = 0; i < dialog->GetTemplateCount(); ++i)
                if (const UI::ElementDescription* t = dialog->GetTemplate(i)) WalkKeys(*t, dialog->GetStringTable(), name, checked);
        }
    }
    // Without these floors the test would pass with nothing checked, for example if the header
    // format changed and the pattern stopped matching. At least 41 windows and 51 keys are needed.
    EXPECT_GT(windows, 40);
    EXPECT_GT(checked, 50);
    factory.SetLoadBit(-1);
    factory.Clean();
    factory.SetQuiet(false);
}

}  // namespace
