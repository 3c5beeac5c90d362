// The kit's rub-away rule: how many moves a piece of dirt (or a tuft grown
// in) takes, and that the finishing move lands on the end value.

#include "engine/core/Node.h"
#include "game/kit/RubAway.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    bool away;
    int start;
    int limit;
    int movesBeforeFinish;
};

TEST(RubAway, MovesUntilTheFinishingOne) {
    const Case cases[] = {
        {"dust from 255", true, 255, 10, 123},
        {"mirror dust from 254, as the spray leaves it", true, 254, 10, 122},
        {"termite dust, finished below 10", true, 255, 9, 123},
        {"already at the limit", true, 10, 10, 0},
        {"a tuft growing in from 0", false, 0, 245, 123},
        {"a tuft already full", false, 255, 245, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qm::Node n;
        n.setOpacity(uint8_t(c.start));
        int moves = 0;
        while (!(c.away ? rubAway(n, c.limit) : rubIn(n, c.limit))) {
            ASSERT_LT(++moves, 300) << "never finishes";
            if (c.away) {
                EXPECT_GT(n.opacity(), 0) << "no move before the last empties it";
            }
        }
        EXPECT_EQ(moves, c.movesBeforeFinish);
        EXPECT_EQ(n.opacity(), c.away ? 0 : 255);
    }
}

} // namespace
