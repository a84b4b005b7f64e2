#pragma once
// The logic attached to one element of a dialog, and the resource that configures it.
#include "io/Stream.h"
#include "object/External.h"
#include "object/Internal.h"

namespace UI {

class DialogInstance;
class Element;

// Base of controller configuration resources; it reads nothing itself.
class DialogControllerConfig : public Object::External {
    OBJECT_RESOURCE_TYPE(DialogControllerConfig)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
};

class DialogController : public Object::Internal {
    OBJECT_TYPE(DialogController)

    DialogController() = default;
    ~DialogController() override = default;

    // The controller is attached (fields set); the dialog may not be open yet.
    virtual void OnCreated() {}
    virtual void OnOpened() {}
    virtual void OnClosed() {}
    // Refresh what the elements show (every frame while the dialog is open).
    virtual void OnUpdateLayout() {}
    virtual void OnUpdate(float seconds) { (void)seconds; }
    virtual void OnElementEvent(Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) {
        (void)element, (void)type, (void)id, (void)a, (void)b, (void)c, (void)data;
    }
    // Reads or writes the controller's part of the dialog's settings buffer.
    virtual void OnSerializeSettings(IO::Stream& stream) { (void)stream; }
    // Controllers save nothing of their own.
    void Persist(IO::Stream& stream) override { Object::Internal::Persist(stream); }

    const DialogControllerConfig* GetConfig() const { return m_config; }
    DialogInstance* GetWindow() const { return m_window; }
    Element* GetContainer() const { return m_container; }
    Object::Base* GetUserObject() const { return m_userObject; }

    // The in-place factory controllers register with.
    template <class T>
    static Object::Base* CreateInPlaceObject(void* memory) {
        return Object::Factory::ConstructInPlace<T>(memory);
    }

protected:
    friend class DialogInstance;
    const DialogControllerConfig* m_config = nullptr;
    DialogInstance* m_window = nullptr;
    Element* m_container = nullptr;
    Object::Base* m_userObject = nullptr;
};

}  // namespace UI
