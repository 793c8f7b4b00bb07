/*
 * Feeds survival mode with ships from two clocks that update() moves by the same frame time. One
 * gathers whole seconds, each of which raises the difficulty; the other counts down to the next
 * release. When it runs out, the ship chosen earlier enters, and the delay and kind of the
 * following one are drawn from the difficulty reached by then. update() does nothing until start()
 * has run.
 */
#include "battle/BWFreeModeManager.h"

#include "battle/BWLevel.h"
#include "progress/BWPlayerInfo.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
constexpr int kSecondsPerMinute = 60;
// The release delay: a drawn tenth spreads the first part between half and
// the whole of it, the difficulty shortens it, and the floor always stays.
constexpr float kSpreadDelay = 3.75f;
constexpr float kFloorDelay = 1.25f;

long drawTenth() {
    return lrand48() % 10;
}
}  // namespace

BWFreeModeManager* BWFreeModeManager::create(BWLevel& level) {
    auto* manager = engine::makeAutoreleased<BWFreeModeManager>(level);
    if (!manager->init()) {
        return nullptr;  // the pool lets it go
    }
    return manager;
}

bool BWFreeModeManager::init() {
    m_timerLabel = m_level.hud() ? m_level.hud()->addTimer() : nullptr;
    return m_timerLabel != nullptr;
}

// ---- the generator ---------------------------------------------------------------------

void BWFreeModeManager::start() {
    m_level.addFreeModeEnemy(BWEnemy::Assault1);
    // Without this draw the delay would still be 0, and the first update() would release a second
    // ship.
    prepareNextEnemy();
    m_running = true;
}

void BWFreeModeManager::update(float dt) {
    if (!m_running) {
        return;
    }
    // However long the frame, the clock moves one second at most: a stalled
    // frame catches up over the frames that follow.
    m_tickTime += dt;
    if (static_cast<int>(m_tickTime) != 0) {
        onTick();
        // Taking off one second instead of clearing keeps the remainder: 1.25 leaves 0.25 towards
        // the next tick.
        m_tickTime -= 1.0f;
    }
    m_nextEnemyDelay -= dt;
    // At most one ship per call; the time overshot is not taken off the next delay.
    if (m_nextEnemyDelay <= 0) {
        m_level.addFreeModeEnemy(m_nextEnemy);
        prepareNextEnemy();
    }
}

void BWFreeModeManager::onTick() {
    m_seconds += 1;
    if (m_timerLabel) {
        m_timerLabel->setString(timerText(m_seconds));
    }
    BWPlayerInfo::instance()->achievementFreeModeSurvive(m_seconds / kSecondsPerMinute);
    m_difficulty += kDifficultyPerSecond;
}

void BWFreeModeManager::prepareNextEnemy() {
    const float tenth = static_cast<float>(drawTenth()) / 10.0f;
    // At difficulty 1 this gives 0.5 * 3.75 + 1.25 = 3.125 seconds for a drawn 0 and 0.95 * 3.75 +
    // 1.25 = 4.8125 for a drawn 9.
    m_nextEnemyDelay = (tenth * 0.5f + 0.5f) * kSpreadDelay / m_difficulty + kFloorDelay;
    m_nextEnemy = getNextEnemyByDifficulty(static_cast<int>(m_difficulty * _difficultyKoef));
}

BWEnemy::Type BWFreeModeManager::getNextEnemyByDifficulty(int points) {
    BWEnemy::defineEnemyDifficulties();
    std::vector<BWEnemy::Type> candidates;
    for (const auto& [kind, kindPoints] : BWEnemy::_difficulties) {
        // The halving is in integers: 7 points accept kinds rated 3 to 7.
        if (points / 2 <= kindPoints && kindPoints <= points) {
            candidates.push_back(kind);
        }
    }
    if (candidates.empty()) {
        return BWEnemy::Assault1;
    }
    const double count = static_cast<double>(candidates.size());
    // The draw is at most 9, so the position stays below the count: 3 candidates and a 9 give 2.7,
    // cut to 2.
    const auto position = static_cast<std::size_t>(count * static_cast<double>(drawTenth()) / 10.0);
    return candidates[position];
}

void BWFreeModeManager::pause() {
    pauseSchedulerAndActions();
}

void BWFreeModeManager::resume() {
    resumeSchedulerAndActions();
}

// ---- time and score --------------------------------------------------------------------

std::string BWFreeModeManager::timerText(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / kSecondsPerMinute, seconds % kSecondsPerMinute);
    return text;
}

int BWFreeModeManager::saveRecord() const {
    const int score = scoreFor(m_seconds);
    if (score > BWPlayerInfo::freeModeRecord()) {
        BWPlayerInfo::instance()->freeModeRecord(score);
    }
    return score;
}
