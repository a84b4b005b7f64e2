#pragma once
// A main-menu backdrop: a small landscape with placed meshes and particle systems, a sky,
// lighting and fog, and a camera the menu sways around its stored yaw.
//
// One version number: the file's data version and the block's serializer version are the same
// (2). Reading gates each later field on the version found in the block (1: terrain overlays,
// 2: weather, precipitation and particles), so a version 1 file reads as it was written.
#include <memory>
#include <vector>

#include "collection/Array.h"
#include "game/session/GameCamera.h"
#include "graphics/GraphicsMesh.h"
#include "graphics/Particle.h"
#include "math/Vector4.h"
#include "object/External.h"
#include "object/ExternalPtr.h"
#include "system/Color.h"
#include "system/String.h"

class Terrain;

class MenuScene : public Object::External {
    OBJECT_RESOURCE_TYPE(MenuScene)

    static constexpr int32 Version = 2;
    MenuScene();
    ~MenuScene() override;
    int32 GetFileVersion() const override { return Version; }
    bool Serialize(IO::Stream& stream) override;

    struct PlacedMesh {
        float x = 0, y = 0, z = 0, r = 1, g = 1, b = 1, yaw = 0;
        int16 mesh = 0;
        int16 materialSet = 0;
    };
    struct PlacedParticle {
        float x = 0, y = 0, z = 0, yaw = 0;
        int32 particle = 0;
    };

    System::String name;
    // The landscape, owned here (full-data streams only); replaced, the old one freed, when such
    // a stream is read again, and kept as it was when the read fails.
    std::unique_ptr<Terrain> terrain;
    Collection::Array<PlacedMesh> placedMeshes;
    std::vector<Graphics::GraphicsMesh*> meshes;
    Collection::Array<PlacedParticle> particlePlacements;
    std::vector<Graphics::Particle*> particles;
    Graphics::GraphicsMesh* skyMesh = nullptr;
    float precipitationIntensity = 0.0f;
    Object::External* weather = nullptr;
    GameCamera camera;
    System::Color ambientColour;
    System::Color sunColour;
    System::Color fogColour;
    float fogStart = 90.0f, fogEnd = 225.0f, fogAlpha = 0.95f;
    float sunYaw = 120.0f, sunPitch = 65.0f;
    Math::Vector4 userPosition;
};
