// Campaign pack 2: levels level_1_0 to level_1_9.
//
// Design notes.
//
// This pack starts most levels with turrets already standing and little gold, so the first decisions are upgrades
// and slots. Limits reach level 4 for laser, plasma and torpedo and level 2 for the others; every level adds a kind
// (7 fast and resistant, 8 rich, 9 fast with 30 health, 10 with 50, 11 with 150) or a turret level, and waves grow
// to 160 ships.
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
//     1     63     798        7.2      0.73  8/8        50/50      50/50
//     2     78     994        6.6      0.72  8/8        50/50      50/50
//     3     77    1062        8.5      0.86  8/8        47/50      38/50
//     4    113    1296       10.0      0.72  8/8        44/50      38/50
//     5     87    1413       10.5      0.99  8/8        33/50      28/50
//     6     79    1459       12.7      1.15  8/8        31/50      20/50
//     7    114    1950       16.5      1.00  8/8        30/50       8/50
//     8    160    2300       12.5      0.96  8/8        27/50      13/50
//     9    117    2391       15.9      0.82  8/8        26/50      13/50
//    10    138    2580       14.5      0.83  8/8        23/50       8/50
//
// Played by the robot. `make balance` has the robot player (brinewall-bot) play every level in the game itself
// and writes docs/balance.md; `make test` holds that its planner wins every level on six seeds
// tuning never used and that a robot that builds nothing loses it. The game loses damage the simulator credits
// (torpedoes aimed at a ship that dies are dropped, and every turret fires at the ship nearest the base). Where the
// planner lost, the level's streams were slowed: every subwave interval of the level moved up one or more steps of the
// allowed intervals (1.5 -> 1.57 -> 1.75 -> 1.95 -> 2 ...). Money, slots, limits, turrets, ships and kinds are
// unchanged; the peak hp/s and pressure in the table above, and the intervals named in the level notes below, are
// the figures from before the change.
// - Level 7 (level_1_6): four steps. Before, the planner lost two seeds in three (three steps still lost one).
// - Level 10 (level_1_9): two steps. Before, the planner lost one seed in three (one step still lost one once
//   the teaching pages and notices were in).
//
// Retuned for a curve over many seeds. The robot's planner, casual player and idle player played every level
// on the 24 tuning seeds 1001 to 1024 (the tests use other seeds); each level's subwave intervals were moved
// along the allowed intervals, wave by wave, until the planner won every seed with a three-star share near the
// level's place in the pack (most seeds at the start, a fifth to a third at the end). Delays are as they were,
// and so are kinds and release order where a note does not say otherwise. docs/balance.md has the figures; the
// moves, from the intervals written above:
// - Level 1 (level_1_0): unchanged.
// - Level 2 (level_1_1): unchanged.
// - Level 3 (level_1_2): unchanged.
// - Level 4 (level_1_3): wave 1 2 steps faster, waves 2 and 3 3 steps faster.
// - Level 5 (level_1_4): wave 2's second subwave sends kind 0 where it sent a kind 9 and two kind 5 (the
//   kind 9, and after it a kind 5, always reached the base: one star), which join wave 3's third subwave for
//   three kind 0 of its first; wave 1 one step faster, wave 3 one step slower.
// - Level 6 (level_1_5): every interval 3 steps slower.
// - Level 7 (level_1_6): every interval 1 step slower.
// - Level 8 (level_1_7): every interval 4 steps slower. Then wave 1 brings its heavier ships forward: a kind 2
//   joins the opening stream of kind 0, the third subwave opens with the kind 1 and kind 10 of the fourth and
//   fifth, and three kind 0 of the first and third go back to the fourth and fifth in their places. Once the planner
//   sold capped turrets for stronger kinds, the level three-starred on 46 % of the seeds, 34 points above 2-7; now on
//   about a fifth (10 of 54).
// - Level 9 (level_1_8): wave 3 2 steps faster; then wave 1's last subwave 2 steps faster (3 s to 2.5 s: its two
//   kind 9 now reach the base on most seeds, and a closing level is three-starred on a sixth of them, not half),
//   and wave 3's last subwave 2 steps faster (2.75 s to 2.25 s: a first-time player no longer wins it one time in six).
// - Level 10 (level_1_9): wave 1 1 step faster, and wave 1's last subwave ends on its two kind 9 in a row.
//   Then wave 1 5 steps faster, its second subwave 6 (1.25 s): the finale opens with the five slots' turrets
//   still low and a dense stream at once, which a player who spreads the gold over every turret rarely holds,
//   while one who raises the lasers first does. Then, searched over 100 seeds with the stronger planner: wave 1
//   opens and ends its first stream with a kind 7 of the second (which starts 7 s in, not 6 s, and takes a kind 0
//   of the first), and its third subwave ends on a kind 4 of the fourth; wave 2's opening stream 2 steps faster
//   (1.57 s to 1.25 s) and its last subwave 1 step faster (4 s to 3.75 s); wave 3's second subwave 2 s later and its
//   fourth, twelve heavy ships, 2 s sooner and closer (6 s to 3.75 s). A first-time player won the finale on 38 % of
//   the seeds; now on 4 of 100, and the planner wins 99 of them.

#include "levels/BWLevelPackData.h"

using namespace bwcampaign;

std::vector<BWLevelData> levelPack2Data() {
    std::vector<BWLevelData> levels;
    levels.reserve(10);

    // Level 1 (level_1_0): Laser 3 offered; torpedo 2 on slot 2 and laser 2 on slot 4 stand ready, one slot free.
    // Kind 7 (fast, resistant) arrives in numbers and a single kind 6 rides in the last subwave. The pack's
    // breather.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 3.9/5.3
    // (100 gold) 0.58; 5.5/6.5 (233 gold) 0.73; 7.2/9.2 (466 gold) 0.62.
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

    // Level 2 (level_1_1): Three turrets at start and no free slot: the 120 gold go to a slot or to upgrades. Kind 2
    // comes back and the third wave ends with kind 4, kind 5 and a kind 6, 4 s apart.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 3.6/4.5
    // (120 gold) 0.63; 6.2/5.8 (243 gold) 0.72; 6.6/9.4 (582 gold) 0.62.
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

    // Level 3 (level_1_2): Plasma 3 offered; two torpedoes at start, no free slot. Kind 8 (14 health, pays 20) makes
    // the money; wave 3 waits 5 s before its first ship and ends with three kind 4 and a kind 6.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 5.3/3.2
    // (100 gold) 0.86; 7.7/6.5 (378 gold) 0.82; 8.5/10.4 (710 gold) 0.69.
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
                    {10, 3.5, joinEnemies({repeatEnemy(8, 3), {3, 2, 5, 8, 2, 5, 8}})},
                }),
                wave({
                    {0, 1.5, joinEnemies({repeatEnemy(3, 6), repeatEnemy(0, 4)})},
                    {8, 2.5, joinEnemies({repeatEnemy(7, 4), repeatEnemy(5, 3)})},
                    {10, 3, {4, 8, 4, 8, 2, 8, 4, 5}},
                }),
                wave({
                    {5, 1.5, joinEnemies({repeatEnemy(0, 6), repeatEnemy(7, 6)})},
                    {8, 2.5, joinEnemies({repeatEnemy(8, 4), repeatEnemy(5, 4)})},
                    {12, 4.5, {4, 2, 6, 4, 8, 5, 4, 2}},
                }),
            },
    });

    // Level 4 (level_1_3): Laser 4 offered; 40 gold and three level-2 turrets. Waves grow to 24, 31 and 58 ships: a
    // 28-ship stream at 1 s opens the last wave, so the first upgrades must come from the first wave's income.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 4.9/4.9 (40
    // gold) 0.69; 6.7/7.8 (295 gold) 0.66; 10.0/12.0 (674 gold) 0.72.
    levels.push_back(BWLevelData{
        .money = 40,
        .freeSlots = 3,
        .turretLimits = {4, 3, 2, 1, 1, 1},
        .turretsAtStart = {{kTorpedo, 2, 2}, {kPlasma, 3, 2}, {kLaser, 4, 2}},
        .notices = {{kLaser, 4}},
        .waves =
            {
                wave({
                    {0, 1.5, joinEnemies({repeatEnemy(0, 6), repeatEnemy(3, 4)})},
                    {8, 2.2, joinEnemies({repeatEnemy(7, 4), repeatEnemy(1, 2)})},
                    {10, 2.5, joinEnemies({repeatEnemy(8, 3), {3, 5, 2, 8, 5}})},
                }),
                wave({
                    {0, 1, joinEnemies({repeatEnemy(3, 6), repeatEnemy(0, 6)})},
                    {8, 1.75, joinEnemies({repeatEnemy(7, 5), repeatEnemy(5, 4), repeatEnemy(8, 2)})},
                    {10, 2.5, {3, 2, 1, 8, 6, 2, 1, 8}},
                }),
                wave({
                    {0, 1, joinEnemies({repeatEnemy(0, 10), repeatEnemy(3, 10), repeatEnemy(7, 8)})},
                    {10, 1.2, joinEnemies({repeatEnemy(8, 6), repeatEnemy(5, 4), {2, 3, 2}, repeatEnemy(1, 3)})},
                    {10, 2.25, {4, 2, 1, 8, 1, 3, 8, 1, 5, 1, 8, 6, 1, 5}},
                }),
            },
    });

    // Level 5 (level_1_4): Empty field and 150 gold, torpedo 3 offered. Kind 9 (30 health, fast) appears; the third
    // wave is seven subwaves and 65 ships, so the build has to grow during it.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 3.1/2.8
    // (150 gold) 0.86; 5.6/4.1 (231 gold) 0.99; 10.5/6.1 (416 gold) 0.79.
    levels.push_back(BWLevelData{
        .money = 150,
        .freeSlots = 3,
        .turretLimits = {4, 3, 3, 1, 1, 1},
        .turretsAtStart = {},
        .notices = {{kTorpedo, 3}},
        .waves =
            {
                wave({
                    {0, 3.5, joinEnemies({repeatEnemy(1, 3), repeatEnemy(3, 3), repeatEnemy(7, 3)})},
                }),
                wave({
                    {0, 2.2, joinEnemies({repeatEnemy(0, 4), {8, 7, 8}})},
                    {10, 4.5, joinEnemies({repeatEnemy(2, 2), {0, 0, 0, 2}})},
                }),
                wave({
                    {0, 1.5, joinEnemies({repeatEnemy(0, 5), repeatEnemy(3, 4)})},
                    {6, 2.2, joinEnemies({repeatEnemy(7, 6), repeatEnemy(8, 4)})},
                    {8, 2.75, joinEnemies({repeatEnemy(5, 6), {9}, repeatEnemy(2, 4)})},
                    {10, 5, {4, 9, 4, 9, 4, 6}},
                    {7, 1.57, joinEnemies({repeatEnemy(3, 3), {2}, repeatEnemy(3, 2), repeatEnemy(0, 6)})},
                    {10, 2.75, joinEnemies({repeatEnemy(9, 3), repeatEnemy(8, 5), repeatEnemy(1, 2)})},
                    {12, 5, {4, 6, 9, 4, 2, 6, 9}},
                }),
            },
    });

    // Level 6 (level_1_5): No gold, three level-1 lasers: one 79-ship wave in eight subwaves that starts with lone
    // scouts 3 s apart and ends with kind 6 and kind 9. Everything is bought from kills as they come.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 12.7/2.7 (0
    // gold) 1.15.
    levels.push_back(BWLevelData{
        .money = 0,
        .freeSlots = 4,
        .turretLimits = {4, 4, 3, 1, 1, 1},
        .turretsAtStart = {{kLaser, 2, 1}, {kLaser, 3, 1}, {kLaser, 4, 1}},
        .notices = {{kPlasma, 4}},
        .waves =
            {
                wave({
                    {0, 4, joinEnemies({repeatEnemy(0, 6), {1, 0}})},
                    {6, 3.5, joinEnemies({repeatEnemy(3, 6), repeatEnemy(0, 4)})},
                    {8, 4, joinEnemies({repeatEnemy(1, 5), {3}, repeatEnemy(7, 4)})},
                    {10, 2.75, joinEnemies({repeatEnemy(8, 6), repeatEnemy(3, 4), repeatEnemy(4, 2)})},
                    {8, 4.5, joinEnemies({{1}, repeatEnemy(2, 3), {5}, repeatEnemy(4, 4)})},
                    {13, 1.57, joinEnemies({repeatEnemy(5, 5), {6}, repeatEnemy(7, 6)})},
                    {10, 3.5, joinEnemies({repeatEnemy(9, 4), {8, 7, 8, 9}})},
                    {13, 9, {4, 6, 9, 4, 2, 9, 4, 6, 9, 4}},
                }),
            },
    });

    // Level 7 (level_1_6): Beam 2 offered; two level-2 plasmas. Kind 10 (50 health) appears; four waves, the third a
    // 26-ship stream at 1.25 s followed by twelve heavy ships 2.2 s apart.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 4.5/4.6
    // (100 gold) 0.80; 7.9/6.2 (275 gold) 0.90; 16.5/10.6 (630 gold) 1.00; 14.7/16.4 (1230 gold) 0.77.
    levels.push_back(BWLevelData{
        .money = 100,
        .freeSlots = 3,
        .turretLimits = {4, 4, 3, 2, 1, 1},
        .turretsAtStart = {{kPlasma, 2, 2}, {kPlasma, 4, 2}},
        .notices = {{kBeam, 2}},
        .waves =
            {
                wave({
                    {0, 3, joinEnemies({repeatEnemy(0, 6), repeatEnemy(7, 4)})},
                    {8, 6, joinEnemies({repeatEnemy(1, 4), {2, 1, 5, 8}})},
                }),
                wave({
                    {0, 2.2, joinEnemies({repeatEnemy(0, 6), repeatEnemy(7, 4)})},
                    {8, 4, joinEnemies({repeatEnemy(8, 4), repeatEnemy(5, 4)})},
                    {10, 6, {5, 9, 2, 10, 9, 4}},
                }),
                wave({
                    {0, 2, joinEnemies({repeatEnemy(7, 10), repeatEnemy(0, 10), repeatEnemy(8, 6)})},
                    {12, 3.5, {4, 9, 10, 2, 9, 4, 9, 5, 9, 4, 6, 9}},
                }),
                wave({
                    {0, 2.2, joinEnemies({repeatEnemy(0, 8), repeatEnemy(7, 6)})},
                    {10, 4, joinEnemies({repeatEnemy(9, 4), repeatEnemy(5, 4), repeatEnemy(8, 4)})},
                    {13, 6, {10, 4, 6, 10, 9, 6, 10, 4}},
                }),
            },
    });

    // Level 8 (level_1_7): Torpedo 4 offered, three turrets at start, no free slot: 160 ships in three waves, the
    // last one a 30-ship stream at 1 s followed by kind 9, 5 and 1 streams and a heavy tail.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 10.1/5.3
    // (75 gold) 0.96; 11.4/13.1 (720 gold) 0.63; 12.5/18.0 (1395 gold) 0.59.
    levels.push_back(BWLevelData{
        .money = 75,
        .freeSlots = 3,
        .turretLimits = {4, 4, 4, 2, 1, 1},
        .turretsAtStart = {{kTorpedo, 2, 2}, {kTorpedo, 4, 2}, {kPlasma, 3, 2}},
        .notices = {{kTorpedo, 4}},
        .waves =
            {
                wave({
                    {0, 2, joinEnemies({repeatEnemy(0, 3), {2}, repeatEnemy(0, 4)})},
                    {6, 2.75, joinEnemies({repeatEnemy(7, 6), repeatEnemy(1, 4)})},
                    {8, 1.5, joinEnemies({{1, 10}, repeatEnemy(0, 4), repeatEnemy(8, 4)})},
                    {12, 3.75, joinEnemies({repeatEnemy(5, 4), {0, 0, 2, 2}})},
                    {12, 4, {4, 9, 1, 0, 9, 1, 2, 5, 8, 5, 6, 5}},
                }),
                wave({
                    {0, 2.2, joinEnemies({repeatEnemy(0, 10), repeatEnemy(7, 10)})},
                    {10, 2.75, joinEnemies({repeatEnemy(8, 8), repeatEnemy(5, 6), {1, 0, 1}})},
                    {12, 4.5, joinEnemies({{4, 9, 1}, repeatEnemy(2, 2), {9, 5, 9, 1, 9, 5, 10}})},
                }),
                wave({
                    {0, 1.57, joinEnemies({repeatEnemy(0, 12), repeatEnemy(7, 12), repeatEnemy(8, 6)})},
                    {12, 2.5, joinEnemies({{8}, repeatEnemy(9, 3), repeatEnemy(5, 8), repeatEnemy(1, 8)})},
                    {13, 4.5, joinEnemies({{10, 4, 1, 9, 10, 1}, repeatEnemy(5, 2), {9, 2, 5, 10, 4}})},
                }),
            },
    });

    // Level 9 (level_1_8): Flak 2 offered; laser 3, torpedo 2 and plasma 2 at start. Kind 11 (150 health, 100 base
    // damage) appears twice, each time in the heavy last subwave of a wave.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 8.0/6.2 (75
    // gold) 0.82; 10.0/9.5 (400 gold) 0.69; 15.9/17.1 (1170 gold) 0.81.
    levels.push_back(BWLevelData{
        .money = 75,
        .freeSlots = 3,
        .turretLimits = {4, 4, 4, 2, 2, 1},
        .turretsAtStart = {{kLaser, 4, 3}, {kTorpedo, 2, 2}, {kPlasma, 3, 2}},
        .notices = {{kFlak, 2}},
        .waves =
            {
                wave({
                    {0, 1.75, joinEnemies({repeatEnemy(0, 8), repeatEnemy(7, 4)})},
                    {8, 2.5, joinEnemies({repeatEnemy(1, 3), {9}, repeatEnemy(8, 2)})},
                    {10, 2.5, {5, 2, 9, 4, 5, 2, 9}},
                }),
                wave({
                    {0, 1.25, joinEnemies({repeatEnemy(7, 8), repeatEnemy(0, 6)})},
                    {8, 2, joinEnemies({repeatEnemy(8, 6), repeatEnemy(5, 5)})},
                    {10, 3, {4, 9, 10, 2, 9, 1, 10, 5}},
                    {12, 9, joinEnemies({{10, 6, 1, 10, 9}, repeatEnemy(5, 2), {10, 11, 5}})},
                }),
                wave({
                    {0, 0.75, joinEnemies({repeatEnemy(0, 10), repeatEnemy(7, 10), repeatEnemy(8, 6)})},
                    {12, 2, joinEnemies({repeatEnemy(9, 5), {5, 6}, repeatEnemy(5, 3), repeatEnemy(2, 3)})},
                    {13, 2.25, {10, 5, 4, 11, 9, 10, 6, 1, 9, 10}},
                }),
            },
    });

    // Level 10 (level_1_9): Finale: all five slots taken by low-level turrets and 40 gold, so the level is won by
    // upgrading. Every kind 0 to 11 flies; the last wave ends with kind 6, kind 10 and the boss, whose volleys add
    // ships.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 9.1/6.1 (40
    // gold) 0.83; 9.7/12.8 (704 gold) 0.69; 14.5/14.7 (1090 gold) 0.81.
    levels.push_back(BWLevelData{
        .money = 40,
        .freeSlots = 3,
        .turretLimits = {4, 4, 4, 2, 2, 2},
        .turretsAtStart = {{kLaser, 0, 2}, {kPlasma, 1, 1}, {kTorpedo, 2, 1}, {kPlasma, 3, 1}, {kLaser, 4, 2}},
        .notices = {{kShock, 2}},
        .waves =
            {
                wave({
                    {0, 1, joinEnemies({{7}, repeatEnemy(0, 7), repeatEnemy(3, 6), {7}})},
                    {7, 1.25, joinEnemies({{7, 7, 8, 0, 7}, repeatEnemy(1, 4)})},
                    {8, 1.95, joinEnemies({{8, 9}, repeatEnemy(8, 4), repeatEnemy(5, 4), repeatEnemy(2, 3), {4}})},
                    {10, 2, {1, 1, 4, 5, 1, 2, 1, 3, 4, 0, 9, 9}},
                }),
                wave({
                    {0, 1.25, joinEnemies({repeatEnemy(3, 8), repeatEnemy(0, 4)})},
                    {8, 3.5, joinEnemies({repeatEnemy(9, 4), repeatEnemy(5, 4)})},
                    {10, 3.75, {10, 5, 4, 10, 4, 5}},
                }),
                wave({
                    {0, 1.25, joinEnemies({repeatEnemy(0, 10), repeatEnemy(7, 10)})},
                    {12, 2.25, joinEnemies({repeatEnemy(8, 6), repeatEnemy(3, 6)})},
                    {10, 3, joinEnemies({repeatEnemy(9, 5), repeatEnemy(5, 5)})},
                    {10, 3.75, {10, 4, 5, 11, 10, 4, 9, 5, 10, 1, 6, 4}},
                    {15, 7, {5, 10, 1, 10, 6, 1, 5, 17}},
                }),
            },
    });

    return levels;
}
