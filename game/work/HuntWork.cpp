#include "game/work/HuntWork.h"

#include "io/Serializer.h"

OBJECT_REGISTER(HuntWork, "Work");

int32 HuntWork::Assign(CitizenComponent*, System::Time*) { return WorkLimits::NotNow; }

void HuntWork::Persist(IO::Stream& stream) { Work::Persist(stream); }
