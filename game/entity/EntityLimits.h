#pragma once
// Fixed sizes and magic numbers of the entity framework, with why each has its value.
#include "system/Time.h"
#include "system/Types.h"

namespace EntityLimits {

// The manager's clock stops here, as the game's other clocks do (game/data/Clock.h holds them to
// the same): a thousand game years of 3600 seconds.
constexpr System::Time LongestClock = System::Time::FromTicks(int64(3600) * 1000 * System::Time::TicksPerSecond);

// Update groups: 0..4 are time-sliced, 6 means "no group". Group 5 is not used by any template;
// anything outside 0..4 is treated as 6 so a bad resource cannot index past the group lists.
constexpr int32 GroupCount = 5;
constexpr int32 NoGroup = 6;
// How many entities of each group get a slow update per step: busy groups (citizens) turn often,
// the last ones (scenery) rarely, so the slow-update work per step stays bounded (80 in all).
constexpr int32 GroupBudgets[GroupCount] = {50, 15, 8, 5, 2};

// The group slot lives in the low 24 bits of the entity's packed group word.
constexpr int32 NoGroupSlot = 0xFFFFFF;

// Entity hooks: which calls reach a component (the low 16 bits of its flags word).
enum class Hook : uint32 {
    AddToWorld = 0x01,
    RemoveFromWorld = 0x02,
    Update = 0x04,
    SlowUpdate = 0x08,
    Frame = 0x10,
    Untested = 0x40,   // carried for saved-game compatibility, selects nothing
    Create = 0x80,
    Destroy = 0x100,
};

// A set of hooks, as a component's constructor asks for them.
class HookSet {
public:
    constexpr HookSet() = default;
    constexpr HookSet(Hook hook) : m_bits(static_cast<uint32>(hook)) {}
    constexpr uint32 GetBits() const { return m_bits; }
    constexpr bool Has(Hook hook) const { return (m_bits & static_cast<uint32>(hook)) != 0; }
    constexpr HookSet operator|(HookSet other) const { return FromBits(m_bits | other.m_bits); }
    friend constexpr bool operator==(HookSet a, HookSet b) { return a.m_bits == b.m_bits; }

private:
    static constexpr HookSet FromBits(uint32 bits) {
        HookSet set;
        set.m_bits = bits;
        return set;
    }
    uint32 m_bits = 0;
};
constexpr HookSet operator|(Hook a, Hook b) { return HookSet(a) | HookSet(b); }

// The same bits as plain masks, for tests against a flags word.
constexpr uint32 HookAddToWorld = static_cast<uint32>(Hook::AddToWorld);
constexpr uint32 HookRemoveFromWorld = static_cast<uint32>(Hook::RemoveFromWorld);
constexpr uint32 HookUpdate = static_cast<uint32>(Hook::Update);
constexpr uint32 HookSlowUpdate = static_cast<uint32>(Hook::SlowUpdate);
constexpr uint32 HookFrame = static_cast<uint32>(Hook::Frame);
constexpr uint32 HookUntested = static_cast<uint32>(Hook::Untested);
constexpr uint32 HookCreate = static_cast<uint32>(Hook::Create);
constexpr uint32 HookDestroy = static_cast<uint32>(Hook::Destroy);
// The entity's own marks, outside every component's hook bits: dead once removed, leaving while
// its components are told that it leaves the world.
constexpr uint32 EntityDead = 0x400;
constexpr uint32 EntityLeaving = 0x800;
constexpr uint32 EntityMarks = EntityDead | EntityLeaving;
// What of a component's flags reaches the entity's hook word: never the entity's own marks, so
// no component (nor a damaged save) can mark its entity dead.
constexpr uint32 HookMask = 0xFFFF & ~EntityMarks;

// State tables live in static storage; no controller needs more (the largest has 6 states, no state
// more than 4 transitions or 2 triggers).
constexpr int32 MaxStates = 16;
constexpr int32 MaxTransitions = 8;
constexpr int32 MaxTriggers = 4;
// Enter callbacks may chain requests; a data error that makes them loop must not hang a step.
// The remaining request is left pending for the next run.
constexpr int32 MaxStateChangesPerRun = 32;

// Counts read from resources and saves above these are treated as corrupt data.
constexpr int32 MaxComponentsPerEntity = 256;
constexpr int32 MaxDescriptionsPerTemplate = 256;
constexpr int32 MaxEntities = 1 << 22;

// A warm-up longer than this is clipped: it is presentation only and must not stall loading.
constexpr System::Time ParticleMaxWarmUp = System::Time::FromTicks(System::Time::TicksPerSecond * 60);

// The audio scene's sound type for looping landscape and building sounds.
constexpr int32 AmbientSoundType = 3;
// More ambient slots than this in a save is corrupt data (descriptions use two or three).
constexpr int32 MaxAmbientSlots = 64;
// An ambient landscape area wider or taller than this in a save is corrupt data (new games use
// squares of a few dozen cells); the area is walked cell by cell on every slow update.
constexpr int32 MaxAmbientAreaSide = 4096;
// An entity window's settings block above this size in a resource or a save is corrupt data.
constexpr int32 MaxWindowSettingsSize = 1 << 16;
// The side value of a highlight band vertex: how far the band is pushed out from its segment.
constexpr int32 HighlightBandSide = 512;
// A particle fade time of zero switches the emitter at once: a rate no step can stay below 1 with.
constexpr float ParticleInstantFadeRate = 1.0e6f;

// Entity event codes sent through Component::OnEvent.
enum EntityEvent : int32 {
    EventModelChanged = 0,
    EventAreaCleared = 1,
    EventFirstOccupant = 2,
    EventLastOccupantGone = 3,
    EventConstructionFinished = 4,
    EventGroundChanged = 5,
};

}  // namespace EntityLimits
