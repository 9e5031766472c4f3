// The wall coordinate space: 8192 x 8192 units over the whole wall, origin at the top left,
// rectangles (left, top, right, bottom) with right and bottom exclusive. A wall layout divides
// it into equal cells.
#pragma once

#include <cstdint>

namespace keldan::decoder {

constexpr int64_t kWallUnits = 8192;

struct WallCell {
    int64_t width = 0;
    int64_t height = 0;
};

// The cell of a wall whose largest last column and row indices are given (negative indices
// count as 0); a wall of more than 8192 columns or rows has cells of size 0.
inline WallCell wallCell(int64_t largestLastColumn, int64_t largestLastRow) {
    const int64_t columns = (largestLastColumn > 0 ? largestLastColumn : 0) + 1;
    const int64_t rows = (largestLastRow > 0 ? largestLastRow : 0) + 1;
    return {kWallUnits / columns, kWallUnits / rows};
}

struct WallRectangle {
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = 0;
    int64_t bottom = 0;
};

}  // namespace keldan::decoder
