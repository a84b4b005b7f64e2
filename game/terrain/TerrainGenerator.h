#pragma once
// One terrain type a new game can start on: the three terrain materials and, per map size the
// player can choose, the numbers that drive the heightfield generator. Loaded once, shared and
// read-only while a game runs.
//
//     TerrainGenerator {
//         stringTable = ref "Dialog/StringTable.rsc" nameKey = "Hills" listed = true
//         groundMaterial = "Material/Ground.rsc" riverMaterial = "Material/River.rsc"
//         lakeMaterial = "Material/Lake.rsc"
//         sizes = [ { mapSize = 256 flatDiscCount = 50 ... erosionDropCount = 1000000 } ]
//     }
#include "collection/Array.h"
#include "object/External.h"
#include "object/ExternalPtr.h"
#include "system/String.h"
#include "system/Types.h"

namespace Graphics { class MaterialInstance; }
namespace UI { class StringTable; }

// A lazy reference to a material by file name; it looks again whenever the resource factory
// has loaded or unloaded something since the last look.
struct MaterialRef {
    System::String fileName;
    int32 stamp = -1;
    Graphics::MaterialInstance* material = nullptr;

    Graphics::MaterialInstance* Resolve();
};

// The numbers of one map size; radii and counts in terrain cells.
struct TerrainSize {
    int32 mapSize = 256;
    int32 flatDiscCount = 50;
    int32 flatDiscMinRadius = 10;
    int32 flatDiscMaxRadius = 20;
    int32 keepOutDiscCount = 0;
    int32 keepOutMinRadius = 10;
    int32 keepOutMaxRadius = 20;
    int32 spareValue = 3;   // kept, unused by generation
    int32 branchRiverCount = 1;
    int32 erosionDropCount = 1000000;
    int32 lakeMinCount = 0;
    int32 lakeMaxCount = 1;
    int32 lakeMinRadius = 10;
    int32 lakeMaxRadius = 20;
    int32 lakeLobeCount = 35;
    int32 lobeMinRadius = 6;
    int32 lobeMaxRadius = 12;

    void Serialize(IO::Serializer& s, const char* label);
};

class TerrainGenerator : public Object::External {
    OBJECT_RESOURCE_TYPE(TerrainGenerator)

    static constexpr int32 FileVersion = 4;
    int32 GetFileVersion() const override { return FileVersion; }
    // Reads or writes the fields in file order. Map sizes the terrain cannot represent, counts
    // below zero and reversed ranges fail the load with the field named.
    bool Serialize(IO::Stream& stream) override;

    int32 GetSizeCount() const { return sizes.GetCount(); }
    bool IsValidSizeIndex(int32 index) const { return index >= 0 && index < sizes.GetCount(); }
    // The entry of a map-size index, or null when the index lies outside the table.
    const TerrainSize* GetSize(int32 index) const { return IsValidSizeIndex(index) ? &sizes[index] : nullptr; }

    Object::ExternalPtr<UI::StringTable> stringTable;
    System::String nameKey;
    bool listed = true;
    MaterialRef groundMaterial;
    MaterialRef riverMaterial;
    MaterialRef lakeMaterial;
    Collection::Array<TerrainSize> sizes;
};
