#pragma once
// The light of one month (or of a weather): sun, ambient and fog colours (0xAARRGGBB), the fog
// range and the sun's direction.
#include "system/Color.h"
#include "system/Types.h"

namespace IO { class Serializer; }

struct LightingKeyframe {
    System::Color ambient{0xFF595965u};
    System::Color sun{0xFFCBCBBCu};
    System::Color fog{0xFFBFBFF2u};
    float fogStart = 90.0f;
    float fogEnd = 225.0f;
    float fogW = 0.95f;
    float sunYaw = 120.0f;
    float sunPitch = 65.0f;

    void Serialize(IO::Serializer& s, const char* label);
    // Blends a toward b by x: colour channels truncated (alpha byte 0), the fog linearly, the sun
    // angles only when withAngles is set (otherwise a's).
    static LightingKeyframe Lerp(const LightingKeyframe& a, const LightingKeyframe& b, float x, bool withAngles);
};
