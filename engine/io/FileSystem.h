#pragma once
// Where the game's files live, and whole-file reads and safe writes.
//
// Directories (no trailing "/"), each overridable through the environment for tests:
//   data     $STEADING_DATA_DIR, else "data" in the working directory, else data/ of the source tree
//   save     $STEADING_SAVE_DIR, else $XDG_DATA_HOME/steading (default ~/.local/share/steading)
//   config   $STEADING_CONFIG_DIR, else $XDG_CONFIG_HOME/steading (default ~/.config/steading)
//   source   $STEADING_SOURCE_DIR, else the source tree this was built from
#include <string>
#include <vector>

#include "io/IOLimits.h"
#include "system/String.h"
#include "system/Types.h"

namespace IO {

class FileSystem {
public:
    static System::String GetDataDirectory();
    static System::String GetSaveDirectory();
    static System::String GetConfigDirectory();
    static System::String GetSourceDirectory();

    // The path as the operating system takes it: the game writes some paths with "\".
    static std::string NativePath(const System::String& path);

    static bool Exists(const System::String& path);
    static bool IsDirectory(const System::String& path);
    // Whether path, with every link resolved, is a file or folder strictly inside dir (also
    // resolved): a link in the content folders that points elsewhere is not inside.
    static bool IsInside(const System::String& dir, const System::String& path);
    // Reads a whole file of a kind; every file the game reads comes through here. Nothing is read
    // from what is not a regular file (a FIFO, a device, a folder), and the open cannot wait for a
    // FIFO's writer; a file larger than its kind allows is refused before a byte is read. On
    // failure returns false and says why in error, naming the path ("x.sav is a FIFO, not a
    // regular file").
    static bool ReadFile(const System::String& path, const FileKind& kind, std::vector<uint8>& bytes,
                         System::String* error = nullptr);
    static bool ReadTextFile(const System::String& path, const FileKind& kind, std::string& text,
                             System::String* error = nullptr);
    // Whether ReadFile would take the file as it stands now (a regular file within its kind's
    // bound), saying why not as ReadFile would; opens nothing.
    static bool IsReadable(const System::String& path, const FileKind& kind, System::String* error = nullptr);
    // Writes a temporary file next to path, flushes it to disk and renames it over path, so
    // the old file stays whole until the new one is complete. Creates missing directories. The
    // rename replaces whatever entry path was (a FIFO or a link too) with the new file.
    static bool WriteFileAtomic(const System::String& path, const void* data, size_t size,
                                System::String* error = nullptr);
    // Opens a new, empty temporary file for writing and answers its descriptor (-1 and errno when
    // it cannot). Whatever was left at that name is removed first and the file is created afresh,
    // so a FIFO there cannot make the open wait and a link there cannot send the bytes elsewhere.
    static int CreateTemporaryFile(const std::string& path);
    static bool RemoveFile(const System::String& path);
    // Files under dir, as paths relative to it ("a/b.rsc"), in byte order of the path: every entry
    // but a folder, so that what reads a FIFO or a device found there refuses it by name rather
    // than the file being passed over.
    static std::vector<System::String> ListFiles(const System::String& dir, bool recursive);
    // Directories directly under dir, by name, in byte order.
    static std::vector<System::String> ListDirectories(const System::String& dir);
    static bool CreateDirectories(const System::String& path);
};

}  // namespace IO
