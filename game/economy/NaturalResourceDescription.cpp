/*
 * Loads what a natural resource drops, how it is scattered and how it is worked, and ties this
 * description to NaturalResourceComponent. Fields pass through one serializer in a fixed order,
 * with range checks beside the values that later code depends on.
 */
#include "game/economy/NaturalResourceDescription.h"

#include "game/data/Profession.h"
#include "game/data/ResourceField.h"
#include "game/economy/NaturalResourceComponent.h"
#include "io/Serializer.h"

OBJECT_REGISTER(NaturalResourceDescription, "Description");

Object::Type NaturalResourceDescription::GetComponentType() const {
    return NaturalResourceComponent::GetStaticType();
}

bool NaturalResourceDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, NatureLimits::DescriptionBlockVersion);
    product.Serialize(s, "product");
    s.Serialize(coverNoiseA, "coverNoiseA");
    s.Serialize(coverNoiseB, "coverNoiseB");
    s.Serialize(coverScale, "coverScale");
    s.Serialize(coverThreshold, "coverThreshold");
    s.Serialize(coverChance, "coverChance");
    s.Serialize(variantByNoise, "variantByNoise");
    s.Serialize(variantNoiseA, "variantNoiseA");
    s.Serialize(variantNoiseB, "variantNoiseB");
    s.Serialize(variantScale, "variantScale");
    s.Serialize(variantThreshold, "variantThreshold");
    s.Serialize(variantRandomness, "variantRandomness");
    // Map generation draws Rand(this): 0 has no draw to make.
    DataField::Check(s, variantRandomness >= 1, "variantRandomness", "must be at least 1");
    s.Serialize(minHeight, "minHeight");
    s.Serialize(maxHeight, "maxHeight");
    s.Serialize(minNormalZ, "minNormalZ");
    s.Serialize(hasFallAnimation, "hasFallAnimation");
    DataField::Span(s, workTime, "workTime", 1.0, "seconds");
    DataField::Span(s, animateTime, "animateTime", 1.0, "seconds");
    s.Serialize(harvestKind, "harvestKind");
    profession.Serialize(s, "profession");
    s.Serialize(jitter, "jitter");
    // PlaceAtCell spaces cells one unit apart, so half a unit from the centre is already the
    // border: 0.49 passes, 0.5 does not. A NaN fails both comparisons and is refused too.
    DataField::Check(s, jitter >= 0.0f && jitter < 0.5f, "jitter", "must lie in 0 to 0.5 (inside its cell)");
    // Nothing returns early; the result is the serializer's state after the last field.
    return !s.HasFailed();
}
