/*
 * Reads and writes the tornado template, the list of weathers and the monthly lights, in that
 * order. The list may have any length, while the months must be exactly twelve.
 */
#include "game/terrain/EnvironmentDescription.h"

#include "game/entity/ComponentDescription.h"
#include "game/entity/FieldError.h"
#include "game/terrain/Weather.h"
#include "io/Serializer.h"

OBJECT_REGISTER(EnvironmentDescription, "Object::External");

bool EnvironmentDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, FileVersion);
    tornadoEntity.Serialize(s, "tornadoEntity");
    int32 count = entries.GetCount();
    if (s.BeginArray(count, "weathers", 2)) {
        // A dependency pass leaves the array at its present size, which is why the loop below is
        // bounded by the array as well as by the count.
        if (s.IsReading() && !s.IsDependencyPass()) entries.SetCount(count);
        for (int32 i = 0; i < count && i < entries.GetCount() && !s.HasFailed(); ++i) {
            s.BeginRecord(nullptr);
            entries[i].weather.Serialize(s, "weather");
            entries[i].companion.Serialize(s, "companion");
            s.EndRecord();
        }
        s.EndArray();
    }
    int32 months = MonthCount;
    if (s.BeginArray(months, "months", 16)) {
        if (s.IsReading() && months != MonthCount && !s.HasFailed())
            EntityIO::FailField(s, "months", "the lighting has one keyframe for each of the 12 months");
        // The local count hides the member of the same name, hence the explicit this.
        for (int32 m = 0; m < MonthCount && !s.HasFailed(); ++m) this->months[m].Serialize(s, nullptr);
        s.EndArray();
    }
    return !s.HasFailed();
}
