#pragma once
// The residence panel (residents household by household) and the small panels an entity's
// window description can attach: attendance, graves, one switch of a component, the page
// toggle, status icons, the building's reach and the newcomers waiting at the town's centre.
#include <vector>

#include "object/Type.h"
#include "ui/DialogController.h"

namespace UI { class Element; class TextElement; class ProgressElement; class CheckElement; class PageElement; }
class CitizenComponent;
class Component;

class ResidenceUI : public UI::DialogController {
    OBJECT_TYPE(ResidenceUI)

    static constexpr int32 IdGoto = 300;

    void OnCreated() override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    struct Row {
        UI::Element* male = nullptr;
        UI::Element* female = nullptr;
        UI::TextElement* name = nullptr;
        UI::TextElement* age = nullptr;
        UI::TextElement* profession = nullptr;
        UI::Element* go = nullptr;
    };
    std::vector<Row> rows;

private:
    CitizenComponent* Resident(int32 index) const;
};

class AttendanceUI : public UI::DialogController {
    OBJECT_TYPE(AttendanceUI)
    void OnCreated() override;
    void OnUpdateLayout() override;

private:
    UI::ProgressElement* m_bar = nullptr;
};

class CemeteryUI : public UI::DialogController {
    OBJECT_TYPE(CemeteryUI)
    void OnCreated() override;
    void OnUpdateLayout() override;

private:
    UI::ProgressElement* m_bar = nullptr;
};

class ControlUIConfig : public UI::DialogControllerConfig {
    OBJECT_RESOURCE_TYPE(ControlUIConfig)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;

    uint32 controlId = 0;
    Object::Type componentType;
};

class ControlUI : public UI::DialogController {
    OBJECT_TYPE(ControlUI)

    static constexpr int32 IdControl = 50000;

    void OnCreated() override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

private:
    // The switched component; null (and the control disabled) when the entity has none of the
    // configured type.
    Component* Target() const;
    int32 Control() const;
};

class PageToggleUI : public UI::DialogController {
    OBJECT_TYPE(PageToggleUI)

    static constexpr int32 IdToggle = 700;

    void OnCreated() override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    int32 chosenPage = 0;

private:
    UI::CheckElement* m_check = nullptr;
    UI::PageElement* m_pages = nullptr;
};

class StatusIconUIConfig : public UI::DialogControllerConfig {
    OBJECT_RESOURCE_TYPE(StatusIconUIConfig)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;

    bool everyPage = true;
};

class StatusIconUI : public UI::DialogController {
    OBJECT_TYPE(StatusIconUI)

    void OnCreated() override;
    void OnUpdateLayout() override;

    std::vector<UI::Element*> icons;
};

// The building's reach drawn on the ground while its window is open.
class RadiusUI : public UI::DialogController {
    OBJECT_TYPE(RadiusUI)

    void OnOpened() override;
    void OnClosed() override;

    // The ground's overlay, -1 while none is shown.
    int32 handle = -1;
};

class ImmigrationUI : public UI::DialogController {
    OBJECT_TYPE(ImmigrationUI)

    static constexpr int32 IdAllow = 39000;
    static constexpr int32 IdDeny = 39001;

    void OnCreated() override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

private:
    UI::Element* m_none = nullptr;
    UI::TextElement* m_nomad = nullptr;
    UI::Element* m_allow = nullptr;
    UI::Element* m_deny = nullptr;
};
