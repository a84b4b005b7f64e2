// The program on damaged copies of the game's content and with a hand-edited settings file: what
// the game needs and cannot load ends the run with an error naming it, never an empty world; a
// stored choice the lists no longer have falls back with a warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "ContentFolder.h"
#include "game/session/RunGame.h"
#include "system/Application.h"

namespace fs = std::filesystem;

namespace {

class ContentFault : public ContentFolder {
protected:
    ContentFault() : ContentFolder("steading_content_fault") {}

    struct Outcome {
        int code = 0;
        std::string error;   // the run's own last word
        std::string first;   // the first line on stderr
        std::string all;
    };
    static Outcome Run(RunOptions options) {
        options.headless = true;
        options.hash = true;
        RunReport report;
        ::testing::internal::CaptureStderr();
        Outcome out;
        out.code = RunGame(nullptr, options, &report);
        System::Application::ResetQuit();
        out.all = ::testing::internal::GetCapturedStderr();
        out.error = report.error;
        out.first = out.all.substr(0, out.all.find('\n'));
        return out;
    }
    static RunOptions NewGame() {
        RunOptions options;
        options.newGame = true;
        options.seed = 4;
        return options;
    }

    static void CutShort(const std::string& file) { fs::resize_file(file, fs::file_size(file) / 2); }
};

}  // namespace

TEST_F(ContentFault, DamagedContentEndsTheRunNamingWhatDidNotLoad) {
    struct Case {
        const char* name;
        std::function<void(const std::string& data)> damage;
        const char* first;   // in the first line on stderr
        const char* error;   // in the run's error
    };
    const Case cases[] = {
        {"an empty data folder", [](const std::string& data) { fs::remove_all(data), fs::create_directories(data); },
         "Game/Global.rsc", "Game/Global.rsc"},
        {"a file cut short", [](const std::string& data) { CutShort(data + "/Template/Building/Well.rsc"); },
         "Template/Building/Well.rsc:", "Template/Building/Well.rsc:"},
        {"a bad number",
         [](const std::string& data) { Replace(data + "/Game/Disease/Cold.rsc", "spreadChance = 0.3", "spreadChance = 0.3.1"); },
         "Game/Disease/Cold.rsc:4:", "Game/Disease/Cold.rsc:4:"},
        {"a deleted file another names",
         [](const std::string& data) { fs::remove(data + "/Template/Building/Storehouse.rsc"); },
         "Template/Building/Storehouse.rsc", "Template/Building/Storehouse.rsc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.damage(CopyContent());
        const Outcome out = Run(NewGame());
        EXPECT_EQ(out.code, 1);
        EXPECT_NE(out.first.find(c.first), std::string::npos) << out.all;
        EXPECT_EQ(out.error.rfind("cannot start the new game: its content did not load: ", 0), 0u) << out.error;
        EXPECT_NE(out.error.find(c.error), std::string::npos) << out.error;
    }
}

// A save the intact content wrote, loaded over content that lost a template the town uses, is
// refused naming it rather than played on as another game.
TEST_F(ContentFault, AGoodSaveOverDamagedContentIsRefused) {
    const std::string data = CopyContent();
    RunOptions save = NewGame();
    save.saveFile = m_dir + "/town.sav";
    const Outcome saved = Run(save);
    ASSERT_EQ(saved.code, 0) << saved.all;

    CutShort(data + "/Template/Building/Cottage.rsc");
    RunOptions load;
    load.loadFile = save.saveFile;
    const Outcome out = Run(load);
    EXPECT_EQ(out.code, 1);
    EXPECT_NE(out.first.find("Template/Building/Cottage.rsc:"), std::string::npos) << out.all;
    EXPECT_NE(out.error.find("cannot load " + save.saveFile), std::string::npos) << out.error;
    EXPECT_NE(out.error.find("Template/Building/Cottage.rsc"), std::string::npos) << out.error;
}

// Stored choices past the end of their lists: the first of each is used, a warning names the key,
// and the game starts.
TEST_F(ContentFault, StoredChoicesOutsideTheirListsFallBackWithAWarning) {
    setenv("STEADING_DATA_DIR", STEADING_SOURCE_DIR "/data", 1);
    std::ofstream(m_dir + "/config/settings.ini") << "[Game]\nLastStart = 99\nLastTerrain = 7\nLastMapSize = 99\n";
    const Outcome out = Run(NewGame());
    EXPECT_EQ(out.code, 0) << out.all;
    for (const char* key : {"LastStart", "LastTerrain", "LastMapSize"})
        EXPECT_NE(out.all.find(std::string("warning: the settings' ") + key), std::string::npos) << out.all;
    EXPECT_EQ(out.all.find("--start"), std::string::npos) << out.all;
}
