// Packs rectangles onto square-ish power-of-two pages, row by row ("shelves").
#pragma once

#include <vector>

namespace fontgen {

struct PackSize {
    int width;
    int height;
};

struct Placement {
    int page = 0;
    int x = 0;
    int y = 0;
};

struct PackResult {
    int pageWidth = 0;
    int pageHeight = 0;
    int pages = 0;
    std::vector<Placement> placements;  // same order as the input
};

/// Places every rectangle with `spacing` empty pixels between neighbours and
/// around the page edge. Picks the smallest power-of-two page (width >= height)
/// up to maxPage x maxPage that holds them all; only when even that is too
/// small does it spread them over several pages of that size. Rectangles of
/// zero area take no room. Returns false when one rectangle alone is larger
/// than the biggest page.
bool packShelves(const std::vector<PackSize>& sizes, int spacing, int maxPage, PackResult& result);

}  // namespace fontgen
