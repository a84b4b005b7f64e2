// Each thing a window pictures has a picture of its own: the status bar's citizen problems show
// the marks drawn over those citizens, a man and a woman are not a trade's icon, and every crop,
// fruit tree and animal of the farming lists has its own. An entity window's title bar says
// what its pin box and centring button do.
#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "GameUIFixture.h"
#include "game/data/Profession.h"
#include "game/data/ProfessionList.h"
#include "game/data/SelectDescription.h"
#include "game/entity/presentation/StatusIconComponent.h"
#include "game/ui/game/EntityUI.h"
#include "ui/ControlElements.h"
#include "ui/SpriteSheet.h"

namespace {

using GameUITest::GameUIFixture;

// Where a sprite's picture lies: its sheet's texture and its texel rectangle.
using Place = std::tuple<const void*, int32, int32, int32, int32>;
// Checks that windows and lists use the right pictures by comparing where each picture lies, not
// what it is called. PlaceOf turns a sprite into its sheet's material and texel rectangle, so two
// names or indices for the same texels count as one picture. The tests start a town, take sprites
// from an open window or from the loaded templates, and compare their places; one test reads the
// title bar's tooltips instead.
Place PlaceOf(const UI::SpriteSheet* sheet, int32 index) {
    const UI::SpriteSheet::SpriteInfo* info = sheet ? sheet->GetSpriteInfo(index) : nullptr;
    // A missing sheet or sprite gives the empty place, so two missing pictures compare equal. This
    // is why the test of the man and the woman first asserts that both sprites are valid.
    if (!info) return {nullptr, 0, 0, 0, 0};
    return {sheet->GetMaterial(), info->x, info->y, info->width, info->height};
}
Place PlaceOf(const UI::Sprite& sprite) { return PlaceOf(sprite.GetSheet(), sprite.GetIndex()); }

class PictureChoiceTest : public GameUIFixture {};

TEST_F(PictureChoiceTest, StatusBarProblemsShowTheMarksOverTheCitizens) {
    GameLoop& game = StartTown(3);
    ASSERT_GT(game.GetTownRegistry()->CountCitizens(), 0);
    auto* marks = game.GetTownRegistry()->GetCitizen(0)->GetOwner()->GetComponent<StatusIconComponent>();
    ASSERT_NE(marks, nullptr);
    // The sheet comes from the description of a citizen's own status component, so the bar is
    // compared with the marks the town really uses and not with a sheet named in the test.
    const auto* description = Object::Cast<StatusIconDescription>(marks->GetDescription());
    const UI::SpriteSheet* sheet = description ? description->spriteSheet.Get() : nullptr;
    ASSERT_NE(sheet, nullptr);
    UI::DialogInstance* bar = OpenWindow(game, "Dialog/StatusBar.rsc");
    ASSERT_NE(bar, nullptr);
    // The order is part of the check: the name at position n must show sprite n of the marks'
    // sheet, so imageStatusCold is held against sprite 2.
    const char* icons[] = {"imageStatusHome", "imageStatusFood", "imageStatusCold",
                           "imageStatusJob",  "imageStatusTool", "imageStatusDisease"};
    for (int32 bit = 0; bit < 6; ++bit) {
        auto* image = bar->FindElement<UI::ImageElement>(icons[bit]);
        ASSERT_NE(image, nullptr) << icons[bit];
        EXPECT_TRUE(PlaceOf(image->GetSprite()) == PlaceOf(sheet, bit))
            << icons[bit] << " shows " << (image->GetSprite().IsValid() ? "another picture" : "no picture");
    }
}

TEST_F(PictureChoiceTest, ACitizenIsPicturedAsAManOrAWomanNotAsATrade) {
    GameLoop& game = StartTown(3);
    ASSERT_GT(game.GetTownRegistry()->CountCitizens(), 0);
    UI::DialogInstance* window =
        EntityUI::OpenWindow(*game.GetUserInterface(), *game.GetTownRegistry()->GetCitizen(0)->GetOwner());
    ASSERT_NE(window, nullptr);
    Frame(game);
    auto* male = window->FindElement<UI::ImageElement>("imageMale");
    auto* female = window->FindElement<UI::ImageElement>("imageFemale");
    ASSERT_TRUE(male && female);
    ASSERT_TRUE(male->GetSprite().IsValid() && female->GetSprite().IsValid());
    EXPECT_FALSE(PlaceOf(male->GetSprite()) == PlaceOf(female->GetSprite()));
    const ProfessionList* trades = game.GetProfessions();
    ASSERT_NE(trades, nullptr);
    const UI::SpriteSheet* sheet = male->GetSprite().GetSheet();
    for (int32 i = 0; i < trades->GetCount(); ++i) {
        // Each trade's icon is looked up by its name key in the sheet the man's picture comes
        // from, so an icon borrowed from that sheet is noticed even if the window names it
        // differently.
        const Place trade = PlaceOf(sheet, sheet->FindSprite(trades->Get(i)->GetNameKey().str()));
        SCOPED_TRACE(trades->Get(i)->GetNameKey().c_str());
        EXPECT_FALSE(PlaceOf(male->GetSprite()) == trade);
        EXPECT_FALSE(PlaceOf(female->GetSprite()) == trade);
    }
}

TEST_F(PictureChoiceTest, TheTitleBarsPinAndCentreButtonsSayWhatTheyDo) {
    GameLoop& game = StartTown(3);
    ASSERT_GT(game.GetTownRegistry()->CountCitizens(), 0);
    UI::DialogInstance* window =
        EntityUI::OpenWindow(*game.GetUserInterface(), *game.GetTownRegistry()->GetCitizen(0)->GetOwner());
    ASSERT_NE(window, nullptr);
    Frame(game);
    for (const char* name : {"checkPin", "buttonCenter"}) {
        UI::Element* e = window->FindElement(name);
        ASSERT_NE(e, nullptr) << name;
        // The tooltip is read as the player would see it. An '@' left in the text means that a key
        // was not replaced by its words, which a check of the length alone would let through.
        const std::string tip = e->GetTooltip().ToString().c_str();
        EXPECT_GT(tip.size(), 8u) << name << ": \"" << tip << "\"";
        EXPECT_EQ(tip.find('@'), std::string::npos) << name << ": an unresolved key";
    }
}

TEST_F(PictureChoiceTest, EveryCropTreeAndAnimalHasItsOwnPicture) {
    StartTown(3);
    // What the farming lists can hold, loaded whether or not this town has met it yet.
    for (const char* path : {"Template/Crop/Wheat.rsc", "Template/Crop/Bean.rsc", "Template/Crop/Cabbage.rsc",
                             "Template/Crop/Potato.rsc", "Template/Nature/AppleTree.rsc", "Template/Nature/PearTree.rsc",
                             "Template/Nature/PlumTree.rsc", "Template/Animal/Sheep.rsc", "Template/Animal/Hen.rsc",
                             "Template/Animal/Cattle.rsc"})
        ASSERT_NE(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)), nullptr) << path;
    std::set<Place> seen;
    int32 count = 0;
    const Object::Type type = ComponentDescription::GetStaticType();
    // FindNext starts from null and goes on from the resource it gave last, so the loop visits the
    // loaded templates, including those the town brought in beyond the ten named above.
    for (const Object::External* r = Object::ExternalFactory::_singleton->FindNext(type, nullptr); r;
         r = Object::ExternalFactory::_singleton->FindNext(type, r)) {
        auto* t = Object::Cast<ComponentDescription>(const_cast<Object::External*>(r));
        const SelectDescription* select = t ? t->FindDescription<SelectDescription>() : nullptr;
        // Templates without this description are passed over; the rest must name a sprite that
        // exists in their sheet.
        if (!select) continue;
        SCOPED_TRACE(select->nameKey.c_str());
        const UI::SpriteSheet* sheet = select->iconSheet.Get();
        ASSERT_NE(sheet, nullptr);
        const int32 index = sheet->FindSprite(select->iconName.str());
        ASSERT_GE(index, 0) << select->iconName.c_str();
        // The insert reports false when the place is already in the set, so the second of two
        // templates sharing a picture is the one named in the failure.
        EXPECT_TRUE(seen.insert(PlaceOf(sheet, index)).second) << "shares its picture: " << select->iconName.c_str();
        ++count;
    }
    // Ten templates were loaded by name above. Without this check the test would also pass if the
    // loop had found nothing to compare.
    EXPECT_GE(count, 10);
}

}  // namespace
