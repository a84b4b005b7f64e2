/*
 * Turns newly posted log events into short-lived notices on a sliding ribbon, and opens a pop-up
 * for those that carry an icon. OnUpdate ages the notices, compares the log's posted count with
 * m_lastPosted, and copies what passes the filters into m_notices. OnUpdateLayout then eases the
 * ribbon towards its target and paints notice j into slot j. That shared index also lets a click
 * on a slot's button find its notice and move the camera there. The pop-up is a separate window
 * that holds its own copy of the text and icon number and closes on its OK button.
 */
#include "game/ui/game/EventNotifyDialog.h"

#include <algorithm>
#include <cmath>

#include "audio/Scene.h"
#include "game/session/EventLog.h"
#include "game/session/GameLoop.h"
#include "game/session/GlobalData.h"
#include "game/ui/game/EventLogUI.h"
#include "game/ui/game/GameUILimits.h"
#include "ui/BorderElement.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/TextElements.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"

OBJECT_REGISTER(EventNotifyDialog, "UI::DialogInstance");
OBJECT_REGISTER(EventPopupDialog, "UI::DialogInstance");

namespace {
EventLog* Log() {
    GameLoop* game = GameLoop::GetRunning();
    return game ? game->GetEventLog() : nullptr;
}
// The first argument of SetFlagsOnOff is what to set and the second what to clear. A null element
// is accepted, so callers can pass optional parts of a slot unchecked.
void ShowIf(UI::Element* element, bool shown) {
    if (element) element->SetFlagsOnOff(shown ? 0u : UI::FlagHidden, shown ? UI::FlagHidden : 0u);
}
}  // namespace

EventNotifyDialog::EventNotifyDialog(UI::UserInterface* ui, const UI::Dialog* dialog, UI::DialogInstance* reference)
    : UI::DialogInstance(ui, dialog), m_reference(reference) {}

// Cuts at the first colon and skips the character after it: for "May 3: Fire" the colon is at 5,
// and the text from 7 on is "Fire". Later colons stay in the message. A text with no colon, or
// with nothing after it, is returned whole.
System::String EventNotifyDialog::NoticeText(const System::String& text) {
    const std::string s = text.c_str();
    const size_t colon = s.find(':');
    if (colon == std::string::npos || colon + 1 >= s.size()) return text;
    const size_t from = std::min(colon + 2, s.size());
    return System::String(s.substr(from).c_str());
}

void EventNotifyDialog::OnOpened() {
    m_ribbon = FindElement("ribbonNotify");
    m_slots.clear();
    if (auto* content = FindElement<UI::RibbonElement>("notifyContent")) {
        for (int32 i = 0; i < content->ChildCount(); ++i) {
            UI::Element* child = content->Child(i);
            if (!child) continue;
            Slot slot;
            slot.root = child;
            slot.image = Object::Cast<UI::ImageElement>(child->FindElement("notifyImage"));
            slot.button = Object::Cast<UI::ButtonElement>(child->FindElement("notifyButton"));
            // The slot's own text comes before the button's in the search.
            slot.text = Object::Cast<UI::TextElement>(child->FindElement("notifyText"));
            if (slot.button) {
                slot.buttonIcon = Object::Cast<UI::ImageElement>(slot.button->FindElement("notifyIcon"));
                slot.buttonText = Object::Cast<UI::TextElement>(slot.button->FindElement("notifyText"));
            }
            // The id is the slot's index in m_slots, not the child's position, so a skipped null
            // child leaves no gap. OnElementEvent relies on this to find the notice.
            if (slot.button) slot.button->SetElementId(GameUI::NoticeButtonFirstId + static_cast<int32>(m_slots.size()));
            m_slots.push_back(slot);
        }
    }
    EventLog* log = Log();
    // Starting from the present count means that events posted before the ribbon opened raise no
    // notices.
    m_lastPosted = log ? log->GetPostedCount() : 0;
}

void EventNotifyDialog::OnUpdate(float seconds) {
    const System::Time elapsed = System::Time::FromSeconds(seconds);
    // The index moves on only when nothing was erased, because an erase brings the next notice to
    // the same place. Notices age even while there is no log.
    for (size_t i = 0; i < m_notices.size();) {
        m_notices[i].remaining -= elapsed;
        if (m_notices[i].remaining <= System::Time()) m_notices.erase(m_notices.begin() + ptrdiff_t(i));
        else ++i;
    }

    EventLog* log = Log();
    if (!log) return;
    const int64 posted = log->GetPostedCount();
    // A log read anew (a load) can count fewer than before: nothing is new then.
    if (posted <= m_lastPosted) {
        m_lastPosted = posted;
        return;
    }
    const int32 count = log->GetCount();
    // More events can have been posted than the log still keeps. If 5 are new and 3 are kept,
    // fresh is 3 and the loop reads the whole log; with 100 kept and 3 new it reads entries 97 to
    // 99.
    const int64 fresh = std::min<int64>(posted - m_lastPosted, count);
    // The count moves on before the filters run, so an event left out because its switch is off
    // does not appear when the switch is turned on later.
    m_lastPosted = posted;
    // With no slot the ribbon shows nothing, and a notice would have nowhere to take its icon.
    const UI::SpriteSheet* sheet = !m_slots.empty() && m_slots[0].image ? m_slots[0].image->GetSprite().GetSheet() : nullptr;
    bool added = false, town = false;
    for (int32 i = count - static_cast<int32>(fresh); i < count; ++i) {
        const EventRecord& record = log->GetRecord(i);
        const int32 group = EventLog::GetNotifyGroup(record.type);
        if (record.kind < 1 || !log->GetNotifySwitch(group) || record.category < 0) continue;
        // The pop-up comes before the slot test, so it opens even when the ribbon has no slots.
        if (record.icon >= 0) OpenPopup(record);
        if (m_slots.empty()) continue;
        Notice notice;
        notice.remaining = System::Time::FromSeconds(GameUI::NoticeLifeSeconds);
        // The notice takes its picture from the event's category, while the pop-up uses the
        // record's icon number. Both look up a sprite by a name of the same form.
        notice.sprite = UI::Sprite(sheet, System::String::Format("EventIcon%i", record.category).c_str());
        notice.colour = GameUI::EventKindColour(record.kind);
        notice.text = NoticeText(record.text);
        notice.targetCell = record.targetCell;
        m_notices.push_back(notice);
        added = true;
        town = town || record.type != EventAchievement;
    }
    while (m_notices.size() > m_slots.size()) m_notices.erase(m_notices.begin());

    if (added) {
        GameLoop* game = GameLoop::GetRunning();
        GlobalData* global = GlobalData::Get();
        Audio::Scene* scene = game ? game->GetAudioScene() : nullptr;
        const Audio::SoundEffect* warning = global ? global->GetSound(SoundWarning) : nullptr;
        // An achievement is announced only the first time the player earns it: its warning stays
        // out of the town's saved sounds, which would otherwise depend on what the player earned
        // before (as the hash leaves out the awards).
        if (scene && warning && town) scene->PlayEffect(warning, 1, System::Time());
        else if (scene && warning) scene->PlayUnsavedEffect(warning, 1, System::Time());
    }
}

// The pop-up's dialog is the first reference of the ribbon's own dialog. Without that reference,
// or without an interface, the event gets no pop-up but can still become a notice.
void EventNotifyDialog::OpenPopup(const EventRecord& record) {
    const UI::Dialog* own = GetDialog();
    const UI::Dialog* popup = own && own->GetReferenceCount() > 0 ? Object::Cast<UI::Dialog>(own->GetReference(0)) : nullptr;
    UI::UserInterface* ui = GetInterface();
    if (!popup || !ui) return;
    ui->AddDialog(new EventPopupDialog(ui, popup, record.text, record.icon));
}

void EventNotifyDialog::OnUpdateLayout() {
    const int32 k = GetNoticeCount();
    int32 target = 0;
    if (k > 0) {
        UI::DialogInstance* reference = m_reference.Get();
        const int32 ownWidth = GetRoot() ? GetRoot()->GetRect().width : 0;
        // Without a toolbar the ribbon slides out from its own edge.
        const int32 referenceWidth =
            reference && reference->GetRoot() ? reference->GetRoot()->GetRect().width : ownWidth;
        // The first notice brings the ribbon out by the width difference plus RibbonFirstOffset,
        // and each further one adds RibbonStep, so three notices add two steps.
        target = referenceWidth - ownWidth + GameUI::RibbonFirstOffset + (k - 1) * GameUI::RibbonStep;
    }
    // Each layout keeps the share RibbonKeep of the old position and takes the rest from the
    // target, so the ribbon slows as it gets near. Were the share 0.75, a slide from 0 to a target
    // of 100 would go 25, 43.75 and so on. The pace follows the number of layouts, not the time
    // passed.
    m_slide = m_slide * GameUI::RibbonKeep + float(target) * (1.0f - GameUI::RibbonKeep);
    // Adding a half before cutting the fraction rounds to the nearest whole pixel, so 43.75
    // becomes 44. The fraction stays in m_slide, as small steps would otherwise be lost.
    if (GetRoot()) GetRoot()->SetPadding(0, static_cast<int32>(std::trunc(m_slide + 0.5f)), 0, 2);
    ShowIf(m_ribbon, true);
    // The ribbon is see-through: only its notices may take the pointer, or an empty one would
    // take the world's clicks at the screen's corner.
    ShowIf(GetRoot(), k > 0);

    for (int32 j = 0; j < GetSlotCount(); ++j) {
        Slot& slot = m_slots[size_t(j)];
        UI::Element* border = slot.image ? slot.image->GetBorder() : nullptr;
        UI::Element* buttonBorder = slot.button ? slot.button->GetBorder() : nullptr;
        if (j < k) {
            const Notice& notice = m_notices[size_t(j)];
            ShowIf(slot.root, true);
            if (slot.image) slot.image->SetSprite(notice.sprite);
            if (slot.buttonIcon) slot.buttonIcon->SetSprite(notice.sprite);
            // A notice with a place is one button, icon and message inside, so the whole of it
            // takes the press; one without shows the image and the message beside it.
            const bool hasPlace = notice.targetCell >= 0 && slot.button;
            ShowIf(slot.button, hasPlace);
            ShowIf(slot.image, !hasPlace);
            ShowIf(slot.text, !hasPlace);
            if (border) border->SetColor(notice.colour);
            if (buttonBorder) buttonBorder->SetColor(notice.colour);
            if (slot.text) slot.text->SetParameter(0, notice.text);
            if (slot.buttonText) slot.buttonText->SetParameter(0, notice.text);
            // The slot's root gets the message as well, whichever of the two forms is shown.
            if (slot.root) slot.root->SetSlotText(notice.text);
        } else {
            // An empty slot is not drawn: its image would be a bare white square.
            ShowIf(slot.root, false);
            if (border) border->SetColor(0xFFFFFFFFu);
            if (slot.image) slot.image->SetColor(0xFFFFFFFFu);
            if (slot.text) slot.text->SetParameter(0, System::String());
            if (slot.buttonText) slot.buttonText->SetParameter(0, System::String());
            if (slot.root) slot.root->SetSlotText(System::String());
            // Puts the parts back to the form without a place. The slot stays hidden through its
            // root until a notice fills it again.
            ShowIf(slot.image, true);
            ShowIf(slot.text, true);
            ShowIf(slot.button, false);
        }
    }
}

void EventNotifyDialog::OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) {
    // Turns the button's id back into a notice index. The check against the current count rejects
    // ids of other elements and of slots that are empty by now; those go on to the base class.
    const int32 notice = id - GameUI::NoticeButtonFirstId;
    if (type == UI::EventClick && notice >= 0 && notice < GetNoticeCount()) {
        GoToCell(m_notices[size_t(notice)].targetCell);
        return;
    }
    UI::DialogInstance::OnElementEvent(element, type, id, a, b, c, data);
}

EventPopupDialog::EventPopupDialog(UI::UserInterface* ui, const UI::Dialog* dialog, const System::String& text, int32 image)
    : UI::DialogInstance(ui, dialog), m_text(text), m_image(image) {}

void EventPopupDialog::OnOpened() {
    // The new sprite comes from the sheet the icon element already uses, so the dialog has to give
    // that element a sprite of the right sheet.
    if (auto* icon = FindElement<UI::ImageElement>("imageIcon"))
        icon->SetSprite(UI::Sprite(icon->GetSprite().GetSheet(), System::String::Format("EventIcon%i", m_image).c_str()));
    if (auto* text = FindElement<UI::TextElement>("textEvent")) text->SetParameter(0, m_text);
    if (auto* ok = FindElement<UI::ButtonElement>("buttonOk")) ok->SetElementId(GameUI::PopupOkId);
}

void EventPopupDialog::OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) {
    if (type == UI::EventClick && id == GameUI::PopupOkId) {
        // Returns straight after closing, so the base class does not get this click.
        if (UI::UserInterface* ui = GetInterface()) ui->CloseDialog(this);
        return;
    }
    UI::DialogInstance::OnElementEvent(element, type, id, a, b, c, data);
}
