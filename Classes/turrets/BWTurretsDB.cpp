/*
 * Builds the table of turret statistics in memory and hands out references into it. The first call
 * of instance() runs the constructor, which passes literal records one by one through add(); that
 * files them by kind and then by level in nested maps, from which getTurretInfo() reads. The
 * numbers are compiled in, with no data file behind them, so changing the balance means editing a
 * literal here. References and pointers obtained from the table end with ReleaseInstance().
 */
#include "turrets/BWTurretsDB.h"

// Null stands for "no table yet": instance() builds one in that state and ReleaseInstance() goes
// back to it.
BWTurretsDB* BWTurretsDB::m_instance = nullptr;

BWTurretsDB* BWTurretsDB::instance() {
    // After a release this finds null again and fills a fresh table, possibly at another address,
    // so a pointer kept from before the release must not be used.
    if (!m_instance) {
        m_instance = new BWTurretsDB();
    }
    return m_instance;
}

void BWTurretsDB::ReleaseInstance() {
    delete m_instance;
    // Without this reset the next instance() would return the deleted object instead of building a
    // new one. Deleting null does nothing, so releasing twice, or before first use, has no effect.
    m_instance = nullptr;
}

const BWTurretTypeInfo& BWTurretsDB::getTurretInfo(BWTurret::TurretTypes type, int level) {
    // Both index operators insert a missing key, which is why this method cannot be const. Entries
    // of a std::map stay where they are when others are added, so the reference holds until the
    // instance is deleted.
    return m_records[type][level];
}

void BWTurretsDB::add(int level, const BWTurretTypeInfo& info) {
    // The kind comes from the record itself and the level from the argument. Indexing creates the
    // kind's level map on its first record; emplace() keeps an entry that is already there, so a
    // repeated kind and level would leave the first record in force.
    m_records[info.m_type].emplace(level, info);
}

// The records of a kind repeat its price and its m_maxLevel, so a change to either has to be made
// at each level; a new level also needs m_maxLevel raised throughout. Designated initialisers must
// follow the order in which the struct declares its fields. A field left out takes its default
// from the struct, or zero if it has none: the top level of each kind leaves out m_upgradePrice in
// this way.
BWTurretsDB::BWTurretsDB() {
    using T = BWTurret;
    // Every battery turns 3.5 degrees a frame and sets its cannons side by side without fanning them out.
    const float turn = 3.5f;
    // clang-format off
    add(1, {.m_type = T::Laser, .m_price = 40, .m_upgradePrice = 50, .m_maxLevel = 5, .m_projectileType = 1,
            .m_turnSpeed = turn, .m_range = 0.4f, .m_shotsPerCannon = 1, .m_reloadTime = 0.75f, .m_damage = 1.0f,
            .m_projectileSpeed = 7.0f, .m_cannonCount = 1, .m_headSprite = "turrets/laser_1.png",
            .m_cannonSprite = "cannons/laser_gun_1.png", .m_projectileSprite = "projectiles/laser_1.png"});
    // Weaker single shots but more of them: 3 x 0.85 = 2.55 for a round, against 1.0 at level 1
    // with the same reload time.
    add(2, {.m_type = T::Laser, .m_price = 40, .m_upgradePrice = 100, .m_maxLevel = 5, .m_projectileType = 1,
            .m_turnSpeed = turn, .m_range = 0.4f, .m_shotsPerCannon = 3, .m_shotInterval = 0.2f,
            .m_reloadTime = 0.75f, .m_damage = 0.85f, .m_projectileSpeed = 6.0f, .m_cannonCount = 1,
            .m_headSprite = "turrets/laser_2.png", .m_cannonSprite = "cannons/laser_gun_2.png",
            .m_projectileSprite = "projectiles/laser_2.png"});
    // Back to one shot, so no interval is given; the 5.0 damage comes with a longer reload, 1.2
    // instead of 0.75.
    add(3, {.m_type = T::Laser, .m_price = 40, .m_upgradePrice = 120, .m_maxLevel = 5, .m_projectileType = 1,
            .m_turnSpeed = turn, .m_range = 0.4f, .m_shotsPerCannon = 1, .m_reloadTime = 1.2f, .m_damage = 5.0f,
            .m_projectileSpeed = 8.0f, .m_cannonCount = 1, .m_headSprite = "turrets/laser_3.png",
            .m_cannonSprite = "cannons/laser_gun_3.png", .m_projectileSprite = "projectiles/laser_3.png"});
    // The first of several cannons sits at minus half the total spread, which centres the row: two
    // cannons 20 apart start at -10 and end at 10. Two shots from each at 1.75 make 4 x 1.75 =
    // 7.0.
    add(4, {.m_type = T::Laser, .m_price = 40, .m_upgradePrice = 160, .m_maxLevel = 5, .m_projectileType = 1,
            .m_turnSpeed = turn, .m_range = 0.4f, .m_shotsPerCannon = 2, .m_shotInterval = 0.3f, .m_reloadTime = 1.0f,
            .m_damage = 1.75f, .m_projectileSpeed = 7.0f, .m_cannonCount = 2, .m_firstCannonX = -10.0f,
            .m_cannonXStep = 20.0f, .m_headSprite = "turrets/laser_4.png",
            .m_cannonSprite = "cannons/laser_gun_4.png", .m_projectileSprite = "projectiles/laser_4.png"});
    // Three cannons 15 apart stand at -15, 0 and 15. With three shots each, a round is 9 x 1.3 =
    // 11.7, so a small change to the damage here counts nine times.
    add(5, {.m_type = T::Laser, .m_price = 40, .m_maxLevel = 5, .m_projectileType = 1, .m_turnSpeed = turn,
            .m_range = 0.4f, .m_shotsPerCannon = 3, .m_shotInterval = 0.1f, .m_reloadTime = 1.0f, .m_damage = 1.3f,
            .m_projectileSpeed = 7.0f, .m_cannonCount = 3, .m_firstCannonX = -15.0f, .m_cannonXStep = 15.0f,
            .m_headSprite = "turrets/laser_5.png", .m_cannonSprite = "cannons/laser_gun_5.png",
            .m_projectileSprite = "projectiles/laser_5.png"});

    // Plasma trades pace for weight and reach: 3.0 damage and range 0.5 against the first laser's
    // 1.0 and 0.4, but a reload of 2.25 against 0.75.
    add(1, {.m_type = T::Plasma, .m_price = 55, .m_upgradePrice = 90, .m_maxLevel = 5, .m_projectileType = 1,
            .m_turnSpeed = turn, .m_range = 0.5f, .m_shotsPerCannon = 1, .m_shotInterval = 0.3f,
            .m_reloadTime = 2.25f, .m_damage = 3.0f, .m_projectileSpeed = 7.0f, .m_cannonCount = 1,
            .m_headSprite = "turrets/plasma_1.png", .m_cannonSprite = "cannons/plasma_gun_1.png",
            .m_projectileSprite = "projectiles/plasma_ball_1.png"});
    // The gain is in the second shot, 2 x 3.0 = 6.0, and part of it is paid for by a reload of
    // 2.5, the longest in the table.
    add(2, {.m_type = T::Plasma, .m_price = 55, .m_upgradePrice = 150, .m_maxLevel = 5, .m_projectileType = 1,
            .m_turnSpeed = turn, .m_range = 0.5f, .m_shotsPerCannon = 2, .m_shotInterval = 0.3f, .m_reloadTime = 2.5f,
            .m_damage = 3.0f, .m_projectileSpeed = 7.0f, .m_cannonCount = 1, .m_headSprite = "turrets/plasma_2.png",
            .m_cannonSprite = "cannons/plasma_gun_2.png", .m_projectileSprite = "projectiles/plasma_ball_2.png"});
    // Three shots at 4.0 make 12.0, and the reload drops to 2.0, where it stays for the two levels
    // above.
    add(3, {.m_type = T::Plasma, .m_price = 55, .m_upgradePrice = 175, .m_maxLevel = 5, .m_projectileType = 1,
            .m_turnSpeed = turn, .m_range = 0.5f, .m_shotsPerCannon = 3, .m_shotInterval = 0.3f, .m_reloadTime = 2.0f,
            .m_damage = 4.0f, .m_projectileSpeed = 7.0f, .m_cannonCount = 1, .m_headSprite = "turrets/plasma_3.png",
            .m_cannonSprite = "cannons/plasma_gun_3.png", .m_projectileSprite = "projectiles/plasma_ball_3.png"});
    // One shot from each of two cannons, at -15 and 15: 2 x 7.0 = 14.0. The shots fly slower than
    // at the levels below, 6.0 instead of 7.0.
    add(4, {.m_type = T::Plasma, .m_price = 55, .m_upgradePrice = 200, .m_maxLevel = 5, .m_projectileType = 1,
            .m_turnSpeed = turn, .m_range = 0.5f, .m_shotsPerCannon = 1, .m_reloadTime = 2.0f, .m_damage = 7.0f,
            .m_projectileSpeed = 6.0f, .m_cannonCount = 2, .m_firstCannonX = -15.0f, .m_cannonXStep = 30.0f,
            .m_headSprite = "turrets/plasma_4.png", .m_cannonSprite = "cannons/plasma_gun_4.png",
            .m_projectileSprite = "projectiles/plasma_ball_4.png"});
    // Damage per shot falls from 7.0 to 5.5, yet the round grows, because each cannon now fires
    // twice: 4 x 5.5 = 22.0.
    add(5, {.m_type = T::Plasma, .m_price = 55, .m_maxLevel = 5, .m_projectileType = 1, .m_turnSpeed = turn,
            .m_range = 0.5f, .m_shotsPerCannon = 2, .m_shotInterval = 0.3f, .m_reloadTime = 2.0f, .m_damage = 5.5f,
            .m_projectileSpeed = 6.0f, .m_cannonCount = 2, .m_firstCannonX = -20.0f, .m_cannonXStep = 40.0f,
            .m_headSprite = "turrets/plasma_5.png", .m_cannonSprite = "cannons/plasma_gun_5.png",
            .m_projectileSprite = "projectiles/plasma_ball_5.png"});

    // Torpedo launchers draw no cannons; the top two levels still name a cannon picture.
    add(1, {.m_type = T::Torpedo, .m_price = 75, .m_upgradePrice = 125, .m_maxLevel = 5, .m_projectileType = 3,
            .m_turnSpeed = turn, .m_range = 0.7f, .m_shotsPerCannon = 2, .m_shotInterval = 0.5f, .m_reloadTime = 1.0f,
            .m_damage = 1.5f, .m_projectileSpeed = 2.5f, .m_cannonCount = 1, .m_homing = true,
            .m_headSprite = "turrets/rocket_1.png", .m_projectileSprite = "projectiles/rocket_1.png"});
    // Damage doubles from 1.5 to 3.0 while the reload grows from 1.0 to 1.5, so the gain over time
    // is smaller than the damage alone suggests.
    add(2, {.m_type = T::Torpedo, .m_price = 75, .m_upgradePrice = 175, .m_maxLevel = 5, .m_projectileType = 3,
            .m_turnSpeed = turn, .m_range = 0.7f, .m_shotsPerCannon = 2, .m_shotInterval = 0.5f, .m_reloadTime = 1.5f,
            .m_damage = 3.0f, .m_projectileSpeed = 2.5f, .m_cannonCount = 1, .m_homing = true,
            .m_headSprite = "turrets/rocket_2.png", .m_projectileSprite = "projectiles/rocket_2.png"});
    // The one torpedo level with range 0.8; the next upgrade goes back to 0.7.
    add(3, {.m_type = T::Torpedo, .m_price = 75, .m_upgradePrice = 190, .m_maxLevel = 5, .m_projectileType = 3,
            .m_turnSpeed = turn, .m_range = 0.8f, .m_shotsPerCannon = 1, .m_reloadTime = 1.5f, .m_damage = 8.0f,
            .m_projectileSpeed = 3.0f, .m_cannonCount = 1, .m_homing = true, .m_headSprite = "turrets/rocket_3.png",
            .m_projectileSprite = "projectiles/rocket_3.png"});
    // Shares its projectile picture with level 2, so replacing rocket_2.png changes both levels.
    add(4, {.m_type = T::Torpedo, .m_price = 75, .m_upgradePrice = 210, .m_maxLevel = 5, .m_projectileType = 3,
            .m_turnSpeed = turn, .m_range = 0.7f, .m_shotsPerCannon = 3, .m_shotInterval = 0.3f, .m_reloadTime = 2.0f,
            .m_damage = 6.0f, .m_projectileSpeed = 4.0f, .m_cannonCount = 1, .m_homing = true,
            .m_headSprite = "turrets/rocket_4.png", .m_cannonSprite = "cannons/plasma_gun_3.png",
            .m_projectileSprite = "projectiles/rocket_2.png"});
    // Uses level 3's projectile picture, as level 4 uses level 2's.
    add(5, {.m_type = T::Torpedo, .m_price = 75, .m_maxLevel = 5, .m_projectileType = 3, .m_turnSpeed = turn,
            .m_range = 0.7f, .m_shotsPerCannon = 2, .m_shotInterval = 0.4f, .m_reloadTime = 1.5f, .m_damage = 5.0f,
            .m_projectileSpeed = 4.0f, .m_cannonCount = 1, .m_firstCannonX = -3.0f, .m_cannonXStep = 6.0f,
            .m_homing = true, .m_headSprite = "turrets/rocket_5.png", .m_cannonSprite = "cannons/plasma_gun_2.png",
            .m_projectileSprite = "projectiles/rocket_3.png"});

    // Beams are resolved by a ray cast the moment they fire; their speed is never used.
    add(1, {.m_type = T::Beam, .m_price = 100, .m_upgradePrice = 120, .m_maxLevel = 3, .m_projectileType = 6,
            .m_turnSpeed = turn, .m_range = 0.4f, .m_shotsPerCannon = 1, .m_reloadTime = 1.1f, .m_damage = 1.8f,
            .m_projectileSpeed = 10.0f, .m_cannonCount = 1, .m_headSprite = "turrets/ray_1.png",
            .m_cannonSprite = "pixel.png", .m_projectileSprite = "projectiles/laser_1.png"});
    // Beams borrow the laser projectile pictures of the same level number, so a new laser picture
    // alters the beam too.
    add(2, {.m_type = T::Beam, .m_price = 100, .m_upgradePrice = 175, .m_maxLevel = 3, .m_projectileType = 6,
            .m_turnSpeed = turn, .m_range = 0.4f, .m_shotsPerCannon = 1, .m_reloadTime = 2.0f, .m_damage = 7.0f,
            .m_projectileSpeed = 0.042f, .m_cannonCount = 1, .m_headSprite = "turrets/ray_2.png",
            .m_cannonSprite = "pixel.png", .m_projectileSprite = "projectiles/laser_2.png"});
    // Damage is lower than at level 2, but the reload is half as long: 6.0 / 1.0 = 6.0 against 7.0
    // / 2.0 = 3.5.
    add(3, {.m_type = T::Beam, .m_price = 100, .m_maxLevel = 3, .m_projectileType = 6, .m_turnSpeed = turn,
            .m_range = 0.4f, .m_shotsPerCannon = 1, .m_reloadTime = 1.0f, .m_damage = 6.0f,
            .m_projectileSpeed = 0.042f, .m_cannonCount = 1, .m_headSprite = "turrets/ray_3.png",
            .m_cannonSprite = "pixel.png", .m_projectileSprite = "projectiles/laser_3.png"});

    // The flak levels share one projectile picture and differ in head and cannon.
    add(1, {.m_type = T::Flak, .m_price = 120, .m_upgradePrice = 150, .m_maxLevel = 3, .m_projectileType = 7,
            .m_turnSpeed = turn, .m_range = 0.4f, .m_shotsPerCannon = 1, .m_reloadTime = 2.0f, .m_damage = 3.0f,
            .m_projectileSpeed = 6.0f, .m_cannonCount = 1, .m_headSprite = "turrets/flak_1.png",
            .m_cannonSprite = "cannons/flak_gun_1.png", .m_projectileSprite = "projectiles/flak.png"});
    // Two shots of 2.0 make 4.0, against a single 3.0 at level 1, and the reload is shorter as
    // well.
    add(2, {.m_type = T::Flak, .m_price = 120, .m_upgradePrice = 190, .m_maxLevel = 3, .m_projectileType = 7,
            .m_turnSpeed = turn, .m_range = 0.4f, .m_shotsPerCannon = 2, .m_shotInterval = 0.4f, .m_reloadTime = 1.5f,
            .m_damage = 2.0f, .m_projectileSpeed = 5.0f, .m_cannonCount = 1, .m_headSprite = "turrets/flak_2.png",
            .m_cannonSprite = "cannons/flak_gun_2.png", .m_projectileSprite = "projectiles/flak.png"});
    // A single shot of 10.0 replaces the pair, with the reload kept at 1.5.
    add(3, {.m_type = T::Flak, .m_price = 120, .m_maxLevel = 3, .m_projectileType = 7, .m_turnSpeed = turn,
            .m_range = 0.4f, .m_shotsPerCannon = 1, .m_reloadTime = 1.5f, .m_damage = 10.0f,
            .m_projectileSpeed = 5.0f, .m_cannonCount = 1, .m_headSprite = "turrets/flak_3.png",
            .m_cannonSprite = "cannons/flak_gun_3.png", .m_projectileSprite = "projectiles/flak.png"});

    // A shock wave slows what it hits: its damage is the slow-down factor.
    add(1, {.m_type = T::Shock, .m_price = 125, .m_upgradePrice = 150, .m_maxLevel = 3, .m_projectileType = 8,
            .m_turnSpeed = turn, .m_range = 0.4f, .m_shotsPerCannon = 1, .m_reloadTime = 1.0f, .m_damage = 0.3f,
            .m_projectileSpeed = 6.0f, .m_cannonCount = 1, .m_headSprite = "turrets/freeze_1.png",
            .m_cannonSprite = "rect.png", .m_projectileSprite = "projectiles/freeze_wave.png"});
    // Being a factor, 0.4 cannot be multiplied by the shot count and compared with the damage of
    // other kinds.
    add(2, {.m_type = T::Shock, .m_price = 125, .m_upgradePrice = 215, .m_maxLevel = 3, .m_projectileType = 8,
            .m_turnSpeed = turn, .m_range = 0.4f, .m_shotsPerCannon = 2, .m_shotInterval = 0.5f, .m_reloadTime = 1.0f,
            .m_damage = 0.4f, .m_projectileSpeed = 5.0f, .m_cannonCount = 1, .m_headSprite = "turrets/freeze_2.png",
            .m_cannonSprite = "rect.png", .m_projectileSprite = "projectiles/freeze_wave.png"});
    // The factor climbs by 0.1 a level, from 0.3 to 0.5, while the shots return to one.
    add(3, {.m_type = T::Shock, .m_price = 125, .m_maxLevel = 3, .m_projectileType = 8, .m_turnSpeed = turn,
            .m_range = 0.4f, .m_shotsPerCannon = 1, .m_reloadTime = 1.0f, .m_damage = 0.5f, .m_projectileSpeed = 5.0f,
            .m_cannonCount = 1, .m_headSprite = "turrets/freeze_3.png", .m_cannonSprite = "rect.png",
            .m_projectileSprite = "projectiles/freeze_wave.png"});
    // clang-format on
}
