// The two tooltip windows over their dialogs under data/: the key bound to a button, and a
// title with a description only from a record made for it.
#include "GameUIFixture.h"
#include "game/session/GlobalData.h"
#include "game/ui/game/ToolTips.h"
#include "input/Configuration.h"
#include "ui/ControlElements.h"
#include "ui/TextElements.h"

namespace {

using GameUITest::GameUIFixture;

class ToolTipsTest : public GameUIFixture {
protected:
    // The tooltip window of the element, as the interface builds it.
    static std::unique_ptr<UI::DialogInstance> TipFor(const char* path, UI::Element* element) {
        return std::make_unique<UI::DialogInstance>(nullptr, LoadDialog(path), nullptr, element);
    }
    static std::string Text(UI::DialogInstance& w, const char* name) {
        return w.FindElement<UI::TextElement>(name)->GetText().c_str();
    }
};

TEST_F(ToolTipsTest, AHotKeyTipNamesTheBoundKeyOrSaysUnbound) {
    StartTown(1);
    ASSERT_NE(Input::Configuration::Get(), nullptr);
    Input::KeyMap& keys = Input::Configuration::Get()->GetKeyMap();
    UI::ButtonElement button;
    const std::string unchanged = "Key: {0}";

    struct Case {
        int32 input;
        bool unbind;
        const char* shown;   // null: the dialog's own text stays
    } cases[] = {
        {-1, false, nullptr},
        {8, true, "Not bound"},
    };
    for (const Case& c : cases) {
        button.SetHotKeyInput(c.input);
        if (c.unbind) keys.ClearInput(c.input, 0);
        auto tip = TipFor("Dialog/ToolTipHotKey.rsc", &button);
        ASSERT_NE(tip, nullptr);
        if (!c.shown) {
            EXPECT_EQ(Text(*tip, "textHotKey"), unchanged) << c.input;
            // and is not shown: a bare placeholder says nothing to a person.
            EXPECT_TRUE(tip->FindElement("textHotKey")->IsHidden()) << c.input;
        } else {
            EXPECT_EQ(Text(*tip, "textHotKey"), std::string("Key: ") + c.shown);
            EXPECT_FALSE(tip->FindElement("textHotKey")->IsHidden());
        }
    }
    // A bound key gets its name from the key-name table.
    button.SetHotKeyInput(24);   // the first toolbar key
    auto tip = TipFor("Dialog/ToolTipHotKey.rsc", &button);
    const std::string shown = Text(*tip, "textHotKey");
    EXPECT_NE(shown, "Key: Not bound");
    EXPECT_NE(shown, "Key: ");
    RegisterInputBindings();   // the bindings as the game starts with them, for the tests after
}

TEST_F(ToolTipsTest, ATitleTipReadsOnlyARecordMadeForIt) {
    StartTown(1);
    UI::ButtonElement element;
    // Another kind of object behind the pointer (a toolbar button keeps a template there).
    ComponentDescription* cottage = Object::Cast<ComponentDescription>(
        Object::ExternalFactory::_singleton->FindOrLoad(System::String("Template/Building/Cottage.rsc")));
    ASSERT_NE(cottage, nullptr);
    element.SetUserData(cottage);
    auto foreign = TipFor("Dialog/ToolTipTitleDesc.rsc", &element);
    EXPECT_EQ(Text(*foreign, "textTitle"), "{0}");   // the resource's own text stays
    EXPECT_EQ(Text(*foreign, "textDesc"), "{0}");

    element.SetUserData(nullptr);
    auto none = TipFor("Dialog/ToolTipTitleDesc.rsc", &element);
    EXPECT_EQ(Text(*none, "textTitle"), "{0}");

    {
        TitleDescRecord record("Well", "Gives water to the houses around it.");
        element.SetUserData(&record);
        auto tip = TipFor("Dialog/ToolTipTitleDesc.rsc", &element);
        EXPECT_EQ(Text(*tip, "textTitle"), "Well");
        EXPECT_EQ(Text(*tip, "textDesc"), "Gives water to the houses around it.");
    }
    // The record is gone; the pointer left behind is not read.
    EXPECT_EQ(TitleDescRecord::Find(&element), nullptr);
}

}  // namespace
