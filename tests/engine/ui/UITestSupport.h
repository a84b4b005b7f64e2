#pragma once
// Shared set-up of the interface tests: the resource factory over tests/data, a controller
// and a dialog that record what reaches them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TestResources.h"
#include "object/ExternalFactory.h"
#include "ui/Dialog.h"
#include "ui/DialogController.h"
#include "ui/DialogInstance.h"
#include "ui/UserInterface.h"

namespace UITest {

struct Event {
    int32 type;
    int32 id;
    int32 a;
    int32 b;
    friend bool operator==(const Event&, const Event&) = default;
};

// Events of one type, in order.
inline std::vector<Event> OfType(const std::vector<Event>& events, int32 type) {
    std::vector<Event> out;
    for (const Event& e : events)
        if (e.type == type) out.push_back(e);
    return out;
}

}  // namespace UITest

// Records every call a controller gets.
class RecorderUI : public UI::DialogController {
    OBJECT_TYPE(RecorderUI)

    void OnCreated() override { ++created; }
    void OnOpened() override { ++opened; }
    void OnClosed() override { ++closed; }
    void OnUpdate(float) override { ++updates; }
    void OnElementEvent(UI::Element*, int32 type, int32 id, int32 a, int32 b, int32, void*) override {
        events.push_back({type, id, a, b});
    }
    int32 created = 0, opened = 0, closed = 0, updates = 0;
    std::vector<UITest::Event> events;
};

// A window that answers its buttons with their ids as the result, keeps one number in its
// settings, and records its own slots.
class RecordingDialog : public UI::DialogInstance {
    OBJECT_TYPE(RecordingDialog)

    RecordingDialog() = default;
    RecordingDialog(UI::UserInterface* ui, const UI::Dialog* dialog, UI::DialogInstance* parent = nullptr,
                    void* settings = nullptr, int32 length = 0, bool* deleted = nullptr)
        : UI::DialogInstance(ui, dialog, parent, nullptr, settings, length), deletedFlag(deleted) {}
    ~RecordingDialog() override {
        if (deletedFlag) *deletedFlag = true;
    }

    void OnOpened() override { ++opened; }
    void OnClosed() override { ++closed; }
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override {
        events.push_back({type, id, a, b});
        if (type == UI::EventClick && answerClicks) {
            SetResult(id);
            Close();
        }
        UI::DialogInstance::OnElementEvent(element, type, id, a, b, c, data);
    }
    void OnSerializeSettings(IO::Stream& stream) override;

    bool answerClicks = false;
    int32 remembered = 0;
    int32 settingsPadding = 0;   // extra bytes written, to overflow a small buffer
    int32 opened = 0, closed = 0;
    bool* deletedFlag = nullptr;
    std::vector<UITest::Event> events;
};

class UIFixture : public TestResources::FreshResources {
protected:
    UI::Dialog* Menu() {
        UI::Dialog* dialog = Load<UI::Dialog>("ui/menu.rsc");
        EXPECT_NE(dialog, nullptr) << Errors();
        return dialog;
    }
};
