/*
 * Loads and saves the settings of a terrain type and turns its material file names into live
 * materials. One code path serves both directions, so the order of the Serialize calls is the
 * file's field order. Checks run on reading only and stop at the first failure, which makes the
 * whole load return false. Materials are looked up once while loading and again through Resolve
 * when a terrain is generated, because the factory may have loaded or unloaded resources in
 * between.
 */
#include "game/terrain/TerrainGenerator.h"

#include "game/entity/FieldError.h"
#include "game/terrain/TerrainLimits.h"
#include "graphics/Material.h"
#include "io/Serializer.h"
#include "object/ExternalFactory.h"
#include "ui/StringTable.h"

OBJECT_REGISTER(TerrainGenerator, "Object::External");

// Returns the cached pointer while the factory's load generation matches the stamp, and also when
// there is no factory. A null result is cached in the same way, so a missing material is not
// searched for on each call.
Graphics::MaterialInstance* MaterialRef::Resolve() {
    Object::ExternalFactory* factory = Object::ExternalFactory::_singleton;
    if (!factory) return material;
    if (stamp != factory->GetLoadGeneration()) {
        // Our factory loads lazily, so a material nobody loaded yet is loaded here.
        Object::External* found = fileName.IsEmpty() ? nullptr : factory->FindOrLoad(fileName);
        material = Object::Cast<Graphics::MaterialInstance>(static_cast<Object::Base*>(found));
        // Read after the lookup, because loading the material can itself advance the generation;
        // an earlier value would force another lookup next time.
        stamp = factory->GetLoadGeneration();
    }
    return material;
}

// The size is checked as soon as it is read, the other numbers once all of them are in.
void TerrainSize::Serialize(IO::Serializer& s, const char* label) {
    s.BeginRecord(label);
    s.Serialize(mapSize, "mapSize");
    if (s.IsReading() && !s.HasFailed()) {
        using namespace TerrainLimits;
        // Twice the map size must divide into whole 32-cell chunks, hence multiples of 16. The
        // upper limit is 682, so the largest size accepted is 672, which gives 1344 cells or 42
        // chunks a side.
        if (mapSize < MinMapSize || mapSize > MaxMapSize || mapSize % (ChunkCells / 2) != 0)
            EntityIO::FailField(s, "mapSize",
                                System::String::Format("map size %d must be a multiple of %d from %d to %d", mapSize,
                                                       ChunkCells / 2, MinMapSize, MaxMapSize));
    }
    s.Serialize(flatDiscCount, "flatDiscCount");
    s.Serialize(flatDiscMinRadius, "flatDiscMinRadius");
    s.Serialize(flatDiscMaxRadius, "flatDiscMaxRadius");
    s.Serialize(keepOutDiscCount, "keepOutDiscCount");
    s.Serialize(keepOutMinRadius, "keepOutMinRadius");
    s.Serialize(keepOutMaxRadius, "keepOutMaxRadius");
    s.Serialize(spareValue, "spareValue");
    s.Serialize(branchRiverCount, "branchRiverCount");
    s.Serialize(lakeMinCount, "lakeMinCount");
    s.Serialize(lakeMaxCount, "lakeMaxCount");
    s.Serialize(lakeMinRadius, "lakeMinRadius");
    s.Serialize(lakeMaxRadius, "lakeMaxRadius");
    s.Serialize(lakeLobeCount, "lakeLobeCount");
    s.Serialize(lobeMinRadius, "lobeMinRadius");
    s.Serialize(lobeMaxRadius, "lobeMaxRadius");
    s.Serialize(erosionDropCount, "erosionDropCount");
    if (s.IsReading() && !s.HasFailed()) {
        // lakeMaxCount needs no entry here: the range check below keeps it at or above
        // lakeMinCount, which is itself checked against zero.
        const struct {
            int32 value;
            const char* label;
        } counts[] = {{flatDiscCount, "flatDiscCount"}, {keepOutDiscCount, "keepOutDiscCount"},
                      {branchRiverCount, "branchRiverCount"}, {erosionDropCount, "erosionDropCount"},
                      {lakeMinCount, "lakeMinCount"}, {lakeLobeCount, "lakeLobeCount"}};
        const struct {
            int32 low, high;
            const char* label;
        } ranges[] = {{flatDiscMinRadius, flatDiscMaxRadius, "flatDiscMaxRadius"},
                      {keepOutMinRadius, keepOutMaxRadius, "keepOutMaxRadius"},
                      {lakeMinCount, lakeMaxCount, "lakeMaxCount"},
                      {lakeMinRadius, lakeMaxRadius, "lakeMaxRadius"},
                      {lobeMinRadius, lobeMaxRadius, "lobeMaxRadius"}};
        for (const auto& c : counts)
            if (c.value < 0 && !s.HasFailed()) EntityIO::FailField(s, c.label, "must not be negative");
        for (const auto& r : ranges)
            if (r.high < r.low && !s.HasFailed()) EntityIO::FailField(s, r.label, "lies below its minimum");
    }
    s.EndRecord();
}

bool TerrainGenerator::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, FileVersion);
    stringTable.Serialize(s, "stringTable");
    s.Serialize(nameKey, "nameKey");
    s.Serialize(listed, "listed");
    MaterialRef* refs[3] = {&groundMaterial, &riverMaterial, &lakeMaterial};
    const char* labels[3] = {"groundMaterial", "riverMaterial", "lakeMaterial"};
    for (int32 i = 0; i < 3; ++i) {
        s.Serialize(refs[i]->fileName, labels[i]);
        if (s.IsReading() && !s.IsDependencyPass() && !s.HasFailed()) {
            // Makes Resolve look up the name just read instead of returning the material of an
            // earlier load.
            refs[i]->stamp = -1;
            refs[i]->Resolve();
        }
    }
    int32 count = sizes.GetCount();
    // 17 int32 fields of 4 bytes make up a TerrainSize record; keep the number in step when a
    // field is added.
    if (s.BeginArray(count, "sizes", 17 * 4)) {
        // Entries start from the defaults, and the loop then reads over them until one fails.
        if (s.IsReading()) sizes.SetCountWith(count, TerrainSize());
        for (int32 i = 0; i < count && !s.HasFailed(); ++i) sizes[i].Serialize(s, nullptr);
        s.EndArray();
    }
    return !s.HasFailed();
}
