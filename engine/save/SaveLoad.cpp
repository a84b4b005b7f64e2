/*
 * Keeps games as checksummed files and runs the work on them as single operations. SetOperation
 * records a request, the next Update carries it out through Perform, and Finish stores the
 * outcome, so the result is to be read once GetOperation is back to 0. A save takes two steps:
 * Store snapshots the game into the pending members, then WritePending adds a picture from
 * CaptureWorld, the kept one or a direct capture and writes the file. Reading goes through
 * ReadSaveFile, which checks the header and checksum before it parses the info. List fills m_list,
 * whose indices the load, save and delete operations take as arguments.
 */
#include "save/SaveLoad.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include "io/FileSystem.h"
#include "io/MemoryStream.h"
#include "io/Modification.h"
#include "io/Persistence.h"
#include "io/Serializer.h"
#include "math/Matrix.h"
#include "video/Backend.h"
#include "video/Context.h"
#include "video/DrawState.h"
#include "video/Device.h"
#include "video/ImageBuffer.h"

namespace Save {

SaveLoad* SaveLoad::_singleton = nullptr;

namespace {

// 8 bytes of magic and four 32-bit fields at offsets 8, 12, 16 and 20: 8 + 4 * 4 = 24.
// WriteSaveFile and ReadSaveFile use these offsets directly, so they change together.
constexpr int32 HeaderBytes = 24;   // magic, format version, info size, body size, CRC-32
// An exact match, not an upper bound: raising either size limit without the file kind's stops the
// build.
static_assert(HeaderBytes + int64(MaxInfoBytes) + MaxBodyBytes == IO::FileKinds::Save.maxBytes,
              "a save file read is bounded by the largest the store writes");
// How far past FormatVersion a file's format may be and still count as newer. With a FormatVersion
// of 3, formats 4 to 11 would qualify.
constexpr uint32 MaxFormatsAhead = 8;
// The info block inside a save file. 1: the writer's version at the end.
constexpr int32 SaveInfoVersion = 1;
constexpr int32 ThumbnailWidth = 160;
constexpr int32 ThumbnailHeight = 90;
constexpr const char* AutosaveFile = "Autosave";

System::String g_saveDirectory;

// Lowest byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
void PutU32(uint8* at, uint32 v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8>(v >> (8 * i));
}
uint32 GetU32(const uint8* at) {
    uint32 v = 0;
    // The cast comes before the shift: a byte of 0x80 or more promoted to a signed int and shifted
    // by 24 would overflow it.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32>(at[i]) << (8 * i);
    return v;
}

// One running CRC over info then body, the same value as over the two joined in the file. Empty
// parts are skipped because zlib answers a null buffer with the initial value, which would throw
// away the CRC so far.
uint32 Checksum(const uint8* info, size_t infoSize, const uint8* body, size_t bodySize) {
    uLong crc = crc32(0L, Z_NULL, 0);
    if (infoSize) crc = crc32(crc, info, static_cast<uInt>(infoSize));
    if (bodySize) crc = crc32(crc, body, static_cast<uInt>(bodySize));
    return static_cast<uint32>(crc);
}

// The info block: name, date, name kind, mods, thumbnail, the writer's version.
void SerializeInfo(IO::Serializer& s, SaveInfo& info) {
    // The order of these calls is the layout of the block in the file, for writing and reading
    // alike. A new field goes at the end behind a version test, as the writer's version does.
    s.Serialize(info.name, "name");
    info.date.Serialize(s, "date");
    s.Serialize(info.nameKind, "nameKind");
    int32 mods = info.GetModCount();
    s.SerializeCount(mods, "mods", 16);
    // Makes room for the records, so that the loop below fills them when reading just as it writes
    // them when writing.
    if (s.IsReading()) info.mods.assign(mods, ModRecord());
    for (ModRecord& m : info.mods) {
        s.Serialize(m.name, "name");
        s.Serialize(m.title, "title");
        s.Serialize(m.version, "version");
        s.Serialize(m.number, "number");
    }
    s.Serialize(info.thumbnailWidth, "thumbnailWidth");
    s.Serialize(info.thumbnailHeight, "thumbnailHeight");
    int32 pixels = static_cast<int32>(info.thumbnailPixels.size());
    s.SerializeCount(pixels, "thumbnail", 4);
    if (s.IsReading()) {
        // In 64 bits: a damaged header's sizes must not overflow into a match.
        int64 expected = static_cast<int64>(info.thumbnailWidth) * info.thumbnailHeight;
        // A 160 by 90 thumbnail must announce 14400 pixels. On a mismatch the stream fails before
        // the pixel array is sized from the file's numbers.
        if (info.thumbnailWidth < 0 || info.thumbnailHeight < 0 || expected != pixels)
            s.Fail("save info: thumbnail size does not match its pixels");
        else info.thumbnailPixels.assign(pixels, 0);
    }
    if (!info.thumbnailPixels.empty())
        s.SerializeBytes(info.thumbnailPixels.data(), static_cast<int32>(info.thumbnailPixels.size() * 4), "pixels");
    // An info block of version 0 has no such field; writerVersion then keeps its 0, which IsNewer
    // does not take for newer.
    if (s.GetVersion() >= 1) s.Serialize(info.writerVersion, "writer");
}

// A current version of 0 switches the comparison off, and an equal version is not newer.
bool IsNewer(const SaveInfo& info, int32 current) { return current > 0 && info.writerVersion > current; }

System::String NewerError(const System::String& path, int32 writer, int32 current) {
    return path + System::String::Format(": made by a newer version of the game (saved as version %d; this one reads up to %d)",
                                         writer, current);
}

// 0 gives the autosave's name, 7 gives "Save0007" and 12345 gives "Save12345": four digits are the
// least, not the most. NumberOfFile is the way back.
System::String FileForNumber(int32 number) {
    return SaveLoad::GetSaveDirectory() + "/" +
           (number == 0 ? System::String(AutosaveFile) : System::String::Format("Save%04d", number)) + FileExtension;
}

// The number a listed file of a name of its own carries: no slot of the store's, nor the empty
// slot (-1). Listed for loading only.
constexpr int32 NamedFileNumber = -2;

// The file name ends in ".sav" after at least one other character.
bool HasSaveExtension(const System::String& file) {
    const std::string name = file.str();
    const std::string ext = FileExtension;
    const size_t slash = name.find_last_of('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    // Strictly greater, so that a file named just ".sav" is refused: its 4 characters are not more
    // than 0 + 4.
    return name.size() > start + ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
}

// The number in a save file's name: 0 for the autosave, n for "Save<n>", -1 for anything else.
int32 NumberOfFile(const System::String& file) {
    std::string name = file.str();
    size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    std::string ext = FileExtension;
    if (!HasSaveExtension(file)) return -1;
    name.resize(name.size() - ext.size());
    if (name == AutosaveFile) return 0;
    // "Save" alone has no number. At most 12 characters leave 8 digits, so the largest number is
    // 99999999 and the sum below cannot overflow an int32.
    if (name.rfind("Save", 0) != 0 || name.size() == 4 || name.size() > 12) return -1;
    int32 n = 0;
    for (size_t i = 4; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        n = n * 10 + (name[i] - '0');
    }
    // "Save0000" is refused, because 0 stands for the autosave.
    return n > 0 ? n : -1;
}

}  // namespace

SaveLoad::SaveLoad() { _singleton = this; }

SaveLoad::~SaveLoad() {
    // A save taken is never lost to a service going first; the screen may be gone by now.
    if (m_writePending) WritePending(false);
    ClearList();
    // A store built later has put itself here, and its pointer must survive the end of an older
    // one.
    if (_singleton == this) _singleton = nullptr;
}

void SaveLoad::SetSaveDirectory(const System::String& directory) { g_saveDirectory = directory; }

System::String SaveLoad::GetSaveDirectory() {
    if (!g_saveDirectory.IsEmpty()) return g_saveDirectory;
    return IO::Persistence::GetSavePath();
}

bool SaveLoad::SetOperation(int32 operation, int32 argument) {
    // The range test relies on OperationList being the lowest and OperationDelete the highest
    // operation value. No unwritten save can be pending here, since Update writes it before it
    // goes back to OperationNone.
    if (m_operation != OperationNone || operation < OperationList || operation > OperationDelete) return false;
    m_operation = operation;
    m_argument = argument;
    m_performed = false;
    // A picture drawn for an earlier save must not end up in this one.
    m_drawnThumbnail = SaveInfo();
    m_thumbnailWaits = 0;
    m_elapsed = System::Time();
    return true;
}

void SaveLoad::SetMinOperationTime(float seconds) {
    // A negative time, or one that is not a number, fails the comparison and becomes zero.
    m_minTime = System::Time::FromSeconds(seconds > 0.0f ? seconds : 0.0f);
}

void SaveLoad::SetSaveName(const System::String& name, int32 kind) {
    m_saveName = name;
    m_nameKind = kind;
}

const SaveInfo* SaveLoad::GetSaveInfo(int32 index) const {
    // The pointer leads into m_list, so the next list operation or a delete makes it stale.
    return index >= 0 && index < GetSaveCount() ? &m_list[index] : nullptr;
}

// Hands over ownership, so a second call without another load returns null.
SavedState* SaveLoad::GetSaveState() { return m_loaded.release(); }

void SaveLoad::Update(System::Time dt) {
    if (m_operation == OperationNone) return;
    if (!m_performed) {
        // Set before the callback, so an Update called from within it would not start the work a
        // second time. m_showingWork tells CaptureWorld that the work is still to come although
        // this flag is already set.
        m_performed = true;
        // That frame shows the world as the save about to be taken finds it: its picture.
        m_showingWork = true;
        if (s_workFrame) s_workFrame();
        m_showingWork = false;
        Perform();
    }
    m_elapsed += dt;
    // Half a turn a second, kept below 360: from 350 degrees, a step of 0.1 s adds 18 and gives 8.
    m_indicatorAngle = std::fmod(m_indicatorAngle + dt.AsSeconds() * 180.0f, 360.0f);
    const bool ends = dt.IsZero() || m_elapsed >= m_minTime;
    // The file of a save waiting for its picture goes out once a frame was drawn, after a few
    // updates at most, and always before the operation ends.
    if (m_writePending && (ends || m_drawnThumbnail.thumbnailWidth > 0 || ++m_thumbnailWaits > MaxThumbnailWaits))
        WritePending();
    // Until this point SetOperation refuses new work, even when the file itself was finished in
    // the first update.
    if (ends) m_operation = OperationNone;
}

void SaveLoad::Perform() {
    switch (m_operation) {
        case OperationList: List(m_argument); break;
        case OperationLoad: {
            // Load does not touch m_list, so the pointer and the path inside it stay valid during
            // the call.
            const SaveInfo* info = GetSaveInfo(m_argument);
            if (!info || info->state == SaveEmpty || info->fileName.IsEmpty()) Finish(false, "no save at that place in the list");
            else Load(info, info->fileName);
            break;
        }
        case OperationLoadNamed: {
            System::String path = GetSaveDirectory() + "/" + m_saveName;
            // "Town" and "Town.sav" lead to the same file. No list is needed for this load: the
            // null entry skips the checks on a listed state, and ReadSaveToLoad still refuses a
            // newer save.
            if (!m_saveName.EndsWith(FileExtension)) path += System::String(FileExtension);
            Load(nullptr, path);
            break;
        }
        case OperationSave: Store(m_argument); break;
        case OperationDelete: Delete(m_argument); break;
        default: break;
    }
}

void SaveLoad::Finish(bool ok, const System::String& error) {
    m_lastResult = ok;
    m_lastError = ok ? System::String() : error;
}

void SaveLoad::ClearList() {
    // The entries hold plain pointers to images that m_thumbnails owns, so they are dropped before
    // the images go.
    for (SaveInfo& info : m_list) info.thumbnail = nullptr;
    m_list.clear();
    m_thumbnails.clear();
}

void SaveLoad::List(int32 argument) {
    ClearList();
    // The empty slot takes index 0. Its number of -1 makes Store pick a new number, or the one set
    // by SetNextSaveNumber.
    if (argument == ListForSave) {
        SaveInfo empty;
        empty.number = -1;
        empty.state = SaveEmpty;
        m_list.push_back(empty);
    }
    std::vector<SaveInfo> saves;
    System::String dir = GetSaveDirectory();
    // A folder with a save's name is listed too, as one that cannot be loaded, saying why.
    std::vector<System::String> names = IO::FileSystem::ListFiles(dir, false);
    for (const System::String& folder : IO::FileSystem::ListDirectories(dir))
        if (HasSaveExtension(folder)) names.push_back(folder);
    for (const System::String& file : names) {
        int32 number = NumberOfFile(file);
        // A town written under a name of its own (--save NAME.sav) loads like any other; the save
        // list keeps to the store's own files, which a save may go over.
        if (number < 0 && (argument != ListForLoad || !HasSaveExtension(file))) continue;
        if (number < 0) number = NamedFileNumber;   // listed, loaded and deleted by its path
        SaveInfo info;
        System::String error;
        System::String path = dir + "/" + file;
        // Without a body argument the file is still read whole and its checksum tested, so damage
        // in the game state shows up in the list too.
        if (ReadSaveFile(path, info, nullptr, error)) {
            info.state = SaveReadable;
            if (IsNewer(info, s_writerVersion)) {
                info.state = SaveNewer;
                info.error = NewerError(path, info.writerVersion, s_writerVersion);
            }
        } else {
            // Remembered before the reset below, which drops whatever a failed read left in the
            // info. A file of a later format arrives here as SaveNewer.
            const bool newer = info.state == SaveNewer;
            info = SaveInfo();
            info.state = newer ? SaveNewer : SaveCorrupt;
            info.name = file;
            info.error = error;
        }
        info.number = number;
        info.fileName = path;
        saves.push_back(std::move(info));
    }
    // Newest first; files whose info did not read (no date to trust) after the others.
    auto dated = [](const SaveInfo& info) { return info.state == SaveReadable || (info.state == SaveNewer && info.date != System::DateTime()); };
    // Readable saves compare by date, then number, then path, which gives a fixed order for equal
    // dates. Entries that did not read have the default date and fall through to the number: a
    // damaged save 12 comes before a damaged save 3, and named files (-2) after both.
    std::stable_sort(saves.begin(), saves.end(), [&dated](const SaveInfo& a, const SaveInfo& b) {
        if (dated(a) != dated(b)) return dated(a);
        if (a.date != b.date) return a.date > b.date;
        if (a.number != b.number) return a.number > b.number;
        return a.fileName.str() < b.fileName.str();
    });
    for (SaveInfo& info : saves) {
        if (info.state != SaveCorrupt && info.thumbnailWidth > 0 && info.thumbnailHeight > 0) {
            auto image = std::make_unique<Video::ImageBuffer>();
            // If the image cannot be made, thumbnail stays null and the save is listed without a
            // picture.
            if (image->Create(0, Video::ImageBuffer::UsageDynamic, Video::ImageBuffer::FormatColour32, 1,
                              info.thumbnailWidth, info.thumbnailHeight, 1, 1, 1, 1, info.thumbnailPixels.data())) {
                // Moving the unique_ptr into m_thumbnails does not move the image itself, so this
                // pointer stays good until ClearList.
                info.thumbnail = image.get();
                m_thumbnails.push_back(std::move(image));
            }
        }
        m_list.push_back(std::move(info));
    }
    Finish(true, System::String());
}

void SaveLoad::Load(const SaveInfo* listed, const System::String& path) {
    // Dropped first, so that after a failed load GetSaveState returns null and not the state of an
    // earlier one.
    m_loaded.reset();
    if (listed && listed->state == SaveNewer) {
        Finish(false, listed->error);
        return;
    }
    if (listed && listed->state != SaveReadable) {
        Finish(false, listed->error.IsEmpty() ? path + ": the save is damaged and cannot be loaded" : listed->error);
        return;
    }
    SaveInfo info;
    std::vector<uint8> body;
    System::String error;
    // Reads the file afresh, not from the list, so a file changed or damaged since the listing is
    // caught.
    if (!ReadSaveToLoad(path, info, body, error)) {
        Finish(false, error);
        return;
    }
    m_loaded = std::make_unique<SavedState>(std::move(body));
    Finish(true, System::String());
}

int32 SaveLoad::NextNumber() const {
    int32 highest = 0;
    // Other files count as -1 and the autosave as 0, so neither raises the highest. An empty
    // directory gives 1; saves 1 and 5 give 6, and the gap is not filled.
    for (const System::String& file : IO::FileSystem::ListFiles(GetSaveDirectory(), false))
        highest = std::max(highest, NumberOfFile(file));
    return highest + 1;
}

System::String SaveLoad::FileForNewSave() {
    int32 highest = 0;
    for (const System::String& file : IO::FileSystem::ListFiles(GetSaveDirectory(), false))
        highest = std::max(highest, NumberOfFile(file));
    // Reserves nothing: the answer changes as soon as another numbered save appears.
    return FileForNumber(highest + 1);
}

// The enabled mods in list order: a save remembers what it was made with.
std::vector<ModRecord> SaveLoad::CurrentMods() const {
    std::vector<ModRecord> mods;
    for (int32 i = 0; i < IO::Modification::GetCount(); ++i) {
        const IO::ModificationInfo* info = IO::Modification::GetModification(i);
        if (!info || !info->enabled) continue;
        mods.push_back(ModRecord{info->path.GetFilename(), info->name, info->version, info->revision});
    }
    return mods;
}

void SaveLoad::CaptureThumbnail(SaveInfo& info) const {
    Video::Device& device = Video::Device::Get();
    int32 w = device.GetWidth(), h = device.GetHeight();
    // Every early return leaves info as it was; a width of 0 is how callers see that there is no
    // picture.
    if (w <= 0 || h <= 0) return;
    // Left unfilled: the read overwrites it all, and clearing a whole screen first costs as
    // much as the rest of the thumbnail.
    std::unique_ptr<uint32[]> frame(new (std::nothrow) uint32[static_cast<size_t>(w) * h]);
    // An allocation that fails gives null here instead of throwing: the save loses its picture,
    // not its data.
    if (!frame || !device.GetBackend().ReadFrame(frame.get(), w, h)) return;
    info.thumbnailWidth = ThumbnailWidth;
    info.thumbnailHeight = ThumbnailHeight;
    info.thumbnailPixels.resize(ThumbnailWidth * ThumbnailHeight);
    // Takes one source pixel for each thumbnail pixel, without blending. On a 1920 by 1080 frame
    // the steps are 12 each way: x = 159 reads column 1908 and y = 89 reads row 1068, both inside
    // the frame.
    for (int32 y = 0; y < ThumbnailHeight; ++y)
        for (int32 x = 0; x < ThumbnailWidth; ++x)
            info.thumbnailPixels[y * ThumbnailWidth + x] =
                frame[static_cast<size_t>(y * h / ThumbnailHeight) * w + x * w / ThumbnailWidth];
}

void SaveLoad::Store(int32 argument) {
    int32 number;
    if (argument == AutosaveSlot) {
        number = 0;
    } else {
        const SaveInfo* listed = GetSaveInfo(argument);
        // A listed save with a number is overwritten in place, ahead of any number set for the
        // next save. The empty slot (-1), a named file (-2) and an index outside the list fall to
        // that number if it is above 0, else to a new one. With 3 listed and 7 set, 3 wins; on the
        // empty slot, 7 does.
        number = listed && listed->number >= 0 ? listed->number : m_nextSaveNumber > 0 ? m_nextSaveNumber : NextNumber();
    }
    // Used up by this attempt, whether it succeeds or not and even if it was an autosave.
    m_nextSaveNumber = -1;
    // The autosave asks nobody: one left by a later version of the game stays.
    if (argument == AutosaveSlot) {
        SaveInfo existing;
        System::String ignored;
        const bool read = ReadSaveFile(FileForNumber(number), existing, nullptr, ignored);
        // Newer shows in two ways: the file reads but a later writer made it, or its format is too
        // new to read. An absent or damaged autosave matches neither and is written over.
        if ((read && IsNewer(existing, s_writerVersion)) || (!read && existing.state == SaveNewer)) {
            Finish(false, FileForNumber(number) + ": the autosave was made by a newer version of the game and is kept");
            return;
        }
    }
    SavedState state;
    // The state is taken here, at one moment; waiting for a picture later delays the file but does
    // not change what is saved.
    if (!s_stateSource || !s_stateSource->WriteState(state)) {
        const System::String why = s_stateSource ? s_stateSource->GetError() : System::String();
        Finish(false, why.IsEmpty() ? System::String("there is no running game to save") : why);
        return;
    }
    SaveInfo info;
    info.name = m_saveName;
    info.nameKind = m_nameKind;
    info.writerVersion = s_writerVersion;
    info.date = System::DateTime::Now();
    info.mods = CurrentMods();
    // From here on the save no longer depends on the list or the save name: WritePending works
    // from these members alone.
    m_pendingPath = FileForNumber(number);
    m_pendingNumber = number;
    m_pendingInfo = std::move(info);
    m_pendingState = std::move(state);
    m_writePending = true;
    // The game is saved now, as without a window; in a window its picture may wait for the next
    // drawn frame (a slow frame runs several updates before it draws).
    if (m_drawnThumbnail.thumbnailWidth > 0 || HasKeptPicture() || !Video::Device::Get().ShowsFrames()) WritePending();
}

void SaveLoad::WritePending(bool capture) {
    // Cleared before the write, so a write that fails is reported once and not tried again by the
    // next update or the destructor.
    m_writePending = false;
    SaveInfo& info = m_pendingInfo;
    // The frame drawn for this save comes first, then the kept picture, then a direct read of the
    // screen. If none works the file goes out without a thumbnail.
    if (m_drawnThumbnail.thumbnailWidth > 0) {
        info.thumbnailWidth = m_drawnThumbnail.thumbnailWidth;
        info.thumbnailHeight = m_drawnThumbnail.thumbnailHeight;
        info.thumbnailPixels = std::move(m_drawnThumbnail.thumbnailPixels);
        m_drawnThumbnail = SaveInfo();
    } else if (HasKeptPicture()) {
        info.thumbnailWidth = m_keptPicture.thumbnailWidth;
        info.thumbnailHeight = m_keptPicture.thumbnailHeight;
        // Copied, not moved: the kept picture may serve further saves until SetKeepPicture turns
        // it off.
        info.thumbnailPixels = m_keptPicture.thumbnailPixels;
    } else if (capture) {
        CaptureThumbnail(info);
    }
    System::String error;
    const bool ok = WriteSaveFile(m_pendingPath, info, m_pendingState.GetBytes(), error);
    // A failed write leaves the number of the last save that did succeed.
    if (ok) m_lastSavedNumber = m_pendingNumber;
    // Gives back the copy of the game state, which can be large, once the file has been dealt
    // with.
    m_pendingInfo = SaveInfo();
    m_pendingState = SavedState();
    Finish(ok, error);
}

void SaveLoad::Delete(int32 argument) {
    const SaveInfo* listed = GetSaveInfo(argument);
    if (!listed || listed->state == SaveEmpty || listed->fileName.IsEmpty()) {
        Finish(false, "no save at that place in the list");
        return;
    }
    bool ok = IO::FileSystem::RemoveFile(listed->fileName);
    System::String error = ok ? System::String() : listed->fileName + ": could not be deleted";
    if (ok) {
        // Later entries move down one: after deleting index 2, the old 3 is 2. The deleted save's
        // image stays in m_thumbnails until ClearList, and the other entries' images are
        // unaffected.
        m_list.erase(m_list.begin() + argument);
    }
    Finish(ok, error);
}

int32 SaveLoad::CheckMod(int32 index, int32 mod) const {
    const SaveInfo* info = GetSaveInfo(index);
    if (!info || mod < 0 || mod >= info->GetModCount()) return ModMissing;
    const ModRecord& saved = info->mods[mod];
    // Installed counts whether or not the mod is enabled now.
    for (int32 i = 0; i < IO::Modification::GetCount(); ++i) {
        const IO::ModificationInfo* present = IO::Modification::GetModification(i);
        // Mods are matched by folder name, not by title, so a changed title does not make one
        // missing.
        if (!present || present->path.GetFilename() != saved.name) continue;
        ModRecord installed{present->path.GetFilename(), present->name, present->version, present->revision};
        // The first difference decides. For a save made with version 2, an installed 3 gives
        // ModOutOfDate and an installed 1 gives ModOtherVersion; the revision counts only when the
        // versions are equal.
        if (installed.version > saved.version) return ModOutOfDate;
        if (installed.version != saved.version) return ModOtherVersion;
        if (installed.number != saved.number) return ModChanged;
        return ModSame;
    }
    return ModMissing;
}

void SaveLoad::SetKeepPicture(bool keep) {
    m_keepPicture = keep;
    if (!keep) m_keptPicture = SaveInfo();
}

void SaveLoad::Draw(Video::Context* context, Graphics::Material* material) {
    if (!context) return;
    CaptureWorld();
    DrawIndicator(context, material);
}

void SaveLoad::CaptureWorld() {
    // Once is enough: the world stands still while it is kept (a paused game under its menu).
    if (m_keepPicture && !HasKeptPicture()) CaptureThumbnail(m_keptPicture);
    // A save about to be written keeps the world as it is drawn now, before the indicator and
    // the windows: once the frame is shown its buffer holds nothing to read.
    if (m_operation == OperationSave && (!m_performed || m_showingWork || m_writePending)) {
        // Runs again for each frame drawn while the save still waits, so the latest one is used.
        // The reset makes a failed capture leave a width of 0 and not an older picture.
        m_drawnThumbnail = SaveInfo();
        CaptureThumbnail(m_drawnThumbnail);
    }
}

void SaveLoad::DrawIndicator(Video::Context* context, Graphics::Material* material) {
    if (!context || m_operation == OperationNone) return;
    if (m_display) m_display->DrawProgress(context, material, m_indicatorAngle);
    else DrawTurningSquare(context, MinIndicatorSide, m_indicatorAngle);
}

void DrawTurningSquare(Video::Context* context, float side, float angleDegrees) {
    DrawTurningPicture(context, side, side, angleDegrees, nullptr, 0.0f, 0.0f, 1.0f, 1.0f);
}

void DrawTurningPicture(Video::Context* context, float width, float height, float angleDegrees,
                        Video::ImageBuffer* texture, float u0, float v0, float u1, float v1) {
    if (!context) return;
    // The centre lies the longer side away from both screen edges, while a corner turns at no more
    // than about 0.71 of that side. A 40 pixel square reaches 28.3 from its centre at (40, 40) and
    // stays on screen at every angle.
    const float reach = std::max(width, height);
    // The upper left corner: the town's toolbar and map hold the lower edge and its right end,
    // its autosave window the upper right.
    const float cx = reach, cy = reach;
    const float s = std::sin(angleDegrees * 0.017453293f), c = std::cos(angleDegrees * 0.017453293f);
    // Five floats and a colour make 24 bytes. The members must agree with the vertex layout set
    // below and with the size passed to BeginVertices.
    struct Vertex {
        float x, y, z, u, v;
        uint32 colour;
    };
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        const float px = corners[i][0] * width * 0.5f, py = corners[i][1] * height * 0.5f;
        const float tu = corners[i][0] < 0 ? u0 : u1, tv = corners[i][1] < 0 ? v0 : v1;
        // Turns the corner about the centre. For a 40 pixel square at 90 degrees, the upper left
        // offset (-20, -20) becomes (20, -20), that is (60, 20) on the screen: the upper right.
        quad[i] = Vertex{cx + px * c - py * s, cy + px * s + py * c, 0.0f, tu, tv, 0xFFFFFFFFu};
    }
    // Drawn over whatever came before (the 3D scene leaves its camera, program and depth test):
    // the picture sets the interface's own state, pixels to the screen.
    context->SetTransform(Math::Matrix::Identity());
    context->SetColor(1, 1, 1, 1);
    context->SetProgram(Video::ProgramInterface);
    context->SetBlend(Video::BlendAlpha);
    context->SetTwoSided(true);
    context->SetDepth(false, false);
    context->SetMaterialColour(Math::Vector4(1, 1, 1, 1));
    context->SetVertexLayout(Video::LayoutInterfaceQuad);
    context->SetFloatPositions(true);
    context->SetImageBuffer(0, texture);
    context->DisableScissor();
    auto* v = static_cast<Vertex*>(context->BeginVertices(6, sizeof(Vertex)));
    if (!v) return;
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) v[i] = quad[order[i]];
    context->EndVertices(Video::PrimitiveTriangleList);
}

bool SaveLoad::WriteSaveFile(const System::String& path, const SaveInfo& source, const std::vector<uint8>& body,
                             System::String& error) {
    // SerializeInfo both reads and writes through the same reference, so it needs an object it may
    // change.
    SaveInfo info = source;
    IO::MemoryStream infoStream;
    {
        IO::Serializer s(infoStream, SaveInfoVersion);
        SerializeInfo(s, info);
    }
    if (infoStream.HasFailed() || infoStream.GetSize() > MaxInfoBytes || body.size() > MaxBodyBytes) {
        error = path + ": the save is too large to write";
        return false;
    }
    size_t infoSize = static_cast<size_t>(infoStream.GetSize());
    std::vector<uint8> file(HeaderBytes + infoSize + body.size());
    std::memcpy(file.data(), FileMagic, 8);
    PutU32(&file[8], FormatVersion);
    PutU32(&file[12], static_cast<uint32>(infoSize));
    PutU32(&file[16], static_cast<uint32>(body.size()));
    // Covers the info and the body but not the header, so the magic, version and sizes need their
    // own checks when reading.
    PutU32(&file[20], Checksum(infoStream.GetData(), infoSize, body.data(), body.size()));
    if (infoSize) std::memcpy(&file[HeaderBytes], infoStream.GetData(), infoSize);
    if (!body.empty()) std::memcpy(&file[HeaderBytes + infoSize], body.data(), body.size());

    // Temporary file, flushed, then renamed over the old save: the old one stays whole until
    // the new one is complete.
    std::string target = path.str();
    size_t slash = target.find_last_of('/');
    if (slash != std::string::npos) IO::FileSystem::CreateDirectories(System::String(target.substr(0, slash)));
    // Beside the target, since rename works only within one file system.
    std::string temp = target + TempExtension;
    int fd = IO::FileSystem::CreateTemporaryFile(temp);
    if (fd < 0) {
        error = System::String(temp) + ": cannot create (" + std::strerror(errno) + ")";
        return false;
    }
    size_t done = 0;
    bool ok = true;
    System::String why;
    while (done < file.size()) {
        // At most 64 KiB for each write.
        size_t chunk = std::min<size_t>(file.size() - done, 1 << 16);
        // The simulated failure leaves a partial file like a full disk does. With a limit of
        // 100000 and full writes, the first 65536 bytes pass, the second chunk is cut to 34464,
        // and the loop ends with an error.
        if (s_failAfter >= 0 && static_cast<int64>(done + chunk) > s_failAfter) {
            chunk = s_failAfter > static_cast<int64>(done) ? static_cast<size_t>(s_failAfter - done) : 0;
            if (chunk) (void)!::write(fd, file.data() + done, chunk);
            ok = false;
            why = "no space left on device";
            break;
        }
        ssize_t n = ::write(fd, file.data() + done, chunk);
        // An interrupted call wrote nothing and is repeated. A short write is no error either:
        // done advances by what was taken and the loop goes on from there.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            why = std::strerror(errno);
            break;
        }
        done += static_cast<size_t>(n);
    }
    // Must come before the rename: otherwise a power cut could leave the save's name on a file
    // whose data had not reached the disk.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    // Closed on failure as well, to free the descriptor; its error counts only if nothing failed
    // earlier, which keeps the first reason.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        error = path + ": the save could not be written (" + why + "); the previous save is unchanged";
        return false;
    }
    // Flushes the directory so that the rename itself survives a power cut. A failure here is not
    // reported, because the new save is already in place under its name.
    if (slash != std::string::npos) {
        int dir = ::open(target.substr(0, slash).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            (void)::fsync(dir);
            ::close(dir);
        }
    }
    return true;
}

bool SaveLoad::ReadSaveToLoad(const System::String& path, SaveInfo& info, std::vector<uint8>& body,
                              System::String& error) {
    if (!ReadSaveFile(path, info, &body, error)) return false;
    if (!IsNewer(info, s_writerVersion)) return true;
    error = NewerError(path, info.writerVersion, s_writerVersion);
    // The body was already read in full; it is emptied so that a refused save hands no state to
    // the caller.
    body.clear();
    return false;
}

bool SaveLoad::ReadSaveFile(const System::String& path, SaveInfo& info, std::vector<uint8>* body, System::String& error) {
    std::vector<uint8> file;
    if (!IO::FileSystem::ReadFile(path, IO::FileKinds::Save, file, &error)) {
        if (error.IsEmpty()) error = path + ": cannot be read";
        return false;
    }
    // The size is tested first: the comparison and the header reads below need all 24 bytes.
    if (file.size() < static_cast<size_t>(HeaderBytes) || std::memcmp(file.data(), FileMagic, 8) != 0) {
        error = path + ": not a saved game of this program";
        return false;
    }
    uint32 version = GetU32(&file[8]);
    uint32 infoSize = GetU32(&file[12]);
    uint32 bodySize = GetU32(&file[16]);
    // The sum is made in 64 bits, so sizes from a damaged header cannot wrap round to the real
    // file size. Extra bytes at the end fail the test just as missing ones do.
    const bool whole = infoSize <= MaxInfoBytes && bodySize <= MaxBodyBytes &&
                       static_cast<uint64>(HeaderBytes) + infoSize + bodySize == file.size();
    const uint8* infoBytes = file.data() + HeaderBytes;
    // Null when the sizes do not add up. Both uses of the checksum below come after a test of
    // whole, so the null is not read.
    const uint8* bodyBytes = whole ? infoBytes + infoSize : nullptr;
    // Later formats keep this header. Its version is outside the checksum, so only a whole file
    // a few formats ahead counts as newer; a wild version is damage.
    if (version > FormatVersion && version <= FormatVersion + MaxFormatsAhead && whole &&
        Checksum(infoBytes, infoSize, bodyBytes, bodySize) == GetU32(&file[20])) {
        info.state = SaveNewer;
        error = path + System::String::Format(": made by a newer version of the game (format %u; this one reads format %u)",
                                              version, FormatVersion);
        return false;
    }
    // Tested before the sizes, so that a file of an unknown format is reported as that and not as
    // truncated.
    if (version < FirstReadFormat || version > FormatVersion) {
        error = path + System::String::Format(": saved in format %u, this program reads formats %u to %u", version,
                                              FirstReadFormat, FormatVersion);
        return false;
    }
    if (!whole) {
        error = path + System::String::Format(": %zu bytes where the header announces %llu (truncated or damaged)",
                                              file.size(),
                                              static_cast<unsigned long long>(HeaderBytes) + infoSize + bodySize);
        return false;
    }
    if (Checksum(infoBytes, infoSize, bodyBytes, bodySize) != GetU32(&file[20])) {
        error = path + ": checksum mismatch (the file is damaged)";
        return false;
    }
    IO::MemoryStream stream(infoBytes, infoSize);
    stream.SetName(path);
    {
        IO::Serializer s(stream, SaveInfoVersion);
        SerializeInfo(s, info);
    }
    // A matching checksum shows that the bytes are those written, not that they parse; sizes that
    // contradict each other are caught here. The info may be partly filled by then, which is why
    // List resets it after a failure.
    if (stream.HasFailed()) {
        error = path + ": save info unreadable (" + stream.GetError() + ")";
        return false;
    }
    if (body) {
        // The file's own buffer becomes the body: a large save is not copied into fresh memory.
        file.erase(file.begin(), file.begin() + (bodyBytes - file.data()));
        // The erase above has moved the body to the front of the buffer, so after the swap the
        // caller's vector holds the body alone.
        body->swap(file);
    }
    return true;
}

}  // namespace Save
