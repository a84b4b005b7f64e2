#pragma once
// How many unlocked templates fall in each selection category, kept between evaluations: a goal
// on the town's crops or herds is weighed every frame, and looking up each template's selection
// every time walked every unlocked template. Only templates unlocked since the last call are
// looked up; a list that is not the one seen before (a load, another town) or reloaded content
// counts again from the start.
#include <array>
#include <vector>

#include "system/Types.h"

class ComponentDescription;

class SelectableCounts {
public:
    // list: CountUnlocked() and GetUnlocked(i), in the order of unlocking. categoryOf gives a
    // template's category (negative for none); generation changes when content is reloaded.
    template <class List, class CategoryOf>
    int32 Count(const List& list, int32 category, int32 generation, CategoryOf categoryOf) {
        const int32 n = list.CountUnlocked();
        bool same = generation == m_generation && n >= static_cast<int32>(m_seen.size());
        // Pointers only: far cheaper than looking up each template's selection again.
        for (size_t i = 0; same && i < m_seen.size(); ++i) same = list.GetUnlocked(static_cast<int32>(i)) == m_seen[i];
        if (!same) {
            m_seen.clear();
            m_counts.fill(0);
            m_generation = generation;
        }
        for (int32 i = static_cast<int32>(m_seen.size()); i < n; ++i) {
            const ComponentDescription* templ = list.GetUnlocked(i);
            m_seen.push_back(templ);
            const int32 c = categoryOf(templ);
            if (c >= 0 && c < static_cast<int32>(m_counts.size())) ++m_counts[static_cast<size_t>(c)];
        }
        return category >= 0 && category < static_cast<int32>(m_counts.size()) ? m_counts[static_cast<size_t>(category)] : 0;
    }

private:
    std::vector<const ComponentDescription*> m_seen;
    std::array<int32, 3> m_counts{};
    int32 m_generation = -1;
};
