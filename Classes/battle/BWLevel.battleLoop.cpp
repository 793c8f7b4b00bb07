#include "battle/BWLevel.h"

#include "battle/BWBase.h"
#include "battle/BWFreeModeManager.h"
#include "battle/BWWaveManager.h"
#include "core/BWAppSettings.h"
#include "core/BWCollisionRules.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "gui/BWLevelGui.h"
#include "gui/BWNewTurretsWindow.h"
#include "gui/BWTutorialWindow1.h"
#include "gui/BWTutorialWindow5.h"
#include "projectiles/BWProjectilesManager.h"
#include "turrets/BWTurret.h"
#include "turrets/BWTurretSlot.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

// ---- the physics world's profiling clock ----------------------------------------------

// Every world step times its phases, and every island of bodies its own,
// for a profile (b2World::GetProfile) the game never reads: two clock reads
// a phase, a tenth of a robot's whole campaign. These definitions take the
// place of the library's (the world calls them through the dynamic linker,
// and a static library's timer is never pulled in beside them), so the
// profile reads zero. Nothing the world computes depends on it.
b2Timer::b2Timer() = default;

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
    return 0.0f;
}

// ---- the battle loop ------------------------------------------------------------------

void BWLevel::battleLoop(float frameTime) {
    if (m_isPaused) {
        return;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point loopStart = m_frameTimes ? Clock::now() : Clock::time_point();
    const float dt = frameTime * m_speed;
    m_world->Step(dt, 10, 10);
    if (m_frameTimes) {
        m_frameTimes->worldSeconds.push_back(std::chrono::duration<double>(Clock::now() - loopStart).count());
    }
    m_world->ClearForces();
    copyBodiesToNodes();
    m_projectilesManager->update(dt);

    std::vector<engine::RefPtr<BWEnemy>> ended = m_endedEnemies->snapshot();
    m_endedEnemies->clear();
    for (auto& enemy : ended) {
        destroyEnemyBody(enemy.get());
        enemy->removeFromParent();
        m_enemies->remove(enemy.get());
        checkAliveEnemies();
    }

    for (auto& enemy : m_enemies->snapshot()) {
        enemy->update(dt);
    }

    for (auto& turret : m_pendingSensors->snapshot()) {
        createTurretRangeSensor(turret.get());
    }
    m_pendingSensors->clear();

    for (auto& turret : m_turrets->snapshot()) {
        if (turret->target()) {
            turret->attackTarget();
        }
    }

    // Time after the base has fallen is not survived: the clock and the
    // releases wait, even for the rest of the frame in which it fell and the
    // defeat paused the battle, so the clock agrees with the score.
    if (m_freeModeManager && !m_isPaused && !m_lost) {
        m_freeModeManager->update(dt);
    }

    if (m_turretToRemove) {
        engine::RefPtr<BWTurret> turret = m_turretToRemove;
        m_turretToRemove = nullptr;
        takeTurretOff(turret.get());
    }
    if (m_frameTimes) {
        m_frameTimes->loopSeconds.push_back(std::chrono::duration<double>(Clock::now() - loopStart).count());
    }
}

void BWLevel::startNextWave() {
    if (m_gui) {
        m_gui->hideNextWaveButton();
    }
    if (m_freeModeManager) {
        m_freeModeManager->start();
        return;
    }
    if (m_isFreeMode || !m_waveManager) {
        return;
    }
    m_waveManager->startNextWave();
    const engine::Size v = BWAppSettings::visibleSize();
    showBanner("Wave " + std::to_string(getWaveNum()), {0.5f * v.width, 0.66f * v.height}, m_scale);
}

int BWLevel::getWaveNum() const {
    return m_waveManager ? m_waveManager->m_nextWave : 0;
}

void BWLevel::showBanner(const std::string& text, engine::Vec2 position, float startScale) {
    engine::LabelBMFont* banner = engine::LabelBMFont::create(text, BWAppSettings::m_fontPath);
    banner->setColor({255, 255, 255});
    banner->setScale(startScale);
    banner->setOpacity(0);
    banner->setPosition(position);
    m_enemyLayer->addChild(banner);
    const float s = m_scale;
    banner->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::ScaleTo::create(0.5f, 2 * s), engine::FadeTo::create(0.5f, 255)}),
         engine::DelayTime::create(1.5f),
         engine::Spawn::create({engine::ScaleTo::create(0.5f, 2 * s - 1), engine::FadeTo::create(0.5f, 0)})}));
}

void BWLevel::openTeachingOnStart() {
    // The first two levels teach instead of announcing; their last page brings the banner.
    if (m_pack == 0 && m_levelIndex == 0) {
        m_gui->openWindow(BWTutorialWindow1::create());
    } else if (m_pack == 0 && m_levelIndex == 1) {
        m_gui->openWindow(BWTutorialWindow5::create());
    } else {
        showLevelInfoOnStart();
        for (const auto& [type, turretLevel] : m_info->m_newTurrets) {
            m_gui->openWindow(BWNewTurretsWindow::create(type, turretLevel));
        }
    }
}

void BWLevel::showLevelInfoOnStart() {
    if (m_levelInfoShown) {
        return;
    }
    m_levelInfoShown = true;
    const engine::Size v = BWAppSettings::visibleSize();
    showBanner("Level " + std::to_string(m_levelIndex + 1), {0.5f * v.width, 0.5f * v.height}, 2 * m_scale + 1);
}

void BWLevel::copyBodiesToNodes() {
    for (b2Body* body = m_world->GetBodyList(); body; body = body->GetNext()) {
        auto* node = reinterpret_cast<engine::Node*>(body->GetUserData().pointer);
        b2Fixture* fixture = body->GetFixtureList();
        if (!node || !fixture || fixture->GetFilterData().categoryBits == bw_collision::kRangeSensor) {
            continue;
        }
        b2Vec2 p = body->GetPosition();
        node->setPosition(p.x * _m2p, p.y * _m2p);
        node->setRotation(-(body->GetAngle() * 57.29578f));
    }
}

// ---- pause and shake --------------------------------------------------------------------

void BWLevel::pause() {
    setBattlePaused(true);
}
void BWLevel::resume() {
    setBattlePaused(false);
}

void BWLevel::setBattlePaused(bool paused) {
    m_isPaused = paused;
    if (paused) {
        // A window stands over a still field: a shake under way would stay
        // frozen part of the way, the field and HUD shifted off their edges.
        endShake();
    }
    paused ? m_animatedBg.pause() : m_animatedBg.resume();
    paused ? pauseSchedulerAndActions() : resumeSchedulerAndActions();
    if (m_waveManager) {
        paused ? m_waveManager->pause() : m_waveManager->resume();
    }
    if (m_freeModeManager) {
        paused ? m_freeModeManager->pause() : m_freeModeManager->resume();
    }
    if (m_gui) {
        paused ? m_gui->pause() : m_gui->resume();
    }
    if (m_enemies) {
        for (auto& enemy : *m_enemies) {
            paused ? enemy->pause() : enemy->resume();
        }
    }
    if (m_turrets) {
        for (auto& turret : *m_turrets) {
            paused ? turret->pause() : turret->resume();
        }
    }
    paused ? pauseAllChildren(m_baseLayer) : resumeAllChildren(m_baseLayer);
    // Banners and explosions stand among the ships: they wait with the battle.
    if (m_enemyLayer) {
        for (const auto& child : m_enemyLayer->children()) {
            if (!dynamic_cast<BWEnemy*>(child.get())) {
                paused ? child->pauseSchedulerAndActions() : child->resumeSchedulerAndActions();
            }
        }
    }
}

float BWLevel::getMaxShakeOffset() const {
    return 0.1f * BWAppSettings::visibleSize().width;
}

void BWLevel::endShake() {
    if (m_shakeActions) {
        for (auto& action : *m_shakeActions) {
            stopAction(action.get());
        }
        m_shakeActions->clear();
    }
    setPosition(0, 0);
}

void BWLevel::shakeLevel(float strength) {
    const float m = getMaxShakeOffset();
    const long whole = std::max(1L, static_cast<long>(m));
    std::vector<engine::FiniteTimeAction*> moves;
    for (int n = 5; n >= 1; --n) {
        long r1 = lrand48(), r2 = lrand48();
        float x = (m - static_cast<float>(r1 % whole)) * strength * static_cast<float>(n) / 5.0f;
        float y = (m - static_cast<float>(r2 % whole)) * strength * static_cast<float>(n) / 5.0f;
        moves.push_back(engine::MoveTo::create(0.1f, {x, y}));
    }
    moves.push_back(engine::MoveTo::create(0.1f, {0, 0}));
    if (!m_shakeActions) {
        m_shakeActions = engine::RefArray<engine::Action>::create();
        m_shakeActions->retain();
    }
    for (auto& action : *m_shakeActions) {
        stopAction(action.get());
    }
    m_shakeActions->clear();
    engine::Action* shake = engine::Sequence::create(moves);
    m_shakeActions->add(shake);
    runAction(shake);
}
