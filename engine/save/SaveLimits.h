#pragma once
// The save store's file format and limits.
#include "system/Types.h"

namespace Save {

// "STDSAVE" and a zero: files that do not start with it belong to another program.
inline constexpr char FileMagic[8] = {'S', 'T', 'D', 'S', 'A', 'V', 'E', '\0'};
// The format of the file, header included; files of a format before FirstReadFormat are listed
// as corrupt, of one after FormatVersion as newer. 2: the body packed in pieces (the header is
// as in 1, so a build that reads only 1 lists such a save as newer rather than damaged).
// 3: the pieces packed with zstd rather than zlib (the header again as in 1).
inline constexpr uint32 FormatVersion = 3;
inline constexpr uint32 FirstReadFormat = 1;
inline constexpr const char* FileExtension = ".sav";
inline constexpr const char* TempExtension = ".tmp";
// A save's info and body are small compared with this; a header claiming more is damaged.
inline constexpr uint32 MaxInfoBytes = 1u << 20;
inline constexpr uint32 MaxBodyBytes = 1u << 30;

// Operations (SetOperation) and their list arguments.
enum Operation : int32 {
    OperationNone = 0,
    OperationList = 1,       // argument: ListForLoad or ListForSave
    OperationLoad = 2,       // argument: list index
    OperationLoadNamed = 3,  // the save named by SetSaveName, from the current save path
    OperationSave = 4,       // argument: list index, or AutosaveSlot
    OperationDelete = 5,     // argument: list index
};
inline constexpr int32 ListForLoad = -3;
inline constexpr int32 ListForSave = -2;
inline constexpr int32 AutosaveSlot = -4;

// A listed save's state.
enum SaveState : int32 {
    SaveEmpty = 0,      // the empty slot at the head of the save list
    SaveCorrupt = 1,    // damaged, truncated, or not one of ours
    SaveReadable = 2,
    SaveNewer = 3,      // made by a later version of the game: listed with its info, never loaded
};

// CheckMod answers.
enum ModCheck : int32 {
    ModSame = 0,
    ModMissing = 1,
    ModOutOfDate = 2,    // the installed mod is newer than the one the save was made with
    ModOtherVersion = 3,
    ModChanged = 4,      // same version, different content
};

// The side of the progress indicator, pixels, at the least.
inline constexpr float MinIndicatorSide = 32.0f;

// A save's name kind (SetSaveName's second argument): the game always passes 2, a name chosen
// for the player; the autosave label marks autosaves through the autosave slot instead.
inline constexpr int32 NameKindPlayer = 2;

}  // namespace Save
