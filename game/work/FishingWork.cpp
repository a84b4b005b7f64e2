#include "game/work/FishingWork.h"

#include "io/Serializer.h"

OBJECT_REGISTER(FishingWork, "Work");

FishingWork::FishingWork(ComponentEntity* site) : Work(site) {}
int32 FishingWork::Assign(CitizenComponent*, System::Time*) { return WorkLimits::NotNow; }
bool FishingWork::OnTaskDone(CitizenComponent*, ComponentEntity*, int32) { return false; }
void FishingWork::OnTaskAbandoned(CitizenComponent*, ComponentEntity*, int32) {}
void FishingWork::CancelWorkers() {}
bool FishingWork::PruneWorkers() { return true; }
const Profession* FishingWork::GetProfession() const { return nullptr; }
bool FishingWork::HasWorkers() const { return false; }
void FishingWork::Persist(IO::Stream& stream) { Work::Persist(stream); }
