// One cannon of a turret's battery: its picture, its part of the volley
// (shots and the time between them), and the projectile it makes.
#pragma once

#include "engine/Animation.h"
#include "engine/Sprite.h"
#include "projectiles/BWProjectile.h"
#include "turrets/BWTurret.h"
#include "turrets/BWTurretTypeInfo.h"

class BWTurretCannon : public engine::Sprite {
public:
    static BWTurretCannon* create(const BWTurretTypeInfo& record, int level);
    ~BWTurretCannon() override;

    /// The firing animation (built on first use, kept for the cannon's life).
    void playShootAnim();
    BWProjectile* createProjectile();
    /// Where its shots start, in world space.
    engine::Vec2 getProjStartPos() const;

    int m_shotsPerVolley = 0;
    float m_shotInterval = 0;
    BWProjectile::Type m_projectileType = BWProjectile::Laser;
    engine::Animation* m_shootAnimation = nullptr;  // retained
    std::string m_spritePath;
    BWTurret::TurretTypes m_turretType = BWTurret::Laser;
    int m_turretLevel = 1;

private:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWTurretCannon() = default;
    bool initWithRecord(const BWTurretTypeInfo& record, int level);
};
