// Campaign pack 3: levels level_2_0 to level_2_9.
//
// Design notes.
//
// This pack opens every turret to its last level (laser, plasma and torpedo 5; beam, flak and shock 3) and starts
// most levels with upgraded turrets, so starting gold is small and the waves are built from the tough kinds 4, 6, 9,
// 10 and 11 in dense streams.
//
// Balance. For every wave we compare the health heading for the base each second (every ship's health spread over
// the ~10.5 m it flies past the turret row at its speed, summed over the ships on the way) with the damage per
// second the gold in hand can buy at that moment: the best build inside the level's limits and slots, after the
// wave's resistances, with gold in hand = starting money + rewards of the earlier waves + rewards of this wave's
// ships already shot down. Their ratio, the pressure, stays near or below 1.1 wave after wave, so a player who keeps
// spending on damage keeps up, while one who builds a single level-1 turret, or nothing beyond the turrets at start,
// falls behind and loses every level. Turret bands are narrow (a laser watches 3 m of the field) and every turret
// shoots the ship closest to the base, so damage spread thin over a stream kills nothing: a wave holds only while
// the damage per second exceeds the health arriving, which is why streams are tuned subwave by subwave. Every level
// was then playtested 8 times by a player who always rebuilds for the most damage per second: the base health it
// keeps shrinks from level to level while the total health of the waves grows.
//
// Level  Ships  Health  Peak hp/s  Pressure  Won  Health kept  Worst run
//     1     37     741        9.7      0.74  8/8        50/50      50/50
//     2     60     960        9.5      0.83  8/8        46/50      30/50
//     3     38    1080       13.4      0.86  8/8        44/50      35/50
//     4     49    1201       10.1      0.75  8/8        42/50      20/50
//     5     87    1572       14.0      0.85  8/8        39/50      35/50
//     6     79    1576       11.6      0.92  8/8        35/50      13/50
//     7    114    2252       15.0      1.05  8/8        31/50      13/50
//     8    156    2914       20.2      0.91  8/8        29/50       5/50
//     9    114    2935       24.2      0.89  8/8        24/50       5/50
//    10    130    3499       19.4      0.85  5/8        21/50       0/50
//
// Level 10's three level-4 lasers and no gold make its first wave the hardest opening of the campaign: the playtest
// player loses it in some runs, which is where a meteor strike or mines earn their price.
//
// Played by the robot. `make balance` has the robot player (brinewall-bot) play every level in the game itself
// and writes docs/balance.md; `make test` holds that its planner wins every level on six seeds
// tuning never used and that a robot that builds nothing loses it. The game loses damage the simulator credits
// (torpedoes aimed at a ship that dies are dropped, and every turret fires at the ship nearest the base). Where the
// planner lost, the level's streams were slowed: every subwave interval of the level moved up one or more steps of the
// allowed intervals (1.5 -> 1.57 -> 1.75 -> 1.95 -> 2 ...). Money, slots, limits, turrets, ships and kinds are
// unchanged; the peak hp/s and pressure in the table above, and the intervals named in the level notes below, are
// the figures from before the change.
// - Level 5 (level_2_4): one step. Before, the planner lost one seed in three.
// - Level 9 (level_2_8): three steps. Before, the planner lost two seeds in three (two steps still lost two).
//
// Retuned for a curve over many seeds. The robot's planner, casual player and idle player played every level
// on the 24 tuning seeds 1001 to 1024 (the tests use other seeds); each level's subwave intervals were moved
// along the allowed intervals, wave by wave, until the planner won every seed with a three-star share near the
// level's place in the pack (most seeds at the start, a fifth to a third at the end). Delays are as they were,
// and so are kinds and release order where a note does not say otherwise. docs/balance.md has the figures; the
// moves, from the intervals written above:
// - Level 1 (level_2_0): unchanged.
// - Level 2 (level_2_1): unchanged.
// - Level 3 (level_2_2): every interval 1 step faster.
// - Level 4 (level_2_3): every interval 1 step faster; then wave 1 two steps slower (2.2 s): the three-star share
//   had sunk to a third, under both neighbours.
// - Level 5 (level_2_4): every interval 2 steps slower.
// - Level 6 (level_2_5): every interval 1 step faster.
// - Level 7 (level_2_6): every interval 2 steps slower, after its first wave's streams had gone one and two
//   steps slower (the planner lost its first wave on some seeds).
// - Level 8 (level_2_7): every interval 3 steps faster.
// - Level 9 (level_2_8): wave 1's last subwave ends on its two kind 9 in a row; every interval 1 step slower.
//   Then wave 3's last subwave holds its three kind 11 back to the end, together and 4 s apart (it was 5 s): the
//   level's heaviest ships arrive as one push, which a player has to have built for. Then wave 2's opening
//   stream takes a kind 10 and a kind 5 for two of its kind 7, which take their places in the next two subwaves,
//   and wave 3's last two subwaves come faster (3.5 s to 2.75 s, 4 s to 3.75 s): a first-time player won the
//   level on 62 % of the seeds; now on 3 of 54, and the planner three-stars a fifth of them.

#include "levels/BWLevelPackData.h"

using namespace bwcampaign;

std::vector<BWLevelData> levelPack3Data() {
    std::vector<BWLevelData> levels;
    levels.reserve(10);

    // Level 1 (level_2_0): Laser 5 offered; three level-4 lasers stand on slots 2 to 4 and no slot is free. Short
    // waves of kinds 1 to 4 with kind 9 and two kind 6 at the end: the pack's opener.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 3.8/8.5 (50
    // gold) 0.44; 6.5/9.1 (121 gold) 0.67; 9.7/11.2 (304 gold) 0.74.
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

    // Level 2 (level_2_1): Torpedo 3, shock 2 and plasma 3 at start. A 28-ship opening wave of kinds 2, 3, 5, 7 and
    // 8, then heavier ships, and two kind 6 in the last subwave.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 8.7/7.0 (75
    // gold) 0.83; 6.4/11.5 (421 gold) 0.48; 9.5/13.7 (674 gold) 0.65.
    levels.push_back(BWLevelData{
        .money = 75,
        .freeSlots = 3,
        .turretLimits = {5, 4, 4, 2, 2, 2},
        .turretsAtStart = {{kTorpedo, 2, 3}, {kShock, 4, 2}, {kPlasma, 3, 3}},
        .notices = {},
        .waves =
            {
                wave({
                    {0, 2.25,
                     joinEnemies({repeatEnemy(3, 8),
                                  repeatEnemy(7, 8),
                                  repeatEnemy(2, 3),
                                  repeatEnemy(5, 4),
                                  {7},
                                  repeatEnemy(8, 4)})},
                }),
                wave({
                    {0, 1.5, joinEnemies({repeatEnemy(7, 6), repeatEnemy(3, 4)})},
                    {8, 3, {4, 8, 7, 2, 8, 2, 5, 4}},
                }),
                wave({
                    {0, 1.25, joinEnemies({repeatEnemy(8, 2), {7, 8}, repeatEnemy(5, 4)})},
                    {10, 3.75, {6, 4, 2, 5, 4, 6}},
                }),
            },
    });

    // Level 3 (level_2_2): Plasma 5 offered; laser 3, torpedo 3 and beam 1 at start. Kind 10 (50 health) in the last
    // two waves, four of them in the last subwave.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 8.5/7.9 (75
    // gold) 0.86; 10.2/11.1 (290 gold) 0.78; 13.4/14.0 (540 gold) 0.83.
    levels.push_back(BWLevelData{
        .money = 75,
        .freeSlots = 3,
        .turretLimits = {5, 5, 4, 2, 2, 2},
        .turretsAtStart = {{kLaser, 4, 3}, {kTorpedo, 2, 3}, {kBeam, 3, 1}},
        .notices = {{kPlasma, 5}},
        .waves =
            {
                wave({
                    {0, 1.95, joinEnemies({repeatEnemy(3, 5), {5, 4, 5}})},
                    {8, 2.75, {2, 9, 4, 2, 9}},
                }),
                wave({
                    {0, 2.75, joinEnemies({repeatEnemy(9, 3), repeatEnemy(2, 3), {4}, repeatEnemy(10, 2), {9}})},
                }),
                wave({
                    {0, 1.5, joinEnemies({repeatEnemy(5, 2), {4, 5}, repeatEnemy(9, 4)})},
                    {10, 3, {10, 4, 10, 9, 10, 4, 10}},
                }),
            },
    });

    // Level 4 (level_2_3): Laser 3, plasma 3 and torpedo 2 at start, 50 gold. Fast kinds 7, 8 and 9 in the first two
    // waves, then 25 ships 5 s apart that mix every kind of the level, seven kind 9 and five kind 10 among them.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 5.8/7.8 (50
    // gold) 0.75; 8.9/8.8 (156 gold) 0.73; 10.1/12.6 (506 gold) 0.70.
    levels.push_back(BWLevelData{
        .money = 50,
        .freeSlots = 3,
        .turretLimits = {5, 5, 4, 2, 2, 2},
        .turretsAtStart = {{kLaser, 0, 3}, {kPlasma, 1, 3}, {kTorpedo, 2, 2}},
        .notices = {},
        .waves =
            {
                wave({
                    {0, 2.2, joinEnemies({repeatEnemy(3, 3), {9}, repeatEnemy(8, 3)})},
                }),
                wave({
                    {0, 2, joinEnemies({repeatEnemy(7, 2), {8, 7}, repeatEnemy(9, 2)})},
                    {12, 2, joinEnemies({{9}, repeatEnemy(8, 2), repeatEnemy(5, 3)})},
                    {10, 3.75, {4, 9, 10, 9, 4}},
                }),
                wave({
                    {0, 5,
                     joinEnemies({repeatEnemy(7, 3),
                                  {9, 10},
                                  repeatEnemy(9, 2),
                                  {10, 9},
                                  repeatEnemy(8, 4),
                                  repeatEnemy(5, 3),
                                  {4, 9, 10, 4, 9, 10, 4, 10, 9}})},
                }),
            },
    });

    // Level 5 (level_2_4): Torpedo 5 offered, one free slot. Same shape as level 5 of the previous pack (a 65-ship
    // third wave in seven subwaves), with faster streams and kinds 4 and 6 in place of light ships.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 5.8/7.5
    // (100 gold) 0.77; 6.5/8.9 (204 gold) 0.66; 14.0/10.9 (399 gold) 0.85.
    levels.push_back(BWLevelData{
        .money = 100,
        .freeSlots = 3,
        .turretLimits = {5, 5, 5, 2, 2, 2},
        .turretsAtStart = {{kPlasma, 3, 3}, {kLaser, 2, 3}},
        .notices = {{kTorpedo, 5}},
        .waves =
            {
                wave({
                    {0, 2.5, joinEnemies({repeatEnemy(1, 3), repeatEnemy(3, 2), {4}, repeatEnemy(7, 3)})},
                }),
                wave({
                    {0, 1.95, joinEnemies({repeatEnemy(0, 4), repeatEnemy(8, 3)})},
                    {10, 2.25, joinEnemies({repeatEnemy(2, 2), {5, 9, 5, 2}})},
                }),
                wave({
                    {0, 1.5, joinEnemies({repeatEnemy(0, 8), repeatEnemy(3, 4)})},
                    {6, 2, joinEnemies({repeatEnemy(7, 6), repeatEnemy(8, 4)})},
                    {8, 2.5, joinEnemies({repeatEnemy(5, 4), repeatEnemy(4, 4)})},
                    {10, 3, {4, 9, 4, 9, 4, 6}},
                    {7, 1.75, joinEnemies({repeatEnemy(3, 6), repeatEnemy(0, 6)})},
                    {10, 2.5, joinEnemies({repeatEnemy(9, 3), repeatEnemy(8, 5), repeatEnemy(1, 2)})},
                    {12, 4, joinEnemies({{4, 6, 9, 4}, repeatEnemy(6, 2), {9}})},
                }),
            },
    });

    // Level 6 (level_2_5): One 79-ship wave again, now with 120 gold and three level-2 turrets: heavier subwaves
    // (kinds 4, 6, 9) at 2.5 to 3.75 s.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 11.6/6.0
    // (120 gold) 0.92.
    levels.push_back(BWLevelData{
        .money = 120,
        .freeSlots = 3,
        .turretLimits = {5, 5, 5, 2, 2, 2},
        .turretsAtStart = {{kPlasma, 2, 2}, {kTorpedo, 4, 2}, {kLaser, 3, 2}},
        .notices = {},
        .waves =
            {
                wave({
                    {0, 1.95, joinEnemies({repeatEnemy(0, 6), repeatEnemy(3, 2)})},
                    {5, 1.25, joinEnemies({repeatEnemy(3, 6), repeatEnemy(0, 2), repeatEnemy(8, 2)})},
                    {8, 1.95, joinEnemies({repeatEnemy(1, 4), {0, 1}, repeatEnemy(7, 4)})},
                    {10, 2.5,
                     joinEnemies(
                         {repeatEnemy(8, 2), {7}, repeatEnemy(8, 3), repeatEnemy(9, 2), {8, 9}, repeatEnemy(8, 2)})},
                    {12, 3.5, joinEnemies({{3}, repeatEnemy(4, 2), {3}, repeatEnemy(5, 2), {9, 4, 2}})},
                    {12, 2.75, joinEnemies({repeatEnemy(5, 2), {3}, repeatEnemy(5, 3), {8}, repeatEnemy(9, 5)})},
                    {10, 3, joinEnemies({repeatEnemy(9, 6), repeatEnemy(6, 2)})},
                    {12, 3.5, {4, 5, 9, 4, 5, 9, 4, 6, 9, 4}},
                }),
            },
    });

    // Level 7 (level_2_6): Beam 3 offered; a beam and a torpedo at start, no free slot. Four waves, dense kind 3, 7
    // and 8 streams that suit the beam, and kind 10 in the heavy tails.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 5.8/5.5
    // (120 gold) 1.05; 8.3/8.0 (356 gold) 0.74; 15.0/12.9 (761 gold) 0.81; 14.7/21.2 (1396 gold) 0.56.
    levels.push_back(BWLevelData{
        .money = 120,
        .freeSlots = 2,
        .turretLimits = {5, 5, 5, 3, 2, 2},
        .turretsAtStart = {{kBeam, 2, 1}, {kTorpedo, 3, 2}},
        .notices = {{kBeam, 3}},
        .waves =
            {
                wave({
                    {0, 2.75, joinEnemies({repeatEnemy(1, 5), {2}, repeatEnemy(7, 4)})},
                    {8, 4, joinEnemies({repeatEnemy(3, 3), {4}, repeatEnemy(2, 2), {5, 8}})},
                }),
                wave({
                    {0, 1.75, joinEnemies({repeatEnemy(3, 3), {4}, repeatEnemy(3, 2), repeatEnemy(7, 4)})},
                    {8, 3, joinEnemies({repeatEnemy(8, 4), repeatEnemy(5, 4)})},
                    {10, 4.5, {4, 9, 2, 10, 9, 4}},
                }),
                wave({
                    {0, 1.75, joinEnemies({repeatEnemy(7, 10), repeatEnemy(3, 10), repeatEnemy(8, 6)})},
                    {12, 3.75, joinEnemies({{4}, repeatEnemy(10, 2), {2, 9, 4, 10, 5, 9, 4, 6, 10}})},
                }),
                wave({
                    {0, 1.75, joinEnemies({repeatEnemy(3, 8), repeatEnemy(7, 2), {6}, repeatEnemy(7, 3)})},
                    {10, 2.75, joinEnemies({repeatEnemy(9, 4), repeatEnemy(5, 4), repeatEnemy(8, 4)})},
                    {13, 4, {10, 4, 6, 10, 9, 6, 10, 4}},
                }),
            },
    });

    // Level 8 (level_2_7): Beam 2, shock 1 and laser 4 at start: 156 ships, the last wave a 30-ship stream at 1 s
    // and a tail with kind 11.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 10.2/6.4
    // (100 gold) 0.74; 14.2/15.1 (738 gold) 0.64; 20.2/22.3 (1521 gold) 0.91.
    levels.push_back(BWLevelData{
        .money = 100,
        .freeSlots = 3,
        .turretLimits = {5, 5, 5, 3, 2, 2},
        .turretsAtStart = {{kBeam, 2, 2}, {kShock, 3, 1}, {kLaser, 4, 4}},
        .notices = {},
        .waves =
            {
                wave({
                    {0, 1, repeatEnemy(3, 8)},
                    {6, 1.95, joinEnemies({repeatEnemy(7, 6), repeatEnemy(1, 4)})},
                    {8, 0.75, joinEnemies({repeatEnemy(3, 6), repeatEnemy(8, 4)})},
                    {10, 2.5, joinEnemies({repeatEnemy(5, 4), repeatEnemy(2, 4)})},
                    {12, 2.2, {4, 9, 1, 10, 9, 1, 2, 5, 9, 4}},
                }),
                wave({
                    {0, 0.75, joinEnemies({repeatEnemy(3, 8), {2, 3}, repeatEnemy(7, 10)})},
                    {10, 2,
                     joinEnemies({repeatEnemy(8, 4), {9}, repeatEnemy(8, 3), repeatEnemy(5, 6), repeatEnemy(1, 3)})},
                    {12, 3.5, {4, 9, 11, 4, 2, 9, 6, 10, 2, 9}},
                }),
                wave({
                    {0, 0.75,
                     joinEnemies({repeatEnemy(3, 10), repeatEnemy(9, 8), repeatEnemy(7, 6), repeatEnemy(8, 6)})},
                    {12, 1.5, joinEnemies({repeatEnemy(9, 4), repeatEnemy(5, 8), repeatEnemy(1, 8)})},
                    {13, 1.57, {10, 4, 1, 9, 10, 1, 6, 5, 9, 4, 5, 11, 4}},
                }),
            },
    });

    // Level 9 (level_2_8): Flak 3 offered; a level-5 torpedo on slot 2 and two free slots. Kind 11 comes three
    // times, together at the end of the last subwave, behind kind 10 streams.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 7.5/5.1
    // (110 gold) 0.89; 12.7/10.8 (491 gold) 0.67; 24.2/22.0 (1328 gold) 0.81.
    levels.push_back(BWLevelData{
        .money = 110,
        .freeSlots = 3,
        .turretLimits = {5, 5, 5, 3, 3, 2},
        .turretsAtStart = {{kTorpedo, 2, 5}},
        .notices = {{kFlak, 3}},
        .waves =
            {
                wave({
                    {0, 2.75, joinEnemies({repeatEnemy(3, 8), repeatEnemy(7, 4)})},
                    {8, 3.75, joinEnemies({repeatEnemy(1, 3), repeatEnemy(9, 2), {8}})},
                    {10, 7, {5, 2, 4, 6, 2, 9, 9}},
                }),
                wave({
                    {0, 2.25, joinEnemies({{7, 10}, repeatEnemy(7, 4), {5, 7}, repeatEnemy(3, 6)})},
                    {8, 3.75, joinEnemies({repeatEnemy(8, 6), {7}, repeatEnemy(5, 4)})},
                    {10, 6, {4, 9, 10, 2, 9, 1, 7}},
                    {12, 7.5, joinEnemies({{10, 6}, repeatEnemy(10, 2), {9, 6, 4, 10, 9, 6}})},
                }),
                wave({
                    {0, 2, joinEnemies({repeatEnemy(3, 10), repeatEnemy(7, 10), repeatEnemy(8, 6)})},
                    {12, 2.75, joinEnemies({repeatEnemy(9, 5), repeatEnemy(10, 6), {2}})},
                    {13, 3.75, {10, 4, 9, 10, 6, 10, 11, 11, 11}},
                }),
            },
    });

    // Level 10 (level_2_9): Finale: no gold, three level-4 lasers, one free slot. Kind 8 streams run through every
    // wave; kind 6 and kind 10 escort the boss, which arrives alone after a 7 s pause.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 10.7/8.0 (0
    // gold) 0.85; 13.4/17.8 (766 gold) 0.60; 19.4/23.2 (1336 gold) 0.79.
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
