/*
 * Builds the row of turret buttons and turns a press on one into a purchase through the HUD.
 * create() runs the base init and then initShop(), which fetches the level-1 record of a kind from
 * the catalogue, lets createTurretButton() choose between a lock and a priced button, and then
 * spaces the row. The record pointer kept as the button's user data links building and buying:
 * confirmBtn_onPress() reads it back through recordOf() to learn which kind was chosen.
 */
#include "gui/BWShopWindow.h"

#include "battle/BWLevel.h"
#include "core/BWAppSettings.h"
#include "engine/LabelBMFont.h"
#include "gui/BWLevelGui.h"
#include "progress/BWPlayerInfo.h"
#include "turrets/BWTurretsDB.h"
#include "widgets/BWIconButton.h"
#include "widgets/BWIconButtonWithPrice.h"

namespace {
constexpr float kWidthFraction = 0.8f;
constexpr float kPanelWidth = 1100;
constexpr float kPanelHeight = 300;
constexpr float kTitleShareOfPanel = 0.14f;
constexpr float kCloseShareOfHeader = 0.6f;
constexpr float kButtonWidth = 150;
constexpr float kButtonHeight = 175;
constexpr float kPressedIconShare = 0.8f;

// The picture names do not all follow the enum: Torpedo uses t_rocket, Beam t_ray and Shock
// t_freeze. A new kind needs its own case, or it gets the empty path at the end.
const char* iconPicture(BWTurret::TurretTypes type) {
    switch (type) {
        case BWTurret::Laser:
            return "gui/turret_icons/t_laser.png";
        case BWTurret::Plasma:
            return "gui/turret_icons/t_plasma.png";
        case BWTurret::Torpedo:
            return "gui/turret_icons/t_rocket.png";
        case BWTurret::Beam:
            return "gui/turret_icons/t_ray.png";
        case BWTurret::Flak:
            return "gui/turret_icons/t_flak.png";
        case BWTurret::Shock:
            return "gui/turret_icons/t_freeze.png";
    }
    return "";
}

}  // namespace

BWShopWindow* BWShopWindow::create() {
    auto* shop = engine::makeAutoreleased<BWShopWindow>();
    if (!shop->init() || !shop->initShop()) {
        return nullptr;  // the pool lets it go
    }
    return shop;
}

bool BWShopWindow::initShop() {
    setUpFramedWindow(TagShop, kWidthFraction, kPanelWidth, kPanelHeight);

    engine::LabelBMFont* title = engine::LabelBMFont::create("Select turret", BWAppSettings::m_fontGlowPath);
    // The height check avoids a division by zero. The title ends up 0.14 * 300 = 42 units high,
    // whatever the font's own size.
    if (title->contentSize().height > 0) {
        title->setScale(kTitleShareOfPanel * kPanelHeight / title->contentSize().height);
    }
    addTitle(title);

    m_row = engine::Node::create();
    addChild(m_row);
    BWTurretsDB* catalogue = BWTurretsDB::instance();
    for (BWTurret::TurretTypes type : kKinds) {
        // A button that could not be made is left out, and the row closes up because layOutRow()
        // measures the children it finds.
        if (BWButton* button = createTurretButton(&catalogue->getTurretInfo(type, 1))) {
            m_row->addChild(button);
        }
    }
    layOutRow();

    if (engine::ControlButton* close = addCloseButton()) {
        close->setScale(kCloseShareOfHeader * kHeaderHeight / close->contentSize().height);
        placeAtHeaderEnd(close);
    }
    return true;
}

BWButton* BWShopWindow::createTurretButton(const BWTurretTypeInfo* record) {
    auto action = [this](engine::Node* sender, engine::ControlEvent event) { confirmBtn_onPress(sender, event); };
    BWButton* button = nullptr;
    if (battle().maxTurretLevelAvailable(record->m_type) < 1) {
        // Not offered here yet: a lock, and no price to tempt the player.
        button = BWIconButton::create(engine::Sprite::create("gui/lock.png"), nullptr, kButtonWidth, kButtonHeight,
                                      action, false);
        if (button) {
            button->setEnabled(false);
        }
    } else {
        const char* picture = iconPicture(record->m_type);
        engine::Sprite* pressed = engine::Sprite::create(picture);
        pressed->setScale(kPressedIconShare);
        button = BWIconButtonWithPrice::create(engine::Sprite::create(picture), pressed, record->m_price,
                                               BWPlayerInfo::instance()->canAfford(record->m_price), kButtonWidth,
                                               kButtonHeight, action);
    }
    if (button) {
        // The catalogue's records live as long as the game; the button only points at one.
        button->setUserData(const_cast<BWTurretTypeInfo*>(record));
        // layOutRow() takes a button's x as its left edge, so the anchor must sit at the left,
        // halfway up.
        button->setAnchorPoint({0, 0.5f});
    }
    return button;
}

const BWTurretTypeInfo* BWShopWindow::recordOf(const engine::Node* button) {
    return button ? static_cast<const BWTurretTypeInfo*>(button->userData()) : nullptr;
}

// Widths are taken with the scale applied. Six buttons shown 150 wide bring x to 6 * 170 = 1020,
// so the row is 1000 wide and starts 50 from the left edge of a panel 1100 wide.
void BWShopWindow::layOutRow() {
    float x = 0;
    for (const auto& button : m_row->children()) {
        button->setPosition(x, 0);
        x += button->contentSize().width * button->scaleX() + kButtonGap;
    }
    // The loop also adds a gap after the last button, which is taken off here. An empty row counts
    // as 0 wide, not as minus one gap.
    const float rowWidth = m_row->childrenCount() > 0 ? x - kButtonGap : 0;
    const engine::Vec2 origin = panelOrigin();
    const engine::Size panel = panelSize();
    m_row->setPosition(origin.x + (panel.width - rowWidth) / 2, origin.y + 0.5f * panel.height);
}

void BWShopWindow::confirmBtn_onPress(engine::Node* sender, engine::ControlEvent) {
    const BWTurretTypeInfo* record = recordOf(sender);
    BWLevelGui* gui = hud();
    if (!record || !gui) {
        return;
    }
    // The kind is copied before the window closes, so nothing after closeWindow() reads this
    // window's members.
    const BWTurret::TurretTypes type = record->m_type;
    gui->closeWindow(this, true);
    gui->purchaseTurretSelected(type);
}
