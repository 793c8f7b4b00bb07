/*
 * Places rectangles left to right on shelves, in order of falling height. packShelves sorts
 * indices rather than the rectangles, then calls fill with growing page sizes until one page is
 * enough, and finally allows many pages of the largest size.
 */
#include "ShelfPacker.h"

#include <algorithm>
#include <numeric>

namespace fontgen {

namespace {

// Fills pages of the given size in order; tallest rectangles first so each
// shelf wastes little height. Returns the number of pages used, or 0 when a
// page may not be added (maxPages reached) or a rectangle cannot fit at all.
int fill(const std::vector<PackSize>& sizes, const std::vector<std::size_t>& order, int spacing, int pageW, int pageH,
         int maxPages, std::vector<Placement>& placements) {
    int page = 0;
    int x = spacing;
    int y = spacing;
    int shelfHeight = 0;
    for (std::size_t index : order) {
        const PackSize size = sizes[index];
        if (size.width <= 0 || size.height <= 0) {
            placements[index] = Placement{};
            continue;
        }
        // Whatever passes this test fits on a fresh page, so the wraps below need no second check.
        // With spacing 1, a 32 px page takes a width of 30 but not 31.
        if (size.width + 2 * spacing > pageW || size.height + 2 * spacing > pageH) {
            return 0;
        }
        // On a 32 px page with spacing 1, a second 15 px box would start at 17 and need 33, so it
        // wraps.
        if (x + size.width + spacing > pageW) {  // next shelf
            x = spacing;
            y += shelfHeight + spacing;
            shelfHeight = 0;
        }
        // Tested after the shelf wrap, which may just have moved y down.
        if (y + size.height + spacing > pageH) {  // next page
            if (++page >= maxPages) {
                return 0;
            }
            x = spacing;
            y = spacing;
            shelfHeight = 0;
        }
        placements[index] = Placement{page, x, y};
        x += size.width + spacing;
        shelfHeight = std::max(shelfHeight, size.height);
    }
    return page + 1;
}

}  // namespace

bool packShelves(const std::vector<PackSize>& sizes, int spacing, int maxPage, PackResult& result) {
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The stable sort keeps equal sizes in input order, so the same input gives the same layout.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sizes[a].height != sizes[b].height) {
            return sizes[a].height > sizes[b].height;
        }
        return sizes[a].width > sizes[b].width;
    });

    result.placements.assign(sizes.size(), Placement{});
    for (int side = 32; side <= maxPage; side *= 2) {
        // The sizes tried are 32x32, 64x32, 64x64, 128x64 and so on, each twice the area of the
        // last. Placements left by a failed try are overwritten by the next.
        for (int pageH : {side / 2, side}) {
            if (pageH < 32) {
                continue;
            }
            if (fill(sizes, order, spacing, side, pageH, 1, result.placements) == 1) {
                result.pageWidth = side;
                result.pageHeight = pageH;
                result.pages = 1;
                return true;
            }
        }
    }
    const int pages = fill(sizes, order, spacing, maxPage, maxPage, 1 << 20, result.placements);
    result.pageWidth = maxPage;
    result.pageHeight = maxPage;
    result.pages = pages;
    return pages > 0;
}

}  // namespace fontgen
