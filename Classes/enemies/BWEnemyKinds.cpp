/*
 * Turns an enemy type number into a new object of the matching concrete class, through a single
 * switch over the assault enemies, the bosses and the bosses' projectiles. The concrete headers
 * are included here because constructing a class needs its full definition. Callers need only the
 * function's own header, which forward-declares BWEnemy, and so stay independent of the separate
 * classes.
 */
#include "enemies/BWEnemyKinds.h"

#include "enemies/BWAssaultEnemy1.h"
#include "enemies/BWAssaultEnemy10.h"
#include "enemies/BWAssaultEnemy11.h"
#include "enemies/BWAssaultEnemy12.h"
#include "enemies/BWAssaultEnemy2.h"
#include "enemies/BWAssaultEnemy3.h"
#include "enemies/BWAssaultEnemy4.h"
#include "enemies/BWAssaultEnemy5.h"
#include "enemies/BWAssaultEnemy6.h"
#include "enemies/BWAssaultEnemy7.h"
#include "enemies/BWAssaultEnemy8.h"
#include "enemies/BWAssaultEnemy9.h"
#include "enemies/BWBoss1.h"
#include "enemies/BWBoss1Projectile.h"
#include "enemies/BWBoss2.h"
#include "enemies/BWBoss2Projectile.h"
#include "enemies/BWBoss3.h"
#include "enemies/BWBoss3Projectile.h"

// The result is autoreleased: a caller that keeps it past the pool's next drain must retain it or
// give it to something that does.
BWEnemy* makeEnemyOfKind(int type) {
    switch (type) {
        case BWEnemy::Assault1:
            return engine::makeAutoreleased<BWAssaultEnemy1>();
        case BWEnemy::Assault2:
            return engine::makeAutoreleased<BWAssaultEnemy2>();
        case BWEnemy::Assault3:
            return engine::makeAutoreleased<BWAssaultEnemy3>();
        case BWEnemy::Assault4:
            return engine::makeAutoreleased<BWAssaultEnemy4>();
        case BWEnemy::Assault5:
            return engine::makeAutoreleased<BWAssaultEnemy5>();
        case BWEnemy::Assault6:
            return engine::makeAutoreleased<BWAssaultEnemy6>();
        case BWEnemy::Assault7:
            return engine::makeAutoreleased<BWAssaultEnemy7>();
        case BWEnemy::Assault8:
            return engine::makeAutoreleased<BWAssaultEnemy8>();
        case BWEnemy::Assault9:
            return engine::makeAutoreleased<BWAssaultEnemy9>();
        case BWEnemy::Assault10:
            return engine::makeAutoreleased<BWAssaultEnemy10>();
        case BWEnemy::Assault11:
            return engine::makeAutoreleased<BWAssaultEnemy11>();
        case BWEnemy::Assault12:
            return engine::makeAutoreleased<BWAssaultEnemy12>();
        case BWEnemy::Boss1:
            return engine::makeAutoreleased<BWBoss1>();
        // Projectiles come from the same switch as their bosses, so their classes must derive from
        // BWEnemy for the returned pointer to convert.
        case BWEnemy::Boss1Projectile:
            return engine::makeAutoreleased<BWBoss1Projectile>();
        case BWEnemy::Boss2:
            return engine::makeAutoreleased<BWBoss2>();
        case BWEnemy::Boss2Projectile:
            return engine::makeAutoreleased<BWBoss2Projectile>();
        case BWEnemy::Boss3:
            return engine::makeAutoreleased<BWBoss3>();
        case BWEnemy::Boss3Projectile:
            return engine::makeAutoreleased<BWBoss3Projectile>();
        // The switch is on a plain int, so the compiler won't warn when a new BWEnemy kind lacks a
        // case; it would land here.
        default:
            return nullptr;
    }
}
