/*
 * Reads and writes a menu scene through a single routine, so the order of the calls is the file
 * format for both directions. The landscape and the camera come first, straight from the stream
 * and in full-data streams alone; placements, resource references, light and fog follow through
 * the serializer. Placements name their mesh or particle by index into the reference lists, and
 * the last step checks those indices.
 */
#include "game/session/MenuScene.h"

#include "game/terrain/Terrain.h"
#include "game/terrain/Weather.h"
#include "io/Serializer.h"

OBJECT_REGISTER(MenuScene, "Object::External");

namespace {
constexpr int32 OverlaysSince = 1;
constexpr int32 WeatherSince = 2;
// Seven floats and two 16-bit integers: 28 + 4 = 32 bytes for a record. It has to follow the
// fields of PlacedMesh as they are serialized below.
constexpr int32 PlacedMeshBytes = 7 * 4 + 2 * 2;
// Four floats and one 32-bit integer, 20 bytes.
constexpr int32 PlacedParticleBytes = 5 * 4;

// Handles a list of resource pointers in either direction. When reading, the list is first sized
// to the stored count with null entries, and the loop then fills them in place, so positions match
// the indices the placements use.
template <class T>
bool SerializeRefs(IO::Serializer& s, std::vector<T*>& refs, const char* label) {
    int32 count = static_cast<int32>(refs.size());
    if (!s.BeginArray(count, label, 1)) return false;
    if (s.IsReading()) refs.assign(static_cast<size_t>(count), nullptr);
    for (T*& ref : refs) Object::ExternalPtr<T>::Serialize(s, ref);
    s.EndArray();
    return !s.HasFailed();
}
}  // namespace

MenuScene::MenuScene()
    : ambientColour(0xFF595965u), sunColour(0xFFCBCBBCu), fogColour(0xFFBFBFF2u), userPosition(0, 0, 0, 0) {}

MenuScene::~MenuScene() = default;

bool MenuScene::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, Version);
    const int32 version = s.GetVersion();
    s.Serialize(name, "name");
    if (s.GetKind() == IO::StreamKind::FullData) {
        if (s.IsReading()) {
            // Read into a fresh object and moved in after both parts have succeeded; a failure on
            // the way returns with the old landscape untouched.
            auto landscape = std::make_unique<Terrain>();
            if (!landscape->Serialize(stream)) return false;
            if (version >= OverlaysSince && !landscape->SerializeOverlays(stream)) return false;
            terrain = std::move(landscape);
        } else {
            // Writing without a landscape has to fail, because the reader expects one in each
            // full-data stream and would take the following bytes for it.
            if (!terrain) {
                s.Fail("a menu scene's full data holds its landscape, and this scene has none");
                return false;
            }
            if (!terrain->Serialize(stream) || !terrain->SerializeOverlays(stream)) return false;
        }
        if (!camera.Serialize(stream)) return false;
    }
    int32 count = placedMeshes.GetCount();
    if (!s.BeginArray(count, "placedMeshes", PlacedMeshBytes)) return false;
    // The array must have its new size before the loop below takes references into it.
    if (s.IsReading() && !placedMeshes.SetCount(count)) {
        s.Fail("out of memory for the placed meshes");
        return false;
    }
    for (int32 i = 0; i < count; ++i) {
        PlacedMesh& m = placedMeshes[i];
        s.BeginRecord();
        s.Serialize(m.x, "x");
        s.Serialize(m.y, "y");
        s.Serialize(m.z, "z");
        s.Serialize(m.r, "r");
        s.Serialize(m.g, "g");
        s.Serialize(m.b, "b");
        s.Serialize(m.yaw, "yaw");
        s.Serialize(m.mesh, "mesh");
        s.Serialize(m.materialSet, "materialSet");
        s.EndRecord();
    }
    s.EndArray();
    if (!SerializeRefs(s, meshes, "meshes")) return false;
    Object::ExternalPtr<Graphics::GraphicsMesh>::Serialize(s, skyMesh, "sky");
    userPosition.Serialize(s, "userPosition");
    ambientColour.Serialize(s, "ambientColour");
    sunColour.Serialize(s, "sunColour");
    fogColour.Serialize(s, "fogColour");
    s.Serialize(fogStart, "fogStart");
    s.Serialize(fogEnd, "fogEnd");
    s.Serialize(fogAlpha, "fogAlpha");
    s.Serialize(sunYaw, "sunYaw");
    s.Serialize(sunPitch, "sunPitch");
    // An older block ends before these fields, so they keep the values the object already had.
    if (version >= WeatherSince) {
        Object::Detail::SerializeExternal(s, weather, Weather::GetStaticType(), "weather");
        s.Serialize(precipitationIntensity, "precipitation");
        count = particlePlacements.GetCount();
        if (!s.BeginArray(count, "particlePlacements", PlacedParticleBytes)) return false;
        if (s.IsReading() && !particlePlacements.SetCount(count)) {
            s.Fail("out of memory for the particle placements");
            return false;
        }
        for (int32 i = 0; i < count; ++i) {
            PlacedParticle& p = particlePlacements[i];
            s.BeginRecord();
            s.Serialize(p.x, "x");
            s.Serialize(p.y, "y");
            s.Serialize(p.z, "z");
            s.Serialize(p.yaw, "yaw");
            s.Serialize(p.particle, "particle");
            s.EndRecord();
        }
        s.EndArray();
        if (!SerializeRefs(s, particles, "particles")) return false;
    }
    // Tested before the index checks so that the first error is the one reported and half-read
    // lists are not examined.
    if (s.HasFailed()) return false;
    // Indices into the lists are checked here, so the menu never reads past them.
    for (int32 i = 0; i < placedMeshes.GetCount(); ++i) {
        // With 3 meshes the valid indices are 0 to 2, so 3 is refused. The check also runs after
        // writing, where a bad index makes the call fail.
        if (placedMeshes[i].mesh < 0 || placedMeshes[i].mesh >= static_cast<int32>(meshes.size())) {
            s.Fail(System::String::Format("placed mesh %d names mesh %d of %d", i, placedMeshes[i].mesh,
                                          static_cast<int32>(meshes.size())));
            return false;
        }
    }
    for (int32 i = 0; i < particlePlacements.GetCount(); ++i) {
        if (particlePlacements[i].particle < 0 ||
            particlePlacements[i].particle >= static_cast<int32>(particles.size())) {
            s.Fail(System::String::Format("particle placement %d names particle %d of %d", i,
                                          particlePlacements[i].particle, static_cast<int32>(particles.size())));
            return false;
        }
    }
    return true;
}
