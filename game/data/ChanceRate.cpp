/*
 * Turns a rate in years and a scale into the chance that an event happens within an elapsed time.
 * Test and GetChance both divide the elapsed seconds by ExpectedSeconds, and CanFire guards that
 * division in each. Test also draws and empties the accumulator, while GetChance only reports the
 * clamped figure.
 */
#include "game/data/ChanceRate.h"

#include <cmath>

#include "game/data/Calendar.h"
#include "game/data/ResourceField.h"
#include "io/Serializer.h"
#include "io/TextReader.h"
#include "system/Random.h"

namespace {

// d = rate x 12 x 300 x scale: the seconds in which the event is expected once.
double ExpectedSeconds(const ChanceRate& c) {
    // Rate 2 with scale 1 gives 2 x 12 x 300 x 1 = 7200 seconds, so 72 elapsed seconds are a
    // chance of 0.01.
    return static_cast<double>(c.rate) * CalendarTime::MonthsPerYear * CalendarTime::MonthSeconds * c.scale;
}

void FailField(IO::Serializer& s, const char* label, const System::String& why) {
    if (IO::TextReader* text = s.GetStream().GetTextReader()) text->FailValue(label, why);
    else s.Fail(System::String(label) + ": " + why);
}

}  // namespace

bool ChanceRate::Test(System::Time& elapsed, System::Random& random) const {
    const double seconds = elapsed.AsSecondsDouble();
    // Emptied before the CanFire check, so an event that is switched off saves up no time for
    // later.
    elapsed = System::Time();
    if (!CanFire()) return false;
    return seconds / ExpectedSeconds(*this) > random.RandFloat();
}

float ChanceRate::GetChance(System::Time elapsed) const {
    if (!CanFire()) return 0.0f;
    const double chance = elapsed.AsSecondsDouble() / ExpectedSeconds(*this);
    return static_cast<float>(chance < 0.0 ? 0.0 : chance > 1.0 ? 1.0 : chance);
}

void ChanceRate::Serialize(IO::Serializer& s, const char* label) {
    s.BeginRecord(label);
    // Reading goes into copies, so a failed read leaves the old pair whole.
    float newRate = rate;
    float newScale = scale;
    s.Serialize(newRate, "rate");
    if (s.IsReading() && !s.HasFailed() && !(std::isfinite(newRate) && newRate > 0.0f))
        FailField(s, "rate", System::String::Format("rate %g must be above 0 (years between events)", newRate));
    s.Serialize(newScale, "scale");
    if (s.IsReading() && !s.HasFailed() && !(std::isfinite(newScale) && newScale >= 0.0f))
        FailField(s, "scale", System::String::Format("scale %g must be 0 (never) or above", newScale));
    DataField::CheckRate(s, newRate, newScale, label);
    s.EndRecord();
    if (!s.HasFailed()) {
        rate = newRate;
        scale = newScale;
    }
}
