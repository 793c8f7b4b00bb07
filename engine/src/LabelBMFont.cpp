/*
 * Lays out UTF-8 text as textured quads from a bitmap font and draws them. Each change of text,
 * alignment or width runs relayout(), which decodes the text, splits it at newlines, measures the
 * lines and then places their glyphs. Measuring and placing share walkLine(), so the two agree on
 * kerning and on skipped characters. draw() only transforms and submits the stored quads, so a
 * change to a layout input shows up only after relayout() has rebuilt them.
 */
#include "engine/LabelBMFont.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Broken sequences become U+FFFD, which then draws nothing unless the font
// has it, like any other missing character.
std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t code = 0;
        // Smallest code point that needs this sequence length. Anything below it is an overlong
        // encoding and is rejected further down.
        char32_t least = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
            least = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text fails here, before the loop can read past it.
        bool valid = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits. For C3 A9 the lead leaves 3, and (3 << 6) |
            // 0x29 gives 0xE9.
            code = (code << 6) | (next & 0x3F);
        }
        // Besides broken and overlong sequences, this refuses values above the Unicode limit and
        // the surrogate range, which is not valid in UTF-8.
        if (!valid || code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(kReplacement);
            // Step over the lead byte only, so that a valid character starting right after it is
            // still decoded.
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// The views point into text, which must outlive them. There is one more line than there are
// newlines: an empty text gives one empty line, and "a\n" gives "a" followed by an empty line.
std::vector<std::u32string_view> splitLines(const std::u32string& text) {
    std::vector<std::u32string_view> lines;
    std::u32string_view rest(text);
    while (true) {
        std::size_t end = rest.find(U'\n');
        lines.push_back(rest.substr(0, end));
        if (end == std::u32string_view::npos) {
            return lines;
        }
        rest.remove_prefix(end + 1);
    }
}

// Walks one line's glyphs with the pen position at each; returns how far the
// pen travelled. Missing characters are skipped entirely, so they neither
// move the pen nor break the kerning between their neighbours.
template <class Visit>
float walkLine(const BitmapFont& font, std::u32string_view line, Visit&& visit) {
    float pen = 0;
    const BitmapGlyph* previous = nullptr;
    for (char32_t c : line) {
        const BitmapGlyph* glyph = font.glyph(c);
        if (!glyph) {
            continue;
        }
        // Kerning belongs to a pair of glyphs, so the first one drawn gets none, and it has to
        // move the pen before the visitor sees the position.
        if (previous) {
            pen += font.kerning(previous->id, c);
        }
        visit(*glyph, pen);
        pen += glyph->xAdvance;
        previous = glyph;
    }
    // Negative kerning or advances could leave the pen left of its start; a width is never
    // reported below zero.
    return std::max(pen, 0.0f);
}

}  // namespace

LabelBMFont::LabelBMFont() {
    setAnchorPoint({0.5f, 0.5f});
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntPath, float width,
                                 TextAlignment alignment) {
    auto* label = new LabelBMFont();
    label->init();
    // get() logs a font that fails once; the label stays, empty.
    label->m_font = BitmapFont::get(fntPath);
    label->m_text = text;
    label->m_width = std::max(width, 0.0f);
    label->m_alignment = alignment;
    label->relayout();
    label->autorelease();
    return label;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    relayout();
}

void LabelBMFont::setAlignment(TextAlignment alignment) {
    if (alignment == m_alignment) {
        return;
    }
    m_alignment = alignment;
    relayout();
}

void LabelBMFont::setWidth(float width) {
    // Clamp before comparing, so that a negative width counts as 0 and does not force a new layout
    // when the width is 0 already.
    width = std::max(width, 0.0f);
    if (width == m_width) {
        return;
    }
    m_width = width;
    relayout();
}

// Gives the widest line of the text, measured with this label's font and without regard to
// m_width. The visitor does nothing because only the pen's travel matters.
float LabelBMFont::lineWidth(const std::string& text) const {
    if (!m_font) {
        return 0;
    }
    const std::u32string decoded = decodeUtf8(text);
    float widest = 0;
    for (std::u32string_view line : splitLines(decoded)) {
        widest = std::max(widest, walkLine(*m_font, line, [](const BitmapGlyph&, float) {}));
    }
    return widest;
}

// Rebuilds the quads, line count and content size from scratch. Without a font or text the label
// keeps its set width but has no height and no lines.
void LabelBMFont::relayout() {
    m_quads.clear();
    m_lineCount = 0;
    if (!m_font || m_text.empty()) {
        setContentSize({m_width, 0});
        return;
    }
    const BitmapFont& font = *m_font;
    const std::u32string decoded = decodeUtf8(m_text);
    // These views refer to decoded, which therefore has to stay alive until the last line is
    // placed.
    const std::vector<std::u32string_view> lines = splitLines(decoded);
    std::vector<float> widths;
    widths.reserve(lines.size());
    // The set width is a minimum, not a limit: lines are not wrapped, and a longer one widens the
    // block.
    float block = m_width;
    for (std::u32string_view line : lines) {
        widths.push_back(walkLine(font, line, [](const BitmapGlyph&, float) {}));
        block = std::max(block, widths.back());
    }
    m_lineCount = lines.size();
    const float lineHeight = font.lineHeight();
    const float height = lineHeight * static_cast<float>(lines.size());
    // Part of a line's spare room that goes to its left. In a block of 100, a centred line of 61
    // starts at floor(39 * 0.5) = 19.
    const float share = m_alignment == TextAlignment::Left ? 0.0f : m_alignment == TextAlignment::Center ? 0.5f : 1.0f;

    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Whole-point offsets keep centred lines on the same pixel grid as left ones.
        const float left = std::floor((block - widths[i]) * share);
        // y grows upwards, so the first line hangs from the full height. With three lines of 20
        // the tops are 60, 40 and 20.
        const float top = height - lineHeight * static_cast<float>(i);
        walkLine(font, lines[i], [&](const BitmapGlyph& glyph, float pen) {
            if (glyph.rect.size.width <= 0 || glyph.rect.size.height <= 0) {
                return;  // spaces and other blanks only move the pen
            }
            Texture2D* page = font.page(glyph.page);
            const float texW = page->contentSize().width;
            const float texH = page->contentSize().height;
            GlyphQuad quad;
            quad.page = page;
            quad.rect = Rect(left + pen + glyph.xOffset, top - glyph.yOffset - glyph.rect.size.height,
                             glyph.rect.size.width, glyph.rect.size.height);
            quad.u0 = glyph.rect.minX() / texW;
            quad.u1 = glyph.rect.maxX() / texW;
            // Page rectangles are measured from the picture's top edge, as v is.
            quad.vTop = glyph.rect.minY() / texH;
            quad.vBottom = glyph.rect.maxY() / texH;
            m_quads.push_back(quad);
        });
    }
    setContentSize({block, height});
}

void LabelBMFont::draw(Renderer& renderer, const DrawContext& context) {
    for (const GlyphQuad& quad : m_quads) {
        const Rect& r = quad.rect;
        // Corners run bottom left, bottom right, top right, top left. The us and vs arrays must
        // keep the same order or the glyph's picture is twisted.
        const Vec2 local[4] = {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}};
        const float us[4] = {quad.u0, quad.u1, quad.u1, quad.u0};
        const float vs[4] = {quad.vBottom, quad.vBottom, quad.vTop, quad.vTop};
        Vertex corners[4];
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = context.transform.apply(local[i]);
            corners[i] = {p.x, p.y, us[i], vs[i], context.color.r, context.color.g, context.color.b, context.opacity};
        }
        renderer.drawQuad(quad.page, m_blend, corners);
    }
}

}  // namespace engine
