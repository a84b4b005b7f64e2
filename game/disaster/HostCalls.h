#pragma once
// The running game's crops, trees, animals, fields, orchards and pastures as the disasters see
// them: each call reaches one class of the nature and farming areas.
#include "game/disaster/DisasterServices.h"

class HostCalls : public DisasterHosts {
public:
    bool IsNaturalResource(const ComponentEntity& entity) override;
    bool IsGrowing(const ComponentEntity& entity) override;
    bool IsResourceClaimed(const ComponentEntity& entity) override;
    void KillCrop(ComponentEntity& entity) override;
    void FellPlant(ComponentEntity& entity) override;
    bool IsAnimal(const ComponentEntity& entity) override;
    bool IsAnimalTargeted(const ComponentEntity& entity) override;
    bool IsPasture(const ComponentEntity& site) override;
    int32 CountPastureAnimals(const ComponentEntity& site) override;
    ComponentEntity* GetPastureAnimal(const ComponentEntity& site, int32 index) override;
    const ComponentDescription* GetPastureKind(const ComponentEntity& site) override;
    const ComponentDescription* GetPlantedKind(const ComponentEntity& site) override;
};
