#pragma once
// A climate a new game can be started in: the yearly temperature curve, how it varies from year
// to year and hour to hour, the monthly odds of each weather outcome and the yearly chance of a
// tornado. The Environment runs the temperature model from it every simulation step.
//
//     ClimateGenerator {
//         stringTable = ref "Dialog/StringTable.rsc" name = "Temperate" listed = true
//         meanTemperature = 50 yearlyAmplitude = 30 noiseAmplitude = 5 meanSpread = 10
//         thresholds = [ 0.2 0.5 0.8 1.0  ... 48 values, four per month ]
//         thresholdSpread = 0.05 tornadoChance = { rate = 1.0 scale = 1.0 }
//     }
#include "object/External.h"
#include "object/ExternalPtr.h"
#include "system/String.h"
#include "system/Time.h"
#include "system/Types.h"

namespace System { class Random; }
namespace UI { class StringTable; }

// An event that happens on average once per rate x scale game years (a year is 3600 s).
// The session keeps its own chance type for other events; this one serves the climate.
struct WeatherChance {
    float rate = 1.0f;
    float scale = 1.0f;

    void Serialize(IO::Serializer& s, const char* label);
    // Resets elapsed and answers whether the event happens: probability elapsed / (rate x year x
    // scale), drawn from random. A scale of 0 or less never happens.
    bool Test(System::Time& elapsed, System::Random& random) const;
};

class ClimateGenerator : public Object::External {
    OBJECT_RESOURCE_TYPE(ClimateGenerator)

    static constexpr int32 FileVersion = 3;
    static constexpr int32 ThresholdCount = 48;
    int32 GetFileVersion() const override { return FileVersion; }
    bool Serialize(IO::Stream& stream) override;

    // The threshold n (0..3) of month m (0..11).
    float GetThreshold(int32 month, int32 n) const { return thresholds[month * 4 + n]; }

    Object::ExternalPtr<UI::StringTable> stringTable;
    System::String name;
    bool listed = true;
    float meanTemperature = 50.0f;
    float yearlyAmplitude = 30.0f;
    float noiseAmplitude = 5.0f;
    float meanSpread = 10.0f;
    float thresholds[ThresholdCount] = {};
    float thresholdSpread = 0.0f;
    WeatherChance tornadoChance;
};
