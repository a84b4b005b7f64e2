#pragma once
// The save store. Each save is one file in the save directory: a header (magic, format
// version, CRC-32 of what follows, sizes), the save's info (name, date, mods, thumbnail) and
// the game's compressed state. A save is written to a temporary file, flushed and renamed over
// the old one, so a failed write loses nothing. A file that is damaged or not ours is listed as
// corrupt and loads as nothing.
//
// Work runs as operations: SetOperation starts one, Update does it and keeps it showing as
// running for at least the minimum operation time, GetOperation answers 0 once it is over.
#include <memory>
#include <vector>

#include "save/ProgressDisplay.h"
#include "save/SaveLimits.h"
#include "save/SavedState.h"
#include "system/DateTime.h"
#include "system/String.h"
#include "system/Time.h"
#include "system/Types.h"

namespace Graphics { class Material; }
namespace Video { class Context; class ImageBuffer; }

namespace Save {

// Who supplies the running game's state when a save is written (the main loop, which asks its
// running loop).
class StateSource {
public:
    virtual ~StateSource() = default;
    virtual bool WriteState(SavedState& state) = 0;
    // Why the last WriteState failed; empty when there was no game to save.
    virtual System::String GetError() const { return System::String(); }
};

// A mod a save was made with.
struct ModRecord {
    System::String name;      // the mod's folder
    System::String title;     // its display name
    uint32 version = 0;
    int32 number = 0;         // the mod's revision within its version
};

struct SaveInfo {
    System::String name;
    int32 nameKind = NameKindPlayer;  // as given to SetSaveName
    Video::ImageBuffer* thumbnail = nullptr;   // null when the save has none
    int32 thumbnailWidth = 0;         // the thumbnail's pixels as stored, 0xAARRGGBB
    int32 thumbnailHeight = 0;
    std::vector<uint32> thumbnailPixels;
    System::DateTime date;
    int32 number = -1;                // the stored save's number; -1 for the empty slot
    SaveState state = SaveEmpty;
    std::vector<ModRecord> mods;
    int32 GetModCount() const { return static_cast<int32>(mods.size()); }
    System::String fileName;          // full path; empty for the empty slot
    System::String error;             // why a corrupt save is corrupt, or a newer one not loaded
    int32 writerVersion = 0;          // the writer's SetWriterVersion; 0 in saves that predate it
};

class SaveLoad {
public:
    SaveLoad();
    ~SaveLoad();
    SaveLoad(const SaveLoad&) = delete;
    SaveLoad& operator=(const SaveLoad&) = delete;

    static SaveLoad* _singleton;

    // Starts an operation; false (and nothing starts) while another runs or for an unknown one.
    bool SetOperation(int32 operation, int32 argument);
    // The running operation, 0 when idle.
    int32 GetOperation() const { return m_operation; }
    void SetMinOperationTime(float seconds);
    // What Draw shows while an operation runs (not owned; null for the plain square). The
    // interface's UI::SaveIndicator draws the save sprite.
    void SetProgressDisplay(ProgressDisplay* display) { m_display = display; }
    ProgressDisplay* GetProgressDisplay() const { return m_display; }
    void SetSaveName(const System::String& name, int32 kind);
    // The next save to a place that holds no save (the empty slot, argument -1) writes over
    // this save number instead, once: a town saved again goes over its own save. 0 or less: a
    // new number, as without it.
    void SetNextSaveNumber(int32 number) { m_nextSaveNumber = number; }
    // The number of the save the last successful save wrote (0 the autosave); -1 before any.
    int32 GetLastSavedNumber() const { return m_lastSavedNumber; }
    const System::String& GetSaveName() const { return m_saveName; }

    // The list made by the last list operation.
    int32 GetSaveCount() const { return static_cast<int32>(m_list.size()); }
    const SaveInfo* GetSaveInfo(int32 index) const;
    // The state read by the last load, handed over to the caller (who deletes it); null when
    // the load failed or nothing was loaded.
    SavedState* GetSaveState();
    // Compares mod m of listed save i with the installed mods (ModCheck).
    int32 CheckMod(int32 index, int32 mod) const;

    // Does the running operation (on its first update) and ends it once its minimum time has
    // passed. A zero step ends it at once: callers that wait for a result in a loop pass 0.
    void Update(System::Time dt);
    void Update(float seconds) { Update(System::Time::FromSeconds(seconds)); }
    // Both of the below, one after the other.
    void Draw(Video::Context* context, Graphics::Material* material);
    // Called once the world is drawn, before the windows: a save not yet written takes its
    // thumbnail from the frame here.
    void CaptureWorld();
    // The progress indicator, turning, while an operation runs: drawn last, over the windows.
    void DrawIndicator(Video::Context* context, Graphics::Material* material);
    // While on, the world of the first frame drawn is kept as the picture of a save that starts
    // and ends with no frame of its own (one made right after a question, in the middle of an
    // update). Turning it off forgets the picture.
    void SetKeepPicture(bool keep);
    bool HasKeptPicture() const { return m_keptPicture.thumbnailWidth > 0; }

    // The result of the last finished operation and, on failure, why.
    bool GetLastResult() const { return m_lastResult; }
    const System::String& GetLastError() const { return m_lastError; }

    // Where saves are kept: this directory when set, else the settings store's save path.
    static void SetSaveDirectory(const System::String& directory);
    static System::String GetSaveDirectory();
    // The file a save added to the list now would take.
    static System::String FileForNewSave();
    static void SetStateSource(StateSource* source) { s_stateSource = source; }
    // Called once before an operation's work, so that the screen can show the indicator first
    // (the work itself runs in one go).
    static void SetWorkFrame(void (*show)()) { s_workFrame = show; }
    static StateSource* GetStateSource() { return s_stateSource; }
    // The version of what the game writes into a save's body: a listed save of a higher one
    // comes from a later version of the game and is listed as newer, and is not loaded or
    // autosaved over. 0 (the default) compares nothing.
    static void SetWriterVersion(int32 version) { s_writerVersion = version; }
    static int32 GetWriterVersion() { return s_writerVersion; }
    // Fault injection for tests: the next writes fail after this many bytes (-1: never).
    static void SetWriteFailureAfter(int64 bytes) { s_failAfter = bytes; }

    // The file layer, also used by tools: write a save file, read one (info only or all). A file
    // of a later format fails to read with info.state set to SaveNewer.
    static bool WriteSaveFile(const System::String& path, const SaveInfo& info, const std::vector<uint8>& body,
                              System::String& error);
    static bool ReadSaveFile(const System::String& path, SaveInfo& info, std::vector<uint8>* body,
                             System::String& error);
    // Reads a save to be loaded: a save that a later version of the game wrote is refused, as
    // the load list refuses it, wherever the load comes from.
    static bool ReadSaveToLoad(const System::String& path, SaveInfo& info, std::vector<uint8>& body,
                               System::String& error);

    // The rotation of the progress indicator, degrees.
    float GetIndicatorAngle() const { return m_indicatorAngle; }

private:
    void Perform();
    void List(int32 argument);
    void Load(const SaveInfo* info, const System::String& path);
    void Store(int32 argument);
    // Writes the taken save with the drawn picture, or one read now (none when capture is off).
    void WritePending(bool capture = true);
    void Delete(int32 argument);
    void Finish(bool ok, const System::String& error);
    void ClearList();
    int32 NextNumber() const;
    std::vector<ModRecord> CurrentMods() const;
    void CaptureThumbnail(SaveInfo& info) const;

    int32 m_operation = OperationNone;
    int32 m_argument = 0;
    bool m_performed = false;
    System::Time m_elapsed;
    System::Time m_minTime;
    ProgressDisplay* m_display = nullptr;
    System::String m_saveName;
    int32 m_nameKind = NameKindPlayer;
    std::vector<SaveInfo> m_list;
    std::vector<std::unique_ptr<Video::ImageBuffer>> m_thumbnails;
    std::unique_ptr<SavedState> m_loaded;
    bool m_lastResult = true;
    System::String m_lastError;
    float m_indicatorAngle = 0.0f;
    SaveInfo m_drawnThumbnail;   // the picture Draw took for the save about to be written
    bool m_keepPicture = false;
    SaveInfo m_keptPicture;      // the world as last drawn while SetKeepPicture is on
    bool m_showingWork = false;  // the frame drawn before an operation's work is on screen
    // A save taken but not yet written: it waits for a drawn frame's picture.
    bool m_writePending = false;
    System::String m_pendingPath;
    int32 m_pendingNumber = -1;
    int32 m_nextSaveNumber = -1;
    int32 m_lastSavedNumber = -1;
    SaveInfo m_pendingInfo;
    SavedState m_pendingState;
    int32 m_thumbnailWaits = 0;  // updates the file has waited for that picture
    static constexpr int32 MaxThumbnailWaits = 8;

    static inline StateSource* s_stateSource = nullptr;
    static inline void (*s_workFrame)() = nullptr;
    static inline int64 s_failAfter = -1;
    static inline int32 s_writerVersion = 0;
};

}  // namespace Save
