// A node that shows text in a bitmap font: one textured quad per visible
// glyph, cut from the font's pages and tinted by the node's colour and
// opacity (glyphs are white on their pages, so the tint is the text colour).
//
// The label retains its font. Layout runs when the text, alignment or width
// changes, never while drawing. Lines split at "\n"; there is no wrapping.
// The content size is the text block: as wide as the widest line's advances
// (or the given width, when that is wider) and one line height per line. An
// empty string has no lines and a height of 0. The anchor starts at the centre.
//
// A font that cannot be loaded leaves a label that exists and draws nothing,
// so a missing file never stops the game; the failure is logged once per font.
#pragma once

#include "engine/BitmapFont.h"
#include "engine/Node.h"
#include "engine/Renderer.h"

#include <string>
#include <vector>

namespace engine {

/// How each line sits within the label's block.
enum class TextAlignment { Left, Center, Right };

class LabelBMFont : public Node {
public:
    /// `width` > 0 gives the block a fixed width to align lines within;
    /// 0 aligns them within the widest line. Never null.
    static LabelBMFont* create(const std::string& text, const std::string& fntPath, float width = 0,
                               TextAlignment alignment = TextAlignment::Left);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setAlignment(TextAlignment alignment);
    TextAlignment alignment() const { return m_alignment; }
    /// 0 to follow the widest line.
    void setWidth(float width);
    float width() const { return m_width; }

    /// Null when the font could not be loaded.
    BitmapFont* font() const { return m_font.get(); }
    BlendMode blendMode() const { return m_blend; }
    void setBlendMode(BlendMode blend) { m_blend = blend; }

    /// The advance extent of the widest line of `text` in this label's font:
    /// the pen's travel, kerning included, not the glyphs' ink. 0 without a font.
    float lineWidth(const std::string& text) const;
    /// Lines in the current text (0 for an empty string).
    std::size_t lineCount() const { return m_lineCount; }
    /// Quads the label draws each frame.
    std::size_t visibleGlyphCount() const { return m_quads.size(); }

    void draw(Renderer& renderer, const DrawContext& context) override;

protected:
    LabelBMFont();

private:
    // A glyph placed in the node's space, ready to transform and draw.
    struct GlyphQuad {
        Texture2D* page;  // kept alive by m_font
        Rect rect;        // node space, origin bottom left
        float u0, u1, vTop, vBottom;
    };

    void relayout();

    RefPtr<BitmapFont> m_font;
    std::string m_text;
    TextAlignment m_alignment = TextAlignment::Left;
    float m_width = 0;
    BlendMode m_blend = BlendMode::Alpha;
    std::size_t m_lineCount = 0;
    std::vector<GlyphQuad> m_quads;
};

}  // namespace engine
