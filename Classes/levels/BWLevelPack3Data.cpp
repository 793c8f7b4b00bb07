// Campaign pack 3: levels level_2_0 to level_2_9.
//
// Design: the hardest pack, with turrets up to level 5. Each level starts with
// strong turrets already standing (so the small purses of 0 to 120 are enough)
// and faces faster, denser waves: total health climbs from about 740 to 3500 by
// the boss level, and the peak arrival from about 14 to 24 health per second.
// Without using the upgrades and every open slot, the armoured ships of the last
// waves get through.

#include "BWLevelPackData.h"

using namespace bwcampaign;

std::vector<BWLevelData> levelPack3Data() {
    std::vector<BWLevelData> levels;
    levels.reserve(10);

    // Level 1.
    levels.push_back(BWLevelData{
        .money = 50,
        .freeSlots = 3,
        .turretLimits = {5, 4, 4, 2, 2, 2},
        .turretsAtStart = {{kLaser, 2, 4}, {kLaser, 4, 4}, {kLaser, 3, 4}},
        .notices = {{kLaser, 5}},
        .waves =
            {
                wave({
                    {0, 2.5, joinEnemies({repeatEnemy(1, 3), repeatEnemy(3, 3), {2}})},
                }),
                wave({
                    {0, 2, joinEnemies({repeatEnemy(3, 4), repeatEnemy(1, 3)})},
                    {10, 3, {2, 4, 9, 2, 4}},
                }),
                wave({
                    {0, 1.5, joinEnemies({repeatEnemy(3, 6), repeatEnemy(1, 2)})},
                    {8, 2.5, {9, 2, 4, 9, 2, 4}},
                    {10, 4, {4, 6, 9, 6}},
                }),
            },
    });

    // Level 2.
    levels.push_back(BWLevelData{
        .money = 75,
        .freeSlots = 3,
        .turretLimits = {5, 4, 4, 2, 2, 2},
        .turretsAtStart = {{kTorpedo, 2, 3}, {kShock, 4, 2}, {kPlasma, 3, 3}},
        .notices = {},
        .waves =
            {
                wave({
                    {0, 2,
                     joinEnemies({repeatEnemy(3, 8), repeatEnemy(7, 8), repeatEnemy(2, 3), repeatEnemy(5, 4),
                                  repeatEnemy(8, 5)})},
                }),
                wave({
                    {0, 1.5, joinEnemies({repeatEnemy(7, 6), repeatEnemy(3, 4)})},
                    {10, 3, {4, 8, 6, 2, 8, 2, 5, 4}},
                }),
                wave({
                    {0, 1.25, joinEnemies({repeatEnemy(8, 4), repeatEnemy(5, 4)})},
                    {10, 4, {6, 4, 2, 5, 4, 6}},
                }),
            },
    });

    // Level 3.
    levels.push_back(BWLevelData{
        .money = 75,
        .freeSlots = 3,
        .turretLimits = {5, 5, 4, 2, 2, 2},
        .turretsAtStart = {{kLaser, 4, 3}, {kTorpedo, 2, 3}, {kBeam, 3, 1}},
        .notices = {{kPlasma, 5}},
        .waves =
            {
                wave({
                    {0, 2, joinEnemies({repeatEnemy(3, 5), repeatEnemy(5, 3)})},
                    {8, 3, {2, 9, 4, 2, 9}},
                }),
                wave({
                    {0, 2.5, joinEnemies({repeatEnemy(9, 3), repeatEnemy(2, 3), {4}, repeatEnemy(10, 3)})},
                }),
                wave({
                    {0, 1.5, joinEnemies({repeatEnemy(5, 4), repeatEnemy(9, 4)})},
                    {10, 3.5, {10, 4, 10, 9, 10, 4, 10}},
                }),
            },
    });

    // Level 4.
    levels.push_back(BWLevelData{
        .money = 50,
        .freeSlots = 3,
        .turretLimits = {5, 5, 4, 2, 2, 2},
        .turretsAtStart = {{kLaser, 0, 3}, {kPlasma, 1, 3}, {kTorpedo, 2, 2}},
        .notices = {},
        .waves =
            {
                wave({
                    {0, 2.5, joinEnemies({repeatEnemy(3, 3), repeatEnemy(9, 3), {8}})},
                }),
                wave({
                    {0, 1.5, joinEnemies({repeatEnemy(7, 4), repeatEnemy(9, 2)})},
                    {8, 2.5, joinEnemies({repeatEnemy(8, 3), repeatEnemy(5, 3)})},
                    {10, 3, {4, 9, 10, 9, 4}},
                }),
                wave({
                    {0, 1.5,
                     joinEnemies({repeatEnemy(7, 3),
                                  repeatEnemy(10, 2),
                                  repeatEnemy(9, 4),
                                  repeatEnemy(8, 4),
                                  repeatEnemy(5, 4),
                                  {9, 10, 4, 9, 10, 4, 10, 9}})},
                }),
            },
    });

    // Level 5.
    levels.push_back(BWLevelData{
        .money = 100,
        .freeSlots = 3,
        .turretLimits = {5, 5, 5, 2, 2, 2},
        .turretsAtStart = {{kPlasma, 3, 3}, {kLaser, 2, 3}},
        .notices = {{kTorpedo, 5}},
        .waves =
            {
                wave({
                    {0, 2, joinEnemies({repeatEnemy(1, 3), repeatEnemy(3, 3), repeatEnemy(7, 3)})},
                }),
                wave({
                    {0, 1.5, joinEnemies({repeatEnemy(0, 4), repeatEnemy(8, 3)})},
                    {10, 2.5, joinEnemies({repeatEnemy(2, 2), {5, 9, 5, 2}})},
                }),
                wave({
                    {0, 1, joinEnemies({repeatEnemy(0, 8), repeatEnemy(3, 4)})},
                    {6, 1.5, joinEnemies({repeatEnemy(7, 6), repeatEnemy(8, 4)})},
                    {8, 2, joinEnemies({repeatEnemy(5, 4), repeatEnemy(4, 4)})},
                    {10, 2.5, {4, 9, 4, 9, 4, 6}},
                    {7, 1.25, joinEnemies({repeatEnemy(3, 6), repeatEnemy(0, 6)})},
                    {10, 2, joinEnemies({repeatEnemy(9, 3), repeatEnemy(8, 5), repeatEnemy(1, 2)})},
                    {12, 3, joinEnemies({{4, 6, 9, 4}, repeatEnemy(6, 2), {9}})},
                }),
            },
    });

    // Level 6.
    levels.push_back(BWLevelData{
        .money = 120,
        .freeSlots = 3,
        .turretLimits = {5, 5, 5, 2, 2, 2},
        .turretsAtStart = {{kPlasma, 2, 2}, {kTorpedo, 4, 2}, {kLaser, 3, 2}},
        .notices = {},
        .waves =
            {
                wave({
                    {0, 2, repeatEnemy(0, 8)},
                    {5, 1.5, joinEnemies({repeatEnemy(3, 6), repeatEnemy(0, 4)})},
                    {8, 2, joinEnemies({repeatEnemy(1, 6), repeatEnemy(7, 4)})},
                    {10, 1.5, joinEnemies({repeatEnemy(8, 6), repeatEnemy(9, 6)})},
                    {10, 2, joinEnemies({repeatEnemy(4, 4), repeatEnemy(5, 4), {2}})},
                    {12, 1.25, joinEnemies({repeatEnemy(5, 6), repeatEnemy(9, 6)})},
                    {10, 2, joinEnemies({repeatEnemy(9, 6), repeatEnemy(6, 2)})},
                    {12, 2.5, {4, 6, 9, 4, 6, 9, 4, 6, 9, 6}},
                }),
            },
    });

    // Level 7.
    levels.push_back(BWLevelData{
        .money = 120,
        .freeSlots = 2,
        .turretLimits = {5, 5, 5, 3, 2, 2},
        .turretsAtStart = {{kBeam, 2, 1}, {kTorpedo, 3, 2}},
        .notices = {{kBeam, 3}},
        .waves =
            {
                wave({
                    {0, 2, joinEnemies({repeatEnemy(1, 6), repeatEnemy(7, 4)})},
                    {8, 3, joinEnemies({repeatEnemy(3, 4), repeatEnemy(2, 2), {5, 8}})},
                }),
                wave({
                    {0, 1.5, joinEnemies({repeatEnemy(3, 6), repeatEnemy(7, 4)})},
                    {8, 2.5, joinEnemies({repeatEnemy(8, 4), repeatEnemy(5, 4)})},
                    {10, 3.5, {4, 9, 2, 10, 9, 4}},
                }),
                wave({
                    {0, 1.25, joinEnemies({repeatEnemy(7, 10), repeatEnemy(3, 10), repeatEnemy(8, 6)})},
                    {12, 3, {4, 9, 10, 2, 9, 4, 10, 5, 9, 4, 6, 10}},
                }),
                wave({
                    {0, 1.5, joinEnemies({repeatEnemy(3, 8), repeatEnemy(7, 6)})},
                    {10, 2.5, joinEnemies({repeatEnemy(9, 4), repeatEnemy(5, 4), repeatEnemy(8, 4)})},
                    {13, 3.5, {10, 4, 6, 10, 9, 6, 10, 4}},
                }),
            },
    });

    // Level 8.
    levels.push_back(BWLevelData{
        .money = 100,
        .freeSlots = 3,
        .turretLimits = {5, 5, 5, 3, 2, 2},
        .turretsAtStart = {{kBeam, 2, 2}, {kShock, 3, 1}, {kLaser, 4, 4}},
        .notices = {},
        .waves =
            {
                wave({
                    {0, 1.5, repeatEnemy(3, 8)},
                    {6, 2, joinEnemies({repeatEnemy(7, 6), repeatEnemy(1, 4)})},
                    {8, 1.5, joinEnemies({repeatEnemy(3, 6), repeatEnemy(8, 4)})},
                    {10, 2.5, joinEnemies({repeatEnemy(5, 4), repeatEnemy(2, 4)})},
                    {12, 3, {4, 9, 1, 10, 9, 1, 2, 5, 9, 4}},
                }),
                wave({
                    {0, 1.25, joinEnemies({repeatEnemy(3, 10), repeatEnemy(7, 10)})},
                    {10, 2, joinEnemies({repeatEnemy(8, 8), repeatEnemy(5, 6), repeatEnemy(1, 3)})},
                    {12, 3, {4, 9, 11, 4, 2, 9, 6, 10, 1, 9}},
                }),
                wave({
                    {0, 1, joinEnemies({repeatEnemy(3, 12), repeatEnemy(7, 12), repeatEnemy(8, 6)})},
                    {12, 1.95, joinEnemies({repeatEnemy(9, 4), repeatEnemy(5, 8), repeatEnemy(1, 8)})},
                    {13, 3, {10, 4, 1, 9, 10, 1, 6, 5, 9, 4, 5, 11, 4}},
                }),
            },
    });

    // Level 9.
    levels.push_back(BWLevelData{
        .money = 110,
        .freeSlots = 3,
        .turretLimits = {5, 5, 5, 3, 3, 2},
        .turretsAtStart = {{kTorpedo, 2, 5}},
        .notices = {{kFlak, 3}},
        .waves =
            {
                wave({
                    {0, 1.5, joinEnemies({repeatEnemy(3, 8), repeatEnemy(7, 4)})},
                    {8, 2.5, joinEnemies({repeatEnemy(1, 3), repeatEnemy(8, 3)})},
                    {10, 3, {5, 2, 9, 4, 5, 2, 9}},
                }),
                wave({
                    {0, 1.25, joinEnemies({repeatEnemy(7, 8), repeatEnemy(3, 6)})},
                    {8, 2, joinEnemies({repeatEnemy(8, 6), repeatEnemy(5, 5)})},
                    {10, 3, {4, 9, 10, 2, 9, 1, 10}},
                    {12, 4, {10, 6, 11, 10, 9, 6, 4, 10, 11, 6}},
                }),
                wave({
                    {0, 1, joinEnemies({repeatEnemy(3, 10), repeatEnemy(7, 10), repeatEnemy(8, 6)})},
                    {12, 2.25, joinEnemies({repeatEnemy(9, 5), repeatEnemy(10, 5), repeatEnemy(2, 2)})},
                    {13, 3.5, {10, 11, 4, 11, 9, 10, 6, 11, 10}},
                }),
            },
    });

    // Level 10.
    levels.push_back(BWLevelData{
        .money = 0,
        .freeSlots = 4,
        .turretLimits = {5, 5, 5, 3, 3, 3},
        .turretsAtStart = {{kLaser, 2, 4}, {kLaser, 3, 4}, {kLaser, 4, 4}},
        .notices = {{kShock, 3}},
        .waves =
            {
                wave({
                    {0, 1.5, joinEnemies({{7}, repeatEnemy(3, 7)})},
                    {5, 2, joinEnemies({{8}, repeatEnemy(2, 6), repeatEnemy(8, 4)})},
                    {5, 2, joinEnemies({repeatEnemy(3, 6), repeatEnemy(4, 2), repeatEnemy(3, 5)})},
                    {10, 3,
                     joinEnemies({repeatEnemy(2, 8), repeatEnemy(5, 3), repeatEnemy(10, 2), repeatEnemy(5, 4), {9}})},
                }),
                wave({
                    {0, 3, joinEnemies({{6}, repeatEnemy(1, 4)})},
                    {5, 3, joinEnemies({repeatEnemy(4, 2), repeatEnemy(7, 5), repeatEnemy(10, 2)})},
                    {7, 1.75, joinEnemies({repeatEnemy(8, 10), {6, 11}})},
                }),
                wave({
                    {0, 2, joinEnemies({repeatEnemy(8, 10), repeatEnemy(4, 3), repeatEnemy(9, 5), {11}})},
                    {10, 5, repeatEnemy(10, 8)},
                    {10, 1.5, joinEnemies({{8}, repeatEnemy(7, 15), {8}})},
                    {5, 7, joinEnemies({repeatEnemy(6, 4), {10}, repeatEnemy(6, 4)})},
                    {7, 9, {19}},
                }),
            },
    });

    return levels;
}
