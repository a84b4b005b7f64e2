#pragma once
// Line graphs over a shared vertical scale: each series has a colour and its points, spread
// evenly across the element's width from left to right; values run from 0 at the bottom to the
// maximum at the top (outside that they lie on the edge). Divisions draw that many vertical
// grid lines between the ends. A gap (a point without a value) breaks its series' line; a value
// with gaps on both sides is drawn as a short dash. Everything it draws stays inside its rectangle.
#include <vector>

#include "system/Color.h"
#include "ui/Element.h"

namespace UI {

class GraphElement : public Element {
    OBJECT_TYPE(GraphElement)

    // Removes every series (keeping their storage for the next ones).
    void RemoveGraphs() { m_graphCount = 0; }
    // Starts a series; answers its index, -1 past MaxGraphs.
    int32 AddGraph(System::Color color);
    // Appends a point to the last series (or the one given); ignored without a series, past
    // MaxGraphPoints, or for a value that is not a number.
    void AddGraphPoint(float value);
    void AddGraphPoint(int32 graph, float value);
    // Appends a point without a value (a time with nothing recorded): it takes its place along
    // the width, and no line is drawn to or from it.
    void AddGraphGap();
    bool IsGap(int32 graph, int32 index) const;
    int32 GetGraphCount() const { return m_graphCount; }
    int32 GetPointCount(int32 graph) const;
    float GetPoint(int32 graph, int32 index) const;
    System::Color GetGraphColor(int32 graph) const;

    // 0 to MaxGraphDivisions.
    void SetDivisions(int32 divisions);
    int32 GetDivisions() const { return m_divisions; }
    // The value at the top; one that is not above 0 is taken as 1.
    void SetMaximum(float maximum);
    float GetMaximum() const { return m_maximum; }

    void ComputeSize(int32& width, int32& height) override;
    void Draw(DrawList& list, float alpha) override;
    void Setup(const ElementDescription& description) override;

private:
    struct Series {
        System::Color color;
        std::vector<float> points;
    };
    std::vector<Series> m_series;   // the first m_graphCount are in use
    int32 m_graphCount = 0;
    int32 m_divisions = 0;
    float m_maximum = 1.0f;
};

}  // namespace UI
