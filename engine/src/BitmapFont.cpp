/*
 * Turns text .fnt descriptions into fonts with page textures, glyphs and kerning, and caches them
 * by path. get() looks in the cache, load() reads the file, and loadFromText() runs FontParser and
 * then loads the page pictures. The parser gathers lines into pending lists and cross-checks them
 * in finish(). The font object is created only after the last check, so a failure gives null and
 * an error text, not a half-filled font.
 */
#include "engine/BitmapFont.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace engine {

namespace {

// Key and value are views into the text being parsed, so they hold only as long as that text does.
struct Field {
    std::string_view key;
    std::string_view value;
};

// One line of the description: its tag and its key=value pairs, still text.
struct Line {
    std::string_view tag;
    std::vector<Field> fields;
    int number = 0;

    // The last value wins when a key repeats, as a tool rewriting the line would intend.
    std::optional<std::string_view> find(std::string_view key) const {
        std::optional<std::string_view> found;
        for (const Field& field : fields) {
            if (field.key == key) {
                found = field.value;
            }
        }
        return found;
    }
};

// The whole-number position and size are kept beside the float rect so that finish() can add and
// compare them exactly and print them as written. The line number lets those late checks name the
// place.
struct PendingGlyph {
    BitmapGlyph glyph;
    long long x = 0, y = 0, width = 0, height = 0;
    int line = 0;
};

struct PendingPage {
    int id = 0;
    std::string file;
    int line = 0;
};

std::uint64_t kerningKey(char32_t first, char32_t second) {
    // The first character fills the high 32 bits and the second the low 32, so order counts: (65,
    // 86) and (86, 65) are different keys. The cast must come before the shift, because shifting a
    // 32-bit value by 32 is undefined.
    return (std::uint64_t(first) << 32) | second;
}

bool isSpace(char c) {
    // A newline is not listed because parse() has already split on it. '\r' is, so files with CRLF
    // line ends leave nothing stuck to the last value.
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Why a page file name may not be used, or empty when it is fine. Pages stay
// in the font's folder so a font cannot reach for arbitrary files.
std::string unsafePageReason(const std::string& file) {
    if (file.empty()) {
        return "page file name is empty";
    }
    for (char c : file) {
        if (static_cast<unsigned char>(c) < 0x20) {
            return "page file name \"" + file + "\" contains control characters";
        }
    }
    // The colon test catches drive prefixes such as "C:", with or without a slash after them.
    if (file[0] == '/' || file[0] == '\\' || (file.size() >= 2 && file[1] == ':')) {
        return "page file \"" + file + "\" is an absolute path; pages must sit beside the font";
    }
    std::size_t start = 0;
    // Compares whole parts between separators of either kind: "a\..\b" yields "a" and then "..",
    // and is refused, while "..a.png" passes. After a trailing separator start equals size(),
    // which substr() accepts and turns into an empty part.
    while (start <= file.size()) {
        std::size_t end = file.find_first_of("/\\", start);
        std::string_view part = std::string_view(file).substr(start, end == std::string::npos ? end : end - start);
        if (part == "..") {
            return "page file \"" + file + "\" leaves the font's folder (\"..\"); pages must sit beside the font";
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return {};
}

// Turns the text into checked font data. Every failure names the file, and
// the line when there is one; the first failure stops the parse.
class FontParser {
public:
    explicit FontParser(const std::string& path) : m_path(path) {}

    const std::string& error() const { return m_error; }

    // Runs the whole check: size and format first, then each line, then finish(). The views kept
    // while parsing point into text, which must stay alive until this returns.
    bool parse(std::string_view text) {
        if (text.size() > BitmapFont::kMaxFileBytes) {
            return fail(0, "the file is too large (" + std::to_string(text.size()) + " bytes, at most " +
                               std::to_string(BitmapFont::kMaxFileBytes) + ")");
        }
        if (text.substr(0, 3) == "BMF") {
            return fail(0, "this is a binary font file; only text .fnt files are supported");
        }
        // A UTF-8 byte order mark left in place would become part of the first tag, and that line
        // would be skipped as unknown.
        if (text.substr(0, 3) == "\xEF\xBB\xBF") {
            text.remove_prefix(3);
        }
        int number = 0;
        std::size_t at = 0;
        while (at < text.size()) {
            // For "a\nb" the first pass takes [0,1) and moves to 2; the second finds no newline,
            // takes the rest and sets at to the size, which ends the loop.
            std::size_t end = text.find('\n', at);
            std::string_view raw = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
            at = end == std::string_view::npos ? text.size() : end + 1;
            ++number;
            if (!parseLine(raw, number)) {
                return false;
            }
        }
        return finish();
    }

    // Results of the parse, to be read only after parse() has returned true; a failed parse leaves
    // them partly filled.
    std::string face;
    int size = 0;
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0;
    int scaleH = 0;
    int pages = 0;
    std::vector<PendingPage> pageLines;
    std::vector<PendingGlyph> glyphs;
    std::unordered_map<std::uint64_t, float> kernings;

private:
    // The result is always false, so a caller can record the message and leave with one return
    // statement.
    bool fail(int line, const std::string& what) {
        m_error = line > 0 ? m_path + ": line " + std::to_string(line) + ": " + what : m_path + ": " + what;
        return false;
    }

    // Splits the rest of the line into fields. It starts just past the tag, so raw must begin with
    // the tag and line.tag must already be set.
    bool tokenize(std::string_view raw, Line& line) {
        std::size_t i = line.tag.size();
        while (true) {
            while (i < raw.size() && isSpace(raw[i])) {
                ++i;
            }
            if (i >= raw.size()) {
                return true;
            }
            std::size_t keyStart = i;
            while (i < raw.size() && raw[i] != '=' && !isSpace(raw[i])) {
                ++i;
            }
            std::string_view key = raw.substr(keyStart, i - keyStart);
            // No space is allowed around the equals sign: "id = 5" gives a bare "id", an empty key
            // with an empty value, and a bare "5", so id later counts as missing.
            if (i >= raw.size() || raw[i] != '=') {
                continue;  // a bare word carries nothing we use
            }
            ++i;
            std::string_view value;
            if (i < raw.size() && raw[i] == '"') {
                // Inside quotes spaces and equals signs belong to the value. There are no escapes:
                // the next quote ends it.
                std::size_t close = raw.find('"', i + 1);
                if (close == std::string_view::npos) {
                    return fail(line.number, "the quoted value of " + std::string(key) + " has no closing quote");
                }
                value = raw.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                std::size_t valueStart = i;
                while (i < raw.size() && !isSpace(raw[i])) {
                    ++i;
                }
                value = raw.substr(valueStart, i - valueStart);
            }
            line.fields.push_back({key, value});
        }
    }

    // Reads a whole number in [low, high]. A missing key takes `fallback` when
    // there is one and is an error otherwise.
    bool number(const Line& line, std::string_view key, long long low, long long high, long long& out,
                std::optional<long long> fallback = std::nullopt) {
        auto name = [&] { return std::string(line.tag) + " " + std::string(key); };
        std::optional<std::string_view> text = line.find(key);
        // The fallback stands in for an absent key only. A key that is present but malformed or
        // out of range is still an error.
        if (!text) {
            if (fallback) {
                out = *fallback;
                return true;
            }
            return fail(line.number, name() + " is missing");
        }
        long long value = 0;
        const char* first = text->data();
        const char* last = first + text->size();
        auto [end, status] = std::from_chars(first, last, value);
        if (status == std::errc::result_out_of_range) {
            return fail(line.number, name() + "=" + std::string(*text) + " is too large a number");
        }
        // from_chars stops at the first character that does not fit, so "12px" and "1.5" parse a
        // prefix and are caught by end != last. Empty text, a leading space or a leading plus sign
        // fails through status.
        if (status != std::errc() || end != last) {
            return fail(line.number, name() + "=\"" + std::string(*text) + "\" is not a whole number");
        }
        if (value < low || value > high) {
            return fail(line.number, name() + "=" + std::string(*text) + " is out of range (" + std::to_string(low) +
                                         " to " + std::to_string(high) + ")");
        }
        out = value;
        return true;
    }

    // Same check for int targets. The narrowing comes after the range test, so low and high must
    // themselves fit in an int.
    bool number(const Line& line, std::string_view key, long long low, long long high, int& out,
                std::optional<long long> fallback = std::nullopt) {
        long long value = 0;
        if (!number(line, key, low, high, value, fallback)) {
            return false;
        }
        out = static_cast<int>(value);
        return true;
    }

    bool parseLine(std::string_view raw, int number) {
        std::size_t start = 0;
        while (start < raw.size() && isSpace(raw[start])) {
            ++start;
        }
        raw.remove_prefix(start);
        std::size_t tagEnd = 0;
        while (tagEnd < raw.size() && !isSpace(raw[tagEnd])) {
            ++tagEnd;
        }
        // One line object serves the whole file, so its fields are allocated once.
        Line& line = m_line;
        line.fields.clear();
        line.tag = raw.substr(0, tagEnd);
        line.number = number;
        // Tags must match exactly and in this case. Other lines are dropped before tokenizing, so
        // an unclosed quote in one of them does not fail the file.
        static constexpr std::string_view known[] = {"char", "kerning", "page", "common", "info", "chars", "kernings"};
        if (std::find(std::begin(known), std::end(known), line.tag) == std::end(known)) {
            return true;  // unknown lines (and blank ones) are for other tools
        }
        if (!tokenize(raw, line)) {
            return false;
        }
        if (line.tag == "info") {
            return parseInfo(line);
        }
        if (line.tag == "common") {
            return parseCommon(line);
        }
        if (line.tag == "page") {
            return parsePage(line);
        }
        if (line.tag == "char") {
            return parseChar(line);
        }
        if (line.tag == "kerning") {
            return parseKerning(line);
        }
        // The counts only announce what follows; they are checked against the
        // limits and never used to size anything.
        long long count = 0;
        // Only "chars" and "kernings" get this far; every other known tag has returned above.
        const long long limit = line.tag == "chars" ? BitmapFont::kMaxGlyphs : BitmapFont::kMaxKernings;
        // The parameter named number hides the member function, hence this->. A missing count is
        // taken as 0.
        return this->number(line, "count", 0, limit, count, 0);
    }

    bool parseInfo(const Line& line) {
        face = std::string(line.find("face").value_or(""));
        // Negative sizes are accepted, and a missing one becomes 0. A second info line replaces
        // the values of the first, unlike a second common line.
        return number(line, "size", -BitmapFont::kMaxMetric, BitmapFont::kMaxMetric, size, 0);
    }

    bool parseCommon(const Line& line) {
        // This doubles as the flag for having seen a common line: line numbers start at 1, so 0
        // means none yet.
        if (m_commonLine) {
            return fail(line.number,
                        "a second common line (the first is on line " + std::to_string(m_commonLine) + ")");
        }
        m_commonLine = line.number;
        // The chain stops at the first bad key, so the error names that key and the later ones are
        // not read.
        return number(line, "lineHeight", 1, BitmapFont::kMaxMetric, lineHeight) &&
               number(line, "base", 0, BitmapFont::kMaxMetric, base) &&
               number(line, "scaleW", 1, BitmapFont::kMaxPageSize, scaleW) &&
               number(line, "scaleH", 1, BitmapFont::kMaxPageSize, scaleH) &&
               number(line, "pages", 1, BitmapFont::kMaxPages, pages);
    }

    bool parsePage(const Line& line) {
        // The limit is tested before the line is stored, which also keeps the linear search for
        // duplicates below short.
        if (pageLines.size() >= static_cast<std::size_t>(BitmapFont::kMaxPages)) {
            return fail(line.number, "more than " + std::to_string(BitmapFont::kMaxPages) + " page lines");
        }
        PendingPage page;
        page.line = line.number;
        if (!number(line, "id", 0, BitmapFont::kMaxPages - 1, page.id)) {
            return false;
        }
        std::optional<std::string_view> file = line.find("file");
        if (!file) {
            return fail(line.number, "page " + std::to_string(page.id) + " has no file");
        }
        page.file = std::string(*file);
        // The reason is worked out on the name as written, and the check knows both slash kinds,
        // so it may run before backslashes are changed.
        std::string reason = unsafePageReason(page.file);
        if (!reason.empty()) {
            return fail(line.number, reason);
        }
        for (char& c : page.file) {
            if (c == '\\') {
                c = '/';  // written by tools that think in backslashes
            }
        }
        // Names are compared after the slash change, so "a\b.png" and "a/b.png" count as the same
        // file. Unique ids matter later: finish() relies on them to match lines to pages one to
        // one.
        for (const PendingPage& other : pageLines) {
            if (other.id == page.id) {
                return fail(line.number, "duplicate page id " + std::to_string(page.id) + " (first on line " +
                                             std::to_string(other.line) + ")");
            }
            if (other.file == page.file) {
                return fail(line.number, "duplicate page file \"" + page.file + "\" (first on line " +
                                             std::to_string(other.line) + ")");
            }
        }
        pageLines.push_back(std::move(page));
        return true;
    }

    bool parseChar(const Line& line) {
        if (glyphs.size() >= static_cast<std::size_t>(BitmapFont::kMaxGlyphs)) {
            return fail(line.number, "more than " + std::to_string(BitmapFont::kMaxGlyphs) + " char lines");
        }
        const long long metric = BitmapFont::kMaxMetric;
        const long long side = BitmapFont::kMaxPageSize;
        PendingGlyph pending;
        pending.line = line.number;
        long long id = 0, xOffset = 0, yOffset = 0, xAdvance = 0;
        // id, x, y, width and height must be present; the offsets, the advance and the page
        // default to 0. A width or height of 0 is accepted. Whether the rectangle fits its page
        // has to wait for finish(), as the common line may come later.
        if (!number(line, "id", 0, BitmapFont::kMaxCodePoint, id) || !number(line, "x", 0, side, pending.x) ||
            !number(line, "y", 0, side, pending.y) || !number(line, "width", 0, side, pending.width) ||
            !number(line, "height", 0, side, pending.height) || !number(line, "xoffset", -metric, metric, xOffset, 0) ||
            !number(line, "yoffset", -metric, metric, yOffset, 0) ||
            !number(line, "xadvance", -metric, metric, xAdvance, 0) ||
            !number(line, "page", 0, BitmapFont::kMaxPages - 1, pending.glyph.page, 0)) {
            return false;
        }
        BitmapGlyph& glyph = pending.glyph;
        glyph.id = static_cast<char32_t>(id);
        glyph.rect = Rect(float(pending.x), float(pending.y), float(pending.width), float(pending.height));
        glyph.xOffset = float(xOffset);
        glyph.yOffset = float(yOffset);
        glyph.xAdvance = float(xAdvance);
        glyphs.push_back(pending);
        return true;
    }

    bool parseKerning(const Line& line) {
        long long first = 0, second = 0, amount = 0;
        if (!number(line, "first", 0, BitmapFont::kMaxCodePoint, first) ||
            !number(line, "second", 0, BitmapFont::kMaxCodePoint, second) ||
            !number(line, "amount", -BitmapFont::kMaxMetric, BitmapFont::kMaxMetric, amount)) {
            return false;
        }
        const std::uint64_t key = kerningKey(char32_t(first), char32_t(second));
        // A pair already stored may still be changed when the table is full, since that adds no
        // entry. The last amount for a pair wins, whereas a repeated char id is an error in
        // finish().
        if (!kernings.count(key) && kernings.size() >= static_cast<std::size_t>(BitmapFont::kMaxKernings)) {
            return fail(line.number, "more than " + std::to_string(BitmapFont::kMaxKernings) + " kerning pairs");
        }
        kernings[key] = float(amount);
        return true;
    }

    // Checks what can only be checked once every line has been read, since a
    // file may list its lines in any order.
    bool finish() {
        if (!m_commonLine) {
            return fail(0, "there is no common line (is this a text .fnt file?)");
        }
        // This loop and the next make the page ids exactly 0 to pages-1. With pages=2, ids 0 and 2
        // fail here, and id 0 alone fails below. loadFromText() depends on it to index its page
        // list and to leave no slot empty.
        for (const PendingPage& page : pageLines) {
            if (page.id >= pages) {
                return fail(page.line, "page id " + std::to_string(page.id) +
                                           " is out of range; the common line says pages=" + std::to_string(pages));
            }
        }
        for (int id = 0; id < pages; ++id) {
            bool found = false;
            for (const PendingPage& page : pageLines) {
                found = found || page.id == id;
            }
            if (!found) {
                return fail(0, "page " + std::to_string(id) +
                                   " has no page line (the common line says pages=" + std::to_string(pages) + ")");
            }
        }
        if (glyphs.empty()) {
            return fail(0, "there are no char lines");
        }
        // Maps each char id to the line that first used it, so that a duplicate can name both
        // places.
        std::unordered_map<char32_t, int> seen;
        for (const PendingGlyph& pending : glyphs) {
            const BitmapGlyph& glyph = pending.glyph;
            const std::string name = "char id=" + std::to_string(unsigned(glyph.id));
            if (glyph.page >= pages) {
                return fail(pending.line, name + " is on page " + std::to_string(glyph.page) + " of a font with " +
                                              std::to_string(pages) + " page(s)");
            }
            // A glyph may touch the far edge: on a page 512 wide, x=500 with width=12 ends at 512
            // and passes, while width=13 fails. The sums are made in long long from values already
            // capped, so they cannot overflow.
            if (pending.x + pending.width > scaleW || pending.y + pending.height > scaleH) {
                return fail(pending.line, name + " (x=" + std::to_string(pending.x) + " y=" +
                                              std::to_string(pending.y) + " width=" + std::to_string(pending.width) +
                                              " height=" + std::to_string(pending.height) + ") lies outside its " +
                                              std::to_string(scaleW) + "x" + std::to_string(scaleH) + " page");
            }
            auto [it, inserted] = seen.emplace(glyph.id, pending.line);
            if (!inserted) {
                return fail(pending.line, "duplicate " + name + " (first on line " + std::to_string(it->second) + ")");
            }
        }
        return true;
    }

    std::string m_path;
    std::string m_error;
    int m_commonLine = 0;
    Line m_line;
};

// Fonts are held by reference and stay until purgeCache(). Failed paths are kept too, so a broken
// font is read and logged once rather than on every request.
struct FontCache {
    std::map<std::string, RefPtr<BitmapFont>> fonts;
    std::set<std::string> failed;
};

FontCache& fontCache() {
    static FontCache cache;
    return cache;
}

}  // namespace

// Reads and parses on every call without touching the cache; get() is the cached way in. The size
// limit goes to the reader as well as being tested in parse().
BitmapFont* BitmapFont::load(const std::string& path, std::string& error) {
    FileRead file = FileUtils::instance().read(path, kMaxFileBytes);
    if (!file.ok()) {
        error = path + ": " + file.problem;
        return nullptr;
    }
    return loadFromText(file.bytes, path, error);
}

BitmapFont* BitmapFont::loadFromText(const std::string& text, const std::string& path, std::string& error) {
    FontParser parser(path);
    if (!parser.parse(text)) {
        error = parser.error();
        return nullptr;
    }
    // Pages are looked up beside the font, by the same relative route.
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    std::vector<RefPtr<Texture2D>> pages(static_cast<std::size_t>(parser.pages));
    TextureCache& textures = TextureCache::instance();
    for (const PendingPage& page : parser.pageLines) {
        const std::string pagePath = folder + page.file;
        // Checking first keeps a missing page to the one message the caller makes.
        Texture2D* texture = FileUtils::instance().exists(pagePath) ? textures.addImage(pagePath) : nullptr;
        // A non-null texture does not settle it, so the cache is also asked whether it counts this
        // path as missing.
        if (!texture || textures.isMissing(pagePath)) {
            error = path + ": line " + std::to_string(page.line) + ": page " + std::to_string(page.id) + " picture \"" +
                    pagePath + "\" cannot be loaded";
            return nullptr;
        }
        // The parser compared glyph rectangles with scaleW and scaleH only. Requiring the picture
        // to have exactly that size is what makes those rectangles valid on the real pixels.
        if (texture->pixelsWide() != parser.scaleW || texture->pixelsHigh() != parser.scaleH) {
            error = path + ": line " + std::to_string(page.line) + ": page " + std::to_string(page.id) + " picture \"" +
                    pagePath + "\" is " + std::to_string(texture->pixelsWide()) + "x" +
                    std::to_string(texture->pixelsHigh()) +
                    " pixels but the common line says scaleW=" + std::to_string(parser.scaleW) +
                    " scaleH=" + std::to_string(parser.scaleH) + "; they do not match";
            return nullptr;
        }
        // finish() has shown the id to be below pages, so the index is in range whatever order the
        // page lines came in.
        pages[static_cast<std::size_t>(page.id)] = texture;
    }

    // No return with an error follows from here on, so the early returns above have no font object
    // to free.
    BitmapFont* font = new BitmapFont();
    font->m_path = path;
    font->m_face = std::move(parser.face);
    font->m_size = parser.size;
    font->m_lineHeight = float(parser.lineHeight);
    font->m_base = float(parser.base);
    font->m_pages = std::move(pages);
    for (const PendingGlyph& pending : parser.glyphs) {
        // emplace() would ignore a repeated id, but the parser has already refused duplicates.
        font->m_glyphs.emplace(pending.glyph.id, pending.glyph);
    }
    font->m_kernings = std::move(parser.kernings);
    font->autorelease();
    return font;
}

// Gives the same object for the same path string until purgeCache(). The cache keeps its own
// reference, so a caller that needs the font beyond a purge must hold one too.
BitmapFont* BitmapFont::get(const std::string& path) {
    FontCache& cache = fontCache();
    auto it = cache.fonts.find(path);
    if (it != cache.fonts.end()) {
        return it->second.get();
    }
    if (cache.failed.count(path)) {
        return nullptr;
    }
    std::string error;
    BitmapFont* font = load(path, error);
    if (!font) {
        cache.failed.insert(path);
        log("Cannot load font: %s; its labels stay empty.", error.c_str());
        return nullptr;
    }
    cache.fonts[path] = font;
    return font;
}

void BitmapFont::purgeCache() {
    FontCache& cache = fontCache();
    cache.fonts.clear();
    // Forgetting the failures lets a path that failed before be tried, and logged, again.
    cache.failed.clear();
}

Texture2D* BitmapFont::page(int index) const {
    if (index < 0 || index >= pageCount()) {
        return nullptr;
    }
    return m_pages[static_cast<std::size_t>(index)].get();
}

const BitmapGlyph* BitmapFont::glyph(char32_t id) const {
    auto it = m_glyphs.find(id);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

float BitmapFont::kerning(char32_t first, char32_t second) const {
    auto it = m_kernings.find(kerningKey(first, second));
    // An unlisted pair gives 0, so a caller can add the result without testing for it. The order
    // of the two characters matters.
    return it == m_kernings.end() ? 0.0f : it->second;
}

}  // namespace engine
