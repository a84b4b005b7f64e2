#pragma once
// Putting a changed mod list into effect without a restart. Loaded resources are shared by raw
// pointer everywhere, so they are never swapped under a running loop: the loop that runs now
// ends first (the game as a snapshot that its successor loads), then the first link of the next
// chain frees every loaded resource and points the factory at the enabled mods laid over the
// data folder in list order; the global data lets go of its resources before and is bound again
// from the new files after, and then the loading screen and the next loop load theirs as usual.
#include <vector>

#include "system/String.h"

namespace Engine { class UpdateLoop; }

// The errors of the enabled mods' resource files as they would load after the change (the mod
// list as it stands now, saved or not), each naming its file and line; empty when all load.
std::vector<System::String> CheckModResources();

// Frees every loaded resource and takes the factory's folders from the mod list. Only between
// two loops, when nothing but the global data holds a resource.
void ReloadModResources();

// In front of a chain (a game's or the menu's): the reload, then the global data bound again.
Engine::UpdateLoop* CreateModReloadChain(Engine::UpdateLoop* next);
