#pragma once
// One kind of falling precipitation (rain or snow): how many particles, how they fall and look,
// how fast they fade, and the light they bring. The Environment makes a PrecipitationGeometry
// from it when the weather turns.
//
//     Weather {
//         material = ref "Material/Rain.rsc" particleCount = 400 fallDirection = { x = 0 y = 0 z = -1 }
//         baseSpeed = 12 speedSpread = 2 streaks = true particleSize = 0.05 boxSize = 30
//         rangeAEnd = 25 rangeAStart = 30 rangeBEnd = 1 rangeBStart = 0 fadeTime = 4
//         lighting = { ... a LightingKeyframe ... }
//     }
#include "game/terrain/LightingKeyframe.h"
#include "math/Vector3.h"
#include "object/External.h"
#include "object/ExternalPtr.h"

namespace Graphics { class MaterialInstance; }

class Weather : public Object::External {
    OBJECT_RESOURCE_TYPE(Weather)

    static constexpr int32 FileVersion = 5;
    int32 GetFileVersion() const override { return FileVersion; }
    // A particle count the index list cannot address, a box of no size and a fade time of 0
    // (intensity would divide by it) fail the load with the field named.
    bool Serialize(IO::Stream& stream) override;
    const LightingKeyframe& GetLighting() const { return lighting; }

    Object::ExternalPtr<Graphics::MaterialInstance> material;
    int32 particleCount = 100;
    Math::Vector3 fallDirection{0, 0, -1};
    float baseSpeed = 0.0f;
    float speedSpread = 0.0f;
    bool streaks = false;
    float particleSize = 0.25f;
    float boxSize = 30.0f;
    float rangeAEnd = 25.0f;
    float rangeAStart = 30.0f;
    float rangeBEnd = 1.0f;
    float rangeBStart = 0.0f;
    float fadeTime = 1.0f;   // always read from the file
    LightingKeyframe lighting;
};
