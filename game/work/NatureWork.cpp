#include "game/work/NatureWork.h"

#include <cmath>

OBJECT_REGISTER_ABSTRACT(NatureWork, "Work");

bool NatureWork::OnTaskDone(CitizenComponent* worker, ComponentEntity*, int32) {
    m_workers.erase(worker);
    return false;
}

void NatureWork::OnTaskAbandoned(CitizenComponent* worker, ComponentEntity*, int32) { m_workers.erase(worker); }

void NatureWork::CancelWorkers() {}

bool NatureWork::PruneWorkers() { return true; }

const Profession* NatureWork::GetProfession() const { return nullptr; }

int32 NatureWork::CountTries(int32 radius) {
    const float r = static_cast<float>(radius);
    return static_cast<int32>(std::sqrt(r * r * 3.1415927f));
}
