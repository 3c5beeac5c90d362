/*
 * Packs rectangles into horizontal shelves on a page and picks the page's size. Both growToFit and
 * repack step through nextSize and try place on a scratch layout, so a size that fails leaves the
 * real one untouched. Growing keeps existing shelves, while repacking starts from an empty page
 * and may move every block.
 */
#include "engine/render/AtlasLayout.h"

#include <algorithm>

namespace qm {

namespace {

int powerOfTwoAtLeast(int v) {
    int p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

} // namespace

bool AtlasLayout::place(int w, int h, int& x, int& y) {
    if (w <= 0 || h <= 0) return false;
    Shelf* best = nullptr;
    // Shelves of equal height go to the earliest one, since only a strictly shorter shelf replaces
    // the best so far.
    for (Shelf& sh : shelves_)
        if (h <= sh.height && sh.usedWidth + w <= width_ && (!best || sh.height < best->height)) best = &sh;
    if (!best) {
        if (usedHeight_ + h > height_ || w > width_) return false;
        shelves_.push_back({usedHeight_, h, 0});
        usedHeight_ += h;
        best = &shelves_.back();
    }
    x = best->usedWidth;
    y = best->y;
    best->usedWidth += w;
    return true;
}

bool AtlasLayout::growToFit(int w, int h, int maxSide, int& x, int& y) {
    int width = width_, height = height_;
    while (nextSize(width, height, maxSide)) {
        // Copied afresh for each size; the copied shelves keep their usedWidth, so a wider page
        // gives each of them free room on the right.
        AtlasLayout grown = *this;
        grown.width_ = width;
        grown.height_ = height;
        if (!grown.place(w, h, x, y)) continue;
        *this = std::move(grown);
        return true;
    }
    return false;
}

bool AtlasLayout::nextSize(int& w, int& h, int maxSide) {
    if (w >= maxSide && h >= maxSide) return false;
    // From 256 x 256 with maxSide 1024: 512 x 256, 512 x 512, 1024 x 512, 1024 x 1024, then false.
    if (w <= h && w < maxSide)
        w *= 2;
    else
        h *= 2;
    return true;
}

AtlasLayout AtlasLayout::opening(int w, int h, int minSide, int maxSide) {
    // The maxSide cap wins, so a block wider or taller than it gets a page on which place fails.
    return {std::min(maxSide, std::max(minSide, powerOfTwoAtLeast(w))),
            std::min(maxSide, std::max(minSide, powerOfTwoAtLeast(h)))};
}

bool AtlasLayout::repack(std::vector<Block>& blocks, int minSide, int maxSide, AtlasLayout& out) {
    // Tallest first fills each shelf with blocks of nearly its height. No
    // stable_sort: it may allocate, and this runs between frames.
    std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) {
        return a.height != b.height ? a.height > b.height : a.id < b.id;
    });
    const int side = std::min(minSide, maxSide);
    int w = side, h = side;
    for (;;) {
        AtlasLayout trial(w, h);
        bool fits = true;
        for (Block& b : blocks)
            if (!trial.place(b.width, b.height, b.x, b.y)) {
                fits = false;
                break;
            }
        if (fits) {
            out = std::move(trial);
            return true;
        }
        if (!nextSize(w, h, maxSide)) return false;
    }
}

} // namespace qm
