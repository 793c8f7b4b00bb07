#include "BWTurretSlot.h"

#include "BWLevel.h"
#include "engine/TextureCache.h"

BWTurretSlot* BWTurretSlot::create() {
    auto* slot = new BWTurretSlot();
    if (!slot->init() || !slot->initSlot()) {
        delete slot;
        return nullptr;
    }
    slot->autorelease();
    return slot;
}

float BWTurretSlot::height() {
    float scale = BWLevel::m_instance ? BWLevel::m_instance->m_scale : 1.0f;
    return engine::TextureCache::instance().addImage("turrets/laser_1.png")->contentSize().width * 0.33f * scale;
}

bool BWTurretSlot::initSlot() {
    m_platform = engine::Sprite::create("turrets/platform_1.png");
    m_platform->setScale(BWLevel::m_instance ? BWLevel::m_instance->m_scale : 1.0f);
    m_platform->setAnchorPoint({0.5f, 0});
    addChild(m_platform);
    return true;
}
