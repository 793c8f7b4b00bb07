// Bitmap-font labels: layout follows the glyphs' advances, offsets and
// kerning; lines stack and align; the drawn quads carry the right page
// rectangles and the label's tint; missing glyphs and fonts never crash.
//
// The fixture font fonts/tiny.fnt: lineHeight 10, base 8, one 64x32 page.
//   glyph  rect (x y w h)  xoffset yoffset xadvance
//   ' '    0  0 0 0        0       8       4
//   A      0  0 6 8        0       2       7
//   B      8  0 5 8        1       2       6
//   V      16 0 7 8        0       2       7
//   g      24 0 5 10       0       4       6
//   i      32 0 2 8        1       2       3
//   é      40 0 5 10       0       0       6
//   kerning A,V -2 and V,A -1

#include "engine/BitmapFont.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "RecordingRenderer.h"

using engine::LabelBMFont;
using engine::Rect;
using engine::TextAlignment;

namespace {

std::string testDataDirectory() {
    return (std::filesystem::path(__FILE__).parent_path() / "data").string();
}

const char* const kTiny = "fonts/tiny.fnt";

class LabelTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedSearchPaths = engine::FileUtils::instance().searchPaths();
        engine::FileUtils::instance().addSearchPath(testDataDirectory());
        engine::BitmapFont::purgeCache();
        engine::setLogSink([this](const std::string& line) { logged.push_back(line); });
        scene = runScene();
        engine::Director::instance().setRenderer(&renderer);
    }
    void TearDown() override {
        engine::Director::instance().setRenderer(nullptr);
        engine::BitmapFont::purgeCache();
        engine::setLogSink(nullptr);
        engine::FileUtils::instance().clearSearchPaths();
        for (const std::string& path : savedSearchPaths) {
            engine::FileUtils::instance().addSearchPath(path);
        }
        EngineTest::TearDown();
    }

    // A label with its bottom-left corner at the scene's origin, so node
    // space and scene space agree.
    LabelBMFont* placed(const std::string& text, float width = 0, TextAlignment alignment = TextAlignment::Left,
                        const char* font = kTiny) {
        LabelBMFont* label = LabelBMFont::create(text, font, width, alignment);
        label->setAnchorPoint({0, 0});
        label->setPosition(0, 0);
        scene->addChild(label);
        return label;
    }

    const std::vector<RecordedQuad>& drawFrame() {
        frames(1);
        return renderer.quads;
    }

    static Rect bounds(const RecordedQuad& quad) {
        return {quad.minX(), quad.minY(), quad.maxX() - quad.minX(), quad.maxY() - quad.minY()};
    }

    std::vector<std::string> savedSearchPaths;
    std::vector<std::string> logged;
    engine::Scene* scene = nullptr;
    RecordingRenderer renderer;
};

TEST_F(LabelTest, SizeFollowsAdvancesKerningAndLines) {
    struct Row {
        const char* text;
        float width;
        std::size_t lines;
        std::size_t quads;
    };
    const std::vector<Row> rows = {
        {"A", 7, 1, 1},
        {"AB", 13, 1, 2},
        {"AV", 7 - 2 + 7, 1, 2},
        {"VA", 7 - 1 + 7, 1, 2},
        {"AVA", 7 - 2 + 7 - 1 + 7, 1, 3},
        {"A B", 7 + 4 + 6, 1, 2},  // the space moves the pen and draws nothing
        {"AXB", 13, 1, 2},         // X is not in the font
        {"AXV", 7 - 2 + 7, 1, 2},  // kerning reaches across a missing glyph
        {"XYZ", 0, 1, 0},          // nothing the font has, still a line
        {"\xC3\xA9"
         "A",
         6 + 7, 1, 2},       // é, two bytes of UTF-8
        {"A\xC3", 7, 1, 1},  // a cut-off UTF-8 sequence is dropped
        {"\xED\xA0\x80"
         "A",
         7, 1, 1},  // an encoded surrogate is not a character
        {"A\nAVA", 18, 2, 4},
        {"AVA\nA\nAB", 18, 3, 6},
        {"A\n", 7, 2, 1},
        {"\n\n", 0, 3, 0},
        {"", 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(std::string(row.text)));
        LabelBMFont* label = placed(row.text);
        EXPECT_EQ(label->lineWidth(row.text), row.width);
        EXPECT_EQ(label->contentSize(), engine::Size(row.width, 10.0f * float(row.lines)));
        EXPECT_EQ(label->lineCount(), row.lines);
        EXPECT_EQ(drawFrame().size(), row.quads);
        label->removeFromParent();
    }
}

TEST_F(LabelTest, EachGlyphDrawsItsPageRectangleAtItsOffsets) {
    struct Row {
        const char* text;
        Rect page;  // pixels on the 64x32 page, top left origin
        float xOffset, yOffset;
    };
    const std::vector<Row> rows = {
        {"A", {0, 0, 6, 8}, 0, 2},   {"B", {8, 0, 5, 8}, 1, 2},  {"V", {16, 0, 7, 8}, 0, 2},
        {"g", {24, 0, 5, 10}, 0, 4}, {"i", {32, 0, 2, 8}, 1, 2}, {"\xC3\xA9", {40, 0, 5, 10}, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        LabelBMFont* label = placed(row.text);
        const auto& quads = drawFrame();
        ASSERT_EQ(quads.size(), 1u);
        const RecordedQuad& quad = quads[0];
        EXPECT_EQ(quad.texture, label->font()->page(0));
        EXPECT_EQ(quad.texture->path(), "fonts/tiny.png");
        // The line's top is the label's top (one line, 10 high); yoffset hangs the glyph from it.
        EXPECT_EQ(bounds(quad), Rect(row.xOffset, 10 - row.yOffset - row.page.size.height, row.page.size.width,
                                     row.page.size.height));
        // Bottom-left, bottom-right, top-right, top-left; v runs down from the page's top.
        const float u0 = row.page.minX() / 64, u1 = row.page.maxX() / 64;
        const float vTop = row.page.minY() / 32, vBottom = row.page.maxY() / 32;
        const float us[4] = {u0, u1, u1, u0};
        const float vs[4] = {vBottom, vBottom, vTop, vTop};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(quad.corners[i].u, us[i]) << "corner " << i;
            EXPECT_FLOAT_EQ(quad.corners[i].v, vs[i]) << "corner " << i;
        }
        EXPECT_LT(quad.corners[0].y, quad.corners[3].y);
        EXPECT_LT(quad.corners[0].x, quad.corners[1].x);
        label->removeFromParent();
    }
}

TEST_F(LabelTest, GlyphsFollowThePenAndLinesStackDownwards) {
    placed("AVg\ni");
    const auto& quads = drawFrame();
    ASSERT_EQ(quads.size(), 4u);
    // First line: its top at y = 20. A at pen 0, V at 7 - 2, g at 5 + 7.
    EXPECT_EQ(bounds(quads[0]), Rect(0, 20 - 2 - 8, 6, 8));
    EXPECT_EQ(bounds(quads[1]), Rect(5, 20 - 2 - 8, 7, 8));
    EXPECT_EQ(bounds(quads[2]), Rect(12, 20 - 4 - 10, 5, 10));
    // Second line: one line height lower, the pen back at the left.
    EXPECT_EQ(bounds(quads[3]), Rect(1, 10 - 2 - 8, 2, 8));
}

TEST_F(LabelTest, ShortLinesAlignUnderLongOnes) {
    // "AVA" advances 18, "A" advances 7; the widest line or the given width
    // is the block each line aligns within. Centring rounds down to whole points.
    struct Row {
        TextAlignment alignment;
        float width;
        float longLineX, shortLineX, blockWidth;
    };
    const std::vector<Row> rows = {
        {TextAlignment::Left, 0, 0, 0, 18},
        {TextAlignment::Center, 0, 0, 5, 18},  // (18 - 7) / 2 = 5.5
        {TextAlignment::Right, 0, 0, 11, 18},
        {TextAlignment::Left, 30, 0, 0, 30},
        {TextAlignment::Center, 30, 6, 11, 30},  // (30 - 7) / 2 = 11.5
        {TextAlignment::Right, 30, 12, 23, 30},
        {TextAlignment::Right, 10, 0, 11, 18},  // a narrower width never squeezes the widest line
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "alignment " << int(row.alignment) << " width " << row.width);
        LabelBMFont* label = placed("AVA\nA", row.width, row.alignment);
        EXPECT_EQ(label->contentSize(), engine::Size(row.blockWidth, 20));
        const auto& quads = drawFrame();
        ASSERT_EQ(quads.size(), 4u);
        EXPECT_EQ(quads[0].minX(), row.longLineX);
        EXPECT_EQ(quads[3].minX(), row.shortLineX);
        label->removeFromParent();
    }
}

TEST_F(LabelTest, ChangingTheTextAlignmentOrWidthLaysItOutAgain) {
    LabelBMFont* label = placed("A");
    EXPECT_EQ(drawFrame().size(), 1u);

    label->setString("AB\nA");
    EXPECT_EQ(label->getString(), "AB\nA");
    EXPECT_EQ(label->contentSize(), engine::Size(13, 20));
    ASSERT_EQ(drawFrame().size(), 3u);
    EXPECT_EQ(renderer.quads[2].minX(), 0);

    label->setAlignment(TextAlignment::Right);
    ASSERT_EQ(drawFrame().size(), 3u);
    EXPECT_EQ(renderer.quads[2].minX(), 13 - 7);

    label->setWidth(40);
    EXPECT_EQ(label->contentSize(), engine::Size(40, 20));
    ASSERT_EQ(drawFrame().size(), 3u);
    EXPECT_EQ(renderer.quads[2].minX(), 40 - 7);

    label->setString("");
    EXPECT_EQ(label->contentSize().height, 0);
    EXPECT_EQ(label->lineCount(), 0u);
    EXPECT_TRUE(drawFrame().empty());
}

TEST_F(LabelTest, DrawingGoesThroughTheNodeTransformAroundTheCentre) {
    LabelBMFont* label = LabelBMFont::create("A", kTiny);
    EXPECT_EQ(label->anchorPoint(), engine::Vec2(0.5f, 0.5f));
    label->setPosition(100, 50);
    label->setScale(2);
    scene->addChild(label);
    const auto& quads = drawFrame();
    ASSERT_EQ(quads.size(), 1u);
    // The block is 7 x 10, so its centre (3.5, 5) lands on (100, 50); A covers x 0..6, y 0..8.
    EXPECT_EQ(bounds(quads[0]), Rect(100 - 3.5f * 2, 50 - 5 * 2, 6 * 2, 8 * 2));
}

TEST_F(LabelTest, ColourAndOpacityTintEveryVertex) {
    LabelBMFont* label = placed("AB\nV");
    label->setColor({200, 100, 50});
    label->setOpacity(128);
    const auto& quads = drawFrame();
    ASSERT_EQ(quads.size(), 3u);
    for (const RecordedQuad& quad : quads) {
        for (const engine::Vertex& v : quad.corners) {
            EXPECT_EQ(v.r, 200);
            EXPECT_EQ(v.g, 100);
            EXPECT_EQ(v.b, 50);
            EXPECT_EQ(v.a, 128);
        }
    }
}

TEST_F(LabelTest, GlyphsOnTheirOwnPagesDrawWithThatPage) {
    placed("AB", 0, TextAlignment::Left, "fonts/tiny2.fnt");
    const auto& quads = drawFrame();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].texture->path(), "fonts/tiny.png");
    EXPECT_EQ(quads[1].texture->path(), "fonts/tiny_1.png");
    // B sits at (8, 16) on its page; lineHeight 12 puts the line's top at 12.
    EXPECT_FLOAT_EQ(quads[1].corners[3].v, 16.0f / 32);
    EXPECT_FLOAT_EQ(quads[1].corners[0].v, 24.0f / 32);
    EXPECT_EQ(bounds(quads[1]), Rect(7 + 1, 12 - 2 - 8, 5, 8));
}

TEST_F(LabelTest, AFontThatCannotLoadLeavesAnEmptyLabelAndOneMessage) {
    LabelBMFont* first = placed("Hello", 0, TextAlignment::Left, "fonts/absent.fnt");
    LabelBMFont* second = placed("Again", 0, TextAlignment::Center, "fonts/absent.fnt");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->font(), nullptr);
    EXPECT_EQ(first->contentSize(), engine::Size(0, 0));
    EXPECT_EQ(first->lineWidth("Hello"), 0);
    first->setString("Changed\ntext");
    first->setAlignment(TextAlignment::Right);
    EXPECT_TRUE(drawFrame().empty());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("fonts/absent.fnt"), std::string::npos) << logged[0];
}

TEST_F(LabelTest, ALabelKeepsItsFontAfterTheCacheIsPurged) {
    placed("AB");
    engine::BitmapFont::purgeCache();
    engine::TextureCache::instance().removeAllTextures();
    const auto& quads = drawFrame();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].texture->pixelsWide(), 64);
}

}  // namespace
