/*
 * Sells bundles of super-weapon items and keeps the gold figure and the offer buttons in step with
 * the profile. The kOffers table drives it all: addOffers() makes the buttons from it, and a
 * button's tag leads a press back to its entry through offerInfo(). btnCallback() then logs the
 * purchase, takes the gold, raises the stock and calls checkButtonsForPrices(). The gold label has
 * to exist before that call or describeState(), since both use it unchecked; initWindow() creates
 * it ahead of the offers.
 */
#include "gui/BWSuperWeaponShopWindow.h"

#include "Services.h"
#include "battle/BWLevel.h"
#include "core/BWAppSettings.h"
#include "engine/Sprite.h"
#include "gui/BWWindowParts.h"
#include "progress/BWPlayerInfo.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace {
constexpr float kWidthFraction = 0.6f;
constexpr float kPanelWidth = 800;
constexpr float kPanelHeight = 300;
constexpr const char* kYouHave = "You have   ";
constexpr float kYouHaveHeightShare = 0.5f;  // shares of the header's height
constexpr float kGoldHeightShare = 0.6f;
// "You have" is pulled left of the middle by this share of its own width, to leave room for the gold.
constexpr float kYouHaveShift = 0.3f;
constexpr const char* kCoinPicture = "gui/coin.png";

constexpr float kPictureHeight = 52.5f;
constexpr float kBundleLabelHeight = 22.5f;
// The picture stands this share of its width above the icon's middle.
constexpr float kPictureLift = 0.25f;
constexpr float kButtonWidth = 125;
constexpr float kButtonHeight = 150;
constexpr float kButtonGap = 10;

// The stock each offer raises, read and written through the profile (which refreshes the HUD's counters).
int stock(BWSuperWeaponShopWindow::Offer offer) {
    const BWPlayerInfo* profile = BWPlayerInfo::instance();
    switch (offer) {
        case BWSuperWeaponShopWindow::OfferMeteors:
            return profile->meteors();
        case BWSuperWeaponShopWindow::OfferMines:
            return profile->mines();
        case BWSuperWeaponShopWindow::OfferRepairs:
            return profile->healths();
    }
    // A value outside the enum counts as an empty stock; setStock() ignores such a value.
    return 0;
}

void setStock(BWSuperWeaponShopWindow::Offer offer, int count) {
    BWPlayerInfo* profile = BWPlayerInfo::instance();
    switch (offer) {
        case BWSuperWeaponShopWindow::OfferMeteors:
            profile->meteors(count);
            break;
        case BWSuperWeaponShopWindow::OfferMines:
            profile->mines(count);
            break;
        case BWSuperWeaponShopWindow::OfferRepairs:
            profile->healths(count);
            break;
    }
}

float shownWidth(const engine::Node* node) {
    return node->contentSize().width * node->scaleX();
}
}  // namespace

// The row order differs from the enum's values: repairs come first here but have the value 2.
// Anything indexed by Offer, such as m_offerButtons, must therefore use info.offer and not the
// position in this table.
const BWSuperWeaponShopWindow::OfferInfo BWSuperWeaponShopWindow::kOffers[kOfferCount] = {
    {OfferRepairs, "gui/+.png", 3, 600, "health", "health_bought"},
    {OfferMeteors, "gui/bomb.png", 2, 500, "meteor", "meteors_bought"},
    {OfferMines, "gui/mine.png", 3, 350, "mines", "mines_bought"},
};

// Searches by the offer field because table position and enum value differ. An unknown value falls
// back to the first entry, the repairs, so the returned reference is valid for any input.
const BWSuperWeaponShopWindow::OfferInfo& BWSuperWeaponShopWindow::offerInfo(Offer offer) {
    for (const OfferInfo& info : kOffers) {
        if (info.offer == offer) {
            return info;
        }
    }
    return kOffers[0];
}

BWSuperWeaponShopWindow* BWSuperWeaponShopWindow::create() {
    auto* window = engine::makeAutoreleased<BWSuperWeaponShopWindow>();
    return window->init() && window->initWindow() ? window : nullptr;
}

bool BWSuperWeaponShopWindow::initWindow() {
    setWidthFraction(kWidthFraction);
    setTag(TagSuperWeaponShop);
    addStandardFrame(kPanelWidth, kPanelHeight);
    addGoldDisplay();
    addOffers();
    addCloseButton();
    return true;
}

// The line is built from left to right, each part placed from the one before: the caption, then
// the gold figure, then the coin. The positions are worked out once; a later change of the
// figure's text does not move the coin.
void BWSuperWeaponShopWindow::addGoldDisplay() {
    const float y = titlePosition().y;
    engine::LabelBMFont* youHave =
        BWWindowParts::label(kYouHave, BWAppSettings::m_fontPath, kYouHaveHeightShare * kHeaderHeight);
    youHave->setPosition(-kYouHaveShift * youHave->contentSize().width, y);
    addChild(youHave);
    m_goldLabel = BWWindowParts::label(std::to_string(BWPlayerInfo::instance()->moneyTotal()),
                                       BWAppSettings::m_fontPath, kGoldHeightShare * kHeaderHeight);
    m_goldLabel->setPosition(
        youHave->position().x + 0.5f * shownWidth(youHave) + 0.5f * m_goldLabel->contentSize().width, y);
    addChild(m_goldLabel);
    engine::Sprite* coin = engine::Sprite::create(kCoinPicture);
    // Anchored at its left edge, the coin can be placed right where the gold figure ends.
    coin->setAnchorPoint({0, 0.5f});
    if (coin->contentSize().height > 0) {
        coin->setScale(kGoldHeightShare * kHeaderHeight / coin->contentSize().height);
    }
    coin->setPosition(m_goldLabel->position().x + 0.5f * shownWidth(m_goldLabel), y);
    addChild(coin);
}

// The icon is an empty sprite given the size of the scaled picture, with picture and bundle label
// as its children. A picture of 100 by 105 is scaled by 0.5 to 50 by 52.5. The icon's middle is
// then (25, 26.25), the picture's centre is lifted by 0.25 * 50 to y = 38.75, and the label goes
// to (50, 12.5), the picture's lower right corner.
BWIconButtonWithPrice* BWSuperWeaponShopWindow::createOfferButton(const OfferInfo& offer) {
    engine::Sprite* picture = engine::Sprite::create(offer.picture);
    const engine::Size size = picture->contentSize();
    if (size.height > 0) {
        picture->setScale(kPictureHeight / size.height);
    }
    const float width = size.width * picture->scaleX();
    const float height = size.height * picture->scaleY();
    // The icon: the picture, with the bundle size at its lower right.
    engine::Sprite* icon = engine::Sprite::create();
    icon->setContentSize({width, height});
    const engine::Vec2 middle(0.5f * width, 0.5f * height);
    picture->setPosition(middle.x, middle.y + kPictureLift * width);
    icon->addChild(picture);
    engine::LabelBMFont* bundle =
        BWWindowParts::label(std::to_string(offer.bundle), BWAppSettings::m_fontPath, kBundleLabelHeight);
    bundle->setPosition(middle.x + 0.5f * width, picture->position().y - 0.5f * height);
    icon->addChild(bundle);

    BWIconButtonWithPrice* button = BWIconButtonWithPrice::create(
        icon, nullptr, offer.price, BWPlayerInfo::instance()->canAfford(offer.price), kButtonWidth, kButtonHeight,
        [this](engine::Node* sender, engine::ControlEvent event) { btnCallbackEvent(sender, event); });
    if (button) {
        // btnCallback() finds the offer by this tag.
        button->setTag(offer.offer);
    }
    return button;
}

void BWSuperWeaponShopWindow::addOffers() {
    engine::Node* row = engine::Node::create();
    float x = 0;
    for (const OfferInfo& offer : kOffers) {
        BWIconButtonWithPrice* button = createOfferButton(offer);
        // A button that could not be made takes no room, and its place in m_offerButtons stays
        // null; code that walks the array has to check for that.
        if (!button) {
            continue;
        }
        const float width = shownWidth(button);
        // The gap goes before a button, and not before the first, so x ends as the exact row width
        // with nothing to take off.
        if (x > 0) {
            x += kButtonGap;
        }
        button->setPosition(x + 0.5f * width, 0);
        x += width;
        row->addChild(button);
        m_offerButtons[offer.offer] = button;
    }
    const engine::Vec2 panel = panelOrigin();
    const engine::Size size = panelSize();
    row->setPosition(panel.x + (size.width - x) / 2, panel.y + 0.5f * size.height);
    addChild(row);
}

void BWSuperWeaponShopWindow::btnCallbackEvent(engine::Node* sender, engine::ControlEvent) {
    btnCallback(sender);
}

// For mines this gives "l_freemode_mines_0.0" in free mode and "l_1_4_mines_0.0" for pack 1, level
// index 4. snprintf cuts a longer name to fit the buffer and still ends it with a zero.
std::string BWSuperWeaponShopWindow::detailedEvent(const OfferInfo& offer) {
    const BWLevel& level = battle();
    char name[96];
    if (level.isFreeMode()) {
        std::snprintf(name, sizeof name, "l_freemode_%s_%d.%d", offer.item, 0, 0);
    } else {
        std::snprintf(name, sizeof name, "l_%d_%d_%s_%d.%d", level.pack(), level.levelIndex(), offer.item, 0, 0);
    }
    return name;
}

void BWSuperWeaponShopWindow::btnCallback(engine::Node* sender) {
    if (!sender) {
        return;
    }
    // The button's own release has already clicked.
    const OfferInfo& offer = offerInfo(static_cast<Offer>(sender->tag()));
    BWPlayerInfo* profile = BWPlayerInfo::instance();
    // The gold is checked again at the press, so the purchase does not depend on the button's
    // state being up to date. Exactly the price is enough.
    if (profile->moneyTotal() < offer.price) {
        return;
    }
    services::log_event(offer.event);
    services::log_event(detailedEvent(offer));
    profile->removeMoney(offer.price);
    // The bundle is added to what the player holds: 2 mines and a bundle of 3 make 5.
    setStock(offer.offer, stock(offer.offer) + offer.bundle);
    // Has to follow removeMoney(), because it reads the gold afresh. From 1000 gold, repairs at
    // 600 leave 400: repairs and meteors (500) go off, mines (350) stay on.
    checkButtonsForPrices();
}

// Works in one direction: buttons are switched off here but not on again, even if the gold has
// risen since.
void BWSuperWeaponShopWindow::checkButtonsForPrices() {
    const int gold = BWPlayerInfo::instance()->moneyTotal();
    m_goldLabel->setString(std::to_string(gold));
    for (BWIconButtonWithPrice* button : m_offerButtons) {
        if (button && button->amount() > gold) {
            button->setEnabled(false);
            button->setHighlighted(true);
        }
    }
}

// The gold is the label's text, so the dump tells what the player sees and not what the profile
// holds. The other keys come from the item names, as in "health_enabled", and a missing button
// reads as false.
nlohmann::ordered_json BWSuperWeaponShopWindow::describeState() const {
    nlohmann::ordered_json state = {{"gold", m_goldLabel->getString()}};
    for (const OfferInfo& offer : kOffers) {
        const BWIconButtonWithPrice* button = m_offerButtons[offer.offer];
        state[std::string(offer.item) + "_enabled"] = button && button->isEnabled();
    }
    return state;
}
