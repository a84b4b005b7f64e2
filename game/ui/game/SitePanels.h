#pragma once
// The panels of a building's life apart from its work: the construction site (what is still to
// clear, deliver and build), the removal page (emptying, deconstruction, damage and ruin) and
// the upgrade button. They act only through the site's and the removal's own operations.
#include <vector>

#include "object/ExternalPtr.h"
#include "ui/DialogController.h"

class ComponentDescription;
namespace UI { class Element; class LabelElement; class TextElement; class ProgressElement; class CheckElement; }

class BuildUI : public UI::DialogController {
    OBJECT_TYPE(BuildUI)

    static constexpr int32 IdPause = 6000;

    void OnCreated() override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    struct Row {
        UI::LabelElement* label = nullptr;
        UI::TextElement* total = nullptr;
    };
    std::vector<Row> rows;
    UI::ProgressElement* progress = nullptr;
    UI::TextElement* clearingTotal = nullptr;
};

class DestroyUI : public UI::DialogController {
    OBJECT_TYPE(DestroyUI)

    static constexpr int32 IdReclaim = 6001;
    static constexpr int32 IdRebuild = 6002;
    static constexpr int32 IdDestroy = 6003;

    void OnCreated() override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

private:
    // Shows how full the storage still is: it falls to 0 as the storage is emptied.
    UI::ProgressElement* m_storageFill = nullptr;
    UI::ProgressElement* m_deconstruction = nullptr;
    UI::Element* m_textRemove = nullptr;
    UI::Element* m_textUpgrade = nullptr;
    UI::Element* m_textFixing = nullptr;
    UI::Element* m_textDamage = nullptr;
    UI::Element* m_reclaim = nullptr;
    UI::Element* m_rebuild = nullptr;
    UI::Element* m_destroy = nullptr;
};

class UpgradeUIConfig : public UI::DialogControllerConfig {
    OBJECT_RESOURCE_TYPE(UpgradeUIConfig)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;

    Object::ExternalPtr<ComponentDescription> target;
};

class UpgradeUI : public UI::DialogController {
    OBJECT_TYPE(UpgradeUI)

    static constexpr int32 IdUpgrade = 33000;
    // The button's child that shows the target's icon.
    static constexpr int32 IconChild = 4;

    void OnCreated() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

private:
    const ComponentDescription* Target() const;
};
