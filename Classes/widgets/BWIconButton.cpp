/*
 * Puts up to two icons on a push button and swaps between them with the highlight. initIconButton
 * settles the size, builds the button underneath, then scales and centres the icons. Subclasses
 * with a price call addPriceTag after it, since that reads the finished size. setHighlighted
 * changes visibility alone, so both icons stay children throughout.
 */
#include "widgets/BWIconButton.h"

namespace {
// Share of the button's width and height an icon may cover.
constexpr float kIconShare = 0.7f;
// Where a priced button's icons have their middle, as a share of its height.
constexpr float kPricedIconLift = 0.6f;

// Width is checked first, then height at the scale that left, so the tighter side wins. A 128 x
// 128 icon at scale 1 on a 100 x 50 button goes to 70 / 128, about 0.55, then to 35 / 128, about
// 0.27, and is drawn 35 x 35.
void fitIcon(engine::Sprite* icon, engine::Size button) {
    const engine::Size size = icon->contentSize();
    if (size.width > 0 && size.width * icon->scaleX() > kIconShare * button.width) {
        icon->setScale(kIconShare * button.width / size.width);
    }
    if (size.height > 0 && size.height * icon->scaleY() > kIconShare * button.height) {
        icon->setScale(kIconShare * button.height / size.height);
    }
}
}  // namespace

BWIconButton* BWIconButton::create(engine::Sprite* icon, engine::Sprite* pressedIcon, float width, float height,
                                   Action action, bool transparent) {
    auto* button = engine::makeAutoreleased<BWIconButton>();
    return button->init() && button->initIconButton(icon, pressedIcon, width, height, std::move(action), transparent)
               ? button
               : nullptr;
}

bool BWIconButton::initIconButton(engine::Sprite* icon, engine::Sprite* pressedIcon, float width, float height,
                                  Action action, bool transparent) {
    m_icon = icon;
    m_pressedIcon = pressedIcon;
    if (m_pressedIcon) {
        m_pressedIcon->setVisible(false);
    }
    // Measured from the icon's unscaled size: an icon 64 wide gives 64 + 2 * 10 = 84. fitIcon
    // still runs on the result.
    if (width <= 0) {
        width = (m_icon ? m_icon->contentSize().width : 0) + 2 * m_horizontalMargin;
    }
    if (height <= 0) {
        height = (m_icon ? m_icon->contentSize().height : 0) + 2 * m_verticalMargin;
    }
    if (!initButton(width, height, std::move(action), transparent)) {
        // The icons are not children yet, so no pointers to them are kept.
        m_icon = m_pressedIcon = nullptr;
        return false;
    }
    for (engine::Sprite* each : {m_icon, m_pressedIcon}) {
        if (each) {
            fitIcon(each, {width, height});
            each->setPosition(width / 2, height / 2);
            addChild(each);
        }
    }
    return true;
}

BWPrice* BWIconButton::addPriceTag(int amount, bool plusSign, bool affordable) {
    const engine::Size size = preferredSize();
    for (engine::Sprite* each : {m_icon, m_pressedIcon}) {
        if (each) {
            // The height alone changes: on a button 100 high the icon's middle goes from 50 to 60.
            each->setPosition(each->position().x, kPricedIconLift * size.height);
        }
    }
    BWPrice* tag = BWPrice::createForButton(amount, plusSign, affordable, size);
    if (tag) {
        addChild(tag);
    }
    return tag;
}

void BWIconButton::setHighlighted(bool highlighted) {
    BWButton::setHighlighted(highlighted);
    // The pressed picture only takes over when there is one to show.
    if (highlighted && m_icon && m_pressedIcon) {
        m_icon->setVisible(false);
        m_pressedIcon->setVisible(true);
    } else if (!highlighted) {
        if (m_icon) {
            m_icon->setVisible(true);
        }
        if (m_pressedIcon) {
            m_pressedIcon->setVisible(false);
        }
    }
}
