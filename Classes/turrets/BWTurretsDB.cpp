#include "BWTurretsDB.h"

BWTurretsDB* BWTurretsDB::m_instance = nullptr;

BWTurretsDB* BWTurretsDB::instance() {
    if (!m_instance) {
        m_instance = new BWTurretsDB();
    }
    return m_instance;
}

void BWTurretsDB::ReleaseInstance() {
    delete m_instance;
    m_instance = nullptr;
}

const BWTurretTypeInfo& BWTurretsDB::getTurretInfo(BWTurret::TurretTypes type, int level) {
    return m_records[type][level];
}

void BWTurretsDB::add(int level, const BWTurretTypeInfo& info) {
    m_records[info.m_type].emplace(level, info);
}

BWTurretsDB::BWTurretsDB() {
    using T = BWTurret;
    // Every battery turns 3.5 degrees a frame and sets its cannons side by side without fanning them out.
    const float turn = 3.5f;
    // Fields: kind, price, upgrade price, highest level, shots per cannon, shot interval, reload time,
    // projectile kind, turn speed, range, head, cannon, damage, projectile speed, projectile,
    // cannon count, first cannon x, cannon x step, first cannon angle, cannon angle step, homing.
    // clang-format off
    add(1, {T::Laser, 40, 50, 5, 1, 0.0f, 0.75f, 1, turn, 0.4f, "turrets/laser_1.png", "cannons/laser_gun_1.png",
            1.0f, 7.0f, "projectiles/laser_1.png", 1, 0.0f, 0.0f, 0.0f, 0.0f, false});
    add(2, {T::Laser, 40, 100, 5, 3, 0.2f, 0.75f, 1, turn, 0.4f, "turrets/laser_2.png", "cannons/laser_gun_2.png",
            0.85f, 6.0f, "projectiles/laser_2.png", 1, 0.0f, 0.0f, 0.0f, 0.0f, false});
    add(3, {T::Laser, 40, 120, 5, 1, 0.0f, 1.2f, 1, turn, 0.4f, "turrets/laser_3.png", "cannons/laser_gun_3.png",
            5.0f, 8.0f, "projectiles/laser_3.png", 1, 0.0f, 0.0f, 0.0f, 0.0f, false});
    add(4, {T::Laser, 40, 160, 5, 2, 0.3f, 1.0f, 1, turn, 0.4f, "turrets/laser_4.png", "cannons/laser_gun_4.png",
            1.75f, 7.0f, "projectiles/laser_4.png", 2, -10.0f, 20.0f, 0.0f, 0.0f, false});
    add(5, {T::Laser, 40, 0, 5, 3, 0.1f, 1.0f, 1, turn, 0.4f, "turrets/laser_5.png", "cannons/laser_gun_5.png",
            1.3f, 7.0f, "projectiles/laser_5.png", 3, -15.0f, 15.0f, 0.0f, 0.0f, false});

    add(1, {T::Plasma, 55, 90, 5, 1, 0.3f, 2.25f, 1, turn, 0.5f, "turrets/plasma_1.png", "cannons/plasma_gun_1.png",
            3.0f, 7.0f, "projectiles/plasma_ball_1.png", 1, 0.0f, 0.0f, 0.0f, 0.0f, false});
    add(2, {T::Plasma, 55, 150, 5, 2, 0.3f, 2.5f, 1, turn, 0.5f, "turrets/plasma_2.png", "cannons/plasma_gun_2.png",
            3.0f, 7.0f, "projectiles/plasma_ball_2.png", 1, 0.0f, 0.0f, 0.0f, 0.0f, false});
    add(3, {T::Plasma, 55, 175, 5, 3, 0.3f, 2.0f, 1, turn, 0.5f, "turrets/plasma_3.png", "cannons/plasma_gun_3.png",
            4.0f, 7.0f, "projectiles/plasma_ball_3.png", 1, 0.0f, 0.0f, 0.0f, 0.0f, false});
    add(4, {T::Plasma, 55, 200, 5, 1, 0.0f, 2.0f, 1, turn, 0.5f, "turrets/plasma_4.png", "cannons/plasma_gun_4.png",
            7.0f, 6.0f, "projectiles/plasma_ball_4.png", 2, -15.0f, 30.0f, 0.0f, 0.0f, false});
    add(5, {T::Plasma, 55, 0, 5, 2, 0.3f, 2.0f, 1, turn, 0.5f, "turrets/plasma_5.png", "cannons/plasma_gun_5.png",
            5.5f, 6.0f, "projectiles/plasma_ball_5.png", 2, -20.0f, 40.0f, 0.0f, 0.0f, false});

    // Torpedo launchers draw no cannons; the top two levels still name a cannon picture.
    add(1, {T::Torpedo, 75, 125, 5, 2, 0.5f, 1.0f, 3, turn, 0.7f, "turrets/rocket_1.png", "",
            1.5f, 2.5f, "projectiles/rocket_1.png", 1, 0.0f, 0.0f, 0.0f, 0.0f, true});
    add(2, {T::Torpedo, 75, 175, 5, 2, 0.5f, 1.5f, 3, turn, 0.7f, "turrets/rocket_2.png", "",
            3.0f, 2.5f, "projectiles/rocket_2.png", 1, 0.0f, 0.0f, 0.0f, 0.0f, true});
    add(3, {T::Torpedo, 75, 190, 5, 1, 0.0f, 1.5f, 3, turn, 0.8f, "turrets/rocket_3.png", "",
            8.0f, 3.0f, "projectiles/rocket_3.png", 1, 0.0f, 0.0f, 0.0f, 0.0f, true});
    add(4, {T::Torpedo, 75, 210, 5, 3, 0.3f, 2.0f, 3, turn, 0.7f, "turrets/rocket_4.png", "cannons/plasma_gun_3.png",
            6.0f, 4.0f, "projectiles/rocket_2.png", 1, 0.0f, 0.0f, 0.0f, 0.0f, true});
    add(5, {T::Torpedo, 75, 0, 5, 2, 0.4f, 1.5f, 3, turn, 0.7f, "turrets/rocket_5.png", "cannons/plasma_gun_2.png",
            5.0f, 4.0f, "projectiles/rocket_3.png", 1, -3.0f, 6.0f, 0.0f, 0.0f, true});

    // Beams are resolved by a ray cast the moment they fire; their speed is never used.
    add(1, {T::Beam, 100, 120, 3, 1, 0.0f, 1.1f, 6, turn, 0.4f, "turrets/ray_1.png", "pixel.png",
            1.8f, 10.0f, "projectiles/laser_1.png", 1, 0.0f, 0.0f, 0.0f, 0.0f, false});
    add(2, {T::Beam, 100, 175, 3, 1, 0.0f, 2.0f, 6, turn, 0.4f, "turrets/ray_2.png", "pixel.png",
            7.0f, 0.042f, "projectiles/laser_2.png", 1, 0.0f, 0.0f, 0.0f, 0.0f, false});
    add(3, {T::Beam, 100, 0, 3, 1, 0.0f, 1.0f, 6, turn, 0.4f, "turrets/ray_3.png", "pixel.png",
            6.0f, 0.042f, "projectiles/laser_3.png", 1, 0.0f, 0.0f, 0.0f, 0.0f, false});

    add(1, {T::Flak, 120, 150, 3, 1, 0.0f, 2.0f, 7, turn, 0.4f, "turrets/flak_1.png", "cannons/flak_gun_1.png",
            3.0f, 6.0f, "projectiles/flak.png", 1, 0.0f, 0.0f, 0.0f, 0.0f, false});
    add(2, {T::Flak, 120, 190, 3, 2, 0.4f, 1.5f, 7, turn, 0.4f, "turrets/flak_2.png", "cannons/flak_gun_2.png",
            2.0f, 5.0f, "projectiles/flak.png", 1, 0.0f, 0.0f, 0.0f, 0.0f, false});
    add(3, {T::Flak, 120, 0, 3, 1, 0.0f, 1.5f, 7, turn, 0.4f, "turrets/flak_3.png", "cannons/flak_gun_3.png",
            10.0f, 5.0f, "projectiles/flak.png", 1, 0.0f, 0.0f, 0.0f, 0.0f, false});

    // A shock wave slows what it hits: its damage is the slow-down factor.
    add(1, {T::Shock, 125, 150, 3, 1, 0.0f, 1.0f, 8, turn, 0.4f, "turrets/freeze_1.png", "rect.png",
            0.3f, 6.0f, "projectiles/freeze_wave.png", 1, 0.0f, 0.0f, 0.0f, 0.0f, false});
    add(2, {T::Shock, 125, 215, 3, 2, 0.5f, 1.0f, 8, turn, 0.4f, "turrets/freeze_2.png", "rect.png",
            0.4f, 5.0f, "projectiles/freeze_wave.png", 1, 0.0f, 0.0f, 0.0f, 0.0f, false});
    add(3, {T::Shock, 125, 0, 3, 1, 0.0f, 1.0f, 8, turn, 0.4f, "turrets/freeze_3.png", "rect.png",
            0.5f, 5.0f, "projectiles/freeze_wave.png", 1, 0.0f, 0.0f, 0.0f, 0.0f, false});
    // clang-format on
}
