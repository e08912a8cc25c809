// The program's script: its steps parse, and bad lines are refused with their line number.
#include "app/main/Script.h"

#include <gtest/gtest.h>

namespace globe {
namespace {

TEST(ScriptTest, ParsesEveryStep) {
    Script s;
    std::string error;
    ASSERT_TRUE(
        s.Parse("# a demo\nwait 1.5\ntap Canvas/Panel/Button OK\ntouch 10 20\ndrag 1 2 3 4 0.5\n"
                "pinch 960 540 200 400 1\nkey Escape\nkey Home\nscreenshot out/shot.png\nquit\n",
                error))
        << error;
    EXPECT_EQ(s.StepCount(), 9u);
    EXPECT_FALSE(s.Finished());
}

TEST(ScriptTest, RefusesBadLinesWithTheirNumber) {
    Script s;
    std::string error;
    EXPECT_FALSE(s.Parse("wait 1\nwait soon\n", error));
    EXPECT_EQ(error, "line 2: wait takes SECONDS");
    EXPECT_FALSE(s.Parse("key Hyper\n", error));
    EXPECT_EQ(error, "line 1: unknown key 'Hyper'");
    EXPECT_FALSE(s.Parse("drag 1 2 3\n", error));
    EXPECT_FALSE(s.Parse("fly 1\n", error));
    EXPECT_FALSE(s.Parse("touch 1 2 3\n", error));
}

}  // namespace
}  // namespace globe
