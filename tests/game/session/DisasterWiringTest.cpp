// The disasters' services inside the running game: installed with the world, answering with the
// loop's flags and managers, and cleared before the world goes; the names their notices give.
#include "SessionFixture.h"
#include "game/disaster/DisasterServices.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/tools/Toolbar.h"
#include "game/town/MapComponent.h"
#include "object/ExternalFactory.h"
#include "ui/StringTable.h"

using namespace SessionTest;

namespace {

// Starts whole games through the shared fixture and checks that the process-wide disaster services
// point at the objects of whichever game runs now. One test replaces a running game by a second
// and then ends it, so both the switch and the clearing show. The other loads a settlers start and
// compares the names the disaster session gives with the toolbar texts. Both read the services
// only after Start has returned.
class DisasterWiring : public EngineFixture {};

// Compares addresses, not contents, so a pointer left over from an earlier game fails even when
// both worlds look alike.
void ExpectWiredTo(GameLoop& game) {
    const DisasterServices& d = DisasterServices::GetCurrent();
    EXPECT_EQ(d.map, game.GetMap());
    EXPECT_EQ(d.registry, game.GetTownRegistry());
    EXPECT_EQ(d.entities, game.GetEntityManager());
    EXPECT_EQ(d.work, game.GetWorkManager());
    EXPECT_EQ(d.spatial, game.GetSpatialTree());
    EXPECT_EQ(d.random, &game.GetGameRandom());
    EXPECT_NE(d.hosts, nullptr);
    // A failed ASSERT returns from this helper only; the test that called it carries on.
    ASSERT_NE(d.session, nullptr);
    EXPECT_EQ(d.GetDisabledDisasters(), game.GetFlags());
    EXPECT_EQ(d.GetTimeOfYear(), game.GetTimeOfYear());
}

}  // namespace

TEST_F(DisasterWiring, TheServicesFollowTheRunningGameAndGoWithIt) {
    GameLoop& game = Start(NewGame(5));
    ExpectWiredTo(game);
    // The flags change after the services were installed, so a copy taken at start would miss
    // these bits; the getter has to read the loop's present value.
    game.SetFlags(game.GetFlags() | 0xF0);
    EXPECT_EQ(DisasterServices::GetCurrent().GetDisabledDisasters() & 0xF0, 0xF0u);

    // The first game is not ended by hand here, so starting the second must itself move the
    // services over.
    GameLoop& other = Start(NewGame(6));
    ExpectWiredTo(other);
    EndGame(other);
    EXPECT_EQ(DisasterServices::GetCurrent().map, nullptr);
    EXPECT_EQ(DisasterServices::GetCurrent().session, nullptr);
}

namespace {

class DisasterNotices : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }
};

}  // namespace

TEST_F(DisasterNotices, ABuildingIsNamedByItsToolbarTextElseByItsFileName) {
    GameStart start = NewGame(4);
    start.mapGenerator =
        Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/StartCondition/Settlers.rsc"));
    GameLoop& game = Start(std::move(start));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    DisasterSession* session = DisasterServices::GetCurrent().session;
    ASSERT_NE(session, nullptr);
    // Guards against a loop that finds nothing: without it, a start with no huts would pass every
    // check.
    bool sawHut = false;
    EntityManager& entities = *game.GetEntityManager();
    for (int32 i = 0; i < entities.GetEntityCount(); ++i) {
        const ComponentEntity* e = entities.GetEntity(i);
        if (!e || !e->GetTemplate() || !e->GetComponent<MapComponent>()) continue;
        const std::string name = session->GetDisplayName(*e).str();
        const std::string path = e->GetTemplate()->GetPath().str();
        if (const auto* toolbar = e->GetTemplate()->FindDescription<ToolbarDescription>()) {
            ASSERT_NE(toolbar->stringTable.Get(), nullptr) << path;
            const System::String* text = toolbar->stringTable->FindText(toolbar->nameKey.c_str());
            ASSERT_NE(text, nullptr) << path;
            EXPECT_EQ(name, text->str()) << path;
            sawHut |= name == "gatherer's hut";
        } else if (path.find("Template/Building/") != std::string::npos) {
            EXPECT_FALSE(name.empty()) << path;
            // A dot would mean that the extension of the template's file was left in the name.
            EXPECT_EQ(name.find('.'), std::string::npos) << path << ": the file name in words";
        }
    }
    EXPECT_TRUE(sawHut) << "the gatherer's hut is named as the toolbar names it, not \"gatherers hut\"";
}
