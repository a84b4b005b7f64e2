#pragma once
// A test's own folders for the program: saves and settings in a fresh folder, and a copy of the
// game's content under data/ that the test may damage before it runs rsccheck or the game on it.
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
#include <utility>

#include "backend/headless/HeadlessBackend.h"
#include "system/Application.h"

class ContentFolder : public ::testing::Test {
protected:
    explicit ContentFolder(const char* name) : m_name(name) {}

    void SetUp() override {
        m_dir = (std::filesystem::temp_directory_path() / (m_name + "_" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir + "/config");
        setenv("STEADING_SAVE_DIR", (m_dir + "/save").c_str(), 1);
        setenv("STEADING_CONFIG_DIR", (m_dir + "/config").c_str(), 1);
        m_backend.Install();
        System::Application::ResetQuit();
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // A copy of the content the test may damage, made the game's data folder.
    std::string CopyContent() {
        const std::string data = m_dir + "/data";
        std::filesystem::remove_all(data);
        std::filesystem::copy(STEADING_SOURCE_DIR "/data", data, std::filesystem::copy_options::recursive);
        setenv("STEADING_DATA_DIR", data.c_str(), 1);
        return data;
    }

    // Replaces the first "from" in the file with "to".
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

    Headless::HeadlessBackend m_backend;
    std::string m_name;
    std::string m_dir;
};
