// Campaign pack 2: levels level_1_0 to level_1_9.
//
// Design: the pack assumes the player upgrades. It opens where the first
// pack ended (about 800 health in the first level) and climbs to about 2800
// by the boss level, adding the armoured kinds (6 and 9 to 11, 30 to 75 health
// and 40 % resistances) one by one. Levels that start with little or no gold
// (level 3 with 40, level 5 with none) stand turrets on the field at the
// start instead, so the challenge is spending the income well. Peak arrival
// rises from about 7 to 15 health per second; a build of one turret kind is
// punished by the kinds that resist it.

#include "BWLevelPackData.h"

using namespace bwcampaign;

std::vector<BWLevelData> levelPack2Data() {
    std::vector<BWLevelData> levels;
    levels.reserve(10);

    // Level 1.
    levels.push_back(BWLevelData{
        .money = 100,
        .freeSlots = 3,
        .turretLimits = {3, 2, 2, 1, 1, 1},
        .turretsAtStart = {{kTorpedo, 2, 2}, {kLaser, 4, 2}},
        .notices = {{kLaser, 3}},
        .waves =
            {
                wave({
                    {0, 2.2, joinEnemies({repeatEnemy(0, 6), repeatEnemy(3, 4)})},
                    {8, 2.5, joinEnemies({repeatEnemy(7, 3), {0}, repeatEnemy(1, 2), {7, 1}})},
                }),
                wave({
                    {0, 2.2, joinEnemies({{4}, repeatEnemy(3, 4), repeatEnemy(7, 4)})},
                    {10, 3.75, joinEnemies({repeatEnemy(5, 3), {4}, repeatEnemy(1, 3), {4}})},
                }),
                wave({
                    {1, 1.5, joinEnemies({repeatEnemy(0, 8), repeatEnemy(3, 6)})},
                    {8, 2.5, joinEnemies({repeatEnemy(7, 5), repeatEnemy(5, 3), {4}})},
                    {10, 5, {4, 5, 4, 6, 5}},
                }),
            },
    });

    // Level 2.
    levels.push_back(BWLevelData{
        .money = 120,
        .freeSlots = 3,
        .turretLimits = {3, 2, 2, 1, 1, 1},
        .turretsAtStart = {{kPlasma, 2, 2}, {kPlasma, 4, 1}, {kLaser, 3, 1}},
        .notices = {},
        .waves =
            {
                wave({
                    {0, 2, joinEnemies({repeatEnemy(0, 5), repeatEnemy(3, 4)})},
                    {8, 3.5, joinEnemies({repeatEnemy(1, 3), {2}, repeatEnemy(7, 2)})},
                }),
                wave({
                    {0, 1.5, joinEnemies({repeatEnemy(3, 6), repeatEnemy(0, 6)})},
                    {8, 3.75, joinEnemies({repeatEnemy(7, 5), repeatEnemy(2, 2), {3}, repeatEnemy(5, 3)})},
                    {10, 2.75, joinEnemies({{4}, repeatEnemy(1, 3), {4, 5}, repeatEnemy(1, 2)})},
                }),
                wave({
                    {0, 1.25, joinEnemies({repeatEnemy(0, 6), repeatEnemy(3, 6), repeatEnemy(7, 4)})},
                    {10, 2.2, joinEnemies({repeatEnemy(5, 4), repeatEnemy(2, 3), {4}})},
                    {12, 4, joinEnemies({{4, 2}, repeatEnemy(5, 2), {4, 5, 2, 6}})},
                }),
            },
    });

    // Level 3.
    levels.push_back(BWLevelData{
        .money = 100,
        .freeSlots = 2,
        .turretLimits = {3, 3, 2, 1, 1, 1},
        .turretsAtStart = {{kTorpedo, 2, 1}, {kTorpedo, 3, 2}},
        .notices = {{kPlasma, 3}},
        .waves =
            {
                wave({
                    {0, 2, joinEnemies({repeatEnemy(0, 5), repeatEnemy(3, 3)})},
                    {6, 2.5, joinEnemies({{0}, repeatEnemy(1, 2), repeatEnemy(7, 3)})},
                    {10, 3, joinEnemies({repeatEnemy(8, 3), {3, 2, 5, 8, 2, 5, 8}})},
                }),
                wave({
                    {0, 1.5, joinEnemies({repeatEnemy(3, 6), repeatEnemy(0, 4)})},
                    {8, 2.5, joinEnemies({repeatEnemy(7, 4), repeatEnemy(5, 3)})},
                    {10, 3, {4, 8, 4, 8, 2, 8, 4, 5}},
                }),
                wave({
                    {5, 1.5, joinEnemies({repeatEnemy(0, 6), repeatEnemy(7, 6)})},
                    {8, 2.5, joinEnemies({repeatEnemy(8, 4), repeatEnemy(5, 4)})},
                    {12, 3.5, {4, 2, 6, 4, 8, 6, 4, 2}},
                }),
            },
    });

    // Level 4.
    levels.push_back(BWLevelData{
        .money = 40,
        .freeSlots = 3,
        .turretLimits = {4, 3, 2, 1, 1, 1},
        .turretsAtStart = {{kTorpedo, 2, 2}, {kPlasma, 3, 2}, {kLaser, 4, 2}},
        .notices = {{kLaser, 4}},
        .waves =
            {
                wave({
                    {0, 1.75, joinEnemies({repeatEnemy(0, 6), repeatEnemy(3, 4)})},
                    {8, 2.5, joinEnemies({repeatEnemy(7, 4), repeatEnemy(1, 2)})},
                    {10, 3, joinEnemies({repeatEnemy(8, 3), {3, 5, 2, 8, 5}})},
                }),
                wave({
                    {0, 1.25, joinEnemies({repeatEnemy(3, 6), repeatEnemy(0, 6)})},
                    {8, 2.2, joinEnemies({repeatEnemy(7, 5), repeatEnemy(5, 4), repeatEnemy(8, 2)})},
                    {10, 3.5, {3, 2, 1, 8, 6, 2, 1, 8}},
                }),
                wave({
                    {0, 1, joinEnemies({repeatEnemy(0, 10), repeatEnemy(3, 10), repeatEnemy(7, 8)})},
                    {10, 1.57, joinEnemies({repeatEnemy(8, 6), repeatEnemy(5, 4), {2, 3, 2}, repeatEnemy(1, 3)})},
                    {10, 3, {4, 2, 1, 8, 1, 3, 8, 1, 5, 1, 8, 6, 1, 5}},
                }),
            },
    });

    // Level 5.
    levels.push_back(BWLevelData{
        .money = 150,
        .freeSlots = 3,
        .turretLimits = {4, 3, 3, 1, 1, 1},
        .turretsAtStart = {},
        .notices = {{kTorpedo, 3}},
        .waves =
            {
                wave({
                    {0, 2.5, joinEnemies({repeatEnemy(1, 3), repeatEnemy(3, 3), repeatEnemy(7, 3)})},
                }),
                wave({
                    {0, 2, joinEnemies({repeatEnemy(0, 4), repeatEnemy(8, 3)})},
                    {10, 3, joinEnemies({repeatEnemy(2, 2), {5, 9, 5, 2}})},
                }),
                wave({
                    {0, 1.25, joinEnemies({repeatEnemy(0, 8), repeatEnemy(3, 4)})},
                    {6, 2, joinEnemies({repeatEnemy(7, 6), repeatEnemy(8, 4)})},
                    {8, 2.5, joinEnemies({repeatEnemy(5, 4), repeatEnemy(2, 4)})},
                    {10, 3, {4, 9, 4, 9, 4, 6}},
                    {7, 1.5, joinEnemies({repeatEnemy(3, 6), repeatEnemy(0, 6)})},
                    {10, 2.5, joinEnemies({repeatEnemy(9, 3), repeatEnemy(8, 5), repeatEnemy(1, 2)})},
                    {12, 3.5, {4, 6, 9, 4, 2, 6, 9}},
                }),
            },
    });

    // Level 6.
    levels.push_back(BWLevelData{
        .money = 0,
        .freeSlots = 4,
        .turretLimits = {4, 4, 3, 1, 1, 1},
        .turretsAtStart = {{kLaser, 2, 1}, {kLaser, 3, 1}, {kLaser, 4, 1}},
        .notices = {{kPlasma, 4}},
        .waves =
            {
                wave({
                    {0, 3, repeatEnemy(0, 8)},
                    {5, 2, joinEnemies({repeatEnemy(3, 6), repeatEnemy(0, 4)})},
                    {8, 2.5, joinEnemies({repeatEnemy(1, 6), repeatEnemy(7, 4)})},
                    {10, 2, joinEnemies({repeatEnemy(8, 6), repeatEnemy(3, 6)})},
                    {10, 2.5, joinEnemies({repeatEnemy(2, 4), repeatEnemy(5, 4), {4}})},
                    {12, 1.5, joinEnemies({repeatEnemy(5, 6), repeatEnemy(7, 6)})},
                    {10, 2.5, joinEnemies({repeatEnemy(9, 4), repeatEnemy(8, 4)})},
                    {12, 3, {4, 6, 9, 4, 2, 9, 4, 6, 9, 4}},
                }),
            },
    });

    // Level 7.
    levels.push_back(BWLevelData{
        .money = 100,
        .freeSlots = 3,
        .turretLimits = {4, 4, 3, 2, 1, 1},
        .turretsAtStart = {{kPlasma, 2, 2}, {kPlasma, 4, 2}},
        .notices = {{kBeam, 2}},
        .waves =
            {
                wave({
                    {0, 2, joinEnemies({repeatEnemy(0, 6), repeatEnemy(7, 4)})},
                    {8, 3, joinEnemies({repeatEnemy(1, 4), repeatEnemy(2, 2), {5, 8}})},
                }),
                wave({
                    {0, 1.5, joinEnemies({repeatEnemy(0, 6), repeatEnemy(7, 4)})},
                    {8, 2.5, joinEnemies({repeatEnemy(8, 4), repeatEnemy(5, 4)})},
                    {10, 3.5, {4, 9, 2, 10, 9, 4}},
                }),
                wave({
                    {0, 1.25, joinEnemies({repeatEnemy(7, 10), repeatEnemy(0, 10), repeatEnemy(8, 6)})},
                    {12, 3, {4, 9, 10, 2, 9, 4, 10, 5, 9, 4, 6, 10}},
                }),
                wave({
                    {0, 1.5, joinEnemies({repeatEnemy(0, 8), repeatEnemy(7, 6)})},
                    {10, 2.5, joinEnemies({repeatEnemy(9, 4), repeatEnemy(5, 4), repeatEnemy(8, 4)})},
                    {13, 3.5, {10, 4, 6, 10, 9, 6, 10, 4}},
                }),
            },
    });

    // Level 8.
    levels.push_back(BWLevelData{
        .money = 75,
        .freeSlots = 3,
        .turretLimits = {4, 4, 4, 2, 1, 1},
        .turretsAtStart = {{kTorpedo, 2, 2}, {kTorpedo, 4, 2}, {kPlasma, 3, 2}},
        .notices = {{kTorpedo, 4}},
        .waves =
            {
                wave({
                    {0, 1.5, repeatEnemy(0, 8)},
                    {6, 2, joinEnemies({repeatEnemy(7, 6), repeatEnemy(1, 4)})},
                    {8, 1.5, joinEnemies({repeatEnemy(0, 6), repeatEnemy(8, 4)})},
                    {10, 2.5, joinEnemies({repeatEnemy(5, 4), repeatEnemy(2, 4)})},
                    {12, 3, {4, 9, 1, 10, 9, 1, 2, 5, 9, 4, 6, 5}},
                }),
                wave({
                    {0, 1.25, joinEnemies({repeatEnemy(0, 10), repeatEnemy(7, 10)})},
                    {10, 2, joinEnemies({repeatEnemy(8, 8), repeatEnemy(5, 6), repeatEnemy(1, 3)})},
                    {12, 3, {4, 9, 1, 4, 2, 9, 6, 10, 1, 9, 5, 10}},
                }),
                wave({
                    {0, 1, joinEnemies({repeatEnemy(0, 12), repeatEnemy(7, 12), repeatEnemy(8, 6)})},
                    {12, 1.95, joinEnemies({repeatEnemy(9, 4), repeatEnemy(5, 8), repeatEnemy(1, 8)})},
                    {13, 3, {10, 4, 1, 9, 10, 1, 6, 5, 9, 4, 5, 10, 4}},
                }),
            },
    });

    // Level 9.
    levels.push_back(BWLevelData{
        .money = 75,
        .freeSlots = 3,
        .turretLimits = {4, 4, 4, 2, 2, 1},
        .turretsAtStart = {{kLaser, 4, 3}, {kTorpedo, 2, 2}, {kPlasma, 3, 2}},
        .notices = {{kFlak, 2}},
        .waves =
            {
                wave({
                    {0, 1.5, joinEnemies({repeatEnemy(0, 8), repeatEnemy(7, 4)})},
                    {8, 2.5, joinEnemies({repeatEnemy(1, 3), repeatEnemy(8, 3)})},
                    {10, 3, {5, 2, 9, 4, 5, 2, 9}},
                }),
                wave({
                    {0, 1.25, joinEnemies({repeatEnemy(7, 8), repeatEnemy(0, 6)})},
                    {8, 2, joinEnemies({repeatEnemy(8, 6), repeatEnemy(5, 5)})},
                    {10, 3, {4, 9, 10, 2, 9, 1, 10, 5}},
                    {12, 4, {10, 6, 1, 10, 9, 5, 4, 10, 11, 5}},
                }),
                wave({
                    {0, 1, joinEnemies({repeatEnemy(0, 10), repeatEnemy(7, 10), repeatEnemy(8, 6)})},
                    {12, 2.25, joinEnemies({repeatEnemy(9, 5), repeatEnemy(5, 5), repeatEnemy(2, 3)})},
                    {13, 3.5, {10, 5, 4, 11, 9, 10, 6, 1, 9, 10}},
                }),
            },
    });

    // Level 10.
    levels.push_back(BWLevelData{
        .money = 40,
        .freeSlots = 3,
        .turretLimits = {4, 4, 4, 2, 2, 2},
        .turretsAtStart = {{kLaser, 0, 2}, {kPlasma, 1, 1}, {kTorpedo, 2, 1}, {kPlasma, 3, 1}, {kLaser, 4, 2}},
        .notices = {{kShock, 2}},
        .waves =
            {
                wave({
                    {0, 1.5, joinEnemies({repeatEnemy(0, 8), repeatEnemy(3, 6)})},
                    {6, 2, joinEnemies({repeatEnemy(7, 6), repeatEnemy(1, 4)})},
                    {8, 2.5, joinEnemies({repeatEnemy(8, 6), repeatEnemy(5, 4), repeatEnemy(2, 3)})},
                    {10, 3, {4, 9, 1, 4, 9, 5, 10, 1, 9, 2, 10, 4, 11}},
                }),
                wave({
                    {0, 1.25, joinEnemies({repeatEnemy(3, 8), repeatEnemy(0, 4)})},
                    {8, 2.5, joinEnemies({repeatEnemy(9, 4), repeatEnemy(5, 4)})},
                    {10, 3.5, {10, 5, 1, 10, 4, 6}},
                }),
                wave({
                    {0, 1, joinEnemies({repeatEnemy(0, 10), repeatEnemy(7, 10)})},
                    {10, 2, joinEnemies({repeatEnemy(8, 6), repeatEnemy(3, 6)})},
                    {10, 2.5, joinEnemies({repeatEnemy(9, 5), repeatEnemy(5, 5)})},
                    {12, 3.5, {10, 4, 5, 1, 10, 4, 9, 5, 11, 1, 6, 4}},
                    {15, 5, {5, 10, 1, 10, 6, 1, 5, 17}},
                }),
            },
    });

    return levels;
}
