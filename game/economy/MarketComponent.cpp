/*
 * Gives the market's producer its vendors' job, a MarketWork made for the owning entity.
 */
#include "game/economy/MarketComponent.h"

#include "game/economy/EconomyLimits.h"
#include "game/economy/MarketDescription.h"
#include "game/work/MarketWork.h"
#include "io/Serializer.h"

OBJECT_REGISTER(MarketComponent, "ResourceProduceComponent");

const MarketDescription* MarketComponent::GetMarket() const { return GetDescriptionAs<MarketDescription>(); }

std::unique_ptr<Work> MarketComponent::CreateWork() { return std::make_unique<MarketWork>(GetOwner()); }

void MarketComponent::Persist(IO::Stream& stream) {
    ResourceProduceComponent::Persist(stream);
    // This block holds no fields, but it is opened after the base's data on reading and writing
    // alike.
    IO::Serializer s(stream, EconomyLimits::EmptyBlockVersion);
}
