// A deleted entity finds the chains aimed at it through the town's aimed-at index, so a head
// that turns to another target mid-way must be filed under the new one.
#include "ChainTown.h"
#include "game/citizen/actions/MaterialActions.h"
#include "game/town/TownRegistry.h"

namespace {

class AimedChains : public ChainTest::Town {
protected:
    void SetUp() override {
        Town::SetUp();
        carrier = MakeCarrier(12, 12);
        store = PlaceFrom("economy/Storehouse.rsc", 4, 4, 2, 2);   // takes no logs
        yard = PlaceFrom("economy/Stockyard.rsc", 16, 4, 2, 2);
        registry->AddStorageLocation(store);
        registry->AddStorageLocation(yard);
        logs = Template("Logs");
        Hands(*carrier)->Add(logs, 2);
    }

    CitizenComponent* carrier = nullptr;
    ComponentEntity* store = nullptr;
    ComponentEntity* yard = nullptr;
    const ComponentDescription* logs = nullptr;
};

TEST_F(AimedChains, ADeliveryTurnedToAnotherStoreIsDroppedWhenThatStoreGoes) {
    ActionStack& stack = Stack(*carrier);
    auto* delivery =
        static_cast<DropOffRawMaterial*>(stack.Push(std::make_unique<DropOffRawMaterial>(carrier, store, logs, -1, true)));
    RunSteps(*carrier, 1);
    ASSERT_EQ(delivery->GetTarget(), yard) << "the storehouse refuses logs, so the carrier turns to the yard";
    ASSERT_EQ(stack.GetCount(), 2);   // the walk to the yard over the delivery
    EXPECT_EQ(registry->CheckIndexes(), std::vector<std::string>{});

    registry->AbortActionsOn(store);   // no longer its target
    EXPECT_EQ(stack.GetCount(), 2);
    registry->AbortActionsOn(yard);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(neighbours.PileTotal(logs), 2);   // the cancelled delivery puts the logs down
}

}  // namespace
