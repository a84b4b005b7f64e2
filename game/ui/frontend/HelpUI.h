#pragma once
// The help window's controller: a topic chooser, a page of formatted text whose links open
// other topics, and back and forward over the topics visited, each remembering its scroll.
#include <vector>

#include "ui/DialogController.h"

namespace Object { class ExternalList; }
namespace UI {
class ButtonElement;
class ComboElement;
class ContainerElement;
class DocumentTextElement;
class ScrollElement;
}

class HelpUI : public UI::DialogController {
    OBJECT_TYPE(HelpUI)

    enum ElementId : int32 { IdTopics = 3700, IdPage = 3701, IdBack = 3702, IdForward = 3703 };
    struct Visit {
        int32 topic = -1;
        float scroll = 0.0f;
    };

    // The topics of the running game, unless a list is given first (tests).
    void SetTopics(Object::ExternalList* topics) { m_topics = topics; }

    void OnCreated() override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    int32 GetCurrentTopic() const { return m_topic; }
    int32 GetHistoryPosition() const { return m_position; }
    const std::vector<Visit>& GetHistory() const { return m_history; }

private:
    void ShowSelected();
    void OpenLink(int32 link);
    void Step(int32 direction);
    void SelectTopic(int32 topic);
    float ScrollPosition() const;

    UI::ScrollElement* m_scroll = nullptr;
    UI::DocumentTextElement* m_page = nullptr;
    UI::ComboElement* m_combo = nullptr;
    UI::ButtonElement* m_back = nullptr;
    UI::ButtonElement* m_forward = nullptr;
    UI::ContainerElement* m_container = nullptr;
    Object::ExternalList* m_topics = nullptr;
    int32 m_topic = -1;
    int32 m_position = -1;
    std::vector<Visit> m_history;
};
