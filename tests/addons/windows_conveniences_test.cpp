// What modules written for Windows take from <windows.h>, offered beside the standard library:
// min and max as the macros behave, std::min and std::max untouched, case-blind comparisons.
#include <gtest/gtest.h>

#include <algorithm>

#include "orbitersdk.h"

namespace addontest {
namespace {

TEST(WindowsConveniences, MinAndMaxLikeTheMacrosBesideTheStandardOnes) {
    EXPECT_EQ(min(2, 3.5), 2.0);  // mixed types, as the macro takes them
    EXPECT_EQ(max(2u, 7), 7u);
    EXPECT_EQ(std::min(4, 5), 4);
    EXPECT_EQ((std::max)(4, 5), 5);
    {
        using namespace std;
        EXPECT_EQ(min(1, 2), 1);      // std::min, the better match
        EXPECT_EQ(max(1.5, 2), 2.0);  // only the macro's form takes these
    }
}

TEST(WindowsConveniences, ComparisonsWithoutRegardToCase) {
    EXPECT_EQ(_stricmp("Glider", "GLIDER"), 0);
    EXPECT_LT(_stricmp("apple", "Banana"), 0);
    EXPECT_EQ(_strnicmp("DOCK_WITH PodB", "dock_with", 9), 0);
    EXPECT_NE(_strnicmp("DOCK_WITH", "dock_wiz", 8), 0);
}

}  // namespace
}  // namespace addontest
