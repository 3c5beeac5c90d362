// Shelf packing on atlas pages: where blocks land, how pages grow and how a
// page that lost parts is laid anew. A block placed over another, or past
// the page's edge, would show a neighbour's pixels in a sprite.

#include "engine/render/AtlasLayout.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace qm {
namespace {

struct Placed {
    int x, y, w, h;
};

// Every block inside a w x h page and none over another.
::testing::AssertionResult laidOutCleanly(const std::vector<Placed>& blocks, int w, int h) {
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Placed& a = blocks[i];
        if (a.x < 0 || a.y < 0 || a.x + a.w > w || a.y + a.h > h)
            return ::testing::AssertionFailure()
                   << "block " << i << " leaves the " << w << " x " << h << " page";
        for (size_t j = 0; j < i; ++j) {
            const Placed& b = blocks[j];
            if (a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
                return ::testing::AssertionFailure() << "blocks " << j << " and " << i << " overlap";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(AtlasLayoutTest, PlacesEachBlockOnTheShelfThatWastesLeast) {
    struct Step {
        int w, h;
        bool fits;
        int x, y;
    };
    // A 256 x 256 page; the first two blocks open shelves 40 and 60 high.
    const Step steps[] = {
        {40, 40, true, 0, 0},     {60, 60, true, 0, 40},
        {30, 35, true, 40, 0},    // both shelves hold it: the lower one wastes less
        {30, 50, true, 60, 40},   // only the taller one holds it
        {10, 70, true, 0, 100},   // taller than every shelf: a new one below
        {257, 10, false, 0, 0},   // wider than the page
        {200, 40, true, 10, 100}, // the shelves it would fit best are too full
        {10, 87, false, 0, 0},    // taller than what is left below the last shelf
        {10, 86, true, 0, 170},   // exactly what is left
        {0, 10, false, 0, 0},     // nothing to place
        {186, 40, true, 70, 0},   // exactly a shelf's leftover width
        {47, 41, true, 90, 40},   // the least waste among the shelves with room
    };
    AtlasLayout page(256, 256);
    std::vector<Placed> placed;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.w << " x " << s.h);
        int x = -1, y = -1;
        const size_t shelvesBefore = page.shelves().size();
        ASSERT_EQ(page.place(s.w, s.h, x, y), s.fits);
        if (!s.fits) {
            EXPECT_EQ(page.shelves().size(), shelvesBefore);
            continue;
        }
        EXPECT_EQ(x, s.x);
        EXPECT_EQ(y, s.y);
        placed.push_back({x, y, s.w, s.h});
    }
    EXPECT_TRUE(laidOutCleanly(placed, 256, 256));
}

// Pages stay powers of two and grow one side at a time, the shorter first.
TEST(AtlasLayoutTest, PageSizesDoubleTheShorterSideUpToTheLimit) {
    struct Case {
        int w, h, maxSide;
        std::vector<std::pair<int, int>> sizes;
    };
    const Case cases[] = {
        {256, 256, 2048, {{512, 256}, {512, 512}, {1024, 512}, {1024, 1024}, {2048, 1024}, {2048, 2048}}},
        {256, 1024, 1024, {{512, 1024}, {1024, 1024}}},
        {1024, 256, 1024, {{1024, 512}, {1024, 1024}}},
        {2048, 2048, 2048, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " up to " << c.maxSide);
        int w = c.w, h = c.h;
        std::vector<std::pair<int, int>> got;
        while (AtlasLayout::nextSize(w, h, c.maxSide))
            got.emplace_back(w, h);
        EXPECT_EQ(got, c.sizes);
    }
}

TEST(AtlasLayoutTest, AFirstBlockOpensTheSmallestPowerOfTwoPageThatHoldsIt) {
    struct Case {
        int w, h, width, height;
    };
    const Case cases[] = {
        {10, 10, 256, 256},     // never below the smallest page
        {300, 100, 512, 256},   // each side on its own
        {256, 257, 256, 512},   // a power of two is enough for itself
        {644, 644, 1024, 1024}, // the largest packed part with its border
        {3000, 5, 2048, 256},   // never above the limit
    };
    for (const Case& c : cases) {
        const AtlasLayout page = AtlasLayout::opening(c.w, c.h, 256, 2048);
        EXPECT_EQ(page.width(), c.width) << c.w << " x " << c.h;
        EXPECT_EQ(page.height(), c.height) << c.w << " x " << c.h;
        EXPECT_TRUE(page.shelves().empty());
    }
}

// The grown page's texture starts as a copy of the old one at its origin,
// so no block placed before may move.
TEST(AtlasLayoutTest, GrowingKeepsEveryPlacedBlockWhereItWas) {
    AtlasLayout page(256, 256);
    std::vector<Placed> placed;
    for (int i = 0; i < 4; ++i) {
        int x = 0, y = 0;
        ASSERT_TRUE(page.place(120, 120, x, y));
        placed.push_back({x, y, 120, 120});
    }
    int x = 0, y = 0;
    ASSERT_FALSE(page.place(200, 200, x, y));
    const std::vector<AtlasLayout::Shelf> before = page.shelves();

    ASSERT_TRUE(page.growToFit(200, 200, 2048, x, y));
    // 512 x 256 has no room under the two shelves; 512 x 512 does.
    EXPECT_EQ(page.width(), 512);
    EXPECT_EQ(page.height(), 512);
    placed.push_back({x, y, 200, 200});
    EXPECT_TRUE(laidOutCleanly(placed, page.width(), page.height()));
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(page.shelves()[i].y, before[i].y);
        EXPECT_EQ(page.shelves()[i].height, before[i].height);
    }

    // Past the limit nothing changes.
    const std::vector<AtlasLayout::Shelf> grown = page.shelves();
    EXPECT_FALSE(page.growToFit(600, 600, 512, x, y));
    EXPECT_EQ(page.width(), 512);
    EXPECT_EQ(page.height(), 512);
    EXPECT_EQ(page.shelves().size(), grown.size());
}

// What the backend does over a session: parts of every size arrive, the page
// grows when full, and a new page opens when it cannot.
TEST(AtlasLayoutTest, ManyBlocksOfMixedSizesNeverOverlap) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> side(1, 644);
    std::vector<AtlasLayout> pages;
    std::vector<std::vector<Placed>> placed;
    for (int n = 0; n < 400; ++n) {
        const int w = side(rng), h = side(rng) / (n % 3 + 1) + 1;
        int x = 0, y = 0;
        size_t i = 0;
        while (i < pages.size() && !pages[i].place(w, h, x, y) && !pages[i].growToFit(w, h, 2048, x, y))
            ++i;
        if (i == pages.size()) {
            pages.push_back(AtlasLayout::opening(w, h, 256, 2048));
            placed.emplace_back();
            ASSERT_TRUE(pages.back().place(w, h, x, y));
        }
        placed[i].push_back({x, y, w, h});
    }
    EXPECT_GT(pages.size(), 1u);
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_TRUE(laidOutCleanly(placed[i], pages[i].width(), pages[i].height())) << "page " << i;
}

TEST(AtlasLayoutTest, RepackingFindsTheSmallestPageTallestFirst) {
    // A page left with four parts after others died; laid in arrival order
    // on a 256-high shelf start, they would need more room.
    std::vector<AtlasLayout::Block> blocks = {
        {100, 30, 10}, {200, 200, 11}, {100, 30, 12}, {300, 120, 13}, {150, 120, 14}, {50, 250, 15},
    };
    AtlasLayout page;
    ASSERT_TRUE(AtlasLayout::repack(blocks, 256, 2048, page));
    EXPECT_EQ(page.width(), 512);
    EXPECT_EQ(page.height(), 512);
    std::vector<uint32_t> order;
    std::vector<Placed> placed;
    for (const AtlasLayout::Block& b : blocks) {
        order.push_back(b.id);
        placed.push_back({b.x, b.y, b.width, b.height});
    }
    EXPECT_EQ(order, (std::vector<uint32_t>{15, 11, 13, 14, 10, 12}));
    EXPECT_TRUE(laidOutCleanly(placed, page.width(), page.height()));

    // No smaller page holds them.
    std::vector<AtlasLayout::Block> again = blocks;
    EXPECT_FALSE(AtlasLayout::repack(again, 256, 256, page));
    std::vector<AtlasLayout::Block> none;
    ASSERT_TRUE(AtlasLayout::repack(none, 256, 2048, page));
    EXPECT_EQ(page.area(), size_t(256) * 256);
}

} // namespace
} // namespace qm
