#pragma once
// What the field and orchard jobs share: the tiles (or tree slots) handed out, each with the
// citizen working on it, in index order; the per-tile flags; and the stand cell a worker uses.
#include <map>
#include <vector>

#include "system/Types.h"

namespace IO { class Serializer; }
class CitizenComponent;
class Map;
class Work;

class TileMap {
public:
    bool Has(int32 tile) const { return m_entries.count(tile) != 0; }
    void Put(int32 tile, CitizenComponent* worker) { m_entries[tile] = worker; }
    void Erase(int32 tile) { m_entries.erase(tile); }
    int32 GetCount() const { return static_cast<int32>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }
    const std::map<int32, CitizenComponent*>& GetEntries() const { return m_entries; }

    // Drops every tile whose worker's chain no longer ends in a task of the job, listing the
    // dropped tiles; true when none was dropped.
    bool Prune(const Work& job, std::vector<int32>& dropped);
    // The same, with every dropped tile flagged to be handed out again.
    bool Prune(const Work& job, std::vector<uint8>& flags);
    // Ends the one or two tiles of a task's flags; abandoned ones are flagged to be handed out again.
    void Release(int32 taskFlags, std::vector<uint8>& flags, bool again);
    // Clears the chains of the workers one by one; their abandoned tasks erase their tiles. A tile
    // whose worker is gone, or whose report did not come, is erased here so the loop always ends.
    void CancelWorkers();
    // Count, then {tile, worker} in index order; a worker of another type loads as null.
    void Serialize(IO::Serializer& s, const char* label);

private:
    std::map<int32, CitizenComponent*> m_entries;
};

// One byte per tile: count, then the bytes.
bool SerializeTileFlags(IO::Serializer& s, std::vector<uint8>& flags, const char* label);

// The neighbour of the cell a worker standing on `from` works it from: among the neighbours of
// the mask's types the nearest to `from`, connected to it for walking; -1 when there is none.
int32 FindStandCell(Map& map, int32 cell, int32 from, uint32 mask);

// Whether a worker on `stand` still walks to `from` once what stands on `cell` is taken away: a
// tree on steep ground makes its cell walkable, and felling it gives the steep back, which may
// wall the stand off from the town.
bool StandOutlastsRemoval(Map& map, int32 stand, int32 cell, int32 from);
