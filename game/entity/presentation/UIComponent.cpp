/*
 * Describes an entity's window and keeps the settings bytes that belong to it. The description
 * loads the dialog, its tabs and the size of the settings block, and AddTabsToDialog attaches the
 * tabs' controllers to an open dialog instance. The component holds the block itself: OnCreate
 * sizes and zeroes it from the description, and Persist saves it as a count followed by raw bytes.
 * Both loading paths check the size against the same limit.
 */
#include "game/entity/presentation/UIComponent.h"

#include <cstring>

#include "game/entity/EntityLimits.h"
#include "game/entity/FieldError.h"
#include "io/Serializer.h"
#include "ui/ContainerElements.h"
#include "ui/Dialog.h"
#include "ui/DialogController.h"
#include "ui/DialogInstance.h"
#include "ui/ElementDescription.h"

OBJECT_REGISTER(UIComponent, "Component");
OBJECT_REGISTER(UIDescription, "Description");

void UITab::Serialize(IO::Serializer& s, const char* label) {
    // The calls below fix the order of the fields in the record, so reading and writing share one
    // sequence.
    s.BeginRecord(label);
    controllerType.Serialize(s, "controllerType");
    pageTemplate.Serialize(s, "pageTemplate");
    controllerConfig.Serialize(s, "controllerConfig");
    tabTemplate.Serialize(s, "tabTemplate");
    elementName.Serialize(s, "elementName");
    s.EndRecord();
}

Object::Type UIDescription::GetComponentType() const {
    // A window without settings needs no component to store them, so the description then names an
    // empty type.
    return settingsSize > 0 ? UIComponent::GetStaticType() : Object::Type();
}

bool UIDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    dialog.Serialize(s, "dialog");
    s.Serialize(defaultPage, "defaultPage");
    tabs.Serialize(s, "tabs");
    s.Serialize(settingsSize, "settingsSize");
    if (settingsSize > EntityLimits::MaxWindowSettingsSize) {
        EntityIO::FailField(s, "settingsSize",
                            System::String::Format("settingsSize %i is larger than %i", settingsSize,
                                                   EntityLimits::MaxWindowSettingsSize));
        // Cleared so that a rejected size cannot lead to a component or an oversized allocation
        // later.
        settingsSize = 0;
    }
    return !s.HasFailed();
}

void UIDescription::AddTabsToDialog(UI::DialogInstance& instance, Object::Base* owner) const {
    for (const UITab& tab : tabs) {
        UI::Element* element = instance.FindElement(tab.elementName.str());
        // This local hides the member of the same name; the loop is unaffected because its range
        // was bound before the first pass.
        if (auto* tabs = Object::Cast<UI::TabElement>(static_cast<Object::Base*>(element))) {
            // The tab is added first because the controller needs the page it returns. In the
            // other branch the controller gets the page template and the element name instead.
            UI::Element* page = tabs->AddTab(tab.tabTemplate.Get(), tab.pageTemplate.Get());
            instance.AddController(tab.controllerType, owner, tab.controllerConfig.Get(), page);
        } else {
            instance.AddController(tab.controllerType, owner, tab.controllerConfig.Get(), tab.pageTemplate.Get(),
                                   tab.elementName.str());
        }
    }
}

void UIComponent::OnCreate() {
    const auto* d = GetDescriptionAs<UIDescription>();
    // A missing description or a negative size counts as 0, which leaves the block empty.
    const int32 size = d && d->settingsSize > 0 ? d->settingsSize : 0;
    settings.SetCount(size);
    if (size > 0) std::memset(settings.GetData(), 0, static_cast<size_t>(size));
}

constexpr int32 UIComponentVersion = 0;

void UIComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, UIComponentVersion);
    const bool reading = s.IsReading() && !s.IsDependencyPass();
    int32 count = settings.GetCount();
    // The count is checked before any resize, so a damaged save cannot request a huge block.
    if (!s.SerializeCount(count) || count > EntityLimits::MaxWindowSettingsSize) {
        if (count > EntityLimits::MaxWindowSettingsSize) s.Fail("entity window settings too large");
        count = 0;
    }
    // A dependency pass leaves the live settings at their size; a rejected count empties them on a
    // real read.
    if (reading) settings.SetCount(count);
    // The bytes are passed on just when the block has exactly the counted size, so the serializer
    // cannot run past its end.
    if (count > 0 && settings.GetCount() == count) s.SerializeBytes(settings.GetData(), count);
    if (reading) {
        // The window may have grown since the save: it must find at least the bytes it describes.
        const auto* d = GetDescriptionAs<UIDescription>();
        if (d && d->settingsSize > settings.GetCount()) settings.SetCount(d->settingsSize);
    }
}
