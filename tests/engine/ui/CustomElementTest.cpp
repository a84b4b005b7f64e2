/*
 * Exercises element, description and controller classes defined outside the engine's own UI code.
 * A description reads its fields from a resource and then builds the matching element, so a custom
 * field has to pass through both steps to reach the window. The first two tests load a dialog,
 * hand a window to the interface and run one update before they look at any element. The last two
 * cover construction in caller-supplied memory and the order in which an interface and its windows
 * may be destroyed.
 */
#include "UITestSupport.h"
#include "io/Serializer.h"
#include "ui/ElementDescription.h"
#include "ui/TextElements.h"

// A game-side element kind and its description with a field of its own.
class TestOutlineElement : public UI::Element {
    OBJECT_TYPE(TestOutlineElement)
    int32 thickness = 1;
};

class TestOutlineDescription : public UI::ElementDescription {
    OBJECT_RESOURCE_TYPE(TestOutlineDescription)
    void SerializeFields(IO::Serializer& s) override {
        // The inherited fields are handled by the base class, so dropping this call would lose
        // them for this kind.
        UI::ElementDescription::SerializeFields(s);
        s.Serialize(thickness, "thickness");
    }
    UI::Element* CreateElement() const override {
        auto* element = new TestOutlineElement();
        // Carries the loaded value across; without it each element would keep its default of 1 and
        // "thick" could not report 3.
        element->thickness = thickness;
        return element;
    }
    int32 thickness = 1;
};

OBJECT_REGISTER(TestOutlineElement, "UI::Element");
OBJECT_REGISTER(TestOutlineDescription, "UI::ElementDescription");

TEST_F(UIFixture, GameElementKindsBuildFromResources) {
    auto* dialog = Load<UI::Dialog>("ui/custom.rsc");
    ASSERT_NE(dialog, nullptr) << Errors();
    UI::UserInterface ui;
    auto* window = new UI::DialogInstance(&ui, dialog);
    ui.AddDialog(window);
    // Added windows wait in a queue until an update opens them, and the rectangles compared below
    // come from layout.
    ui.Update(0.0f);

    auto* plain = window->FindElement<TestOutlineElement>("plain");
    auto* thick = window->FindElement<TestOutlineElement>("thick");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(thick, nullptr);
    EXPECT_EQ(plain->thickness, 1);
    EXPECT_EQ(thick->thickness, 3);
    EXPECT_EQ(thick->GetElementId(), 5);
    EXPECT_EQ(thick->GetColor(), System::Color(0xFF00FF00u));
    // Measured from "plain", so the 12 unit offset holds wherever the window itself is placed.
    EXPECT_EQ(thick->GetRect().x, plain->GetRect().x + 10 + 2);

    // A standalone description of a game kind, used as a template.
    auto* frame = Load<TestOutlineDescription>("ui/custom.rsc:frame");
    ASSERT_NE(frame, nullptr) << Errors();
    UI::Element* built = UI::Dialog::CreateElement(window, frame);
    // Checks the real kind first, because the static_cast below does no checking of its own.
    ASSERT_NE(Object::Cast<TestOutlineElement>(built), nullptr);
    EXPECT_EQ(static_cast<TestOutlineElement*>(built)->thickness, 5);
    window->GetRoot()->AddChild(built);
    EXPECT_EQ(window->FindElement("frame"), built);
}

TEST_F(UIFixture, TypingGoesIntoEditFieldsUpToTheirLimit) {
    auto* dialog = Load<UI::Dialog>("ui/custom.rsc");
    ASSERT_NE(dialog, nullptr) << Errors();
    UI::UserInterface ui;
    auto* window = new UI::DialogInstance(&ui, dialog);
    ui.AddDialog(window);
    ui.Update(0.0f);
    auto* edit = window->FindElement<UI::EditElement>("editName");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetText(), "Oak");
    // "Oak" plus four typed characters makes seven, so the "d" is dropped. The limit counts
    // characters: "Oakför" is seven bytes in UTF-8.
    ASSERT_TRUE(ui.Type("editName", "förd"));
    EXPECT_EQ(edit->GetText(), "Oakför");   // six characters, cut between characters
    EXPECT_EQ(ui.GetFocus(), edit);

    // Clicking gives the focus; typed text then goes to it.
    edit->SetText("");
    // Typing above left the focus here, so it is cleared to prove that the click sets it.
    ui.SetFocus(nullptr);
    ASSERT_TRUE(ui.Click("editName"));
    EXPECT_EQ(ui.GetFocus(), edit);
    ui.InjectText("Elm");
    EXPECT_EQ(edit->GetText(), "Elm");
    // A press beside every window (on the world) takes the focus away: typing goes nowhere.
    ui.SetPointer(ui.GetScreenWidth() - 1, ui.GetScreenHeight() - 1, true);
    ui.Update(0.0f);
    ui.SetPointer(ui.GetScreenWidth() - 1, ui.GetScreenHeight() - 1, false);
    ui.Update(0.0f);
    // Confirms that no window covers the corner, without which the press would not count as one on
    // the world.
    ASSERT_EQ(ui.GetFirstContainedDialog(ui.GetScreenWidth() - 1, ui.GetScreenHeight() - 1), nullptr);
    EXPECT_EQ(ui.GetFocus(), nullptr);
    ui.InjectText("Ash");
    EXPECT_EQ(edit->GetText(), "Elm");
    // Elements that take no text refuse it.
    EXPECT_FALSE(ui.Type("plain", "x"));
}

// Controllers registered with the engine's in-place factory.
class TestInPlaceUI : public UI::DialogController {
    OBJECT_TYPE(TestInPlaceUI)
    int32 value = 17;
};
OBJECT_REGISTER_WITH(TestInPlaceUI, "UI::DialogController", nullptr, &Object::Factory::HeapCreate<TestInPlaceUI>,
                     &UI::DialogController::CreateInPlaceObject<TestInPlaceUI>);

TEST_F(UIFixture, InPlaceFactoryBuildsTheController) {
    // Must be aligned and sized for the object and outlive it.
    alignas(16) unsigned char memory[sizeof(TestInPlaceUI)];
    Object::Base* object = Object::Factory::CreateInPlaceObject(TestInPlaceUI::GetStaticType(), memory);
    ASSERT_EQ(static_cast<void*>(object), static_cast<void*>(memory));
    auto* controller = Object::Cast<TestInPlaceUI>(object);
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->IsDerivedFrom(UI::DialogController::GetStaticType()));
    EXPECT_EQ(controller->value, 17);
    // The storage is on the stack, so the destructor is called directly; delete would try to free
    // it.
    controller->~TestInPlaceUI();
}

TEST_F(UIFixture, EitherTheInterfaceOrAKeptWindowMayGoFirst) {
    auto ui = std::make_unique<UI::UserInterface>();
    auto kept = std::make_unique<RecordingDialog>(ui.get(), nullptr);
    // Owned by the interface once added, unlike the kept window, which stays with its unique_ptr.
    auto* added = new RecordingDialog(ui.get(), nullptr);
    ui->AddDialog(added);
    ui->Update(0.0f);
    ui.reset();   // deletes the window it owned, leaves the kept one without it
    EXPECT_EQ(kept->GetInterface(), nullptr);
    EXPECT_EQ(kept->closed, 0);
    kept->Close();   // nothing to close through
    // Destroys the window after its interface is gone, the reverse of the usual order.
    kept.reset();
}
