// The kept selectable counts against a plain count over random unlocks, loads and reloads.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "game/tutorial/SelectableCounts.h"

namespace {

struct Unlocked {
    std::vector<const ComponentDescription*> list;
    int32 CountUnlocked() const { return static_cast<int32>(list.size()); }
    const ComponentDescription* GetUnlocked(int32 i) const { return list[static_cast<size_t>(i)]; }
};

}  // namespace

TEST(SelectableCounts, KeptCountsMatchAPlainCount) {
    // Stand-in templates: only their addresses are used; the category table plays the content.
    char templates[40];
    auto templ = [&](int32 i) { return reinterpret_cast<const ComponentDescription*>(&templates[i]); };
    std::vector<int32> category(40);
    std::mt19937 random(7);
    for (int32& c : category) c = static_cast<int32>(random() % 5) - 1;   // -1 .. 3: none and one unknown too
    auto categoryOf = [&](const ComponentDescription* t) {
        return category[static_cast<size_t>(reinterpret_cast<const char*>(t) - templates)];
    };

    SelectableCounts counts;
    Unlocked town;
    int32 generation = 0;
    for (int32 round = 0; round < 3000; ++round) {
        const uint32 move = random() % 20;
        if (move < 12) {
            town.list.push_back(templ(static_cast<int32>(random() % 40)));
        } else if (move < 14) {
            // A load: another list, sometimes of the same length with other templates.
            const size_t size = random() % 2 ? town.list.size() : random() % 10;
            town.list.clear();
            for (size_t i = 0; i < size; ++i) town.list.push_back(templ(static_cast<int32>(random() % 40)));
        } else if (move < 15 && !town.list.empty()) {
            town.list.back() = templ(static_cast<int32>(random() % 40));   // the same length, the last one new
        } else if (move < 16) {
            category[random() % 40] = static_cast<int32>(random() % 4) - 1;   // reloaded content
            ++generation;
        }
        for (int32 c = -1; c <= 3; ++c) {
            int32 plain = 0;
            for (const ComponentDescription* t : town.list) plain += categoryOf(t) == c ? 1 : 0;
            if (c < 0 || c > 2) plain = 0;
            ASSERT_EQ(counts.Count(town, c, generation, categoryOf), plain) << "round " << round << " category " << c;
        }
    }
}
