#include "game/work/FireWork.h"

OBJECT_REGISTER(FireWork, "Work");

FireWork::FireWork(ComponentEntity* site, int32 maxWorkers) : Work(site), m_maxWorkers(maxWorkers) {}
void FireWork::Persist(IO::Stream& stream) { Work::Persist(stream); }
int32 FireWork::Assign(CitizenComponent*, System::Time*) { return WorkLimits::Cannot; }
bool FireWork::OnTaskDone(CitizenComponent* worker, ComponentEntity*, int32) { m_workers.erase(worker); return false; }
void FireWork::OnTaskAbandoned(CitizenComponent* worker, ComponentEntity*, int32) { m_workers.erase(worker); }
void FireWork::CancelWorkers() {}
bool FireWork::PruneWorkers() { return true; }
const Profession* FireWork::GetProfession() const { return Services().general; }
bool FireWork::FindFirePoint(const Math::Vector3&, Math::Vector3&) const { return false; }
