// Reading bitmap font descriptions: a well-formed file in any layout the
// tools produce, and a table of broken or hostile files that must each be
// refused with a message naming the file and the fault.

#include "engine/BitmapFont.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"

using engine::BitmapFont;
using namespace std::string_literals;

namespace {

// The fixture fonts live beside this file; the pages are 64x32 pictures.
std::string testDataDirectory() {
    // Taken from the path the compiler was given for this source, so the source tree must still be
    // there when the tests run.
    return (std::filesystem::path(__FILE__).parent_path() / "data").string();
}

// Gives each test the fixture fonts on the search path, an empty font cache and a log it can
// count, and puts the shared state back afterwards. The search paths, the cache and the log sink
// belong to the whole process, so anything left behind would reach the next test.
class BitmapFontParseTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Kept because TearDown clears the whole list and then adds these again in their old
        // order.
        savedSearchPaths = engine::FileUtils::instance().searchPaths();
        engine::FileUtils::instance().addSearchPath(testDataDirectory());
        // Drops fonts and remembered failures from earlier tests; a failure already reported would
        // not be logged again, and the message counts would be wrong.
        BitmapFont::purgeCache();
        // The sink holds a pointer to this test object, so TearDown has to take it out before the
        // object is gone.
        engine::setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        // Done before the engine is taken down, so that no font in the cache outlives it.
        BitmapFont::purgeCache();
        engine::setLogSink(nullptr);
        engine::FileUtils::instance().clearSearchPaths();
        for (const std::string& path : savedSearchPaths) {
            engine::FileUtils::instance().addSearchPath(path);
        }
        EngineTest::TearDown();
    }

    std::vector<std::string> savedSearchPaths;
    std::vector<std::string> logged;
};

// The pieces of a small valid font that the hostile rows break one at a time.
const std::string kCommon = "common lineHeight=10 base=8 scaleW=64 scaleH=32 pages=1\n";
const std::string kPage = "page id=0 file=\"tiny.png\"\n";
// The letter A in a 6x8 box at the corner, which lies well inside the 64x32 page.
const std::string kChar = "char id=65 x=0 y=0 width=6 height=8 xoffset=0 yoffset=2 xadvance=7 page=0\n";

// The three helpers swap one part of the font and keep the others valid, so the fault in a row is
// the one its text brings in, and no other fault can be the reason for the refusal.
std::string withCommon(const std::string& common) {
    return common + kPage + kChar;
}
std::string withPages(const std::string& pages) {
    return kCommon + pages + kChar;
}
std::string withChars(const std::string& chars) {
    return kCommon + kPage + chars;
}
// Takes only the fields given. Rows leave out offsets, advance and page when these have no part in
// the fault, since a char line may do without them.
std::string charLine(const std::string& fields) {
    return "char " + fields + "\n";
}

// Every hostile font is read as if it were fonts/hostile.fnt, so its pages
// resolve next to the fixture fonts.
const char* const kHostilePath = "fonts/hostile.fnt";

// The control for the table below: if these pieces did not load by themselves, rows could be
// refused for a reason that has nothing to do with the fault they name.
TEST_F(BitmapFontParseTest, ThePiecesOfTheHostileRowsMakeAValidFont) {
    std::string error;
    BitmapFont* font = BitmapFont::loadFromText(kCommon + kPage + kChar, kHostilePath, error);
    ASSERT_NE(font, nullptr) << error;
    // The page name is joined to the folder of the font's path: fonts/hostile.fnt and tiny.png
    // give fonts/tiny.png.
    EXPECT_EQ(font->page(0)->path(), "fonts/tiny.png");
}

// The text is a std::string and not a C string because some rows hold NUL bytes, which would
// otherwise cut them short.
struct HostileFont {
    const char* name;
    std::string text;
    std::string expected;  // a part of the error message
};

// Each row names its fault, gives the whole text and quotes a part of the message it must produce.
// A new row should have one fault only, or its message will depend on the order in which the
// parser makes its checks. Rows with NUL bytes need the s suffix on the literal, in the text and
// in the expected message, to keep their full length.
TEST_F(BitmapFontParseTest, BrokenAndHostileFilesAreRefusedWithAClearReason) {
    // Many values sit just past a limit. 1114112 is one more than the last Unicode code point.
    // 4294967297 is 2^32 + 1, which would turn into a valid 1 if it were cut to 32 bits before the
    // range check. A box at x=60 with width 6 ends at 66 on a page 64 wide, and one at y=30 with
    // height 8 ends at 38 on a page 32 high.
    const std::vector<HostileFont> rows = {
        // what the file is
        {"empty file", "", "there is no common line"},
        {"only unknown lines", "hello world\nsomething key=value\n", "there is no common line"},
        {"binary font", "BMF\x03\x01\x16\x00\x00\x00"s, "binary font file"},
        {"no glyphs", kCommon + kPage, "there are no char lines"},
        {"a second common line", kCommon + kCommon + kPage + kChar,
         "line 2: a second common line (the first is on line 1)"},
        {"unterminated quote", withPages("page id=0 file=\"tiny.png\n"),
         "line 2: the quoted value of file has no closing quote"},
        {"NUL inside a number", withCommon("common lineHeight=1\0 base=8 scaleW=64 scaleH=32 pages=1\n"s),
         "common lineHeight=\"1\0\" is not a whole number"s},

        // numbers that do not parse
        {"word for a number", withCommon("common lineHeight=ten base=8 scaleW=64 scaleH=32 pages=1\n"),
         "common lineHeight=\"ten\" is not a whole number"},
        {"trailing junk", withCommon("common lineHeight=10px base=8 scaleW=64 scaleH=32 pages=1\n"),
         "common lineHeight=\"10px\" is not a whole number"},
        {"fraction", withCommon("common lineHeight=10.5 base=8 scaleW=64 scaleH=32 pages=1\n"), "not a whole number"},
        {"empty value", withCommon("common lineHeight= base=8 scaleW=64 scaleH=32 pages=1\n"), "not a whole number"},
        {"overflowing number",
         withCommon("common lineHeight=99999999999999999999999 base=8 scaleW=64 scaleH=32 pages=1\n"),
         "common lineHeight=99999999999999999999999 is too large a number"},

        // common line
        {"lineHeight missing", withCommon("common base=8 scaleW=64 scaleH=32 pages=1\n"),
         "common lineHeight is missing"},
        {"lineHeight zero", withCommon("common lineHeight=0 base=8 scaleW=64 scaleH=32 pages=1\n"),
         "common lineHeight=0 is out of range"},
        {"lineHeight negative", withCommon("common lineHeight=-10 base=8 scaleW=64 scaleH=32 pages=1\n"),
         "common lineHeight=-10 is out of range"},
        {"base negative", withCommon("common lineHeight=10 base=-1 scaleW=64 scaleH=32 pages=1\n"),
         "common base=-1 is out of range"},
        {"no pages", withCommon("common lineHeight=10 base=8 scaleW=64 scaleH=32 pages=0\n"),
         "common pages=0 is out of range"},
        {"too many pages", withCommon("common lineHeight=10 base=8 scaleW=64 scaleH=32 pages=17\n"),
         "common pages=17 is out of range"},
        {"pages past 32 bits", withCommon("common lineHeight=10 base=8 scaleW=64 scaleH=32 pages=4294967297\n"),
         "common pages=4294967297 is out of range"},
        {"scaleW zero", withCommon("common lineHeight=10 base=8 scaleW=0 scaleH=32 pages=1\n"),
         "common scaleW=0 is out of range"},
        {"scaleH huge", withCommon("common lineHeight=10 base=8 scaleW=64 scaleH=100000 pages=1\n"),
         "common scaleH=100000 is out of range"},
        {"scaleW unlike the page", withCommon("common lineHeight=10 base=8 scaleW=128 scaleH=32 pages=1\n"),
         "is 64x32 pixels but the common line says scaleW=128 scaleH=32"},
        {"scaleH unlike the page", withCommon("common lineHeight=10 base=8 scaleW=64 scaleH=64 pages=1\n"),
         "they do not match"},

        // page lines
        {"page line missing", withCommon("common lineHeight=10 base=8 scaleW=64 scaleH=32 pages=2\n"),
         "page 1 has no page line"},
        {"page id past pages", withPages(kPage + "page id=1 file=\"tiny_1.png\"\n"),
         "line 3: page id 1 is out of range"},
        {"page id negative", withPages("page id=-1 file=\"tiny.png\"\n"), "page id=-1 is out of range"},
        {"page id past the limit", withPages("page id=99 file=\"tiny.png\"\n"), "page id=99 is out of range"},
        {"page id missing", withPages("page file=\"tiny.png\"\n"), "page id is missing"},
        {"duplicate page id", withPages(kPage + kPage), "line 3: duplicate page id 0 (first on line 2)"},
        {"one picture for two pages",
         "common lineHeight=10 base=8 scaleW=64 scaleH=32 pages=2\npage id=0 file=\"tiny.png\"\n"
         "page id=1 file=\"tiny.png\"\n" +
             kChar,
         "duplicate page file \"tiny.png\""},
        {"too many page lines",
         [] {
             std::string pages;
             for (int i = 0; i < 17; ++i) {
                 // Seventeen lines, one over the limit. The ids wrap at 16 so that none is past
                 // the largest id allowed, and the file names all differ. The last line repeats id
                 // 0, and the common line announces a single page, so the limit on lines has to be
                 // applied before the checks for duplicates and against the page count.
                 pages += "page id=" + std::to_string(i % 16) + " file=\"p" + std::to_string(i) + ".png\"\n";
             }
             return withPages(pages);
         }(),
         "more than 16 page lines"},
        {"page without file", withPages("page id=0\n"), "page 0 has no file"},
        {"empty page file", withPages("page id=0 file=\"\"\n"), "page file name is empty"},
        {"page in the parent folder", withPages("page id=0 file=\"../tiny.png\"\n"), "leaves the font's folder"},
        {"page climbing out of a subfolder", withPages("page id=0 file=\"sub/../../tiny.png\"\n"),
         "leaves the font's folder"},
        {"page climbing with backslashes", withPages("page id=0 file=\"..\\fonts\\tiny.png\"\n"),
         "leaves the font's folder"},
        {"absolute page", withPages("page id=0 file=\"/etc/passwd\"\n"), "is an absolute path"},
        {"drive letter page", withPages("page id=0 file=\"C:\\fonts\\tiny.png\"\n"), "is an absolute path"},
        {"control character in page", withPages("page id=0 file=\"tiny\x01.png\"\n"), "contains control characters"},
        {"missing page picture", withPages("page id=0 file=\"nowhere.png\"\n"),
         "page 0 picture \"fonts/nowhere.png\" cannot be loaded"},
        {"page that is not a picture", withPages("page id=0 file=\"tiny.fnt\"\n"), "cannot be loaded"},

        // char lines
        {"char id missing", withChars(charLine("x=0 y=0 width=6 height=8")), "char id is missing"},
        {"char id negative", withChars(charLine("id=-1 x=0 y=0 width=6 height=8")), "char id=-1 is out of range"},
        {"char id past unicode", withChars(charLine("id=1114112 x=0 y=0 width=6 height=8")),
         "char id=1114112 is out of range (0 to 1114111)"},
        {"char id overflowing", withChars(charLine("id=99999999999999999999 x=0 y=0 width=6 height=8")),
         "too large a number"},
        {"char x negative", withChars(charLine("id=65 x=-1 y=0 width=6 height=8")), "char x=-1 is out of range"},
        {"char y missing", withChars(charLine("id=65 x=0 width=6 height=8")), "char y is missing"},
        {"char width negative", withChars(charLine("id=65 x=0 y=0 width=-6 height=8")),
         "char width=-6 is out of range"},
        {"char height huge", withChars(charLine("id=65 x=0 y=0 width=6 height=2147483647")),
         "char height=2147483647 is out of range"},
        {"char past the right edge", withChars(charLine("id=65 x=60 y=0 width=6 height=8")),
         "line 3: char id=65 (x=60 y=0 width=6 height=8) lies outside its 64x32 page"},
        {"char past the bottom edge", withChars(charLine("id=65 x=0 y=30 width=6 height=8")),
         "lies outside its 64x32 page"},
        {"char on a page the font lacks", withChars(charLine("id=65 x=0 y=0 width=6 height=8 page=1")),
         "char id=65 is on page 1 of a font with 1 page(s)"},
        {"char page negative", withChars(charLine("id=65 x=0 y=0 width=6 height=8 page=-1")),
         "char page=-1 is out of range"},
        {"char advance absurd", withChars(charLine("id=65 x=0 y=0 width=6 height=8 xadvance=1000000")),
         "char xadvance=1000000 is out of range"},
        {"char offset absurd", withChars(charLine("id=65 x=0 y=0 width=6 height=8 yoffset=-99999")),
         "char yoffset=-99999 is out of range"},
        {"duplicate char", withChars(kChar + kChar), "line 4: duplicate char id=65 (first on line 3)"},
        {"chars count huge", withChars("chars count=1000000000\n" + kChar), "chars count=1000000000 is out of range"},
        {"chars count negative", withChars("chars count=-1\n" + kChar), "chars count=-1 is out of range"},

        // kerning lines
        {"kernings count huge", withChars(kChar + "kernings count=2147483647\n"),
         "kernings count=2147483647 is out of range"},
        {"kerning amount absurd", withChars(kChar + "kerning first=65 second=66 amount=99999\n"),
         "kerning amount=99999 is out of range"},
        {"kerning amount missing", withChars(kChar + "kerning first=65 second=66\n"), "kerning amount is missing"},
        {"kerning first past unicode", withChars(kChar + "kerning first=2000000 second=66 amount=-1\n"),
         "kerning first=2000000 is out of range"},
    };
    for (const HostileFont& row : rows) {
        SCOPED_TRACE(row.name);
        // Fresh for each row, so a message from the row before cannot satisfy the checks.
        std::string error;
        BitmapFont* font = BitmapFont::loadFromText(row.text, kHostilePath, error);
        EXPECT_EQ(font, nullptr);
        // A refusal alone is not enough: the message must name the font file as well as the fault,
        // or a row refused for the wrong reason would pass.
        EXPECT_NE(error.find(kHostilePath), std::string::npos) << error;
        EXPECT_NE(error.find(row.expected), std::string::npos) << "error was: " << error;
    }
}

// Limits that only a large file can reach: a file that announces nothing but
// simply keeps going must still be stopped.
TEST_F(BitmapFontParseTest, EndlessFilesAreStoppedAtTheLimits) {
    // The texts are built at run time from the parser's own limits, so they keep pace if a limit
    // changes; the expected messages spell out 65536 and would have to be changed by hand.
    struct Row {
        const char* name;
        std::string text;
        const char* expected;
    };
    auto manyChars = [] {
        std::string text = kCommon + kPage;
        // The <= makes one line more than the limit. The ids are all different and far below the
        // last code point, and each 1x1 box fits the page, so neither a duplicate nor a range
        // check can refuse the text first.
        for (int id = 0; id <= BitmapFont::kMaxGlyphs; ++id) {
            text += "char id=" + std::to_string(id) + " x=0 y=0 width=1 height=1\n";
        }
        return text;
    };
    auto manyKernings = [] {
        std::string text = kCommon + kPage + kChar;
        // One pair over the limit again. Each pair has a different first character, because a
        // repeated pair replaces the earlier one and might not add to the total.
        for (int pair = 0; pair <= BitmapFont::kMaxKernings; ++pair) {
            text += "kerning first=" + std::to_string(pair) + " second=65 amount=-1\n";
        }
        return text;
    };
    // The last row is a valid font followed by spaces, so it exceeds the size limit by the length
    // of the font text and has no other fault.
    const std::vector<Row> rows = {
        {"too many glyphs", manyChars(), "more than 65536 char lines"},
        {"too many kerning pairs", manyKernings(), "more than 65536 kerning pairs"},
        {"too large a file", kCommon + kPage + kChar + std::string(BitmapFont::kMaxFileBytes, ' '),
         "the file is too large"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string error;
        EXPECT_EQ(BitmapFont::loadFromText(row.text, kHostilePath, error), nullptr);
        EXPECT_NE(error.find(row.expected), std::string::npos) << error;
    }
}

// The char line for B comes before the common and page lines, so its box and page cannot be
// checked against them when it is read; those checks have to wait until the whole text is known.
TEST_F(BitmapFontParseTest, ReadsAnyLayoutTheToolsWrite) {
    // Keys shuffled, Windows line ends, a byte-order mark, tabs, unknown keys
    // and lines, a quoted face with spaces, lines out of the usual order, and
    // a kerning pair repeated (the later one wins).
    const std::string text =
        "\xEF\xBB\xBF"
        "info size=-12 face=\"Deep Sea Sans\" bold=0 padding=1,1,1,1 spacing=2,2\r\n"
        "# a comment some tool left\r\n"
        "char\tx=8 id=66 y=0 width=5 height=8 xoffset=1 yoffset=2 xadvance=6 page=0 chnl=15 letter=\"B\"\r\n"
        "common scaleH=32 pages=1 packed=0 base=8 scaleW=64 lineHeight=11 alphaChnl=0\r\n"
        "\r\n"
        "page file=\"tiny.png\" id=0\r\n"
        "chars count=2\r\n"
        "char id=65 x=0 y=0 width=6 height=8 xoffset=-1 yoffset=3 xadvance=7\r\n"
        "kernings count=2\r\n"
        "kerning first=65 second=66 amount=-3\r\n"
        "kerning second=66 amount=-2 first=65\r\n"
        "someFutureBlock key=1\r\n";
    std::string error;
    // The text comes from memory; the path serves to find the page's folder and to name the font
    // in messages.
    BitmapFont* font = BitmapFont::loadFromText(text, "fonts/layout.fnt", error);
    ASSERT_NE(font, nullptr) << error;
    EXPECT_EQ(font->face(), "Deep Sea Sans");
    // The negative size is kept as written, unlike a negative line height, which is refused.
    EXPECT_EQ(font->size(), -12);
    EXPECT_EQ(font->lineHeight(), 11);
    EXPECT_EQ(font->base(), 8);
    ASSERT_EQ(font->pageCount(), 1);
    EXPECT_EQ(font->page(0)->path(), "fonts/tiny.png");
    // Asking for a page past the last one gives null.
    EXPECT_EQ(font->page(1), nullptr);
    EXPECT_EQ(font->glyphCount(), 2u);

    const engine::BitmapGlyph* a = font->glyph(U'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rect, engine::Rect(0, 0, 6, 8));
    EXPECT_EQ(a->xOffset, -1);
    EXPECT_EQ(a->yOffset, 3);
    EXPECT_EQ(a->xAdvance, 7);
    // The line for A has no page field, which then counts as page 0.
    EXPECT_EQ(a->page, 0);
    const engine::BitmapGlyph* b = font->glyph(U'B');
    ASSERT_NE(b, nullptr);
    // This line has x before id and tabs between some fields, so a reader that went by position
    // would get another box.
    EXPECT_EQ(b->rect, engine::Rect(8, 0, 5, 8));
    // A character without a char line gives null, and callers have to check for it.
    EXPECT_EQ(font->glyph(U'C'), nullptr);

    // The pair appears twice, with -3 and then -2, and the second line has its keys in another
    // order. The order of the characters matters too: B before A has no entry and gives 0.
    EXPECT_EQ(font->kerning(U'A', U'B'), -2);
    EXPECT_EQ(font->kerning(U'B', U'A'), 0);
}

// Goes through the search path set up by the fixture, so here the reading of the file is tested
// along with the parsing.
TEST_F(BitmapFontParseTest, LoadsFromFilesWithPagesBesideTheFont) {
    std::string error;
    BitmapFont* tiny = BitmapFont::load("fonts/tiny.fnt", error);
    ASSERT_NE(tiny, nullptr) << error;
    EXPECT_EQ(tiny->face(), "Tiny Test");
    EXPECT_EQ(tiny->glyphCount(), 7u);
    // A glyph outside ASCII, looked up by its code point and not by a byte of its encoding.
    ASSERT_NE(tiny->glyph(0xE9), nullptr);
    EXPECT_EQ(tiny->kerning(U'A', U'V'), -2);

    // Page lines may come in any order; each glyph keeps its own page.
    BitmapFont* two = BitmapFont::load("fonts/tiny2.fnt", error);
    ASSERT_NE(two, nullptr) << error;
    ASSERT_EQ(two->pageCount(), 2);
    EXPECT_EQ(two->page(0)->path(), "fonts/tiny.png");
    EXPECT_EQ(two->page(1)->path(), "fonts/tiny_1.png");
    EXPECT_EQ(two->glyph(U'B')->page, 1);

    // Emptied because the loads above used the same string; the text found below must come from
    // this failure.
    error.clear();
    EXPECT_EQ(BitmapFont::load("fonts/absent.fnt", error), nullptr);
    EXPECT_NE(error.find("fonts/absent.fnt"), std::string::npos) << error;
}

// Fonts and failures are both remembered by path: a second request for a good font returns the
// same object, and a second request for a bad one returns null without another log line.
TEST_F(BitmapFontParseTest, TheCacheSharesFontsAndReportsEachFailureOnce) {
    // Held by an owning pointer so that the font survives the purge below. If it were freed, the
    // font read again could land at the same address, and the comparison of the two pointers would
    // mean nothing.
    engine::RefPtr<BitmapFont> first = BitmapFont::get("fonts/tiny.fnt");
    ASSERT_TRUE(first);
    EXPECT_EQ(BitmapFont::get("fonts/tiny.fnt"), first.get());

    EXPECT_EQ(BitmapFont::get("fonts/absent.fnt"), nullptr);
    EXPECT_EQ(BitmapFont::get("fonts/absent.fnt"), nullptr);
    // Two failed requests but one message, so a missing font asked for again and again does not
    // fill the log.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("fonts/absent.fnt"), std::string::npos) << logged[0];

    // After a purge the font is read again, and a failure is worth a new message.
    BitmapFont::purgeCache();
    BitmapFont* again = BitmapFont::get("fonts/tiny.fnt");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first.get());
    EXPECT_EQ(BitmapFont::get("fonts/absent.fnt"), nullptr);
    // One message from before the purge and one after it; the good font adds none.
    EXPECT_EQ(logged.size(), 2u);
}

}  // namespace
