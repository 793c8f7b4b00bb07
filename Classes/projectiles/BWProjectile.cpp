#include "projectiles/BWProjectile.h"

#include "effects/BWParticleTorpedo.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/TextureCache.h"

#include <utility>

namespace {
constexpr float kFrameDelay = 0.1f;
constexpr float kExhaustFrameDelay = 0.2f;
constexpr float kExhaustScale = 0.75f;
// A beam shows at full strength for the first half of its life, then fades.
constexpr float kBeamHold = 0.25f;
constexpr float kBeamFade = 0.25f;
}  // namespace

BWProjectile::BWProjectile(Type type, float damage, float speed, std::string spritePath, bool homing)
    : m_type(type), m_damage(damage), m_speed(speed), m_spritePath(std::move(spritePath)), m_homing(homing) {}

BWProjectile* BWProjectile::create(Type type, float damage, float speed, const std::string& spritePath, bool homing) {
    auto* projectile = engine::makeAutoreleased<BWProjectile>(type, damage, speed, spritePath, homing);
    if (!projectile->init() || !projectile->initProjectile()) {
        return nullptr;  // the pool lets it go
    }
    return projectile;
}

bool BWProjectile::launchStep() {
    if (m_launchSteps > 0) {
        --m_launchSteps;
        return true;
    }
    return false;
}

bool BWProjectile::initProjectile() {
    // First child, so a meteor's bubble trail draws behind the bomb.
    BWParticleTorpedo* trail = m_type == Meteor ? BWParticleTorpedo::create() : nullptr;
    if (trail) {
        addChild(trail);
    }

    engine::Texture2D* texture = engine::TextureCache::instance().addImage(m_spritePath);
    const engine::Size full = texture->contentSize();
    // Every picture holds two frames side by side; a beam shows the middle
    // band of its frame and grows from its foot along the node's up axis.
    const bool beam = m_type == Beam;
    const engine::Rect shown = beam ? engine::Rect(0, full.height / 4, full.width / 2, full.height / 2)
                                    : engine::Rect(0, 0, full.width / 2, full.height);
    m_sprite = engine::Sprite::createWithTexture(texture, shown);
    if (!m_sprite) {
        return false;
    }
    const engine::Size size = m_sprite->contentSize();
    setContentSize(size);
    // The node's position is the shot's centre (a beam's foot), which is also
    // where its body sits and what it turns around.
    const engine::Vec2 anchor = beam ? engine::Vec2(0.5f, 0) : engine::Vec2(0.5f, 0.5f);
    setAnchorPoint(anchor);
    m_sprite->setAnchorPoint(anchor);
    m_sprite->setPosition(anchor.x * size.width, anchor.y * size.height);
    addChild(m_sprite);
    if (trail) {
        trail->setPosition(m_sprite->position());
    }

    const float y0 = beam ? size.height / 2 : 0;
    engine::Animation* frames = engine::Animation::createFromRects(
        texture, {{0, y0, size.width, size.height}, {size.width, y0, size.width, size.height}}, kFrameDelay, 1);
    m_sprite->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));

    if (beam) {
        m_sprite->runAction(
            engine::Sequence::create({engine::DelayTime::create(kBeamHold), engine::FadeOut::create(kBeamFade),
                                      engine::CallFunc::create([this] { removeFromParent(); })}));
    }

    if (m_type == Torpedo) {
        // The picture points up; a torpedo flies along the node's x axis.
        m_sprite->setRotation(90);
        engine::Texture2D* bubbles = engine::TextureCache::instance().addImage("engine_bubbles.png");
        const engine::Size b = bubbles->contentSize();
        const float band = b.height / 4;
        engine::Sprite* exhaust = engine::Sprite::createWithTexture(bubbles, {0, 0, b.width, band});
        engine::Animation* puffs = engine::Animation::createFromRects(bubbles,
                                                                      {{0, 0, b.width, band},
                                                                       {0, band, b.width, band},
                                                                       {0, 2 * band, b.width, band},
                                                                       {0, 3 * band, b.width, band}},
                                                                      kExhaustFrameDelay, 1);
        exhaust->runAction(engine::RepeatForever::create(engine::Animate::create(puffs)));
        exhaust->setScale(kExhaustScale);
        exhaust->setFlipX(true);
        // Behind the tail: the sprite's centre less its length along the flight axis.
        exhaust->setPosition(m_sprite->position().x - size.height, m_sprite->position().y);
        addChild(exhaust, m_sprite->zOrder());
    }
    return true;
}
