/*
 * Turns a type number into a newly allocated object of the matching subclass. BWEnemy::create
 * calls it, then runs init() and hands the object to the autorelease pool. Keeping the switch here
 * spares BWEnemy.cpp from including the header of each kind.
 */
#include "BWEnemyKinds.h"

#include "BWAssaultEnemy1.h"
#include "BWAssaultEnemy10.h"
#include "BWAssaultEnemy11.h"
#include "BWAssaultEnemy12.h"
#include "BWAssaultEnemy2.h"
#include "BWAssaultEnemy3.h"
#include "BWAssaultEnemy4.h"
#include "BWAssaultEnemy5.h"
#include "BWAssaultEnemy6.h"
#include "BWAssaultEnemy7.h"
#include "BWAssaultEnemy8.h"
#include "BWAssaultEnemy9.h"
#include "BWBoss1.h"
#include "BWBoss1Projectile.h"
#include "BWBoss2.h"
#include "BWBoss2Projectile.h"
#include "BWBoss3.h"
#include "BWBoss3Projectile.h"

// The caller owns the raw pointer and must delete it or autorelease it. A new kind needs a case
// here besides its enum value, or create() will refuse it.
BWEnemy* makeEnemyOfKind(int type) {
    switch (type) {
        case BWEnemy::Assault1:
            return new BWAssaultEnemy1();
        case BWEnemy::Assault2:
            return new BWAssaultEnemy2();
        case BWEnemy::Assault3:
            return new BWAssaultEnemy3();
        case BWEnemy::Assault4:
            return new BWAssaultEnemy4();
        case BWEnemy::Assault5:
            return new BWAssaultEnemy5();
        case BWEnemy::Assault6:
            return new BWAssaultEnemy6();
        case BWEnemy::Assault7:
            return new BWAssaultEnemy7();
        case BWEnemy::Assault8:
            return new BWAssaultEnemy8();
        case BWEnemy::Assault9:
            return new BWAssaultEnemy9();
        case BWEnemy::Assault10:
            return new BWAssaultEnemy10();
        case BWEnemy::Assault11:
            return new BWAssaultEnemy11();
        case BWEnemy::Assault12:
            return new BWAssaultEnemy12();
        case BWEnemy::Boss1:
            return new BWBoss1();
        case BWEnemy::Boss1Projectile:
            return new BWBoss1Projectile();
        case BWEnemy::Boss2:
            return new BWBoss2();
        case BWEnemy::Boss2Projectile:
            return new BWBoss2Projectile();
        case BWEnemy::Boss3:
            return new BWBoss3();
        case BWEnemy::Boss3Projectile:
            return new BWBoss3Projectile();
        // Takes the gap from 12 to 14 between the assault ships and the bosses, as well as
        // negative numbers and those above 20.
        default:
            return nullptr;
    }
}
