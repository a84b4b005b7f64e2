/*
 * Reads and writes a climate through one routine for both directions, and tests a rare event
 * against the time gone by since its last test. The Environment supplies that time from its own
 * timer, so a WeatherChance itself keeps no running state.
 */
#include "game/terrain/ClimateGenerator.h"

#include "game/data/ResourceField.h"
#include "game/entity/FieldError.h"
#include "game/terrain/TerrainLimits.h"
#include "io/Serializer.h"
#include "system/Random.h"
#include "ui/StringTable.h"

OBJECT_REGISTER(ClimateGenerator, "Object::External");

void WeatherChance::Serialize(IO::Serializer& s, const char* label) {
    s.BeginRecord(label);
    s.Serialize(rate, "rate");
    s.Serialize(scale, "scale");
    DataField::Check(s, scale >= 0.0f, "scale", "must be 0 (never) or above");
    DataField::CheckRate(s, rate, scale, label);
    s.EndRecord();
}

bool WeatherChance::Test(System::Time& elapsed, System::Random& random) const {
    const double seconds = elapsed.AsSecondsDouble();
    // The time is used up even if the scale rules the event out, so each call answers only for the
    // time since the one before.
    elapsed = System::Time::Zero();
    if (!(scale > 0.0f)) return false;
    // With rate 1 and scale 2, a wait of 72 s gives 72 / 7200 = 0.01.
    return float(seconds / (double(rate) * 12.0 * 300.0 * double(scale))) > random.RandFloat();
}

bool ClimateGenerator::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, FileVersion);
    stringTable.Serialize(s, "stringTable");
    s.Serialize(name, "name");
    s.Serialize(listed, "listed");
    s.Serialize(meanTemperature, "meanTemperature");
    s.Serialize(yearlyAmplitude, "yearlyAmplitude");
    s.Serialize(noiseAmplitude, "noiseAmplitude");
    s.Serialize(meanSpread, "meanSpread");
    int32 count = ThresholdCount;
    if (s.BeginArray(count, "thresholds", 4)) {
        if (s.IsReading() && count != ThresholdCount && !s.HasFailed())
            EntityIO::FailField(s, "thresholds",
                                System::String::Format("a climate has %d weather thresholds (4 a month)", ThresholdCount));
        // Runs to the fixed 48, not to the count read, so a wrong count cannot write past the
        // array.
        for (int32 i = 0; i < ThresholdCount && !s.HasFailed(); ++i) s.Serialize(thresholds[i]);
        s.EndArray();
    }
    s.Serialize(thresholdSpread, "thresholdSpread");
    tornadoChance.Serialize(s, "tornadoChance");
    return !s.HasFailed();
}
