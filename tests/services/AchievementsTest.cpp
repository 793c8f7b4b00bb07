// The fifty achievements must sit on the player profile's ladders: the index
// the profile reports for a counter crossing a step is the achievement whose
// goal is that step, and its description says so.
#include "Achievements.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using services::AchievementCounter;

namespace {

// Checks the achievement catalogue against a hand-written table of ladders, where a ladder is one
// counter, the index of its first achievement and its goals in rising order. The first test walks
// the table and looks up the achievement at each index. The other two walk the catalogue itself
// and check its texts, with wordOf supplying the word a counter's descriptions must contain. The
// tests share nothing but the constant table, so their order does not matter.
struct Ladder {
    AchievementCounter counter;
    int firstIndex;
    std::vector<int> goals;
};

// The steps at which the profile reports, ladder by ladder.
const std::vector<Ladder> kLadders = {
    {AchievementCounter::ShipsDestroyed, 0, {1, 10, 50, 100, 250, 500, 1000}},
    {AchievementCounter::ByLaser, 7, {1, 10, 25, 50, 125, 250, 500}},
    {AchievementCounter::ByPlasma, 14, {1, 10, 25, 50, 125, 250, 500}},
    {AchievementCounter::ByTorpedo, 21, {1, 10, 25, 50, 125, 250, 500}},
    {AchievementCounter::ByMeteor, 28, {1, 10, 25, 50, 125, 250, 500}},
    {AchievementCounter::ByMines, 35, {1, 10, 25, 50, 125, 250, 500}},
    {AchievementCounter::ThreeStarLevels, 42, {1, 5, 10, 15, 20}},
    {AchievementCounter::SurvivalMinutes, 47, {5, 10, 20}},
};

// The index is the ladder's first index plus the step: ByLaser starts at 7, so its step 3 is index
// 10 with goal 50. The rows add up to 6 * 7 + 5 + 3 = 50, which must equal the catalogue's size,
// so an achievement added without a row here fails the test.
TEST(AchievementsTest, EveryIndexSitsOnItsLadderStep) {
    int covered = 0;
    for (const Ladder& ladder : kLadders) {
        for (std::size_t step = 0; step < ladder.goals.size(); ++step) {
            int index = ladder.firstIndex + static_cast<int>(step);
            SCOPED_TRACE("index " + std::to_string(index));
            const services::Achievement* a = services::findAchievement(index);
            // Stops the test here on a miss, because the next lines read through the pointer.
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->index, index);
            EXPECT_EQ(a->counter, ladder.counter);
            EXPECT_EQ(a->goal, ladder.goals[step]);
            ++covered;
        }
    }
    EXPECT_EQ(covered, services::kAchievementCount) << "the ladders cover every achievement";
    // The two indexes just outside the range must give null, not a neighbouring entry.
    EXPECT_EQ(services::findAchievement(-1), nullptr);
    EXPECT_EQ(services::findAchievement(services::kAchievementCount), nullptr);
}

// What each ladder's descriptions must speak of (a copied line shows here).
const char* wordOf(AchievementCounter counter) {
    switch (counter) {
        case AchievementCounter::ShipsDestroyed:
            return "pirate ship";
        case AchievementCounter::ByLaser:
            return "laser";
        case AchievementCounter::ByPlasma:
            return "plasma";
        case AchievementCounter::ByTorpedo:
            return "torpedo";
        case AchievementCounter::ByMeteor:
            return "meteor";
        case AchievementCounter::ByMines:
            return "mine";
        case AchievementCounter::ThreeStarLevels:
            return "three stars";
        case AchievementCounter::SurvivalMinutes:
            return "minutes in survival";
    }
    // Reached for a counter the switch does not list, whose descriptions then fail the word check.
    return "?";
}

TEST(AchievementsTest, DescriptionsNameTheirGoal) {
    for (const services::Achievement& a : services::achievementCatalog()) {
        SCOPED_TRACE(a.name);
        std::string text = a.description;
        EXPECT_NE(text.find(wordOf(a.counter)), std::string::npos) << text;
        // A weapon ladder may not mention another weapon, and the remaining ladders may mention
        // none of the five.
        for (AchievementCounter other :
             {AchievementCounter::ByLaser, AchievementCounter::ByPlasma, AchievementCounter::ByTorpedo,
              AchievementCounter::ByMeteor, AchievementCounter::ByMines}) {
            if (other != a.counter) {
                EXPECT_EQ(text.find(wordOf(other)), std::string::npos) << text;
            }
        }
        if (a.goal == 1) {
            // "your first", "a laser", "a campaign level": no number at all.
            EXPECT_EQ(text.find_first_of("0123456789"), std::string::npos) << text;
        } else {
            std::string number = std::to_string(a.goal);
            // The spaces on both sides keep goal 10 from being found inside 100.
            std::size_t at = text.find(" " + number + " ");
            ASSERT_NE(at, std::string::npos) << text;
            // The search starts at the space behind the goal, so a second number later in the text
            // is reported.
            EXPECT_EQ(text.find_first_of("0123456789", at + number.size() + 1), std::string::npos) << text;
        }
    }
}

TEST(AchievementsTest, NamesAreUniqueAndTextsComplete) {
    std::set<std::string> names;
    for (const services::Achievement& a : services::achievementCatalog()) {
        // insert() reports false in second when the name is already in the set.
        EXPECT_TRUE(names.insert(a.name).second) << a.name;
        std::string description = a.description;
        // back() on an empty string is undefined, so an empty description must end the test first.
        ASSERT_FALSE(description.empty());
        EXPECT_EQ(description.back(), '.') << description;
    }
}

}  // namespace
