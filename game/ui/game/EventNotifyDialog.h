#pragma once
// The notice ribbon of a running game and the pop-up some events open.
//
// New events are found by the log's posted count, not by position: the log drops its oldest
// records once full, so positions shift and the count of kept records stops growing. A notice
// keeps what it shows (sprite, text, colour, place) so that it never reads a record that has
// since left the log.
#include <vector>

#include "system/String.h"
#include "system/Time.h"
#include "ui/DialogHandle.h"
#include "ui/DialogInstance.h"
#include "ui/Sprite.h"

namespace UI { class ButtonElement; class ImageElement; class TextElement; }
struct EventRecord;

class EventNotifyDialog : public UI::DialogInstance {
    OBJECT_TYPE(EventNotifyDialog)

    struct Notice {
        System::Time remaining;
        UI::Sprite sprite;
        System::String text;
        uint32 colour = 0xFFFFFFFFu;
        int32 targetCell = -1;
    };

    EventNotifyDialog() = default;
    // reference: the toolbar window the ribbon slides out from (null: the screen's edge).
    EventNotifyDialog(UI::UserInterface* ui, const UI::Dialog* dialog, UI::DialogInstance* reference);

    void OnOpened() override;
    void OnUpdateLayout() override;
    void OnUpdate(float seconds) override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    int32 GetSlotCount() const { return static_cast<int32>(m_slots.size()); }
    int32 GetNoticeCount() const { return static_cast<int32>(m_notices.size()); }
    const Notice& GetNotice(int32 i) const { return m_notices[size_t(i)]; }
    float GetSlide() const { return m_slide; }
    // The text a notice shows for an event text: what follows "date: ", or the whole text.
    static System::String NoticeText(const System::String& text);

private:
    struct Slot {
        UI::Element* root = nullptr;
        UI::ImageElement* image = nullptr;
        UI::ButtonElement* button = nullptr;
        UI::TextElement* text = nullptr;         // the message beside the image
        UI::ImageElement* buttonIcon = nullptr;  // the button's own icon and message
        UI::TextElement* buttonText = nullptr;
    };
    void OpenPopup(const EventRecord& record);

    UI::DialogHandle m_reference;
    float m_slide = 0.0f;
    int64 m_lastPosted = 0;
    std::vector<Slot> m_slots;
    std::vector<Notice> m_notices;
    UI::Element* m_ribbon = nullptr;
};

class EventPopupDialog : public UI::DialogInstance {
    OBJECT_TYPE(EventPopupDialog)

    EventPopupDialog() = default;
    EventPopupDialog(UI::UserInterface* ui, const UI::Dialog* dialog, const System::String& text, int32 image);

    void OnOpened() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

private:
    System::String m_text;
    int32 m_image = -1;
};
