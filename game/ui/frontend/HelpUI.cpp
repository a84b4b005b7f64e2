/*
 * Drives a help page from a list of string tables, one table per topic. OnCreated finds the
 * elements, gives them the ids that OnElementEvent tests, fills the chooser and shows its first
 * topic. The chooser and the links both end in ShowSelected, which reads the topic from the
 * chooser and adds a visit; back and forward go through Step, which only moves within the visits.
 * Until the first topic is shown, m_position is -1 and the history is empty.
 */
#include "game/ui/frontend/HelpUI.h"

#include "game/session/GameLoop.h"
#include "game/ui/frontend/FrontEndIds.h"
#include "game/ui/game/GameWindows.h"
#include "object/ExternalList.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/DocumentTextElement.h"
#include "ui/ScrollElement.h"
#include "ui/StringTable.h"

OBJECT_REGISTER(HelpUI, "UI::DialogController");

namespace {
// Which text of a topic's table holds what: the key that links name, the title listed in the
// chooser, and the page itself.
constexpr int32 KeyText = 0;
constexpr int32 TitleText = 1;
constexpr int32 PageText = 2;
}

void HelpUI::OnCreated() {
    UI::Element* root = GetContainer();
    if (!root) return;
    m_scroll = root->FindElementType<UI::ScrollElement>();
    m_combo = root->FindElementType<UI::ComboElement>();
    m_page = root->FindElementType<UI::DocumentTextElement>();
    m_container = root->FindElementType<UI::ContainerElement>();
    m_back = Object::Cast<UI::ButtonElement>(root->FindElement("buttonBack"));
    m_forward = Object::Cast<UI::ButtonElement>(root->FindElement("buttonForward"));
    if (m_combo) m_combo->SetElementId(IdTopics);
    if (m_page) m_page->SetElementId(IdPage);
    if (m_back) m_back->SetElementId(IdBack);
    if (m_forward) m_forward->SetElementId(IdForward);
    // A list given through SetTopics before this point is kept.
    if (!m_topics)
        if (GameLoop* game = GameLoop::GetRunning()) m_topics = game->GetHelpTopics();
    if (!m_combo || !m_topics) return;
    // Each item carries its index in m_topics as data, because entries that are not string tables
    // are skipped: if entry 1 is not one, topic 2 sits in item 1.
    for (int32 i = 0; i < m_topics->GetCount(); ++i)
        if (auto* table = Object::Cast<UI::StringTable>(m_topics->Get(i)))
            m_combo->AddItem(UI::String(table, TitleText), UI::Sprite(), i);
    if (m_combo->GetItemCount() == 0) return;
    m_combo->SetCurrentItem(0);
    ShowSelected();
}

float HelpUI::ScrollPosition() const { return m_scroll ? m_scroll->GetPosition() : 0.0f; }

void HelpUI::ShowSelected() {
    if (!m_combo || !m_topics || m_combo->GetCurrentItem() < 0) return;
    const int32 topic = m_combo->GetItemData(m_combo->GetCurrentItem());
    if (m_page) m_page->SetText(UI::String(Object::Cast<UI::StringTable>(m_topics->Get(topic)), PageText));
    if (m_container) m_container->SetOffsets(0, 0);
    m_topic = topic;
    // Whatever lay ahead of the current place goes: this is a new way forward.
    m_history.resize(static_cast<size_t>(m_position + 1));
    // This scroll is provisional: OpenLink and Step overwrite it when they leave the visit. With
    // three visits and m_position 1, the resize keeps two, the push makes three and m_position
    // becomes 2.
    m_history.push_back(Visit{topic, ScrollPosition()});
    m_position = static_cast<int32>(m_history.size()) - 1;
}

void HelpUI::SelectTopic(int32 topic) {
    if (!m_combo) return;
    for (int32 item = 0; item < m_combo->GetItemCount(); ++item)
        if (m_combo->GetItemData(item) == topic) m_combo->SetCurrentItem(item);
}

void HelpUI::OpenLink(int32 link) {
    if (!m_page || !m_topics) return;
    const System::String& target = m_page->GetLink(link);
    for (int32 i = 0; i < m_topics->GetCount(); ++i) {
        auto* table = Object::Cast<UI::StringTable>(m_topics->Get(i));
        if (!table || table->GetText(KeyText) != target) continue;
        // Must come before ShowSelected, which moves the page back to its top.
        if (m_position >= 0) m_history[static_cast<size_t>(m_position)].scroll = ScrollPosition();
        // The chooser has to move first, since ShowSelected takes its topic from there.
        SelectTopic(i);
        ShowSelected();
        return;
    }
}

// Shows a visited topic without ShowSelected, which would cut off the visits ahead and add a new
// one. A step past either end does nothing.
void HelpUI::Step(int32 direction) {
    const int32 next = m_position + direction;
    if (m_position < 0 || next < 0 || next >= static_cast<int32>(m_history.size())) return;
    m_history[static_cast<size_t>(m_position)].scroll = ScrollPosition();
    m_position = next;
    const Visit& visit = m_history[static_cast<size_t>(next)];
    if (m_page) m_page->SetText(UI::String(Object::Cast<UI::StringTable>(m_topics->Get(visit.topic)), PageText));
    // The fraction is dropped: a scroll of 37.8 is restored as 37.
    if (m_container) m_container->SetOffsets(0, static_cast<int32>(visit.scroll));
    m_topic = visit.topic;
    SelectTopic(visit.topic);
}

void HelpUI::OnUpdateLayout() {
    // With no visits both m_position and the size less one are -1, so both buttons are disabled.
    if (m_back) m_back->Enable(m_position > 0);
    if (m_forward) m_forward->Enable(m_position < static_cast<int32>(m_history.size()) - 1);
    // Opened where the toolbar puts it, it would lie over the status bar.
    if (GetWindow()) GameWindows::KeepInFreeRows(*GetWindow());
}

void HelpUI::OnElementEvent(UI::Element*, int32 type, int32 id, int32 a, int32, int32, void*) {
    if (type == FrontEnd::EventCombo && id == IdTopics) ShowSelected();
    else if (type == FrontEnd::EventClick && id == IdPage) OpenLink(a);
    else if (type == FrontEnd::EventClick && id == IdBack) Step(-1);
    else if (type == FrontEnd::EventClick && id == IdForward) Step(1);
}
