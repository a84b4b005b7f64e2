#pragma once
// What prepares the game for a tutorial step: the camera, the speed, what the player may build
// and inspect, the interface lock down to the elements the step talks about, windows closed,
// and a highlight. Setups are shared resources without state of their own: their effects live in
// the player, the interface and the highlight window, and are applied again when a loaded game
// shows its step.
#include <vector>

#include "game/terrain/DescriptionRef.h"
#include "object/External.h"
#include "object/ExternalPtr.h"
#include "system/String.h"
#include "system/Time.h"

namespace UI {
class Dialog;
class DialogInstance;
class Element;
class UserInterface;
}  // namespace UI

class TutorialSetup : public Object::External {
    OBJECT_TYPE(TutorialSetup)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    virtual void Apply() = 0;
    virtual void Update(System::Time time) { (void)time; }
    virtual void Remove() {}
};

class TutorialSetupCamera : public TutorialSetup {
    OBJECT_RESOURCE_TYPE(TutorialSetupCamera)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    void Apply() override;

    int32 columnA = -1, rowA = -1, columnB = -1, rowB = -1;
};

class TutorialSetupGameSpeed : public TutorialSetup {
    OBJECT_RESOURCE_TYPE(TutorialSetupGameSpeed)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    void Apply() override;

    int32 speed = 1;
    bool unpause = false;
};

class TutorialSetupRestrictPlayer : public TutorialSetup {
    OBJECT_RESOURCE_TYPE(TutorialSetupRestrictPlayer)

    int32 GetFileVersion() const override { return 4; }
    bool Serialize(IO::Stream& stream) override;
    void Apply() override;
    void Remove() override;

    int32 columnA = -1, rowA = -1, columnB = -1, rowB = -1;
    int32 rotation = 0;
    DescriptionRef toolTemplate;
    DescriptionRef inspectTemplate;
};

class TutorialSetupDialog : public TutorialSetup {
    OBJECT_RESOURCE_TYPE(TutorialSetupDialog)

    int32 GetFileVersion() const override { return 6; }
    bool Serialize(IO::Stream& stream) override;
    void Apply() override;
    void Update(System::Time time) override;
    void Remove() override;

    // The lock flag on an element and everything inside it.
    static void SetLock(UI::Element* element, bool on);

    std::vector<System::String> allowed;
    std::vector<System::String> close;
    System::String target;
    Object::ExternalPtr<UI::Dialog> highlightDialog;
    int32 arrowAngle = 0;
    DescriptionRef building;
    int32 buildingIndex = 0;
    // The ground round the building where a road meets it shows while the setup runs: the cells
    // a road lesson counts, which a roof may hide.
    bool markSides = false;

private:
    void Lock() const;
    void MarkSides() const;
    bool HasHighlight() const;
    UI::DialogInstance* FindHighlightWindow() const;
    void ShowHighlight(bool keep) const;
};
