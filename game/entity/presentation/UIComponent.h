#pragma once
// The entity window: the description names its dialog, its default page and its tabs; the
// component keeps the window's settings bytes for this one entity, saved with the game.
#include "collection/Array.h"
#include "game/entity/Component.h"
#include "object/ExternalPtr.h"
#include "object/Type.h"
#include "system/String.h"

namespace UI { class Dialog; class DialogInstance; class ElementDescription; class DialogControllerConfig; }

struct UITab {
    Object::Type controllerType;
    Object::ExternalPtr<UI::ElementDescription> pageTemplate;
    Object::ExternalPtr<UI::DialogControllerConfig> controllerConfig;
    Object::ExternalPtr<UI::ElementDescription> tabTemplate;
    System::String elementName;
    void Serialize(IO::Serializer& s, const char* label = nullptr);
};

class UIDescription : public Description {
    OBJECT_RESOURCE_TYPE(UIDescription)

    int32 GetFileVersion() const override { return 4; }
    bool Serialize(IO::Stream& stream) override;
    // A window without settings needs no component on the entity.
    Object::Type GetComponentType() const override;

    // Adds every tab's controller to the window, in list order.
    void AddTabsToDialog(UI::DialogInstance& dialog, Object::Base* owner) const;

    int32 settingsSize = 0;
    Object::ExternalPtr<UI::Dialog> dialog;
    int32 defaultPage = 0;
    Collection::Array<UITab> tabs;
};

class UIComponent : public Component {
    OBJECT_TYPE(UIComponent)

    void Persist(IO::Stream& stream) override;
    void OnCreate() override;

    uint8* GetSettingsData() { return settings.GetData(); }
    int32 GetSettingsSize() const { return settings.GetCount(); }

    Collection::Array<uint8> settings;
};
