#pragma once
// The weather's content: the tornado's entity template, the precipitation kinds with their sound
// companions (entry 0 rain, entry 1 snow) and the twelve monthly lights.
#include "collection/Array.h"
#include "game/terrain/LightingKeyframe.h"
#include "object/External.h"
#include "object/ExternalPtr.h"

class ComponentDescription;
class Weather;

struct WeatherEntry {
    Object::ExternalPtr<Weather> weather;
    Object::ExternalPtr<ComponentDescription> companion;   // the sound entity, may be none
};

class EnvironmentDescription : public Object::External {
    OBJECT_RESOURCE_TYPE(EnvironmentDescription)

    static constexpr int32 FileVersion = 7;
    static constexpr int32 MonthCount = 12;
    int32 GetFileVersion() const override { return FileVersion; }
    bool Serialize(IO::Stream& stream) override;

    Object::ExternalPtr<ComponentDescription> tornadoEntity;
    Collection::Array<WeatherEntry> entries;
    LightingKeyframe months[MonthCount];
};
