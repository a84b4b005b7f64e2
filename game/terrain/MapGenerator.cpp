/*
 * Loads and saves a start condition and hands it to the placement that builds the start of a game.
 * Serialize handles both directions with one sequence of calls, so their order is the file's
 * layout. While reading, it checks values as they arrive and reports a bad one against its field.
 * Generate first refreshes the template references, then passes the whole object to the placement,
 * which does the actual work.
 */
#include "game/terrain/MapGenerator.h"

#include "game/entity/FieldError.h"
#include "io/Serializer.h"
#include "ui/StringTable.h"

OBJECT_REGISTER(MapGenerator, "Object::External");

namespace {

// The count is written from the array or read into it. On a dependency pass the array is not
// resized, so the loop is bounded by its real size as well as by the count in the file.
void SerializeRefs(IO::Serializer& s, Collection::Array<DescriptionRef>& refs, const char* label) {
    int32 count = refs.GetCount();
    if (!s.BeginArray(count, label, 1)) return;
    if (s.IsReading() && !s.IsDependencyPass()) refs.SetCountWith(count, DescriptionRef());
    for (int32 i = 0; i < count && i < refs.GetCount() && !s.HasFailed(); ++i) refs[i].Serialize(s, nullptr, true);
    s.EndArray();
}

// Runs only while reading and only if nothing has failed yet, so a value left over from an earlier
// failure does not produce a second, misleading error.
void CheckNotNegative(IO::Serializer& s, int32 value, const char* label) {
    if (s.IsReading() && !s.HasFailed() && value < 0) EntityIO::FailField(s, label, "must not be negative");
}

}  // namespace

bool MapGenerator::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, FileVersion);
    stringTable.Serialize(s, "stringTable");
    s.Serialize(nameKey, "nameKey");
    s.Serialize(descriptionKey, "descriptionKey");
    s.Serialize(listed, "listed");
    s.Serialize(startRadius, "startRadius");
    CheckNotNegative(s, startRadius, "startRadius");
    s.Serialize(citizenSpread, "citizenSpread");
    s.Serialize(citizen.fileName, "citizen");

    int32 count = couples.GetCount();
    if (s.BeginArray(count, "couples", 5)) {
        // Resizing from a default couple clears what an earlier load left behind, so a reload does
        // not mix old and new entries.
        if (s.IsReading() && !s.IsDependencyPass()) couples.SetCountWith(count, StartCouple());
        for (int32 i = 0; i < count && i < couples.GetCount() && !s.HasFailed(); ++i) {
            s.BeginRecord(nullptr);
            s.Serialize(couples[i].educated, "educated");
            s.Serialize(couples[i].maxChildren, "maxChildren");
            CheckNotNegative(s, couples[i].maxChildren, "maxChildren");
            s.EndRecord();
        }
        s.EndArray();
    }
    // The citizen is named before the couples, but only needed when there are any: checked here.
    if (s.IsReading() && !s.IsDependencyPass() && !s.HasFailed()) {
        citizen.stamp = -1;
        citizen.Resolve();
        if (!citizen.fileName.IsEmpty() && !citizen.description)
            EntityIO::FailField(s, "couples",
                                System::String::Format("citizen \"%s\" is not an entity template", citizen.fileName.c_str()));
        else if (citizen.fileName.IsEmpty() && couples.GetCount() > 0)
            EntityIO::FailField(s, "couples", "starting families need a citizen template");
    }

    SerializeRefs(s, naturalResources, "naturalResources");
    // The same count variable is used again, so it must be set from structures before BeginArray,
    // or writing would store the number of couples.
    count = structures.GetCount();
    if (s.BeginArray(count, "structures", 21)) {
        if (s.IsReading() && !s.IsDependencyPass()) structures.SetCountWith(count, StartStructure());
        for (int32 i = 0; i < count && i < structures.GetCount() && !s.HasFailed(); ++i) {
            StartStructure& st = structures[i];
            s.BeginRecord(nullptr);
            st.templ.Serialize(s, "template", true);
            s.Serialize(st.offsetX, "offsetX");
            s.Serialize(st.offsetY, "offsetY");
            s.Serialize(st.width, "width");
            s.Serialize(st.depth, "depth");
            s.Serialize(st.rotation, "rotation");
            st.crop.Serialize(s, "crop");
            s.EndRecord();
        }
        s.EndArray();
    }
    SerializeRefs(s, globalEntities, "globalEntities");
    SerializeRefs(s, rawMaterials, "rawMaterials");
    SerializeRefs(s, unlockPoolA, "unlockPoolA");
    SerializeRefs(s, unlockPoolB, "unlockPoolB");
    SerializeRefs(s, animalPool, "animalPool");
    s.Serialize(unlockPicksA, "unlockPicksA");
    CheckNotNegative(s, unlockPicksA, "unlockPicksA");
    s.Serialize(unlockPicksB, "unlockPicksB");
    CheckNotNegative(s, unlockPicksB, "unlockPicksB");
    s.Serialize(herdCount, "herdCount");
    CheckNotNegative(s, herdCount, "herdCount");
    // Needs both the pool and the herd count, so it has to come after the two have been read.
    if (s.IsReading() && !s.HasFailed() && herdCount > 0 && animalPool.GetCount() == 0)
        EntityIO::FailField(s, "herdCount", "herds need at least one animal template");
    s.Serialize(herdOffsetX, "herdOffsetX");
    s.Serialize(herdOffsetY, "herdOffsetY");
    s.Serialize(herdSpread, "herdSpread");
    s.Serialize(herdSize, "herdSize");
    CheckNotNegative(s, herdSize, "herdSize");
    s.Serialize(wood, "wood");
    s.Serialize(stone, "stone");
    s.Serialize(iron, "iron");
    s.Serialize(tools, "tools");
    s.Serialize(food, "food");
    s.Serialize(fuel, "fuel");
    s.Serialize(clothes, "clothes");
    riverEmitter.Serialize(s, "riverEmitter", true);
    areaAmbience.Serialize(s, "areaAmbience", true);
    s.Serialize(riverEmitterSpacing, "riverEmitterSpacing");
    // Written as a negated comparison so that NaN is refused too; a test for <= 0 would let it
    // through.
    if (s.IsReading() && !s.HasFailed() && !(riverEmitterSpacing > 0.0f))
        EntityIO::FailField(s, "riverEmitterSpacing", "riverEmitterSpacing must be above 0");
    s.Serialize(areaSize, "areaSize");
    if (s.IsReading() && !s.HasFailed() && areaSize <= 0) EntityIO::FailField(s, "areaSize", "areaSize must be above 0");
    centreEmitter.Serialize(s, "centreEmitter", true);
    s.Serialize(centreHeight, "centreHeight");
    return !s.HasFailed();
}

// Covers the citizen, the six reference lists, both references of a structure and the three sound
// entities. A reference field added to the class must be added here as well, or it would be left
// out of the refresh before placement.
void MapGenerator::ResolveAll() {
    citizen.Resolve();
    for (Collection::Array<DescriptionRef>* list :
         {&naturalResources, &globalEntities, &rawMaterials, &unlockPoolA, &unlockPoolB, &animalPool})
        for (DescriptionRef& r : *list) r.Resolve();
    for (StartStructure& st : structures) {
        st.templ.Resolve();
        st.crop.Resolve();
    }
    riverEmitter.Resolve();
    areaAmbience.Resolve();
    centreEmitter.Resolve();
}

// The references are refreshed even when there is no placement. The placement receives this object
// itself, not a copy, so changes it made would stay in the shared start condition.
Math::Vector3 MapGenerator::Generate(MapStartPlacement* placement) {
    ResolveAll();
    return placement ? placement->PlaceStart(*this) : Math::Vector3(0, 0, 0);
}
