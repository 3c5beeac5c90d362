#pragma once
// Where blocks go on one atlas page, in pixels, with no GPU in sight: shelf
// packing, rows of blocks each as tall as the block that opened it. The GL
// backend copies pixels to the places this hands out, so the rule can be
// tested (and changed) without a context. Block sizes include whatever
// border the caller pads its parts with.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm {

class AtlasLayout {
public:
    struct Shelf {
        int y = 0, height = 0, usedWidth = 0;
    };
    // A block to lay anew: its size, the caller's name for it, and where it went.
    struct Block {
        int width = 0, height = 0;
        uint32_t id = 0;
        int x = 0, y = 0;
    };

    AtlasLayout() = default;
    AtlasLayout(int width, int height) : width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    size_t area() const { return size_t(width_) * size_t(height_); }
    const std::vector<Shelf>& shelves() const { return shelves_; }

    // Best fit among the shelves (least height wasted), else a new shelf
    // below the last; false, and nothing changed, when neither has room.
    bool place(int w, int h, int& x, int& y);

    // Grows the page through the sizes nextSize gives until a w x h block
    // fits too; every block placed so far keeps its place, so the old page's
    // pixels copy over at the origin. False, and nothing changed, when no
    // size up to maxSide a side holds it.
    bool growToFit(int w, int h, int maxSide, int& x, int& y);

    // The next page size up: the shorter side doubles, width first; false
    // once both sides are maxSide. Pages that start as powers of two stay
    // powers of two.
    static bool nextSize(int& w, int& h, int maxSide);

    // The empty page a first w x h block opens: each side the smallest power
    // of two that holds it, at least minSide, at most maxSide.
    static AtlasLayout opening(int w, int h, int minSide, int maxSide);

    // Lays the blocks anew, tallest first (ties by id), on the
    // smallest page from minSide x minSide up that holds them all, and writes
    // each block's place. The blocks come back in that order. False when no
    // page up to maxSide a side holds them; the places are meaningless then.
    static bool repack(std::vector<Block>& blocks, int minSide, int maxSide, AtlasLayout& out);

private:
    int width_ = 0, height_ = 0;
    std::vector<Shelf> shelves_;
    int usedHeight_ = 0;
};

} // namespace qm
