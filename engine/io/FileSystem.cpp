/*
 * Finds the game's directories and does its file work: bounded reads, replacing writes, listings
 * and path checks. Each directory comes from its own environment variable first, then from
 * fallbacks. Paths pass through NativePath on their way to the system. Reading checks the path,
 * opens it, checks the descriptor again and then reads up to the kind's limit; writing fills a
 * temporary file beside the target and renames it into place. Failures come back as return values,
 * with a message where the caller passes an error string.
 */
#include "io/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace IO {

namespace fs = std::filesystem;

namespace {

// A variable set to nothing counts as unset, so the callers go on to their next fallback.
const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Drops trailing slashes so that callers can append "/name"; a lone "/" stays, as the root would
// otherwise become an empty path.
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
    // A __FILE__ of "/src/engine/io/FileSystem.cpp" gives "/src". A relative one equal to the tail
    // has nothing in front of it and gives ".".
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
        // Made absolute so the result still holds if the working directory changes later.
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

// Turns backslashes into slashes, so paths written either way name the same file.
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

// Both paths must exist, since canonical resolves links and ".." on disk; any error counts as not
// inside. An empty dir means the working directory.
bool FileSystem::IsInside(const System::String& dir, const System::String& path) {
    std::error_code ec;
    fs::path base = fs::canonical(dir.IsEmpty() ? std::string(".") : NativePath(dir), ec);
    if (ec) return false;
    fs::path target = fs::canonical(NativePath(path), ec);
    if (ec) return false;
    // Compares whole components, not characters: for base "/a/b", "/a/b/c" is inside, while
    // "/a/bc" differs at the second name. The base itself is not inside, because nothing of the
    // target is left over.
    auto [b, t] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    return b == base.end() && t != target.end();
}

namespace {

// What a path that is not a regular file is, for the message.
const char* EntryKind(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "something else";
}

System::String NotRegular(const System::String& path, mode_t mode) {
    return path + " is " + EntryKind(mode) + ", not a regular file";
}

System::String TooLarge(const System::String& path, const FileKind& kind) {
    return path + System::String::Format(" is larger than %lld bytes, the most %s may hold",
                                         static_cast<long long>(kind.maxBytes), kind.name);
}

// Reads errno, so it has to be called before anything else can change it.
System::String Failed(const System::String& path, const char* what) {
    return path + ": " + what + ": " + std::strerror(errno);
}

// Owns one descriptor and closes it on every way out of the scope; a copy would close it twice. A
// negative value from a failed open is held but not closed.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

bool FileSystem::ReadFile(const System::String& path, const FileKind& kind, std::vector<uint8>& bytes,
                          System::String* error) {
    bytes.clear();
    auto fail = [&](const System::String& why) {
        // Swapping with an empty vector gives the memory back, which clear would not.
        std::vector<uint8>().swap(bytes);
        if (error) *error = why;
        return false;
    };
    auto failErrno = [&](const char* what) { return fail(Failed(path, what)); };
    auto tooLarge = [&] { return fail(TooLarge(path, kind)); };
    // Looked at before it is opened: opening a FIFO waits for a writer, and a device may do
    // something of its own when opened.
    if (!IsReadable(path, kind, error)) return fail(error ? *error : System::String());
    // Without waiting, should it have become a FIFO since; the descriptor's own file is checked.
    Descriptor file(::open(NativePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) return failErrno("cannot open");
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) return failErrno("cannot read");
    if (!S_ISREG(info.st_mode)) return fail(NotRegular(path, info.st_mode));
    if (info.st_size > kind.maxBytes) return tooLarge();
    const int flags = ::fcntl(file.Get(), F_GETFL);
    // Non-blocking mode was only for the open; the reads below are to wait normally.
    if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return failErrno("cannot read");

    // One byte past the size it has now shows whether it grew meanwhile; it may, up to its bound.
    const size_t bound = static_cast<size_t>(kind.maxBytes);
    size_t done = 0;
    // For a file of 100 bytes the buffer is 101: the first read can bring 100, and the next has
    // room for one more and returns 0, the end, without growing the buffer.
    bytes.resize(static_cast<size_t>(info.st_size) + 1);
    for (;;) {
        if (done == bytes.size()) {
            // A full buffer beyond the bound proves the file too large. Otherwise it grows by 64
            // KiB, or to one byte past the bound, so read is never asked for zero bytes, which
            // would look like the end.
            if (done > bound) return tooLarge();
            bytes.resize(std::min(bound + 1, done + (size_t(1) << 16)));
        }
        const ssize_t n = ::read(file.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failErrno("cannot read");
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    if (done > bound) return tooLarge();
    bytes.resize(done);
    return true;
}

// Judges by type and size without opening, and follows links. Read permission only shows at the
// open, and the answer holds only for this moment, which is why ReadFile checks again.
bool FileSystem::IsReadable(const System::String& path, const FileKind& kind, System::String* error) {
    struct stat info {};
    System::String why;
    if (::stat(NativePath(path).c_str(), &info) != 0) why = Failed(path, "cannot open");
    else if (!S_ISREG(info.st_mode)) why = NotRegular(path, info.st_mode);
    else if (info.st_size > kind.maxBytes) why = TooLarge(path, kind);
    else return true;
    if (error) *error = why;
    return false;
}

bool FileSystem::ReadTextFile(const System::String& path, const FileKind& kind, std::string& text,
                              System::String* error) {
    std::vector<uint8> bytes;
    bool ok = ReadFile(path, kind, bytes, error);
    // The bytes are taken as they are, with no conversion. After a failed read they are empty, and
    // so is text.
    text.assign(bytes.begin(), bytes.end());
    return ok;
}

// Removes what a previous run left at the name; a link is removed itself, not its target. The
// caller owns the returned descriptor; -1 leaves the reason in errno.
int FileSystem::CreateTemporaryFile(const std::string& path) {
    // A folder at the name stays, and the exclusive create then fails on it.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT && errno != EISDIR && errno != EPERM) return -1;
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}

// Until the rename, the old file stays untouched, so a failure on the way loses nothing of it.
bool FileSystem::WriteFileAtomic(const System::String& path, const void* data, size_t size, System::String* error) {
    auto fail = [&](const char* what) {
        if (error) *error = path + ": " + what + ": " + std::strerror(errno);
        return false;
    };
    fs::path target(NativePath(path));
    if (target.has_parent_path() && !CreateDirectories(target.parent_path().string()))
        return fail("cannot create the directory");

    // Beside the target, so both are on one file system, as rename requires.
    std::string temp = target.string() + ".tmp";
    int fd = CreateTemporaryFile(temp);
    if (fd < 0) return fail("cannot create the temporary file");
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // close and unlink may change errno, which the message still needs.
            int saved = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            errno = saved;
            return fail("cannot write");
        }
        // write may take only a part: of 10 bytes it may take 4, and the loop goes on with the
        // other 6.
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The contents must be on disk before the rename, or a crash could leave the new name on an
    // incomplete file.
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
    // A directory that cannot be opened or synced is no failure, as the new file is already in
    // place.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool FileSystem::RemoveFile(const System::String& path) {
    std::error_code ec;
    // A path that does not exist gives false, as an error does.
    return fs::remove(NativePath(path), ec) && !ec;
}

std::vector<System::String> FileSystem::ListFiles(const System::String& dir, bool recursive) {
    std::vector<System::String> files;
    std::error_code ec;
    fs::path root(NativePath(dir));
    if (!fs::is_directory(root, ec)) return files;
    auto add = [&](const fs::directory_entry& entry) {
        std::error_code e;
        // Links are followed here: one to a directory is left out, and so is one whose target is
        // gone.
        if (!entry.is_directory(e) && entry.exists(e))
            files.emplace_back(entry.path().lexically_relative(root).generic_string());
    };
    if (recursive) {
        // The error_code forms do not throw; an error ends the walk with the names found so far.
        for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            add(*it);
    } else {
        for (auto it = fs::directory_iterator(root, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
            add(*it);
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<System::String> FileSystem::ListDirectories(const System::String& dir) {
    std::vector<System::String> dirs;
    std::error_code ec;
    for (auto it = fs::directory_iterator(NativePath(dir), ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code e;
        // Only the last name of each is returned, from this level alone; a link to a directory
        // counts as one.
        if (it->is_directory(e)) dirs.emplace_back(it->path().filename().string());
    }
    std::sort(dirs.begin(), dirs.end());
    return dirs;
}

bool FileSystem::CreateDirectories(const System::String& path) {
    if (path.IsEmpty()) return true;
    std::error_code ec;
    fs::create_directories(NativePath(path), ec);
    // create_directories also returns false when the directory was there already, so the result is
    // asked from the disk instead.
    return fs::is_directory(NativePath(path), ec);
}

}  // namespace IO
