// Vectors compared entry by entry within a tolerance, naming both when they differ.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "orbitersdk.h"

namespace support {

inline ::testing::AssertionResult Near(const VECTOR3& actual, const VECTOR3& expected,
                                       double tolerance = 1e-9) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(actual.data[i] - expected.data[i]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                   << expected.x << ", " << expected.y << ", " << expected.z << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace support
