/*
 * Loads or saves a walking character's tuning through one versioned serializer, checks the box
 * radius and the heading blend as they pass, and ties the description to the component it
 * configures.
 */
#include "game/citizen/CharacterDescription.h"

#include "game/citizen/CharacterComponent.h"
#include "game/data/ResourceField.h"
#include "io/Serializer.h"

OBJECT_REGISTER(CharacterDescription, "Description");

Object::Type CharacterDescription::GetComponentType() const { return CharacterComponent::GetStaticType(); }

// Each check follows its own field, so the message quotes the value just read. A radius of 0 and
// blends of exactly 0 and 1 pass; a NaN fails both checks.
bool CharacterDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, CharacterDescriptionVersion);
    s.Serialize(radius, "radius");
    DataField::Check(s, radius >= 0.0f, "radius", System::String::Format("%g is below 0", double(radius)));
    s.Serialize(headingOffset, "headingOffset");
    s.Serialize(headingBlend, "headingBlend");
    DataField::Check(s, headingBlend >= 0.0f && headingBlend <= 1.0f, "headingBlend",
                     System::String::Format("%g is outside 0 to 1", double(headingBlend)));
    s.Serialize(animationBlendTime, "animationBlendTime");
    s.Serialize(crowdedSpeedFactor, "crowdedSpeedFactor");
    s.Serialize(roadSpeedFactor, "roadSpeedFactor");
    s.Serialize(pavedSpeedFactor, "pavedSpeedFactor");
    s.Serialize(fixedHeight, "fixedHeight");
    s.Serialize(fixedHeightValue, "fixedHeightValue");
    s.Serialize(minimumHeight, "minimumHeight");
    return !s.HasFailed();
}
