// The base, turret and cannon pictures, the background, the window icon and the plain white
// pictures: that they are built with the layout the game cuts (three frames side by side for
// heads and cannons, equal frames for every animation), that the base leaves room for the
// turret row, and that the drawings stay inside the frames the code cuts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "AssetTestSupport.h"

namespace {

using asset_test::assetPath;
using asset_test::loadPixels;
using asset_test::Pixels;
using asset_test::pngSize;

// Pixels of one frame of a sheet that are clearly drawn.
int solidPixels(const Pixels& p, int x0, int frameWidth) {
    int n = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = x0; x < x0 + frameWidth; ++x) {
            n += p.alpha(x, y) > 128;
        }
    }
    return n;
}

// Mean absolute difference of all channels between two frames of a sheet.
double frameDifference(const Pixels& p, int frameWidth, int a, int b) {
    long total = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < frameWidth; ++x) {
            const std::uint8_t* pa = p.at(a * frameWidth + x, y);
            const std::uint8_t* pb = p.at(b * frameWidth + x, y);
            for (int c = 0; c < 4; ++c) {
                total += std::abs(int(pa[c]) - int(pb[c]));
            }
        }
    }
    return double(total) / (double(frameWidth) * p.height);
}

// ---------------------------------------------------------------- the pictures and their sizes

struct PictureCase {
    std::string path;
    int frames;  // frames side by side; the code cuts the width into this many equal parts
    int minFrameW, maxFrameW, minH, maxH;
};

std::vector<PictureCase> headCases() {
    std::vector<PictureCase> cases;
    const struct {
        const char* kind;
        int levels;
    } kinds[] = {{"laser", 5}, {"plasma", 5}, {"rocket", 5}, {"ray", 3}, {"flak", 3}, {"freeze", 3}};
    for (const auto& k : kinds) {
        for (int level = 1; level <= k.levels; ++level) {
            cases.push_back(
                {"turrets/" + std::string(k.kind) + "_" + std::to_string(level) + ".png", 3, 76, 108, 96, 124});
        }
    }
    return cases;
}

std::vector<PictureCase> cannonCases() {
    std::vector<PictureCase> cases;
    const struct {
        const char* kind;
        int levels;
    } kinds[] = {{"laser", 5}, {"plasma", 5}, {"flak", 3}};
    for (const auto& k : kinds) {
        for (int level = 1; level <= k.levels; ++level) {
            cases.push_back(
                {"cannons/" + std::string(k.kind) + "_gun_" + std::to_string(level) + ".png", 3, 14, 30, 50, 74});
        }
    }
    return cases;
}

std::vector<PictureCase> allCases() {
    std::vector<PictureCase> cases = headCases();
    for (const auto& c : cannonCases()) {
        cases.push_back(c);
    }
    const PictureCase singles[] = {
        {"turrets/platform_1.png", 1, 100, 140, 50, 70},
        {"turrets/turret_radius.png", 1, 64, 512, 64, 512},
        {"base/base_part_1.png", 1, 300, 360, 360, 440},
        {"base/base_part_2_1.png", 1, 1000, 1200, 90, 130},
        {"base/base_part_3_1.png", 1, 64, 512, 36, 44},
        {"base/base_part_3_2.png", 1, 64, 512, 36, 44},
        {"base/light_top_1.png", 1, 12, 64, 12, 64},
        {"base/progector/progector_light1.png", 1, 120, 480, 60, 240},
        {"base/progector/progector_light3.png", 1, 120, 480, 60, 240},
        {"background_up.png", 1, 1920, 1920, 1080, 1080},
        {"window_icon.png", 1, 256, 256, 256, 256},
        {"rect.png", 1, 8, 8, 8, 8},
        {"pixel.png", 1, 2, 2, 2, 2},
    };
    for (const auto& c : singles) {
        cases.push_back(c);
    }
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        cases.push_back({"base/blue_light/bl_" + n + ".png", 1, 12, 64, 12, 64});
        cases.push_back({"base/round_light/rl_" + n + ".png", 1, 16, 80, 16, 80});
        cases.push_back({"base/screw/s" + n + ".png", 1, 16, 80, 8, 40});
    }
    for (int i = 1; i <= 7; ++i) {
        cases.push_back({"base/open/o" + std::to_string(i) + ".png", 1, 20, 60, 20, 60});
    }
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<PictureCase>& info) {
    std::string name;
    for (char c : info.param.path.substr(0, info.param.path.size() - 4)) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

class BaseTurretArtLayout : public ::testing::TestWithParam<PictureCase> {};

TEST_P(BaseTurretArtLayout, IsBuiltWithTheSizeTheGameCuts) {
    const PictureCase& c = GetParam();
    const auto size = pngSize(c.path);
    ASSERT_TRUE(size) << c.path << " is missing or not a PNG";
    EXPECT_EQ(size->width % c.frames, 0) << c.path << " is " << size->width << " wide, not " << c.frames
                                         << " equal frames";
    const int frameW = size->width / c.frames;
    EXPECT_GE(frameW, c.minFrameW) << c.path;
    EXPECT_LE(frameW, c.maxFrameW) << c.path;
    EXPECT_GE(size->height, c.minH) << c.path;
    EXPECT_LE(size->height, c.maxH) << c.path;
}

INSTANTIATE_TEST_SUITE_P(Pictures, BaseTurretArtLayout, ::testing::ValuesIn(allCases()), caseName);

// ---------------------------------------------------------------- three-frame sheets

std::vector<PictureCase> sheetCases() {
    std::vector<PictureCase> cases = headCases();
    for (const auto& c : cannonCases()) {
        cases.push_back(c);
    }
    return cases;
}

class BaseTurretArtSheets : public ::testing::TestWithParam<PictureCase> {};

// The code cuts each sheet into thirds: a drawing that runs over a cut would show a sliver of its
// neighbour frame at the edge of the sprite.
TEST_P(BaseTurretArtSheets, KeepTheCutsBetweenFramesClear) {
    const auto pixels = loadPixels(GetParam().path);
    ASSERT_TRUE(pixels) << GetParam().path;
    const int fw = pixels->width / 3;
    for (int frame = 0; frame < 3; ++frame) {
        for (int x : {frame * fw, frame * fw + fw - 1}) {
            int worst = 0;
            for (int y = 0; y < pixels->height; ++y) {
                worst = std::max(worst, pixels->alpha(x, y));
            }
            EXPECT_LE(worst, 12) << GetParam().path << ": column " << x << " of frame " << frame + 1 << " is drawn on";
        }
    }
}

// The two firing frames must show the shot (glow, recoil), not repeat the resting frame.
TEST_P(BaseTurretArtSheets, FiringFramesDifferFromTheRestingFrame) {
    const auto pixels = loadPixels(GetParam().path);
    ASSERT_TRUE(pixels) << GetParam().path;
    const int fw = pixels->width / 3;
    EXPECT_GT(frameDifference(*pixels, fw, 0, 1), 2.0) << GetParam().path;
    EXPECT_GT(frameDifference(*pixels, fw, 0, 2), 1.0) << GetParam().path;
}

// Heads and cannons stand on their bottom edge: the pivot and mount are at the bottom centre, so
// each resting frame must be drawn down to its bottom row and around its centre column.
TEST_P(BaseTurretArtSheets, StandOnTheirBottomCentre) {
    const auto pixels = loadPixels(GetParam().path);
    ASSERT_TRUE(pixels) << GetParam().path;
    const int fw = pixels->width / 3;
    EXPECT_GT(pixels->alpha(fw / 2, pixels->height - 1), 200) << GetParam().path;
    int solidInCentre = 0;
    for (int y = 0; y < pixels->height; ++y) {
        solidInCentre += pixels->alpha(fw / 2, y) > 200;
    }
    EXPECT_GT(solidInCentre, pixels->height / 3) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(Sheets, BaseTurretArtSheets, ::testing::ValuesIn(sheetCases()), caseName);

// ---------------------------------------------------------------- levels grow stronger

TEST(BaseTurretArt, EveryLevelLooksBiggerThanTheOneBefore) {
    const struct {
        const char* prefix;
        int levels;
    } series[] = {{"turrets/laser_", 5},     {"turrets/plasma_", 5},     {"turrets/rocket_", 5},
                  {"turrets/ray_", 3},       {"turrets/flak_", 3},       {"turrets/freeze_", 3},
                  {"cannons/laser_gun_", 5}, {"cannons/plasma_gun_", 5}, {"cannons/flak_gun_", 3}};
    for (const auto& s : series) {
        int previous = 0;
        for (int level = 1; level <= s.levels; ++level) {
            const std::string path = s.prefix + std::to_string(level) + ".png";
            const auto pixels = loadPixels(path);
            ASSERT_TRUE(pixels) << path;
            const int area = solidPixels(*pixels, 0, pixels->width / 3);
            EXPECT_GT(area, previous * 21 / 20) << path << " is not clearly bigger than the level before";
            previous = area;
        }
    }
}

// ---------------------------------------------------------------- animations

TEST(BaseTurretArt, AnimationFramesOfOneSequenceShareOneSize) {
    const struct {
        const char* prefix;
        int count;
    } sequences[] = {{"base/blue_light/bl_", 4}, {"base/round_light/rl_", 4}, {"base/screw/s", 4}, {"base/open/o", 7}};
    for (const auto& s : sequences) {
        const std::string first = std::string(s.prefix) + "1.png";
        const auto size0 = pngSize(first);
        ASSERT_TRUE(size0) << first;
        for (int i = 2; i <= s.count; ++i) {
            const std::string path = s.prefix + std::to_string(i) + ".png";
            const auto size = pngSize(path);
            ASSERT_TRUE(size) << path;
            EXPECT_EQ(size->width, size0->width) << path;
            EXPECT_EQ(size->height, size0->height) << path;
        }
    }
}

// Each frame of a looping light or hatch must be a new picture, or the animation stands still.
TEST(BaseTurretArt, NeighbouringAnimationFramesDiffer) {
    const struct {
        const char* prefix;
        int count;
    } sequences[] = {{"base/blue_light/bl_", 4}, {"base/round_light/rl_", 4}, {"base/screw/s", 4}, {"base/open/o", 4}};
    for (const auto& s : sequences) {
        for (int i = 1; i < s.count; ++i) {
            const auto a = loadPixels(s.prefix + std::to_string(i) + ".png");
            const auto b = loadPixels(s.prefix + std::to_string(i + 1) + ".png");
            ASSERT_TRUE(a && b) << s.prefix << i;
            ASSERT_EQ(a->rgba.size(), b->rgba.size()) << s.prefix << i;
            long diff = 0;
            for (std::size_t k = 0; k < a->rgba.size(); ++k) {
                diff += std::abs(int(a->rgba[k]) - int(b->rgba[k]));
            }
            EXPECT_GT(diff, long(a->rgba.size())) << s.prefix << i << " and " << i + 1 << " look the same";
        }
    }
}

// The hatch opens over o1 to o4 and closes over o5 to o7: the doorway shows more of the lit bay
// while opening, less while closing, and the last frame is nearly shut again.
TEST(BaseTurretArt, HatchOpensThenCloses) {
    std::vector<double> light;
    for (int i = 1; i <= 7; ++i) {
        const auto p = loadPixels("base/open/o" + std::to_string(i) + ".png");
        ASSERT_TRUE(p) << i;
        double sum = 0;
        for (int y = 0; y < p->height; ++y) {
            for (int x = 0; x < p->width; ++x) {
                const std::uint8_t* px = p->at(x, y);
                sum += (px[0] + px[1] + px[2]) * px[3] / 255.0;
            }
        }
        light.push_back(sum);
    }
    EXPECT_LT(light[0], light[1]);
    EXPECT_LT(light[1], light[2]);
    EXPECT_LT(light[2], light[3]);
    EXPECT_GT(light[3], light[4]);
    EXPECT_GT(light[4], light[5]);
    EXPECT_GT(light[5], light[6]);
    EXPECT_LT(light[6], light[2]);
}

// ---------------------------------------------------------------- the base and the turret row

// The building stands on the left end of the platform, at the platform's scale; the first turret
// slot is at 0.335 of the platform's width and its platform spreads half its width to the left, at
// the level scale (8 % of the screen width per ship_1 width). Nothing of the building may reach it.
TEST(BaseTurretArt, BuildingLeavesRoomForTheFirstTurret) {
    const auto building = loadPixels("base/base_part_1.png");
    const auto deck = pngSize("base/base_part_2_1.png");
    const auto platform = pngSize("turrets/platform_1.png");
    ASSERT_TRUE(building && deck && platform);
    const auto ship = pngSize("enemies/ship_1.png");
    const double shipWidth = ship ? ship->width : 128.0;  // the reference width of the first ship
    int rightmost = 0;
    for (int y = 0; y < building->height; ++y) {
        for (int x = building->width - 1; x > rightmost; --x) {
            if (building->alpha(x, y) > 24) {
                rightmost = x;
                break;
            }
        }
    }
    // In fractions of the screen width.
    const double baseScale = 0.8625 / deck->width;
    const double buildingRight = (rightmost + 1) * baseScale;
    const double firstSlot = 0.335 * deck->width * baseScale;
    const double platformLeft = firstSlot - platform->width / 2.0 * 0.08 / shipWidth;
    EXPECT_LT(buildingRight, platformLeft) << "the building reaches x = " << rightmost;
}

// Two hatches sit 0.045 of the platform's width apart, so each must be narrower than that.
TEST(BaseTurretArt, HatchesDoNotOverlap) {
    const auto deck = pngSize("base/base_part_2_1.png");
    const auto hatch = pngSize("base/open/o1.png");
    ASSERT_TRUE(deck && hatch);
    EXPECT_LE(hatch->width, 0.045 * deck->width);
}

// The floor strip shows only when the platform and the building together fit the screen height;
// they must fit even on a 21:9 screen.
TEST(BaseTurretArt, BaseFitsUnderWideScreens) {
    const auto deck = pngSize("base/base_part_2_1.png");
    const auto building = pngSize("base/base_part_1.png");
    ASSERT_TRUE(deck && building);
    const double widthOverHeight = 21.0 / 9.0;
    const double heightShare = (deck->height + building->height) * 0.8625 / deck->width * widthOverHeight;
    EXPECT_LE(heightShare, 1.0);
}

// The floor strip tiles: the tile's two edges meet without a seam, and the first piece ends the
// way a tile begins.
TEST(BaseTurretArt, FloorStripTilesWithoutSeams) {
    const auto first = loadPixels("base/base_part_3_1.png");
    const auto tile = loadPixels("base/base_part_3_2.png");
    ASSERT_TRUE(first && tile);
    ASSERT_EQ(first->height, tile->height);
    auto seam = [](const Pixels& left, const Pixels& right) {
        long diff = 0;
        for (int y = 0; y < left.height; ++y) {
            const std::uint8_t* a = left.at(left.width - 1, y);
            const std::uint8_t* b = right.at(0, y);
            for (int c = 0; c < 4; ++c) {
                diff += std::abs(int(a[c]) - int(b[c]));
            }
        }
        return double(diff) / (left.height * 4);
    };
    EXPECT_LT(seam(*tile, *tile), 12.0);
    EXPECT_LT(seam(*first, *tile), 12.0);
}

// ---------------------------------------------------------------- lights, background, plain pictures

// Glows and beams are laid over the base: they must stay see-through.
TEST(BaseTurretArt, LightBeamsAndRangeMarkerAreTranslucent) {
    for (const char* path :
         {"base/progector/progector_light1.png", "base/progector/progector_light3.png", "turrets/turret_radius.png"}) {
        const auto p = loadPixels(path);
        ASSERT_TRUE(p) << path;
        int worst = 0;
        for (int y = 0; y < p->height; ++y) {
            for (int x = 0; x < p->width; ++x) {
                worst = std::max(worst, p->alpha(x, y));
            }
        }
        EXPECT_LT(worst, 250) << path;
        EXPECT_GT(worst, 40) << path << " is invisible";
    }
}

// The background covers the whole window behind everything: no pixel of it may be see-through.
TEST(BaseTurretArt, BackgroundIsOpaque) {
    const auto p = loadPixels("background_up.png");
    ASSERT_TRUE(p);
    for (int y = 0; y < p->height; y += 7) {
        for (int x = 0; x < p->width; x += 7) {
            ASSERT_EQ(p->alpha(x, y), 255) << "at " << x << "," << y;
        }
    }
}

// rect.png and pixel.png are tinted by the game, so they must be plain opaque white.
TEST(BaseTurretArt, PlainPicturesArePureWhite) {
    for (const char* path : {"rect.png", "pixel.png"}) {
        const auto p = loadPixels(path);
        ASSERT_TRUE(p) << path;
        for (int y = 0; y < p->height; ++y) {
            for (int x = 0; x < p->width; ++x) {
                const std::uint8_t* px = p->at(x, y);
                EXPECT_TRUE(px[0] == 255 && px[1] == 255 && px[2] == 255 && px[3] == 255)
                    << path << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace
