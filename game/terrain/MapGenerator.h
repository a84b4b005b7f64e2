#pragma once
// A start condition of a new game: the kind of citizen and the starting families, the buildings
// standing at the start and where, the natural resources over the land, the goods and building
// types known or unlocked, the herds near the start, the starting stock and the ambient sound
// entities of the map. Loaded once, shared, read-only while a game runs.
//
// Every template it names is checked when it loads: a missing or mistyped name is an error at
// its line, so generation never meets an empty reference.
#include "collection/Array.h"
#include "game/terrain/DescriptionRef.h"
#include "math/Vector3.h"
#include "object/External.h"
#include "object/ExternalPtr.h"
#include "system/String.h"

namespace UI { class StringTable; }
class MapGenerator;

struct StartCouple {
    bool educated = false;
    int32 maxChildren = 0;
};

struct StartStructure {
    DescriptionRef templ;
    int32 offsetX = 0, offsetY = 0;   // map cells from the start cell to the footprint's first cell
    int32 width = -1, depth = -1;     // used when the template has no placement footprint
    int32 rotation = 0;               // degrees
    DescriptionRef crop;              // what a starting field grows; none leaves it to the player
};

// The start location and the initial placement (citizens, buildings, resources, herds, sound
// emitters) of a new game: the session installs it; Generate hands it the start condition.
class MapStartPlacement {
public:
    virtual ~MapStartPlacement() = default;
    // Places everything and answers the start point (the camera's first target).
    virtual Math::Vector3 PlaceStart(MapGenerator& conditions) = 0;
};

class MapGenerator : public Object::External {
    OBJECT_RESOURCE_TYPE(MapGenerator)

    static constexpr int32 FileVersion = 8;
    int32 GetFileVersion() const override { return FileVersion; }
    bool Serialize(IO::Stream& stream) override;

    // Refreshes every template reference and runs the placement; the start point, or the map
    // centre (0, 0, 0) without a placement.
    Math::Vector3 Generate(MapStartPlacement* placement);
    // Refreshes every template reference (after the factory reloaded content).
    void ResolveAll();

    Object::ExternalPtr<UI::StringTable> stringTable;
    System::String nameKey;
    System::String descriptionKey;
    bool listed = true;
    int32 startRadius = 8;
    float citizenSpread = 2.0f;
    DescriptionRef citizen;
    Collection::Array<StartCouple> couples;
    Collection::Array<DescriptionRef> naturalResources;
    Collection::Array<StartStructure> structures;
    Collection::Array<DescriptionRef> globalEntities;
    Collection::Array<DescriptionRef> rawMaterials;
    Collection::Array<DescriptionRef> unlockPoolA;
    Collection::Array<DescriptionRef> unlockPoolB;
    Collection::Array<DescriptionRef> animalPool;
    int32 unlockPicksA = 0;
    int32 unlockPicksB = 0;
    int32 herdCount = 0;
    float herdOffsetX = 0.0f, herdOffsetY = 0.0f;
    float herdSpread = 0.0f;
    int32 herdSize = 0;
    // Starting goods by category: wood 0x400, stone 0x800, iron 0x1000, tools 0x200, food 0x20,
    // fuel 0x40, clothes 0x4000.
    int32 wood = 0, stone = 0, iron = 0, tools = 0, food = 0, fuel = 0, clothes = 0;
    DescriptionRef riverEmitter;
    float riverEmitterSpacing = 6.0f;
    DescriptionRef areaAmbience;
    int32 areaSize = 16;
    DescriptionRef centreEmitter;
    float centreHeight = 0.0f;   // always read from the file
};
