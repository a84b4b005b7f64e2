#pragma once
// What fields, orchards and pastures ask of the running game around them: the season, their
// entity's state machine, footprint and job, and the work place switch.
#include <initializer_list>
#include <memory>
#include <utility>

#include "system/String.h"
#include "system/Types.h"

class Component;
class ComponentEntity;
class StateMachine;
class Work;

namespace FarmSite {

// Degrees Fahrenheit; a mild 60 without a running game.
float Temperature();
// The calendar month 0 to 11 and year; 0 without a calendar.
int32 Month();
int32 Year();

StateMachine* MachineOf(const Component& c);
// The machine's state, the requested one when a change is pending; -1 without a machine.
int32 StateOf(const Component& c);
bool GetFootprint(const Component& c, int32& x, int32& y, int32& w, int32& h);

// The entity's one job: offered with the kind mask (its earlier one withdrawn), withdrawn, asked.
void Offer(Component& c, int32 kindMask, bool keepPriority, std::unique_ptr<Work> job);
void Withdraw(Component& c);
bool HasJob(const Component& c);
void SetWorkPlaceEnabled(Component& c, bool on);

// Why a saved tile (a field's tile, an orchard's slot) cannot be trusted, empty when it can: its
// state decides whether what it names means anything, so a plant on a tile saved as unplanted or
// empty (never refreshed, it would keep the plant once it went), none on a planted one, a state
// the game never writes, or a part (resource, fruit) of another entity than the plant is refused.
System::String CheckSavedTile(const char* list, const char* item, int32 index, int32 state, const ComponentEntity* plant,
                              const char* plantLabel, std::initializer_list<std::pair<const Component*, const char*>> parts);

}  // namespace FarmSite
