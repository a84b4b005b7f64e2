/*
 * Keeps the record of which citizen holds which tile, and adds the flag and stand cell helpers of
 * the farm jobs. A job puts a tile in when it hands it out; the entry leaves when the task ends,
 * when Prune finds the worker without a task of the job, or through CancelWorkers. The flags
 * belong to the job and are passed in; Prune and Release write 1 to offer a tile again.
 */
#include "game/work/TileMap.h"

#include <algorithm>
#include <vector>

#include "game/citizen/CitizenComponent.h"
#include "game/work/FarmWorkLimits.h"
#include "game/work/Work.h"
#include "game/work/WorkLimits.h"
#include "game/work/WorkServices.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "object/Internal.h"

bool TileMap::Prune(const Work& job, std::vector<int32>& dropped) {
    for (const auto& [tile, worker] : m_entries)
        if (!worker || !job.FindWorkerTask(worker)) dropped.push_back(tile);
    // Erased in a second pass, since erasing inside the loop would break its iterator. The list
    // must come in empty: tiles already in it would be erased too and turn the answer to false.
    for (int32 tile : dropped) m_entries.erase(tile);
    return dropped.empty();
}

void TileMap::CancelWorkers() {
    WorkCitizens* citizens = WorkServices::GetCurrent().citizens;
    while (!m_entries.empty()) {
        const auto first = m_entries.begin();
        // Tile and worker are copied out first, because ClearActions may lead to a report that
        // erases this entry, and for a pair the second one too.
        const int32 tile = first->first;
        CitizenComponent* worker = first->second;
        if (worker && citizens) citizens->ClearActions(*worker);
        // The abandoned report normally erased it; a worker without one must not hold the loop.
        m_entries.erase(tile);
    }
}

void TileMap::Serialize(IO::Serializer& s, const char* label) {
    s.BeginRecord(label);
    int32 count = GetCount();
    if (!s.SerializeCount(count, "count") || count > WorkLimits::MaxSavedWorkers) {
        // An error already set while handling the count is kept; only a count over the limit adds
        // its own.
        if (!s.HasFailed()) s.Fail(System::String::Format("%s: %i tiles", label, count));
        s.EndRecord();
        return;
    }
    if (s.IsWriting()) {
        for (auto& [tile, worker] : m_entries) {
            int32 t = tile;
            CitizenComponent* w = worker;
            s.Serialize(t, "tile");
            Object::InternalBasePtr::SerializeAs(s, w, "worker");
        }
    } else {
        m_entries.clear();
        for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
            int32 t = 0;
            CitizenComponent* w = nullptr;
            s.Serialize(t, "tile");
            Object::InternalBasePtr::SerializeAs(s, w, "worker");
            m_entries.emplace(t, w);
        }
    }
    s.EndRecord();
}

bool SerializeTileFlags(IO::Serializer& s, std::vector<uint8>& flags, const char* label) {
    s.BeginRecord(label);
    int32 count = static_cast<int32>(flags.size());
    if (!s.SerializeCount(count, "count") || count > WorkLimits::MaxSavedJobs) {
        if (!s.HasFailed()) s.Fail(System::String::Format("%s: %i flags", label, count));
        s.EndRecord();
        return false;
    }
    if (s.IsReading()) flags.assign(size_t(count), 0);
    for (int32 i = 0; i < count && !s.HasFailed(); ++i) s.Serialize(flags[size_t(i)], "flag");
    s.EndRecord();
    return !s.HasFailed();
}

int32 FindStandCell(Map& map, int32 cell, int32 from, uint32 mask) {
    if (!map.IsValidCell(cell) || !map.IsValidCell(from)) return -1;
    const int32 stand = map.FindNeighbourToward(cell, from, mask);
    if (stand < 0 || !map.AreConnected(WorkLimits::WalkMask, stand, from)) return -1;
    return stand;
}

bool StandOutlastsRemoval(Map& map, int32 stand, int32 cell, int32 from) {
    if (!map.IsValidCell(stand) || !map.IsValidCell(cell) || !map.IsValidCell(from)) return false;
    // Taking the thing away closes nothing if the cell is not walkable now, or if its computed
    // type is walkable as well.
    if (!IsWalkableType(map.GetCellType(cell)) || IsWalkableType(map.ComputeCellType(cell))) return true;
    // A pocket is a few cells; past this many the stand lies on ground as wide as the town's.
    const int32 size = map.GetSize();
    // Floods outward from the stand with the cell treated as blocked. The list is both queue and
    // visited set, and is walked by index because push_back can move its storage. The answer is
    // false only when it runs out before meeting `from` or passing the limit.
    std::vector<int32> seen{stand};
    for (size_t i = 0; i < seen.size(); ++i) {
        if (seen[i] == from || static_cast<int32>(seen.size()) > WorkLimits::StandPocketCells) return true;
        const int32 c0 = seen[i] % size, r0 = seen[i] / size;
        for (int32 r = r0 - 1; r <= r0 + 1; ++r)
            for (int32 c = c0 - 1; c <= c0 + 1; ++c) {
                // On a map of size 100, cell 200 is column 0 of row 2; without this test, column
                // -1 would give 199, the last cell of row 1.
                if (c < 0 || r < 0 || c >= size || r >= size) continue;
                const int32 next = r * size + c;
                if (next == cell || !IsWalkableType(map.GetCellType(next))) continue;
                if (std::find(seen.begin(), seen.end(), next) == seen.end()) seen.push_back(next);
            }
    }
    return false;
}

bool TileMap::Prune(const Work& job, std::vector<uint8>& flags) {
    std::vector<int32> dropped;
    const bool none = Prune(job, dropped);
    for (int32 tile : dropped)
        if (tile >= 0 && tile < static_cast<int32>(flags.size())) flags[size_t(tile)] = 1;
    return none;
}

void TileMap::Release(int32 taskFlags, std::vector<uint8>& flags, bool again) {
    const int32 first = taskFlags & FarmWorkLimits::TileIndexMask;
    const int32 second = (taskFlags >> FarmWorkLimits::SecondTileShift) & FarmWorkLimits::TileIndexMask;
    const int32 count = static_cast<int32>(flags.size());
    for (int32 tile : {first, second}) {
        // Skips the mark for no second tile: with 10 flags, the pair 9 and 10 ends tile 9 only.
        if (tile >= count) continue;
        Erase(tile);
        if (again) flags[size_t(tile)] = 1;
    }
}
