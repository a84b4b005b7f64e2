/*
 * Compares two vectors component by component for gtest checks and puts both into the failure
 * text.
 */
#pragma once
#include <gtest/gtest.h>

#include "math/Vector3.h"

// Vectors equal within a tolerance, reported with both values.
inline ::testing::AssertionResult Near(const Math::Vector3& a, const Math::Vector3& b, float tolerance = 1e-5f) {
    // The tolerance is absolute and inclusive; a NaN in either vector makes the comparison fail.
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}
