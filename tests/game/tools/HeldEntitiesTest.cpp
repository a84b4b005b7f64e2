// What the player's tools and seat hold across frames, taken away by a path that tells nobody (a
// tree felled as a woodcutter fells it): the tools let go, the window records drop it, and nothing
// reads the entity once it is freed (the sanitized build reports any read).
#include <vector>

#include "game/PlayerDriver.h"
#include "game/session/SessionFixture.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/session/Player.h"
#include "game/tools/EditTool.h"
#include "game/tools/PathTool.h"
#include "game/town/TownRegistry.h"
#include "game/citizen/CitizenComponent.h"

using namespace SessionTest;

namespace {

class HeldEntities : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }

    static std::vector<ComponentEntity*> Trees(GameLoop& game) {
        std::vector<ComponentEntity*> out;
        EntityManager& entities = *game.GetEntityManager();
        for (int32 i = 0; i < entities.GetEntityCount(); ++i) {
            ComponentEntity* e = entities.GetEntity(i);
            const auto* plant = e->IsDead() ? nullptr : e->GetComponent<NaturalResourceComponent>();
            if (plant && plant->GetCell() >= 0 && game.GetMap()->GetGroundEntity(plant->GetCell()) == e) out.push_back(e);
        }
        return out;
    }
    // Clicks trees with the routes tool until one is what it picked; null when none was.
    static ComponentEntity* PickTree(PlayerDriver& hand, PathTool& tool, const ComponentEntity* besides) {
        Map& map = *hand.Game().GetMap();
        int32 tries = 0;
        for (ComponentEntity* tree : Trees(hand.Game())) {
            if (tree == besides) continue;
            if (++tries > 60) break;
            const int32 cell = tree->GetComponent<NaturalResourceComponent>()->GetCell();
            const int32 column = cell % map.GetSize(), row = cell / map.GetSize();
            hand.LookAtCell(column, row);
            if (hand.ClickCell(column, row) && tool.GetEntity() == tree) return tree;
        }
        return nullptr;
    }
    static void Fell(ComponentEntity& tree) { tree.GetComponent<NaturalResourceComponent>()->Harvest(nullptr, false); }
};

// Picked with the routes tool, felled, then the tool put away (right click) or another picked.
TEST_F(HeldEntities, TheRoutesToolLetsGoOfATreeFelledUnderIt) {
    for (const bool putAway : {true, false}) {
        SCOPED_TRACE(putAway ? "right click" : "another picked");
        GameLoop& game = Start(RiverTradeStart(5));
        ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
        PlayerDriver hand(m_backend, game);
        Player& player = hand.GetPlayer();
        hand.Frames(2);
        ASSERT_TRUE(hand.ClickButton("Toolbar_Transport"));
        ASSERT_TRUE(hand.ClickButton("Toolbar_ShowRoutes"));
        auto* routes = Object::Cast<PathTool>(player.GetTool());
        ASSERT_NE(routes, nullptr);
        ComponentEntity* tree = PickTree(hand, *routes, nullptr);
        ASSERT_NE(tree, nullptr) << "no tree could be picked";

        Fell(*tree);
        EXPECT_EQ(routes->GetEntity(), nullptr) << "a felled tree is no longer shown";
        EXPECT_TRUE(routes->RefersTo(tree)) << "until it is freed, a removal notice still finds it";
        hand.Frames(2);   // freed by now
        if (putAway) {
            hand.RightClick();
            EXPECT_TRUE(player.GetTool() && player.GetTool()->IsA(EditTool::GetStaticType()));
        } else {
            ComponentEntity* other = PickTree(hand, *routes, tree);
            ASSERT_NE(other, nullptr);
            EXPECT_EQ(routes->GetEntity(), other);
        }
        EndGame(game);
    }
}

// A window record whose entity went without a word is dropped, and looking records up or adding
// one never reads the freed entity; the save after it holds only what is there.
TEST_F(HeldEntities, AWindowRecordOfAFelledTreeIsDroppedUnread) {
    GameLoop& game = Start(RiverTradeStart(5));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Player& player = hand.GetPlayer();
    const std::vector<ComponentEntity*> trees = Trees(game);
    ASSERT_GE(trees.size(), 2u);
    ComponentEntity* citizen = game.GetTownRegistry()->GetCitizen(0)->GetOwner();
    // Remembered in both orders around the tree, so that an ordered lookup meets its key.
    player.RememberEntityDialog(trees[0], 5, 5);
    player.RememberEntityDialog(citizen, 10, 20);
    Fell(*trees[0]);
    hand.Frames(2);
    EXPECT_EQ(player.FindEntityRecord(trees[0]), nullptr);
    player.RememberEntityDialog(trees[1], 30, 40);
    player.ForgetEntityDialog(trees[0]);
    EXPECT_EQ(player.CountEntityRecords(), 2);
    ASSERT_NE(player.FindEntityRecord(citizen), nullptr);
    EXPECT_EQ(player.FindEntityRecord(citizen)->x, 10);
    const Save::SavedState saved = Save(game);
    EndGame(game);
    GameLoop& loaded = Start(Saved(saved));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    EXPECT_EQ(loaded.GetPlayer()->CountEntityRecords(), 2);
}

}  // namespace
