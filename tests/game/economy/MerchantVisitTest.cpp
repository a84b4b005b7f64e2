// A merchant's visit on a small map with a river, from the boat's entry beyond the map's edge to
// its removal beyond the other one: docking facing the way it sails, the offers, the standing
// orders bought and paid, a held merchant, a route that never reaches the dock, and the post
// removed while its boat is on the water. The boat's root motion is stood in for by moving its
// model along the character's direction each step, as the walk animation would.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TradeTestSupport.h"
#include "game/citizen/CharacterComponent.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "object/PersistScope.h"

using TradeTest::RiverTown;

namespace {

const System::Time kStep = System::Time::FromSeconds(0.1);
constexpr float kSailPerStep = 0.5f;

class MerchantVisit : public RiverTown {
protected:
    ComponentEntity* FindBoat() const {
        for (int32 i = 0; i < manager.GetEntityCount(); ++i) {
            ComponentEntity* e = manager.GetEntity(i);
            if (!e->IsDead() && e->GetComponent<BoatComponent>()) return e;
        }
        return nullptr;
    }
    // One step of the world, then the boat carried along its heading.
    void Step() {
        manager.Update(kStep);
        ComponentEntity* boat = FindBoat();
        if (!boat) return;
        auto* character = boat->GetComponent<CharacterComponent>();
        auto* model = boat->GetComponent<ModelComponent>();
        auto* control = boat->GetComponent<BoatComponent>();
        Math::Vector3 p = model->transform.GetTranslation();
        float d = kSailPerStep * character->speed;
        if (character->moving) d = std::min(d, p.Distance2D(control->GetDockPoint()));
        Math::Vector3 dir = character->direction;
        dir.z = 0;
        p = p + dir.Normalized() * d;
        model->SetPositionYaw(p, model->yaw);
    }
    // Steps until the post is in the state; false after the limit.
    bool StepUntilPost(ComponentEntity* post, int32 state, int32 limit = 600) {
        for (int32 i = 0; i < limit; ++i) {
            if (StateOf(post) == state) return true;
            Step();
        }
        return StateOf(post) == state;
    }
    bool StepUntilNoBoat(int32 limit = 600) {
        for (int32 i = 0; i < limit && FindBoat(); ++i) Step();
        manager.Update(kStep);   // the removed boat is deleted on the next update
        return FindBoat() == nullptr;
    }
};

TEST_F(MerchantVisit, BoatComesInDocksFacingItsWayTradesAndLeaves) {
    struct Case {
        bool northward;
        float heading;
    };
    for (const Case c : {Case{true, 0.0f}, Case{false, 180.0f}}) {
        SCOPED_TRACE(c.northward ? "river flows north" : "river flows south");
        SetRiver(c.northward);
        ComponentEntity* post = PlacePost();
        TradeComponent* tc = TradeOf(post);
        StorageComponent* stock = StorageOf(post);
        const ComponentDescription* cloth = Ware("cloth");
        stock->Add(cloth, 60);
        tc->SetPurchaseMode(TradeLimits::PurchaseOnArrival);
        tc->SetOrderLimit(0, 10);   // ten units of food
        const ComponentDescription* salt = Ware("salt");
        // Whichever merchant comes brings salt, as ordered.
        for (int32 k = 0; k < 2; ++k) {
            tc->StageMerchant(k, {});
            tc->ToggleOrder(salt, true);
            tc->SetOrderMode(TradeLimits::OrderOnce);
        }
        tc->StageMerchant(TradeLimits::NoMerchant, {});
        tc->SetVisitTimer(kStep);
        const int32 valueBefore = registry->GetTradeValue();
        const int32 arrivalsBefore = trade.arrivals;

        ASSERT_TRUE(StepUntilPost(post, TradeLimits::StateTravelling));
        ComponentEntity* boat = FindBoat();
        ASSERT_NE(boat, nullptr);
        ASSERT_EQ(tc->GetMerchant(), boat);
        auto* control = boat->GetComponent<BoatComponent>();
        // It enters from beyond the map's edge.
        const Math::Vector3 start = boat->GetComponent<ModelComponent>()->transform.GetTranslation();
        EXPECT_GT(std::fabs(start.y), float(Size / 2)) << start.y;
        EXPECT_NEAR(std::fabs(std::remainder(control->GetDockHeading() - c.heading, 360.0f)), 0.0f, 1e-3f);

        ASSERT_TRUE(StepUntilPost(post, TradeLimits::StateAtPost));
        EXPECT_EQ(trade.arrivals, arrivalsBefore + 1);
        EXPECT_EQ(control->GetState(), TradeLimits::BoatDocked);
        EXPECT_LT(boat->GetComponent<ModelComponent>()->transform.GetTranslation().Distance2D(control->GetDockPoint()),
                  TradeLimits::DockedDistance);
        ASSERT_GE(tc->GetMerchantKind(), 0);
        // The standing order bought ten units of food on arrival and paid for every one of them
        // with cloth at this merchant's price.
        ASSERT_EQ(tc->GetOffers().size(), 1u);
        const int32 salePrice = tc->GetOffers()[0].price;
        EXPECT_EQ(salePrice, 12);
        const int32 bought = stock->GetCount(salt);
        EXPECT_EQ(bought, 10);
        const int32 clothPrice = tc->GetPrice(cloth);
        ASSERT_GT(clothPrice, 0);
        const int32 paid = registry->GetTradeValue() - valueBefore;
        EXPECT_EQ(paid, (60 - stock->GetCount(cloth)) * clothPrice);
        EXPECT_GE(paid, bought * salePrice);
        EXPECT_LT(paid, bought * salePrice + clothPrice);

        // Held by the window the merchant stays past his time; released, he leaves.
        tc->SetMerchantHeld(true);
        tc->SetVisitTimer(System::Time());
        for (int32 i = 0; i < 20; ++i) Step();
        EXPECT_EQ(StateOf(post), TradeLimits::StateAtPost);
        tc->SetMerchantHeld(false);
        ASSERT_TRUE(StepUntilPost(post, TradeLimits::StateWaiting));
        EXPECT_TRUE(tc->GetOffers().empty());
        EXPECT_EQ(tc->GetMerchant(), nullptr);
        EXPECT_EQ(tc->GetMerchantKind(), TradeLimits::NoMerchant);
        EXPECT_TRUE(StepUntilNoBoat());
        EXPECT_GT(tc->GetVisitTimer(), System::Time());
        manager.Remove(post);
        manager.Update(kStep);
        EXPECT_EQ(registry->CountTradeSites(), 0);
    }
}

TEST_F(MerchantVisit, PostRemovedWhileItsBoatIsOutSendsTheBoatAway) {
    for (int32 state : {TradeLimits::StateTravelling, TradeLimits::StateAtPost}) {
        SCOPED_TRACE(state);
        ComponentEntity* post = PlacePost();
        TradeOf(post)->SetVisitTimer(kStep);
        ASSERT_TRUE(StepUntilPost(post, state));
        ComponentEntity* boat = FindBoat();
        ASSERT_NE(boat, nullptr);
        manager.Remove(post);
        EXPECT_EQ(boat->GetComponent<BoatComponent>()->GetPost(), nullptr);
        EXPECT_EQ(registry->CountTradeSites(), 0);
        // The post is deleted on this update; the boat sails on and out without it.
        EXPECT_TRUE(StepUntilNoBoat());
    }
}

TEST_F(MerchantVisit, BoatThatNeverReachesTheDockEndsTheVisit) {
    // Nine cells from the river: the boat passes by and off the map.
    ComponentEntity* post = PlacePost(PostColumn + 8, PostRow);
    TradeComponent* tc = TradeOf(post);
    tc->SetVisitTimer(kStep);
    ASSERT_TRUE(StepUntilPost(post, TradeLimits::StateTravelling));
    EXPECT_TRUE(StepUntilNoBoat());
    EXPECT_EQ(StateOf(post), TradeLimits::StateWaiting);
    EXPECT_EQ(tc->GetMerchant(), nullptr);
    EXPECT_EQ(trade.arrivals, 0);
    EXPECT_GT(tc->GetVisitTimer(), System::Time());
}

TEST_F(MerchantVisit, NoRiverNoBoatAndTheNextVisitIsScheduled) {
    trade.river.clear();
    ComponentEntity* post = PlacePost();
    TradeComponent* tc = TradeOf(post);
    tc->SetVisitTimer(kStep);
    for (int32 i = 0; i < 5; ++i) Step();
    EXPECT_EQ(StateOf(post), TradeLimits::StateWaiting);
    EXPECT_EQ(FindBoat(), nullptr);
    EXPECT_GE(tc->GetVisitTimer(), System::Time::FromSeconds(100));
}

// ---------------------------------------------------------------- the boat's saved block

std::vector<uint8> SaveBoat(BoatComponent& boat) {
    IO::MemoryStream out;
    {
        Object::PersistScope scope(out);
        boat.Persist(out);
    }
    return out.GetBytes();
}

bool LoadBoat(BoatComponent& boat, const std::vector<uint8>& bytes) {
    IO::MemoryStream in(bytes);
    {
        Object::PersistScope scope(in);
        boat.Persist(in);
    }
    return !in.HasFailed();
}

TEST_F(MerchantVisit, BoatsSavedBlockRoundTripsAndRefusesDamage) {
    ComponentEntity* post = PlacePost();
    BoatComponent boat;
    boat.SetRoute(post);
    ASSERT_GT(boat.GetPath().GetCount(), Size);
    boat.SetRoute(nullptr);   // the post itself is not part of this block
    const std::vector<uint8> bytes = SaveBoat(boat);
    BoatComponent copy;
    ASSERT_TRUE(LoadBoat(copy, bytes));
    EXPECT_EQ(SaveBoat(copy), bytes);
    EXPECT_EQ(copy.GetPath().GetCount(), boat.GetPath().GetCount());
    EXPECT_EQ(copy.GetDockPoint(), boat.GetDockPoint());
    EXPECT_EQ(copy.GetDockHeading(), boat.GetDockHeading());

    struct Damage {
        const char* name;
        size_t keep;   // bytes kept
    };
    for (const Damage d : {Damage{"cut in the header", 6}, Damage{"cut in the waypoints", bytes.size() - 5},
                           Damage{"cut after the dock", bytes.size() / 3}}) {
        std::vector<uint8> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(d.keep));
        BoatComponent target;
        EXPECT_FALSE(LoadBoat(target, cut)) << d.name;
    }
}

}  // namespace
