#pragma once
// The jobs the town offers its citizens. For now it keeps only what the running game advances
// and saves each step (the search tick and the work clock); the jobs themselves come with the
// work subsystem, which replaces this class and keeps these names.
#include "system/Time.h"
#include "system/Types.h"

namespace IO { class Stream; }

class WorkManager {
public:
    WorkManager() = default;
    WorkManager(const WorkManager&) = delete;
    WorkManager& operator=(const WorkManager&) = delete;

    // One simulation step.
    void Advance(System::Time step) {
        ++m_searchTick;
        m_workClock += step;
    }

    // The jobs block of the saved game.
    bool Persist(IO::Stream& stream);

    int32 GetSearchTick() const { return m_searchTick; }
    System::Time GetWorkClock() const { return m_workClock; }

private:
    int32 m_searchTick = 0;
    System::Time m_workClock;
};
