// Content values the town could not live with, each in a copy of the game's own content: a tick
// so short its catch-up loop never ends, a wildlife grid larger on the largest map than a save
// holds, a time longer than a saved timer keeps. rsccheck and the game both refuse each, naming
// the file and the field, rather than hang or play a town that can never be saved.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "backend/headless/HeadlessBackend.h"
#include "game/session/RunGame.h"
#include "system/Application.h"

namespace fs = std::filesystem;

namespace {

class ContentLimit : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = (fs::temp_directory_path() / ("steading_content_limit_" + std::to_string(::getpid()))).string();
        fs::remove_all(m_dir);
        fs::create_directories(m_dir + "/config");
        setenv("STEADING_SAVE_DIR", (m_dir + "/save").c_str(), 1);
        setenv("STEADING_CONFIG_DIR", (m_dir + "/config").c_str(), 1);
        m_backend.Install();
        System::Application::ResetQuit();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string CopyContent() {
        const std::string data = m_dir + "/data";
        fs::remove_all(data);
        fs::copy(STEADING_SOURCE_DIR "/data", data, fs::copy_options::recursive);
        setenv("STEADING_DATA_DIR", data.c_str(), 1);
        return data;
    }
    static void Replace(const std::string& file, const std::string& from, const std::string& to) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        const size_t at = s.find(from);
        ASSERT_NE(at, std::string::npos) << file << ": " << from;
        s.replace(at, from.size(), to);
        std::ofstream(file, std::ios::trunc) << s;
    }

    // rsccheck over the folder: its exit status and all it wrote.
    static std::pair<int, std::string> RscCheck(const std::string& data) {
        const std::string command = std::string("\"") + STEADING_RSCCHECK + "\" \"" + data + "\" 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        std::string out;
        if (!pipe) return {-1, out};
        std::array<char, 4096> buffer;
        size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
        const int status = ::pclose(pipe);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
    }

    // `--headless --new 1 --months 1`: its exit code, its error and what it wrote on stderr.
    static std::pair<int, std::string> Play() {
        RunOptions options;
        options.headless = true;
        options.newGame = true;
        options.seed = 1;
        options.months = 1;
        options.timed = true;
        RunReport report;
        ::testing::internal::CaptureStderr();
        const int code = RunGame(nullptr, options, &report);
        System::Application::ResetQuit();
        const std::string all = ::testing::internal::GetCapturedStderr();
        return {code, report.error + "\n" + all};
    }

    Headless::HeadlessBackend m_backend;
    std::string m_dir;
};

}  // namespace

TEST_F(ContentLimit, ValuesTheTownCannotKeepAreRefusedNamingFileAndField) {
    struct Case {
        const char* name;
        const char* file;
        const char* from;
        const char* to;
        const char* field;
    };
    const Case cases[] = {
        {"a health tick that never ends its loop", "Template/Citizen.rsc", "healthTick = 6", "healthTick = 0.0000001",
         "healthTick"},
        {"a health tick past a saved clock", "Template/Citizen.rsc", "healthTick = 6", "healthTick = 1e9", "healthTick"},
        {"a happiness tick that never ends its loop", "Template/Citizen.rsc", "clothingWear = 24",
         "clothingWear = 24\n    happinessTick = 1e-12", "happinessTick"},
        {"a wildlife grid over what a save holds", "Template/Wildlife/DeerRange.rsc", "population {\n",
         "population {\n    cellSize = 1\n", "cellSize"},
        {"a grave that outlasts a saved timer", "Template/Building/Grave.rsc", "lifetimeMonths = 60",
         "lifetimeMonths = 1e12", "lifetimeMonths"},
        {"a grave's spread past a saved timer", "Template/Building/Grave.rsc", "lifetimeSpreadMonths = 12",
         "lifetimeSpreadMonths = 1e12", "lifetimeSpreadMonths"},
        {"an outbreak check that never ends its loop", "Template/Disaster/Murrain.rsc", "checkMonths = 1",
         "checkMonths = 1e-9", "checkMonths"},
        {"a blight's kill clock that never ends its loop", "Template/Disaster/Blight.rsc", "killMonths = 0.5",
         "killMonths = 1e-9", "killMonths"},
        {"a tree's spawning wait that never ends its loop", "Template/Nature/Oak.rsc", "growthMonths = 96.0",
         "growthMonths = 1e-9", "growthMonths"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string data = CopyContent();
        Replace(data + "/" + c.file, c.from, c.to);
        const std::string names = std::string(c.file) + ":";
        const std::string field = std::string(c.field);

        const auto [checkCode, checked] = RscCheck(data);
        EXPECT_EQ(checkCode, 1) << checked;
        const size_t at = checked.find(names);
        ASSERT_NE(at, std::string::npos) << checked;
        EXPECT_NE(checked.substr(at, checked.find('\n', at) - at).find(field), std::string::npos) << checked;

        const auto [code, said] = Play();
        EXPECT_EQ(code, 1) << said;
        const size_t line = said.find(names);
        ASSERT_NE(line, std::string::npos) << said;
        EXPECT_NE(said.substr(line, said.find('\n', line) - line).find(field), std::string::npos) << said;
    }
}
