// Contact sheet of the built pictures: writes an SVG that shows every PNG below an asset folder twice
// (on a dark and on a light background), labelled with its path and size, with the way the game cuts
// the picture (animation frames, icon cells, nine-slice regions) drawn over it. rsvg-convert turns
// the SVG into the final PNG.
//
//   bw_contactsheet <asset folder> <output.svg>
//
// When the asset folder lies below the folder of the SVG the pictures are linked by file URL (rsvg
// only follows links to files below the document); otherwise they are embedded as data URLs.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Size {
    int w = 0;
    int h = 0;
};

// Width and height from the PNG header, or nothing for a file that is not a PNG.
std::optional<Size> readPngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A PNG starts with 8 signature bytes, then the length and type of the IHDR chunk (8 bytes),
    // then the width at offset 16 and the height at 20. These 24 bytes are enough, so no picture
    // data is read.
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
        return std::nullopt;
    }
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(signature), std::end(signature), header)) {
        return std::nullopt;
    }
    // PNG numbers are big-endian: bytes 00 00 01 02 give 258. Each byte is widened to unsigned
    // first, so shifting by 24 cannot run into a sign bit.
    auto be32 = [&](int at) {
        return static_cast<int>((std::uint32_t(header[at]) << 24) | (std::uint32_t(header[at + 1]) << 16) |
                                (std::uint32_t(header[at + 2]) << 8) | std::uint32_t(header[at + 3]));
    };
    return Size{be32(16), be32(20)};
}

// Works one character at a time, so the ampersand of an inserted entity is not escaped again:
// "a&b" becomes "a&amp;b". Quotes are covered as well, which makes the result fit for attribute
// values.
std::string xmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string fileUrl(const fs::path& file) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    // Bytes are taken as unsigned because a negative value would be invalid for isalnum and would
    // give a negative index into hex.
    for (unsigned char c : file.generic_string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Base64 turns each 3 bytes into four 6-bit table indexes, so "Man" becomes "TWFu".
std::string dataUrl(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out = "data:image/png;base64,";
    out.reserve(out.size() + bytes.size() * 4 / 3 + 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for files shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        std::uint32_t v =
            (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8) | std::uint8_t(bytes[i + 2]);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += table[v & 63];
    }
    // One or two bytes may be left over. They are padded with zero bits and filled up to four
    // characters with "=": "M" gives "TQ==" and "Ma" gives "TWE=".
    if (i + 1 == bytes.size()) {
        std::uint32_t v = std::uint8_t(bytes[i]) << 16;
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        std::uint32_t v = (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// ---- what the game cuts out of each picture, in picture pixels ----

struct Rect {
    double x, y, w, h;
};

// Coordinates stay unscaled here; drawOverlay() applies the display scale, so the cuts can be
// written down as they are in the picture.
struct Overlay {
    std::vector<double> columns;                      // vertical lines at these x
    std::vector<double> rows;                         // horizontal lines at these y
    std::vector<Rect> rects;                          // outlined regions
    std::vector<Rect> insets;                         // dashed regions (nine-slice centres, beam cuts)
    std::vector<std::pair<Rect, std::string>> cells;  // named cells
    std::string note;                                 // shown after the label
};

// Draws only the inner borders, so i starts at 1: width 96 in 3 parts gives lines at 32 and 64.
// The double keeps fractions when the width does not divide evenly, as 100 gives 33.3 and 66.7.
void addEqualColumns(Overlay& o, const Size& s, int parts) {
    for (int i = 1; i < parts; ++i) {
        o.columns.push_back(s.w * double(i) / parts);
    }
}

void addEqualRows(Overlay& o, const Size& s, int parts) {
    for (int i = 1; i < parts; ++i) {
        o.rows.push_back(s.h * double(i) / parts);
    }
}

// A nine-slice source region whose caps are a third of each side.
void addNineSlice(Overlay& o, Rect r) {
    o.rects.push_back(r);
    // The dashed centre is the middle third both ways: for 185 by 92 it starts at about (61.7,
    // 30.7) and is as large as that offset.
    o.insets.push_back({r.x + r.w / 3, r.y + r.h / 3, r.w / 3, r.h / 3});
}

// Picks the overlay by path relative to the asset folder, with forward slashes. Patterns must
// match the whole path and the first matching branch wins, so put special cases before broader
// ones. A path that matches nothing gets an empty overlay and is shown plain.
Overlay overlayFor(const std::string& rel, const Size& s) {
    Overlay o;
    auto matches = [&](const char* pattern) { return std::regex_match(rel, std::regex(pattern)); };
    if (matches(R"(enemies/ship_\d+\.png)")) {
        addEqualRows(o, s, 3);
        // The platform pictures also fit the general turret pattern, so they are excluded
        // explicitly to get no frame lines.
        o.note = "3 frames, stacked";
    } else if (matches(R"(turrets/[a-z]+_\d+\.png)") && !matches(R"(turrets/platform_\d+\.png)")) {
        addEqualColumns(o, s, 3);
        o.note = "3 frames";
    } else if (matches(R"(cannons/.*\.png)")) {
        addEqualColumns(o, s, 3);
        o.note = "3 frames";
    } else if (matches(R"(projectiles/.*\.png)") || rel == "bomb.png" || rel == "mines.png") {
        addEqualColumns(o, s, 2);
        o.note = "2 frames";
        if (matches(R"(projectiles/laser_[123]\.png)")) {
            // Each beam cut is the middle half of the height of one frame. In a 64x32 picture both
            // start at y 8 and are 16 high, at x 0 and x 32, each 32 wide.
            o.insets.push_back({0, s.h / 4.0, s.w / 2.0, s.h / 2.0});
            o.insets.push_back({s.w / 2.0, s.h / 4.0, s.w / 2.0, s.h / 2.0});
            o.note = "2 frames, beam cuts dashed";
        }
    } else if (rel == "engine_bubbles.png") {
        addEqualRows(o, s, 4);
        o.note = "4 bands";
    } else if (rel == "ship_flame.png") {
        o.rows.push_back(s.h / 3.0);
        o.note = "top third shown";
    } else if (rel == "gui/icons128.png") {
        // Lines start one cell in and stop before the far edge, so the outer border is not drawn.
        for (int x = 128; x < s.w; x += 128) {
            o.columns.push_back(x);
        }
        for (int y = 128; y < s.h; y += 128) {
            o.rows.push_back(y);
        }
        // Positions are the top left pixel of a cell, not grid indexes: (384, 128) is the fourth
        // column of the second row.
        static const struct {
            int x, y;
            const char* name;
        } named[] = {{0, 128, "service"},      {128, 128, "leaderboard"}, {384, 128, "achievements"},
                     {512, 128, "effects on"}, {128, 384, "effects off"}, {640, 0, "sound on"},
                     {512, 0, "sound off"},    {0, 384, "music on"},      {0, 256, "music off"},
                     {512, 256, "close"},      {384, 384, "share 1"},     {256, 384, "share 2"},
                     {512, 384, "rate"}};
        for (const auto& n : named) {
            o.cells.push_back({{double(n.x), double(n.y), 128, 128}, n.name});
        }
        o.note = "128 grid";
    } else if (rel == "gui/btn_icons.png") {
        // The two cells share a strip two pixels wide: the first ends at 237 and the second begins
        // at 235.
        o.cells.push_back({{212, 127, 25, 25}, "prev"});
        o.cells.push_back({{235, 127, 25, 25}, "next"});
    } else if (rel == "gui/progress_bars.png") {
        o.rects.push_back({0, 0, 6, 6});
        o.insets.push_back({2, 2, 2, 2});
        // The thin frame is 4 pixels wide with 1 pixel caps, not thirds, so addNineSlice() does
        // not fit and the centre is given by hand.
        o.rects.push_back({1, 7, 4, 4});
        o.insets.push_back({2, 8, 2, 2});
        o.note = "thick (0,0) and thin (1,7) frames";
    } else if (rel == "gui/win_header_bg.png") {
        addNineSlice(o, {0, 0, 185, 92});
        o.note = "nine-slice (0,0,185,92)";
    } else if (rel == "gui/win_content_bg.png") {
        addNineSlice(o, {0, 0, 340, 148});
        o.note = "nine-slice (0,0,340,148)";
    } else if (rel == "gui/g_area.png" || rel == "gui/g_area_press.png") {
        addNineSlice(o, {0, 0, 113, 113});
        o.note = "nine-slice 113";
    }
    return o;
}

// ---- layout ----

struct Entry {
    // Filled in stages: main sets the path, size and overlay, measure() derives the scale and the
    // display and card sizes, and place() sets the position last.
    std::string rel;
    fs::path file;
    Size size;
    double scale = 1;  // display pixels per picture pixel
    double dispW = 0, dispH = 0;
    double cardW = 0, cardH = 0;
    double x = 0, y = 0;  // card position
    Overlay overlay;
};

constexpr double kMaxW = 560, kMaxH = 400;  // largest shown copy
constexpr double kMinSide = 72;             // small pictures are enlarged to at least this
// kLabel leaves room above the picture for two text lines, with baselines at 16 and 30. kSection
// holds the folder bar, 28 high and starting 4 down.
constexpr double kGap = 10, kPad = 8, kLabel = 34, kSection = 40, kMargin = 20;

// Needs a size above zero, as it divides by it, and the overlay already set, as the note can widen
// the card.
void measure(Entry& e) {
    // The 1.0 stops this step from enlarging. A 1120x400 picture gets min(1, 0.5, 1) = 0.5, which
    // keeps its proportions.
    double s = std::min({1.0, kMaxW / e.size.w, kMaxH / e.size.h});
    int longest = std::max(e.size.w, e.size.h);
    if (longest < kMinSide) {
        // Small pictures grow by a whole factor so that every pixel stays equally large: a longest
        // side of 20 gives ceil(3.6) = 4, shown at 80. The cap of 8 wins for tiny ones, so 6 is
        // shown at 48.
        s = std::min(8.0, std::ceil(kMinSide / std::max(1, longest)));
    }
    e.scale = s;
    e.dispW = e.size.w * s;
    e.dispH = e.size.h * s;
    // No font is measured here, so text width is estimated at 7.2 per character. The 12 extra
    // characters leave room for the size, such as "  1024x1024".
    double labelW = 7.2 * double(std::max(e.rel.size() + 12, e.overlay.note.size())) + 2 * kPad;
    e.cardW = std::max(2 * e.dispW + kGap + 2 * kPad, labelW);
    e.cardH = kLabel + e.dispH + 2 * kPad;
}

struct Layout {
    double width = 0, height = 0;
    std::vector<std::pair<double, std::string>> sections;  // y of each folder header
};

// Fills rows from left to right and starts a section whenever the folder changes, so entries must
// be sorted by folder or headers would repeat. It overwrites each position, so it can be run again
// with another width.
Layout place(std::vector<Entry>& entries, double sheetW) {
    Layout l;
    l.width = sheetW;
    double x = kMargin, y = kMargin, rowH = 0;
    // Must differ from the empty string, which is the folder of top-level pictures; otherwise they
    // would get no header when they come first.
    std::string folder = "\x01";
    for (auto& e : entries) {
        std::string f = fs::path(e.rel).parent_path().generic_string();
        if (f != folder) {
            folder = f;
            // Closes the row still open in the previous section. Before the first section rowH is
            // 0, so no gap is added.
            y += rowH + (rowH > 0 ? kGap : 0);
            l.sections.push_back({y, f.empty() ? std::string("(top level)") : f + "/"});
            y += kSection;
            x = kMargin;
            rowH = 0;
        }
        // The second test keeps the first card of a row in place even if it is too wide, since
        // wrapping it would only leave an empty row.
        if (x + e.cardW > sheetW - kMargin && x > kMargin) {
            x = kMargin;
            y += rowH + kGap;
            rowH = 0;
        }
        e.x = x;
        e.y = y;
        x += e.cardW + kGap;
        rowH = std::max(rowH, e.cardH);
    }
    // y is the top of the last row, so its height still has to be added.
    l.height = y + rowH + kMargin;
    return l;
}

// ---- drawing ----

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// ox and oy are the top left corner of one shown copy. A column at 32 with scale 4 and ox 28 lands
// at 156. Line widths are not scaled, so they look the same on each card.
void drawOverlay(std::ostream& out, const Entry& e, double ox, double oy) {
    const Overlay& o = e.overlay;
    const double s = e.scale;
    const char* line = "stroke=\"#ff2bd6\" stroke-width=\"1.2\" fill=\"none\"";
    for (double cx : o.columns) {
        out << "<line x1=\"" << num(ox + cx * s) << "\" y1=\"" << num(oy) << "\" x2=\"" << num(ox + cx * s)
            << "\" y2=\"" << num(oy + e.dispH) << "\" " << line << "/>\n";
    }
    for (double cy : o.rows) {
        out << "<line x1=\"" << num(ox) << "\" y1=\"" << num(oy + cy * s) << "\" x2=\"" << num(ox + e.dispW)
            << "\" y2=\"" << num(oy + cy * s) << "\" " << line << "/>\n";
    }
    for (const Rect& r : o.rects) {
        out << "<rect x=\"" << num(ox + r.x * s) << "\" y=\"" << num(oy + r.y * s) << "\" width=\"" << num(r.w * s)
            << "\" height=\"" << num(r.h * s) << "\" " << line << "/>\n";
    }
    for (const Rect& r : o.insets) {
        out << "<rect x=\"" << num(ox + r.x * s) << "\" y=\"" << num(oy + r.y * s) << "\" width=\"" << num(r.w * s)
            << "\" height=\"" << num(r.h * s)
            << "\" stroke=\"#ffd21f\" stroke-width=\"1.2\" stroke-dasharray=\"4 3\" fill=\"none\"/>\n";
    }
    for (const auto& [r, name] : o.cells) {
        out << "<rect x=\"" << num(ox + r.x * s) << "\" y=\"" << num(oy + r.y * s) << "\" width=\"" << num(r.w * s)
            << "\" height=\"" << num(r.h * s) << "\" stroke=\"#ffd21f\" stroke-width=\"1.5\" fill=\"none\"/>\n";
        // A 128 pixel cell at scale 1 would give 18.3 and is held to 12; a 25 pixel cell would
        // give 3.6 and is raised to 8.
        double fontSize = std::clamp(r.w * s / 7.0, 8.0, 12.0);
        // The black stroke is painted beneath the fill, which keeps names readable on both
        // backgrounds.
        out << "<text x=\"" << num(ox + r.x * s + 2) << "\" y=\"" << num(oy + r.y * s + fontSize + 1)
            << "\" font-size=\"" << num(fontSize) << "\" fill=\"#ffd21f\" stroke=\"#000\" stroke-width=\"2.5\" "
            << "paint-order=\"stroke\">" << xmlEscape(name) << "</text>\n";
    }
}

// SVG paints later elements over earlier ones, so the order matters: sheet background, section
// bars, then for each card its panel, backing, picture and cuts.
void writeSheet(std::ostream& out, const std::vector<Entry>& entries, const Layout& l, bool link) {
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\""
        << int(std::ceil(l.width)) << "\" height=\"" << int(std::ceil(l.height))
        << "\" font-family=\"Play, sans-serif\">\n";
    out << "<rect width=\"100%\" height=\"100%\" fill=\"#2b2f33\"/>\n";
    for (const auto& [y, name] : l.sections) {
        out << "<rect x=\"" << kMargin << "\" y=\"" << num(y + 4) << "\" width=\"" << num(l.width - 2 * kMargin)
            << "\" height=\"28\" rx=\"4\" fill=\"#3c444a\"/>\n";
        out << "<text x=\"" << kMargin + 10 << "\" y=\"" << num(y + 24) << "\" font-size=\"18\" font-weight=\"bold\" "
            << "fill=\"#8ff0fb\">" << xmlEscape(name) << "</text>\n";
    }
    for (const Entry& e : entries) {
        // Built once and used by both copies. It needs no XML escaping, because neither form
        // contains a character special to XML.
        std::string href = link ? fileUrl(fs::absolute(e.file)) : dataUrl(e.file);
        out << "<rect x=\"" << num(e.x) << "\" y=\"" << num(e.y) << "\" width=\"" << num(e.cardW) << "\" height=\""
            << num(e.cardH) << "\" rx=\"4\" fill=\"#383d42\"/>\n";
        std::string label = e.rel + "  " + std::to_string(e.size.w) + "x" + std::to_string(e.size.h);
        // The exact comparison works because measure() leaves the scale at exactly 1.0 for a
        // picture shown at its own size.
        if (e.scale != 1) {
            label += "  (shown x" + num(e.scale) + ")";
        }
        out << "<text x=\"" << num(e.x + kPad) << "\" y=\"" << num(e.y + 16) << "\" font-size=\"13\" fill=\"#ffffff\">"
            << xmlEscape(label) << "</text>\n";
        if (!e.overlay.note.empty()) {
            out << "<text x=\"" << num(e.x + kPad) << "\" y=\"" << num(e.y + 30)
                << "\" font-size=\"11\" fill=\"#ff8ae8\">" << xmlEscape(e.overlay.note) << "</text>\n";
        }
        // Asks for fast scaling of enlarged pictures, so that single pixels keep hard edges and
        // are not blurred.
        const char* rendering = e.scale > 1 ? " style=\"image-rendering:optimizeSpeed\"" : "";
        for (int copy = 0; copy < 2; ++copy) {
            double ox = e.x + kPad + copy * (e.dispW + kGap);
            double oy = e.y + kLabel;
            // This backing shows through the transparent parts of the picture: dark for the left
            // copy, light for the right.
            out << "<rect x=\"" << num(ox) << "\" y=\"" << num(oy) << "\" width=\"" << num(e.dispW) << "\" height=\""
                << num(e.dispH) << "\" fill=\"" << (copy == 0 ? "#0a1820" : "#d9e0e3") << "\"/>\n";
            // Without "none" the picture could be fitted inside the box, with a margin, when
            // rounding changes the proportions slightly, and the cuts would no longer line up.
            out << "<image x=\"" << num(ox) << "\" y=\"" << num(oy) << "\" width=\"" << num(e.dispW) << "\" height=\""
                << num(e.dispH) << "\" preserveAspectRatio=\"none\"" << rendering << " xlink:href=\"" << href
                << "\"/>\n";
            drawOverlay(out, e, ox, oy);
        }
    }
    out << "</svg>\n";
}

// Compares whole path components, not text, so "/a/bc" is not inside "/a/b". A folder counts as
// inside itself.
bool isInside(const fs::path& inner, const fs::path& outer) {
    auto tidy = [](const fs::path& p) {
        fs::path c = fs::weakly_canonical(p);
        // A trailing slash leaves an empty last component, which would never match, so "assets/"
        // is reduced to "assets".
        return c.filename().empty() ? c.parent_path() : c;
    };
    fs::path a = tidy(inner), b = tidy(outer);
    auto [ai, bi] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    // Reaching the end of the outer path means that all its components matched the start of the
    // inner one.
    return bi == b.end();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bw_contactsheet <asset folder> <output.svg>\n";
        return 2;
    }
    const fs::path assets = argv[1];
    const fs::path output = argv[2];
    if (!fs::is_directory(assets)) {
        std::cerr << "bw_contactsheet: no asset folder " << assets << "\n";
        return 1;
    }
    std::vector<Entry> entries;
    for (const auto& item : fs::recursive_directory_iterator(assets)) {
        // The extension test is case-sensitive, and other files are passed over without a message.
        if (!item.is_regular_file() || item.path().extension() != ".png") {
            continue;
        }
        auto size = readPngSize(item.path());
        // Sizes that are zero, or negative after conversion, are dropped here because measure()
        // divides by them.
        if (!size || size->w <= 0 || size->h <= 0) {
            std::cerr << "bw_contactsheet: skipping " << item.path() << " (not a PNG)\n";
            continue;
        }
        Entry e;
        e.rel = fs::relative(item.path(), assets).generic_string();
        e.file = item.path();
        e.size = *size;
        e.overlay = overlayFor(e.rel, e.size);
        measure(e);
        entries.push_back(std::move(e));
    }
    // Top-level pictures first, then folder by folder.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Sorting by the full path alone would put "cannons/a.png" between "bomb.png" and
        // "mines.png" and split the top level into two sections in place().
        auto fa = fs::path(a.rel).parent_path().generic_string(), fb = fs::path(b.rel).parent_path().generic_string();
        return fa != fb ? fa < fb : a.rel < b.rel;
    });

    // Cairo surfaces stop at 32767 pixels a side: widen the sheet until it is short enough.
    double sheetW = 2400;
    // The widest card must fit between the margins, since place() does not shrink or split cards.
    for (const auto& e : entries) {
        sheetW = std::max(sheetW, e.cardW + 2 * kMargin);
    }
    Layout layout = place(entries, sheetW);
    // A wider sheet takes more cards per row and so gets shorter. From 2400 the steps of 1200 end
    // at 32400 at the latest, still below the limit for the width.
    while (layout.height > 32000 && sheetW < 32000) {
        sheetW += 1200;
        layout = place(entries, sheetW);
    }

    // Made absolute first because a bare name such as "sheet.svg" has an empty parent path.
    fs::path outDir = fs::absolute(output).parent_path();
    bool link = isInside(assets, outDir);
    std::ofstream out(output);
    if (!out) {
        std::cerr << "bw_contactsheet: cannot write " << output << "\n";
        return 1;
    }
    writeSheet(out, entries, layout, link);
    std::cout << "bw_contactsheet: " << entries.size() << " pictures, " << int(layout.width) << "x"
              << int(layout.height) << (link ? " (linked)" : " (embedded)") << "\n";
    return out ? 0 : 1;
}
