/*
 * Reads and writes the settings of one kind of precipitation in a fixed order, and checks the ones
 * with limits right after reading them, so a bad value fails the load under its own field name.
 */
#include "game/terrain/Weather.h"

#include "game/entity/FieldError.h"
#include "game/terrain/TerrainLimits.h"
#include "graphics/Material.h"
#include "io/Serializer.h"

OBJECT_REGISTER(Weather, "Object::External");

bool Weather::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, FileVersion);
    const bool reading = s.IsReading();
    material.Serialize(s, "material");
    s.Serialize(particleCount, "particleCount");
    // Checks run only while reading and only if nothing has failed yet, so an earlier error is not
    // followed by a second one about a value that never arrived.
    if (reading && !s.HasFailed() && (particleCount < 0 || particleCount > TerrainLimits::MaxPrecipitationParticles))
        EntityIO::FailField(s, "particleCount",
                            System::String::Format("particleCount must be 0 to %d", TerrainLimits::MaxPrecipitationParticles));
    fallDirection.Serialize(s, "fallDirection");
    s.Serialize(baseSpeed, "baseSpeed");
    s.Serialize(speedSpread, "speedSpread");
    s.Serialize(streaks, "streaks");
    s.Serialize(particleSize, "particleSize");
    s.Serialize(boxSize, "boxSize");
    // The negated comparison also refuses NaN, which a plain test for zero or less would let
    // through.
    if (reading && !s.HasFailed() && !(boxSize > 0.0f)) EntityIO::FailField(s, "boxSize", "boxSize must be above 0");
    s.Serialize(rangeAEnd, "rangeAEnd");
    s.Serialize(rangeAStart, "rangeAStart");
    s.Serialize(rangeBEnd, "rangeBEnd");
    s.Serialize(rangeBStart, "rangeBStart");
    s.Serialize(fadeTime, "fadeTime");
    if (reading && !s.HasFailed() && !(fadeTime > 0.0f))
        EntityIO::FailField(s, "fadeTime", "fadeTime must be above 0 seconds");
    lighting.Serialize(s, "lighting");
    return !s.HasFailed();
}
