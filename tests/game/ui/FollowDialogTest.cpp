// The follow window over "Dialog/Follow.rsc" in a running town: the camera follows, the texts
// say who and what, Cancel closes it once, one window at a time, and a citizen that leaves the
// world takes its window along.
#include "GameUIFixture.h"
#include "game/citizen/CitizenAIComponent.h"
#include "game/data/Profession.h"
#include "game/data/ProfessionList.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/session/GameCamera.h"
#include "game/session/Player.h"
#include "game/ui/game/FollowDialog.h"
#include "game/ui/game/PlayerLink.h"
#include "game/work/Work.h"
#include "game/work/WorkManager.h"
#include "game/world/Map.h"
#include "game/ui/game/GameUILimits.h"
#include "ui/TextElements.h"

namespace {

using GameUITest::GameUIFixture;

// Runs the follow window against a real started town, with a citizen picked from the town registry
// as its subject. Each test opens the window through FollowDialog::Open and moves the game on with
// Frame. It then judges the result by the window's texts, the camera, the static follow mode flag
// in PlayerLink, or a dialog handle that turns false once the window is gone. The raw window
// pointer is only good while that handle is true, so the tests check closing through the handle.
// Citizen fields changed by hand are put back before a test ends.
class FollowDialogTest : public GameUIFixture {
protected:
    static UI::Dialog* Follow() { return LoadDialog("Dialog/Follow.rsc"); }
    // Takes the first citizen on the wanted side of the adult age; an age equal to adultAge counts
    // as adult. Returns null when the town has none, so the caller must assert or skip.
    static CitizenComponent* FindCitizen(TownRegistry& town, bool adult) {
        for (int32 i = 0; i < town.CountCitizens(); ++i) {
            CitizenComponent* c = town.GetCitizen(i);
            if ((c->age >= c->GetCitizenDescription()->adultAge) == adult) return c;
        }
        return nullptr;
    }
    // The name must belong to a text element of the window, as the result is used at once. The
    // text is copied, so it stays valid after the window changes.
    static std::string Text(UI::DialogInstance* window, const char* name) {
        return window->FindElement<UI::TextElement>(name)->GetText().c_str();
    }
    // "textFollow" reads "{0}, {1}": the name and the trade.
    static std::string Trade(UI::DialogInstance* window) {
        // Everything after the first ", " is the trade: in "Ada, Farmer" the comma is at 3, so the
        // cut starts at 5 and gives "Farmer". Without a separator the result is empty.
        const std::string text = Text(window, "textFollow");
        const size_t comma = text.find(", ");
        return comma == std::string::npos ? std::string() : text.substr(comma + 2);
    }
    // Looks the name up by the profession's own table and key, so no trade name is written into
    // the tests. The profession must not be null.
    static std::string Name(const Profession* p) {
        return UI::String(p->GetStringTable(), p->GetNameKey()).ToString().c_str();
    }
};

TEST_F(FollowDialogTest, FollowsTheCitizenAndSaysWhoAndWhat) {
    GameLoop& game = StartTown(7);
    TownRegistry& town = *game.GetTownRegistry();
    CitizenComponent* adult = FindCitizen(town, true);
    ASSERT_NE(adult, nullptr);
    FollowDialog* window = FollowDialog::Open(game.GetUserInterface(), Follow(), nullptr, adult);
    ASSERT_NE(window, nullptr);
    UI::DialogHandle handle(window);
    Frame(game);
    ASSERT_TRUE(handle);
    EXPECT_TRUE(PlayerLink::GetFollowMode());
    // With a start position of 0, rfind can only match at the very beginning, so this is a "starts
    // with" check.
    EXPECT_EQ(Text(window, "textFollow").rfind(adult->name.c_str(), 0), 0u);
    if (adult->profession) {
        EXPECT_EQ(Trade(window), Name(adult->profession));
    }

    // The camera stays on the citizen while the town runs.
    RunGameTime(game, System::Time::FromSeconds(20), 1);
    // Read after the run, so the camera is compared with where the citizen is now and not where it
    // stood when the window opened.
    const Math::Vector3 at = adult->GetOwner()->GetComponent<ModelComponent>()->transform.GetTranslation();
    const Math::Vector3 look = game.GetCamera()->GetLookAt();
    EXPECT_NEAR(look.x, at.x, 0.5f);
    EXPECT_NEAR(look.y, at.y, 0.5f);
    // The look-at point lies at height zero, whatever the citizen's own height.
    EXPECT_EQ(look.z, 0.0f);

    // Own work on a job of another trade reads as action 16; on its own trade as 9.
    auto* ai = adult->GetOwner()->GetComponent<CitizenAIComponent>();
    WorkManager& work = *game.GetWorkManager();
    // -1 means none found yet; the loop keeps the first job of each kind. The foreign one is
    // required below, the own one is optional.
    int32 foreign = -1, own = -1;
    for (const auto& [id, job] : work.GetJobs()) {
        if (job->GetProfession() != adult->profession && foreign < 0) foreign = id;
        if (job->GetProfession() == adult->profession && own < 0) own = id;
    }
    ASSERT_GE(foreign, 0);
    // Paused before behaviour and job are written by hand, so that town time does not run on
    // between the writes and the checks.
    game.GetPlayer()->paused = true;
    ai->SetCurrentBehaviour(CitizenBehaviour::OwnWork);
    // Only the id on the citizen is swapped and the jobs themselves are not told, so the real id
    // has to go back at the end.
    const int32 savedJob = adult->currentJob;
    adult->currentJob = foreign;
    Frame(game);
    EXPECT_EQ(window->GetActionNumber(), 16);
    EXPECT_EQ(Text(window, "textAction"), "Helping another trade");
    if (own >= 0) {
        adult->currentJob = own;
        Frame(game);
        EXPECT_EQ(window->GetActionNumber(), 9);
    }
    // Own work with no job at all reads the same as work on the own trade.
    adult->currentJob = -1;
    Frame(game);
    EXPECT_EQ(window->GetActionNumber(), 9);
    EXPECT_EQ(Text(window, "textAction"), "Working");
    adult->currentJob = savedJob;
}

TEST_F(FollowDialogTest, ChildrenShowPupilOrChild) {
    GameLoop& game = StartTown(7);
    TownRegistry& town = *game.GetTownRegistry();
    CitizenComponent* child = FindCitizen(town, false);
    if (!child) GTEST_SKIP() << "this start has no child";
    ProfessionList& list = *game.GetProfessions();
    FollowDialog* window = FollowDialog::Open(game.GetUserInterface(), Follow(), nullptr, child);
    Frame(game);
    // The real place is kept because the field is about to hold null and then a pointer that is no
    // place at all.
    AttendanceComponent* school = child->schoolPlace;
    child->schoolPlace = nullptr;
    Frame(game);
    EXPECT_EQ(Trade(window), Name(list.GetChild()));
    // Any non-null place counts as a school place for what the window names.
    child->schoolPlace = reinterpret_cast<AttendanceComponent*>(&list);
    // No frame may run between the fake pointer and its removal, since a town update could follow
    // it. The profession is therefore asked for directly instead of being read from the text.
    EXPECT_EQ(window->GetShownProfession(), list.GetPupil());
    child->schoolPlace = school;
}

TEST_F(FollowDialogTest, OneCancelPressClosesTheFollowWindowOnlyAndOnce) {
    GameLoop& game = StartTown(7);
    TownRegistry& town = *game.GetTownRegistry();
    // A second window that must survive, to show that one press does not close everything.
    UI::DialogInstance* bar = OpenWindow(game, "Dialog/StatusBar.rsc");
    FollowDialog* window = FollowDialog::Open(game.GetUserInterface(), Follow(), nullptr, town.GetCitizen(0));
    UI::DialogHandle handle(window);
    UI::DialogHandle barHandle(bar);
    Frame(game);
    ASSERT_TRUE(handle);
    // Counted after a frame with both windows open, and compared relatively, so other windows of
    // the town do not matter.
    const int32 open = game.GetUserInterface()->GetDialogCount();

    game.GetUserInterface()->PressInput(GameUI::InputCancel);
    Frame(game);
    // The second frame gives a press that was not used up the chance to close another window.
    Frame(game);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(barHandle);
    EXPECT_EQ(game.GetUserInterface()->GetDialogCount(), open - 1);
    EXPECT_FALSE(PlayerLink::GetFollowMode());

    // The close button does the same.
    window = FollowDialog::Open(game.GetUserInterface(), Follow(), nullptr, town.GetCitizen(0));
    handle.Reset(window);
    Frame(game);
    ASSERT_TRUE(game.GetUserInterface()->Click("buttonClose"));
    Frame(game);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(barHandle);
}

TEST_F(FollowDialogTest, OneAtATimeAndTheFlagStaysWithTheOneThatSteers) {
    GameLoop& game = StartTown(7);
    TownRegistry& town = *game.GetTownRegistry();
    FollowDialog* first = FollowDialog::Open(game.GetUserInterface(), Follow(), nullptr, town.GetCitizen(0));
    UI::DialogHandle firstHandle(first);
    Frame(game);
    FollowDialog* second = FollowDialog::Open(game.GetUserInterface(), Follow(), nullptr, town.GetCitizen(1));
    UI::DialogHandle secondHandle(second);
    Frame(game);
    EXPECT_FALSE(firstHandle);
    ASSERT_TRUE(secondHandle);
    EXPECT_EQ(FollowDialog::GetCurrent(), second);
    EXPECT_TRUE(PlayerLink::GetFollowMode());
    second->CloseFollow();
    // Called again before any frame, so the window object must outlive the first call and the
    // repeat must do no harm.
    second->CloseFollow();
    Frame(game);
    EXPECT_FALSE(secondHandle);
    EXPECT_FALSE(PlayerLink::GetFollowMode());
}

TEST_F(FollowDialogTest, ACitizenLeavingTheWorldClosesItsWindow) {
    GameLoop& game = StartTown(7);
    TownRegistry& town = *game.GetTownRegistry();
    CitizenComponent* citizen = town.GetCitizen(0);
    FollowDialog* window = FollowDialog::Open(game.GetUserInterface(), Follow(), nullptr, citizen);
    UI::DialogHandle handle(window);
    Frame(game);
    game.GetPlayer()->OnEntityRemoved(town.GetCitizen(1)->GetOwner());   // someone else: stays
    EXPECT_TRUE(handle);
    game.GetPlayer()->OnEntityRemoved(citizen->GetOwner());
    // No frame runs in between: the window must be gone as soon as the call returns.
    EXPECT_FALSE(handle);
    EXPECT_FALSE(PlayerLink::GetFollowMode());

    // A citizen gone from the town's list without the call is not read again either.
    window = FollowDialog::Open(game.GetUserInterface(), Follow(), nullptr, citizen);
    handle.Reset(window);
    Frame(game);
    // Takes the citizen off the list only; the object lives on and is added back below. This time
    // the window has to notice by itself in the next frame.
    town.RemoveCitizen(citizen);
    Frame(game);
    EXPECT_FALSE(handle);
    town.AddCitizen(citizen);
}

// A flight the game starts (the tutorial shows a place) arrives though a citizen was followed: the
// follow window gives way and closes.
TEST_F(FollowDialogTest, AFlightStartedWhileFollowingArrives) {
    GameLoop& game = StartTown(7);
    CitizenComponent* citizen = game.GetTownRegistry()->GetCitizen(0);
    FollowDialog* window = FollowDialog::Open(game.GetUserInterface(), Follow(), nullptr, citizen);
    UI::DialogHandle handle(window);
    Frame(game);
    ASSERT_TRUE(handle);
    // A cell a quarter of the map from the corner, away from the town in the middle.
    const int32 size = game.GetMapSize();
    // Cells are numbered row by row: with a size of 256 this is 64 * 256 + 64 = 16448.
    const int32 cell = (size / 4) * size + size / 4;
    Player& player = *game.GetPlayer();
    player.FlyTo(cell, cell);
    // The cap of 600 frames turns a flight that never lands into a failed check instead of an
    // endless loop.
    for (int32 frame = 0; frame < 600 && player.IsFlying(); ++frame) Frame(game);
    EXPECT_FALSE(player.IsFlying()) << "the flight arrives";
    EXPECT_FALSE(handle);
    EXPECT_FALSE(PlayerLink::GetFollowMode());
    const Math::Vector3 target = game.GetMap()->GetCellCentrePoint(cell, false);
    const Math::Vector3 look = game.GetCamera()->GetLookAt();
    EXPECT_NEAR(look.x, target.x, 0.5f);
    EXPECT_NEAR(look.y, target.y, 0.5f);
}

}  // namespace
