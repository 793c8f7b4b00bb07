/*
 * Shows one turret's strength and offers to upgrade, move or sell it. initInfo() looks up the
 * record for the turret's kind and level, and title, gauges and buttons are built from it and the
 * turret. Upgrade and move close the window and pass control to the HUD. Selling takes two steps:
 * sellBtn_onPress() opens a yes/no dialog, and ui_on_yes_no_dialog() later pays out the value
 * stored in m_sellValue and removes the turret.
 */
#include "gui/BWTurretInfoWindow.h"

#include "battle/BWLevel.h"
#include "core/BWAppSettings.h"
#include "engine/LabelBMFont.h"
#include "gui/BWLevelGui.h"
#include "progress/BWPlayerInfo.h"
#include "turrets/BWTurretsDB.h"
#include "widgets/BWIconButton.h"
#include "widgets/BWIconButtonWithPrice.h"
#include "widgets/BWTurretParameterScale.h"

namespace {
constexpr float kWidthFraction = 0.5f;
constexpr float kPanelWidth = 500;
constexpr float kPanelHeight = 400;
constexpr float kTitleShareOfHeader = 0.6f;
constexpr float kButtonWidth = 100;
constexpr float kButtonHeight = 125;
constexpr float kIconWidth = 60;
// Height of the buttons' row, as a share of the panel.
constexpr float kButtonRowShare = 0.21f;
// What a full gauge stands for: a damage of 5, a shot every 0.1 s, a range of 0.7.
constexpr float kFullDamage = 5;
constexpr float kFullFireInterval = 0.1f;
constexpr float kFullRange = 0.7f;

// One factor scales both sides, so the picture keeps its proportions: 120 wide is drawn at scale
// 0.5. A picture without width keeps its scale, which avoids a division by zero.
engine::Sprite* iconOfWidth(const char* picture) {
    engine::Sprite* icon = engine::Sprite::create(picture);
    if (icon->contentSize().width > 0) {
        icon->setScale(kIconWidth / icon->contentSize().width);
    }
    return icon;
}
}  // namespace

BWTurretInfoWindow* BWTurretInfoWindow::create(BWTurret* turret) {
    auto* window = engine::makeAutoreleased<BWTurretInfoWindow>();
    if (!window->init() || !window->initInfo(turret)) {
        return nullptr;  // the pool lets it go
    }
    return window;
}

// The trailing space is part of the name, because the level number is joined straight on: "Laser "
// and 2 become "Laser 2 lvl". An unknown kind leaves just the level.
std::string BWTurretInfoWindow::kindName(int type) {
    switch (type) {
        case BWTurret::Laser:
            return "Laser ";
        case BWTurret::Plasma:
            return "Plasma ";
        case BWTurret::Torpedo:
            return "Torpedo ";
        case BWTurret::Beam:
            return "Beam ";
        case BWTurret::Flak:
            return "Flak ";
        case BWTurret::Shock:
            return "Shock ";
        default:
            return "";
    }
}

// A damage of 2.5 fills half the gauge. The result is not limited here, so a damage above 5 gives
// more than 1.
float BWTurretInfoWindow::damageFraction(const BWTurretTypeInfo& record) {
    return record.m_damage / kFullDamage;
}
// The interval is the divisor, so that faster fire gives a fuller gauge: a shot every 0.4 s gives
// 0.1 / 0.4 = 0.25. An interval of zero or less gives 0.
float BWTurretInfoWindow::fireSpeedFraction(const BWTurretTypeInfo& record) {
    return record.m_shotInterval > 0 ? kFullFireInterval / record.m_shotInterval : 0;
}
float BWTurretInfoWindow::rangeFraction(const BWTurretTypeInfo& record) {
    return record.m_range / kFullRange;
}

bool BWTurretInfoWindow::initInfo(BWTurret* turret) {
    // Must come before the record is looked up, which reads the turret's kind and level. A null
    // turret makes create() return null.
    if (!turret) {
        return false;
    }
    m_turret = turret;
    setUpFramedWindow(TagTurretInfo, kWidthFraction, kPanelWidth, kPanelHeight);
    const BWTurretTypeInfo& record = BWTurretsDB::instance()->getTurretInfo(turret->type(), turret->level());

    engine::LabelBMFont* title = engine::LabelBMFont::create(
        kindName(turret->type()) + std::to_string(turret->level()) + " lvl", BWAppSettings::m_fontGlowPath);
    title->setColor({255, 255, 255});
    if (title->contentSize().height > 0) {
        title->setScale(kTitleShareOfHeader * kHeaderHeight / title->contentSize().height);
    }
    addTitle(title);
    m_title = title;

    addGauges(record);
    addCloseButton();
    addButtons(record);
    return true;
}

// The heights are shares of the panel measured from its bottom: on a panel 400 high the gauges
// stand at 340, 270 and 200. Half the shown width is taken off x to centre a gauge, which relies
// on its x being its left edge.
void BWTurretInfoWindow::addGauges(const BWTurretTypeInfo& record) {
    const struct {
        const char* caption;
        float fraction;
        float height;  // share of the panel
    } gauges[] = {{"Damage", damageFraction(record), 0.85f},
                  {"Fire speed", fireSpeedFraction(record), 0.675f},
                  {"Range", rangeFraction(record), 0.5f}};
    const engine::Vec2 origin = panelOrigin();
    const engine::Size panel = panelSize();
    for (const auto& g : gauges) {
        BWTurretParameterScale* gauge = BWTurretParameterScale::create(g.caption, g.fraction);
        if (!gauge) {
            continue;
        }
        gauge->setPosition(-gauge->contentSize().width * gauge->scaleX() / 2, origin.y + g.height * panel.height);
        addChild(gauge);
    }
}

// There are three cases for the upgrade place. With a record maximum of 3, a level 2 turret gets
// the priced button if the battle offers level 3, and a lock if it offers only level 2. At level 3
// m_upgradeButton stays null and nothing is shown there.
void BWTurretInfoWindow::addButtons(const BWTurretTypeInfo& record) {
    BWTurret* turret = m_turret.get();
    const BWTurret::TurretTypes type = turret->type();
    const int level = turret->level();
    if (level < record.m_maxLevel) {
        const int offered = battle().maxTurretLevelAvailable(type);
        if (level < offered) {
            m_upgradeButton = BWIconButtonWithPrice::create(
                iconOfWidth("gui/m_upgrade.png"), nullptr, record.m_upgradePrice,
                BWPlayerInfo::instance()->canAfford(record.m_upgradePrice), kButtonWidth, kButtonHeight,
                [this](engine::Node* sender, engine::ControlEvent event) { upgradeSubmitBtn_onPress(sender, event); });
        } else {
            // The level does not offer the next level yet.
            m_upgradeButton =
                BWIconButton::create(iconOfWidth("gui/lock.png"), nullptr, kButtonWidth, kButtonHeight, nullptr, false);
            if (m_upgradeButton) {
                m_upgradeButton->setEnabled(false);
            }
        }
    }
    m_moveButton = BWIconButton::create(
        iconOfWidth("gui/m_remove.png"), nullptr, kButtonWidth, kButtonHeight,
        [this](engine::Node* sender, engine::ControlEvent event) { moveBtn_onPress(sender, event); }, false);
    // Kept so that the sum paid after the dialog is the one shown on the button, even if the
    // turret's own value changes meanwhile.
    m_sellValue = turret->sellValue();
    m_sellButton = BWSellButton::create(
        m_sellValue, kButtonWidth, kButtonHeight,
        [this](engine::Node* sender, engine::ControlEvent event) { sellBtn_onPress(sender, event); });

    // Without an upgrade button the other two close up towards the middle.
    const bool upgradable = m_upgradeButton != nullptr;
    const engine::Vec2 origin = panelOrigin();
    const engine::Size panel = panelSize();
    const float y = origin.y + kButtonRowShare * panel.height;
    // On a panel 500 wide the three buttons stand at 125, 250 and 375 from its left edge; without
    // the first, the other two stand at 175 and 325. A lock counts as an upgrade button here. Null
    // entries are skipped below.
    const struct {
        engine::Node* button;
        float share;
    } row[] = {{m_upgradeButton, 0.25f},
               {m_moveButton, upgradable ? 0.5f : 0.35f},
               {m_sellButton, upgradable ? 0.75f : 0.65f}};
    for (const auto& place : row) {
        if (place.button) {
            place.button->setPosition(origin.x + place.share * panel.width, y);
            addChild(place.button);
        }
    }
}

// The window is closed before the HUD starts the upgrade. Taking the price is left to the HUD;
// this code does not touch the gold.
void BWTurretInfoWindow::upgradeSubmitBtn_onPress(engine::Node*, engine::ControlEvent) {
    if (BWLevelGui* gui = hud()) {
        gui->closeWindow(this, false);
        gui->upgradeTurret();
    }
}

void BWTurretInfoWindow::moveBtn_onPress(engine::Node*, engine::ControlEvent) {
    if (BWLevelGui* gui = hud()) {
        gui->closeWindow(this, false);
        gui->showMoveTurret();
    }
}

// Nothing is sold yet. The answer arrives in ui_on_yes_no_dialog() with the same id.
void BWTurretInfoWindow::sellBtn_onPress(engine::Node*, engine::ControlEvent) {
    services::open_yes_no_dialog(kSellDialogId, this, "Do you really want to sell this turret?", "Selling turret",
                                 "Yes", "No", "");
}

void BWTurretInfoWindow::ui_on_yes_no_dialog(int id, int answer) {
    constexpr int kYes = 1;
    // Only answer 1 to this window's own dialog sells; anything else leaves turret and window as
    // they are.
    if (id != kSellDialogId || answer != kYes) {
        return;
    }
    BWTurret* turret = m_turret.get();
    // The turret may have changed while the dialog was open, so it is looked at again. One that is
    // gone or already being removed pays nothing.
    if (!turret || turret->state() == BWTurret::Removing) {
        return;
    }
    BWPlayerInfo::instance()->addMoney(m_sellValue);
    turret->remove();
    // The sale is complete by now, so without a HUD the money and the removal still stand and just
    // the closing is skipped.
    if (BWLevelGui* gui = hud()) {
        gui->closeWindow(this, true);
    }
}
