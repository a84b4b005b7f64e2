/*
 * Packs four 8-bit channels into one 32-bit word, which the getters shift out, the setters mask
 * and replace, and comparison and serialization use whole.
 */
#pragma once
// A 32-bit colour, 0xAARRGGBB.
#include "system/Types.h"

namespace System {

class Color {
public:
    constexpr Color() = default;
    // Alpha comes from the top byte here too, so a bare 0x123456 has alpha 0.
    constexpr Color(uint32 argb) : m_argb(argb) {}
    // Each channel is widened before its shift, so alpha cannot land in the sign bit of an int.
    // Red 0x12, green 0x34 and blue 0x56 give 0xFF123456.
    constexpr Color(uint8 red, uint8 green, uint8 blue, uint8 alpha = 0xFF)
        : m_argb(uint32(alpha) << 24 | uint32(red) << 16 | uint32(green) << 8 | uint32(blue)) {}

    constexpr uint32 GetARGB() const { return m_argb; }
    constexpr operator uint32() const { return m_argb; }

    constexpr uint8 GetAlpha() const { return uint8(m_argb >> 24); }
    // The cast drops the channels above: 0xFF123456 shifts to 0xFF12 and is cut to 0x12.
    constexpr uint8 GetRed() const { return uint8(m_argb >> 16); }
    constexpr uint8 GetGreen() const { return uint8(m_argb >> 8); }
    constexpr uint8 GetBlue() const { return uint8(m_argb); }
    constexpr void SetAlpha(uint8 v) { m_argb = (m_argb & 0x00FFFFFFu) | uint32(v) << 24; }
    constexpr void SetRed(uint8 v) { m_argb = (m_argb & 0xFF00FFFFu) | uint32(v) << 16; }
    constexpr void SetGreen(uint8 v) { m_argb = (m_argb & 0xFFFF00FFu) | uint32(v) << 8; }
    constexpr void SetBlue(uint8 v) { m_argb = (m_argb & 0xFFFFFF00u) | uint32(v); }

    // Channels as 0..1 fractions.
    constexpr float RedF() const { return GetRed() / 255.0f; }
    constexpr float GreenF() const { return GetGreen() / 255.0f; }
    constexpr float BlueF() const { return GetBlue() / 255.0f; }
    constexpr float AlphaF() const { return GetAlpha() / 255.0f; }

    friend constexpr bool operator==(Color a, Color b) { return a.m_argb == b.m_argb; }

    // Saved as one unsigned 32-bit value (in text: 0xAARRGGBB).
    template <class Serializer>
    void Serialize(Serializer& s, const char* label = nullptr) { s.Serialize(m_argb, label); }

private:
    uint32 m_argb = 0xFF000000u;
};

}  // namespace System
