#pragma once
// Interim calendar until the session data classes land (replaced on merge).
#include "system/Time.h"
#include "system/Types.h"
namespace IO { class Stream; }
class Calendar {
public:
    void Advance(System::Time dt);
    int32 GetYear() const { return m_year; }
    System::Time GetTime() const { return m_time; }
    bool Serialize(IO::Stream& stream);
private:
    int32 m_year = 1;
    System::Time m_time;
};
