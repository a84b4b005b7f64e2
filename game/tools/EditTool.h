#pragma once
// The default tool: a click on an entity selects it, outlines it and opens (or adopts) its
// window. An unpinned window follows its entity on screen and closes when the entity leaves the
// screen or the tool is replaced; a pinned one stays where the player put it.
#include "game/entity/EntityHandle.h"
#include "game/tools/Tool.h"
#include "ui/DialogHandle.h"

class EditTool : public Tool {
    OBJECT_TYPE(EditTool)

    void Activate(ToolSetting*) override {}
    void Deactivate(const ComponentDescription*) override { Deselect(); }
    bool HandleInput(bool overWorld) override;
    void Update(const System::Time& elapsed, bool overWorld) override;
    // Only the marks of the sites that show nothing yet.
    void Draw(Video::Context& context, bool overInterface) override;
    bool Cancel() override { return false; }
    bool RefersTo(const ComponentEntity* entity) const override { return m_entity.Holds(entity); }

    void SelectEntity(ComponentEntity* entity);
    ComponentEntity* GetEntity() const { return m_entity.Get(); }
    UI::DialogInstance* GetWindow() const { return m_window.Get(); }
    // The entity a click at the cursor would select: a picked mesh wins over the cell's occupant.
    ComponentEntity* PickUnderCursor() const;

private:
    void Highlight(bool on);
    void Deselect();

    UI::DialogHandle m_window;
    EntityHandle m_entity;
};
