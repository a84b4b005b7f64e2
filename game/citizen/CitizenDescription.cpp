/*
 * Loads and saves the tuning values that citizens share, and ties this description to the
 * component type it configures. One Serialize routine serves both directions, passing the members
 * through a single serializer in a fixed order, with range checks placed directly after the values
 * they concern. A failed check does not stop the pass; the outcome is asked for once at the end.
 * The tool mesh list is the one part whose length varies, and lookups into it are bounds-checked.
 */
#include "game/citizen/CitizenDescription.h"

#include "game/citizen/CitizenComponent.h"
#include "game/data/Profession.h"
#include "game/data/ResourceField.h"
#include "graphics/GraphicsMesh.h"
#include "io/Serializer.h"

OBJECT_REGISTER(CitizenDescription, "Description");

// Defined here because it needs the full CitizenComponent class, whose own header includes this
// description's header; including it there would be circular.
Object::Type CitizenDescription::GetComponentType() const { return CitizenComponent::GetStaticType(); }

// The range test runs before the element is touched, so with an empty list even index 0 gives
// null.
const Graphics::GraphicsMesh* CitizenDescription::GetToolMesh(int32 index) const {
    return index >= 0 && index < toolMeshes.GetCount() ? toolMeshes[index].Get() : nullptr;
}

bool CitizenDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, CitizenDescriptionVersion);
    s.Serialize(adultAge, "adultAge");
    s.Serialize(initialHealth, "initialHealth");
    s.Serialize(maxHealth, "maxHealth");
    // Runs after the read so that it sees the loaded value; a NaN fails the comparison too.
    DataField::Check(s, maxHealth > 0.0f, "maxHealth", "must be above 0");
    s.Serialize(lowHealth, "lowHealth");
    DataField::Period(s, healthTickMonths, "healthTick", double(CalendarTime::MonthSeconds), "months");
    // ChanceRate refuses a rate of 0 or below: it would make every roll an infection.
    infectionHealthy.Serialize(s, "infectionHealthy");
    infectionUnhealthy.Serialize(s, "infectionUnhealthy");
    infectionImported.Serialize(s, "infectionImported");
    s.Serialize(lifespan, "lifespan");
    s.Serialize(lifespanSpread, "lifespanSpread");
    s.Serialize(ageingRate, "ageingRate");
    s.Serialize(hungerRate, "hungerRate");
    DataField::Span(s, homeErrandCooldown, "homeErrandCooldown", double(CalendarTime::MonthSeconds), "months");
    // The three rates are stored in the order of the citizen's clothingKind: 0 none, 1 simple, 2
    // warm.
    s.Serialize(coldRates[0], "coldRateBare");
    s.Serialize(coldRates[1], "coldRateClothed");
    s.Serialize(coldRates[2], "coldRateWarm");
    s.Serialize(partnerAge, "partnerAge");
    s.Serialize(partnerAgeWindow, "partnerAgeWindow");
    s.Serialize(fertileFrom, "fertileFrom");
    s.Serialize(fertileUntil, "fertileUntil");
    DataField::Span(s, pregnancySeconds, "pregnancy", 1.0, "seconds");
    DataField::Span(s, restAfterBirth, "restAfterBirth", 1.0, "seconds");
    DataField::Span(s, restAfterBirthSpread, "restAfterBirthSpread", 1.0, "seconds");
    // Two spans that pass singly can still be too long together, so the sum is checked as well,
    // added in double. The defaults give 1800 + 5400 = 7200 seconds.
    DataField::CheckSpan(s, double(restAfterBirth) + double(restAfterBirthSpread), 1.0, "restAfterBirthSpread",
                         "seconds, with restAfterBirth");
    s.Serialize(homeFoodPerPerson, "homeFoodPerPerson");
    s.Serialize(homeFuelPerHousehold, "homeFuelPerHousehold");
    s.Serialize(hungerThreshold, "hungerThreshold");
    s.Serialize(urgentHunger, "urgentHunger");
    // Also moves the starving level, halfway between urgentHunger and this: 75 and 100 give 87.5.
    s.Serialize(maxHunger, "maxHunger");
    s.Serialize(coldThreshold, "coldThreshold");
    s.Serialize(urgentCold, "urgentCold");
    // The freezing level lies a quarter of the way from urgentCold to this: 75 and 100 give 81.25.
    s.Serialize(maxCold, "maxCold");
    s.Serialize(coldBelow, "coldBelow");
    s.Serialize(standardToolRating, "standardToolRating");
    // Starts as the current length, which is what a write needs; a read replaces it with the
    // length in the stream.
    int32 meshes = toolMeshes.GetCount();
    if (s.BeginArray(meshes, "toolMeshes")) {
        if (meshes > CitizenLimits::MaxToolMeshes) {
            DataField::Fail(s, "toolMeshes", System::String::Format("%d meshes, at most %d", meshes, CitizenLimits::MaxToolMeshes));
        } else {
            // The list is resized only on the real read, not on the dependency pass or a write.
            if (s.IsReading() && !s.IsDependencyPass()) toolMeshes.SetCount(meshes);
            // The smaller count keeps the pass inside the list when it was not resized: 3 meshes
            // in the stream against an empty list handle 0 elements.
            Object::ExternalPtr<Graphics::GraphicsMesh>::SerializeArray(s, std::min(meshes, toolMeshes.GetCount()),
                                                                       toolMeshes.GetData());
        }
        s.EndArray();
    }
    s.Serialize(noToolSlowdown, "noToolSlowdown");
    s.Serialize(requiredLessons, "lessonsNeeded");
    DataField::Span(s, schoolVisit, "schoolVisit", 1.0, "seconds");
    DataField::Span(s, longestSchooling, "longestSchooling", double(CalendarTime::YearSeconds), "years");
    // The label in the resource differs from the member name, as with lessonsNeeded above; search
    // data files for the label.
    s.Serialize(treatmentFactor, "treatmentDivisor");
    DataField::Span(s, treatmentVisit, "treatmentVisit", 1.0, "seconds");
    DataField::Span(s, clothingWearMonths, "clothingWear", double(CalendarTime::MonthSeconds), "months");
    s.Serialize(maxHappiness, "maxHappiness");
    DataField::Check(s, maxHappiness > 0.0f, "maxHappiness", "must be above 0");
    s.Serialize(fewFoodKinds, "fewFoodKinds");
    s.Serialize(manyFoodKinds, "manyFoodKinds");
    DataField::Period(s, happinessTickMonths, "happinessTick", double(CalendarTime::MonthSeconds), "months");
    s.Serialize(ownWorkThreshold, "ownWorkThreshold");
    s.Serialize(leisureThresholdB, "leisureThresholdB");
    s.Serialize(leisureThresholdA, "leisureThresholdA");
    s.Serialize(leisureRange, "leisureRange");
    schoolProfession.Serialize(s, "schoolProfession");
    serviceProfession.Serialize(s, "serviceProfession");
    healerProfession.Serialize(s, "healerProfession");
    s.Serialize(childbirthDeathHealthy, "childbirthDeathHealthy");
    s.Serialize(childbirthDeathUnhealthy, "childbirthDeathUnhealthy");
    s.Serialize(waterSearchRange, "waterSearchRadius");
    s.Serialize(walkRangeMin, "walkRangeMin");
    s.Serialize(walkRangeMax, "walkRangeMax");
    DataField::Span(s, walkRangePeriod, "walkRangePeriod", double(CalendarTime::MonthSeconds), "months");
    s.Serialize(coldWalkLimit, "coldWalkLimit");
    s.Serialize(coldWalkTemperature, "coldWalkTemperature");
    // On false, members may already hold values from the failed read, as nothing is rolled back
    // here.
    return !s.HasFailed();
}
