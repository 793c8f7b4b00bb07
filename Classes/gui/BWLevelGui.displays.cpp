// What the HUD shows: the gold, the wave counter, the stocks of super
// weapons, the base's health, and the next-wave and speed buttons.
#include "gui/BWLevelGui.h"
#include "battle/BWLevel.h"
#include "battle/BWWaveManager.h"
#include "core/BWSoundManager.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "progress/BWPlayerInfo.h"

#include <cstdio>

namespace {
const engine::Color3B kInsufficientFundsTint{255, 50, 50};
const engine::Color3B kWhite{255, 255, 255};
constexpr float kInsufficientFundsFlash = 0.25f;  // seconds
constexpr float kNormalSpeed = 1.0f;
constexpr float kDoubleSpeed = 2.0f;
}  // namespace

void BWLevelGui::updateMoney(int gold) {
    std::string text = std::to_string(gold);
    m_goldLabel->setString(text);
    engine::logDebug("updateMoney %s", text.c_str());
}

void BWLevelGui::updateWaves(int level, int wave, int total) {
    char text[64];
    // Three 32-bit numbers take at most 11 characters each and the fixed text 13, so 46 fit
    // without being cut.
    std::snprintf(text, sizeof text, "lvl %d - %d/%d wave", level, wave, total);
    m_waveLabel->setString(text);
}

void BWLevelGui::showCount(CountLabels& counts, int count) {
    for (engine::LabelBMFont* label : counts) {
        // Labels whose button is not built yet are skipped.
        if (label) {
            label->setString(std::to_string(count));
        }
    }
}

void BWLevelGui::updateMeteors() {
    showCount(m_meteorCountLabels, BWPlayerInfo::instance()->meteors());
}
void BWLevelGui::updateMines() {
    showCount(m_mineCountLabels, BWPlayerInfo::instance()->mines());
}
void BWLevelGui::updateHealths() {
    showCount(m_repairCountLabels, BWPlayerInfo::instance()->healths());
}

void BWLevelGui::updateBaseHp(float fraction) {
    m_hpShown = fraction;
    // Takes the whole texture's size, not the sprite's, which earlier calls have already narrowed:
    // 0.25 of a texture 200 wide shows 50. The fraction is not clamped here.
    engine::Size picture = m_healthFill->texture()->contentSize();
    m_healthFill->setTextureRect({0, 0, picture.width * fraction, picture.height});
}

// Also returns the game to normal speed, so a doubled speed does not carry over to the next wave.
void BWLevelGui::showNextWaveButton() {
    m_level.setSpeed(kNormalSpeed);
    m_fast = false;
    m_speedUpButton->setVisible(false);
    m_normalSpeedButton->setVisible(false);
    m_nextWaveButton->setVisible(true);
    if (!m_level.isFreeMode() && m_level.waveManager()) {
        BWWaveManager* waves = m_level.waveManager();
        // Both indices count from 0 and are shown from 1.
        updateWaves(m_level.levelIndex() + 1, waves->m_nextWave + 1, waves->wavesTotal());
    }
}

void BWLevelGui::hideNextWaveButton() {
    m_nextWaveButton->setVisible(false);
    // Offers the speed-up without setting a speed; it relies on showNextWaveButton() having reset
    // it.
    m_speedUpButton->setVisible(true);
    m_normalSpeedButton->setVisible(false);
}

void BWLevelGui::setSpeed(bool fast) {
    m_fast = fast;
    m_level.setSpeed(fast ? kDoubleSpeed : kNormalSpeed);
    m_speedUpButton->setVisible(!fast);
    m_normalSpeedButton->setVisible(fast);
}

void BWLevelGui::showInsufficientFunds() {
    // Drops the pending return to white of an earlier flash, which would cut this one short.
    m_goldLabel->stopAllActions();
    m_goldLabel->setColor(kInsufficientFundsTint);
    // After the delay, a tint lasting 0 seconds restores white at once.
    m_goldLabel->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kInsufficientFundsFlash), engine::TintTo::create(0, kWhite)}));
    BWSoundManager::instance()->playEffect(BWSoundManager::SoundBadAction);
}
