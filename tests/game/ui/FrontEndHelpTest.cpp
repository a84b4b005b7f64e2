// The help window: links, the history with its scroll places, and the forward part dropped when a
// new topic is chosen after going back.
#include <gtest/gtest.h>

#include "../session/SessionFixture.h"
#include "game/ui/frontend/HelpUI.h"
#include "game/ui/frontend/MessageDialog.h"
#include "object/ExternalList.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/DocumentTextElement.h"
#include "ui/ScrollElement.h"
#include "ui/UserInterface.h"

namespace {

class HelpWindow : public SessionTest::EngineFixture {
protected:
    const char* DataFolder() const override { return "frontend"; }
};

TEST_F(HelpWindow, LinksHistoryAndScrollPlaces) {
    UI::UserInterface ui;
    auto* window = new UI::DialogInstance(&ui, LoadDialogResource("Help.rsc"));
    ui.AddDialog(window);
    ui.Update(0.0f);
    auto* help = Object::Cast<HelpUI>(window->GetController(HelpUI::GetStaticType()));
    ASSERT_NE(help, nullptr);
    help->SetTopics(Object::Cast<Object::ExternalList>(Object::ExternalFactory::_singleton->FindOrLoad("Help.rsc:topics")));
    help->OnCreated();
    ui.Update(0.0f);
    auto* page = window->FindElement<UI::DocumentTextElement>("page");
    auto* view = window->FindElement<UI::ContainerElement>("pageView");
    auto* scroll = window->FindElement<UI::ScrollElement>("scrollPage");
    auto* back = window->FindElement<UI::ButtonElement>("buttonBack");
    auto* forward = window->FindElement<UI::ButtonElement>("buttonForward");
    EXPECT_EQ(help->GetCurrentTopic(), 0);
    EXPECT_EQ(help->GetHistory().size(), 1u);
    EXPECT_FALSE(back->IsEnabled());
    EXPECT_FALSE(forward->IsEnabled());
    ASSERT_EQ(page->GetLinkCount(), 2);

    // A link to no topic does nothing.
    ui.SendEvent(page, 18, 1);
    EXPECT_EQ(help->GetCurrentTopic(), 0);
    EXPECT_EQ(help->GetHistory().size(), 1u);

    // Scrolled down, then away by a link: the new page starts at the top.
    scroll->SetPosition(20.0f);
    ui.Update(0.0f);
    const int32 scrolled = view->GetOffsetsY();
    ASSERT_GT(scrolled, 0);
    ui.SendEvent(page, 18, 0);
    ui.Update(0.0f);
    EXPECT_EQ(help->GetCurrentTopic(), 1);
    EXPECT_EQ(view->GetOffsetsY(), 0);
    EXPECT_TRUE(back->IsEnabled());
    EXPECT_FALSE(forward->IsEnabled());

    // Back: the first page where it was left.
    ui.SendEvent(back, 18);
    ui.Update(0.0f);
    EXPECT_EQ(help->GetCurrentTopic(), 0);
    EXPECT_EQ(view->GetOffsetsY(), scrolled);
    EXPECT_TRUE(forward->IsEnabled());
    EXPECT_FALSE(back->IsEnabled());

    // A topic chosen now drops the way forward.
    EXPECT_TRUE(ui.Pick("comboTopic", 2));
    ui.Update(0.0f);
    EXPECT_EQ(help->GetCurrentTopic(), 2);
    ASSERT_EQ(help->GetHistory().size(), 2u);
    EXPECT_EQ(help->GetHistory()[0].topic, 0);
    EXPECT_EQ(help->GetHistory()[1].topic, 2);
    EXPECT_FALSE(forward->IsEnabled());
}

}  // namespace
