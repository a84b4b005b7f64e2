#pragma once
// One open (or about to open) window: its element tree built from a Dialog resource, the
// controllers attached to its elements, its timers, its result and its settings buffer.
#include <memory>
#include <string_view>
#include <vector>

#include "object/Internal.h"
#include "system/String.h"
#include "system/Time.h"
#include "ui/Element.h"

namespace IO { class Stream; }

namespace UI {

class Dialog;
class DialogController;
class DialogControllerConfig;
class ElementDescription;
class UserInterface;

class DialogInstance : public Object::Internal {
    OBJECT_TYPE(DialogInstance)

    // An empty window (the factories); Create gives it its content.
    DialogInstance();
    // The window of a dialog resource (null: an empty window). parent: a window this one
    // belongs to (it closes with it). userObject: what the window shows. settingsData and
    // length: a buffer the window keeps its settings in (read on opening, written on closing
    // and by SaveAllSettings); null for none.
    DialogInstance(UserInterface* ui, const Dialog* dialog, DialogInstance* parent = nullptr,
                   Object::Base* userObject = nullptr, void* settingsData = nullptr, int32 settingsLength = 0);
    ~DialogInstance() override;
    DialogInstance(const DialogInstance&) = delete;
    DialogInstance& operator=(const DialogInstance&) = delete;

    // Builds the element tree and the resource's controllers (once).
    void Create(UserInterface* ui, const Dialog* dialog, DialogInstance* parent = nullptr,
                Object::Base* userObject = nullptr, void* settingsData = nullptr, int32 settingsLength = 0);

    // --- Slots -----------------------------------------------------------------------------
    virtual void OnOpened() {}
    virtual void OnClosed() {}
    virtual void OnUpdateLayout() {}
    virtual void OnUpdate(float seconds) { (void)seconds; }
    // Every element event of the window, after its controllers have seen it. Timer events
    // (19) carry the timer id and no element.
    virtual void OnElementEvent(Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data);
    virtual void OnSerializeSettings(IO::Stream& stream) { (void)stream; }
    void Persist(IO::Stream& stream) override { Object::Internal::Persist(stream); }

    // --- Elements --------------------------------------------------------------------------
    Element* GetRoot() const { return m_root; }
    Element* FindElement(std::string_view name) const;
    Element* FindElementType(Object::Type type) const;
    template <class T>
    T* FindElement(std::string_view name) const { return Object::Cast<T>(FindElement(name)); }
    template <class T>
    T* FindElementType() const { return static_cast<T*>(FindElementType(T::GetStaticType())); }

    // --- Controllers -------------------------------------------------------------------------
    // A controller of that class on the element (null element: the root). Null when the type
    // is not a controller class.
    DialogController* AddController(Object::Type type, Object::Base* userObject, const DialogControllerConfig* config,
                                    Element* element);
    // The same placed by name: on the named element, under it a new element from the template
    // when one is given; without such an element, the template's element is added to the root.
    DialogController* AddController(Object::Type type, Object::Base* userObject, const DialogControllerConfig* config,
                                    const ElementDescription* elementTemplate, std::string_view elementName);
    // The first controller of that class (or a subclass); null if none.
    DialogController* GetController(Object::Type type) const;
    int32 GetControllerCount() const { return static_cast<int32>(m_controllers.size()); }
    DialogController* GetControllerAt(int32 index) const;

    // --- Position --------------------------------------------------------------------------
    // Puts the window's upper-left corner at (x, y) interface units; adjust keeps it on screen.
    void SetUpperLeft(int32 x, int32 y, bool adjust);
    int32 GetUpperLeftX() const;
    int32 GetUpperLeftY() const;

    // --- Timers: each fires event 19 with its id once per interval until stopped ------------
    void StartTimer(int32 id, float seconds);
    void StopTimer(int32 id);
    bool IsTimerRunning(int32 id) const;

    // --- Result, state -----------------------------------------------------------------------
    void SetResult(int32 result) { m_result = result; }
    int32 GetResult() const { return m_result; }
    // Closes the window through its interface.
    void Close();
    bool IsOpen() const { return m_open; }
    bool PausesGame() const { return m_pausesGame; }
    void SetPausesGame(bool pauses) { m_pausesGame = pauses; }
    // A window drawn over the others that the pointer passes through (a pointer at an element).
    bool IgnoresPointer() const { return m_ignoresPointer; }
    void SetIgnoresPointer(bool ignores) {
        if (ignores != m_ignoresPointer) Element::MarkPointerAreas();
        m_ignoresPointer = ignores;
    }

    UserInterface* GetInterface() const { return m_ui; }
    const Dialog* GetDialog() const { return m_dialog; }
    DialogInstance* GetParent() const { return m_parent; }
    Object::Base* GetUserObject() const { return m_userObject; }
    void* GetSettingsData() const { return m_settingsData; }
    int32 GetSettingsLength() const { return m_settingsLength; }

    // --- Used by the interface ------------------------------------------------------------
    // Controllers first (in the order added), then the window; stops once the window closes.
    void DispatchEvent(Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data);
    void RunOpened();
    void RunClosed();
    void RunUpdate(float seconds);
    void RunUpdateLayout();
    // Advances the timers; fires their events.
    void RunTimers(float seconds);
    void ReadSettings();
    void WriteSettings();
    void SetOpen(bool open) { m_open = open; }
    // The interface is going away without closing the window.
    void DetachInterface() { m_ui = nullptr; }
    // The window was closed (it may still exist until the interface deletes it); set by the
    // interface, cleared when it opens again.
    void SetClosed(bool closed) { m_closed = closed; }
    bool HasClosed() const { return m_closed; }
    // Shared with the DialogHandles of the window; empties when the window is deleted.
    struct Life {
        DialogInstance* dialog;
    };
    const std::shared_ptr<Life>& GetLife() const { return m_life; }

private:
    struct Timer {
        int32 id;
        System::Time interval;
        System::Time elapsed;
    };
    DialogController* Attach(Object::Type type, Object::Base* userObject, const DialogControllerConfig* config,
                             Element* element);

    UserInterface* m_ui = nullptr;
    const Dialog* m_dialog = nullptr;
    DialogInstance* m_parent = nullptr;
    Object::Base* m_userObject = nullptr;
    void* m_settingsData = nullptr;
    int32 m_settingsLength = 0;
    Element* m_root = nullptr;                       // owned
    std::vector<DialogController*> m_controllers;    // owned
    std::vector<Timer> m_timers;
    int32 m_result = 0;
    bool m_open = false;
    bool m_created = false;
    bool m_pausesGame = false;
    bool m_ignoresPointer = false;
    bool m_closed = false;
    std::shared_ptr<Life> m_life = std::make_shared<Life>(Life{this});
};

}  // namespace UI
