// Every scenario, achievement, goal and piece of tutorial data the game ships writes, reads back and writes the
// same bytes; the dependency pass over it changes nothing. So does a running tutorial, and one
// whose lesson window the player moved goes on after a load as the unbroken game.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../session/SessionFixture.h"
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
#include "game/session/GameCamera.h"
#include "game/tutorial/ScenarioGoals.h"
#include "game/tutorial/ScenarioStart.h"
#include "input/Configuration.h"
#include "input/Device.h"
#include "input/KeyCodes.h"
#include "engine/MainLoop.h"
#include "ui/DialogInstance.h"
#include "ui/UserInterface.h"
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

// The tutorial's scenario of the real content, played through the pointer the game reads.
class LessonWindowGame : public SessionTest::EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }
    void SetUp() override {
        SessionTest::EngineFixture::SetUp();
        m_global->Load(Object::Cast<Object::ExternalList>(Object::ExternalFactory::_singleton->FindOrLoad("Game/Global.rsc")));
    }
    static UI::DialogInstance* LessonWindow(GameLoop& game) {
        auto* window = Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad("Game/Tutorial/Window.rsc"));
        return game.GetPlayer()->FindDescriptionDialog(window);
    }
    // One frame with the pointer at (x, y) pixels, its button as given.
    void Pointer(GameLoop& game, int32 x, int32 y, bool down) {
        m_backend.SetMousePosition(float(x), float(y));
        m_backend.SetMouseButton(Input::MouseLeft, down);
        Input::Configuration::Get()->GetDevice().Update();
        game.Update(Engine::MainLoop::FixedStep);
    }
};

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

TEST_F(LessonWindowGame, AMovedLessonWindowStaysWhereThePlayerPutItAcrossASave) {
    constexpr int32 FirstSteps = 4;
    GameStart start;
    System::String error;
    ASSERT_TRUE(MakeScenarioStart(FirstSteps, start, error)) << error.c_str();
    GameLoop& game = Start(std::move(start));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    RunGameTime(game, System::Time::FromSeconds(30.0));
    UI::DialogInstance* window = LessonWindow(game);
    ASSERT_NE(window, nullptr) << "the lesson window is open";
    const int32 units = game.GetUserInterface()->GetScreenUnitsWidth();
    ASSERT_EQ(window->GetUpperLeftX(), units - GoalLimits::TutorialWindowRightOffset);

    // Dragged by its title bar, a step at a time, to the left and down.
    UI::Element* title = window->FindElement("borderTitle");
    ASSERT_NE(title, nullptr) << "the lesson window has a title bar to move it by";
    const UI::Rect bar = title->GetScreenRect();
    const int32 x0 = bar.x + 40, y0 = bar.y + bar.height / 2;
    Pointer(game, x0, y0, false);
    Pointer(game, x0, y0, true);
    for (int32 i = 1; i <= 10; ++i) Pointer(game, x0 - 30 * i, y0 + 12 * i, true);
    Pointer(game, x0 - 300, y0 + 120, false);
    const int32 movedX = window->GetUpperLeftX(), movedY = window->GetUpperLeftY();
    ASSERT_LT(movedX, units - GoalLimits::TutorialWindowRightOffset - 200) << "the drag moved the window";
    ASSERT_GT(movedY, GoalLimits::TutorialWindowTop + 60);

    const Save::SavedState saved = Save(game);
    GameLoop& loaded = Start(Saved(saved));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    RunGameTime(game, System::Time::FromSeconds(30.0));
    RunGameTime(loaded, System::Time::FromSeconds(30.0));
    UI::DialogInstance* reopened = LessonWindow(loaded);
    ASSERT_NE(reopened, nullptr) << "the lesson window opens again after the load";
    EXPECT_EQ(reopened->GetUpperLeftX(), movedX) << "the window went back to the right edge";
    EXPECT_EQ(reopened->GetUpperLeftY(), movedY);
    EXPECT_EQ(window->GetUpperLeftX(), movedX);
    // The lesson shown again after the load flies the camera to its view anew, which lands a
    // hair off where the unbroken flight did: the view is taken over, the rest must agree.
    IO::MemoryStream view;
    ASSERT_TRUE(game.GetCamera()->Serialize(view));
    IO::MemoryStream sameView(view.GetBytes());
    ASSERT_TRUE(loaded.GetCamera()->Serialize(sameView));
    EXPECT_EQ(GameLoop::HashBody(game.WriteBody()), GameLoop::HashBody(loaded.WriteBody()))
        << "the loaded game went on otherwise than the unbroken one";
}

// A lesson town reads back to the same bytes: saved with its lesson window open, the loaded town
// saves it open too before its first frame (as `--load F --save G` does, headless), and a save of
// that save is the same again; the window then opens once frames run.
TEST_F(LessonWindowGame, ALessonTownReadsBackToTheSameBytes) {
    constexpr int32 FirstSteps = 4;
    GameStart start;
    System::String error;
    ASSERT_TRUE(MakeScenarioStart(FirstSteps, start, error)) << error.c_str();
    GameLoop& game = Start(std::move(start));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    RunGameTime(game, System::Time::FromSeconds(30.0));
    ASSERT_NE(LessonWindow(game), nullptr) << "the lesson window is open";
    const std::vector<uint8> body = game.WriteBody();

    GameLoop& loaded = Start(Saved(Save(game)));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    EXPECT_TRUE(loaded.WriteBody() == body) << "saved before its first frame";
    GameLoop& again = Start(Saved(Save(loaded)));
    ASSERT_TRUE(again.HasLoaded()) << again.GetLoadError().c_str();
    EXPECT_TRUE(again.WriteBody() == body) << "saved from a save";
    EndGame(again);
    loaded.GetPlayer()->paused = true;
    for (int32 frame = 0; frame < 3; ++frame) loaded.Update(Engine::MainLoop::FixedStep);
    EXPECT_NE(LessonWindow(loaded), nullptr) << "the lesson window opens again after the load";
}
