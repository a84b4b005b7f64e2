#include "game/work/WorkManager.h"

#include "game/session/SessionLimits.h"
#include "io/Serializer.h"

bool WorkManager::Persist(IO::Stream& stream) {
    IO::Serializer s(stream, SessionLimits::WorkManagerVersion);
    int32 tick = m_searchTick;
    System::Time clock = m_workClock;
    s.Serialize(tick);
    clock.Serialize(s);
    int32 jobs = 0;   // no job classes yet
    s.SerializeCount(jobs);
    if (s.HasFailed()) return false;
    if (s.IsReading() && jobs != 0) {
        s.Fail("jobs in a saved game this build cannot read");
        return false;
    }
    m_searchTick = tick;
    m_workClock = clock;
    return true;
}
