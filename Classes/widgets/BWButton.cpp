/*
 * Builds a nine-slice button from two backgrounds, normal and highlighted, and keeps it to one
 * finger at a time. create runs the base init, then initButton, which subclasses call from their
 * own init chain. The touch methods wrap the base control's: a claimed finger sets the tracking
 * flag, its end or cancellation clears it, and an end also plays the click.
 */
#include "widgets/BWButton.h"

#include "core/BWSoundManager.h"
#include "engine/Scale9Sprite.h"

namespace {
constexpr const char* kNormalPicture = "gui/g_area.png";
constexpr const char* kPressedPicture = "gui/g_area_press.png";
constexpr const char* kBlankPicture = "rect.png";
const engine::Rect kAreaRegion{0, 0, 113, 113};
// Whole-pixel slices: edges that fall between pixels draw as dark seams.
const engine::Rect kAreaCapInsets{38, 38, 37, 37};
const engine::Rect kBlankRegion{0, 0, 3, 3};

// An invisible background is still a real sprite, at opacity 0, so a transparent button goes
// through the same setup as a drawn one.
engine::Scale9Sprite* background(const char* picture, engine::Rect region, engine::Rect capInsets, bool invisible) {
    engine::Scale9Sprite* sprite = engine::Scale9Sprite::create(picture, region, capInsets);
    if (sprite && invisible) {
        sprite->setOpacity(0);
    }
    return sprite;
}
}  // namespace

BWButton* BWButton::create(float width, float height, Action action, bool transparent) {
    auto* button = engine::makeAutoreleased<BWButton>();
    return button->init() && button->initButton(width, height, std::move(action), transparent) ? button : nullptr;
}

bool BWButton::initButton(float width, float height, Action action, bool transparent) {
    // Loaded here so that the click is ready when onTouchEnded plays it.
    BWSoundManager::instance()->preloadEffect(BWSoundManager::SoundButtonPress);

    engine::Scale9Sprite* normal = transparent ? background(kBlankPicture, kBlankRegion, {}, true)
                                               : background(kNormalPicture, kAreaRegion, kAreaCapInsets, false);
    engine::Scale9Sprite* pressed = transparent ? background(kBlankPicture, kBlankRegion, {}, true)
                                                : background(kPressedPicture, kAreaRegion, kAreaCapInsets, false);
    if (!normal || !pressed || !initWithBackground(normal)) {
        return false;
    }
    setBackgroundForState(pressed, engine::ControlState::Highlighted);
    setPreferredSize({width, height});
    setZoomOnTouchDown(false);
    if (action) {
        addTargetWithActionForControlEvents(std::move(action), engine::kControlEventTouchUpInside);
    }
    return true;
}

bool BWButton::onTouchBegan(engine::Touch& touch) {
    // The flag is tested first, so a second finger is refused before the base control hears of it.
    if (m_tracking || !ControlButton::onTouchBegan(touch)) {
        return false;
    }
    m_tracking = true;
    return true;
}

void BWButton::onTouchEnded(engine::Touch& touch) {
    // Cleared before the base call, so whatever runs from there already finds the button free for
    // a new finger.
    m_tracking = false;
    ControlButton::onTouchEnded(touch);
    // Every release clicks, on the button or off it.
    BWSoundManager::instance()->playEffect(BWSoundManager::SoundButtonPress);
}

void BWButton::onTouchCancelled(engine::Touch& touch) {
    m_tracking = false;
    ControlButton::onTouchCancelled(touch);
}
