// Campaign pack 1: levels level_0_0 to level_0_9.
//
// Design notes.
//
// This pack teaches the game. Turret limits grow from level-1 lasers and plasmas to every kind at level 2 (beam,
// flak and shock at 1), and each level brings one new idea: the laser upgrade, plasma 2, a torpedo at start, the
// 40-health kind 4, the beam, a long opening wave, buying slots, torpedo 2, and the boss.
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
//     1     12      75        2.3      1.01  7/8        19/50       0/50
//     2     30     200        2.5      0.71  8/8        50/50      50/50
//     3     52     320        4.4      0.91  8/8        49/50      45/50
//     4     44     357        4.4      1.06  8/8        48/50      40/50
//     5     38     391        3.7      0.95  8/8        48/50      40/50
//     6     41     420        5.2      1.13  8/8        42/50      36/50
//     7     61     461        4.0      1.07  8/8        36/50      30/50
//     8     38     483        6.1      1.14  8/8        35/50      14/50
//     9     49     609        9.3      1.05  8/8        34/50      11/50
//    10     90    1672        9.6      1.05  8/8        30/50       4/50
//
// The tutorial (level 1) is tight for its 60 gold: one level-1 laser cannot kill wave 2's two kind 1 ships in time,
// so even good play gives up some health there. Level 10 needs flak and beam, which ignore resistances: with lasers,
// plasma and torpedoes alone it is rarely held.
//
// Played by the robot. `make balance` has the robot player (brinewall-bot) play every level in the game itself
// and writes docs/balance.md; `make test` holds that its planner wins every level on six seeds
// tuning never used and that a robot that builds nothing loses it. The game loses damage the simulator credits
// (torpedoes aimed at a ship that dies are dropped, and every turret fires at the ship nearest the base). Where the
// planner lost, the level's streams were slowed: every subwave interval of the level moved up one or more steps of the
// allowed intervals (1.5 -> 1.57 -> 1.75 -> 1.95 -> 2 ...). Money, slots, limits, turrets, ships and kinds are
// unchanged; the peak hp/s and pressure in the table above, and the intervals named in the level notes below, are
// the figures from before the change.
// - Level 9 (level_0_8): two steps. Before, the planner lost one seed in three.
//
// Retuned for a curve over many seeds. The robot's planner, casual player and idle player played every level
// on the 24 tuning seeds 1001 to 1024 (the tests use other seeds); each level's subwave intervals were moved
// along the allowed intervals, wave by wave, until the planner won every seed with a three-star share near the
// level's place in the pack (most seeds at the start, a fifth to a third at the end). Delays are as they were,
// and so are kinds and release order where a note does not say otherwise. docs/balance.md has the figures; the
// moves, from the intervals written above:
// - Level 2 (level_0_1): unchanged.
// - Level 3 (level_0_2): unchanged.
// - Level 4 (level_0_3): every interval 1 step faster.
// - Level 5 (level_0_4): every interval 1 step faster; then wave 1 3 steps slower (4.5 s): a first-time player who
//   spends the 80 gold on one torpedo now gets through the opening more often than not, as the pack rises.
// - Level 6 (level_0_5): wave 1 1 step faster, wave 2 as it was, wave 3 1 step faster.
// - Level 7 (level_0_6): the four kind 1 of its long first stream come two after the kind 3 and two at the
//   very end instead of all four after the kind 3 (one of them always reached the base: no three stars).
// - Level 8 (level_0_7): wave 1 5 steps slower, wave 2 4 steps slower, wave 3 4 steps slower.
// - Level 9 (level_0_8): every interval 3 steps slower; then wave 1 4 steps faster again (4.5 s to 3 s). With the
//   pressure up front the planner builds sooner and wins every seed (it lost one of the six check seeds), and
//   three-stars few of them (8 % instead of 38 %), as a pack's closing level should be. Then wave 1 3 steps faster (3 s
//   to 2.25 s), its kind 5 last and its kind 1 in the kind 5's place: once the planner sold a capped laser for a
//   stronger kind as soon as its gold had nothing left to wait for, it three-starred 42 % of the seeds; now about a
//   tenth (11 of 100 seeds, every one of them won).

#include "levels/BWLevelPackData.h"

using namespace bwcampaign;

std::vector<BWLevelData> levelPack1Data() {
    std::vector<BWLevelData> levels;
    levels.reserve(10);

    // Level 1 (level_0_0): Tutorial: three short waves of kind 0 and kind 1. 60 gold buys one laser; the second one
    // is paid by the first kills. Tight for its money: the two kind 1 ships of wave 2 outlast a lone level-1 laser.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 1.1/1.2 (60
    // gold) 0.89; 1.3/1.0 (75 gold) 0.84; 2.3/2.2 (100 gold) 1.01.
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

    // Level 2 (level_0_1): A single kind 0 scout, then scouts 7 s apart while the 50 gold for the laser upgrade
    // comes in; a few kind 1 and one kind 2 (20 health) close the last wave.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 0.4/1.2 (60
    // gold) 0.30; 1.2/1.1 (65 gold) 0.64; 2.5/2.8 (130 gold) 0.71.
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

    // Level 3 (level_0_2): 110 gold, two slots, plasma up to level 2. Scouts and high-flying kind 3 come closer each
    // wave (3 s to 2 s) and the fourth wave is a 24-ship stream with the level's only kind 2.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 2.1/2.3
    // (110 gold) 0.91; 2.5/3.0 (139 gold) 0.85; 2.6/3.8 (198 gold) 0.69; 4.4/4.0 (274 gold) 0.80.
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

    // Level 4 (level_0_3): Only 40 gold but a torpedo on slot 2. The torpedo takes the slow kind 1 ships of wave 1;
    // the lasers bought from the first kills take the kind 0 and kind 3 streams of waves 2 and 3.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 2.9/2.4 (40
    // gold) 1.06; 2.6/3.3 (110 gold) 0.69; 4.4/4.7 (240 gold) 0.85.
    levels.push_back(BWLevelData{
        .money = 40,
        .freeSlots = 3,
        .turretLimits = {2, 2, 1, 0, 0, 0},
        .turretsAtStart = {{kTorpedo, 2, 1}},
        .notices = {{kTorpedo, 1}},
        .waves =
            {
                wave({
                    {0, 2.75, joinEnemies({repeatEnemy(1, 2), repeatEnemy(0, 4), repeatEnemy(1, 3)})},
                }),
                wave({
                    {0, 2, repeatEnemy(3, 5)},
                    {5, 2.75, joinEnemies({repeatEnemy(1, 3), repeatEnemy(0, 2)})},
                    {7, 2.25, joinEnemies({{2}, repeatEnemy(1, 2), {0, 1}})},
                }),
                wave({
                    {0, 1.25, joinEnemies({repeatEnemy(0, 6), repeatEnemy(3, 6)})},
                    {10, 2, joinEnemies({repeatEnemy(1, 4), {2}, repeatEnemy(1, 2), {0}})},
                }),
            },
    });

    // Level 5 (level_0_4): First kind 4 (40 health, 40 base damage): two of them close the level 7 s apart with a
    // kind 2 between them. By then the player needs three level-2 turrets; one that leaks a kind 4 loses most of the
    // base.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 2.0/2.1 (80
    // gold) 0.95; 2.9/3.1 (143 gold) 0.85; 3.7/4.3 (243 gold) 0.75.
    levels.push_back(BWLevelData{
        .money = 80,
        .freeSlots = 3,
        .turretLimits = {2, 2, 1, 0, 0, 0},
        .turretsAtStart = {},
        .notices = {},
        .waves =
            {
                wave({
                    {0, 4.5, joinEnemies({repeatEnemy(0, 3), repeatEnemy(3, 4), repeatEnemy(1, 2)})},
                }),
                wave({
                    {0, 2.25, joinEnemies({repeatEnemy(3, 5), repeatEnemy(0, 3)})},
                    {10, 3, {1, 0, 1, 0, 2}},
                }),
                wave({
                    {0, 1, joinEnemies({repeatEnemy(0, 4), repeatEnemy(3, 4)})},
                    {6, 2.75, joinEnemies({repeatEnemy(2, 3), repeatEnemy(1, 2)})},
                    {10, 6, {4, 2, 4}},
                }),
            },
    });

    // Level 6 (level_0_5): Beam offered. Streams tighten to 1.2 s and 1.57 s, and three kind 4 fly in the last wave,
    // two of them in its last subwave, so single-target damage has to be high when it arrives.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 1.8/2.2
    // (100 gold) 0.73; 3.4/3.1 (144 gold) 0.92; 5.2/4.3 (242 gold) 1.13.
    levels.push_back(BWLevelData{
        .money = 100,
        .freeSlots = 3,
        .turretLimits = {2, 2, 1, 1, 0, 0},
        .turretsAtStart = {},
        .notices = {{kBeam, 1}},
        .waves =
            {
                wave({
                    {0, 3, joinEnemies({repeatEnemy(0, 3), repeatEnemy(3, 2), {0, 1}})},
                }),
                wave({
                    {0, 1.57, joinEnemies({repeatEnemy(3, 4), repeatEnemy(0, 4)})},
                    {8, 3.75, joinEnemies({{1, 2}, repeatEnemy(1, 2)})},
                }),
                wave({
                    {0, 1, joinEnemies({repeatEnemy(0, 5), {3, 4}, repeatEnemy(3, 3)})},
                    {8, 2.75, joinEnemies({repeatEnemy(1, 4), {2}, repeatEnemy(0, 2)})},
                    {10, 4.5, {4, 1, 4, 0, 2}},
                }),
            },
    });

    // Level 7 (level_0_6): Four free slots and a 30-ship opening wave at 1.75 s: the slots must be filled early, and
    // a kind 4 leads the last subwave.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 4.0/2.2
    // (100 gold) 1.07; 3.9/5.4 (286 gold) 0.64; 3.6/7.2 (441 gold) 0.48.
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
                     joinEnemies({repeatEnemy(0, 12), repeatEnemy(3, 8), repeatEnemy(1, 2), repeatEnemy(0, 6),
                                  repeatEnemy(1, 2)})},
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

    // Level 8 (level_0_7): No free slot, 50 gold, a flak on slot 3 and a laser on slot 1. Wave 1 opens with a tight
    // scout cluster for the flak; every further turret costs a slot (75) first. Kind 5 (15 health, 0.4 resistance to
    // the guns) appears, and three kind 4 come in the last subwave.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 3.4/3.2 (50
    // gold) 1.07; 5.1/3.4 (149 gold) 1.14; 6.1/4.7 (267 gold) 0.96.
    levels.push_back(BWLevelData{
        .money = 50,
        .freeSlots = 0,
        .turretLimits = {2, 2, 1, 1, 1, 0},
        .turretsAtStart = {{kFlak, 3, 1}, {kLaser, 1, 1}},
        .notices = {{kFlak, 1}},
        .waves =
            {
                wave({
                    {0, 2.25, joinEnemies({repeatEnemy(0, 5), {1, 0}})},
                    {10, 5, {1, 3, 1, 3, 1, 5}},
                }),
                wave({
                    {0, 3.5, joinEnemies({repeatEnemy(3, 3), {5, 2, 1, 3, 5, 2, 1}})},
                }),
                wave({
                    {0, 2.75, joinEnemies({repeatEnemy(2, 2), repeatEnemy(1, 2), {5, 1, 2}})},
                    {10, 4, joinEnemies({{4}, repeatEnemy(3, 2), {5, 3, 4, 0, 4}})},
                }),
            },
    });

    // Level 9 (level_0_8): Torpedo 2 on slot 4 and torpedo upgrades to level 2. Kinds 0 to 5 mixed; the 25-ship last
    // wave carries four kind 4 and two kind 5 at 2 s.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 3.9/3.9
    // (100 gold) 0.87; 5.7/5.5 (180 gold) 0.82; 9.3/7.2 (353 gold) 1.05.
    levels.push_back(BWLevelData{
        .money = 100,
        .freeSlots = 4,
        .turretLimits = {2, 2, 2, 1, 1, 0},
        .turretsAtStart = {{kTorpedo, 4, 2}},
        .notices = {{kTorpedo, 2}},
        .waves =
            {
                wave({
                    {0, 2.25, joinEnemies({{2, 0, 2, 1}, repeatEnemy(0, 2), {5}})},
                }),
                wave({
                    {0, 2.2, joinEnemies({repeatEnemy(0, 4), repeatEnemy(3, 4)})},
                    {7, 5, {4, 1, 2, 1}},
                    {10, 4, joinEnemies({{5}, repeatEnemy(1, 2), {5, 0}})},
                }),
                wave({
                    {0, 2.25,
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

    // Level 10 (level_0_9): Finale: 300 gold and five slots. A 30-ship wave at 1 s, kind 6 (75 health, 100 base
    // damage: one reaching the base ends the level) four times, and the boss in the last subwave. Lasers and plasma
    // alone fall short in waves 2 and 3; flak and beam, which ignore resistances, with torpedoes hold.
    //
    // Waves (peak hp/s / dps the gold at the wave's start buys, pressure once the wave's own kills pay): 5.4/6.0
    // (300 gold) 0.77; 8.3/7.6 (464 gold) 0.94; 9.4/8.8 (832 gold) 1.05; 7.0/9.9 (1062 gold) 0.71; 9.6/9.6 (1212
    // gold) 1.00.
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
