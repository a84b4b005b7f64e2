// The global record: resources found by path and type, the input bindings, key names and town
// names.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "TestResources.h"
#include "game/data/DataLimits.h"
#include "game/session/GlobalData.h"
#include "input/Configuration.h"
#include "input/KeyCodes.h"
#include "input/KeyMap.h"
#include "io/Persistence.h"
#include "object/ExternalFactory.h"
#include "system/Random.h"
#include "ui/StringTable.h"

namespace {

using GlobalDataTest = TestResources::FreshResources;

}  // namespace

// Checks the table of default input bindings, its registration into the live key map with and
// without stored settings, and the lookups of global data and town names. Registration takes no
// arguments: it works on the current Configuration and on the settings last read, so the tests
// prepare both before calling it. The settings are shared by the whole process and are cleared
// where a test needs the plain defaults.
TEST(InputBindings, InIdOrderAsTheGameTestsThem) {
    const InputBinding* bindings = GetInputBindings();
    // A repeated name would make the set smaller than the table, which the size check below
    // catches.
    std::set<std::string> names;
    for (int32 i = 0; i < InputBindingCount; ++i) {
        EXPECT_EQ(bindings[i].id, i);
        names.insert(bindings[i].name);
        // The flag is off just for mouse bindings with ids 0 to 4; the search for doubled keys
        // further down skips those.
        EXPECT_EQ(bindings[i].flag, !(bindings[i].device == DeviceMouse && i <= 4)) << i;
    }
    EXPECT_EQ(names.size(), size_t(InputBindingCount));
    EXPECT_STREQ(bindings[4].name, "MouseWheel");
    EXPECT_EQ(bindings[4].code, 12);
    for (int32 k = 0; k < 9; ++k) {
        EXPECT_EQ(bindings[24 + k].code, k + 1);
        EXPECT_EQ(bindings[35 + k].code, 14 + k);
    }
    EXPECT_STREQ(bindings[InputScreenshotNoUI].name, "ScreenshotNoUI");
    EXPECT_EQ(bindings[44].code, 13);
    EXPECT_EQ(bindings[49].code, 24);
    EXPECT_STREQ(bindings[InputSlower].name, "Slower");
    EXPECT_STREQ(bindings[InputFaster].name, "Faster");

    // No key presses two inputs by default.
    std::set<std::pair<int32, int32>> keys;
    for (int32 i = 0; i < InputBindingCount; ++i) {
        if (bindings[i].flag) {
            // Device and code are compared as a pair, since the same number on two devices is no
            // clash. The second member of insert's result is false when the pair was already
            // there.
            EXPECT_TRUE(keys.insert({bindings[i].device, bindings[i].code}).second) << bindings[i].name;
        }
    }
}

// A settings file of the version before the speed keys, as it wrote them: every binding it names
// comes back, the speed keys take their defaults, and one the player had given away stays away.
TEST(InputBindings, ASettingsFileFromBeforeTheSpeedKeysLoads) {
    // The process id keeps test runs going on side by side out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("steading_bindings_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "settings.ini").string();
    // The settings file name is global, so it is kept here and put back at the end for later
    // tests.
    const System::String oldName = IO::Persistence::GetFileName();
    IO::Persistence::SetFileName(System::String(file.c_str()));
    Input::Configuration configuration;
    const InputBinding* bindings = GetInputBindings();
    for (const bool periodTaken : {false, true}) {
        SCOPED_TRACE(periodTaken ? "Period given to Zoom in" : "the defaults");
        {
            // The stream closes at the end of this scope, which puts the text on disk before
            // ReadSettings opens the file.
            std::ofstream out(file, std::ios::trunc);
            out << "[Input]\n";
            // Stopping at InputSlower leaves the speed keys out of the file, which holds only as
            // long as the ids that came later stay behind it.
            for (int32 i = 0; i < InputSlower; ++i) {
                const bool zoom = periodTaken && i == InputZoomIn;
                // Each line holds two slots as device:code pairs; -1:-1 leaves the second one
                // empty.
                out << "Bind." << bindings[i].name << " = " << bindings[i].device << ":"
                    << (zoom ? int32(Input::KeyPeriod) : bindings[i].code) << ",-1:-1\n";
            }
        }
        ASSERT_TRUE(IO::Persistence::ReadSettings());
        // Registration comes after reading, so that stored bindings can take the place of the
        // defaults.
        RegisterInputBindings();
        const Input::KeyMap& keys = configuration.GetKeyMap();
        for (int32 i = 0; i < InputSlower; ++i) {
            if (i != InputZoomIn) {
                EXPECT_EQ(keys.GetInputForId(i, 0), bindings[i].code) << bindings[i].name;
            }
        }
        EXPECT_EQ(keys.GetInputForId(InputZoomIn, 0), periodTaken ? int32(Input::KeyPeriod) : bindings[InputZoomIn].code);
        EXPECT_EQ(keys.GetInputForId(InputSlower, 0), int32(Input::KeyComma));
        // A stored binding wins over a default: once Zoom in holds the period, Faster gets no key
        // (-1) instead of sharing it.
        EXPECT_EQ(keys.GetInputForId(InputFaster, 0), periodTaken ? -1 : int32(Input::KeyPeriod));
        // Looking from the key back to the input shows who answers to the period: Zoom in if it
        // was given away, otherwise Faster.
        EXPECT_EQ(keys.GetIdForDeviceInput(DeviceKeyboard, Input::KeyPeriod), periodTaken ? InputZoomIn : InputFaster);
    }
    IO::Persistence::Clear();
    IO::Persistence::SetFileName(oldName);
    std::filesystem::remove_all(dir);
}

TEST(InputBindings, RegisteringTwiceLeavesTheSameEntries) {
    // Settings left by another test could replace defaults, and the comparison with the table
    // below would fail.
    IO::Persistence::Clear();
    Input::Configuration configuration;
    ASSERT_EQ(Input::Configuration::Get(), &configuration);
    RegisterInputBindings();
    const System::String first = configuration.GetKeyMap().SaveToText();
    RegisterInputBindings();
    EXPECT_EQ(configuration.GetKeyMap().SaveToText(), first);
    Input::KeyMap& keys = configuration.GetKeyMap();
    for (int32 i = 0; i < InputBindingCount; ++i) {
        ASSERT_TRUE(keys.IsRegistered(i)) << i;
        EXPECT_EQ(keys.GetName(i), GetInputBindings()[i].name);
        EXPECT_EQ(keys.GetDeviceForId(i, 0), GetInputBindings()[i].device);
        EXPECT_EQ(keys.GetInputForId(i, 0), GetInputBindings()[i].code);
    }
    // Ids start at 0, so the count itself is the first id that must not be registered.
    EXPECT_FALSE(keys.IsRegistered(InputBindingCount));
}

TEST_F(GlobalDataTest, BindingNamesComeFromTheKeyNamesTable) {
    struct Case {
        int32 device, code;
        const char* key;
    };
    // A known device gives its name followed by the code; the unknown devices -1 and 7 give the
    // same key whatever the code.
    const Case cases[] = {{2, 12, "Mouse12"}, {1, 39, "Keyboard39"}, {0, 3, "Gamepad3"}, {-1, 5, "Unbound"},
                          {7, 1, "Unbound"}};
    for (const Case& c : cases) EXPECT_EQ(GlobalData::GetBindingKey(c.device, c.code), c.key);

    // Without a resource list every field stays null and every lookup answers null.
    GlobalData data;
    // Constructing the object is enough to make it the current one.
    EXPECT_EQ(GlobalData::Get(), &data);
    data.Load(nullptr);
    EXPECT_EQ(data.GetCursor(0), nullptr);
    EXPECT_EQ(data.GetSound(SoundWarning), nullptr);
    // SoundCount is one past the last sound, so this checks that the index is tested before use.
    EXPECT_EQ(data.GetSound(SoundCount), nullptr);
    EXPECT_EQ(data.GetScenarioList(), nullptr);
}

TEST_F(GlobalDataTest, TownNamesEndInVilleAndFallBackWithoutADatabase) {
    // Without the database: the default name, never a crash.
    System::Random random(1);
    EXPECT_EQ(GenerateTownName(random, 10), DataLimits::DefaultTownName);

    // tests/data/data/Game/Names/Cities.ndb makes only "Greenvill".
    F().SetSearchDirectories({System::String(TestData::Path("data"))});
    F().Clean();   // forget the failed lookup above
    // The database ends the name in "vill", so the closing "e" is added by GenerateTownName. Five
    // draws from a moving random state must agree, as there is only one name to make.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(GenerateTownName(random, 10), "Greenville");
}
