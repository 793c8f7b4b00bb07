/*
 * Keeps the base's health, passes what follows from it to the level, and builds the looping
 * decorations of the base's pictures. A hit changes the health first; the health bar, the shake
 * and the report of the fall come after it, in that order. Without a level nothing is told, but
 * health and rating still work. The decoration builders are static and touch no base's state: they
 * combine the small local helpers, which add sprites to the given node and start endless actions
 * on them.
 */
#include "battle/BWBase.h"

#include "battle/BWLevel.h"
#include "core/BWAppSettings.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/TextureCache.h"
#include "gui/BWLevelGui.h"

// Shared by all bases rather than held per object, and zero until assigned; no method of this
// class reads or sets them.
float BWBase::m_firstTurretOffset = 0;
float BWBase::m_betweenTurretOffset = 0;
float BWBase::m_turretY = 0;

void BWBase::setDamage(float damage) {
    // The clamp leaves an exact 0, which the equality test below relies on: with 50 health, a hit
    // of 60 gives 0, not -10.
    m_hp = m_hp - damage < 0 ? 0 : m_hp - damage;
    BWLevel* level = m_level;
    if (!level) {
        return;
    }
    if (level->gui()) {
        level->gui()->updateBaseHp(m_hp / m_maxHp);
    }
    // The shake follows the size of the hit, not the health actually lost: a hit of 60 against a
    // full health of 50 passes 1.2.
    level->shakeLevel(damage / m_maxHp);
    if (m_hp == 0) {
        level->onBaseDestroyed();
    }
}

BWLevelInfo::LevelStatus BWBase::getLevelStatus() const {
    return levelStatusFor(m_hp / m_maxHp);
}

BWLevelInfo::LevelStatus BWBase::levelStatusFor(float share) {
    // Both limits are strict: a share of exactly 0.85 earns two stars and exactly 0.55 earns one.
    // With 43 of 50 health left the share is 0.86, which earns three.
    if (share > 0.85f) {
        return BWLevelInfo::THREE_STARS;
    }
    if (share > 0.55f) {
        return BWLevelInfo::TWO_STARS;
    }
    return BWLevelInfo::ONE_STAR;
}

// Sets the health directly instead of going through setDamage, so the field does not shake; only
// the bar is refreshed.
void BWBase::restore() {
    m_hp = m_maxHp;
    if (m_level && m_level->gui()) {
        m_level->gui()->updateBaseHp(1.0f);
    }
}

namespace {

using engine::Vec2;

// A looping frame animation of whole pictures, the first frame put back at
// the end of each run.
engine::Action* frameLoop(const std::vector<std::string>& paths, float delay) {
    std::vector<engine::SpriteFrame*> frames;
    for (const std::string& path : paths) {
        // Each picture must load, because its size is read at once to make a frame that covers the
        // whole texture.
        engine::Texture2D* texture = engine::TextureCache::instance().addImage(path);
        frames.push_back(
            engine::SpriteFrame::create(texture, {0, 0, texture->contentSize().width, texture->contentSize().height}));
    }
    // The delay counts per frame: four pictures at 0.1 make a run of 0.4 seconds.
    engine::Animation* animation = engine::Animation::create(frames, delay, 1);
    animation->setRestoreOriginalFrame(true);
    return engine::RepeatForever::create(engine::Animate::create(animation));
}

// Both ends are included, so 1 and 4 give four paths; a last number below the first gives none.
std::vector<std::string> numbered(const std::string& prefix, int first, int last) {
    std::vector<std::string> paths;
    for (int i = first; i <= last; ++i) {
        paths.push_back(prefix + std::to_string(i) + ".png");
    }
    return paths;
}

engine::Sprite* decoration(engine::Node* node, const std::string& path, Vec2 at) {
    engine::Sprite* sprite = engine::Sprite::create(path);
    sprite->setPosition(at);
    node->addChild(sprite);
    return sprite;
}

// A searchlight cone that waits and sweeps between two angles forever.
void searchlight(engine::Node* node, const std::string& path, Vec2 anchor, Vec2 at, float startRotation, float wait1,
                 float angle1, float turn1, float wait2, float angle2, float turn2) {
    engine::Sprite* light = decoration(node, path, at);
    // The anchor is the point the cone turns about, so it has to sit on the lamp end of the
    // picture.
    light->setAnchorPoint(anchor);
    light->setRotation(startRotation);
    // The turns go to absolute angles, so the start rotation matters only in the first run. With
    // waits and turns of 2 seconds and angles 25 and -25, a run takes 8 seconds and later runs
    // start from -25.
    light->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::DelayTime::create(wait1), engine::RotateTo::create(turn1, angle1),
                                  engine::DelayTime::create(wait2), engine::RotateTo::create(turn2, angle2)})));
}

}  // namespace

// The sprite only lends its size for the fractions below. The pieces are added to the node, so
// node and picture must share an origin for them to line up.
void BWBase::addBasePart1Anims(engine::Node* node, engine::Sprite* sprite) {
    const float w = sprite->contentSize().width, h = sprite->contentSize().height;
    for (int i = 0; i < 3; ++i) {
        decoration(node, "base/screw/s1.png", {0.385f * w, (0.25f + 0.04f * i) * h})
            ->runAction(frameLoop(numbered("base/screw/s", 1, 4), 0.1f));
    }
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* light = decoration(node, "base/round_light/rl_1.png", {(0.17f + 0.2f * i) * w, 0.57f * h});
        light->setScale(0.6f);
        light->runAction(frameLoop(numbered("base/round_light/rl_", 1, 4), 0.1f));
    }
    // The three searchlights have runs of 8, 8.75 and 9.35 seconds, so their sweeps drift out of
    // step.
    searchlight(node, "base/progector/progector_light1.png", {0.37f, 0.69f}, {0.5f * w, 0.36f * h}, 0, 2, 25, 2, 2, -25,
                2);
    searchlight(node, "base/progector/progector_light3.png", {0.64f, 0.69f}, {0.27f * w, 0.36f * h}, 0, 3, -25, 1.75f,
                1.5f, 25, 2.5f);
    searchlight(node, "base/progector/progector_light1.png", {0.37f, 0.69f}, {0.81f * w, 0.58f * h}, -90, 1.5f, -115,
                2.3f, 1.8f, -65, 3.75f);
    decoration(node, "base/blue_light/bl_1.png", {0.49f * w, 0.52f * h})
        ->runAction(frameLoop(numbered("base/blue_light/bl_", 1, 4), 0.1f));
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* lamp = decoration(node, "base/light_top_1.png", {(0.26f + 0.2f * i) * w, 0.62f * h});
        // Drawn once per lamp and then repeated. With draws from 0.0 to 0.9, a cycle lasts between
        // 2 and 10.1 seconds.
        float g1 = getRandom(), g2 = getRandom(), g3 = getRandom(), g4 = getRandom();
        lamp->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::FadeOut::create(2 * g1), engine::DelayTime::create(g2 + 1),
                                      engine::FadeIn::create(g3 + 1), engine::DelayTime::create(5 * g4)})));
    }
}

void BWBase::addBasePart2_1Anims(engine::Node* node, engine::Sprite* sprite) {
    const float w = sprite->contentSize().width, h = sprite->contentSize().height;
    for (Vec2 at : {Vec2(0.182f * w, 0.355f * h), Vec2(0.92f * w, 0.26f * h)}) {
        decoration(node, "base/round_light/rl_1.png", at)
            ->runAction(frameLoop(numbered("base/round_light/rl_", 1, 4), 0.1f));
    }
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* hatch = engine::Sprite::create("base/open/o1.png");
        hatch->setPosition((0.11f + 0.045f * i) * w, hatch->contentSize().height / 2);
        node->addChild(hatch);
        std::vector<engine::SpriteFrame*> opening, closing;
        for (int f = 1; f <= 7; ++f) {
            engine::Texture2D* t =
                engine::TextureCache::instance().addImage("base/open/o" + std::to_string(f) + ".png");
            (f <= 4 ? opening : closing)
                .push_back(engine::SpriteFrame::create(t, {0, 0, t->contentSize().width, t->contentSize().height}));
        }
        engine::Animation* open = engine::Animation::create(opening, 0.2f, 1);
        engine::Animation* close = engine::Animation::create(closing, 0.2f, 1);
        // The index scales the outer waits, so the first hatch repeats every 2.9 seconds and the
        // second every 6.9.
        hatch->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::DelayTime::create(1.5f * i), engine::Animate::create(open), engine::DelayTime::create(1.5f),
             engine::Animate::create(close), engine::DelayTime::create(2.5f * i)})));
    }
    decoration(node, "base/blue_light/bl_1.png", {0.13f * w, 0.78f * h})
        ->runAction(frameLoop(numbered("base/blue_light/bl_", 1, 4), 0.1f));
}
