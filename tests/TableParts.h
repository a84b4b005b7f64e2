#pragma once
// A long table of cases runs as parts that ctest runs side by side: its suite is parameterised by
// part (INSTANTIATE_TEST_SUITE_P(Part, Suite, TableParts::All())) and tests/CMakeLists.txt shards
// the file, so each part is an entry of its own. Row i belongs to part i % Count; what follows the
// table runs in part 0.
#include <gtest/gtest.h>

#include <cstddef>

namespace TableParts {

constexpr int Count = 4;

inline auto All() { return ::testing::Range(0, Count); }

inline bool Holds(int part, size_t row) { return static_cast<int>(row % Count) == part; }

}  // namespace TableParts
