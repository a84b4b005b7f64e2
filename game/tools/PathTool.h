#pragma once
// Shows commuting routes: the player clicks a citizen, a workplace or a house; the tool outlines
// it and draws every linked citizen's route from home to work on the ground. Nothing in the world
// changes, and the saved game does not notice the searches.
#include <vector>

#include "collection/Array.h"
#include "game/entity/Description.h"
#include "game/entity/EntityHandle.h"
#include "game/session/Player.h"
#include "game/tools/Tool.h"

class ComponentEntity;

class CreatePathDescription : public Description {
    OBJECT_RESOURCE_TYPE(CreatePathDescription)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override { return Object::Type(); }
};

// One commute: where from, where to, and its cells (at most CommuteRoute::MaxCells).
struct CommuteRoute {
    static constexpr int32 MaxCells = 2048;
    int32 fromCell = -1;
    int32 toCell = -1;
    std::vector<int32> cells;
};

class PathTool : public Tool {
    OBJECT_TYPE(PathTool)

    void Activate(ToolSetting*) override {}
    void Deactivate(const ComponentDescription*) override;
    bool HandleInput(bool overWorld) override;
    void Update(const System::Time&, bool) override {}
    void Draw(Video::Context& context, bool overInterface) override;
    bool Cancel() override { return false; }
    bool RefersTo(const ComponentEntity* e) const override { return m_entity.Holds(e); }
    int32 GetCursorIndex() const override { return ToolCursor::Query; }

    ComponentEntity* GetEntity() const { return m_entity.Get(); }
    void SelectEntity(ComponentEntity* entity);

    const std::vector<CommuteRoute>& GetRoutes() const { return m_routes; }
    const std::vector<int32>& GetRouteCells() const { return m_routeCells; }
    const std::vector<std::pair<int32, int32>>& GetRouteSteps() const { return m_routeSteps; }

private:
    void ComputeRoutes();
    void Highlight(bool on);

    // Anything the player picked may go without telling the tool (a tree felled, a pile taken).
    EntityHandle m_entity;
    std::vector<CommuteRoute> m_routes;
    std::vector<int32> m_routeCells;
    std::vector<std::pair<int32, int32>> m_routeSteps;
    Collection::Array<OverlayCell> m_cells;
    Collection::Array<OverlayBand> m_bands;
};
