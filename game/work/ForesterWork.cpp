#include "game/work/ForesterWork.h"

#include "io/Serializer.h"

OBJECT_REGISTER(ForesterWork, "Work");

int32 ForesterWork::Assign(CitizenComponent*, System::Time*) { return WorkLimits::NotNow; }

void ForesterWork::Persist(IO::Stream& stream) { Work::Persist(stream); }
