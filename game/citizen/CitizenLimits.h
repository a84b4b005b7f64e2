#pragma once
// Bits, codes and fixed values of a citizen's life: care and mood bits, status icons, messages,
// death causes, event types, session switches and the saved versions.
#include "system/Types.h"

namespace CitizenLimits {

inline constexpr float YearSeconds = 3600.0f;
inline constexpr float MonthSeconds = 300.0f;

// Fixed values of every citizen, not read from the description file.
inline constexpr float DiseaseMonths = 1.0f;
inline constexpr float DiseaseSpreadMonths = 0.5f;
inline constexpr float ImmunityMonths = 12.0f;
inline constexpr float TreatmentCutMonths = 0.01f;

// Body scales of the three life stages.
inline constexpr float AdultScale = 1.0f;
inline constexpr float StudentScale = 0.83f;
inline constexpr float ChildScale = 0.66f;

// Care bits: what happened since the last health tick.
enum CareBit : uint32 {
    CareStarving = 0x1,
    CareFreezing = 0x2,
    CareWorked = 0x4,
    CareAte = 0x8,
    CareFoodA = 0x10,
    CareFoodB = 0x20,
    CareFoodC = 0x40,
    CareFoodD = 0x100,
    CareTreated = 0x200,
};
inline constexpr uint32 CareFoodKinds = CareFoodA | CareFoodB | CareFoodC | CareFoodD;

// Mood bits: what happened since the last happiness tick.
enum MoodBit : uint32 {
    MoodSuffering = 0x1,
    MoodMournedUnburiedOld = 0x2,
    MoodNoSupplier = 0x4,
    MoodHomeless = 0x20,
    MoodMournedBuried = 0x40,
    MoodMournedUnburied = 0x80,
    MoodBirth = 0x100,
    MoodPartner = 0x200,
    MoodGraduated = 0x400,
    MoodClothed = 0x800,
    MoodMovedOut = 0x2000,
    MoodAte = 0x10000,
    MoodOwnWork = 0x20000,
    MoodLeisure = 0x40000,
};

// Status icon bits over a citizen.
enum Icon : uint32 {
    IconNoHome = 0,
    IconStarving = 1,
    IconFreezing = 2,
    IconNoWorkplace = 3,
    IconNoTool = 4,
    IconSick = 5,
};

// Messages the last action of an errand sends the citizen.
enum Message : int32 {
    MessageRest = 0,
    MessageTool = 1,
    MessageEat = 2,
    MessageTreated = 3,
    MessageLesson = 4,
    MessageTreatment = 5,
    MessageClothing = 6,
    MessageWarmClothing = 7,
    MessageLeisure = 8,
};

// Causes of death; each is also the event type of the notice.
enum DeathCause : int32 {
    DeathStarvation = 0,
    DeathFreezing = 1,
    DeathOldAge = 2,
    DeathDisease = 3,
    DeathNoGuardian = 4,
    DeathDisaster = 5,
    DeathChildbirth = 6,
    DeathAccident = 7,
};

// Draws of a new citizen's first name before one already borne in the town is kept.
inline constexpr int32 NameDraws = 8;

// Event types of citizen notices (deaths use their cause).
inline constexpr int32 EventBirth = 8;
inline constexpr int32 EventCameOfAge = 9;
inline constexpr int32 EventEnrolled = 10;
inline constexpr int32 EventOutbreak = 11;
inline constexpr int32 EventJobTakenOver = 15;
inline constexpr int32 EventJobVacant = 16;
inline constexpr int32 KindNotice = 0;
inline constexpr int32 KindLoss = 1;
inline constexpr int32 KindDisaster = 3;

// Session switches the citizen obeys (the game's flag word).
inline constexpr uint32 FlagNoHunger = 0x2;
inline constexpr uint32 FlagNoCold = 0x4;
inline constexpr uint32 FlagHealthHeld = 0x8;
inline constexpr uint32 FlagNoDeaths = 0x100;
inline constexpr uint32 FlagEveryoneEducated = 0x200;

// Food qualities in a goods' flags, each noted in its own care bit when eaten.
inline constexpr uint32 GoodsQualityA = 0x1;
inline constexpr uint32 GoodsQualityB = 0x2;
inline constexpr uint32 GoodsQualityC = 0x4;
inline constexpr uint32 GoodsQualityD = 0x10;

// Map influence kinds around a home: 0 to 4 amenities, 5 nuisance.
inline constexpr int32 AmenityKinds = 5;
inline constexpr int32 NuisanceKind = 5;

// Needs as the town's supplier search numbers them.
inline constexpr int32 NeedFood = 0;

// Walkable cell types for a citizen's reach tests.
inline constexpr uint32 ReachMask = 0xE1F;
// How far (in rings of cells) a citizen left on a walled-off pocket of ground looks for a cell
// joined to her home before she gives the home up.
inline constexpr int32 StrandedStepRings = 4;
// The most cells of unwalkable ground around a door a reach test walks to find its open edge.
inline constexpr int32 DoorPatchCells = 128;

// The largest counts a saved citizen may hold.
inline constexpr int32 MaxEatenKinds = 4096;
inline constexpr int32 MaxToolMeshes = 64;
// Kin ids run from 1 (0 is not known); the others who raised one citizen (a parent it was handed
// to, a parent's later partner) are kept up to this many, more than a lifetime gives.
inline constexpr uint32 MaxLineId = 0x7FFFFFFFu;
inline constexpr int32 MaxRaisers = 16;
// The partners one citizen has had, kept up to this many: more than a lifetime gives.
inline constexpr int32 MaxPartnersHad = 16;

// Free-slot bounds of the workplace balance test.
inline constexpr int32 FewestFreeStart = 0xFFFF;

}  // namespace CitizenLimits

// 4: ages, lifespans and the clocks of a life (pregnancy, rest, schooling) count the game's years,
// five of a person's each; a citizen saved before counted a person's years, and reads divided down.
// The record also says whether the citizen was born in the town, and keeps the time since its
// last accident roll.
// 5: the citizen keeps its kin for life: its own id, who bore it and who raised it. A citizen
// saved before reads with its kin not known.
// 6: it keeps its partners for life too, the late ones as well: a partner's children are its kin
// though they left home before it came. A citizen saved before reads with none known but its
// partner of the day, noted when that match ends.
inline constexpr int32 CitizenComponentVersion = 6;
inline constexpr int32 CitizenGameYearsSince = 4;
inline constexpr int32 CitizenKinSince = 5;
inline constexpr int32 CitizenPartnersSince = 6;
inline constexpr float PersonYearsPerGameYear = 5.0f;
// The person's age at which those towns' children came of age: one grown then stays grown, though
// a person now grows up a year later.
inline constexpr float EarlierAdultAge = 14.0f;
inline constexpr int32 CitizenDescriptionVersion = 0;
inline constexpr int32 CitizenDescriptionFileVersion = 17;
