// The global record: resources found by path and type, the 50 input bindings, key names and
// town names.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TestResources.h"
#include "game/data/DataLimits.h"
#include "game/session/GlobalData.h"
#include "input/Configuration.h"
#include "input/KeyMap.h"
#include "io/Persistence.h"
#include "object/ExternalFactory.h"
#include "system/Random.h"
#include "ui/StringTable.h"

namespace {

using GlobalDataTest = TestResources::FreshResources;

}  // namespace

TEST(InputBindings, FiftyInIdOrderAsTheGameTestsThem) {
    const InputBinding* bindings = GetInputBindings();
    std::set<std::string> names;
    for (int32 i = 0; i < InputBindingCount; ++i) {
        EXPECT_EQ(bindings[i].id, i);
        names.insert(bindings[i].name);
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
}

TEST(InputBindings, RegisteringTwiceLeavesTheSameEntries) {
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
    EXPECT_FALSE(keys.IsRegistered(InputBindingCount));
}

TEST_F(GlobalDataTest, BindingNamesComeFromTheKeyNamesTable) {
    struct Case {
        int32 device, code;
        const char* key;
    };
    const Case cases[] = {{2, 12, "Mouse12"}, {1, 39, "Keyboard39"}, {0, 3, "Gamepad3"}, {-1, 5, "Unbound"},
                          {7, 1, "Unbound"}};
    for (const Case& c : cases) EXPECT_EQ(GlobalData::GetBindingKey(c.device, c.code), c.key);

    // Without a resource list every field stays null and every lookup answers null.
    GlobalData data;
    EXPECT_EQ(GlobalData::Get(), &data);
    data.Load(nullptr);
    EXPECT_EQ(data.GetCursor(0), nullptr);
    EXPECT_EQ(data.GetSound(SoundWarning), nullptr);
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
    for (int i = 0; i < 5; ++i) EXPECT_EQ(GenerateTownName(random, 10), "Greenville");
}
