/*
 * Holds the fixed table of achievements and hands it out whole or one row at a time. A row ties an
 * index to its texts, to a player counter and to the value of that counter which earns it. Rows
 * are found by position rather than by search, so their order is part of what callers rely on. The
 * table is constant and lives as long as the program, so the references and pointers given out
 * stay valid and are not to be freed. Nothing here counts progress or awards anything.
 */
#include "Achievements.h"

namespace services {

namespace {

using C = AchievementCounter;

// Row n must carry index n: findAchievement goes straight to the position and does not compare the
// field. Moving a row also changes which deployment identifier it gets, since the settings use the
// same number: row 7 belongs to the key achievement.7. Rows of one counter stand together with
// rising goals, so a ByLaser count of 60 reaches rows 7 to 10 (1, 10, 25, 50) and not yet row 11
// (125). The descriptions spell out the goals, so the two must change together. A row too many
// does not compile, but one too few leaves a zeroed last row with null texts.
constexpr std::array<Achievement, kAchievementCount> kCatalog{{
    // Ships destroyed with any weapon.
    {0, "First Catch", "Destroy your first pirate ship.", C::ShipsDestroyed, 1},
    {1, "Reef Guard", "Destroy 10 pirate ships.", C::ShipsDestroyed, 10},
    {2, "Tide Breaker", "Destroy 50 pirate ships.", C::ShipsDestroyed, 50},
    {3, "Hull Crusher", "Destroy 100 pirate ships.", C::ShipsDestroyed, 100},
    {4, "Scourge of the Deep", "Destroy 250 pirate ships.", C::ShipsDestroyed, 250},
    {5, "Abyssal Warden", "Destroy 500 pirate ships.", C::ShipsDestroyed, 500},
    {6, "Legend of the Brinewall", "Destroy 1000 pirate ships.", C::ShipsDestroyed, 1000},
    // Laser turrets.
    {7, "First Light", "Destroy a pirate ship with a laser.", C::ByLaser, 1},
    {8, "Red Line", "Destroy 10 pirate ships with lasers.", C::ByLaser, 10},
    {9, "Steady Hand", "Destroy 25 pirate ships with lasers.", C::ByLaser, 25},
    {10, "Cutting Edge", "Destroy 50 pirate ships with lasers.", C::ByLaser, 50},
    {11, "Light Lancer", "Destroy 125 pirate ships with lasers.", C::ByLaser, 125},
    {12, "Searing Depths", "Destroy 250 pirate ships with lasers.", C::ByLaser, 250},
    {13, "Lord of Light", "Destroy 500 pirate ships with lasers.", C::ByLaser, 500},
    // Plasma turrets.
    {14, "Hot Water", "Destroy a pirate ship with plasma.", C::ByPlasma, 1},
    {15, "Boiling Point", "Destroy 10 pirate ships with plasma.", C::ByPlasma, 10},
    {16, "Plasma Bloom", "Destroy 25 pirate ships with plasma.", C::ByPlasma, 25},
    {17, "Star in a Bottle", "Destroy 50 pirate ships with plasma.", C::ByPlasma, 50},
    {18, "Ion Storm", "Destroy 125 pirate ships with plasma.", C::ByPlasma, 125},
    {19, "Sun Beneath the Sea", "Destroy 250 pirate ships with plasma.", C::ByPlasma, 250},
    {20, "Plasma Sovereign", "Destroy 500 pirate ships with plasma.", C::ByPlasma, 500},
    // Torpedo turrets.
    {21, "Fire One", "Destroy a pirate ship with a torpedo.", C::ByTorpedo, 1},
    {22, "Wake Trail", "Destroy 10 pirate ships with torpedoes.", C::ByTorpedo, 10},
    {23, "Homing Instinct", "Destroy 25 pirate ships with torpedoes.", C::ByTorpedo, 25},
    {24, "Torpedo Ace", "Destroy 50 pirate ships with torpedoes.", C::ByTorpedo, 50},
    {25, "Full Spread", "Destroy 125 pirate ships with torpedoes.", C::ByTorpedo, 125},
    {26, "Silent Hunter", "Destroy 250 pirate ships with torpedoes.", C::ByTorpedo, 250},
    {27, "Torpedo Admiral", "Destroy 500 pirate ships with torpedoes.", C::ByTorpedo, 500},
    // Meteor strikes.
    {28, "Falling Star", "Destroy a pirate ship with a meteor strike.", C::ByMeteor, 1},
    {29, "Stone Rain", "Destroy 10 pirate ships with meteor strikes.", C::ByMeteor, 10},
    {30, "Impact Crater", "Destroy 25 pirate ships with meteor strikes.", C::ByMeteor, 25},
    {31, "Sky Hammer", "Destroy 50 pirate ships with meteor strikes.", C::ByMeteor, 50},
    {32, "The Heavens Fall", "Destroy 125 pirate ships with meteor strikes.", C::ByMeteor, 125},
    {33, "Extinction Event", "Destroy 250 pirate ships with meteor strikes.", C::ByMeteor, 250},
    {34, "Meteor Master", "Destroy 500 pirate ships with meteor strikes.", C::ByMeteor, 500},
    // Mines.
    {35, "Tripwire", "Destroy a pirate ship with a mine.", C::ByMines, 1},
    {36, "Minefield", "Destroy 10 pirate ships with mines.", C::ByMines, 10},
    {37, "Hidden Teeth", "Destroy 25 pirate ships with mines.", C::ByMines, 25},
    {38, "Sea Urchin", "Destroy 50 pirate ships with mines.", C::ByMines, 50},
    {39, "Floating Doom", "Destroy 125 pirate ships with mines.", C::ByMines, 125},
    {40, "No Safe Passage", "Destroy 250 pirate ships with mines.", C::ByMines, 250},
    {41, "Mine Lord", "Destroy 500 pirate ships with mines.", C::ByMines, 500},
    // Campaign levels won with three stars.
    {42, "Starfish", "Win a campaign level with three stars.", C::ThreeStarLevels, 1},
    {43, "String of Pearls", "Win 5 campaign levels with three stars.", C::ThreeStarLevels, 5},
    {44, "Treasure Trove", "Win 10 campaign levels with three stars.", C::ThreeStarLevels, 10},
    {45, "Sea of Stars", "Win 15 campaign levels with three stars.", C::ThreeStarLevels, 15},
    {46, "Flawless Admiral", "Win 20 campaign levels with three stars.", C::ThreeStarLevels, 20},
    // Survival mode.
    {47, "Holding Breath", "Hold out for 5 minutes in survival mode.", C::SurvivalMinutes, 5},
    {48, "Deep Endurance", "Hold out for 10 minutes in survival mode.", C::SurvivalMinutes, 10},
    {49, "Unsinkable", "Hold out for 20 minutes in survival mode.", C::SurvivalMinutes, 20},
}};

}  // namespace

// Gives a reference, so no rows are copied, and walking the array visits the achievements in index
// order.
const std::array<Achievement, kAchievementCount>& achievementCatalog() {
    return kCatalog;
}

// Returns a pointer so that a bad index has an answer of its own; callers must test for null
// before using the row.
const Achievement* findAchievement(int index) {
    // The count is an exclusive bound: 49 passes, while 50 and -1 give null. The test has to come
    // before the cast below, which would turn -1 into a huge position.
    if (index < 0 || index >= kAchievementCount) {
        return nullptr;
    }
    // The index is within 0 to 49 here, so the cast keeps its value: 7 gives the row "First
    // Light".
    return &kCatalog[static_cast<std::size_t>(index)];
}

}  // namespace services
