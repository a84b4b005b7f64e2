/*
 * Stores series of samples and draws them as connected lines over vertical grid lines. A caller
 * starts a series with AddGraph and then appends points or gaps; RemoveGraphs begins a new set. A
 * gap is kept as a NaN among the points, so it holds its place along the width, and IsGap,
 * GetPoint and Draw recognise it by that. Draw works out the pixel positions afresh from the
 * current rectangle and maximum.
 */
#include "ui/GraphElement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/DrawHelpers.h"
#include "ui/DrawList.h"
#include "ui/ElementDescription.h"
#include "ui/UIConstants.h"

namespace UI {

OBJECT_REGISTER(GraphElement, "UI::Element");

int32 GraphElement::AddGraph(System::Color color) {
    if (m_graphCount >= MaxGraphs) return -1;
    // RemoveGraphs only resets the count, so m_series can be longer than the part in use. It grows
    // only when no old entry is left; a reused one is given the new colour and emptied.
    if (m_graphCount == static_cast<int32>(m_series.size())) m_series.emplace_back();
    Series& series = m_series[static_cast<size_t>(m_graphCount)];
    series.color = color;
    series.points.clear();
    return m_graphCount++;
}

void GraphElement::AddGraphPoint(float value) { AddGraphPoint(m_graphCount - 1, value); }

void GraphElement::AddGraphPoint(int32 graph, float value) {
    // Refusing values that are not finite keeps NaN free to mean a gap.
    if (graph < 0 || graph >= m_graphCount || !std::isfinite(value)) return;
    std::vector<float>& points = m_series[static_cast<size_t>(graph)].points;
    if (static_cast<int32>(points.size()) < MaxGraphPoints) points.push_back(value);
}

void GraphElement::AddGraphGap() {
    if (m_graphCount <= 0) return;
    std::vector<float>& points = m_series[static_cast<size_t>(m_graphCount - 1)].points;
    // A gap counts towards MaxGraphPoints just as a value does.
    if (static_cast<int32>(points.size()) < MaxGraphPoints) points.push_back(std::numeric_limits<float>::quiet_NaN());
}

bool GraphElement::IsGap(int32 graph, int32 index) const {
    // GetPointCount answers 0 for a bad graph index, so the range test fails before m_series is
    // read.
    return index >= 0 && index < GetPointCount(graph) && std::isnan(m_series[graph].points[index]);
}

int32 GraphElement::GetPointCount(int32 graph) const {
    return graph >= 0 && graph < m_graphCount ? static_cast<int32>(m_series[graph].points.size()) : 0;
}

// Gaps and bad indices read as 0; IsGap tells a gap from a recorded 0.
float GraphElement::GetPoint(int32 graph, int32 index) const {
    if (index < 0 || index >= GetPointCount(graph) || IsGap(graph, index)) return 0.0f;
    return m_series[graph].points[index];
}

System::Color GraphElement::GetGraphColor(int32 graph) const {
    return graph >= 0 && graph < m_graphCount ? m_series[graph].color : System::Color(0u);
}

void GraphElement::SetDivisions(int32 divisions) { m_divisions = std::clamp(divisions, 0, MaxGraphDivisions); }

// Draw divides by the maximum, so it has to stay above 0.
void GraphElement::SetMaximum(float maximum) { m_maximum = std::isfinite(maximum) && maximum > 0.0f ? maximum : 1.0f; }

void GraphElement::ComputeSize(int32& width, int32& height) {
    Element::ComputeSize(width, height);
    width = std::max(width, 16 * CharacterWidth);
    height = std::max(height, 6 * LineHeight);
}

void GraphElement::Draw(DrawList& list, float alpha) {
    float a = ApplyAlpha(alpha);
    Rect r = GetScreenRect();
    if (r.width > 0 && r.height > 0) {
        ClipRect previous = list.SetScissor(r.x, r.y, r.width, r.height);
        int32 right = r.x + r.width - 1, bottom = r.y + r.height - 1;
        uint32 grid = ModulateColor(m_color, a * 0.25f);
        for (int32 d = 1; d <= m_divisions; ++d) {
            // Width 101 with 3 divisions puts lines at offsets 25, 50 and 75. The product is taken
            // in 64 bits so that it cannot overflow.
            int32 x = r.x + static_cast<int32>(int64(r.width - 1) * d / (m_divisions + 1));
            list.AddLine(x, r.y, x, bottom, grid, this);
        }
        for (int32 g = 0; g < m_graphCount; ++g) {
            const std::vector<float>& points = m_series[g].points;
            int32 n = static_cast<int32>(points.size());
            if (n == 0) continue;
            uint32 color = ModulateColor(m_series[g].color, a);
            // With height 101 and maximum 200, a value of 50 lies 25 pixels above the bottom row.
            auto pointY = [&](float v) {
                float t = std::clamp(v / m_maximum, 0.0f, 1.0f);
                return bottom - static_cast<int32>(t * float(r.height - 1) + 0.5f);
            };
            // A single value becomes a level line across the full width. Handling it here also
            // keeps n - 1 above 0 for pointX.
            if (n == 1) {
                if (std::isnan(points[0])) continue;
                int32 y = pointY(points[0]);
                list.AddLine(r.x, y, right, y, color, this);
                continue;
            }
            auto pointX = [&](int32 i) { return r.x + static_cast<int32>(int64(r.width - 1) * i / (n - 1)); };
            // Positions before the first and after the last point count as gaps, so the ends of a
            // series need no case of their own.
            auto gap = [&](int32 i) { return i < 0 || i >= n || std::isnan(points[static_cast<size_t>(i)]); };
            for (int32 i = 0; i < n; ++i) {
                if (gap(i)) continue;
                const int32 x = pointX(i), y = pointY(points[static_cast<size_t>(i)]);
                // A point draws only the segment to its right. The last point of a run draws
                // nothing, as its left neighbour has already reached it.
                if (!gap(i + 1)) {
                    list.AddLine(x, y, pointX(i + 1), pointY(points[static_cast<size_t>(i + 1)]), color, this);
                } else if (gap(i - 1)) {
                    // A value alone between gaps (the first sample of a new town): a dash, so it shows.
                    const int32 dash = std::max(2, r.width / 100);
                    // At width 300 the dash reaches 3 pixels to either side, cut off at the
                    // element's edges.
                    list.AddLine(std::max(r.x, x - dash), y, std::min(right, x + dash), y, color, this);
                }
            }
        }
        list.RestoreScissor(previous);
    }
    Element::Draw(list, alpha);
}

void GraphElement::Setup(const ElementDescription& d) {
    Element::Setup(d);
    SetDivisions(d.GetDivisions());
    SetMaximum(d.GetMaximum());
}

}  // namespace UI
