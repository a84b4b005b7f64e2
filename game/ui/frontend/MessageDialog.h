#pragma once
// The front end's one modal question: text and buttons come from the resource the caller names;
// the window only turns its four standard buttons into a result (0 Cancel, 1 OK, 2 Yes, 3 No).
#include "system/String.h"
#include "ui/DialogInstance.h"

namespace UI { class Dialog; class UserInterface; }

class MessageDialog : public UI::DialogInstance {
    OBJECT_TYPE(MessageDialog)

    enum Result : int32 { ResultCancel = 0, ResultOk = 1, ResultYes = 2, ResultNo = 3 };
    enum ElementId : int32 { IdCancel = 0, IdOk = 1, IdYes = 2, IdNo = 3 };

    MessageDialog() = default;
    MessageDialog(UI::UserInterface* ui, const UI::Dialog* dialog);

    void OnOpened() override;
    void OnClosed() override {}
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;
    void OnUpdate(float seconds) override;

    virtual void OnOk() { Answer(ResultOk); }
    virtual void OnCancel() { Answer(ResultCancel); }
    virtual void OnYes() { Answer(ResultYes); }
    virtual void OnNo() { Answer(ResultNo); }

    // Fills parameter index of the window's first text element.
    void SetParameter(int32 index, const System::String& text);
    // True when the resource gave the window no way to answer by a click: Cancel answers it.
    bool IsUnanswerable() const { return m_unanswerable; }

    // The modal round trip every caller makes: load the resource (a missing one is reported on
    // the error log and the window still shows), fill the parameters, show, destroy, answer.
    static int32 Ask(UI::UserInterface* ui, const System::String& path,
                     std::initializer_list<System::String> parameters = {});
    // The same window added beside the others, not modal (notices nobody needs to answer now).
    static MessageDialog* Notify(UI::UserInterface* ui, const System::String& path,
                                 std::initializer_list<System::String> parameters = {});

protected:
    void Answer(int32 result);

private:
    bool m_unanswerable = false;
};

// Loads a dialog resource by path; null (reported once on the error log) when it is missing or
// not a dialog.
const UI::Dialog* LoadDialogResource(const System::String& path);
