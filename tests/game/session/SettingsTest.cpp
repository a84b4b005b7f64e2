// The game's own options in the settings store.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "game/session/GameSettings.h"
#include "io/Persistence.h"

namespace {

// Checks how GameSettings loads, clamps and saves its values through the IO::Persistence store,
// and which record Current gives. The store is static state shared by the tests, so the fixture
// empties it before and after each one and no stored key reaches the next. Values go in under the
// "Game" section, set directly or read from an ini file; Load on a fresh record then brings them
// into the fields the tests look at.
struct Settings : ::testing::Test {
    void SetUp() override { IO::Persistence::Clear(); }
    void TearDown() override { IO::Persistence::Clear(); }
};

}  // namespace

TEST_F(Settings, EmptyStoreKeepsDefaultsAndSaveWritesEveryKey) {
    GameSettings settings;
    ASSERT_TRUE(settings.Load());
    EXPECT_EQ(settings.uiScale, 100);
    EXPECT_EQ(settings.autosaveInterval, 1);
    EXPECT_FALSE(settings.showCelcius);
    EXPECT_EQ(settings.lastClimate, 1);
    EXPECT_EQ(settings.lastStart, 1);
    settings.Save();
    // The store began empty and the test sets no key itself, so a key found below was written from
    // the record, though its fields still hold their defaults.
    const char* keys[] = {"UIScale", "AutosaveInterval", "StatusIconOpacity", "StatusIconEnable", "StatusIconScale",
                          "EdgeScroll", "ShowCelcius", "ShowWeather", "AutoSlow", "AutoPause", "LastOption",
                          "LastTerrain", "LastMapSize", "LastClimate", "LastStart", "LastDisaster"};
    for (const char* key : keys) {
        System::String value;
        EXPECT_TRUE(IO::Persistence::Get("Game", key, value)) << key;
    }
}

TEST_F(Settings, StoredValuesAreReadAndClampedToSaneRanges) {
    struct Case {
        const char* key;
        int32 stored;
        // A pointer to member lets one loop check a different field for each row.
        int32 GameSettings::*field;
        int32 expected;
    };
    // Out-of-range scales and opacities move to the nearest limit: an opacity of 250 gives 100,
    // and -3 gives 0. The autosave interval differs: 0 to 7 are kept, while 8 and -1 both become
    // AutosaveOff.
    const Case cases[] = {
        {"UIScale", 150, &GameSettings::uiScale, 150},
        {"UIScale", 0, &GameSettings::uiScale, GameSettings::MinUIScale},
        {"UIScale", -40, &GameSettings::uiScale, GameSettings::MinUIScale},
        {"UIScale", 100000, &GameSettings::uiScale, GameSettings::MaxUIScale},
        {"AutosaveInterval", 0, &GameSettings::autosaveInterval, 0},
        {"AutosaveInterval", 7, &GameSettings::autosaveInterval, 7},
        {"AutosaveInterval", 8, &GameSettings::autosaveInterval, GameSettings::AutosaveOff},
        {"AutosaveInterval", -1, &GameSettings::autosaveInterval, GameSettings::AutosaveOff},
        {"StatusIconOpacity", 250, &GameSettings::statusIconOpacity, 100},
        {"StatusIconOpacity", -3, &GameSettings::statusIconOpacity, 0},
        {"StatusIconScale", 0, &GameSettings::statusIconScale, GameSettings::MinStatusIconScale},
        {"LastMapSize", -2, &GameSettings::lastMapSize, 0},
        {"LastTerrain", 1 << 30, &GameSettings::lastTerrain, GameSettings::MaxChoiceIndex},
        {"LastClimate", 3, &GameSettings::lastClimate, 3},
    };
    for (const Case& c : cases) {
        // Several rows share a key, and without this the values of earlier rows would still be
        // stored when the next one loads.
        IO::Persistence::Clear();
        IO::Persistence::Set("Game", c.key, c.stored);
        GameSettings settings;
        settings.Load();
        EXPECT_EQ(settings.*c.field, c.expected) << c.key << " = " << c.stored;
    }
    GameSettings settings;
    settings.uiScale = 150;
    EXPECT_FLOAT_EQ(settings.GetInterfaceScale(), 1.5f);
    // The interval is a choice, not a number of minutes: 0 means every minute, and only
    // AutosaveOff gives 0 minutes.
    settings.autosaveInterval = 0;
    EXPECT_EQ(settings.GetAutosaveMinutes(), 1);
    settings.autosaveInterval = GameSettings::AutosaveOff;
    EXPECT_EQ(settings.GetAutosaveMinutes(), 0);
}

TEST_F(Settings, AHandEditedFileLoadsWhatItCanAndClampsTheRest) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("steading-settings-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "settings.ini";
    {
        // The stream lives in its own block so that it is flushed and closed before ReadSettings
        // opens the file.
        std::ofstream out(file);
        out << "[Game]\nUIScale = 0\nShowCelcius = true\nEdgeScroll = false\nAutoSlow = maybe\n"
               "this line is not a setting\nStatusIconScale = 9999\n";
    }
    const System::String previous = IO::Persistence::GetFileName();
    IO::Persistence::SetFileName(file.string());
    ASSERT_TRUE(IO::Persistence::ReadSettings());
    GameSettings settings;
    settings.Load();
    // The file name outlives the test, so the earlier one goes back before the directory is
    // removed.
    IO::Persistence::SetFileName(previous);
    std::filesystem::remove_all(dir);

    EXPECT_EQ(settings.uiScale, GameSettings::MinUIScale);
    EXPECT_TRUE(settings.showCelcius);
    EXPECT_FALSE(settings.edgeScroll);
    EXPECT_TRUE(settings.autoSlow);   // not a bool: the default stays
    EXPECT_EQ(settings.statusIconScale, GameSettings::MaxStatusIconScale);
}

TEST_F(Settings, CurrentGivesDefaultsUntilARecordIsPublished) {
    EXPECT_EQ(GameSettings::Current().uiScale, 100);
    GameSettings published;
    published.autoSlow = false;
    GameSettings::SetCurrent(&published);
    EXPECT_FALSE(GameSettings::Current().autoSlow);
    // Null withdraws the local record while it still exists, and Current falls back to the
    // defaults, where autoSlow is true.
    GameSettings::SetCurrent(nullptr);
    EXPECT_TRUE(GameSettings::Current().autoSlow);
}
