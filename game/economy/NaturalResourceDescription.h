#pragma once
// What a natural resource (tree, rock, bush, crop plant) drops when removed, how map generation
// scatters it over a new map, and how a worker removes it.
#include "game/economy/NatureLimits.h"
#include "game/entity/ComponentDescription.h"
#include "object/ExternalPtr.h"

class Profession;

class NaturalResourceDescription : public Description {
    OBJECT_RESOURCE_TYPE(NaturalResourceDescription)

    int32 GetFileVersion() const override { return NatureLimits::NaturalResourceFileVersion; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    // The goods dropped on removal (a goods template); none drops nothing.
    Object::ExternalPtr<ComponentDescription> product;
    // Cover at map generation: where 0.5 + 0.5 x noise(cell / scale) reaches the threshold, one
    // cell in chance.
    float coverNoiseA = 1.0f;
    float coverNoiseB = 4.0f;
    float coverScale = 1.0f;
    float coverThreshold = 0.0f;
    float coverChance = 0.5f;
    // The mesh variant by a noise per variant (else the model's own choice).
    bool variantByNoise = false;
    float variantNoiseA = 1.0f;
    float variantNoiseB = 1.0f;
    float variantScale = 1.0f;
    float variantThreshold = 0.0f;
    // One in this many placements takes a random variant instead; at least 1.
    int32 variantRandomness = 1;
    float minHeight = 0.0f;
    float maxHeight = 16.0f;
    float minNormalZ = 0.95f;
    bool hasFallAnimation = false;
    // Seconds of the worker's removal work, and of the animation he plays on the object first.
    float workTime = 1.0f;
    float animateTime = 1.0f;
    // The tool and animations of the removal chain.
    int32 harvestKind = 11;
    // Only this trade receives the product (none or the laborers: everybody).
    Object::ExternalPtr<Profession> profession;
    // Largest offset from the cell centre, in x and in y.
    float jitter = 0.0f;
};
