/*
 * Builds a turret's cannons from one catalogue record and plays their volley as a single action
 * sequence. openFire() lines up shots and pauses, cannon_OnFire() runs at each shot and hands it
 * to the battle, and the closing steps tell the turret that the reload has begun and then ended.
 * Reload and shot intervals shrink as the battle speeds up; the beat between cannons does not.
 */
#include "turrets/BWTurretBattery.h"

#include "engine/Actions.h"
#include "turrets/BWTurret.h"

#include <vector>

namespace {
// Between the cannons of one volley; a fixed beat, whatever the game speed.
constexpr float kCannonDelay = 0.2f;
}  // namespace

BWTurretBattery* BWTurretBattery::create(const BWTurretTypeInfo& record, BWTurret* turret) {
    auto* battery = engine::makeAutoreleased<BWTurretBattery>();
    if (!battery->init() || !battery->initWithRecord(record, turret)) {
        return nullptr;  // the pool lets it go
    }
    return battery;
}

BWTurretBattery::~BWTurretBattery() {
    if (m_cannons) {
        m_cannons->release();
    }
}

bool BWTurretBattery::initWithRecord(const BWTurretTypeInfo& record, BWTurret* turret) {
    m_reloadTime = record.m_reloadTime;
    m_turnSpeed = record.m_turnSpeed;
    m_range = record.m_range;
    m_turret = turret;
    m_cannons = engine::RefArray<BWTurretCannon>::create();
    m_cannons->retain();
    // Each cannon keeps this level to look up its shots' damage later, so the turret's level must
    // be set before its battery is built.
    const int level = turret ? turret->level() : 1;
    for (int i = 0; i < record.m_cannonCount; ++i) {
        BWTurretCannon* cannon = BWTurretCannon::create(record, level);
        if (!cannon) {
            return false;
        }
        if (record.m_type == BWTurret::Beam || record.m_type == BWTurret::Shock) {
            cannon->setVisible(false);
        } else if (!record.m_homing && cannon->texture()) {
            // The cannon starts out showing its whole sheet; this cuts it to the resting frame,
            // the left third: 32 points of a sheet 96 wide.
            const engine::Size sheet = cannon->texture()->contentSize();
            cannon->setTextureRect({0, 0, sheet.width / 3, sheet.height});
        }
        cannon->setAnchorPoint({0.5f, 0});
        const float index = static_cast<float>(i);
        cannon->setPosition(record.m_firstCannonX + index * record.m_cannonXStep, 0);
        cannon->setRotation(record.m_firstCannonAngle + index * record.m_cannonAngleStep);
        addChild(cannon);
        m_cannons->add(cannon);
    }
    return true;
}

void BWTurretBattery::openFire() {
    // Drops whatever is left of an earlier volley or reload, so its pending shots and callbacks no
    // longer come.
    stopAllActions();
    const BWTurret::Battle* level = m_turret ? m_turret->battle() : nullptr;
    const float speed = level ? level->speed() : 1.0f;
    std::vector<engine::FiniteTimeAction*> steps;
    bool firstCannon = true;
    for (const auto& cannon : *m_cannons) {
        if (!firstCannon) {
            steps.push_back(engine::DelayTime::create(kCannonDelay));
        }
        firstCannon = false;
        BWTurretCannon* shooter = cannon.get();
        for (int shot = 0; shot < shooter->m_shotsPerVolley; ++shot) {
            steps.push_back(engine::CallFunc::create([this, shooter] { cannon_OnFire(shooter); }));
            // Pauses stand only between shots. Two cannons with two shots each and an interval of
            // 0.1 fire at 0, 0.1, 0.3 and 0.4 at speed 1, and at 0, 0.05, 0.25 and 0.3 at speed 2.
            if (shot + 1 < shooter->m_shotsPerVolley) {
                steps.push_back(engine::DelayTime::create(shooter->m_shotInterval / speed));
            }
        }
    }
    steps.push_back(engine::CallFunc::create([this] {
        if (m_turret) {
            m_turret->battery_OnStartReload();
        }
    }));
    steps.push_back(engine::DelayTime::create(m_reloadTime / speed));
    steps.push_back(engine::CallFunc::create([this] {
        if (m_turret) {
            m_turret->battery_OnCompleteReload();
        }
    }));
    runAction(engine::Sequence::create(steps));
}

void BWTurretBattery::cannon_OnFire(BWTurretCannon* cannon) {
    m_shotsFired += 1;
    // Torpedo tubes and shock emitters have no muzzle flash.
    if (cannon->m_turretType != BWTurret::Torpedo && cannon->m_turretType != BWTurret::Shock) {
        cannon->playShootAnim();
    }
    if (m_turret) {
        m_turret->playShootAnim();
    }
    // Without a battle the shot is still counted, but no projectile is queued.
    if (BWTurret::Battle* level = m_turret ? m_turret->battle() : nullptr) {
        level->addProjectile(m_turret, cannon);
    }
}
