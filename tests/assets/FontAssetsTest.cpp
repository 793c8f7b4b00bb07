// The three bitmap fonts: their text descriptions agree with their pages,
// cover printable ASCII, keep every glyph inside clean padding, and the glow
// variant lays text out exactly like the plain one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "AssetTestSupport.h"

namespace {

using asset_test::Pixels;

// One line of a .fnt file: its tag ("char", "common", ...) and key=value pairs.
struct FntLine {
    std::string tag;
    // Values stay as text; a key repeated on one line keeps its last value, because parseLine
    // assigns over the earlier one.
    std::map<std::string, std::string> values;

    bool has(const std::string& key) const { return values.count(key) != 0; }
    // A missing key gives -99999 rather than 0, so lower-bound checks such as lineHeight >=
    // nominal size fail instead of passing on a plausible number. Text that doesn't start with a
    // number reads as 0, and reading stops at the first non-digit, so "4,3,2,1" gives 4.
    int num(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? -99999 : std::atoi(it->second.c_str());
    }
};

// Lines grouped by tag, in file order. Even the sections expected once are vectors, so SetUp can
// tell a missing or repeated header from a single one.
struct Font {
    bool loaded = false;
    std::vector<FntLine> info, common, pages, charsHeader, chars, kerningsHeader, kernings;
};

// Walks the line with one cursor, taking a key up to '=' and then its value. For example, "char
// id=65 x=10" gives tag "char" and values id -> "65", x -> "10". A line without a space becomes a
// bare tag with no values.
FntLine parseLine(const std::string& text) {
    FntLine line;
    std::size_t at = text.find(' ');
    line.tag = text.substr(0, at);
    while (at != std::string::npos && at < text.size()) {
        at = text.find_first_not_of(' ', at);
        if (at == std::string::npos) {
            break;
        }
        // The key is whatever stands before the next '=', so a trailing word without one ends the
        // parse and is dropped.
        const std::size_t eq = text.find('=', at);
        if (eq == std::string::npos) {
            break;
        }
        std::string key = text.substr(at, eq - at);
        std::size_t end;
        std::string value;
        // A quoted value may contain spaces, so it ends at the closing quote instead. With '=' at
        // 9 and the closing quote at 13, the value starts at 11 and has 13 - 9 - 2 = 2 characters.
        // Without a closing quote it takes the rest of the line.
        if (eq + 1 < text.size() && text[eq + 1] == '"') {
            end = text.find('"', eq + 2);
            value = text.substr(eq + 2, end == std::string::npos ? std::string::npos : end - eq - 2);
            // Step past the closing quote, or it would become the start of the next key. npos is
            // kept as it is, since that ends the loop.
            end = end == std::string::npos ? end : end + 1;
        } else {
            end = text.find(' ', eq + 1);
            value = text.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
        }
        line.values[key] = value;
        at = end;
    }
    return line;
}

// Returns a Font with loaded still false when the file can't be opened, so callers check that flag
// before using the sections. Lines with a tag not in the table are ignored.
Font loadFont(const std::string& relative) {
    Font font;
    std::ifstream in(asset_test::assetPath(relative));
    if (!in) {
        return font;
    }
    font.loaded = true;
    // Maps each tag to the Font member that collects its lines; a new section needs both a field
    // and an entry here.
    const std::map<std::string, std::vector<FntLine> Font::*> sections = {
        {"info", &Font::info},         {"common", &Font::common}, {"page", &Font::pages},
        {"chars", &Font::charsHeader}, {"char", &Font::chars},    {"kernings", &Font::kerningsHeader},
        {"kerning", &Font::kernings}};
    std::string text;
    while (std::getline(in, text)) {
        // getline removes only the '\n', so a file with CRLF endings would otherwise leave '\r' on
        // the last value of the line, or on a bare tag.
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        FntLine line = parseLine(text);
        auto section = sections.find(line.tag);
        if (section != sections.end()) {
            (font.*(section->second)).push_back(line);
        }
    }
    return font;
}

// Page names in a .fnt are resolved against the folder of the .fnt itself. The slash is kept so
// the name can be appended directly: "fonts/venus25.fnt" gives "fonts/".
std::string folderOf(const std::string& relative) {
    const std::size_t slash = relative.rfind('/');
    return slash == std::string::npos ? std::string() : relative.substr(0, slash + 1);
}

struct FontCase {
    const char* file;
    int nominalSize;
    bool glow;
};

// GoogleTest finds this overload by argument type and uses it to show the parameter in its
// messages instead of a raw byte dump.
void PrintTo(const FontCase& font, std::ostream* out) {
    *out << font.file;
}

const FontCase kFonts[] = {
    {"fonts/venus25.fnt", 25, false},
    {"fonts/venus25_glow.fnt", 25, true},
    {"fonts/venus50_glow.fnt", 50, true},
};

class FontAssets : public ::testing::TestWithParam<FontCase> {
protected:
    // A fatal failure here keeps the test body from running, which is what lets the tests index
    // info[0], common[0] and charsHeader[0] unchecked. The kerning header is left out because a
    // font may have none.
    void SetUp() override {
        font_ = loadFont(GetParam().file);
        ASSERT_TRUE(font_.loaded) << "missing " << asset_test::assetPath(GetParam().file);
        ASSERT_EQ(font_.info.size(), 1u);
        ASSERT_EQ(font_.common.size(), 1u);
        ASSERT_EQ(font_.charsHeader.size(), 1u);
    }

    const FntLine& common() const { return font_.common[0]; }

    Font font_;
};

TEST_P(FontAssets, HeaderDescribesTheFont) {
    const FntLine& info = font_.info[0];
    EXPECT_EQ(info.num("size"), GetParam().nominalSize);
    EXPECT_EQ(info.num("unicode"), 1);

    // Line height of a face at its nominal size: the em plus a little leading.
    const int nominal = GetParam().nominalSize;
    const int lineHeight = common().num("lineHeight");
    EXPECT_GE(lineHeight, nominal);
    // Integer arithmetic: the limit is 32 for size 25 and 65 for size 50.
    EXPECT_LE(lineHeight, nominal * 13 / 10);
    EXPECT_GT(common().num("base"), nominal / 2);
    EXPECT_LT(common().num("base"), lineHeight);

    // The glow lives in the padding, so glowing fonts need more of it.
    const std::string padding = info.values.count("padding") ? info.values.at("padding") : "";
    // Only the first number of the comma-separated list is read; an absent padding counts as 0.
    const int pad = std::atoi(padding.c_str());
    EXPECT_GE(pad, GetParam().glow ? 3 : 0) << padding;
}

TEST_P(FontAssets, PagesExistWithTheDeclaredSize) {
    const int pageCount = common().num("pages");
    ASSERT_GE(pageCount, 1);
    ASSERT_EQ(static_cast<int>(font_.pages.size()), pageCount);
    const int scaleW = common().num("scaleW");
    const int scaleH = common().num("scaleH");
    // A power of two shares no bits with the number below it: 256 & 255 is 0, while 300 & 299 is
    // 296. The > 0 test is needed because 0 would pass the bit test.
    EXPECT_TRUE(scaleW > 0 && (scaleW & (scaleW - 1)) == 0) << "scaleW " << scaleW;
    EXPECT_TRUE(scaleH > 0 && (scaleH & (scaleH - 1)) == 0) << "scaleH " << scaleH;
    std::set<int> ids;
    for (const FntLine& page : font_.pages) {
        const int id = page.num("id");
        EXPECT_TRUE(id >= 0 && id < pageCount) << "page id " << id;
        // With as many page lines as declared, ids in range and no repeats, each page index is
        // used exactly once.
        EXPECT_TRUE(ids.insert(id).second) << "page id " << id << " twice";
        const std::string file = folderOf(GetParam().file) + page.values.at("file");
        const auto size = asset_test::pngSize(file);
        ASSERT_TRUE(size.has_value()) << "missing page " << asset_test::assetPath(file);
        EXPECT_EQ(size->width, scaleW) << file;
        EXPECT_EQ(size->height, scaleH) << file;
    }
}

TEST_P(FontAssets, EveryPrintableAsciiCharacterHasAGlyphInsideItsPage) {
    EXPECT_EQ(font_.charsHeader[0].num("count"), static_cast<int>(font_.chars.size()));
    const int pageCount = common().num("pages");
    const int scaleW = common().num("scaleW");
    const int scaleH = common().num("scaleH");
    std::set<int> ids;
    for (const FntLine& c : font_.chars) {
        const int id = c.num("id");
        EXPECT_TRUE(ids.insert(id).second) << "char " << id << " twice";
        const int x = c.num("x"), y = c.num("y"), w = c.num("width"), h = c.num("height");
        // Right and bottom edges are exclusive, so x 246 with width 10 still fits a 256-wide page.
        // Zero-sized boxes are allowed, for characters with nothing to draw.
        EXPECT_TRUE(x >= 0 && y >= 0 && w >= 0 && h >= 0 && x + w <= scaleW && y + h <= scaleH)
            << "char " << id << " box " << x << "," << y << " " << w << "x" << h;
        EXPECT_TRUE(c.num("page") >= 0 && c.num("page") < pageCount) << "char " << id;
        EXPECT_GT(c.num("xadvance"), 0) << "char " << id;
        EXPECT_EQ(c.num("chnl"), 15) << "char " << id;
    }
    for (int code = 32; code <= 126; ++code) {
        EXPECT_TRUE(ids.count(code)) << "no glyph for '" << static_cast<char>(code) << "' (" << code << ")";
    }
}

TEST_P(FontAssets, KerningNamesKnownCharacters) {
    // Kerning is optional, but kerning lines without their header are an error.
    if (font_.kerningsHeader.empty()) {
        EXPECT_TRUE(font_.kernings.empty());
        return;
    }
    EXPECT_EQ(font_.kerningsHeader[0].num("count"), static_cast<int>(font_.kernings.size()));
    std::set<int> ids;
    for (const FntLine& c : font_.chars) {
        ids.insert(c.num("id"));
    }
    for (const FntLine& k : font_.kernings) {
        EXPECT_TRUE(ids.count(k.num("first")) && ids.count(k.num("second")))
            << "kerning " << k.num("first") << "-" << k.num("second");
        EXPECT_NE(k.num("amount"), 0);
        // The limit is 12 for size 25 and 25 for size 50, exclusive. A missing amount reads as
        // -99999 and fails here too.
        EXPECT_LT(std::abs(k.num("amount")), GetParam().nominalSize / 2);
    }
}

// Glyph boxes do not overlap, their outer ring is clear (nothing clipped, no
// bleeding into neighbours under linear filtering), nothing is drawn outside
// them, and all ink is white so the game can tint it.
TEST_P(FontAssets, PixelsStayInsideCleanGlyphBoxes) {
    const int pageCount = common().num("pages");
    // A missing page count reads as -99999, which would turn into an enormous size when cast, so
    // it is clamped to 0 first.
    std::vector<Pixels> pages(static_cast<std::size_t>(std::max(pageCount, 0)));
    for (const FntLine& page : font_.pages) {
        const int id = page.num("id");
        ASSERT_TRUE(id >= 0 && id < pageCount);
        const std::string file = folderOf(GetParam().file) + page.values.at("file");
        auto read = asset_test::loadPixels(file);
        ASSERT_TRUE(read) << file;
        // Stored by id, not by order in the file, because a char's "page" value is used as the
        // index below.
        pages[static_cast<std::size_t>(id)] = std::move(*read);
    }

    std::vector<std::vector<int>> owner;  // per page, per pixel: index of the glyph box + 1
    for (const Pixels& page : pages) {
        owner.emplace_back(static_cast<std::size_t>(page.width) * page.height, 0);
    }
    for (std::size_t i = 0; i < font_.chars.size(); ++i) {
        const FntLine& c = font_.chars[i];
        const int x0 = c.num("x"), y0 = c.num("y"), w = c.num("width"), h = c.num("height"), p = c.num("page");
        const Pixels& page = pages[static_cast<std::size_t>(p)];
        ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x0 + w <= page.width && y0 + h <= page.height);
        int clearRing = 0, ring = 0, maxAlpha = 0;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                int& cell = owner[static_cast<std::size_t>(p)][static_cast<std::size_t>(y) * page.width + x];
                // The message is evaluated only when the check fails, so cell is nonzero by then
                // and cell - 1 is a valid glyph index.
                EXPECT_EQ(cell, 0) << "char " << c.num("id") << " overlaps char " << font_.chars[cell - 1].num("id");
                cell = static_cast<int>(i) + 1;
                const int alpha = page.at(x, y)[3];
                maxAlpha = std::max(maxAlpha, alpha);
                // Counts the one-pixel border; a 10x8 box has 32 such pixels. Since they must be
                // clear and the glyph must have solid ink, a non-empty box needs to be at least
                // 3x3.
                if (x == x0 || y == y0 || x == x0 + w - 1 || y == y0 + h - 1) {
                    ++ring;
                    clearRing += alpha == 0;
                }
            }
        }
        // Comparing totals gives one failure per glyph rather than one per pixel; an empty box
        // passes with 0 and 0.
        EXPECT_EQ(clearRing, ring) << "char " << c.num("id") << " touches the edge of its box";
        if (w > 0 && h > 0) {
            EXPECT_GT(maxAlpha, 200) << "char " << c.num("id") << " has no solid ink";
        }
    }
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const Pixels& page = pages[p];
        int stray = 0, tinted = 0, glow = 0, ink = 0;
        for (int y = 0; y < page.height; ++y) {
            for (int x = 0; x < page.width; ++x) {
                const unsigned char* px = page.at(x, y);
                // Fully transparent pixels are skipped, so their hidden colour doesn't matter to
                // the tint check.
                if (px[3] == 0) {
                    continue;
                }
                stray += owner[p][static_cast<std::size_t>(y) * page.width + x] == 0;
                tinted += px[0] != 255 || px[1] != 255 || px[2] != 255;
                (px[3] >= 192 ? ink : glow) += 1;
            }
        }
        EXPECT_EQ(stray, 0) << "pixels outside every glyph box on page " << p;
        EXPECT_EQ(tinted, 0) << "non-white pixels on page " << p;
        // Plain glyphs are mostly solid with a thin antialiased rim; a glow adds a
        // faint halo larger than the solid ink itself.
        if (GetParam().glow) {
            // Both comparisons are strict, so a page with nothing drawn, 0 against 0, fails for
            // either kind of font.
            EXPECT_GT(glow, ink) << "page " << p << " has no visible glow";
        } else {
            EXPECT_LT(glow, ink) << "page " << p << " looks blurred";
        }
    }
}

// GoogleTest allows only letters, digits and underscores in these names and needs them unique, so
// folder and extension are cut: "fonts/venus25_glow.fnt" becomes "venus25_glow".
INSTANTIATE_TEST_SUITE_P(Fonts, FontAssets, ::testing::ValuesIn(kFonts), [](const auto& test) {
    std::string name = test.param.file;
    name = name.substr(name.rfind('/') + 1);
    return name.substr(0, name.find('.'));
});

// The glow must not move text: the glowing font sets every character at the
// same advance and around the same centre as the plain one of its size.
TEST(FontAssetsGlow, GlowVariantLaysTextOutLikeThePlainFont) {
    // This test runs without the fixture, so it has to check loading and the single common line
    // itself.
    const Font plain = loadFont("fonts/venus25.fnt");
    const Font glow = loadFont("fonts/venus25_glow.fnt");
    ASSERT_TRUE(plain.loaded && glow.loaded);
    ASSERT_EQ(plain.common.size(), 1u);
    ASSERT_EQ(glow.common.size(), 1u);
    EXPECT_EQ(plain.common[0].num("lineHeight"), glow.common[0].num("lineHeight"));
    EXPECT_EQ(plain.common[0].num("base"), glow.common[0].num("base"));

    // Keyed by id, so the two files may list their characters in different orders.
    std::map<int, FntLine> glowChars;
    for (const FntLine& c : glow.chars) {
        glowChars[c.num("id")] = c;
    }
    ASSERT_EQ(plain.chars.size(), glowChars.size());
    for (const FntLine& p : plain.chars) {
        const int id = p.num("id");
        // Must stop here on a missing id, because operator[] below would insert an empty entry and
        // compare against that.
        ASSERT_TRUE(glowChars.count(id)) << "char " << id;
        const FntLine& g = glowChars[id];
        EXPECT_EQ(p.num("xadvance"), g.num("xadvance")) << "char " << id;
        // A blank glyph has no ink to centre, so only its advance is compared.
        if (p.num("width") == 0 || g.num("width") == 0) {
            continue;
        }
        EXPECT_GT(g.num("width"), p.num("width")) << "char " << id;
        EXPECT_GT(g.num("height"), p.num("height")) << "char " << id;
        // Twice the centre, to stay in integers.
        EXPECT_EQ(2 * p.num("xoffset") + p.num("width"), 2 * g.num("xoffset") + g.num("width")) << "char " << id;
        // For example, offset 5 with height 10 and offset 2 with height 16 both give 20: the glow
        // adds 3 pixels on each side.
        EXPECT_EQ(2 * p.num("yoffset") + p.num("height"), 2 * g.num("yoffset") + g.num("height")) << "char " << id;
    }

    // Sets of "first/second/amount" ignore the order of the lines and repeated entries.
    std::set<std::string> plainKerning, glowKerning;
    for (const FntLine& k : plain.kernings) {
        plainKerning.insert(k.values.at("first") + "/" + k.values.at("second") + "/" + k.values.at("amount"));
    }
    for (const FntLine& k : glow.kernings) {
        glowKerning.insert(k.values.at("first") + "/" + k.values.at("second") + "/" + k.values.at("amount"));
    }
    EXPECT_EQ(plainKerning, glowKerning);
}

}  // namespace
