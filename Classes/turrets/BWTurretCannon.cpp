/*
 * Sets up one cannon from a catalogue record, animates its shots and makes its projectiles. The
 * record supplies the volley numbers, the kind and the picture. Kind and level are kept so that
 * createProjectile() can fetch damage, speed and picture from the catalogue at each shot.
 */
#include "turrets/BWTurretCannon.h"

#include "engine/Actions.h"
#include "engine/TextureCache.h"
#include "turrets/BWTurretsDB.h"

#include <cmath>

namespace {
constexpr int kShootAnimationTag = 0x7a12;
constexpr float kDegToRad = 3.14159265f / 180.0f;
}  // namespace

BWTurretCannon* BWTurretCannon::create(const BWTurretTypeInfo& record, int level) {
    auto* cannon = engine::makeAutoreleased<BWTurretCannon>();
    if (!cannon->init() || !cannon->initWithRecord(record, level)) {
        return nullptr;  // the pool lets it go
    }
    return cannon;
}

BWTurretCannon::~BWTurretCannon() {
    if (m_shootAnimation) {
        m_shootAnimation->release();
    }
}

bool BWTurretCannon::initWithRecord(const BWTurretTypeInfo& record, int level) {
    m_shotsPerVolley = record.m_shotsPerCannon;
    m_shotInterval = record.m_shotInterval;
    // Every shot takes its turret's kind, whatever the record names.
    m_projectileType = static_cast<BWProjectile::Type>(record.m_type);
    m_spritePath = record.m_cannonSprite;
    m_turretType = record.m_type;
    m_turretLevel = level;
    // Torpedo tubes sit inside the head: nothing of them is drawn.
    if (!record.m_homing && !m_spritePath.empty()) {
        engine::Texture2D* texture = engine::TextureCache::instance().addImage(m_spritePath);
        // Covers the whole sheet; the battery narrows it to one frame for the cannons it leaves
        // visible.
        return initWithTexture(texture, {0, 0, texture->contentSize().width, texture->contentSize().height});
    }
    return true;
}

void BWTurretCannon::playShootAnim() {
    engine::Texture2D* sheet = texture();
    if (!sheet) {
        return;
    }
    if (!m_shootAnimation) {
        // The width comes from the sheet, since the sprite may already be cut to one frame. In a
        // sheet 96 wide the frames start at 32, 64 and 0, so the flash ends on the resting
        // picture.
        const float w = sheet->contentSize().width / 3;
        const float h = sheet->contentSize().height;
        m_shootAnimation =
            engine::Animation::createFromRects(sheet, {{w, 0, w, h}, {2 * w, 0, w, h}, {0, 0, w, h}}, 0.05f, 1);
        m_shootAnimation->retain();
    }
    // A shot during a running flash starts it over; the tag spares the cannon's other actions.
    stopActionByTag(kShootAnimationTag);
    engine::Action* flash = engine::Animate::create(m_shootAnimation);
    flash->setTag(kShootAnimationTag);
    runAction(flash);
}

BWProjectile* BWTurretCannon::createProjectile() {
    const BWTurretTypeInfo& info = BWTurretsDB::instance()->getTurretInfo(m_turretType, m_turretLevel);
    return BWProjectile::create(m_projectileType, info.m_damage, info.m_projectileSpeed, info.m_projectileSprite,
                                info.m_homing);
}

engine::Vec2 BWTurretCannon::getProjStartPos() const {
    // Torpedoes start at the cannon's own origin, whatever its size.
    if (m_turretType == BWTurret::Torpedo) {
        return convertToWorldSpace({0, 0});
    }
    const float r = rotation() * kDegToRad;
    const engine::Size size = contentSize();
    return convertToWorldSpace({0.5f * size.width * std::cos(r), size.height * std::sin(-r)});
}
