#include "widgets/BWTextButton.h"

#include "core/BWAppSettings.h"
#include "engine/Log.h"

#include <algorithm>

namespace {
// A line of the title stands this share of the button's height; a title of
// several lines keeps its whole block within the second share.
constexpr float kTitleHeightShare = 0.4f;
constexpr float kTitleBlockHeightShare = 0.7f;
// A title covering more than this share of the width is shrunk to the second.
constexpr float kTitleWidthLimit = 0.9f;
constexpr float kShrunkTitleWidth = 0.8f;
constexpr std::uint8_t kPressedTitleOpacity = 175;
constexpr std::uint8_t kTitleOpacity = 255;

/// The title's scale on a button of that height.
float titleScale(float buttonHeight, float textHeight, std::size_t lines) {
    // Scaled by its whole height, a title of two lines would show each at
    // half the size of a one-line title on the button beside it.
    const float lineHeight = textHeight / static_cast<float>(std::max<std::size_t>(lines, 1));
    return std::min(buttonHeight * kTitleHeightShare / lineHeight, buttonHeight * kTitleBlockHeightShare / textHeight);
}
}  // namespace

BWTextButton* BWTextButton::create(const std::string& title, float width, float height, Action action, float sizeFactor,
                                   engine::Color3B normalColor, engine::Color3B pressedColor) {
    auto* button = engine::makeAutoreleased<BWTextButton>();
    return button->init() && button->initTextButton(title, width, height, std::move(action), sizeFactor, normalColor,
                                                    pressedColor)
               ? button
               : nullptr;
}

bool BWTextButton::initTextButton(const std::string& title, float width, float height, Action action, float sizeFactor,
                                  engine::Color3B normalColor, engine::Color3B pressedColor) {
    m_normalColor = normalColor;
    m_pressedColor = pressedColor;
    engine::LabelBMFont* label =
        engine::LabelBMFont::create(title, BWAppSettings::m_fontGlowBigPath, 0, engine::TextAlignment::Center);
    const engine::Size text = label->contentSize();
    // A button sized from its title shows the title at the size it measured
    // (and so does an empty title, which has no height to scale by).
    if (height > 0 && text.height > 0) {
        label->setScale(titleScale(height, text.height, label->lineCount()));
    }
    if (width <= 0) {
        width = (text.width + 2 * m_horizontalMargin) * sizeFactor;
    }
    if (height <= 0) {
        height = (text.height + 2 * m_verticalMargin) * sizeFactor;
    }
    if (!initButton(width, height, std::move(action), false)) {
        return false;
    }
    m_title = label;
    m_title->setPosition(width / 2, height / 2);
    const float shownWidth = text.width * m_title->scaleX();
    if (shownWidth > kTitleWidthLimit * width) {
        const float oldScale = m_title->scaleX();
        m_title->setScale(kShrunkTitleWidth * width / text.width);
        engine::logDebug("%s %f %f, ", title.c_str(), shownWidth, oldScale);
        engine::logDebug("%f, ", m_title->scaleX());
    }
    addChild(m_title);
    return true;
}

void BWTextButton::setHighlighted(bool highlighted) {
    BWButton::setHighlighted(highlighted);
    // The title stays null until the base button has been initialised, so a highlight change
    // before that has nothing to dim.
    if (m_title) {
        m_title->setOpacity(highlighted ? kPressedTitleOpacity : kTitleOpacity);
    }
}
