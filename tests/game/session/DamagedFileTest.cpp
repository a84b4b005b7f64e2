// Saved towns with one value changed, run through the program as `--load F --months 1 --save
// out.sav` would: each is refused with a message naming the field and writes nothing, or plays the
// month and writes a save that loads again, as its row says. A save the program writes is never
// one it refuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "backend/headless/HeadlessBackend.h"
#include "game/session/RunGame.h"
#include "system/Application.h"

namespace {

class DamagedFile : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = SessionTest::ScratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        setenv("STEADING_SAVE_DIR", (m_dir + "/save").c_str(), 1);
        setenv("STEADING_CONFIG_DIR", (m_dir + "/config").c_str(), 1);
        setenv("STEADING_DATA_DIR", TestData::Path("../../data").c_str(), 1);
        m_backend.Install();
        System::Application::ResetQuit();
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    int Run(const RunOptions& options, RunReport& report) {
        const int code = RunGame(nullptr, options, &report);
        System::Application::ResetQuit();
        return code;
    }

    Headless::HeadlessBackend m_backend;
    std::string m_dir;
};

// Whether the folder holds no file.
bool WroteNothing(const std::string& dir) {
    std::error_code error;
    if (!std::filesystem::exists(dir, error)) return true;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, error))
        if (entry.is_regular_file()) return false;
    return true;
}

}  // namespace

TEST_F(DamagedFile, EachIsRefusedNamingItsFieldOrPlaysAndSavesWhatLoads) {
    struct Case {
        const char* file;
        bool loads;
        // Refused: each part must be in the message.
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {"damaged/lesson-step-minus-one.sav", false, {"cannot load", "stepIndex", "-1, not 0 to"}},
        {"damaged/cell-names-an-animal.sav", false, {"cannot load", "occupant: names Template/Animal/Deer.rsc"}},
        // Its clock stops inside the range the load accepts: the month plays and saves.
        {"damaged/clock-near-its-limit.sav", true, {}},
        {"damaged/town-list-names-a-pile.sav", false,
         {"cannot load", "town registry block: zones (Template/Building/", "names Template/", "which is no zone"}},
        {"damaged/crop-tile-empty-keeps-its-plant.sav", false,
         {"cannot load", "tiles: tile ", "plant: a tile saved as empty (2) names Template/"}},
        {"damaged/storage-listed-twice.sav", false,
         {"cannot load", "storages: entry 2: names Template/Building/Storehouse.rsc (entity ", "listed already at entry 0"}},
        {"damaged/entity-clock-near-its-limit.sav", false,
         {"cannot load", "entity block: clock: ", "the longest game"}},
        {"damaged/work-clock-near-its-limit.sav", false, {"cannot load", "jobs block: workClock: ", "the longest game"}},
        {"damaged/pickup-site-names-a-deer.sav", false,
         {"cannot load", "(Pickup): site names Template/Animal/Deer.rsc (entity ", "which is no pile of goods"}},
        {"damaged/hunting-spot-names-a-home.sav", false,
         {"cannot load", "citizen ", ": actions: group ", "huntingSpot: names Template/Building/Cottage.rsc (entity ",
          "which is no hunting place"}},
        {"damaged/partners-who-are-kin.sav", false,
         {"cannot load", "citizen Melia (kin id 3) and citizen Christan (kin id 17): partners who are kin (a parent and its child)"}},
        {"damaged/father-past-the-next-kin-id.sav", false,
         {"cannot load", "town registry block: citizens: citizen Cuthbertie (kin id 32): father 33 is not below the next kin id 33"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string out = m_dir + "/out.sav";
        std::filesystem::remove(out);
        RunOptions options;
        options.headless = true;
        options.loadFile = TestData::Path(c.file);
        options.months = 1;
        options.timed = true;
        options.saveFile = out;
        RunReport report;
        const int code = Run(options, report);
        if (!c.loads) {
            EXPECT_EQ(code, 1) << "loaded and played";
            for (const std::string& part : c.says) EXPECT_NE(report.error.find(part), std::string::npos) << report.error;
            EXPECT_FALSE(std::filesystem::exists(out)) << "a refused town writes nothing";
            EXPECT_TRUE(WroteNothing(m_dir + "/save")) << "a refused town writes nothing";
            continue;
        }
        ASSERT_EQ(code, 0) << "refused: " << report.error;
        // What it wrote loads again and plays on.
        RunOptions again;
        again.headless = true;
        again.loadFile = out;
        again.months = 1;
        again.timed = true;
        again.hash = true;
        RunReport reloaded;
        EXPECT_EQ(Run(again, reloaded), 0) << reloaded.error;
    }
}
