#include "game/data/Scenario.h"

#include "game/data/DataLimits.h"
#include "game/data/ResourceField.h"
#include "io/Serializer.h"
#include "object/ExternalPtr.h"

OBJECT_REGISTER(Scenario, "Achievement::Achievement");

namespace {

// The generator classes belong to the terrain code; until they are registered any resource is
// taken, afterwards only one of the class.
Object::Type GeneratorType(const char* className) {
    const Object::Type type = Object::Factory::GetTypeIdFromName(className);
    return type.IsNone() ? Object::External::GetStaticType() : type;
}

}  // namespace

bool Scenario::Serialize(IO::Stream& stream) {
    // One outer block holds the achievement's part and then the scenario's, so resource text
    // checks the whole object's fields as one.
    IO::Serializer s(stream, ScenarioVersion);
    if (!Achievement::Serialize(stream)) return false;
    s.Serialize(m_seed, "seed");
    s.Serialize(m_mapSizeIndex, "mapSizeIndex");
    DataField::Check(s, m_mapSizeIndex >= 0, "mapSizeIndex", "must be 0 or above");
    s.Serialize(m_townName, "townName");
    Object::Detail::SerializeExternal(s, m_mapGenerator, GeneratorType("MapGenerator"), "mapGenerator");
    Object::Detail::SerializeExternal(s, m_terrainGenerator, GeneratorType("TerrainGenerator"), "terrainGenerator");
    Object::Detail::SerializeExternal(s, m_climateGenerator, GeneratorType("ClimateGenerator"), "climateGenerator");
    s.Serialize(m_startSaveName, "startSaveName");
    s.Serialize(m_disasters, "disasters");
    s.Serialize(m_group, "group");
    return !s.HasFailed();
}
