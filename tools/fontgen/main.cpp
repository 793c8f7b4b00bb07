// fontgen: renders a TrueType/OpenType face into a text bitmap font (.fnt
// description plus PNG pages) for the game's labels, optionally with a soft
// glow baked under every glyph.
//
//   fontgen --font Play-Bold.ttf --size 25 --out assets/fonts/venus25.fnt
//           [--glow RADIUS] [--glow-strength 0..255] [--chars 32-126,0xA0-0xFF]
//           [--max-page 1024]
//
// The page of a one-page font is <name>.png next to the .fnt; several pages
// are <name>_0.png, <name>_1.png, ...

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Bitmap.h"
#include "KernTable.h"
#include "PngFile.h"
#include "ShelfPacker.h"

namespace fs = std::filesystem;
using namespace fontgen;

namespace {

// Used for packing and also written to the info line, so the two agree.
constexpr int kSpacing = 1;  // empty pixels between packed glyph boxes
// A requested code in this range must exist in the face or the run fails; other codes the face
// lacks are skipped.
constexpr char32_t kFirstRequired = 32;
constexpr char32_t kLastRequired = 126;

struct Options {
    std::string fontPath;
    std::string outPath;
    // 0 means not given; parseOptions accepts 4 to 512 and refuses to finish without a size.
    int size = 0;
    int glow = 0;
    int glowStrength = 160;
    int maxPage = 1024;
    std::string chars = "32-126";
};

struct Glyph {
    char32_t code = 0;
    Bitmap image;  // the glyph box: ink plus padding (and glow)
    // Offsets run from the pen position and the top of the line to the corner of the padded box,
    // so they can be negative.
    int xoffset = 0;
    int yoffset = 0;
    int xadvance = 0;
    unsigned index = 0;  // glyph index in the face, for kerning
    Placement place;
};

void usage() {
    std::fprintf(stderr,
                 "usage: fontgen --font FILE --size PIXELS --out NAME.fnt [--glow RADIUS]\n"
                 "               [--glow-strength 0..255] [--chars LIST] [--max-page PIXELS]\n"
                 "LIST is a comma-separated list of code points or ranges, decimal or 0x hex,\n"
                 "e.g. 32-126,0xA0-0xFF,0x2026\n");
}

// Reads a whole decimal or 0x number; empty text, trailing characters and overflow all give
// nullopt. A bare "0x" is too short for the prefix rule and fails as decimal text with a stray x.
std::optional<long> parseNumber(std::string_view text) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Turns "32-34,65" into 32, 33, 34, 65. The set drops duplicates and sorts the codes, which also
// fixes the order of the glyphs in the output. An empty item between commas is an error, but a
// single trailing comma is accepted because nothing is left to parse after it.
std::optional<std::set<char32_t>> parseCharList(std::string_view list) {
    std::set<char32_t> codes;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        const std::size_t dash = item.find('-');
        const auto first = parseNumber(item.substr(0, dash));
        // A single number is a range whose ends are equal.
        const auto last = dash == std::string_view::npos ? first : parseNumber(item.substr(dash + 1));
        if (!first || !last || *first < 0 || *last < *first || *last > 0x10FFFF) {
            return std::nullopt;
        }
        for (long c = *first; c <= *last; ++c) {
            codes.insert(static_cast<char32_t>(c));
        }
    }
    return codes;
}

// Expects strict flag and value pairs; a repeated flag overrides the earlier one. The character
// list is kept as text here and checked later in run.
std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "fontgen: %s needs a value\n", argv[i]);
            return std::nullopt;
        }
        // From here on i points at the value, so the messages name the flag through argv[i - 1].
        const char* value = argv[++i];
        auto integer = [&](int& target, int low, int high) {
            const auto number = parseNumber(value);
            if (!number || *number < low || *number > high) {
                std::fprintf(stderr, "fontgen: %s wants a number from %d to %d\n", argv[i - 1], low, high);
                return false;
            }
            target = static_cast<int>(*number);
            return true;
        };
        bool ok = true;
        if (flag == "--font") {
            options.fontPath = value;
        } else if (flag == "--out") {
            options.outPath = value;
        } else if (flag == "--chars") {
            options.chars = value;
        } else if (flag == "--size") {
            ok = integer(options.size, 4, 512);
        } else if (flag == "--glow") {
            ok = integer(options.glow, 0, 64);
        } else if (flag == "--glow-strength") {
            ok = integer(options.glowStrength, 0, 255);
        } else if (flag == "--max-page") {
            ok = integer(options.maxPage, 64, 8192);
        } else {
            std::fprintf(stderr, "fontgen: unknown option %s\n", argv[i - 1]);
            ok = false;
        }
        if (!ok) {
            return std::nullopt;
        }
    }
    if (options.fontPath.empty() || options.outPath.empty() || options.size == 0) {
        return std::nullopt;
    }
    return options;
}

// Asks FreeType twice: with no buffer it only reports the table's length, then it fills a buffer
// of that size. A missing table or a failed read gives an empty vector, which KernTable takes as
// no kerning.
std::vector<std::uint8_t> loadTable(FT_Face face, FT_ULong tag) {
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0 || length == 0) {
        return {};
    }
    std::vector<std::uint8_t> data(length);
    if (FT_Load_Sfnt_Table(face, tag, 0, data.data(), &length) != 0) {
        return {};
    }
    return data;
}

// Copies FreeType's 8-bit coverage bitmap (either row order) into a Bitmap.
Bitmap coverage(const FT_Bitmap& bitmap) {
    Bitmap out(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    for (int y = 0; y < out.height; ++y) {
        const int row = bitmap.pitch >= 0 ? y : out.height - 1 - y;
        // Rows are stepped by the pitch, not the width, because FreeType may pad each row.
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * std::abs(bitmap.pitch);
        for (int x = 0; x < out.width; ++x) {
            out.at(x, y) = source[x];
        }
    }
    return out;
}

// Converts 26.6 fixed point, 64 units to the pixel, to the nearest pixel with halves going up: 96
// (1.5 px) gives 2 and -96 gives -1.
int roundPixels(FT_Pos value26_6) {
    return static_cast<int>((value26_6 + 32) >> 6);
}

// Used both for saving the pages and for the page lines of the .fnt, so the names match.
std::string pageName(const std::string& stem, int page, int pages) {
    return pages == 1 ? stem + ".png" : stem + "_" + std::to_string(page) + ".png";
}

// Goes from face to files in a fixed order: render every glyph, pack the boxes, copy them to
// pages, collect kerning, save the PNGs, then write the .fnt. Each failure prints its reason and
// returns 1.
int run(const Options& options) {
    const auto wanted = parseCharList(options.chars);
    if (!wanted) {
        std::fprintf(stderr, "fontgen: bad --chars list '%s'\n", options.chars.c_str());
        return 1;
    }

    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "fontgen: FreeType did not start\n");
        return 1;
    }
    struct LibraryGuard {  // also closes every face opened from it
        FT_Library library;
        ~LibraryGuard() { FT_Done_FreeType(library); }
    } libraryGuard{library};

    FT_Face face = nullptr;
    if (FT_New_Face(library, options.fontPath.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "fontgen: cannot open the face %s\n", options.fontPath.c_str());
        return 1;
    }
    // A width of 0 tells FreeType to use the height for both.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(options.size)) != 0) {
        std::fprintf(stderr, "fontgen: the face cannot be set to %d px\n", options.size);
        return 1;
    }

    const int ascender = roundPixels(face->size->metrics.ascender);
    const int descender = roundPixels(face->size->metrics.descender);  // negative
    // Some faces report a height smaller than their own extent. Ascender 24, descender -6 and
    // height 29 give 30, so neighbouring lines do not overlap.
    const int lineHeight = std::max(roundPixels(face->size->metrics.height), ascender - descender);
    const int base = ascender;
    // Also meets addGlow's need for at least spread empty pixels around the ink: glow 4 gives
    // padding 5.
    const int padding = 1 + options.glow;  // one clear pixel beyond the glow keeps filtering clean

    std::vector<Glyph> glyphs;
    for (char32_t code : *wanted) {
        const FT_UInt index = FT_Get_Char_Index(face, code);
        const bool required = code >= kFirstRequired && code <= kLastRequired;
        // Index 0 is FreeType's answer for a code the face does not map.
        if (index == 0) {
            if (required) {
                std::fprintf(stderr, "fontgen: the face has no glyph for U+%04X\n", static_cast<unsigned>(code));
                return 1;
            }
            continue;
        }
        // Light hinting snaps horizontal stems to the pixel grid (crisp tops,
        // baselines and bars) but keeps the designed widths and spacing.
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0 ||
            face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
            std::fprintf(stderr, "fontgen: cannot render U+%04X\n", static_cast<unsigned>(code));
            return 1;
        }
        // The slot is reused by the next FT_Load_Glyph, so the bitmap and metrics are copied out
        // within this pass of the loop.
        const FT_GlyphSlot slot = face->glyph;
        Glyph glyph;
        glyph.code = code;
        glyph.index = index;
        glyph.xadvance = roundPixels(slot->advance.x);
        // A space has an advance but no ink. It keeps an empty image, takes no room on a page and
        // still gets a char line.
        if (slot->bitmap.width > 0 && slot->bitmap.rows > 0) {
            // The border comes first because addGlow does not enlarge its input. With glow 0
            // addGlow returns the bordered glyph unchanged.
            glyph.image = addGlow(addBorder(coverage(slot->bitmap), padding), options.glow, options.glowStrength);
            glyph.xoffset = slot->bitmap_left - padding;
            // bitmap_top counts upwards from the baseline while yoffset counts down from the top
            // of the line: base 24, top 18 and padding 5 give 1.
            glyph.yoffset = base - slot->bitmap_top - padding;
        }
        glyphs.push_back(std::move(glyph));
    }

    // Sizes, glyphs and placements share one index, so glyphs must not be reordered between here
    // and the copy below.
    std::vector<PackSize> sizes;
    for (const Glyph& glyph : glyphs) {
        sizes.push_back(PackSize{glyph.image.width, glyph.image.height});
    }
    PackResult packed;
    if (!packShelves(sizes, kSpacing, options.maxPage, packed)) {
        std::fprintf(stderr, "fontgen: a glyph does not fit on a %d px page\n", options.maxPage);
        return 1;
    }
    // Pages start out zeroed, which leaves the gaps between glyphs transparent.
    std::vector<Bitmap> pages(static_cast<std::size_t>(packed.pages), Bitmap(packed.pageWidth, packed.pageHeight));
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        Glyph& glyph = glyphs[i];
        glyph.place = packed.placements[i];
        // Empty glyphs carry the default placement on page 0, which exists because a successful
        // packing has at least one page.
        Bitmap& page = pages[static_cast<std::size_t>(glyph.place.page)];
        for (int y = 0; y < glyph.image.height; ++y) {
            for (int x = 0; x < glyph.image.width; ++x) {
                page.at(glyph.place.x + x, glyph.place.y + y) = glyph.image.at(x, y);
            }
        }
    }

    // Kerning between every pair of the glyphs we carry, rounded to pixels.
    std::vector<std::string> kernings;
    const KernTable kern(loadTable(face, FT_MAKE_TAG('k', 'e', 'r', 'n')));
    const bool freetypeKerning = FT_HAS_KERNING(face);
    if (!kern.empty() || freetypeKerning) {
        // KernTable answers in font units. At size 25 with 1000 units per em, -70 becomes -1.75
        // and rounds to -2, while -10 becomes -0.25 and is dropped as 0.
        const double unitsToPixels = static_cast<double>(options.size) / face->units_per_EM;
        // Order matters in a pair, so both directions are tried; the default 95 characters make
        // 9025 lookups.
        for (const Glyph& left : glyphs) {
            for (const Glyph& right : glyphs) {
                long amount = 0;
                // FreeType is asked only when KernTable kept no subtable at all. The two are not
                // added up, since both may read the same table and count a pair twice.
                if (!kern.empty()) {
                    amount = std::lround(kern.adjustment(left.index, right.index) * unitsToPixels);
                } else {
                    FT_Vector delta{};
                    if (FT_Get_Kerning(face, left.index, right.index, FT_KERNING_DEFAULT, &delta) == 0) {
                        // FT_KERNING_DEFAULT gives a distance already scaled to 26.6 pixels, so
                        // unitsToPixels must not be applied.
                        amount = roundPixels(delta.x);
                    }
                }
                if (amount != 0) {
                    kernings.push_back("kerning first=" + std::to_string(left.code) +
                                       " second=" + std::to_string(right.code) + " amount=" + std::to_string(amount));
                }
            }
        }
    }

    const fs::path outPath(options.outPath);
    const std::string stem = outPath.stem().string();
    const fs::path folder = outPath.parent_path();
    // The pages are saved before the .fnt is opened, so a page that fails leaves any existing
    // description untouched. The target folder must already exist, as nothing here creates it.
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const fs::path pagePath = folder / pageName(stem, static_cast<int>(p), packed.pages);
        if (!writeWhitePng(pagePath.string(), pages[p])) {
            return 1;
        }
    }

    std::string faceName = face->family_name ? face->family_name : stem;
    // The style becomes part of the name, as in "Play Bold", because the bold and italic fields
    // below are fixed at 0.
    if (face->style_name && std::string_view(face->style_name) != "Regular") {
        faceName += std::string(" ") + face->style_name;
    }
    // Binary mode keeps line ends as a plain newline on Windows too.
    std::ofstream out(outPath, std::ios::binary);
    const std::string pad = std::to_string(padding);
    out << "info face=\"" << faceName << "\" size=" << options.size
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=" << pad << ',' << pad << ','
        << pad << ',' << pad << " spacing=" << kSpacing << ',' << kSpacing << " outline=0\n";
    out << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << packed.pageWidth
        << " scaleH=" << packed.pageHeight << " pages=" << packed.pages << " packed=0\n";
    for (int p = 0; p < packed.pages; ++p) {
        // Only the bare file name is listed, because the pages lie in the same folder as the .fnt.
        out << "page id=" << p << " file=\"" << pageName(stem, p, packed.pages) << "\"\n";
    }
    out << "chars count=" << glyphs.size() << '\n';
    for (const Glyph& glyph : glyphs) {
        out << "char id=" << static_cast<unsigned>(glyph.code) << " x=" << glyph.place.x << " y=" << glyph.place.y
            << " width=" << glyph.image.width << " height=" << glyph.image.height << " xoffset=" << glyph.xoffset
            << " yoffset=" << glyph.yoffset << " xadvance=" << glyph.xadvance << " page=" << glyph.place.page
            << " chnl=15\n";
    }
    // The whole section is left out when no pair is kerned.
    if (!kernings.empty()) {
        out << "kernings count=" << kernings.size() << '\n';
        for (const std::string& line : kernings) {
            out << line << '\n';
        }
    }
    // Closing flushes what is still buffered, so the test below also catches a late write error as
    // well as a failed open.
    out.close();
    if (!out) {
        std::fprintf(stderr, "fontgen: cannot write %s\n", options.outPath.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

// Exit code 2 with the usage text means a bad command line; otherwise the code is run's own, 0 for
// success and 1 for failure.
int main(int argc, char** argv) {
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        usage();
        return 2;
    }
    return run(*options);
}
