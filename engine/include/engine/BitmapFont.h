// A bitmap font read from a text .fnt description: line metrics, one glyph
// rectangle per character, kerning pairs, and the page textures the glyphs
// are cut from. Pages must sit in the font's own folder (or below it).
//
// Fonts are shared: BitmapFont::get() keeps every font it loads until
// purgeCache(), and each label retains the font it draws with, so purging
// never pulls a font out from under a label. A font retains its pages.
//
// Loading is defensive because font files come from tools and mods: every
// number is range-checked, counts in the file are never trusted for
// allocation, and anything wrong is reported by file name and line instead
// of crashing.
#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct BitmapGlyph {
    char32_t id = 0;
    /// Where the glyph sits on its page, in pixels, origin top left.
    Rect rect;
    /// From the pen position to the glyph's left edge.
    float xOffset = 0;
    /// From the top of the line down to the glyph's top edge.
    float yOffset = 0;
    /// How far the pen moves after this glyph.
    float xAdvance = 0;
    int page = 0;
};

class BitmapFont : public Ref {
public:
    // Limits that keep a broken or hostile file from costing much.
    static constexpr int kMaxPages = 16;
    static constexpr int kMaxGlyphs = 65536;
    static constexpr int kMaxKernings = 65536;
    static constexpr int kMaxPageSize = 16384;  // pixels, either side
    static constexpr int kMaxMetric = 16384;    // offsets, advances, line height, in pixels
    static constexpr std::size_t kMaxFileBytes = 8u << 20;
    static constexpr char32_t kMaxCodePoint = 0x10FFFF;

    /// Reads the .fnt at `path` (relative to the search paths) and loads its
    /// pages through the texture cache. Autoreleased; null with `error` set
    /// (naming the file and what is wrong) when the font cannot be used.
    static BitmapFont* load(const std::string& path, std::string& error);
    /// The same from text already in memory; `path` names the font in
    /// messages and locates its pages.
    static BitmapFont* loadFromText(const std::string& text, const std::string& path, std::string& error);

    /// The cached font for `path`, loading it on first use. A font that cannot
    /// be loaded is logged once, by path, and gives null from then on.
    static BitmapFont* get(const std::string& path);
    /// Forgets every cached font and every remembered failure.
    static void purgeCache();

    const std::string& path() const { return m_path; }
    const std::string& face() const { return m_face; }
    /// The size the font was made at (negative values keep the tool's meaning).
    int size() const { return m_size; }
    /// Distance from one line's top to the next line's top.
    float lineHeight() const { return m_lineHeight; }
    /// Distance from the top of a line down to its base line.
    float base() const { return m_base; }
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    /// Null when `index` is out of range.
    Texture2D* page(int index) const;
    /// Null when the font has no glyph for the character.
    const BitmapGlyph* glyph(char32_t id) const;
    std::size_t glyphCount() const { return m_glyphs.size(); }
    /// Extra pen movement between the two characters (usually negative); 0 when unpaired.
    float kerning(char32_t first, char32_t second) const;

private:
    BitmapFont() = default;

    std::string m_path;
    std::string m_face;
    int m_size = 0;
    float m_lineHeight = 0;
    float m_base = 0;
    std::vector<RefPtr<Texture2D>> m_pages;
    std::unordered_map<char32_t, BitmapGlyph> m_glyphs;
    std::unordered_map<std::uint64_t, float> m_kernings;
};

}  // namespace engine
