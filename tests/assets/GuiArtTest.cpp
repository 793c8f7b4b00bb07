// The HUD, window and tutorial pictures: that they are built, and that the sheets fit the way the
// game cuts them (icon cells, arrow cells, bar frames, nine-slice regions, button pairs).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "AssetTestSupport.h"

namespace {

using asset_test::assetPath;
using asset_test::loadPixels;
using asset_test::Pixels;
using asset_test::pngSize;

// In picture pixels, measured from the top-left corner with y downwards. The right and bottom
// edges are exclusive.
struct Region {
    int x, y, w, h;
};

// Decoded RGBA pixels of a built picture.
bool inside(const Region& r, const asset_test::PngSize& s) {
    return r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= s.width && r.y + r.h <= s.height;
}

// Share of the region's pixels that are clearly visible.
double coverage(const Pixels& p, const Region& r) {
    // The region must lie inside the picture. A pixel counts when its alpha is above 128, so faint
    // shadows and soft edges do not make an empty cell look drawn.
    int seen = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            seen += p.at(x, y)[3] > 128;
        }
    }
    // Converted before dividing, since integer division would turn every partial share into 0.
    return double(seen) / (r.w * r.h);
}

// ---------------------------------------------------------------- every picture is built

const char* const kPictures[] = {
    "gui/++.png",
    "gui/+.png",
    "gui/b_coin.png",
    "gui/b_pause.png",
    "gui/bar1.png",
    "gui/bar1_back.png",
    "gui/bomb.png",
    "gui/btn_icons.png",
    "gui/coin.png",
    "gui/d_coin.png",
    "gui/d_wave_level.png",
    "gui/fast_time.png",
    "gui/g_area.png",
    "gui/g_area_press.png",
    "gui/g_big.png",
    "gui/g_big_press.png",
    "gui/g_time.png",
    "gui/g_time_press.png",
    "gui/heart.png",
    "gui/hp.png",
    "gui/hp_back.png",
    "gui/icons128.png",
    "gui/lock.png",
    "gui/m_remove.png",
    "gui/m_sell.png",
    "gui/m_upgrade.png",
    "gui/mine.png",
    "gui/pause.png",
    "gui/progress_bars.png",
    "gui/star.png",
    "gui/start_1.png",
    "gui/start_2.png",
    "gui/target.png",
    "gui/target_locked.png",
    "gui/target_move.png",
    "gui/win_content_bg.png",
    "gui/win_header_bg.png",
    "gui/turret_icons/t_laser.png",
    "gui/turret_icons/t_plasma.png",
    "gui/turret_icons/t_rocket.png",
    "gui/turret_icons/t_ray.png",
    "gui/turret_icons/t_flak.png",
    "gui/turret_icons/t_freeze.png",
    "tutorial_1.png",
    "tutorial_2.png",
    "tutorial_3.png",
    "tutorial_4.png",
    "tutorial_5.png",
};

class GuiPictureBuilt : public testing::TestWithParam<const char*> {};

// The threshold is just 1% of the whole picture, because thin signs and outlines leave most of
// their area clear. It catches blank output, not poor drawing.
TEST_P(GuiPictureBuilt, IsAPngWithSomethingDrawn) {
    auto pixels = loadPixels(GetParam());
    ASSERT_TRUE(pixels) << GetParam() << " is missing or not a PNG";
    EXPECT_GT(coverage(*pixels, {0, 0, pixels->width, pixels->height}), 0.01) << GetParam() << " is blank";
}

INSTANTIATE_TEST_SUITE_P(Gui, GuiPictureBuilt, testing::ValuesIn(kPictures));

// ---------------------------------------------------------------- regions the code cuts

struct CutCase {
    // Path below the asset folder. The text beside it serves only to identify the cell in
    // messages.
    const char* picture;
    const char* what;
    Region region;
};

// Cells that the game shows on their own: each must hold a drawing.
const CutCase kShownCells[] = {
    // icon sheet cells (128 x 128, by top-left corner)
    {"gui/icons128.png", "game-service sign", {0, 128, 128, 128}},
    {"gui/icons128.png", "leaderboard", {128, 128, 128, 128}},
    {"gui/icons128.png", "achievements", {384, 128, 128, 128}},
    {"gui/icons128.png", "visual effects on", {512, 128, 128, 128}},
    {"gui/icons128.png", "visual effects off", {128, 384, 128, 128}},
    {"gui/icons128.png", "sound on", {640, 0, 128, 128}},
    {"gui/icons128.png", "sound off", {512, 0, 128, 128}},
    {"gui/icons128.png", "music on", {0, 384, 128, 128}},
    {"gui/icons128.png", "music off", {0, 256, 128, 128}},
    {"gui/icons128.png", "close", {512, 256, 128, 128}},
    {"gui/icons128.png", "share, first network", {384, 384, 128, 128}},
    {"gui/icons128.png", "share, second network", {256, 384, 128, 128}},
    {"gui/icons128.png", "rate", {512, 384, 128, 128}},
    // paging arrows
    {"gui/btn_icons.png", "previous arrow", {212, 127, 25, 25}},
    {"gui/btn_icons.png", "next arrow", {235, 127, 25, 25}},
    // bar frames
    {"gui/progress_bars.png", "thick frame", {0, 0, 6, 6}},
    {"gui/progress_bars.png", "thin frame", {1, 7, 4, 4}},
};

// Nine-slice sources: the window regions and the 113 x 113 button backgrounds.
const CutCase kNineSlices[] = {
    {"gui/win_header_bg.png", "header region", {0, 0, 185, 92}},
    {"gui/win_content_bg.png", "panel region", {0, 0, 340, 148}},
    {"gui/g_area.png", "button region", {0, 0, 113, 113}},
    {"gui/g_area_press.png", "button region", {0, 0, 113, 113}},
};

// Gives reports a readable parameter, such as the sheet and the cell's name, instead of a byte
// dump.
void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.picture << " " << c.what;
}

class GuiCut : public testing::TestWithParam<CutCase> {};

// Checks bounds alone, for cells and nine-slice sources alike. What is drawn there is left to the
// tests that decode the pixels.
TEST_P(GuiCut, RegionLiesInsideThePicture) {
    const CutCase& c = GetParam();
    auto size = pngSize(c.picture);
    ASSERT_TRUE(size) << c.picture;
    EXPECT_TRUE(inside(c.region, *size)) << c.picture << " " << c.what << " (" << c.region.x << "," << c.region.y << " "
                                         << c.region.w << "x" << c.region.h << ") is outside " << size->width << "x"
                                         << size->height;
}

// The cell table also feeds GuiShownCell and the nine-slice table GuiNineSliceSource, so a new
// entry in either gets both its bounds and its content checked.
INSTANTIATE_TEST_SUITE_P(ShownCells, GuiCut, testing::ValuesIn(kShownCells));
INSTANTIATE_TEST_SUITE_P(NineSlices, GuiCut, testing::ValuesIn(kNineSlices));

class GuiShownCell : public testing::TestWithParam<CutCase> {};

TEST_P(GuiShownCell, HoldsADrawing) {
    const CutCase& c = GetParam();
    auto pixels = loadPixels(c.picture);
    ASSERT_TRUE(pixels) << c.picture;
    // Bounds come first, as a fatal check: coverage() would otherwise read past the pixel buffer.
    ASSERT_TRUE(inside(c.region, {pixels->width, pixels->height})) << c.picture << " " << c.what;
    // At 15%, a 128 x 128 cell needs at least 2458 visible pixels, a 25 x 25 arrow 94 and the 6 x
    // 6 frame 6.
    EXPECT_GT(coverage(*pixels, c.region), 0.15) << c.picture << " " << c.what << " is (nearly) empty";
}

INSTANTIATE_TEST_SUITE_P(Gui, GuiShownCell, testing::ValuesIn(kShownCells));

struct MinimumSize {
    const char* picture;
    int width, height;
};

// The sizes follow from the farthest cells above: 640 + 128 = 768 by 384 + 128 = 512 for the
// icons, and 235 + 25 = 260 by 127 + 25 = 152 for the arrows. A cell added beyond these needs a
// larger minimum.
const MinimumSize kExactOrLarger[] = {
    {"gui/icons128.png", 768, 512},
    {"gui/btn_icons.png", 260, 152},
};

TEST(GuiSheets, IconSheetsAreLargeEnoughForTheirGrids) {
    for (const auto& m : kExactOrLarger) {
        auto size = pngSize(m.picture);
        ASSERT_TRUE(size) << m.picture;
        EXPECT_GE(size->width, m.width) << m.picture;
        EXPECT_GE(size->height, m.height) << m.picture;
    }
}

// The region checks accept a larger picture, so the exact size is tested here. With extra pixels,
// the 113 x 113 region would no longer be the whole background.
TEST(GuiSheets, ButtonBackgroundsAre113Square) {
    for (const char* picture : {"gui/g_area.png", "gui/g_area_press.png"}) {
        auto size = pngSize(picture);
        ASSERT_TRUE(size) << picture;
        EXPECT_EQ(size->width, 113) << picture;
        EXPECT_EQ(size->height, 113) << picture;
    }
}

// The bar frames are tinted by the code, so their rims must be light and opaque; the frame's
// centre (what the cap insets stretch) must not be a bright rim colour.
struct FrameCase {
    const char* what;
    Region frame;
    // Given in picture coordinates like the frame, not relative to it, so moving a frame means
    // moving both.
    Region centre;
};

// The thick frame leaves a rim 2 pixels wide around its 2 x 2 centre, the thin one a rim of 1
// pixel.
const FrameCase kFrames[] = {
    {"thick", {0, 0, 6, 6}, {2, 2, 2, 2}},
    {"thin", {1, 7, 4, 4}, {2, 8, 2, 2}},
};

// Goes through each frame pixel by pixel and applies one of two opposite rules, depending on
// whether the pixel lies in the centre or on the rim.
TEST(GuiSheets, ProgressFramesHaveLightRims) {
    auto pixels = loadPixels("gui/progress_bars.png");
    ASSERT_TRUE(pixels);
    for (const auto& f : kFrames) {
        ASSERT_TRUE(inside(f.frame, {pixels->width, pixels->height})) << f.what;
        for (int y = f.frame.y; y < f.frame.y + f.frame.h; ++y) {
            for (int x = f.frame.x; x < f.frame.x + f.frame.w; ++x) {
                bool inCentre =
                    x >= f.centre.x && x < f.centre.x + f.centre.w && y >= f.centre.y && y < f.centre.y + f.centre.h;
                const std::uint8_t* px = pixels->at(x, y);
                if (inCentre) {
                    // The centre fails only when a pixel is both nearly opaque and light in all
                    // three colours. A transparent centre passes, and so does a dark one.
                    EXPECT_FALSE(px[3] > 200 && std::min({px[0], px[1], px[2]}) > 200)
                        << f.what << " frame centre pixel " << x << "," << y << " looks like rim";
                } else {
                    EXPECT_GE(px[3], 230) << f.what << " rim pixel " << x << "," << y << " is not opaque";
                    // The weakest channel decides, so a strongly coloured pixel fails just as a
                    // dark one does: (255, 255, 120) counts as 120.
                    EXPECT_GE(std::min({px[0], px[1], px[2]}), 200)
                        << f.what << " rim pixel " << x << "," << y << " is too dark to tint";
                }
            }
        }
    }
}

// A nine-slice stretches the middle third sideways: there each row must be one colour, or a
// stretched button or window shows smeared details.
class GuiNineSliceSource : public testing::TestWithParam<CutCase> {};

// Compares pixels along a row, never between rows, so a background may still shade from top to
// bottom.
TEST_P(GuiNineSliceSource, MiddleColumnIsUniformAlongEachRow) {
    const CutCase& c = GetParam();
    auto pixels = loadPixels(c.picture);
    ASSERT_TRUE(pixels) << c.picture;
    const Region& r = c.region;
    ASSERT_TRUE(inside(r, {pixels->width, pixels->height}));
    // One pixel is left out at each end of the middle third, so its borders are not tested. A
    // region 113 wide gives columns 38 to 74, and one 340 wide gives 114 to 225.
    int x0 = r.x + r.w / 3 + 1, x1 = r.x + (2 * r.w) / 3 - 1;
    for (int y = r.y; y < r.y + r.h; ++y) {
        // Each pixel is measured against the row's first one rather than its neighbour, so a slow
        // sideways gradient adds up and is caught.
        const std::uint8_t* first = pixels->at(x0, y);
        int worst = 0;
        for (int x = x0; x <= x1; ++x) {
            const std::uint8_t* px = pixels->at(x, y);
            // Alpha is compared as well, since a change in transparency would smear just like a
            // change of colour.
            for (int k = 0; k < 4; ++k) {
                worst = std::max(worst, std::abs(int(px[k]) - int(first[k])));
            }
        }
        // A small tolerance of 6 levels out of 255 per channel still passes as one colour.
        EXPECT_LE(worst, 6) << c.picture << " row " << y << " changes across the stretched middle";
    }
}

INSTANTIATE_TEST_SUITE_P(Gui, GuiNineSliceSource, testing::ValuesIn(kNineSlices));

// Pictures that replace one another on the same node (pressed looks) or overlay each other (a gauge
// over its track) must share a size.
struct PairCase {
    const char* a;
    const char* b;
};

// A shared picture ties several together: target.png appears in two pairs, so all three target
// pictures must have one size.
const PairCase kPairs[] = {
    {"gui/g_area.png", "gui/g_area_press.png"},  {"gui/g_big.png", "gui/g_big_press.png"},
    {"gui/g_time.png", "gui/g_time_press.png"},  {"gui/start_1.png", "gui/start_2.png"},
    {"gui/hp.png", "gui/hp_back.png"},           {"gui/bar1.png", "gui/bar1_back.png"},
    {"gui/target.png", "gui/target_locked.png"}, {"gui/target.png", "gui/target_move.png"},
};

void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.a << " / " << c.b;
}

class GuiPair : public testing::TestWithParam<PairCase> {};

// Both sizes must be known before they are compared, so a missing picture is reported as such and
// not as a mismatch.
TEST_P(GuiPair, SameSize) {
    auto a = pngSize(GetParam().a);
    auto b = pngSize(GetParam().b);
    ASSERT_TRUE(a && b) << GetParam().a << " / " << GetParam().b;
    EXPECT_EQ(a->width, b->width) << GetParam().a << " / " << GetParam().b;
    EXPECT_EQ(a->height, b->height) << GetParam().a << " / " << GetParam().b;
}

INSTANTIATE_TEST_SUITE_P(Gui, GuiPair, testing::ValuesIn(kPairs));

// ---------------------------------------------------------------- tutorial pages

// The tutorial window centres its picture and puts its buttons relative to the picture's size
// (pw, ph): lower right (0.5 pw - bw, -0.5 ph + bh), lower left (-0.5 pw + bw, ...), "To battle"
// (0.5 pw - 0.5 bw - 60, ...), lower centre (0, ...). Each button must lie on the picture and the
// two buttons of page 2 must not touch.
enum class Spot { LowerRight, LowerLeft, ToBattle, LowerCentre };

// Width and height use the same units as the picture's pixels, since buttonBox subtracts them
// directly from the picture's size.
struct ButtonSpec {
    Spot spot;
    double w, h;
};

struct TutorialCase {
    const char* picture;
    std::vector<ButtonSpec> buttons;
};

// These repeat the button sizes and places used by the window, so a change in its layout has to be
// made here too.
const TutorialCase kTutorials[] = {
    {"tutorial_1.png", {{Spot::LowerRight, 125, 75}}},
    {"tutorial_2.png", {{Spot::LowerLeft, 125, 75}, {Spot::LowerRight, 125, 75}}},
    {"tutorial_3.png", {{Spot::ToBattle, 175, 75}}},
    {"tutorial_4.png", {{Spot::LowerCentre, 125, 75}}},
    {"tutorial_5.png", {{Spot::LowerCentre, 125, 75}}},
};

// Measured from the picture's centre with y upwards, unlike Region.
// PictureIsOpaqueWhereTheButtonsGo converts between the two.
struct Box {
    double left, right, bottom, top;
};

// Finds the button's centre, then spreads half its size each way. On a 480 x 320 page, a 125 x 75
// button at the lower right is centred at (115, -85) and spans 52.5 to 177.5 across and -122.5 to
// -47.5 in height.
Box buttonBox(const ButtonSpec& b, double pw, double ph) {
    double cx = 0;
    switch (b.spot) {
        case Spot::LowerRight:
            // The centre sits a full button width in from the edge, which leaves a gap of half a
            // width. The lower left case mirrors it.
            cx = 0.5 * pw - b.w;
            break;
        case Spot::LowerLeft:
            cx = -0.5 * pw + b.w;
            break;
        case Spot::ToBattle:
            // Half the width cancels out at the right edge, so that edge stays 60 from the
            // picture's side whatever the button's width.
            cx = 0.5 * pw - 0.5 * b.w - 60;
            break;
        case Spot::LowerCentre:
            cx = 0;
            break;
    }
    // All spots share this height rule: the gap below a button is half its height.
    double cy = -0.5 * ph + b.h;
    return {cx - b.w / 2, cx + b.w / 2, cy - b.h / 2, cy + b.h / 2};
}

void PrintTo(const TutorialCase& c, std::ostream* os) {
    *os << c.picture;
}

class GuiTutorialPage : public testing::TestWithParam<TutorialCase> {};

// Repeats the window's placement for the real picture size, so a page redrawn too small fails here
// before a button hangs over its edge.
TEST_P(GuiTutorialPage, ButtonsSitOnThePicture) {
    const TutorialCase& t = GetParam();
    auto size = pngSize(t.picture);
    ASSERT_TRUE(size) << t.picture;
    // readable on a 1280-wide screen, where the window takes half the width
    EXPECT_GE(size->width, 480) << t.picture;
    EXPECT_GE(size->height, 320) << t.picture;
    double pw = size->width, ph = size->height;
    std::vector<Box> boxes;
    for (const auto& b : t.buttons) {
        Box box = buttonBox(b, pw, ph);
        // The picture reaches half its size to each side of the centre, so these four limits are
        // its edges.
        EXPECT_GE(box.left, -pw / 2) << t.picture;
        EXPECT_LE(box.right, pw / 2) << t.picture;
        EXPECT_GE(box.bottom, -ph / 2) << t.picture;
        EXPECT_LE(box.top, ph / 2) << t.picture;
        boxes.push_back(box);
    }
    // Visits each pair once; pages with one button skip the check.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            // Comparing left and right is enough because the buttons of a page have equal heights
            // and so share a row. Touching edges count as apart. On page 2 this needs a width of
            // at least 2 * 187.5 = 375.
            bool apart = boxes[i].right <= boxes[j].left || boxes[j].right <= boxes[i].left;
            EXPECT_TRUE(apart) << t.picture << ": buttons " << i << " and " << j << " overlap";
        }
    }
}

TEST_P(GuiTutorialPage, PictureIsOpaqueWhereTheButtonsGo) {
    // The page is the window's only background: the buttons must stand on the drawn panel, not on
    // see-through corners.
    const TutorialCase& t = GetParam();
    auto pixels = loadPixels(t.picture);
    ASSERT_TRUE(pixels) << t.picture;
    double pw = pixels->width, ph = pixels->height;
    for (const auto& b : t.buttons) {
        Box box = buttonBox(b, pw, ph);
        // Moves the origin to the top-left corner and flips y, so the box's top becomes the
        // region's y. On a 480 x 320 page the lower right button gives 292.5 and 207.5, cut to 292
        // and 207, with its size kept at 125 x 75.
        Region r{int(box.left + pw / 2), int(ph / 2 - box.top), int(b.w), int(b.h)};
        ASSERT_TRUE(inside(r, {pixels->width, pixels->height})) << t.picture;
        // The 2% allowance tolerates a few soft pixels: of the 9375 under a 125 x 75 button, at
        // most 187 may have an alpha of 128 or less.
        EXPECT_GT(coverage(*pixels, r), 0.98) << t.picture;
    }
}

// Runs both page tests on each tutorial picture, so a new page needs just one entry in the table.
INSTANTIATE_TEST_SUITE_P(Gui, GuiTutorialPage, testing::ValuesIn(kTutorials));

}  // namespace
