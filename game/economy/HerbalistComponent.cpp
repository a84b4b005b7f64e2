/*
 * Ties the hut to its herb settings and gives its gatherers a HerbalistWork bound to the hut's
 * entity.
 */
#include "game/economy/HerbalistComponent.h"

#include "game/economy/EconomyLimits.h"
#include "game/economy/HerbalistDescription.h"
#include "game/work/HerbalistWork.h"
#include "io/Serializer.h"

OBJECT_REGISTER(HerbalistComponent, "ResourceProduceComponent");

const HerbalistDescription* HerbalistComponent::GetHerbalist() const {
    return GetDescriptionAs<HerbalistDescription>();
}

std::unique_ptr<Work> HerbalistComponent::CreateWork() { return std::make_unique<HerbalistWork>(GetOwner()); }

void HerbalistComponent::Persist(IO::Stream& stream) {
    ResourceProduceComponent::Persist(stream);
    // The hut has no fields of its own, so the block after the base class's data stays empty.
    IO::Serializer s(stream, EconomyLimits::EmptyBlockVersion);
}
