#pragma once
// Loops that show one dialog through their own user interface: DialogLoopT for a plain loop
// (the main menu), DialogLoaderLoopT for a loading screen.
#include <utility>

#include "engine/LoaderLoop.h"
#include "engine/UpdateLoop.h"
#include "system/String.h"

namespace UI {
class Dialog;
class DialogInstance;
class UserInterface;
}

namespace Engine {

// The shared part: the dialog resource, the interface and the dialog shown in it.
class DialogHost {
public:
    explicit DialogHost(const System::String& dialogPath);
    ~DialogHost();
    DialogHost(const DialogHost&) = delete;
    DialogHost& operator=(const DialogHost&) = delete;

    // Finds or loads the dialog resource (a path that is not a dialog gives none).
    bool Load();
    // Creates the interface (once; a restarted loop keeps it); the dialog made by create (may
    // be null) is added to it.
    template <class F>
    void Startup(F&& create) {
        CreateInterface();
        AddDialog(create());
    }
    // Closes the loop's dialogs; the interface itself lives as long as the loop.
    void Shutdown();
    // Feeds the pointer and hot keys from the input layer and updates the interface; answers
    // its cursor index (0 without an interface).
    int32 Update(System::Time dt);
    void Draw();

    const System::String& GetDialogPath() const { return m_path; }
    UI::Dialog* GetDialog() const { return m_dialog; }
    UI::UserInterface* GetUserInterface() const { return m_ui; }
    UI::DialogInstance* GetDialogInstance() const { return m_instance; }

    // A plain dialog instance over the resource, in the interface.
    UI::DialogInstance* CreatePlainDialog();

private:
    void CreateInterface();
    void AddDialog(UI::DialogInstance* dialog);

    System::String m_path;
    UI::Dialog* m_dialog = nullptr;
    UI::UserInterface* m_ui = nullptr;
    UI::DialogInstance* m_instance = nullptr;
};

template <class Base>
class DialogLoopOf : public Base {
public:
    template <class... Args>
    explicit DialogLoopOf(const System::String& dialogPath, Args&&... args)
        : Base(std::forward<Args>(args)...), m_host(dialogPath) {}

    bool Load() override { return Base::Load() && m_host.Load(); }
    bool Startup() override {
        if (!Base::Startup()) return false;
        m_host.Startup([this] { return CreateDialog(); });
        return true;
    }
    void Shutdown() override {
        m_host.Shutdown();
        Base::Shutdown();
    }
    void Draw(float) override { m_host.Draw(); }

    // The dialog the loop shows; a plain dialog instance unless a loop makes its own.
    virtual UI::DialogInstance* CreateDialog() { return m_host.CreatePlainDialog(); }

    UI::UserInterface* GetUserInterface() const { return m_host.GetUserInterface(); }
    UI::Dialog* GetDialog() const { return m_host.GetDialog(); }
    UI::DialogInstance* GetDialogInstance() const { return m_host.GetDialogInstance(); }
    const System::String& GetDialogPath() const { return m_host.GetDialogPath(); }

protected:
    DialogHost m_host;
};

class DialogLoopT : public DialogLoopOf<UpdateLoop> {
public:
    explicit DialogLoopT(const System::String& dialogPath) : DialogLoopOf<UpdateLoop>(dialogPath) {}
    bool Update(System::Time dt) override {
        m_host.Update(dt);
        return true;
    }
};

// Loads the next loop while its dialog shows. Unlike a plain loader it does not leave by
// itself: the loop built on it calls Exit when it is ready (after its fade-out).
class DialogLoaderLoopT : public DialogLoopOf<LoaderLoop> {
public:
    DialogLoaderLoopT(const System::String& dialogPath, UpdateLoop* next, System::Time minimumTime)
        : DialogLoopOf<LoaderLoop>(dialogPath, next, minimumTime) {}
    bool Update(System::Time dt) override {
        UpdateLoading(dt);
        m_host.Update(dt);
        return true;
    }
};

}  // namespace Engine
