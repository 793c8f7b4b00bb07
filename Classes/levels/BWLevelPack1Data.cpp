// Campaign pack 1: levels level_0_0 to level_0_9.
//
// Design: the pack teaches the game. The first levels send only the
// slow, thin kinds (0 to 2) against laser and plasma turrets of level 1 and 2
// and a small purse; each later level adds one kind and one turret kind, so
// that the total health of the level's ships grows steadily (75 for the first
// level, about 360 by the fourth, 600 by the ninth) while the gold of the kills
// pays for the next turret or upgrade. Late waves shorten their intervals
// (peak arrival rises from about 3 to 8 health per second), so a player who
// leaves slots empty or never upgrades is overrun in the last wave. The boss
// level (300 gold, five slots) is a clear step up: 1672 health, arriving at up
// to 30 per second, with the boss in the last subwave after a pause.

#include "BWLevelPackData.h"

using namespace bwcampaign;

std::vector<BWLevelData> levelPack1Data() {
    std::vector<BWLevelData> levels;
    levels.reserve(10);

    // Level 1.
    levels.push_back(BWLevelData{
        .money = 60,
        .freeSlots = 2,
        .turretLimits = {1, 1, 0, 0, 0, 0},
        .turretsAtStart = {},
        .notices = {},
        .waves =
            {
                wave({
                    {0, 3, repeatEnemy(0, 3)},
                }),
                wave({
                    {0, 3, joinEnemies({{0}, repeatEnemy(1, 2)})},
                }),
                wave({
                    {0, 1.75, joinEnemies({repeatEnemy(0, 5), {1}})},
                }),
            },
    });

    // Level 2.
    levels.push_back(BWLevelData{
        .money = 60,
        .freeSlots = 2,
        .turretLimits = {2, 1, 0, 0, 0, 0},
        .turretsAtStart = {},
        .notices = {},
        .waves =
            {
                wave({
                    {0, 3, {0}},
                }),
                wave({
                    {0, 7, joinEnemies({repeatEnemy(0, 4), {1}, repeatEnemy(0, 3), {1}, repeatEnemy(0, 2)})},
                }),
                wave({
                    {0, 3.5, joinEnemies({repeatEnemy(0, 6), {1}, repeatEnemy(0, 3)})},
                    {10, 4.5, joinEnemies({repeatEnemy(1, 2), repeatEnemy(0, 2), {1, 0, 2, 1}})},
                }),
            },
    });

    // Level 3.
    levels.push_back(BWLevelData{
        .money = 110,
        .freeSlots = 2,
        .turretLimits = {2, 2, 0, 0, 0, 0},
        .turretsAtStart = {},
        .notices = {{kPlasma, 2}},
        .waves =
            {
                wave({
                    {0, 3, joinEnemies({repeatEnemy(0, 3), repeatEnemy(3, 2)})},
                }),
                wave({
                    {0, 2.5, joinEnemies({repeatEnemy(0, 4), repeatEnemy(3, 2), {1}, repeatEnemy(0, 3)})},
                }),
                wave({
                    {0, 2.5, joinEnemies({repeatEnemy(0, 5), repeatEnemy(3, 3)})},
                    {10, 2.5, joinEnemies({repeatEnemy(0, 2), {1}, repeatEnemy(0, 2)})},
                }),
                wave({
                    {0, 2,
                     joinEnemies({repeatEnemy(0, 6),
                                  repeatEnemy(3, 4),
                                  repeatEnemy(0, 4),
                                  {1, 2},
                                  repeatEnemy(0, 4),
                                  repeatEnemy(3, 4)})},
                }),
            },
    });

    // Level 4.
    levels.push_back(BWLevelData{
        .money = 40,
        .freeSlots = 3,
        .turretLimits = {2, 2, 1, 0, 0, 0},
        .turretsAtStart = {{kTorpedo, 2, 1}},
        .notices = {{kTorpedo, 1}},
        .waves =
            {
                wave({
                    {0, 3, joinEnemies({repeatEnemy(1, 2), repeatEnemy(0, 4), repeatEnemy(1, 3)})},
                }),
                wave({
                    {0, 2.2, repeatEnemy(3, 5)},
                    {5, 3, joinEnemies({repeatEnemy(1, 3), repeatEnemy(0, 2)})},
                    {7, 2.5, joinEnemies({{2}, repeatEnemy(1, 2), {0, 1}})},
                }),
                wave({
                    {0, 1.5, joinEnemies({repeatEnemy(0, 6), repeatEnemy(3, 6)})},
                    {10, 2.2, joinEnemies({repeatEnemy(1, 4), {2}, repeatEnemy(1, 2), {0}})},
                }),
            },
    });

    // Level 5.
    levels.push_back(BWLevelData{
        .money = 80,
        .freeSlots = 3,
        .turretLimits = {2, 2, 1, 0, 0, 0},
        .turretsAtStart = {},
        .notices = {},
        .waves =
            {
                wave({
                    {0, 3.75, joinEnemies({repeatEnemy(0, 3), repeatEnemy(3, 4), repeatEnemy(1, 2)})},
                }),
                wave({
                    {0, 2.5, joinEnemies({repeatEnemy(3, 5), repeatEnemy(0, 3)})},
                    {10, 3.5, {1, 0, 1, 0, 2}},
                }),
                wave({
                    {0, 1.2, joinEnemies({repeatEnemy(0, 4), repeatEnemy(3, 4)})},
                    {6, 3, joinEnemies({repeatEnemy(2, 3), repeatEnemy(1, 2)})},
                    {10, 7, {4, 2, 4}},
                }),
            },
    });

    // Level 6.
    levels.push_back(BWLevelData{
        .money = 100,
        .freeSlots = 3,
        .turretLimits = {2, 2, 1, 1, 0, 0},
        .turretsAtStart = {},
        .notices = {{kBeam, 1}},
        .waves =
            {
                wave({
                    {0, 3.5, joinEnemies({repeatEnemy(0, 3), repeatEnemy(3, 2), {0, 1}})},
                }),
                wave({
                    {0, 1.57, joinEnemies({repeatEnemy(3, 4), repeatEnemy(0, 4)})},
                    {8, 3.75, joinEnemies({{1, 2}, repeatEnemy(1, 2)})},
                }),
                wave({
                    {0, 1.2, joinEnemies({repeatEnemy(0, 5), {3, 4}, repeatEnemy(3, 3)})},
                    {8, 3, joinEnemies({repeatEnemy(1, 4), {2}, repeatEnemy(0, 2)})},
                    {10, 5, {4, 1, 4, 0, 2}},
                }),
            },
    });

    // Level 7.
    levels.push_back(BWLevelData{
        .money = 100,
        .freeSlots = 4,
        .turretLimits = {2, 2, 1, 1, 0, 0},
        .turretsAtStart = {},
        .notices = {},
        .waves =
            {
                wave({
                    {0, 1.75,
                     joinEnemies({repeatEnemy(0, 12), repeatEnemy(3, 8), repeatEnemy(1, 4), repeatEnemy(0, 6)})},
                }),
                wave({
                    {0, 2.5, joinEnemies({{1, 0, 1}, repeatEnemy(0, 4), {2}, repeatEnemy(3, 4)})},
                    {10, 2.75, joinEnemies({{2, 0, 3}, repeatEnemy(1, 3)})},
                }),
                wave({
                    {0, 1.5, joinEnemies({repeatEnemy(3, 5), repeatEnemy(0, 3)})},
                    {10, 4, joinEnemies({{4, 1}, repeatEnemy(0, 2), {1}})},
                }),
            },
    });

    // Level 8.
    levels.push_back(BWLevelData{
        .money = 50,
        .freeSlots = 0,
        .turretLimits = {2, 2, 1, 1, 1, 0},
        .turretsAtStart = {{kFlak, 3, 1}, {kLaser, 1, 1}},
        .notices = {{kFlak, 1}},
        .waves =
            {
                wave({
                    {0, 1.57, joinEnemies({repeatEnemy(0, 5), {1, 0}})},
                    {10, 3, {1, 3, 1, 3, 1, 5}},
                }),
                wave({
                    {0, 2.25, joinEnemies({repeatEnemy(3, 3), {5, 2, 1, 3, 5, 2, 1}})},
                }),
                wave({
                    {0, 2, joinEnemies({repeatEnemy(2, 2), repeatEnemy(1, 2), {5, 1, 2}})},
                    {10, 2.75, joinEnemies({{4}, repeatEnemy(3, 2), {5, 3, 4, 0, 4}})},
                }),
            },
    });

    // Level 9.
    levels.push_back(BWLevelData{
        .money = 100,
        .freeSlots = 4,
        .turretLimits = {2, 2, 2, 1, 1, 0},
        .turretsAtStart = {{kTorpedo, 4, 2}},
        .notices = {{kTorpedo, 2}},
        .waves =
            {
                wave({
                    {0, 3, joinEnemies({{2, 0, 2, 5}, repeatEnemy(0, 3)})},
                }),
                wave({
                    {0, 1.5, joinEnemies({repeatEnemy(0, 4), repeatEnemy(3, 4)})},
                    {7, 3, {4, 1, 2, 1}},
                    {10, 2.5, joinEnemies({{5}, repeatEnemy(1, 2), {5, 0}})},
                }),
                wave({
                    {0, 2,
                     joinEnemies({repeatEnemy(3, 5),
                                  repeatEnemy(0, 5),
                                  {5, 2},
                                  repeatEnemy(4, 2),
                                  repeatEnemy(3, 3),
                                  repeatEnemy(1, 3),
                                  {5, 4, 0, 4, 2}})},
                }),
            },
    });

    // Level 10.
    levels.push_back(BWLevelData{
        .money = 300,
        .freeSlots = 5,
        .turretLimits = {2, 2, 2, 1, 1, 1},
        .turretsAtStart = {},
        .notices = {{kShock, 1}},
        .waves =
            {
                wave({
                    {0, 3,
                     joinEnemies(
                         {repeatEnemy(0, 3), repeatEnemy(3, 2), {5}, repeatEnemy(1, 3), repeatEnemy(2, 3), {4}})},
                }),
                wave({
                    {0, 5, repeatEnemy(4, 2)},
                    {10, 2.5, {5, 3, 2, 5, 4, 3, 2, 5, 4, 3, 2, 5, 4, 3, 2}},
                    {10, 2.5, {6}},
                }),
                wave({
                    {0, 1,
                     joinEnemies({repeatEnemy(0, 5), repeatEnemy(3, 5), repeatEnemy(0, 5), repeatEnemy(3, 5),
                                  repeatEnemy(5, 5), repeatEnemy(3, 5)})},
                }),
                wave({
                    {0, 2.5, joinEnemies({{4}, repeatEnemy(2, 2), repeatEnemy(1, 3), {6}})},
                }),
                wave({
                    {0, 2,
                     joinEnemies({repeatEnemy(5, 7), repeatEnemy(4, 2), repeatEnemy(5, 2), repeatEnemy(4, 2),
                                  repeatEnemy(5, 2)})},
                    {10, 4, joinEnemies({{6}, repeatEnemy(2, 4), {6, 15}})},
                }),
            },
    });

    return levels;
}
