// Every place the game reads a file from, holding what cannot be read as one: a FIFO (whose open
// would wait for a writer for ever), a link to /dev/zero (endless), a folder, and a regular file
// one byte past its kind's bound. The real program answers each at once, naming the file and why:
// a save, a mod's or the data's resource file is refused (exit 1); settings, achievements, the mod
// list and a mod's description are passed over with a warning and the game goes on (exit 0).
// rsccheck over a data folder holding one refuses it too. A run that hangs is killed at the
// harness's timeout and fails.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "io/IOLimits.h"

namespace fs = std::filesystem;

namespace {

// Far beyond what any row takes (well under a second in a release build): only a hang reaches it.
constexpr auto HangTimeout = std::chrono::seconds(120);

struct Outcome {
    bool finished = false;
    int code = -1;
    std::string output;   // stdout and stderr together
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// Starts program with args and the environment given on top of this one, its output to a file.
pid_t StartProgram(const std::string& program, const std::vector<std::string>& args, const Environment& env,
                   const std::string& outputFile) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    const int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) ::_exit(127);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::close(out);
    // Nor may it wait on the test's own input.
    const int null = ::open("/dev/null", O_RDONLY);
    if (null >= 0) ::dup2(null, 0);
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

// Waits for a started program until the deadline, then kills it.
Outcome FinishProgram(pid_t pid, std::chrono::steady_clock::time_point deadline, const std::string& outputFile) {
    Outcome outcome;
    int status = 0;
    while (pid > 0) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            outcome.finished = true;
            outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(outputFile);
    std::stringstream text;
    text << in.rdbuf();
    outcome.output = text.str();
    return outcome;
}

enum class Odd { Fifo, DevZero, Folder, Oversize };

struct OddKind {
    Odd odd;
    const char* name;
    const char* says;   // what the refusal says after the path; the oversize one names the bound
};

const OddKind OddKinds[] = {
    {Odd::Fifo, "a FIFO", " is a FIFO, not a regular file"},
    {Odd::DevZero, "a link to /dev/zero", " is a character device, not a regular file"},
    {Odd::Folder, "a folder", " is a directory, not a regular file"},
    {Odd::Oversize, "a file past its bound", " is larger than "},
};

// Puts the odd thing at path; an oversize file is sparse, so it costs no disk.
void Make(const OddKind& kind, const fs::path& path, int64 bound) {
    fs::remove_all(path);
    fs::create_directories(path.parent_path());
    switch (kind.odd) {
    case Odd::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
    case Odd::DevZero: fs::create_symlink("/dev/zero", path); break;
    case Odd::Folder: fs::create_directories(path / "inside"); break;
    case Odd::Oversize:
        std::ofstream(path).put('#');
        fs::resize_file(path, static_cast<uintmax_t>(bound) + 1);
        break;
    }
}

}  // namespace

class UnreadableFile : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = (fs::temp_directory_path() / ("steading_unreadable_" + std::to_string(::getpid()))).string();
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string m_dir;
};

TEST_F(UnreadableFile, EachPlaceTheGameReadsAnswersAtOnceNamingTheFile) {
    // The four odd things of a place are tried side by side, each in a folder of its own with its
    // own copy of the content (the data rows put theirs in it).
    const std::string gameList = "Game/Game.rsc";
    struct Work {
        std::string root, save, config, mods, data;
    };
    std::vector<Work> works;
    for (size_t k = 0; k < std::size(OddKinds); ++k) {
        const std::string root = m_dir + "/" + std::to_string(k);
        works.push_back({root, root + "/save", root + "/config", root + "/save/Mods", root + "/data"});
        fs::create_directories(root);
        fs::copy(STEADING_SOURCE_DIR "/data", works.back().data, fs::copy_options::recursive);
    }
    struct Place {
        const char* name;
        std::function<std::string(const Work&)> path;   // where the odd thing goes
        int64 bound;                                     // its kind's
        std::string program;
        std::function<std::vector<std::string>(const Work&)> args;
        int code;                                        // the exit status
        bool mod = false;                                // whether it lies in an enabled mod
        bool folderToo = true;                           // whether a folder there is read at all
    };
    const auto newGame = [](const Work&) { return std::vector<std::string>{"--headless", "--new", "1", "--months", "0"}; };
    const std::vector<Place> places = {
        {"a save given to --load", [](const Work& w) { return w.root + "/town.sav"; }, IO::FileKinds::Save.maxBytes,
         STEADING_PROGRAM,
         [](const Work& w) { return std::vector<std::string>{"--headless", "--load", w.root + "/town.sav", "--months", "1"}; },
         1},
        {"settings.ini", [](const Work& w) { return w.config + "/settings.ini"; }, IO::FileKinds::Settings.maxBytes,
         STEADING_PROGRAM, newGame, 0},
        {"achievements.txt in a new game", [](const Work& w) { return w.save + "/achievements.txt"; },
         IO::FileKinds::Awards.maxBytes, STEADING_PROGRAM, newGame, 0},
        {"achievements.txt in a scenario", [](const Work& w) { return w.save + "/achievements.txt"; },
         IO::FileKinds::Awards.maxBytes, STEADING_PROGRAM,
         [](const Work&) { return std::vector<std::string>{"--headless", "--scenario", "1", "--months", "0"}; }, 0},
        {"mods.list", [](const Work& w) { return w.mods + "/mods.list"; }, IO::FileKinds::ModList.maxBytes,
         STEADING_PROGRAM, newGame, 0},
        {"a mod's description", [](const Work& w) { return w.mods + "/odd/mod.rsc"; },
         IO::FileKinds::Resource.maxBytes, STEADING_PROGRAM, newGame, 0, true},
        {"a mod's resource file", [&](const Work& w) { return w.mods + "/odd/" + gameList; },
         IO::FileKinds::Resource.maxBytes, STEADING_PROGRAM, newGame, 1, true},
        {"a resource file of the data", [&](const Work& w) { return w.data + "/" + gameList; },
         IO::FileKinds::Resource.maxBytes, STEADING_PROGRAM, newGame, 1},
        // A folder with a resource's name is a folder to rsccheck: it reads only what is not one.
        {"rsccheck over the data", [&](const Work& w) { return w.data + "/" + gameList; },
         IO::FileKinds::Resource.maxBytes, STEADING_RSCCHECK,
         [](const Work& w) { return std::vector<std::string>{w.data}; }, 1, false, false},
    };
    for (const Place& place : places) {
        std::vector<pid_t> running(works.size(), 0);
        for (size_t k = 0; k < works.size(); ++k) {
            const Work& w = works[k];
            if (OddKinds[k].odd == Odd::Folder && !place.folderToo) continue;
            fs::remove_all(w.save);
            fs::remove_all(w.config);
            fs::create_directories(w.save);
            fs::create_directories(w.config);
            if (place.mod) {
                fs::create_directories(w.mods + "/odd");
                std::ofstream(w.mods + "/mods.list") << "+ odd\n";
            }
            Make(OddKinds[k], place.path(w), place.bound);
            running[k] = StartProgram(place.program, place.args(w),
                                      {{"STEADING_DATA_DIR", w.data}, {"STEADING_SAVE_DIR", w.save},
                                       {"STEADING_CONFIG_DIR", w.config}, {"STEADING_MOD_DIR", ""}},
                                      w.root + "/output.txt");
        }
        const auto deadline = std::chrono::steady_clock::now() + HangTimeout;
        for (size_t k = 0; k < works.size(); ++k) {
            if (!running[k]) continue;
            const Work& w = works[k];
            const OddKind& kind = OddKinds[k];
            SCOPED_TRACE(std::string(place.name) + " as " + kind.name);
            const Outcome run = FinishProgram(running[k], deadline, w.root + "/output.txt");
            EXPECT_TRUE(run.finished) << "still running after the timeout: it waits on the file\n" << run.output;
            EXPECT_EQ(run.code, place.code) << run.output;
            const std::string says = place.path(w) + kind.says;
            EXPECT_NE(run.output.find(says), std::string::npos) << run.output;
            if (kind.odd == Odd::Oversize) {
                EXPECT_NE(run.output.find(says + std::to_string(place.bound) + " bytes"), std::string::npos) << run.output;
            }
            fs::remove_all(place.path(w));
            // What the data rows took away, back for the next place.
            if (!fs::exists(w.data + "/" + gameList))
                fs::copy_file(STEADING_SOURCE_DIR "/data/" + gameList, w.data + "/" + gameList);
        }
    }
}

// Settings are written back at the end of every run; where settings.ini was a FIFO or a link,
// the write replaces it with the settings file, and a FIFO or a link left at the temporary file's
// name neither holds the write nor sends it elsewhere.
TEST_F(UnreadableFile, SettingsAreWrittenBackOverAFifoOrALinkWithoutWaiting) {
    struct Case {
        const char* name;
        std::function<void(const std::string& settings, const std::string& elsewhere)> make;
    };
    const Case cases[] = {
        {"settings.ini a FIFO", [](const std::string& s, const std::string&) { ::mkfifo(s.c_str(), 0644); }},
        {"settings.ini a link to /dev/zero",
         [](const std::string& s, const std::string&) { fs::create_symlink("/dev/zero", s); }},
        {"the temporary file's name a FIFO",
         [](const std::string& s, const std::string&) { ::mkfifo((s + ".tmp").c_str(), 0644); }},
        {"the temporary file's name a link elsewhere",
         [](const std::string& s, const std::string& elsewhere) { fs::create_symlink(elsewhere, s + ".tmp"); }},
    };
    std::vector<pid_t> running;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string root = m_dir + "/" + std::to_string(i);
        fs::create_directories(root + "/config");
        std::ofstream(root + "/elsewhere.txt") << "untouched";
        cases[i].make(root + "/config/settings.ini", root + "/elsewhere.txt");
        running.push_back(StartProgram(STEADING_PROGRAM, {"--headless", "--new", "1", "--months", "0"},
                                       {{"STEADING_DATA_DIR", STEADING_SOURCE_DIR "/data"},
                                        {"STEADING_SAVE_DIR", root + "/save"},
                                        {"STEADING_CONFIG_DIR", root + "/config"}, {"STEADING_MOD_DIR", ""}},
                                       root + "/output.txt"));
    }
    const auto deadline = std::chrono::steady_clock::now() + HangTimeout;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const std::string root = m_dir + "/" + std::to_string(i);
        const std::string settings = root + "/config/settings.ini";
        const Outcome run = FinishProgram(running[i], deadline, root + "/output.txt");
        EXPECT_TRUE(run.finished) << "still running after the timeout: it waits on the file\n" << run.output;
        EXPECT_EQ(run.code, 0) << run.output;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(settings))) << "settings.ini is not the settings written";
        EXPECT_FALSE(fs::exists(fs::symlink_status(settings + ".tmp")));
        std::ifstream kept(root + "/elsewhere.txt");
        std::string text;
        std::getline(kept, text);
        EXPECT_EQ(text, "untouched");
    }
}
