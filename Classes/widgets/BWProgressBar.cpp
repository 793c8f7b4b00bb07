/*
 * Draws a bar as a small picture stretched inside an optional nine-slice frame. fillScaleFor turns
 * a value into the fill's horizontal scale; setValue applies it at once, animateValue through a
 * tagged action when the value rises. Both stop that action first, so an older growth cannot
 * compete with the new width. Markers are separate children placed along the full inner width,
 * whatever the value.
 */
#include "widgets/BWProgressBar.h"

#include "engine/Actions.h"
#include "engine/TextureCache.h"

#include <algorithm>

namespace {
constexpr const char* kFramesPicture = "gui/progress_bars.png";
constexpr const char* kFillPicture = "rect.png";
// The fill's own growth, so that it can be stopped without touching other actions.
constexpr int kFillAnimationTag = 0x5ba7;

// Where each frame sits in the picture, and its stretchable middle.
struct FrameLook {
    engine::Rect region;
    engine::Rect capInsets;
};
FrameLook frameLook(BWProgressBar::BorderType type) {
    if (type == BWProgressBar::BorderThick) {
        return {{0, 0, 6, 6}, {2, 2, 2, 2}};
    }
    return {{1, 7, 4, 4}, {1, 1, 2, 2}};
}
}  // namespace

BWProgressBar* BWProgressBar::create(float width, float height, BorderType borderType) {
    auto* bar = engine::makeAutoreleased<BWProgressBar>();
    if (!bar->init() || !bar->initWithSize(width, height, borderType)) {
        return nullptr;  // the pool lets it go
    }
    return bar;
}

float BWProgressBar::inset(BorderType borderType) {
    switch (borderType) {
        case BorderThin:
            return 1;
        case BorderThick:
            return 2;
        default:
            return 0;
    }
}

bool BWProgressBar::initWithSize(float width, float height, BorderType borderType) {
    m_borderType = borderType;
    if (borderType == BorderThin || borderType == BorderThick) {
        FrameLook look = frameLook(borderType);
        m_frame = engine::Scale9Sprite::create(kFramesPicture, look.region, look.capInsets);
        if (!m_frame) {
            return false;
        }
        m_frame->setPreferredSize({width, height});
        m_frame->setAnchorPoint({0, 0});
        m_frame->setPosition(0, 0);
        addChild(m_frame);
    }

    const float gap = inset(borderType);
    m_bar = engine::Sprite::create(kFillPicture, {0, 0, 3, 3});
    if (!m_bar) {
        return false;
    }
    const engine::Size fillSize = m_bar->contentSize();
    // Anchored at its lower left corner, so a change of scale moves the right end and leaves the
    // left edge in place.
    m_bar->setAnchorPoint({0, 0});
    // A thick bar 60 wide has a gap of 2, so a fill picture 3 wide is scaled by (60 - 4) / 3,
    // about 18.67.
    m_bar->setScale((width - 2 * gap) / fillSize.width, (height - 2 * gap) / fillSize.height);
    m_bar->setPosition(gap, gap);
    m_bar->setColor(m_color);
    addChild(m_bar);

    setContentSize({width, height});
    setAnchorPoint({0, 0.5f});
    // Has to follow setContentSize, because innerWidth reads the bar's size.
    setValue(1);
    return true;
}

float BWProgressBar::innerWidth() const {
    return contentSize().width - 2 * inset(m_borderType);
}

// Not clamped here: in a thick bar 60 wide, 0.5 gives 0.5 * 56 / 3, about 9.33, and 1.5 would
// reach past the frame.
float BWProgressBar::fillScaleFor(float value) const {
    const float fillWidth = m_bar->contentSize().width;
    return fillWidth > 0 ? value * innerWidth() / fillWidth : 0.0f;
}

void BWProgressBar::setValue(float value) {
    // A growth still running would overwrite the scale set below.
    m_bar->stopActionByTag(kFillAnimationTag);
    m_bar->setColor(m_color);
    m_value = std::clamp(value, 0.0f, 1.0f);
    m_bar->setScaleX(fillScaleFor(m_value));
}

void BWProgressBar::setValueBarColor(engine::Color3B color) {
    m_color = color;
    m_bar->setColor(color);
}

void BWProgressBar::animateValue(float value) {
    // A newer target replaces the one the fill was growing towards.
    m_bar->stopActionByTag(kFillAnimationTag);
    // At one bar per second the difference is also the time: 0.25 to 0.75 takes 0.5 s.
    const float duration = value - m_value;
    const float scaleX = fillScaleFor(value);
    // The target is stored at once, so value() runs ahead of the drawn fill, and a call made
    // during the growth measures its time from this target.
    m_value = value;
    if (duration <= 0) {
        m_bar->setScaleX(scaleX);
        return;
    }
    // ScaleTo drives both axes, so the present height scale is passed along to keep it.
    engine::Action* grow = engine::ScaleTo::create(duration, scaleX, m_bar->scaleY());
    grow->setTag(kFillAnimationTag);
    m_bar->runAction(grow);
}

void BWProgressBar::addMarker(float position, engine::Color3B color, float width, engine::Node* node) {
    engine::Sprite* tick = engine::Sprite::create(kFillPicture, {0, 0, 3, 3});
    if (!tick) {
        return;
    }
    const engine::Size tickSize = tick->contentSize();
    // In a thick bar 60 wide, a position of 0.5 lands at 2 + 56 * 0.5 = 30.
    const float x = m_bar->position().x + innerWidth() * position;
    const float fillHeight = m_bar->contentSize().height * m_bar->scaleY();
    tick->setColor(color);
    tick->setAnchorPoint({0.5f, 0});
    tick->setScale(width / tickSize.width, fillHeight / tickSize.height);
    tick->setPosition(x, m_bar->position().y);
    addChild(tick);
    if (node) {
        node->setPosition(x, 0);
        addChild(node);
    }
}
