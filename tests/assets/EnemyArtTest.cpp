// The enemy fleet and everything that flies or bursts around it: every
// picture is built, has the layout the game cuts it into, keeps clean
// borders between its frames, and the hull sheets really flash when hit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "AssetTestSupport.h"

namespace {

using asset_test::loadPixels;
using asset_test::Pixels;

// How the game cuts a picture.
enum class Cut {
    Hull,       // three frames stacked top to bottom: normal, two hit flashes
    TwoFrames,  // two animation frames side by side
    Bands,      // four equal horizontal bands, top to bottom
    TopThird,   // only the top third is shown
    Whole,      // one whole picture
};

struct ArtCase {
    std::string path;
    Cut cut;
    // Bounds of one frame's width, in pixels.
    int minFrameWidth;
    int maxFrameWidth;
};

std::ostream& operator<<(std::ostream& out, const ArtCase& c) {
    return out << c.path;
}

std::vector<ArtCase> allCases() {
    std::vector<ArtCase> cases;
    auto numbered = [&](const std::string& prefix, int first, int last, const std::string& suffix, Cut cut, int lo,
                        int hi) {
        for (int n = first; n <= last; ++n) {
            cases.push_back({prefix + std::to_string(n) + suffix, cut, lo, hi});
        }
    };
    numbered("enemies/ship_", 1, 12, ".png", Cut::Hull, 100, 200);         // assault ships
    numbered("enemies/ship_", 13, 15, ".png", Cut::Hull, 280, 360);        // bosses
    numbered("enemies/ship_", 13, 15, "_rocket.png", Cut::Hull, 64, 100);  // boss rockets
    numbered("projectiles/laser_", 1, 5, ".png", Cut::TwoFrames, 8, 24);
    numbered("projectiles/plasma_ball_", 1, 5, ".png", Cut::TwoFrames, 24, 56);
    numbered("projectiles/rocket_", 1, 3, ".png", Cut::TwoFrames, 10, 28);
    numbered("explosions/exp_", 1, 8, ".png", Cut::Whole, 64, 256);
    numbered("explosions/freeze_", 1, 4, ".png", Cut::Whole, 64, 256);
    cases.push_back({"projectiles/flak.png", Cut::TwoFrames, 12, 48});
    cases.push_back({"projectiles/freeze_wave.png", Cut::TwoFrames, 16, 64});
    cases.push_back({"bomb.png", Cut::TwoFrames, 16, 64});
    cases.push_back({"mines.png", Cut::TwoFrames, 24, 96});
    cases.push_back({"engine_bubbles.png", Cut::Bands, 16, 128});
    cases.push_back({"ship_flame.png", Cut::TopThird, 16, 96});
    cases.push_back({"particleTexture.png", Cut::Whole, 8, 64});
    cases.push_back({"particleTexture_transparent.png", Cut::Whole, 8, 64});
    cases.push_back({"bg/l1.png", Cut::Whole, 32, 512});
    cases.push_back({"bg/fish/red.png", Cut::Whole, 16, 128});
    cases.push_back({"bg/fish/yellow1.png", Cut::Whole, 16, 128});
    cases.push_back({"bg/fish/yellow2_small.png", Cut::Whole, 16, 128});
    return cases;
}

// The strongest alpha along a row or column segment.
int rowAlpha(const Pixels& p, int y) {
    int most = 0;
    for (int x = 0; x < p.width; ++x) {
        most = std::max(most, p.alpha(x, y));
    }
    return most;
}

int columnAlpha(const Pixels& p, int x) {
    int most = 0;
    for (int y = 0; y < p.height; ++y) {
        most = std::max(most, p.alpha(x, y));
    }
    return most;
}

// Average brightness of the visible pixels of the band [y0, y1), and how many there are.
double meanBrightness(const Pixels& p, int y0, int y1, int* visible) {
    double sum = 0;
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const std::uint8_t* px = p.at(x, y);
            if (px[3] > 128) {
                sum += 0.3 * px[0] + 0.59 * px[1] + 0.11 * px[2];
                ++count;
            }
        }
    }
    *visible = count;
    return count ? sum / count : 0.0;
}

// Alpha this faint is invisible even after texture filtering.
constexpr int kClear = 8;

std::vector<ArtCase> multiFrameCases() {
    std::vector<ArtCase> cases;
    for (const ArtCase& c : allCases()) {
        if (c.cut == Cut::Hull || c.cut == Cut::TwoFrames || c.cut == Cut::Bands) {
            cases.push_back(c);
        }
    }
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<ArtCase>& param) {
    std::string name = param.param.path;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return name;
}

class EnemyArtLayout : public ::testing::TestWithParam<ArtCase> {};

TEST_P(EnemyArtLayout, HasTheLayoutTheGameCuts) {
    const ArtCase& c = GetParam();
    const auto size = asset_test::pngSize(c.path);
    ASSERT_TRUE(size.has_value()) << c.path << " was not built";
    int frameWidth = size->width;
    switch (c.cut) {
        case Cut::Hull:
            EXPECT_EQ(size->height % 3, 0) << c.path << " must split into three equal frames";
            break;
        case Cut::TwoFrames:
            EXPECT_EQ(size->width % 2, 0) << c.path << " must split into two equal frames";
            frameWidth = size->width / 2;
            break;
        case Cut::Bands:
            EXPECT_EQ(size->height % 4, 0) << c.path << " must split into four equal bands";
            break;
        case Cut::TopThird:
            EXPECT_EQ(size->height % 3, 0) << c.path << " is shown by its top third";
            break;
        case Cut::Whole:
            break;
    }
    EXPECT_GE(frameWidth, c.minFrameWidth) << c.path;
    EXPECT_LE(frameWidth, c.maxFrameWidth) << c.path;
}

INSTANTIATE_TEST_SUITE_P(Pictures, EnemyArtLayout, ::testing::ValuesIn(allCases()), caseName);

// Texture filtering samples across frame borders: a frame drawn up to its
// edge shows a sliver of its neighbour. Every frame keeps a clear border row
// or column where it meets another frame.
class EnemyArtFrames : public ::testing::TestWithParam<ArtCase> {};

TEST_P(EnemyArtFrames, KeepClearBordersBetweenThem) {
    const ArtCase& c = GetParam();
    const auto pixels = loadPixels(c.path);
    ASSERT_TRUE(pixels.has_value()) << c.path;
    if (c.cut == Cut::TwoFrames) {
        const int half = pixels->width / 2;
        EXPECT_LE(columnAlpha(*pixels, half - 1), kClear) << c.path << ": frame 1 touches frame 2";
        EXPECT_LE(columnAlpha(*pixels, half), kClear) << c.path << ": frame 2 touches frame 1";
        return;
    }
    const int frames = c.cut == Cut::Hull ? 3 : 4;
    const int band = pixels->height / frames;
    for (int f = 1; f < frames; ++f) {
        EXPECT_LE(rowAlpha(*pixels, f * band - 1), kClear) << c.path << ": frame " << f << " touches the next";
        EXPECT_LE(rowAlpha(*pixels, f * band), kClear) << c.path << ": frame " << f + 1 << " touches the previous";
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, EnemyArtFrames, ::testing::ValuesIn(multiFrameCases()), caseName);

TEST(EnemyArt, FirstShipSetsTheLevelScale) {
    // The level scale divides by this width, so the whole field's proportions hang on it.
    const auto size = asset_test::pngSize("enemies/ship_1.png");
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 128);
    EXPECT_EQ(size->height, 192);
}

TEST(EnemyArt, HitFlashesAreBrighterThanTheNormalFrame) {
    std::vector<std::string> hulls;
    for (int n = 1; n <= 15; ++n) {
        hulls.push_back("enemies/ship_" + std::to_string(n) + ".png");
    }
    for (int n = 13; n <= 15; ++n) {
        hulls.push_back("enemies/ship_" + std::to_string(n) + "_rocket.png");
    }
    for (const std::string& hull : hulls) {
        const auto pixels = loadPixels(hull);
        ASSERT_TRUE(pixels.has_value()) << hull;
        const int band = pixels->height / 3;
        int visible[3];
        double brightness[3];
        for (int f = 0; f < 3; ++f) {
            brightness[f] = meanBrightness(*pixels, f * band, (f + 1) * band, &visible[f]);
        }
        EXPECT_GT(visible[0], pixels->width * band / 10) << hull << ": the normal frame is nearly empty";
        // The flashes light up the same ship, not a different silhouette.
        EXPECT_NEAR(visible[1], visible[0], visible[0] / 50 + 1) << hull;
        EXPECT_NEAR(visible[2], visible[0], visible[0] / 50 + 1) << hull;
        EXPECT_GT(brightness[1], brightness[0] + 20) << hull << ": frame 2 does not read as a hit";
        EXPECT_GT(brightness[2], brightness[0] + 10) << hull << ": frame 3 does not read as a hit";
    }
}

TEST(EnemyArt, ExplosionFramesShareOneSquareSize) {
    // The explosion and frost animations swap whole textures, so every frame must match the first.
    struct Sequence {
        const char* prefix;
        int frames;
    };
    for (const Sequence& seq : {Sequence{"explosions/exp_", 8}, Sequence{"explosions/freeze_", 4}}) {
        const auto first = asset_test::pngSize(std::string(seq.prefix) + "1.png");
        ASSERT_TRUE(first.has_value()) << seq.prefix;
        EXPECT_EQ(first->width, first->height) << seq.prefix;
        for (int n = 2; n <= seq.frames; ++n) {
            const std::string path = std::string(seq.prefix) + std::to_string(n) + ".png";
            const auto size = asset_test::pngSize(path);
            ASSERT_TRUE(size.has_value()) << path;
            EXPECT_EQ(size->width, first->width) << path;
            EXPECT_EQ(size->height, first->height) << path;
        }
    }
}

TEST(EnemyArt, BeamBoltsCutCleanlyIntoTheirMiddleHalf) {
    // Beams show (0, H/4, W/2, H/2) of laser_1..3: the cut must land on whole pixels
    // and the bolt must run unbroken through it, so it stretches into a ray.
    for (int n = 1; n <= 3; ++n) {
        const std::string path = "projectiles/laser_" + std::to_string(n) + ".png";
        const auto pixels = loadPixels(path);
        ASSERT_TRUE(pixels.has_value()) << path;
        EXPECT_EQ(pixels->height % 4, 0) << path;
        const int cx = pixels->width / 4;
        for (int y = pixels->height / 4; y < pixels->height * 3 / 4; ++y) {
            EXPECT_GT(pixels->alpha(cx, y), 200) << path << " has a gap at row " << y;
        }
    }
}

TEST(EnemyArt, ParticleDotsFadeOutFromTheirCentre) {
    const auto dot = loadPixels("particleTexture.png");
    const auto faint = loadPixels("particleTexture_transparent.png");
    ASSERT_TRUE(dot.has_value());
    ASSERT_TRUE(faint.has_value());
    for (const Pixels* p : {&*dot, &*faint}) {
        const int cx = p->width / 2;
        const int cy = p->height / 2;
        EXPECT_GT(p->alpha(cx, cy), p->alpha(cx / 2, cy));
        EXPECT_LE(p->alpha(0, 0), kClear);
        EXPECT_LE(rowAlpha(*p, 0), kClear);
        // White, so the particle systems can tint it.
        EXPECT_GE(p->at(cx, cy)[0], 250);
        EXPECT_GE(p->at(cx, cy)[1], 250);
        EXPECT_GE(p->at(cx, cy)[2], 250);
    }
    EXPECT_LT(faint->alpha(faint->width / 2, faint->height / 2), dot->alpha(dot->width / 2, dot->height / 2) * 2 / 3);
}

}  // namespace
