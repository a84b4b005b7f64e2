// The town hall window over "Dialog/TownHall.rsc" in a running town: the overview's counts, the
// trades' counts changed by typed numbers, and the visit of work places in turn.
#include <algorithm>

#include "GameUIFixture.h"
#include "game/data/ProfessionList.h"
#include "game/ui/game/TownHallUI.h"
#include "ui/NumberElement.h"
#include "ui/SpinnerElement.h"
#include "ui/TextElements.h"
#include "ui/UIConstants.h"

namespace {

using GameUITest::GameUIFixture;

class TownHallTest : public GameUIFixture {};

TEST_F(TownHallTest, TheOverviewCountsFamiliesAndShares) {
    GameLoop& game = StartTown(8);
    TownRegistry& town = *game.GetTownRegistry();
    UI::DialogInstance* window = OpenWindow(game, "Dialog/TownHall.rsc");
    auto* hall = Controller<TownHallUI>(window);
    ASSERT_NE(hall, nullptr);

    // Seven citizens, three clothed: 43 percent.
    std::vector<CitizenComponent*> all, kept;
    for (int32 i = 0; i < town.CountCitizens(); ++i) all.push_back(town.GetCitizen(i));
    ASSERT_GE(all.size(), 7u);
    std::vector<int32> clothing;
    for (CitizenComponent* c : all) clothing.push_back(c->clothingKind);
    for (size_t i = 7; i < all.size(); ++i) town.RemoveCitizen(all[i]);
    for (size_t i = 0; i < 7; ++i) all[i]->clothingKind = i < 3 ? 1 : 0;
    Frame(game);
    EXPECT_EQ(std::string(window->FindElement<UI::TextElement>("percentClothed")->GetText().c_str()), "43%");
    EXPECT_EQ(window->FindElement<UI::NumberElement>("numberCitizens")->GetValue(), 7);

    // Families: a couple counts once, a single adult once, a student not at all.
    int32 families = 0;
    for (size_t i = 0; i < 7; ++i) {
        const CitizenComponent& c = *all[i];
        if (c.GetSchool() || c.age < c.GetCitizenDescription()->adultAge) continue;
        if (!c.partner || c.sex == 0) ++families;
    }
    EXPECT_EQ(window->FindElement<UI::NumberElement>("numberFamily")->GetValue(), families);
    EXPECT_EQ(hall->Count().families, families);

    for (size_t i = 0; i < all.size(); ++i) all[i]->clothingKind = clothing[i];
    for (size_t i = 7; i < all.size(); ++i) town.AddCitizen(all[i]);
}

TEST_F(TownHallTest, TypedCountsHandOutAndTakeBackWorkAndVisitsWrapPerRow) {
    GameLoop& game = StartTown(8);
    TownRegistry& town = *game.GetTownRegistry();
    UI::DialogInstance* window = OpenWindow(game, "Dialog/TownHall.rsc");
    auto* hall = Controller<TownHallUI>(window);
    ASSERT_NE(hall, nullptr);
    ASSERT_GE(hall->GetRowCount(), 3);
    Frame(game);
    const int32 general = hall->GetMembers(0);
    int32 r = -1;
    for (int32 i = 1; i < hall->GetRowCount() && r < 0; ++i)
        if (hall->GetMembers(i) >= 2) r = i;
    ASSERT_GE(r, 1) << "no trade with two workers in this start";

    // A trade down by 2 through its spinner: two workers go back to the general trade; then
    // up by 1: one comes back.
    UI::UserInterface& ui = *game.GetUserInterface();
    auto spinnerOf = [&](int32 row) {
        UI::Element* table = window->FindElement("tableProfessions");
        return Object::Cast<UI::SpinnerElement>(table->Child(row)->Child(1));
    };
    const int32 before = hall->GetMembers(r);
    EXPECT_EQ(spinnerOf(r)->GetMaximum(), before + general);
    ui.SendEvent(spinnerOf(r), UI::EventSpinner, before - 2);
    Frame(game);
    EXPECT_EQ(hall->GetMembers(r), before - 2);
    EXPECT_EQ(hall->GetMembers(0), general + 2);
    ui.SendEvent(spinnerOf(r), UI::EventSpinner, before - 1);
    Frame(game);
    EXPECT_EQ(hall->GetMembers(r), before - 1);
    EXPECT_EQ(hall->GetMembers(0), general + 1);
    // The general trade is what is left over: its own editor changes nothing.
    ui.SendEvent(spinnerOf(0), UI::EventSpinner, 0);
    Frame(game);
    EXPECT_EQ(hall->GetMembers(0), general + 1);
    EXPECT_EQ(spinnerOf(0)->GetMinimum(), spinnerOf(0)->GetMaximum());

    // Three work places in row 1 and two in row 2: presses show 1, 2, 0, 1; a row of two then
    // wraps a cursor that stands past its end.
    ProfessionList& list = *game.GetProfessions();
    const Profession* three = list.Get(1);
    const Profession* two = list.Get(2);
    std::vector<ComponentEntity*> threePlaces, twoPlaces;
    for (int32 i = 0; i < town.CountResidences() && threePlaces.size() < 3; ++i) threePlaces.push_back(town.GetResidence(i));
    ASSERT_EQ(threePlaces.size(), 3u) << "the start has three homes to stand in for work places";
    std::vector<ComponentEntity*> savedThree, savedTwo;
    for (int32 k = 0; k < town.CountWorkPlaces(three); ++k) savedThree.push_back(town.GetWorkPlace(three, k));
    for (int32 k = 0; k < town.CountWorkPlaces(two); ++k) savedTwo.push_back(town.GetWorkPlace(two, k));
    for (ComponentEntity* e : savedThree) town.RemoveWorkPlace(e, three);
    for (ComponentEntity* e : savedTwo) town.RemoveWorkPlace(e, two);
    for (ComponentEntity* e : threePlaces) town.AddWorkPlace(e, three);
    town.AddWorkPlace(threePlaces[0], two);
    town.AddWorkPlace(threePlaces[1], two);
    Frame(game);
    for (int32 expected : {1, 2, 0, 1}) {
        EXPECT_EQ(hall->NextWorkPlace(1), threePlaces[size_t(expected)]);
        EXPECT_EQ(hall->GetCursor(), expected);
    }
    EXPECT_EQ(hall->NextWorkPlace(1), threePlaces[2]);   // cursor 2
    EXPECT_EQ(hall->NextWorkPlace(2), threePlaces[0]);   // 3 is past a row of two: back to 0
    EXPECT_EQ(hall->GetCursor(), 0);

    for (ComponentEntity* e : threePlaces) town.RemoveWorkPlace(e, three);
    town.RemoveWorkPlace(threePlaces[0], two);
    town.RemoveWorkPlace(threePlaces[1], two);
    for (ComponentEntity* e : savedThree) town.AddWorkPlace(e, three);
    for (ComponentEntity* e : savedTwo) town.AddWorkPlace(e, two);
}

}  // namespace
