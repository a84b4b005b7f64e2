/*
 * Reads or writes a light record field by field, and blends two records into a new one.
 */
#include "game/terrain/LightingKeyframe.h"

#include "io/Serializer.h"

void LightingKeyframe::Serialize(IO::Serializer& s, const char* label) {
    s.BeginRecord(label);
    ambient.Serialize(s, "ambient");
    sun.Serialize(s, "sun");
    fog.Serialize(s, "fog");
    s.Serialize(fogStart, "fogStart");
    s.Serialize(fogEnd, "fogEnd");
    s.Serialize(fogW, "fogW");
    s.Serialize(sunYaw, "sunYaw");
    s.Serialize(sunPitch, "sunPitch");
    s.EndRecord();
}

namespace {
// Truncation makes halfway between 0 and 255 come out as 127. x must stay within 0..1, or a
// channel could leave the range of a byte.
System::Color LerpColour(System::Color a, System::Color b, float x) {
    const auto channel = [x](uint8 p, uint8 q) {
        return uint8(int32((float(p) / 255.0f * (1.0f - x) + float(q) / 255.0f * x) * 255.0f));
    };
    return System::Color(channel(a.GetRed(), b.GetRed()), channel(a.GetGreen(), b.GetGreen()),
                         channel(a.GetBlue(), b.GetBlue()), uint8(0));
}
}  // namespace

LightingKeyframe LightingKeyframe::Lerp(const LightingKeyframe& a, const LightingKeyframe& b, float x, bool withAngles) {
    LightingKeyframe k;
    k.ambient = LerpColour(a.ambient, b.ambient, x);
    k.sun = LerpColour(a.sun, b.sun, x);
    k.fog = LerpColour(a.fog, b.fog, x);
    k.fogStart = a.fogStart + (b.fogStart - a.fogStart) * x;
    k.fogEnd = a.fogEnd + (b.fogEnd - a.fogEnd) * x;
    k.fogW = a.fogW + (b.fogW - a.fogW) * x;
    // Angles are blended as plain numbers, without taking the short way round: halfway from 350 to
    // 10 is 180. Without withAngles the sun stays where a has it while the colours and fog change.
    k.sunYaw = withAngles ? a.sunYaw + (b.sunYaw - a.sunYaw) * x : a.sunYaw;
    k.sunPitch = withAngles ? a.sunPitch + (b.sunPitch - a.sunPitch) * x : a.sunPitch;
    return k;
}
