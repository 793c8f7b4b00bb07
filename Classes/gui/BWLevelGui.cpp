#include "BWLevelGui.h"

#include "BWAppSettings.h"
#include "BWBase.h"
#include "BWLevel.h"
#include "BWSoundManager.h"
#include "BWWaveManager.h"
#include "engine/Actions.h"
#include "engine/BitmapFont.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

#include <algorithm>
#include <cstdio>

using engine::Vec2;

namespace {
float windowHeight() {
    return engine::Director::instance().windowSize().height;
}
float levelScale() {
    return BWLevel::m_instance ? BWLevel::m_instance->m_scale : 1.0f;
}

float shownWidth(const engine::Node* node) {
    return node->contentSize().width * node->scaleX();
}
float shownHeight(const engine::Node* node) {
    return node->contentSize().height * node->scaleY();
}
}  // namespace

BWLevelGui* BWLevelGui::create(engine::Node* slotLayer) {
    auto* gui = new BWLevelGui();
    if (!gui->init() || !gui->initGui(slotLayer)) {
        delete gui;
        return nullptr;
    }
    gui->autorelease();
    return gui;
}

BWLevelGui::~BWLevelGui() {
    if (m_slots) {
        m_slots->release();
    }
}

engine::MenuItem* BWLevelGui::iconButton(int tag, const std::string& icon, const std::string& background,
                                         const std::string& pressed) {
    auto compose = [&icon](const std::string& back) {
        engine::Node* image = engine::Node::create();
        engine::Sprite* backSprite = engine::Sprite::create(back);
        backSprite->setAnchorPoint({0, 0});
        image->addChild(backSprite);
        image->setContentSize(backSprite->contentSize());
        engine::Sprite* iconSprite = engine::Sprite::create(icon);
        iconSprite->setPosition(backSprite->contentSize().width / 2, backSprite->contentSize().height / 2);
        image->addChild(iconSprite);
        return image;
    };
    engine::MenuItem* item = engine::MenuItemSprite::create(compose(background), compose(pressed), nullptr,
                                                            [this](engine::MenuItem* sender) { btnOnPress(sender); });
    item->setTag(tag);
    return item;
}

bool BWLevelGui::initGui(engine::Node* slotLayer) {
    setBackKeyEnabled(true);
    m_slots = engine::RefArray<BWTurretSlot>::create();
    m_slots->retain();
    for (int tag = 0; tag < 5; ++tag) {
        BWTurretSlot* slot = BWTurretSlot::create();
        slot->setTag(tag);
        slot->setPosition(BWBase::m_firstTurretOffset + static_cast<float>(tag) * BWBase::m_betweenTurretOffset,
                          BWBase::m_turretY);
        m_slots->add(slot);
        slotLayer->addChild(slot);
    }
    const engine::Size visible = BWAppSettings::visibleSize();
    const float s = levelScale();
    m_menu = engine::Menu::create();
    m_menu->setPosition(0, 0);
    addChild(m_menu, 1);

    m_pauseButton = iconButton(TagPause, "gui/pause.png", "gui/g_big.png", "gui/g_big_press.png");
    m_pauseButton->setScale(0.095f * windowHeight() / m_pauseButton->contentSize().height);
    m_pauseButton->setPosition(0.6f * shownWidth(m_pauseButton), 0.6f * shownHeight(m_pauseButton));
    m_menu->addItem(m_pauseButton);

    addGoldPanel();

    m_nextWaveButton = engine::MenuItemImage::create("gui/start_1.png", "gui/start_2.png", "",
                                                     [this](engine::MenuItem* sender) { btnOnPress(sender); });
    m_nextWaveButton->setTag(TagNextWave);
    m_nextWaveButton->setScale(s);
    m_nextWaveButton->setPosition(visible.width - 0.6f * shownWidth(m_nextWaveButton), 0.5f * visible.height);
    m_menu->addItem(m_nextWaveButton);

    m_speedUpButton = iconButton(TagSpeedUp, "gui/fast_time.png", "gui/g_time.png", "gui/g_time.png");
    m_normalSpeedButton =
        iconButton(TagNormalSpeed, "gui/fast_time.png", "gui/g_time_press.png", "gui/g_time_press.png");
    for (engine::MenuItem* speed : {m_speedUpButton, m_normalSpeedButton}) {
        speed->setScale(s);
        speed->setPosition(visible.width - 0.6f * shownWidth(speed),
                           m_goldPanel->position().y - shownHeight(m_goldPanel) - 0.6f * shownHeight(speed));
        speed->setVisible(false);
        m_menu->addItem(speed);
    }
    addHealthBar(m_pauseButton);
    return true;
}

void BWLevelGui::addGoldPanel() {
    const engine::Size visible = BWAppSettings::visibleSize();
    const float s = levelScale();
    m_goldPanel = engine::Sprite::create("gui/b_coin.png");
    m_goldPanel->setAnchorPoint({1, 1});
    m_goldPanel->setScale(s);
    m_goldPanel->setPosition(visible.width, 0.99f * visible.height);
    addChild(m_goldPanel);
    const Vec2 p = m_goldPanel->position();
    const float pw = shownWidth(m_goldPanel), ph = shownHeight(m_goldPanel);

    engine::Sprite* field = engine::Sprite::create("gui/d_coin.png");
    field->setScale(s);
    field->setPosition(p.x - 0.35f * pw, p.y - 0.36f * ph);
    addChild(field);
    engine::Sprite* coin = engine::Sprite::create("gui/coin.png");
    coin->setScale(s);
    coin->setPosition(field->position().x + 0.32f * shownWidth(field), field->position().y);
    addChild(coin);
    m_goldLabel = engine::LabelBMFont::create("    ", BWAppSettings::m_fontPath);
    if (m_goldLabel->font()) {
        m_goldLabel->setScale(0.5f * shownHeight(field) / m_goldLabel->font()->lineHeight());
    }
    m_goldLabel->setPosition(field->position().x - 0.16f * shownWidth(field), field->position().y);
    addChild(m_goldLabel);

    engine::Sprite* waveField = engine::Sprite::create("gui/d_wave_level.png");
    float waveScale = 0.9f * pw / waveField->contentSize().width;
    waveField->setScale(waveScale, 0.9f * waveScale);
    waveField->setPosition(p.x - 0.5f * pw, p.y - 0.77f * ph);
    addChild(waveField);
    m_waveLabel = engine::LabelBMFont::create("                   ", BWAppSettings::m_fontPath);
    if (m_waveLabel->font()) {
        m_waveLabel->setScale(0.7f * shownHeight(waveField) / m_waveLabel->font()->lineHeight());
    }
    m_waveLabel->setPosition(waveField->position());
    addChild(m_waveLabel);
}

void BWLevelGui::addHealthBar(engine::Node* anchorItem) {
    const engine::Size visible = BWAppSettings::visibleSize();
    const float s = levelScale();
    // The repair button's place: the track starts right of it.
    float repairWidth = shownWidth(anchorItem);
    float repairX = 0.6f * repairWidth;
    engine::Sprite* track = engine::Sprite::create("gui/hp_back.png");
    track->setAnchorPoint({0, 1});
    track->setScale(s);
    track->setPosition(repairX + 0.47f * repairWidth, m_goldPanel->position().y);
    addChild(track);
    m_healthFill = engine::Sprite::create("gui/hp.png");
    m_healthFill->setAnchorPoint({0, 0.5f});
    m_healthFill->setScale(s);
    m_healthFill->setPosition(track->position().x, track->position().y - 0.5f * shownHeight(track));
    addChild(m_healthFill);
    for (int stars = 2; stars <= 3; ++stars) {
        engine::Node* marker = engine::Node::create();
        float starWidth = 0;
        for (int i = 0; i < stars; ++i) {
            engine::Sprite* star = engine::Sprite::create("gui/star.png");
            starWidth = star->contentSize().width;
            star->setPosition((static_cast<float>(i) - (stars - 1) / 2.0f) * starWidth, 0);
            marker->addChild(star);
        }
        (void)starWidth;
        float starHeight = engine::TextureCache::instance().addImage("gui/star.png")->contentSize().height;
        marker->setScale(s);
        marker->setPosition(track->position().x + (stars == 2 ? 0.54f : 0.82f) * shownWidth(track),
                            track->position().y - shownHeight(track) - 0.5f * starHeight * s);
        addChild(marker);
    }
    (void)visible;
}

void BWLevelGui::updateMoney(int gold) {
    std::string text = std::to_string(gold);
    m_goldLabel->setString(text);
    engine::log("updateMoney %s", text.c_str());
}

void BWLevelGui::updateWaves(int level, int wave, int total) {
    char text[64];
    std::snprintf(text, sizeof text, "lvl %d - %d/%d wave", level, wave, total);
    m_waveLabel->setString(text);
}

void BWLevelGui::updateBaseHp(float fraction) {
    m_hpShown = fraction;
    engine::Size picture = m_healthFill->texture()->contentSize();
    m_healthFill->setTextureRect({0, 0, picture.width * fraction, picture.height});
}

void BWLevelGui::showNextWaveButton() {
    BWLevel* level = BWLevel::m_instance;
    if (level) {
        level->m_speed = 1.0f;
    }
    m_fast = false;
    m_speedUpButton->setVisible(false);
    m_normalSpeedButton->setVisible(false);
    m_nextWaveButton->setVisible(true);
    if (level && !level->m_isFreeMode && level->waveManager()) {
        BWWaveManager* waves = level->waveManager();
        updateWaves(level->m_levelIndex + 1, waves->m_nextWave + 1, waves->wavesTotal());
    }
}

void BWLevelGui::hideNextWaveButton() {
    m_nextWaveButton->setVisible(false);
    m_speedUpButton->setVisible(true);
    m_normalSpeedButton->setVisible(false);
}

BWTurretSlot* BWLevelGui::getSlot(int tag) const {
    for (const auto& slot : *m_slots) {
        if (slot->tag() == tag) {
            return slot.get();
        }
    }
    return nullptr;
}

void BWLevelGui::updateSlots(int state) {
    BWLevel* level = BWLevel::m_instance;
    auto wanted = static_cast<BWTurretSlot::States>(state);
    if (wanted == BWTurretSlot::Recompute) {
        wanted = level && level->m_freeSlots > 0 ? BWTurretSlot::Open : BWTurretSlot::Closed;
    }
    for (const auto& slot : *m_slots) {
        if (!slot->turret()) {
            slot->state(wanted);
        }
    }
}

void BWLevelGui::showTurretMenu(BWTurret* turret) {
    m_selectedTurret = turret;
}

void BWLevelGui::turretSlotPressed(BWTurretSlot* slot) {
    m_pressedSlot = slot;
    BWSoundManager::instance()->playEffect(BWSoundManager::SoundTurretSlotSelect);
}

void BWLevelGui::showEndBanner(const std::string& text) {
    const engine::Size visible = BWAppSettings::visibleSize();
    engine::LabelBMFont* banner = engine::LabelBMFont::create(text, BWAppSettings::m_fontGlowBigPath);
    banner->setPosition(visible.width / 2, visible.height * 0.6f);
    banner->setScale(levelScale() * 1.5f);
    addChild(banner, 10);
}

void BWLevelGui::showLevelFinalScreen(float killed, float health, int gold) {
    int score = static_cast<int>(std::min(killed, 1.0f) * 100) + static_cast<int>(health * 100) + gold;
    showEndBanner("Victory!\n" + std::to_string(score));
}

void BWLevelGui::showLevelLoseWindow(int) {
    showEndBanner("Defeat");
}

void BWLevelGui::pause() {
    setBackKeyEnabled(false);
}
void BWLevelGui::resume() {
    setBackKeyEnabled(true);
}

void BWLevelGui::btnOnPress(engine::MenuItem* sender) {
    BWLevel* level = BWLevel::m_instance;
    switch (sender->tag()) {
        case TagNextWave:
            hideNextWaveButton();
            if (level) {
                level->startNextWave();
            }
            break;
        case TagSpeedUp:
            m_fast = true;
            if (level) {
                level->m_speed = 2.0f;
            }
            m_speedUpButton->setVisible(false);
            m_normalSpeedButton->setVisible(true);
            break;
        case TagNormalSpeed:
            m_fast = false;
            if (level) {
                level->m_speed = 1.0f;
            }
            m_speedUpButton->setVisible(true);
            m_normalSpeedButton->setVisible(false);
            break;
        default:
            break;
    }
    BWSoundManager::instance()->playEffect(BWSoundManager::SoundButtonPress);
}
