// A walk under way reads back byte for byte, whether it is still waiting for its route or has
// taken it: the walker is saved whole with its stack, on a small real
// map, read back as a second walker and saved again.
#include "ChainTown.h"
#include "game/citizen/CharacterComponent.h"
#include "game/citizen/actions/MoveTo.h"
#include "game/world/MapLimits.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "object/PersistScope.h"

namespace {

class WalkSave : public ChainTest::Town, public ::testing::WithParamInterface<int32> {
protected:
    void SetUp() override {
        Town::SetUp();
        world->map->StartPathfinder();
    }
    // Steps as the game runs them: routes are published first, then the walker moves and acts.
    void Walk(CitizenComponent& walker, int32 steps) {
        const System::Time step = System::Time::FromSeconds(1.0 / 60.0);
        auto* character = walker.GetOwner()->GetComponent<CharacterComponent>();
        for (int32 n = 0; n < steps && !Stack(walker).IsEmpty(); ++n) {
            world->map->PublishRoutes(step);
            character->Update(step);
        }
    }
    void TearDown() override {
        // What was read back is its own: entities free their components, stacks their actions.
        std::vector<Object::Internal*> alone;
        for (Object::Internal* o : read)
            if (auto* c = Object::Cast<Component>(o); c ? !c->GetOwner() : Object::Cast<ComponentEntity>(o) != nullptr)
                alone.push_back(o);
        for (Object::Internal* o : alone) delete o;
        read.clear();
        Town::TearDown();
    }
    std::vector<uint8> Save(ComponentEntity* entity) {
        IO::MemoryStream out;
        {
            Object::PersistScope scope(out);
            IO::Serializer s(out, 0);
            Object::InternalBasePtr::SerializeAs(s, entity, "walker");
        }
        return out.GetBytes();
    }
    ComponentEntity* ReadBack(const std::vector<uint8>& bytes) {
        IO::MemoryStream in(bytes);
        ComponentEntity* entity = nullptr;
        {
            Object::PersistScope scope(in);
            IO::Serializer s(in, 0);
            Object::InternalBasePtr::SerializeAs(s, entity, "walker");
            for (Object::Internal* o : scope.GetReadObjects()) read.push_back(o);
        }
        return in.HasFailed() ? nullptr : entity;
    }

    std::vector<Object::Internal*> read;
};

}  // namespace

TEST_P(WalkSave, ReadsBackByteForByte) {
    CitizenComponent* walker = MakeCarrier(3, 3);
    WalkOrder order;
    order.target = CellCentre(20, 19);
    order.speedFactor = 1.0f;
    auto* walk = static_cast<MoveTo*>(Stack(*walker).Push(std::make_unique<MoveTo>(
        walker->GetOwner()->GetComponent<CharacterComponent>(), order)));
    ASSERT_NE(walk, nullptr);
    Walk(*walker, GetParam());
    ASSERT_FALSE(Stack(*walker).IsEmpty());
    if (GetParam() > 100) {
        EXPECT_FALSE(walk->IsWaitingForRoute());
        EXPECT_GE(walk->GetPathIndex(), 1);
        EXPECT_GT(walk->GetPathSize(), 2);
    }
    const std::vector<uint8> bytes = Save(walker->GetOwner());
    ComponentEntity* loaded = ReadBack(bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Save(loaded), bytes);
}

// Steps of 1/60 s since the start: waiting for the route, just under way, long after taking it.
INSTANTIATE_TEST_SUITE_P(Moments, WalkSave, ::testing::Values(0, 1, 8, 240, 600));

namespace {
class WalkWaiting : public WalkSave {};
}  // namespace

// A walk saved while its route is being searched keeps its request: read back, it takes the
// route on the step the unbroken walk would have, without asking again. When the map no longer
// holds the request (the walk it came from gave it up), the loaded walk asks again and still
// gets under way, a search's latency later.
TEST_F(WalkWaiting, KeepsItsRequestOrAsksAgainWhenTheMapLostIt) {
    for (const bool lost : {false, true}) {
        CitizenComponent* walker = MakeCarrier(3, lost ? 5 : 3);
        WalkOrder order;
        order.target = CellCentre(20, 19);
        order.speedFactor = 1.0f;
        auto* walk = static_cast<MoveTo*>(Stack(*walker).Push(std::make_unique<MoveTo>(
            walker->GetOwner()->GetComponent<CharacterComponent>(), order)));
        Walk(*walker, 2);
        ASSERT_TRUE(walk->IsWaitingForRoute()) << lost;
        ComponentEntity* loaded = ReadBack(Save(walker->GetOwner()));
        ASSERT_NE(loaded, nullptr);
        CitizenComponent& copy = *loaded->GetComponent<CitizenComponent>();
        auto* copyWalk = static_cast<MoveTo*>(Stack(copy).GetTopGroup());
        ASSERT_NE(copyWalk, nullptr);
        EXPECT_TRUE(copyWalk->IsWaitingForRoute()) << lost;
        // Only one of the two may take the route. A lost request: the original gives it up.
        if (lost) Stack(*walker).Clear();
        Walk(copy, MapLimits::RouteLatencySteps - 1);
        EXPECT_EQ(copyWalk->IsWaitingForRoute(), lost) << lost;
        Walk(copy, MapLimits::RouteLatencySteps + 2);
        EXPECT_FALSE(copyWalk->IsWaitingForRoute()) << lost;
        EXPECT_GT(copyWalk->GetPathSize(), 2) << lost;
    }
}
