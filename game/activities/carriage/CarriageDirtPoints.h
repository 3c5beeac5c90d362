#pragma once
// Where the hose's dirt is counted: over the dusty cabin as it shows once the
// carriage has zoomed. Points of the upper rows keep their distance below the
// top edge, the others their offset from the window centre; x is always an
// offset from the centre, so the points follow the carriage on wide windows.

struct DirtPointAt {
    float dx;
    float dy; // from the centre, or the distance below the top edge
    bool fromTop;
};

// clang-format off
inline constexpr DirtPointAt kCarriageDirtPoints[] = {
    {-130, 48, true}, {-92, 63, true}, {-58, 76, true}, {-236, 94, true}, {-200, 94, true}, {-164, 94, true},
    {-129, 94, true}, {-93, 94, true}, {-22, 94, true}, {14, 94, true}, {49, 94, true}, {-323, 126, true},
    {-287, 126, true}, {-252, 126, true}, {-216, 126, true}, {-180, 126, true}, {-145, 126, true}, {-109, 126, true},
    {-74, 126, true}, {-38, 126, true}, {-2, 126, true}, {33, 126, true}, {69, 126, true}, {-307, 158, true},
    {-271, 158, true}, {-236, 158, true}, {-200, 158, true}, {-164, 158, true}, {-129, 158, true}, {-93, 158, true},
    {-58, 158, true}, {-22, 158, true}, {14, 158, true}, {49, 158, true}, {-323, 190, true}, {-287, 190, true},
    {-252, 194, false}, {-216, 194, false}, {-180, 194, false}, {-145, 194, false}, {-109, 194, false}, {-74, 194, false},
    {-38, 194, false}, {-2, 194, false}, {33, 194, false}, {69, 194, false}, {-307, 162, false}, {-271, 162, false},
    {-236, 162, false}, {-200, 162, false}, {-164, 162, false}, {-129, 162, false}, {-93, 162, false}, {-58, 162, false},
    {-22, 162, false}, {14, 162, false}, {49, 162, false}, {-323, 130, false}, {-287, 130, false}, {-252, 130, false},
    {-216, 130, false}, {-180, 130, false}, {-74, 130, false}, {-38, 130, false}, {-2, 130, false}, {33, 130, false},
    {69, 130, false}, {-307, 98, false}, {-271, 98, false}, {-236, 98, false}, {-200, 98, false}, {-164, 98, false},
    {-129, 98, false}, {-93, 98, false}, {-58, 98, false}, {-22, 98, false}, {14, 98, false}, {49, 98, false},
    {-323, 66, false}, {-287, 66, false}, {-252, 66, false}, {-216, 66, false}, {-180, 66, false}, {-145, 66, false},
    {-109, 66, false}, {-74, 66, false}, {-38, 66, false}, {-2, 66, false}, {33, 66, false}, {69, 66, false},
    {-307, 34, false}, {-271, 34, false}, {-236, 34, false}, {-200, 34, false}, {-164, 34, false}, {-129, 34, false},
    {-93, 34, false}, {-58, 34, false}, {-22, 34, false}, {14, 34, false}, {49, 34, false}, {-323, 2, false},
    {-287, 2, false}, {-252, 2, false}, {-216, 2, false}, {-180, 2, false}, {-145, 2, false}, {-109, 2, false},
    {-74, 2, false}, {-125, 130, false},
};
// clang-format on
static_assert(sizeof(kCarriageDirtPoints) / sizeof(kCarriageDirtPoints[0]) == 110);
