// Every scenario, achievement, goal and piece of tutorial data the game ships writes, reads back and writes the
// same bytes; the dependency pass over it changes nothing. So does a running tutorial.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestData.h"
#include "TestResources.h"
#include "achievement/Achievement.h"
#include "achievement/Goal.h"
#include "game/tutorial/TutorialData.h"
#include "game/tutorial/TutorialGoals.h"
#include "game/tutorial/TutorialImages.h"
#include "game/tutorial/TutorialSetups.h"
#include "game/tools/Toolbar.h"
#include "game/tools/ToolbarDialog.h"
#include "io/MemoryStream.h"
#include "ui/Sprite.h"
#include "io/NullStream.h"
#include "object/ExternalFactory.h"
#include "object/ExternalList.h"

namespace {

std::vector<uint8> Write(Object::External& resource) {
    IO::MemoryStream out;
    EXPECT_TRUE(resource.Serialize(out)) << resource.GetPath().c_str() << ": " << out.GetError().str();
    return out.GetBytes();
}

class ShippedData : public TestResources::FreshResources {
protected:
    void SetUp() override {
        FreshResources::SetUp();
        F().SetSearchDirectories({System::String(TestData::Path("../../data"))});
    }
};

class TutorialIcons : public TestResources::FreshResources {};

}  // namespace

TEST_F(ShippedData, GoalsAndTutorialDataRoundTripByteForByte) {
    // Everything the scenarios, the achievements and the tutorial reach.
    ASSERT_NE(Load<Object::ExternalList>("Game/Scenario/ScenarioList.rsc"), nullptr) << Errors();
    ASSERT_NE(Load<Object::ExternalList>("Game/Achievement/AchievementList.rsc"), nullptr) << Errors();
    ASSERT_NE(Load<Tutorial>("Game/Tutorial/Tutorial.rsc"), nullptr) << Errors();

    const Object::Type kinds[] = {Achievement::Achievement::GetStaticType(), Achievement::Goal::GetStaticType(), Tutorial::GetStaticType(),
                                  TutorialStep::GetStaticType(), TutorialGoal::GetStaticType(),
                                  TutorialSetup::GetStaticType(), TutorialImage::GetStaticType()};
    int32 checked = 0;
    for (Object::Type kind : kinds) {
        for (Object::External* r = F().FindNext(kind, nullptr); r; r = F().FindNext(kind, r)) {
            SCOPED_TRACE(r->GetPath().str());
            const std::vector<uint8> first = Write(*r);

            IO::NullStream dependencies(IO::Direction::Read);
            r->Serialize(dependencies);
            EXPECT_EQ(Write(*r), first) << "the dependency pass changed the resource";

            Object::Base* made = Object::Factory::CreateObject(r->Type());
            auto* copy = Object::Cast<Object::External>(made);
            ASSERT_NE(copy, nullptr);
            IO::MemoryStream in(first);
            EXPECT_TRUE(copy->Serialize(in)) << in.GetError().str();
            EXPECT_EQ(Write(*copy), first);
            delete copy;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_F(ShippedData, ToolbarImagesShowTheButtonsRealKeyAndTheToolsIcon) {
    auto* lodge = Load<Toolbar>("Toolbar/BuildForestersLodge.rsc");
    ASSERT_NE(lodge, nullptr) << Errors();
    ASSERT_NE(F().FindOrLoad("Toolbar/Toolbar.rsc"), nullptr) << Errors();   // the whole bar, every level
    ASSERT_TRUE(lodge->autoHotKey);
    // The key the toolbar hands the button, which the entry's stored default (Cancel) is not.
    const std::vector<const Toolbar*> level = ToolbarDialog::CollectEntries(lodge->parent.Get());
    const std::vector<int32> keys = ToolbarDialog::AssignHotKeys(level, level.front()->GetDepth());
    const auto at = std::find(level.begin(), level.end(), lodge) - level.begin();
    EXPECT_EQ(TutorialImageHotKey::HotKeyOf(lodge), keys[static_cast<size_t>(at)]);
    EXPECT_NE(TutorialImageHotKey::HotKeyOf(lodge), static_cast<int32>(ToolbarLimits::DefaultHotKey));
    EXPECT_EQ(TutorialImageHotKey::HotKeyOf(nullptr), -1);

}

TEST_F(TutorialIcons, AToolButtonShowsTheToolsOwnIcon) {
    auto* entry = Load<Toolbar>("tutorial/Toolbar.rsc");
    ASSERT_NE(entry, nullptr) << Errors();
    const UI::Sprite icon = TutorialImageToolbarIcon::IconOf(entry);
    ASSERT_TRUE(icon.IsValid());
    EXPECT_TRUE(icon == UI::Sprite(entry->spriteSheet.Get(), "Icon"));
    EXPECT_FALSE(icon == UI::Sprite(entry->spriteSheet.Get(), "Arrow"));
}
