#include "game/ui/game/ToolUI.h"

#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"

OBJECT_REGISTER(ToolUI, "UI::DialogController");

void ToolUI::OnCreated() {
    Object::Base* shown = GetUserObject();
    if (auto* description = Object::Cast<ComponentDescription>(shown)) m_description = description;
    else if (auto* entity = Object::Cast<ComponentEntity>(shown)) m_description = entity->GetTemplate();
}
