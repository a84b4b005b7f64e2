#pragma once
// A building that employs citizens of one profession: its workers in hiring order and its slots.
#include <vector>

#include "game/entity/Component.h"

class CitizenComponent;
class Profession;

class WorkPlaceDescription : public Description {
    OBJECT_RESOURCE_TYPE(WorkPlaceDescription)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    int32 workerSlots = 1;
};

class WorkPlaceComponent : public Component {
    OBJECT_TYPE(WorkPlaceComponent)

    WorkPlaceComponent() { SetFlags(0x80, 0); }
    void OnCreate() override;

    int32 GetWorkerSlots() const { return workerSlots; }
    int32 GetWorkerCount() const { return static_cast<int32>(workers.size()); }
    bool HasRoom() const { return enabled && GetWorkerCount() < workerSlots; }
    // The first worker of the building raises "first worker" on its entity.
    void AddWorker(CitizenComponent* citizen);
    // The last worker leaving raises "last worker gone".
    void RemoveWorker(CitizenComponent* citizen);

    bool enabled = true;
    const Profession* profession = nullptr;
    std::vector<CitizenComponent*> workers;
    int32 workerSlots = 1;
};
