/*
 * Takes ships through their time on the field and decides when a battle is won or lost. addEnemy()
 * enters a ship in the layer, in m_enemies and in the physics world. When it is killed or hits the
 * base or a wall, onEnemyBeginDestroy() settles targets and reward, and the ship later waits in
 * m_endedEnemies until battleLoop() destroys its body and takes it off the field. It must have
 * left m_enemies before checkAliveEnemies() can offer the next wave or declare the win;
 * onBaseDestroyed() handles defeat.
 */
#include "battle/BWLevel.h"

#include "Services.h"
#include "battle/BWBase.h"
#include "battle/BWFreeModeManager.h"
#include "battle/BWLevel.conversions.h"
#include "battle/BWWaveManager.h"
#include "core/BWAppSettings.h"
#include "core/BWCollisionRules.h"
#include "core/BWSensorBody.h"
#include "core/BWSoundManager.h"
#include "gui/BWLevelGui.h"
#include "gui/BWTutorialWindow4.h"
#include "progress/BWPlayerInfo.h"
#include "projectiles/BWProjectile.h"
#include "projectiles/BWProjectilesManager.h"
#include "turrets/BWTurret.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdlib>

using bw_level::eventName;

// ---- enemies entering play ---------------------------------------------------------

BWEnemy* BWLevel::addEnemy(BWEnemy::Type type, const float& x, const float& y) {
    // Drawn on every call, even when the caller's position makes the height unnecessary, so each
    // call takes one number here from the shared random sequence.
    long r = lrand48();
    BWEnemy* enemy = BWEnemy::create(type);
    if (!enemy) {
        return nullptr;
    }
    enemy->setBattle(*this);
    enemy->setScale(m_scale);
    // The draw picks one of ten steps from the low end of the band: with a band of 0.2 to 0.8, a 5
    // gives 0.2 + 0.5 * 0.6 = 0.5, halfway between m_minEnemyY and m_maxEnemyY.
    float band = enemy->flightBandLow() +
                 static_cast<float>(r % 10) / 10.0f * (enemy->flightBandHigh() - enemy->flightBandLow());
    float height = m_minEnemyY + (m_maxEnemyY - m_minEnemyY) * band;
    if (x != 0 && y != 0) {
        enemy->setPosition(x, y);
    } else {
        double width = static_cast<double>(enemy->getWidth()) * enemy->scaleX();
        // Half a width past the edge puts the body's left side exactly on it: a ship 80 wide on a
        // screen of 480 is centred at 520.
        enemy->setPosition(static_cast<float>(BWAppSettings::visibleSize().width + 0.5 * width), height);
    }
    m_enemyLayer->addChild(enemy);
    m_enemies->add(enemy);
    if (m_world) {
        // From here the body leads and the node follows: copyBodiesToNodes() finds the ship
        // through the owner and overwrites its position after each world step.
        b2Body* body = BWSensorBody{.type = b2_dynamicBody,
                                    .centre = enemy->position(),
                                    .halfSize = {enemy->getWidth() * enemy->scaleX() * 0.5f,
                                                 enemy->getHeight() * enemy->scaleY() * 0.5f},
                                    .category = bw_collision::kEnemy,
                                    .mask = bw_collision::kEnemyMask,
                                    .owner = enemy}
                           .createIn(*m_world);
        enemy->setBody(body);
        body->SetLinearVelocity(b2Vec2(-enemy->speed(), 0));
        if (enemy->speed() != 0) {
            body->SetAwake(true);
        }
    }
    return enemy;
}

namespace {
// The achievement counters: every kill, and the kills of each weapon that
// has one, on the field or not.
void countKill(int projectileKind) {
    BWPlayerInfo* profile = BWPlayerInfo::instance();
    profile->achievementShipsDestroyed(profile->achievementShipsDestroyed() + 1);
    switch (projectileKind) {
        case BWProjectile::Laser:
            profile->achievementShipsDestroyedByLaser(profile->achievementShipsDestroyedByLaser() + 1);
            break;
        case BWProjectile::Plasma:
            profile->achievementShipsDestroyedByPlasma(profile->achievementShipsDestroyedByPlasma() + 1);
            break;
        // Torpedo kills go to the counter named for rockets.
        case BWProjectile::Torpedo:
            profile->achievementShipsDestroyedByRocket(profile->achievementShipsDestroyedByRocket() + 1);
            break;
        case BWProjectile::Meteor:
            profile->achievementShipsDestroyedByMeteor(profile->achievementShipsDestroyedByMeteor() + 1);
            break;
        case BWProjectile::Mine:
            profile->achievementShipsDestroyedByMines(profile->achievementShipsDestroyedByMines() + 1);
            break;
        default:
            break;
    }
}

// Initialising this constant is what registers the counter; its value is not read.
[[maybe_unused]] const bool kKillsCount = BWEnemy::setKillCounter(countKill);
}  // namespace

// Must not run during a world step, when Box2D allows no body to be destroyed; battleLoop() calls
// it after the step. The ship's pointer is cleared first, so contact callbacks fired by the
// destruction find no body on it, and a second call does nothing.
void BWLevel::destroyEnemyBody(BWEnemy* enemy) {
    if (b2Body* body = enemy->body()) {
        enemy->setBody(nullptr);
        m_world->DestroyBody(body);
    }
}

// ---- enemies leaving play ----------------------------------------------------------------

void BWLevel::onEnemyBeginDestroy(BWEnemy* enemy) {
    for (auto& turret : m_turrets ? m_turrets->snapshot() : std::vector<engine::RefPtr<BWTurret>>()) {
        // Read before the removal, so the answer does not depend on what the removal does to the
        // turret's target.
        bool wasTarget = turret->target() == enemy;
        turret->removePotentialTarget(enemy);
        if (wasTarget) {
            turret->selectPotentialTarget();
        }
    }
    shakeLevel(0.1f);
    // Only a kill is paid and counted. A ship that reached the base or a wall comes here
    // undestroyed and earns nothing.
    if (enemy->isDestroyed()) {
        // This is the level's own member, which raises m_killed for the rating, not the
        // achievement function of the same name above.
        countKill();
        BWPlayerInfo::instance()->addMoney(enemy->reward());
        checkTurretsForUpgradesAvailable();
    }
    if (m_projectilesManager) {
        m_projectilesManager->removeRocketsFromEnemy(enemy);
    }
    // The ship is normally still in m_enemies at this point, so the wave ends at the later check
    // in battleLoop(), once the ship has been removed.
    if (m_base && m_base->m_hp > 0) {
        checkAliveEnemies();
    }
}

void BWLevel::showHitParticles(engine::Vec2 at) {
    if (m_projectilesManager) {
        m_projectilesManager->showParticles(at);
    }
}

void BWLevel::onEnemyEndDestroy(BWEnemy* enemy) {
    // A ship listed twice would be taken off the field twice by battleLoop().
    if (!m_endedEnemies->contains(enemy)) {
        m_endedEnemies->add(enemy);
    }
}

float BWLevel::firstTurretOffset() const {
    return BWBase::m_firstTurretOffset;
}

void BWLevel::onEnemyHitsBase(BWEnemy* enemy) {
    // A wreck drifting into the base has already left play, been paid for and
    // counted; its own death animation takes it off the field.
    if (m_endedEnemies->contains(enemy) || enemy->isDestroyed()) {
        return;
    }
    if (m_base) {
        // The damage comes before onEnemyBeginDestroy(), whose test of the base's health must see
        // the result of this hit.
        m_base->setDamage(enemy->baseDamage());
        if (m_projectilesManager) {
            m_projectilesManager->showExplosion(enemy->position(), 2.0f, m_baseLayer);
        }
    }
    onEnemyBeginDestroy(enemy);
    m_endedEnemies->add(enemy);
}

// Like a hit on the base, but without damage or explosion: the ship leaves at the next pass of the
// loop, unpaid.
void BWLevel::onEnemyHitsWall(BWEnemy* enemy) {
    if (m_endedEnemies->contains(enemy) || enemy->isDestroyed()) {
        return;
    }
    onEnemyBeginDestroy(enemy);
    m_endedEnemies->add(enemy);
}

void BWLevel::checkAliveEnemies() {
    if (m_isFreeMode || !m_waveManager) {
        return;
    }
    // An empty field is not enough: ships still to be released keep the wave open.
    if (!m_enemies->empty() || m_waveManager->nEnemiesInQueue() != 0) {
        return;
    }
    const bool baseAlive = m_base->m_hp > 0;
    if (m_waveManager->m_nextWave < m_waveManager->wavesTotal() && baseAlive) {
        m_gui->showNextWaveButton();
        // m_nextWave is also the number startNextWave() shows on its banner, so 1 means that wave
        // 1 has just been cleared.
        if (m_pack == 0 && m_levelIndex == 0 && m_waveManager->m_nextWave == 1) {
            m_gui->openWindow(BWTutorialWindow4::create());
        }
        return;
    }
    // This check can run again after the win; m_won keeps the event, the save and the final screen
    // to one time.
    if (!baseAlive || m_won) {
        return;
    }
    m_won = true;
    services::log_event(eventName("won", m_pack, m_levelIndex));
    BWSoundManager::instance()->playEffect(BWSoundManager::SoundLevelComplete);
    const int total = m_waveManager->enemiesTotal();
    const float killShare = total > 0 ? static_cast<float>(m_killed) / static_cast<float>(total) : 1.0f;
    const float healthShare = m_base->m_hp / m_base->m_maxHp;
    const int money = BWPlayerInfo::instance()->moneyTotal();
    // Each share is cut to whole points before adding: 30 of 40 ships, half the health and 120
    // money give 75 + 50 + 120 = 245. The kill share is capped at 1 here, while the final screen
    // receives it uncapped.
    const int score = static_cast<int>(std::min(killShare, 1.0f) * 100) + static_cast<int>(healthShare * 100) + money;
    if (m_keepsProgress) {
        BWPlayerInfo::instance()->saveGame(m_pack, m_levelIndex, m_base->getLevelStatus(), score);
    }
    m_gui->showLevelFinalScreen(killShare, healthShare, money);
    OnLevelEnded();
}

void BWLevel::onBaseDestroyed() {
    // A destroyed base keeps reporting every further hit; one destruction is
    // one defeat, until a repair stands the base up again.
    if (m_lost) {
        return;
    }
    // Also stops the survival clock in battleLoop(), so the seconds read below stay final.
    m_lost = true;
    m_defeats += 1;
    BWSoundManager::instance()->playEffect(BWSoundManager::SoundLevelFailed);
    if (m_isFreeMode) {
        // The window gets the seconds, the record their score: 90 seconds are stored as 630 if
        // that beats the old record. Survival returns before the campaign's event and progress.
        const int seconds = m_freeModeManager ? m_freeModeManager->seconds() : 0;
        if (m_freeModeManager) {
            m_freeModeManager->saveRecord();
        }
        m_gui->showLevelLoseWindow(seconds);
        return;
    }
    services::log_event(eventName("lost", m_pack, m_levelIndex));
    if (m_keepsProgress) {
        BWPlayerInfo::instance()->levelLost(m_pack, m_levelIndex);
    }
    m_gui->showLevelLoseWindow(0);
}

void BWLevel::OnLevelEnded() {
    services::on_level_ended(false);
}
