#pragma once
// The small pictures between a step's two texts: an element made from a description, the key
// bound to an input, or a toolbar button's hot key or icon. Names are looked up when the step is
// shown, so a key the player has just rebound shows as the new key.
#include "game/tutorial/ResourceRef.h"
#include "object/External.h"
#include "object/ExternalPtr.h"

namespace UI {
class DialogInstance;
class Sprite;
class Element;
class ElementDescription;
}  // namespace UI

class TutorialImage : public Object::External {
    OBJECT_RESOURCE_TYPE(TutorialImage)

    int32 GetFileVersion() const override { return 4096; }
    bool Serialize(IO::Stream& stream) override;
    // A new element for the window's image table (null when the description is missing).
    virtual UI::Element* CreateElement(UI::DialogInstance* window) const;

    int32 column = 0;
    int32 row = 0;
    Object::ExternalPtr<UI::ElementDescription> element;
};

// The name of the key bound to an input (binding slot 0); "Unbound" without one.
class TutorialImageInputKey : public TutorialImage {
    OBJECT_RESOURCE_TYPE(TutorialImageInputKey)

    int32 GetFileVersion() const override { return 4097; }
    bool Serialize(IO::Stream& stream) override;
    UI::Element* CreateElement(UI::DialogInstance* window) const override;
    static System::String KeyName(int32 input);

    int32 input = 0;
};

// The key that clicks a toolbar button: the entry's own hot key, or the one the toolbar gave it.
class TutorialImageHotKey : public TutorialImage {
    OBJECT_RESOURCE_TYPE(TutorialImageHotKey)

    int32 GetFileVersion() const override { return 4097; }
    bool Serialize(IO::Stream& stream) override;
    UI::Element* CreateElement(UI::DialogInstance* window) const override;
    // The input that clicks the entry's button as the toolbar shows it; -1 for none.
    static int32 HotKeyOf(const Object::External* entry);

    ToolbarRef toolbarEntry;
};

// A toolbar button's icon: the tool's own (its template's toolbar description) when it has one.
class TutorialImageToolbarIcon : public TutorialImage {
    OBJECT_RESOURCE_TYPE(TutorialImageToolbarIcon)

    int32 GetFileVersion() const override { return 4097; }
    bool Serialize(IO::Stream& stream) override;
    UI::Element* CreateElement(UI::DialogInstance* window) const override;
    static UI::Sprite IconOf(const Object::External* entry);

    ToolbarRef toolbarEntry;
};
