// Crowded labels: of overlapping boxes only the more important one is kept, whatever the order given.
#include "engine/render/LabelDeclutter.h"

#include <gtest/gtest.h>

namespace globe {
namespace {

TEST(LabelDeclutter, KeepsTheMostImportantOfEachOverlappingGroup) {
    struct Case {
        const char* what;
        std::vector<LabelBox> labels;
        std::vector<bool> kept;
    };
    const Rect a{0, 0, 100, 20}, overlapsA{50, 10, 100, 20}, besideA{101, 0, 100, 20}, farAway{500, 500, 100, 20};
    const Case cases[] = {
        {"none", {}, {}},
        {"apart", {{a, 1}, {farAway, 2}}, {true, true}},
        {"overlapping: the higher priority wins", {{a, 0.3f}, {overlapsA, 0.9f}}, {false, true}},
        {"equal priority: the first wins", {{a, 0.5f}, {overlapsA, 0.5f}}, {true, false}},
        {"within the margin counts as touching", {{a, 1}, {besideA, 0.5f}}, {true, false}},
        // A dropped label does not hide others: the chain a - overlapsA - (a box right of overlapsA).
        {"a dropped label hides nothing", {{a, 1}, {overlapsA, 0.5f}, {Rect{140, 25, 100, 20}, 0.2f}}, {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KeepUncovered(c.labels), c.kept);
    }
    EXPECT_EQ(KeepUncovered({{a, 1}, {besideA, 0.5f}}, 0), (std::vector<bool>{true, true}));  // no margin
}

}  // namespace
}  // namespace globe
