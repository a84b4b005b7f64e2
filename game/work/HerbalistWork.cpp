#include "game/work/HerbalistWork.h"

#include "io/Serializer.h"

OBJECT_REGISTER(HerbalistWork, "Work");

int32 HerbalistWork::Assign(CitizenComponent*, System::Time*) { return WorkLimits::NotNow; }

void HerbalistWork::Persist(IO::Stream& stream) { Work::Persist(stream); }
