/*
 * Feeds made-up per-frame target states to a StatusReporter and checks which of them come out as
 * reports. Update appends to two vectors the caller owns, one for status changes and one for
 * detail changes, so their sizes count the reports since the test began. The last test checks the
 * logged names, one numeric value and which statuses count as shown.
 */
#include "ar/StatusReporter.h"

#include <gtest/gtest.h>

namespace globe::ar {
namespace {

using S = TargetStatus;
using I = TargetStatusInfo;

TEST(StatusReporter, FirstFrameAlwaysReportsThenOnlyChanges) {
    StatusReporter reporter;
    std::vector<StatusReport> status, info;
    const S frames[] = {S::NO_POSE, S::NO_POSE, S::DETECTED, S::TRACKED, S::TRACKED, S::LIMITED,
                        S::EXTENDED_TRACKED, S::NO_POSE};
    // Eight frames give six reports: the first frame, then the five changes; the repeated NO_POSE
    // and TRACKED add nothing.
    for (S s : frames) reporter.Update(0, "Globe", s, I::NORMAL, status, info);
    const std::pair<S, S> expected[] = {{S::NO_POSE, S::NO_POSE},         {S::NO_POSE, S::DETECTED},
                                        {S::DETECTED, S::TRACKED},        {S::TRACKED, S::LIMITED},
                                        {S::LIMITED, S::EXTENDED_TRACKED}, {S::EXTENDED_TRACKED, S::NO_POSE}};
    ASSERT_EQ(status.size(), std::size(expected));
    for (std::size_t i = 0; i < status.size(); ++i) {
        EXPECT_EQ(status[i].previous, expected[i].first) << i;
        EXPECT_EQ(status[i].current, expected[i].second) << i;
        EXPECT_EQ(status[i].target, "Globe");
    }
    EXPECT_TRUE(info.empty());
}

TEST(StatusReporter, DetailIsReportedOnceItHolds) {
    StatusReporter reporter(3);
    std::vector<StatusReport> status, info;
    // A one-frame flicker to TOO_FAST is not reported; WRONG_SCALE held for three frames is, once.
    const I details[] = {I::NORMAL, I::TOO_FAST, I::NORMAL, I::WRONG_SCALE, I::WRONG_SCALE, I::WRONG_SCALE,
                         I::WRONG_SCALE, I::NORMAL, I::NORMAL, I::NORMAL};
    // With a hold of 3, WRONG_SCALE is reported on its third frame and not again on its fourth;
    // the three closing NORMAL frames give the second report.
    for (I d : details) reporter.Update(2, "Logo", S::TRACKED, d, status, info);
    ASSERT_EQ(info.size(), 2u);
    EXPECT_EQ(info[0].previousInfo, I::NORMAL);
    EXPECT_EQ(info[0].currentInfo, I::WRONG_SCALE);
    EXPECT_EQ(info[0].targetIndex, 2);
    EXPECT_EQ(info[1].previousInfo, I::WRONG_SCALE);
    EXPECT_EQ(info[1].currentInfo, I::NORMAL);
    EXPECT_EQ(status.size(), 1u);
}

TEST(StatusReporter, TargetsAreIndependentAndClearStartsOver) {
    StatusReporter reporter;
    std::vector<StatusReport> status, info;
    reporter.Update(0, "A", S::TRACKED, I::NORMAL, status, info);
    reporter.Update(1, "B", S::NO_POSE, I::NORMAL, status, info);
    reporter.Update(0, "A", S::TRACKED, I::NORMAL, status, info);
    // A negative index is ignored, so the count stays at 2.
    reporter.Update(-1, "bad", S::TRACKED, I::NORMAL, status, info);
    EXPECT_EQ(status.size(), 2u);
    EXPECT_EQ(reporter.Status(0), S::TRACKED);
    reporter.Clear();
    // The same TRACKED status is reported again, since Clear made this a first frame whose
    // previous status is NO_POSE.
    reporter.Update(0, "A", S::TRACKED, I::NORMAL, status, info);
    ASSERT_EQ(status.size(), 3u);
    EXPECT_EQ(status[2].previous, S::NO_POSE);
}

TEST(TargetStatus, NamesAsLogged) {
    EXPECT_EQ(TargetStatusName(S::EXTENDED_TRACKED), "EXTENDED_TRACKED");
    EXPECT_EQ(TargetStatusName(static_cast<S>(42)), "UNKNOWN");
    EXPECT_EQ(TargetStatusInfoName(I::WRONG_SCALE), "WRONG_SCALE");
    EXPECT_EQ(static_cast<int>(I::WRONG_SCALE), 8);
    EXPECT_FALSE(IsShown(S::NO_POSE));
    EXPECT_TRUE(IsShown(S::LIMITED));
    EXPECT_TRUE(IsShown(S::EXTENDED_TRACKED));
}

}  // namespace
}  // namespace globe::ar
