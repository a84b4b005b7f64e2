#pragma once
// Installed mods: folders under the mod directory ($STEADING_MOD_DIR, else <save dir>/Mods),
// each with a "mod.rsc" description and the resource files it brings. The enabled mods' files
// are laid over data/: a resource is taken from the last enabled mod (in list order) that has
// it. The order and the enabled state are kept in "mods.list" in the mod directory.
//
// mod.rsc, all fields optional:
//     Modification {
//         name = "Wider Roads"   author = "..."   description = "..."
//         version = 65536        revision = 2
//     }
#include <set>
#include <vector>

#include "system/Filename.h"
#include "system/String.h"
#include "system/Types.h"

namespace IO {

struct ModificationInfo {
    static constexpr int32 IconSize = 48;

    System::String name;
    System::String author;
    System::String description;
    uint32 version = 0;
    int32 revision = 0;
    std::vector<uint32> icon = std::vector<uint32>(IconSize * IconSize, 0);   // ARGB pixels
    uint8 enabled = 0;
    System::Filename path;                  // the mod's folder
    std::set<System::Filename> files;       // resource paths it brings, relative to its folder
    std::vector<System::String> conflicts;  // paths of the mods that bring any of the same files
};

class Modification {
public:
    static int32 GetCount();
    // Null for an index out of range.
    static const ModificationInfo* GetModification(int32 index);
    // The index of the mod at that folder path (or with that folder name); -1 when none.
    static int32 Find(const System::String& path);
    static bool Enable(int32 index, bool on);
    static bool Swap(int32 a, int32 b);
    // True after Enable or Swap changed something that SaveList has not written.
    static bool HasUnsavedChanges();
    // Writes the order and enabled states; false when the list file cannot be written.
    static bool SaveList();
    // Scans the mod folders again and reloads the saved list, dropping unsaved changes.
    static void RefreshList();

    static System::String GetModDirectory();
    static System::String GetListFileName();
    // Where to read a resource: the last enabled mod that has it, else the data directory.
    static System::String FindResourceFile(const System::String& relativePath);
    // The resource folders in lookup order: enabled mods from the last to the first, then data.
    static std::vector<System::String> GetResourceDirectories();
};

}  // namespace IO
