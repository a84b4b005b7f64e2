/*
 * Keeps one entry for each listed achievement and runs an instance for those not yet awarded.
 * Setting the list reads the award file but starts nothing; Reset, or reading a saved game,
 * creates the instances that Update then moves on. A met achievement loses its instance and is
 * added to the award file, while Persist stores only running instances. Awards therefore carry
 * over between games, and progress belongs to one saved game.
 */
#include "achievement/AchievementManager.h"

#include <cstdio>
#include <set>
#include <string>

#include "achievement/Achievement.h"
#include "achievement/AchievementInstance.h"
#include "achievement/OwnedRead.h"
#include "io/FileSystem.h"
#include "io/Serializer.h"
#include "object/ExternalList.h"
#include "object/Internal.h"

namespace Achievement {

AchievementManager* AchievementManager::_singleton = nullptr;

// The first manager made becomes the singleton; a later one leaves it alone, and the destructor
// clears it only for its holder.
AchievementManager::AchievementManager() {
    if (!_singleton) _singleton = this;
}

AchievementManager::~AchievementManager() {
    DropInstances();
    if (_singleton == this) _singleton = nullptr;
}

// The entries own their instances through plain pointers, so this must run before entries are
// cleared or given new instances. The pointers are nulled, which makes a second call harmless; the
// awarded flags stay.
void AchievementManager::DropInstances() {
    for (Entry& e : m_entries) {
        delete e.instance;
        e.instance = nullptr;
    }
}

// Objects in the list that are not achievements are skipped, and a null list leaves the manager
// with no entries.
void AchievementManager::SetAchievements(Object::ExternalList* list) {
    std::vector<Achievement*> achievements;
    if (list)
        for (int32 i = 0; i < list->GetCount(); ++i)
            if (Achievement* a = Object::Cast<Achievement>(list->Get(i))) achievements.push_back(a);
    SetAchievements(achievements);
}

void AchievementManager::SetAchievements(const std::vector<Achievement*>& achievements) {
    DropInstances();
    m_entries.clear();
    for (Achievement* a : achievements)
        if (a) m_entries.push_back(Entry{a, nullptr, false});
    // Comes last because it marks the entries just made; until then they all count as not awarded.
    LoadAwards();
}

// Starts every unawarded achievement from the beginning, dropping its progress. Awarded ones get
// no instance, so they cannot be met again.
void AchievementManager::Reset() {
    DropInstances();
    for (Entry& e : m_entries) {
        if (e.awarded) continue;
        e.instance = new AchievementInstance();
        if (e.instance) e.instance->SetAchievement(e.achievement);
    }
}

void AchievementManager::Update(System::Time time) {
    for (int32 i = 0; i < GetAchievementCount(); ++i) {
        Entry& e = m_entries[i];
        if (e.awarded || !e.instance) continue;
        e.instance->Update(time);
        if (!e.instance->IsMet()) continue;
        // The flag must be set before SaveAwards, which writes only flagged entries. The handler
        // is called last, when the award is stored and the instance gone; the entry is not touched
        // after it.
        e.awarded = true;
        delete e.instance;
        e.instance = nullptr;
        SaveAwards();
        if (m_handler) m_handler(i);
    }
}

constexpr int32 AchievementManagerVersion = 0;

void AchievementManager::Persist(IO::Stream& stream) {
    IO::Serializer s(stream, AchievementManagerVersion);
    // Leaves before the reading branch, which would delete the running instances.
    if (s.IsDependencyPass()) return;
    if (s.IsWriting()) {
        int32 count = 0;
        for (const Entry& e : m_entries) count += e.instance ? 1 : 0;
        s.SerializeCount(count, "instances");
        for (Entry& e : m_entries) {
            if (!e.instance) continue;
            System::String path = e.achievement->GetPath();
            s.Serialize(path, "path");
            Object::InternalPtr<AchievementInstance> ptr(e.instance);
            ptr.Serialize(s, "instance");
        }
        return;
    }
    // Entries that get no record from the stream stay without an instance, and Update passes over
    // them.
    DropInstances();
    int32 count = 0;
    s.SerializeCount(count, "instances");
    for (int32 n = 0; n < count && !s.HasFailed(); ++n) {
        System::String path;
        s.Serialize(path, "path");
        // Taken before the instance is read, so that a dropped instance can be forgotten together
        // with what was read along with it. The instance is read even if no entry wants it, as the
        // next record follows it in the stream.
        const int32 first = ReadCount(s);
        AchievementInstance* instance = ReadOwned<AchievementInstance>(s, "instance", "progress of an achievement");
        Entry* target = nullptr;
        // Records are matched by path, so the order of the list may differ from the saved one. An
        // entry that already has an instance is passed over, since replacing the pointer would
        // leak it.
        for (Entry& e : m_entries)
            if (e.achievement->GetPath() == path && !e.awarded && !e.instance) target = &e;
        // An achievement that is gone (or not loaded), or was awarded since (in another game),
        // drops its instance; the load forgets it with everything it held.
        if (target) {
            target->instance = instance;
        } else if (instance) {
            delete instance;
            ForgetReadFrom(s, first);
        }
    }
}

Achievement* AchievementManager::GetAchievement(int32 index) const {
    return index >= 0 && index < GetAchievementCount() ? m_entries[index].achievement : nullptr;
}

bool AchievementManager::IsAchievementAwarded(int32 index) const {
    return index >= 0 && index < GetAchievementCount() && m_entries[index].awarded;
}

int32 AchievementManager::GetAwardedCount() const {
    int32 n = 0;
    for (const Entry& e : m_entries) n += e.awarded ? 1 : 0;
    return n;
}

// Null also for an achievement in range that is awarded or has not been started.
AchievementInstance* AchievementManager::GetInstance(int32 index) const {
    return index >= 0 && index < GetAchievementCount() ? m_entries[index].instance : nullptr;
}

System::String AchievementManager::GetAwardFile() {
    if (!s_awardFile.IsEmpty()) return s_awardFile;
    return IO::FileSystem::GetSaveDirectory() + "/achievements.txt";
}

namespace {

// The file lists the paths of awarded achievements, one a line. False when it cannot be read: a
// file that is not there holds no awards yet, and one that is there but cannot be read (a FIFO, a
// folder, too large) is reported as a warning; the game goes on without the awards it held.
bool ReadAwards(const std::string& path, std::set<std::string>& awarded) {
    if (!IO::FileSystem::Exists(System::String(path))) return false;
    std::string text;
    System::String error;
    if (!IO::FileSystem::ReadTextFile(System::String(path), IO::FileKinds::Awards, text, &error)) {
        std::fprintf(stderr, "steading: warning: %s; the awards it holds are not counted\n", error.c_str());
        return false;
    }
    // Takes line ends with or without a carriage return, skips blank lines and accepts a last line
    // without a line end: "a\r\n\nb" gives a and b, and then at is 6, past the size of 5, which
    // ends the loop.
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) awarded.insert(line);
    }
    return true;
}

}  // namespace

// The flags are cleared first, so a false result leaves nothing awarded.
bool AchievementManager::LoadAwards() {
    for (Entry& e : m_entries) e.awarded = false;
    std::set<std::string> awarded;
    if (!ReadAwards(GetAwardFile().str(), awarded)) return false;
    for (Entry& e : m_entries) e.awarded = awarded.count(e.achievement->GetPath().str()) != 0;
    return true;
}

bool AchievementManager::SaveAwards() const {
    // Keep awards of achievements this run does not list (another mod set may list them).
    std::set<std::string> awarded;
    std::string path = GetAwardFile().str();
    ReadAwards(path, awarded);
    for (const Entry& e : m_entries)
        if (e.awarded && !e.achievement->GetPath().IsEmpty()) awarded.insert(e.achievement->GetPath().str());
    // The set holds each path once and in sorted order, so the same awards give the same text.
    std::string text;
    for (const std::string& p : awarded) text += p + "\n";

    return IO::FileSystem::WriteFileAtomic(System::String(path), text.data(), text.size());
}

}  // namespace Achievement
