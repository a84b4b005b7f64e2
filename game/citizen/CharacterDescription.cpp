#include "game/citizen/CharacterDescription.h"

#include "game/citizen/CharacterComponent.h"
#include "io/Serializer.h"

OBJECT_REGISTER(CharacterDescription, "Description");

Object::Type CharacterDescription::GetComponentType() const { return CharacterComponent::GetStaticType(); }

bool CharacterDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, CharacterDescriptionVersion);
    s.Serialize(radius, "radius");
    s.Serialize(headingOffset, "headingOffset");
    s.Serialize(headingBlend, "headingBlend");
    s.Serialize(animationBlendTime, "animationBlendTime");
    s.Serialize(crowdedSpeedFactor, "crowdedSpeedFactor");
    s.Serialize(roadSpeedFactor, "roadSpeedFactor");
    s.Serialize(pavedSpeedFactor, "pavedSpeedFactor");
    s.Serialize(fixedHeight, "fixedHeight");
    s.Serialize(fixedHeightValue, "fixedHeightValue");
    s.Serialize(minimumHeight, "minimumHeight");
    if (s.IsReading() && !(radius >= 0.0f && headingBlend >= 0.0f && headingBlend <= 1.0f))
        s.Fail("radius below 0 or headingBlend outside 0 .. 1");
    return !s.HasFailed();
}
