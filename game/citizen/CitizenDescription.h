#pragma once
// Every tuning value of citizens, from one resource. Fields are read in this fixed order:
//
//   CitizenDescription citizen {
//       adultAge = 2.0  initialHealth = 6.0  maxHealth = 10.0  lowHealth = 8.0  healthTick = 3.0
//       infectionHealthy = { rate = 1.0  scale = 1.0 }  infectionUnhealthy = { ... }
//       infectionImported = { ... }  lifespan = 15.0  ...  (see Serialize for the whole list)
//       toolMeshes = [ ref "Models/Tools/Axe.rsc" ]
//       ...
//   }
//
// Infection rates of 0 or below are refused when the file loads (they would make infection
// certain). The disease duration, its spread, the immunity and the treatment cut are fixed
// (CitizenLimits), not read.
#include "collection/Array.h"
#include "game/citizen/CitizenLimits.h"
#include "game/entity/Description.h"
#include "game/data/ChanceRate.h"
#include "object/ExternalPtr.h"

namespace Graphics { class GraphicsMesh; }
class Profession;

class CitizenDescription : public Description {
    OBJECT_RESOURCE_TYPE(CitizenDescription)

    int32 GetFileVersion() const override { return CitizenDescriptionFileVersion; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    // Derived levels: beyond them the citizen starves or freezes.
    float GetStarvingLevel() const { return urgentHunger + (maxHunger - urgentHunger) * 0.5f; }
    float GetFreezingLevel() const { return urgentCold + (maxCold - urgentCold) * 0.25f; }
    int32 CountToolMeshes() const { return toolMeshes.GetCount(); }
    // Null for an index outside the list.
    const Graphics::GraphicsMesh* GetToolMesh(int32 index) const;

    float adultAge = 2.0f;
    float initialHealth = 6.0f;
    float maxHealth = 10.0f;
    float lowHealth = 8.0f;
    float healthTickMonths = 3.0f;
    ChanceRate infectionHealthy;
    ChanceRate infectionUnhealthy;
    ChanceRate infectionImported;
    float lifespan = 15.0f;
    float lifespanSpread = 2.0f;
    float ageingRate = 1.0f / 3600.0f;
    float hungerRate = 100.0f;
    float homeErrandCooldown = 0.1f;
    float coldRates[3] = {10.0f, 10.0f, 10.0f};
    float partnerAge = 2.0f;
    float partnerAgeWindow = 3.0f;
    float fertileFrom = 2.0f;
    float fertileUntil = 8.0f;
    float pregnancySeconds = 900.0f;
    float restAfterBirth = 1800.0f;
    float restAfterBirthSpread = 5400.0f;
    float homeFoodPerPerson = 100.0f;
    float homeFuelPerHousehold = 25.0f;
    float hungerThreshold = 55.0f;
    float urgentHunger = 75.0f;
    float maxHunger = 100.0f;
    float coldThreshold = 50.0f;
    float urgentCold = 75.0f;
    float maxCold = 100.0f;
    float coldBelow = 48.0f;
    int32 standardToolRating = 100;
    Collection::Array<Object::ExternalPtr<Graphics::GraphicsMesh>> toolMeshes;
    float noToolSlowdown = 5.0f;
    int32 requiredLessons = 200;
    float schoolVisit = 5.0f;
    float longestSchooling = 4.0f;
    float treatmentFactor = 2.0f;
    float treatmentVisit = 5.0f;
    float clothingWearMonths = 60.0f;
    float maxHappiness = 10.0f;
    int32 fewFoodKinds = 4;
    int32 manyFoodKinds = 12;
    float happinessTickMonths = 0.25f;
    int32 ownWorkThreshold = 3;
    float leisureThresholdB = 0.6f;
    float leisureThresholdA = 0.25f;
    int32 leisureRange = 20;
    Object::ExternalPtr<Profession> schoolProfession;
    Object::ExternalPtr<Profession> serviceProfession;
    Object::ExternalPtr<Profession> healerProfession;
    float childbirthDeathHealthy = 0.01f;
    float childbirthDeathUnhealthy = 0.1f;
    int32 waterSearchRange = 60;
    int32 walkRangeMin = 60;
    int32 walkRangeMax = 2000;
    int32 walkRangePeriod = 6;
    int32 coldWalkLimit = 200;
    float coldWalkTemperature = 45.0f;
};
