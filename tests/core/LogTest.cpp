/*
 * Checks that the recent-lines buffer, once cleared, keeps a debug and an error line with their
 * arguments formatted.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace globe {

TEST(Log, RecentLinesKeepEveryLevelForTests) {
    Log::ClearRecent();
    Log::Debug("quiet {}", 1);
    Log::Error("loud {}", "two");
    auto lines = Log::Recent();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[debug] quiet 1");
    EXPECT_TRUE(Log::Contains("loud two"));
}

}  // namespace globe
