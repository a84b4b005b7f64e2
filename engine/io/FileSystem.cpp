#include "io/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "io/FileStream.h"

namespace IO {

namespace fs = std::filesystem;

namespace {

const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

System::String Trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return System::String(std::move(path));
}

System::String Home() {
    const char* home = Env("HOME");
    return home ? Trimmed(home) : System::String(".");
}

// The tree this file was compiled from: <source>/engine/io/FileSystem.cpp.
System::String BuiltSourceDirectory() {
    std::string file = __FILE__;
    const std::string tail = "engine/io/FileSystem.cpp";
    if (file.size() > tail.size() && file.ends_with(tail)) return Trimmed(file.substr(0, file.size() - tail.size()));
    return System::String(".");
}

}  // namespace

System::String FileSystem::GetSourceDirectory() {
    if (const char* dir = Env("STEADING_SOURCE_DIR")) return Trimmed(dir);
    return BuiltSourceDirectory();
}

System::String FileSystem::GetDataDirectory() {
    if (const char* dir = Env("STEADING_DATA_DIR")) return Trimmed(dir);
    if (IsDirectory("data")) {
        std::error_code ec;
        fs::path absolute = fs::absolute("data", ec);
        return ec ? System::String("data") : System::String(absolute.generic_string());
    }
    return GetSourceDirectory() + "/data";
}

System::String FileSystem::GetSaveDirectory() {
    if (const char* dir = Env("STEADING_SAVE_DIR")) return Trimmed(dir);
    if (const char* xdg = Env("XDG_DATA_HOME")) return Trimmed(xdg) + "/steading";
    return Home() + "/.local/share/steading";
}

System::String FileSystem::GetConfigDirectory() {
    if (const char* dir = Env("STEADING_CONFIG_DIR")) return Trimmed(dir);
    if (const char* xdg = Env("XDG_CONFIG_HOME")) return Trimmed(xdg) + "/steading";
    return Home() + "/.config/steading";
}

std::string FileSystem::NativePath(const System::String& path) {
    std::string native = path.str();
    for (char& c : native)
        if (c == '\\') c = '/';
    return native;
}

bool FileSystem::Exists(const System::String& path) {
    std::error_code ec;
    return fs::exists(NativePath(path), ec);
}

bool FileSystem::IsDirectory(const System::String& path) {
    std::error_code ec;
    return fs::is_directory(NativePath(path), ec);
}

bool FileSystem::IsInside(const System::String& dir, const System::String& path) {
    std::error_code ec;
    fs::path base = fs::canonical(dir.IsEmpty() ? std::string(".") : NativePath(dir), ec);
    if (ec) return false;
    fs::path target = fs::canonical(NativePath(path), ec);
    if (ec) return false;
    auto [b, t] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    return b == base.end() && t != target.end();
}

bool FileSystem::ReadFile(const System::String& path, std::vector<uint8>& bytes, System::String* error) {
    bytes.clear();
    FileStream file(path, Direction::Read);
    if (!file.HasFailed()) {
        bytes.resize(static_cast<size_t>(file.GetSize()));
        if (bytes.empty() || file.ReadBytes(bytes.data(), bytes.size())) return true;
    }
    bytes.clear();
    if (error) *error = file.GetError();
    return false;
}

bool FileSystem::ReadTextFile(const System::String& path, std::string& text, System::String* error) {
    std::vector<uint8> bytes;
    bool ok = ReadFile(path, bytes, error);
    text.assign(bytes.begin(), bytes.end());
    return ok;
}

bool FileSystem::WriteFileAtomic(const System::String& path, const void* data, size_t size, System::String* error) {
    auto fail = [&](const char* what) {
        if (error) *error = path + ": " + what + ": " + std::strerror(errno);
        return false;
    };
    fs::path target(NativePath(path));
    if (target.has_parent_path() && !CreateDirectories(target.parent_path().string()))
        return fail("cannot create the directory");

    std::string temp = target.string() + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create the temporary file");
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int saved = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            errno = saved;
            return fail("cannot write");
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        int saved = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        errno = saved;
        return fail("cannot flush");
    }
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        return fail("cannot close");
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return fail("cannot replace the file");
    }
    // The rename itself reaches the disk with the directory.
    std::string dir = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool FileSystem::RemoveFile(const System::String& path) {
    std::error_code ec;
    return fs::remove(NativePath(path), ec) && !ec;
}

std::vector<System::String> FileSystem::ListFiles(const System::String& dir, bool recursive) {
    std::vector<System::String> files;
    std::error_code ec;
    fs::path root(NativePath(dir));
    if (!fs::is_directory(root, ec)) return files;
    auto add = [&](const fs::directory_entry& entry) {
        std::error_code e;
        if (entry.is_regular_file(e)) files.emplace_back(entry.path().lexically_relative(root).generic_string());
    };
    if (recursive) {
        for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            add(*it);
    } else {
        for (auto it = fs::directory_iterator(root, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
            add(*it);
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<System::String> FileSystem::ListDirectories(const System::String& dir) {
    std::vector<System::String> dirs;
    std::error_code ec;
    for (auto it = fs::directory_iterator(NativePath(dir), ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code e;
        if (it->is_directory(e)) dirs.emplace_back(it->path().filename().string());
    }
    std::sort(dirs.begin(), dirs.end());
    return dirs;
}

bool FileSystem::CreateDirectories(const System::String& path) {
    if (path.IsEmpty()) return true;
    std::error_code ec;
    fs::create_directories(NativePath(path), ec);
    return fs::is_directory(NativePath(path), ec);
}

}  // namespace IO
