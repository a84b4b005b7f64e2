/*
 * Gives a test its own files and environment for as long as an object lives. TempDir makes a
 * directory, turns relative names into paths inside it and deletes the tree when destroyed;
 * ScopedEnv saves a variable, changes it and puts it back. Objects in one scope are undone in
 * reverse order.
 */
#pragma once
// A fresh directory under /tmp for one test, removed afterwards.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char pattern[] = "/tmp/steading-io-XXXXXX";
        const char* made = mkdtemp(pattern);
        m_path = made ? made : "/tmp/steading-io-fallback";
    }
    ~TempDir() {
        // The overload with an error code reports failure without throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& rel) const { return m_path + "/" + rel; }

    void Write(const std::string& rel, const std::string& text) const {
        std::filesystem::path p = *this / rel;
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of the statement, so the text can be read as soon
        // as Write returns. Binary mode keeps line endings as given.
        std::ofstream(p, std::ios::binary) << text;
    }
    std::string Read(const std::string& rel) const {
        std::ifstream in(*this / rel, std::ios::binary);
        // A file that cannot be opened reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string m_path;
};

// Sets an environment variable for the scope of a test, then restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        const char* old = std::getenv(name);
        // Tells a variable that was unset from one that was set to nothing.
        m_had = old != nullptr;
        // Copied before setenv, which may invalidate the pointer from getenv.
        if (old) m_old = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_had) setenv(m_name.c_str(), m_old.c_str(), 1);
        else unsetenv(m_name.c_str());
    }

private:
    std::string m_name, m_old;
    bool m_had = false;
};
