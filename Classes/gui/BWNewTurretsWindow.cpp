/*
 * Puts together a small framed notice with a title, the turret's name and level, and a still
 * picture of it. The work is done once, in initNotice, which create runs after the base window's
 * init; if either fails, create gives null. The frame must be set up first, because the preview is
 * placed by the panel's origin and size. The turret's catalogue record then decides whether
 * cannons, a body or neither stand on the platform.
 */
#include "gui/BWNewTurretsWindow.h"

#include "core/BWAppSettings.h"
#include "gui/BWTurretInfoWindow.h"
#include "turrets/BWTurretTypeInfo.h"
#include "turrets/BWTurretsDB.h"

namespace {
constexpr float kWidthFraction = 0.4f;
constexpr float kPanelWidth = 700;
constexpr float kPanelHeight = 300;
constexpr const char* kPlatformPicture = "turrets/platform_1.png";
// The platform's foot, as shares of the panel: a third across, low down.
constexpr float kPlatformAcross = 0.33f;
constexpr float kPlatformHeightDivisor = 5.5f;
// The body stands on the upper third of the platform; the cannons a little lower.
constexpr float kBodyRaise = 2.0f / 3.0f;
constexpr float kCannonRaise = 0.55f;
// Turret pictures are three frames side by side; the preview shows the first, at rest.
constexpr float kFramesPerSheet = 3;

// Cuts out the left third: a sheet of 192 by 64 shows its first 64 by 64. The size comes from the
// texture where there is one, so it is the whole sheet that is divided. The anchor at the middle
// of the lower edge lets callers place the picture by its foot. Null when the sprite cannot be
// made.
engine::Sprite* firstFrame(const std::string& sheet) {
    engine::Sprite* sprite = engine::Sprite::create(sheet);
    if (sprite) {
        const engine::Size size = sprite->texture() ? sprite->texture()->contentSize() : sprite->contentSize();
        sprite->setTextureRect({0, 0, size.width / kFramesPerSheet, size.height});
        sprite->setAnchorPoint({0.5f, 0});
    }
    return sprite;
}
}  // namespace

BWNewTurretsWindow* BWNewTurretsWindow::create(BWTurret::TurretTypes type, int level) {
    BWNewTurretsWindow* window = engine::makeAutoreleased<BWNewTurretsWindow>();
    return window->init() && window->initNotice(type, level) ? window : nullptr;
}

bool BWNewTurretsWindow::initNotice(BWTurret::TurretTypes type, int level) {
    setUpFramedWindow(TagNewTurret, kWidthFraction, kPanelWidth, kPanelHeight);
    addTitle(engine::LabelBMFont::create("New turret available!", BWAppSettings::m_fontPath));
    addText(type, level);
    // A missing platform or close button makes the whole notice fail; a missing body or cannon
    // picture does not.
    if (!addPreview(BWTurretsDB::instance()->getTurretInfo(type, level))) {
        return false;
    }
    return addCloseButton() != nullptr;
}

void BWNewTurretsWindow::addText(BWTurret::TurretTypes type, int level) {
    const std::string text = BWTurretInfoWindow::kindName(type) + "\n" + std::to_string(level) + " lvl";
    m_text = engine::LabelBMFont::create(text, BWAppSettings::m_fontPath, 0, engine::TextAlignment::Left);
    m_text->setColor({255, 255, 255});
    // The left edge is fixed at x = 0, so a longer name grows to the right, away from the
    // platform.
    m_text->setAnchorPoint({0, 0.5f});
    m_text->setPosition(0, 0);
    addChild(m_text);
}

bool BWNewTurretsWindow::addPreview(const BWTurretTypeInfo& record) {
    const engine::Vec2 origin = panelOrigin();
    const engine::Size panel = panelSize();
    m_platform = engine::Sprite::create(kPlatformPicture);
    if (!m_platform) {
        return false;
    }
    const float platformHeight = m_platform->contentSize().height;
    m_platform->setAnchorPoint({0.5f, 0});
    // On a panel of 700 by 300 the platform's foot stands 231 from the left and about 54.5 above
    // the lower edge.
    m_platform->setPosition(origin.x + kPlatformAcross * panel.width, origin.y + panel.height / kPlatformHeightDivisor);
    addChild(m_platform);

    // A shared parent for cannons and body, so both are placed from one point on the platform. The
    // cannons are added before the body, which belongs over them.
    engine::Node* preview = engine::Node::create();
    preview->setPosition(m_platform->position().x, m_platform->position().y + kBodyRaise * platformHeight);
    addChild(preview);
    if (showsCannons(record)) {
        m_cannons = makeCannons(record);
        // Counted from the preview node, which is already two thirds up the platform: on one 120
        // high the row lies 80 + 66 = 146 above the platform's foot.
        m_cannons->setPosition(0, kCannonRaise * platformHeight);
        preview->addChild(m_cannons);
    }
    // A kind the catalogue does not know has no picture to show.
    if (!record.m_headSprite.empty()) {
        m_body = firstFrame(record.m_headSprite);
        if (m_body) {
            preview->addChild(m_body);
        }
    }
    return true;
}

// The last condition also keeps an empty picture name from reaching makeCannons, whatever the
// kind.
bool BWNewTurretsWindow::showsCannons(const BWTurretTypeInfo& record) {
    const bool drawnWithoutCannons =
        record.m_type == BWTurret::Beam || record.m_type == BWTurret::Flak || record.m_type == BWTurret::Shock;
    return !record.m_homing && !drawnWithoutCannons && !record.m_cannonSprite.empty();
}

// Spreads the cannons evenly in place and angle. Three cannons with a first x of -20 and a step of
// 20 stand at -20, 0 and 20. A cannon whose picture fails leaves its place empty and the others do
// not move up. A count of 0 gives an empty row, not null.
engine::Node* BWNewTurretsWindow::makeCannons(const BWTurretTypeInfo& record) const {
    engine::Node* row = engine::Node::create();
    for (int i = 0; i < record.m_cannonCount; ++i) {
        engine::Sprite* cannon = firstFrame(record.m_cannonSprite);
        if (!cannon) {
            continue;
        }
        const float index = static_cast<float>(i);
        cannon->setPosition(record.m_firstCannonX + index * record.m_cannonXStep, 0);
        cannon->setRotation(record.m_firstCannonAngle + index * record.m_cannonAngleStep);
        row->addChild(cannon);
    }
    return row;
}
