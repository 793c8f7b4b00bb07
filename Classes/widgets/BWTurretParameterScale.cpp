/*
 * Builds a captioned gauge in one pass: initScale loads both pictures, adds caption, track and
 * gauge in drawing order, then sets the content size. The fill is cut from the fraction at that
 * moment and nothing here recomputes it later.
 */
#include "widgets/BWTurretParameterScale.h"

#include "core/BWAppSettings.h"

#include <algorithm>

namespace {
constexpr const char* kTrackPicture = "gui/bar1_back.png";
constexpr const char* kGaugePicture = "gui/bar1.png";
const engine::Vec2 kShadowOffset{3, 3};
const engine::Vec2 kLowerLeft{0, 0};
const engine::Vec2 kUpperLeft{0, 1};

engine::LabelBMFont* captionLabel(const std::string& text, engine::Color3B color, engine::Vec2 at) {
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, BWAppSettings::m_fontPath);
    label->setColor(color);
    label->setAnchorPoint(kLowerLeft);
    label->setPosition(at);
    return label;
}
}  // namespace

BWTurretParameterScale* BWTurretParameterScale::create(const std::string& caption, float fraction) {
    auto* scale = engine::makeAutoreleased<BWTurretParameterScale>();
    return scale->init() && scale->initScale(caption, fraction) ? scale : nullptr;
}

bool BWTurretParameterScale::initScale(const std::string& caption, float fraction) {
    m_track = engine::Sprite::create(kTrackPicture);
    m_gauge = engine::Sprite::create(kGaugePicture);
    // Checked before any child is added; a missing picture makes create() return null.
    if (!m_track || !m_gauge) {
        return false;
    }
    // Black goes in first, so the white copy, 3 points up and to the right, draws over it.
    addChild(captionLabel(caption, engine::Color3B::black(), kLowerLeft));
    m_caption = captionLabel(caption, engine::Color3B::white(), kShadowOffset);
    addChild(m_caption);

    m_track->setAnchorPoint(kUpperLeft);
    m_track->setPosition(0, 0);
    addChild(m_track);

    // Stronger than the best turret does not draw past the end of the track.
    const engine::Rect picture = m_gauge->textureRect();
    const float shown = std::clamp(fraction, 0.0f, 1.0f);
    // Cuts the picture instead of squeezing it: at 0.25 a gauge 200 wide keeps its left 50, and
    // the upper left anchor holds that edge in place.
    m_gauge->setTextureRect({picture.minX(), picture.minY(), picture.size.width * shown, picture.size.height});
    m_gauge->setAnchorPoint(kUpperLeft);
    m_gauge->setPosition(0, 0);
    addChild(m_gauge);

    const float trackWidth = m_track->contentSize().width * m_track->scaleX();
    const float trackHeight = m_track->contentSize().height * m_track->scaleY();
    const float captionHeight = m_caption->contentSize().height * m_caption->scaleY();
    // A caption 20 high over a track 12 high gives 32; the caption's 3 point shift is not counted.
    setContentSize({trackWidth, captionHeight + trackHeight});
    return true;
}
