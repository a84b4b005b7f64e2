#pragma once
// A pointer to a window that the game keeps (the follow window, a pop-up bar, a highlight) and
// that the interface may close and delete under it: Get answers null from the moment the window
// closes, so a closed window is never reached.
#include <memory>

#include "ui/DialogInstance.h"

namespace UI {

class DialogHandle {
public:
    DialogHandle() = default;
    DialogHandle(DialogInstance* dialog) { Reset(dialog); }

    void Reset(DialogInstance* dialog = nullptr) {
        if (dialog) m_life = dialog->GetLife();
        else m_life.reset();
    }
    // The window while it exists and has not closed; null otherwise.
    DialogInstance* Get() const {
        std::shared_ptr<DialogInstance::Life> life = m_life.lock();
        DialogInstance* dialog = life ? life->dialog : nullptr;
        return dialog && !dialog->HasClosed() ? dialog : nullptr;
    }
    template <class T>
    T* Get() const { return Object::Cast<T>(Get()); }
    explicit operator bool() const { return Get() != nullptr; }
    DialogInstance* operator->() const { return Get(); }

private:
    std::weak_ptr<DialogInstance::Life> m_life;
};

}  // namespace UI
