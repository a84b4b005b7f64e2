#include "game/session/EventLog.h"
#include "io/Serializer.h"
bool EventLog::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 1);
    int32 count = m_count;
    s.SerializeCount(count);
    if (s.HasFailed()) return false;
    m_count = count;
    return true;
}
