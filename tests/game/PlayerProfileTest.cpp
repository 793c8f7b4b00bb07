// The player profile: level statuses and best scores, stocks, the level gold,
// the achievement ladders, a new campaign, and progress kept across restarts.
#include "EngineFixture.h"
#include "GameTestSupport.h"
#include "Services.h"
#include "engine/KeyValueStore.h"
#include "levels/BWLevelsHelper.h"
#include "progress/BWPlayerInfo.h"
#include "progress/asdfefdfeadfe.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using engine::KeyValueStore;
using Status = BWLevelInfo::LevelStatus;
namespace fs = std::filesystem;

namespace {

// The campaign has 3 packs of 10 levels. Flat lists of levels here run pack by pack, so a level's
// place is pack * 10 + level, from 0 to 29.
constexpr int kPacks = 3;
constexpr int kLevels = 10;

// Four characters a level: the pack, the level, the status digit and an underscore. The digits run
// from 0 for locked over 1 for open to 4 for three stars, so "001_" is the first level open and
// "010_" the second one locked. The status of the level at place n stands at n * 4 + 2, and 30
// levels make 120 characters.
const std::string kFreshLevels =
    "001_010_020_030_040_050_060_070_080_090_"
    "100_110_120_130_140_150_160_170_180_190_"
    "200_210_220_230_240_250_260_270_280_290_";

// Keeps the achievement indexes the facade hands to the host.
class AchievementHost : public game_test::QuietHost {
public:
    // In the order the reports came in, repeats included, so a test can compare both order and
    // count.
    std::vector<int> reported;
    void reportAchievement(int index, const std::string&, int percent) override {
        // An achievement is reported only when it is earned in full; partial progress would fail
        // here, in whichever test caused it.
        EXPECT_EQ(percent, 100);
        reported.push_back(index);
    }
};

// Read as binary so the search for names sees the bytes as they lie on disk. A file that cannot be
// opened gives an empty string, so the caller checks first that it exists.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test an empty store in its own folder, a facade with no memory of reports, and a
// profile loaded from that store. The profile and the store are singletons, so both setup and
// teardown have to drop them; otherwise one test's progress would leak into the next.
class PlayerProfileTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dataDir = test_support::freshTempPath("bw-profile");
        // A profile left by an earlier test goes first, and the load comes last, when the new
        // folder and the host are both in place.
        BWPlayerInfo::ReleaseInstance();
        KeyValueStore::setDataDirectory(dataDir.string());
        forgetReports();
        BWPlayerInfo::loadProfile();
    }
    void TearDown() override {
        // The profile goes before the store it saves to, and the folder after the store, which
        // flushes unsaved values as it closes and would otherwise write into a removed folder.
        BWPlayerInfo::ReleaseInstance();
        KeyValueStore::destroyInstance();
        services::shutdown();
        fs::remove_all(dataDir);
        EngineTest::TearDown();
    }

    // Looked up anew on each use, because a restart replaces the instance and a kept pointer would
    // dangle. Being static, it can also be called from the capture-free lambdas in the tables
    // below.
    static BWPlayerInfo* profile() { return BWPlayerInfo::instance(); }
    static KeyValueStore& store() { return KeyValueStore::instance(); }

    // A fresh facade: it reports each achievement once per run, so tests that
    // count the profile's own reports start from a facade that remembers none.
    void forgetReports() {
        services::shutdown();
        services::init(services::make_init_info(services::deployment()));
        // The host belongs to the old facade's setup and has to be installed again after init. Its
        // list is emptied last, so nothing from before this point is counted.
        services::install_host(&host);
        host.reported.clear();
    }
    // The achievements the profile reports while `action` runs.
    std::vector<int> reportsDuring(const std::function<void()>& action) {
        // Only the facade and the host's list are wiped; the profile keeps its counters, so the
        // action continues from the values set before it.
        forgetReports();
        action();
        return host.reported;
    }

    // As if the program stopped and started again: everything unsaved is
    // flushed by the store, then both are read back from the file.
    void restart() {
        // Counters that were never saved live in the profile alone and are lost here, as in a real
        // stop. The data directory is not set again: it outlasts the store's instance, so the new
        // store opens the same file.
        BWPlayerInfo::ReleaseInstance();
        KeyValueStore::destroyInstance();
        BWPlayerInfo::loadProfile();
    }

    // Reads through getLevelStatus rather than the string, in the same pack-by-pack order, so it
    // also covers profiles whose string is empty or damaged.
    std::vector<int> allStatuses() const {
        std::vector<int> statuses;
        for (int pack = 0; pack < kPacks; ++pack) {
            for (int level = 0; level < kLevels; ++level) {
                statuses.push_back(profile()->getLevelStatus(pack, level));
            }
        }
        return statuses;
    }
    // A reference, so a test can write its expectation in place: pack 1, level 4 is entry 14. The
    // position is not checked, so it must lie inside the campaign.
    static int& at(std::vector<int>& statuses, int pack, int level) { return statuses[pack * kLevels + level]; }

    // Best scores are plain integers in the store, one key for each level, such as
    // "level_1_4_maxScore". Tests use the key to plant or read a score without going through the
    // profile.
    static std::string scoreKey(int pack, int level) {
        return "level_" + std::to_string(pack) + "_" + std::to_string(level) + "_maxScore";
    }

    fs::path dataDir;
    // The facade holds a pointer to this member, so the teardown shuts the facade down while the
    // fixture still exists.
    AchievementHost host;
};

}  // namespace

// ---- level statuses ---------------------------------------------------------------------

TEST_F(PlayerProfileTest, AProfileThatNeverStartedACampaignHasEveryLevelLocked) {
    // No string has been written yet, and an absent status must read as locked rather than fail.
    // The three grant flags are false as well; they are what later tells a player who has begun a
    // campaign from one who has not.
    EXPECT_EQ(profile()->levelStatusString(), "");
    EXPECT_EQ(allStatuses(), std::vector<int>(kPacks * kLevels, Status::LOCKED));
    EXPECT_FALSE(BWPlayerInfo::freeMeteorsGained());
    EXPECT_FALSE(BWPlayerInfo::freeMinesGained());
    EXPECT_FALSE(BWPlayerInfo::freeHealthsGained());
}

TEST_F(PlayerProfileTest, ANewCampaignOpensOnlyTheFirstLevel) {
    profile()->newGame();
    EXPECT_EQ(profile()->levelStatusString(), kFreshLevels);
    EXPECT_EQ(profile()->levelStatusString().size(), 120u);
    std::vector<int> expected(kPacks * kLevels, Status::LOCKED);
    expected[0] = Status::OPEN;
    EXPECT_EQ(allStatuses(), expected);

    // The string lives in the store under its protected name.
    adf::asdfefdfeadfe stored;
    // Loads the value through the protecting class itself, so the check does not depend on the
    // profile's own reading. The buffer is sized from the loaded value, and a wrong length would
    // therefore show in the comparison too.
    stored.arlsdfefjfr(BWPlayerInfo::kLevelsKey);
    std::string text(stored.size(), '\0');
    stored.alsdfefjfr6(text.data(), false);
    EXPECT_EQ(text, kFreshLevels);
}

TEST_F(PlayerProfileTest, ALevelStatusIsWrittenAtItsOwnPlaceAndReadBack) {
    // The rows include the first and last level of a pack and the last of the campaign. The final
    // row puts a won level back to locked: setLevelStatus writes what it is given, and keeping the
    // better result is the business of saveGame.
    struct Case {
        int pack, level;
        Status status;
    } cases[] = {
        {0, 0, Status::THREE_STARS}, {0, 1, Status::OPEN},        {0, 9, Status::ONE_STAR}, {1, 0, Status::TWO_STARS},
        {1, 5, Status::OPEN},        {2, 9, Status::THREE_STARS}, {2, 3, Status::ONE_STAR}, {0, 0, Status::LOCKED},
    };
    profile()->newGame();
    std::vector<int> expected = allStatuses();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pack " << c.pack << " level " << c.level << " status " << c.status);
        profile()->setLevelStatus(c.status, c.pack, c.level, false);
        // The expectation builds up over the rows, so each pass also proves that the earlier
        // writes stayed and no neighbour moved.
        at(expected, c.pack, c.level) = c.status;
        EXPECT_EQ(allStatuses(), expected);
        const std::string text = profile()->levelStatusString();
        ASSERT_EQ(text.size(), 120u);
        // Pack 1, level 5 gives (10 + 5) * 4 = 60, and with the status open the four characters
        // there are "151_".
        const std::size_t group = (c.pack * kLevels + c.level) * 4;
        EXPECT_EQ(text.substr(group, 4),
                  std::to_string(c.pack) + std::to_string(c.level) + std::to_string(static_cast<int>(c.status)) + "_");
    }
}

TEST_F(PlayerProfileTest, PositionsOutsideTheCampaignReadLockedAndAreNeverWritten) {
    profile()->newGame();
    // Without a range check on the level itself, level 10 of pack 0 would land on place 10, which
    // is the first level of pack 1. Pack 3 starts at character 120, just past the end of the
    // string.
    EXPECT_EQ(profile()->getLevelStatus(-1, 0), Status::LOCKED);
    EXPECT_EQ(profile()->getLevelStatus(0, 10), Status::LOCKED);
    EXPECT_EQ(profile()->getLevelStatus(3, 0), Status::LOCKED);
    profile()->setLevelStatus(Status::THREE_STARS, 3, 0, true);
    profile()->setLevelStatus(Status::THREE_STARS, 0, 10, true);
    EXPECT_EQ(profile()->levelStatusString(), kFreshLevels);
}

// ---- saving a won level ---------------------------------------------------------------

TEST_F(PlayerProfileTest, AWinKeepsTheBetterStatusAndTheHigherScore) {
    // Status and score are kept independently of each other. In the third row a one-star level
    // with 300 is won with three stars and only 200: the status rises, the best score stays 300,
    // and the three-star counter goes up by one. The counter moves only when a level gets three
    // stars for the first time.
    struct Case {
        Status before;
        int scoreBefore;
        Status won;
        int score;
        Status after;
        int scoreAfter;
        int threeStarRaise;
    } cases[] = {
        {Status::OPEN, 0, Status::ONE_STAR, 500, Status::ONE_STAR, 500, 0},
        {Status::OPEN, 0, Status::THREE_STARS, 800, Status::THREE_STARS, 800, 1},
        {Status::ONE_STAR, 300, Status::THREE_STARS, 200, Status::THREE_STARS, 300, 1},
        {Status::ONE_STAR, 300, Status::TWO_STARS, 350, Status::TWO_STARS, 350, 0},
        {Status::THREE_STARS, 900, Status::TWO_STARS, 400, Status::THREE_STARS, 900, 0},
        {Status::THREE_STARS, 900, Status::THREE_STARS, 950, Status::THREE_STARS, 950, 0},
        {Status::TWO_STARS, 600, Status::ONE_STAR, 600, Status::TWO_STARS, 600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.before << " winning " << c.won << " with " << c.score);
        profile()->newGame();
        // The counter survives a new campaign, so it is put back to 3 for each row; starting above
        // zero shows that the win adds to it instead of setting it.
        profile()->achievement3StarLevels(3);
        profile()->setLevelStatus(c.before, 0, 3, false);
        // The old best score is planted directly, so the row does not depend on an earlier
        // saveGame being right.
        store().setInteger(scoreKey(0, 3), c.scoreBefore);

        profile()->saveGame(0, 3, c.won, c.score);

        EXPECT_EQ(profile()->getLevelStatus(0, 3), c.after);
        EXPECT_EQ(store().getInteger(scoreKey(0, 3)), c.scoreAfter);
        EXPECT_EQ(profile()->achievement3StarLevels(), 3 + c.threeStarRaise);
        // Planting the old values left unsaved changes behind, so this passes only if saveGame
        // flushed the store.
        EXPECT_FALSE(store().hasUnsavedChanges());
    }
}

TEST_F(PlayerProfileTest, AWinOpensTheNextLevelOrTheNextPack) {
    struct Case {
        int pack, level;
        Status nextBefore;  // of the level that follows in the same pack, when there is one
        // The places a win should change from locked to open. The list is empty when the next
        // level was already reached or there is none.
        std::vector<std::pair<int, int>> opened;
    } cases[] = {
        {0, 0, Status::LOCKED, {{0, 1}}},
        {0, 3, Status::LOCKED, {{0, 4}}},
        {1, 8, Status::LOCKED, {{1, 9}}},
        {0, 3, Status::TWO_STARS, {}},  // a replay opens nothing new, not even the next pack
        {0, 9, Status::LOCKED, {{1, 0}}},
        {1, 9, Status::LOCKED, {{2, 0}}},
        {2, 9, Status::LOCKED, {}},  // the end of the campaign
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "winning pack " << c.pack << " level " << c.level);
        profile()->newGame();
        profile()->setLevelStatus(Status::OPEN, c.pack, c.level, false);
        // The last level of a pack has no follower in the same pack, so nextBefore is not used for
        // it.
        if (c.level + 1 < kLevels) {
            profile()->setLevelStatus(c.nextBefore, c.pack, c.level + 1, false);
        }
        // Taken after the setup and before the win, so anything saveGame changes beyond the won
        // level and the opened ones makes the lists differ.
        std::vector<int> expected = allStatuses();
        at(expected, c.pack, c.level) = Status::ONE_STAR;
        for (auto [pack, level] : c.opened) {
            at(expected, pack, level) = Status::OPEN;
        }

        profile()->saveGame(c.pack, c.level, Status::ONE_STAR, 100);

        EXPECT_EQ(allStatuses(), expected);
    }
}

TEST_F(PlayerProfileTest, AWinDoesNotReopenANextPackAlreadyPlayed) {
    profile()->newGame();
    // The first level of the next pack is opened only if it is still locked. If saveGame wrote
    // open regardless, the two stars set here would be lost by replaying the last level of pack 0.
    profile()->setLevelStatus(Status::TWO_STARS, 1, 0, false);
    profile()->saveGame(0, 9, Status::ONE_STAR, 10);
    EXPECT_EQ(profile()->getLevelStatus(1, 0), Status::TWO_STARS);
}

TEST_F(PlayerProfileTest, AWinStoresTheCountersAndEverythingItChangedAtOnce) {
    profile()->newGame();
    // These calls only change the profile in memory; it is saveGame that must carry the counters
    // into the store along with the level.
    profile()->achievementShipsDestroyed(12);
    profile()->achievementShipsDestroyedByLaser(4);
    profile()->saveGame(0, 0, Status::THREE_STARS, 777);

    EXPECT_FALSE(store().hasUnsavedChanges());
    EXPECT_EQ(store().getInteger(BWPlayerInfo::kShipsDestroyedKey), 12);
    EXPECT_EQ(store().getInteger(BWPlayerInfo::kShipsByLaserKey), 4);
    EXPECT_EQ(store().getInteger(BWPlayerInfo::k3StarLevelsKey), 1);

    // Even without the level's final save, a restart finds the win.
    restart();
    EXPECT_EQ(profile()->getLevelStatus(0, 0), Status::THREE_STARS);
    EXPECT_EQ(profile()->getLevelStatus(0, 1), Status::OPEN);
    EXPECT_EQ(profile()->achievement3StarLevels(), 1);
    EXPECT_EQ(profile()->achievementShipsDestroyed(), 12);
    // The total is added up from the scores in the store, so finding 777 here shows the score came
    // back from the file and not just the status.
    EXPECT_EQ(profile()->getScoreTotal(), 777);
}

TEST_F(PlayerProfileTest, TheTotalScoreCountsEveryCampaignLevelOnce) {
    profile()->newGame();
    // One bit per level: a level missed or counted twice shows in the sum.
    int expected = 0;
    for (int pack = 0; pack < kPacks; ++pack) {
        for (int level = 0; level < kLevels; ++level) {
            // Place 0 scores 1, place 1 scores 2, and the last, place 29, scores 2 to the power
            // 29. The sum is 2 to the power 30 less 1, which still fits an int.
            const int score = 1 << (pack * kLevels + level);
            profile()->saveGame(pack, level, Status::ONE_STAR, score);
            expected += score;
        }
    }
    // Two scores that must stay out of the total: one that belongs to no campaign level and one
    // for a pack beyond the last. Either one would raise the sum by 5000.
    store().setInteger("freeMode_maxScore", 5000);
    store().setInteger(scoreKey(3, 0), 5000);
    EXPECT_EQ(profile()->getScoreTotal(), expected);
    EXPECT_EQ(expected, (1 << 30) - 1);
}

// ---- a new campaign ------------------------------------------------------------------------

TEST_F(PlayerProfileTest, ANewCampaignGrantsTheStartingStocksButKeepsLargerOnes) {
    // The grant is a floor for each stock on its own, 1 meteor, 2 mines and 1 repair, not an
    // addition. With 0, 1 and 0 in stock the mines rise to 2, not 3; with 5 meteors the 5 stay and
    // only the other two are filled.
    struct Case {
        int meteors, mines, healths;
        int meteorsAfter, minesAfter, healthsAfter;
    } cases[] = {
        {0, 0, 0, 1, 2, 1}, {5, 0, 0, 5, 2, 1}, {0, 1, 0, 1, 2, 1}, {2, 3, 4, 2, 3, 4}, {1, 2, 1, 1, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stocks " << c.meteors << " " << c.mines << " " << c.healths);
        profile()->meteors(c.meteors);
        profile()->mines(c.mines);
        profile()->healths(c.healths);
        // From the second row on the grant flags are already set, yet the stocks are still filled
        // up: the grant goes by what is in stock, not by the flags.
        profile()->newGame();
        EXPECT_EQ(profile()->meteors(), c.meteorsAfter);
        EXPECT_EQ(profile()->mines(), c.minesAfter);
        EXPECT_EQ(profile()->healths(), c.healthsAfter);
        EXPECT_TRUE(BWPlayerInfo::freeMeteorsGained());
        EXPECT_TRUE(BWPlayerInfo::freeMinesGained());
        EXPECT_TRUE(BWPlayerInfo::freeHealthsGained());
    }
}

TEST_F(PlayerProfileTest, ANewCampaignClearsLevelsAndScoresButKeepsCountersAndTheRecord) {
    profile()->newGame();
    profile()->saveGame(0, 0, Status::THREE_STARS, 400);
    profile()->saveGame(1, 4, Status::TWO_STARS, 300);
    profile()->packIndex(2);
    profile()->freeModeRecord(9);
    // Set in memory only. The new campaign must neither reset it nor load an older value over it.
    profile()->achievementShipsDestroyed(70);
    profile()->achievementFreeModeSurvive(6);

    profile()->newGame();

    EXPECT_EQ(profile()->levelStatusString(), kFreshLevels);
    EXPECT_EQ(profile()->getScoreTotal(), 0);
    // The default of -1 tells a score stored as 0 from a missing key: a new campaign writes zeros
    // and does not remove the entries.
    EXPECT_EQ(store().getInteger(scoreKey(1, 4), -1), 0);
    EXPECT_EQ(BWPlayerInfo::packIndex(), 0);
    EXPECT_EQ(BWPlayerInfo::freeModeRecord(), 9);
    EXPECT_EQ(profile()->achievementShipsDestroyed(), 70);
    EXPECT_EQ(profile()->achievement3StarLevels(), 1);
    EXPECT_EQ(profile()->achievementFreeModeSurvive(), 6);
    EXPECT_FALSE(store().hasUnsavedChanges());
}

// ---- gold and stocks ---------------------------------------------------------------------------

TEST_F(PlayerProfileTest, LevelGoldGrowsShrinksNeverGoesBelowZeroAndIsNeverStored) {
    // The steps build on each other, so their order matters: 150 + 35 = 185, less 100 is 85, less
    // 85 is 0. Taking 10 more leaves 0, and the refund then gives 60; a debt carried along would
    // give 50.
    struct Step {
        const char* what;
        std::function<void()> apply;
        int gold;
    } steps[] = {
        {"start", [] { profile()->setMoney(150); }, 150},
        {"reward", [] { profile()->addMoney(35); }, 185},
        {"purchase", [] { profile()->removeMoney(100); }, 85},
        {"all of it", [] { profile()->removeMoney(85); }, 0},
        {"more than there is", [] { profile()->removeMoney(10); }, 0},
        {"refund", [] { profile()->addMoney(60); }, 60},
        {"next level", [] { profile()->setMoney(0); }, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply();
        EXPECT_EQ(profile()->moneyTotal(), step.gold);
    }
    // Gold belongs to the level being played. No change may even be pending in the store, and
    // since nothing was flushed, the file has not been created.
    EXPECT_FALSE(store().hasUnsavedChanges());
    EXPECT_FALSE(fs::exists(dataDir / KeyValueStore::kFileName));
}

TEST_F(PlayerProfileTest, TheGoldAffordsAPriceUpToItsLastCoin) {
    profile()->setMoney(100);
    // The price may equal the gold exactly, and a price of 0 is affordable with nothing in hand.
    EXPECT_TRUE(profile()->canAfford(100));
    EXPECT_FALSE(profile()->canAfford(101));
    profile()->setMoney(0);
    EXPECT_TRUE(profile()->canAfford(0));
}

TEST_F(PlayerProfileTest, EachStockIsStoredProtectedUnderItsOwnNameAndFlushed) {
    // The setter and the getter share one name; the type of the member pointer in each field picks
    // the right overload, which is why the rows can name the same function twice.
    struct Case {
        const char* key;
        void (BWPlayerInfo::*set)(int);
        int (BWPlayerInfo::*get)() const;
    } cases[] = {
        {BWPlayerInfo::kMeteorsKey, &BWPlayerInfo::meteors, &BWPlayerInfo::meteors},
        {BWPlayerInfo::kMinesKey, &BWPlayerInfo::mines, &BWPlayerInfo::mines},
        {BWPlayerInfo::kHealthsKey, &BWPlayerInfo::healths, &BWPlayerInfo::healths},
    };
    // Each stock gets a different count, 3, 4 and 5, so two stocks sharing a key would show up.
    int count = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        (profile()->*c.set)(count);
        EXPECT_EQ((profile()->*c.get)(), count);
        EXPECT_FALSE(store().hasUnsavedChanges());
        adf::asdfefdfeadfe stored;
        stored.arlsdfefjfr(c.key);
        // Starts at a value no stock is given here, so a read that leaves it untouched cannot
        // pass.
        int value = -1;
        stored.alsdfefjfr6(value);
        EXPECT_EQ(value, count);
        ++count;
    }
    // Read again after all three writes, to show that a later stock did not overwrite an earlier
    // one.
    EXPECT_EQ(profile()->meteors(), 3);
    EXPECT_EQ(profile()->mines(), 4);
    EXPECT_EQ(profile()->healths(), 5);
}

TEST_F(PlayerProfileTest, ImportantWritesFlushAndTheRestWait) {
    // A flush covers the whole store, not just the key being written, which is why an unrelated
    // probe can show it. Writes made while a player could lose something flush by themselves; the
    // ones with a flag leave the choice to the caller.
    struct Case {
        const char* what;
        std::function<void()> write;
        bool flushed;
    } cases[] = {
        {"meteors", [] { profile()->meteors(2); }, true},
        {"pack index", [] { profile()->packIndex(1); }, true},
        {"survival record", [] { profile()->freeModeRecord(12); }, true},
        {"rated", [] { profile()->isGameRated(true); }, true},
        {"status, flushed", [] { profile()->setLevelStatus(Status::ONE_STAR, 0, 2, true); }, true},
        {"status, unflushed", [] { profile()->setLevelStatus(Status::TWO_STARS, 0, 2, false); }, false},
        {"levels reset, flushed", [] { profile()->resetLevels(true); }, true},
        {"levels reset, unflushed", [] { profile()->resetLevels(false); }, false},
        {"counters, flushed", [] { profile()->saveAchievements(true); }, true},
        {"counters, unflushed", [] { profile()->saveAchievements(false); }, false},
        {"won level", [] { profile()->saveGame(0, 1, Status::ONE_STAR, 10); }, true},
        {"new game", [] { profile()->newGame(); }, true},
    };
    // Counts up so that each write is a real change to the store and leaves something to flush.
    int probe = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Something left unsaved before each write, so only a flush clears it.
        store().setInteger("probe", ++probe);
        c.write();
        EXPECT_EQ(store().hasUnsavedChanges(), !c.flushed);
    }
}

TEST_F(PlayerProfileTest, PlainSwitchesAndRecordsReadBack) {
    EXPECT_EQ(BWPlayerInfo::packIndex(), 0);
    EXPECT_EQ(BWPlayerInfo::freeModeRecord(), 0);
    EXPECT_FALSE(BWPlayerInfo::isGameRated());
    profile()->packIndex(2);
    profile()->freeModeRecord(31);
    profile()->isGameRated(true);
    // The first check reads the raw key and the ones below go through the getters, so a setter and
    // getter that agree on the wrong key would still be caught for the pack index.
    EXPECT_EQ(store().getInteger(BWPlayerInfo::kPackIndexKey), 2);
    EXPECT_EQ(BWPlayerInfo::packIndex(), 2);
    EXPECT_EQ(BWPlayerInfo::freeModeRecord(), 31);
    EXPECT_TRUE(BWPlayerInfo::isGameRated());
    // The key is spelled out here. Renaming it in the code would lose the answer of players who
    // already have a saved file.
    EXPECT_TRUE(store().getBool("isGameRatedOnExit"));
}

// ---- achievements --------------------------------------------------------------------------------

namespace {
// One counter with its achievements. As with the stocks, the setter and getter are overloads of
// one name, told apart by the field types.
struct Ladder {
    const char* name;
    void (BWPlayerInfo::*set)(int);
    int (BWPlayerInfo::*get)() const;
    // The counter value that earns each achievement, and its index.
    std::vector<std::pair<int, int>> steps;
    // Lies past the last goal, so the climb also shows that nothing more is reported above the
    // top.
    int climbTo;
};

// The weapons share one set of seven goals and differ only in their first index. Laser starts at
// 7, so its goal of 25, the third, has index 9; plasma starts at 14, so its goal of 125 has index
// 18.
std::vector<std::pair<int, int>> weaponLadder(int first) {
    const int goals[] = {1, 10, 25, 50, 125, 250, 500};
    std::vector<std::pair<int, int>> steps;
    for (int i = 0; i < 7; ++i) {
        steps.push_back({goals[i], first + i});
    }
    return steps;
}

// Together the ladders use each index from 0 to 49 exactly once: seven for all ships, seven for
// each of the five weapons from 7 to 41, then five for three-star levels and three for survival.
// The host sees only the index, so moving one would credit a different achievement.
std::vector<Ladder> ladders() {
    return {
        {"ships",
         &BWPlayerInfo::achievementShipsDestroyed,
         &BWPlayerInfo::achievementShipsDestroyed,
         {{1, 0}, {10, 1}, {50, 2}, {100, 3}, {250, 4}, {500, 5}, {1000, 6}},
         1200},
        {"laser", &BWPlayerInfo::achievementShipsDestroyedByLaser, &BWPlayerInfo::achievementShipsDestroyedByLaser,
         weaponLadder(7), 600},
        {"plasma", &BWPlayerInfo::achievementShipsDestroyedByPlasma, &BWPlayerInfo::achievementShipsDestroyedByPlasma,
         weaponLadder(14), 600},
        {"rocket", &BWPlayerInfo::achievementShipsDestroyedByRocket, &BWPlayerInfo::achievementShipsDestroyedByRocket,
         weaponLadder(21), 600},
        {"meteor", &BWPlayerInfo::achievementShipsDestroyedByMeteor, &BWPlayerInfo::achievementShipsDestroyedByMeteor,
         weaponLadder(28), 600},
        {"mines", &BWPlayerInfo::achievementShipsDestroyedByMines, &BWPlayerInfo::achievementShipsDestroyedByMines,
         weaponLadder(35), 600},
        {"three stars",
         &BWPlayerInfo::achievement3StarLevels,
         &BWPlayerInfo::achievement3StarLevels,
         {{1, 42}, {5, 43}, {10, 44}, {15, 45}, {20, 46}},
         30},
        {"survival",
         &BWPlayerInfo::achievementFreeModeSurvive,
         &BWPlayerInfo::achievementFreeModeSurvive,
         {{5, 47}, {10, 48}, {20, 49}},
         40},
    };
}
}  // namespace

TEST_F(PlayerProfileTest, CountingUpOneByOneEarnsEachStepOnceAtItsGoal) {
    for (const Ladder& ladder : ladders()) {
        SCOPED_TRACE(ladder.name);
        std::vector<std::pair<int, int>> earned;
        // The ladders use separate counters, so each climb starts from 0 although the profile is
        // not reset between them.
        for (int value = 1; value <= ladder.climbTo; ++value) {
            // Each call on a facade that remembers nothing: a repeated report would show.
            for (int index : reportsDuring([&] { (profile()->*ladder.set)(value); })) {
                earned.push_back({value, index});
            }
            ASSERT_EQ((profile()->*ladder.get)(), value);
        }
        // Compares value and index together and in order, so a step that comes early, late, twice
        // or not at all fails.
        EXPECT_EQ(earned, ladder.steps);
    }
}

TEST_F(PlayerProfileTest, OneCallEarnsAtMostTheStepOfTheOldValue) {
    // The old value alone decides which step can be earned: the next goal above it, reported if
    // the new value reaches that goal. From 0 to 60 the next goal is 1, so only index 0 comes,
    // although 10 and 50 are passed too. From 5 to 300 the next goal is 10, which gives index 1. A
    // counter raised by more than one at a time can therefore skip steps for good.
    struct Case {
        const char* what;
        void (BWPlayerInfo::*set)(int);
        int from, to;
        std::vector<int> reported;
    } cases[] = {
        {"first ship", &BWPlayerInfo::achievementShipsDestroyed, 0, 1, {0}},
        {"ninth ship", &BWPlayerInfo::achievementShipsDestroyed, 8, 9, {}},
        {"tenth ship", &BWPlayerInfo::achievementShipsDestroyed, 9, 10, {1}},
        {"a leap over several steps", &BWPlayerInfo::achievementShipsDestroyed, 0, 60, {0}},
        {"a leap from the second band", &BWPlayerInfo::achievementShipsDestroyed, 5, 300, {1}},
        {"inside a band", &BWPlayerInfo::achievementShipsDestroyed, 10, 49, {}},
        {"the last ship step", &BWPlayerInfo::achievementShipsDestroyed, 999, 1000, {6}},
        {"past the top of the ladder", &BWPlayerInfo::achievementShipsDestroyed, 1000, 5000, {}},
        {"laser 24 to 25", &BWPlayerInfo::achievementShipsDestroyedByLaser, 24, 25, {9}},
        {"plasma 124 to 125", &BWPlayerInfo::achievementShipsDestroyedByPlasma, 124, 125, {18}},
        {"rocket 49 to 51", &BWPlayerInfo::achievementShipsDestroyedByRocket, 49, 51, {24}},
        {"meteor 499 to 500", &BWPlayerInfo::achievementShipsDestroyedByMeteor, 499, 500, {34}},
        {"mines past the top", &BWPlayerInfo::achievementShipsDestroyedByMines, 500, 900, {}},
        {"three-star 4 to 5", &BWPlayerInfo::achievement3StarLevels, 4, 5, {43}},
        {"three-star past the top", &BWPlayerInfo::achievement3StarLevels, 20, 21, {}},
        {"survival 0 to 20", &BWPlayerInfo::achievementFreeModeSurvive, 0, 20, {47}},
        {"survival 4 to 5", &BWPlayerInfo::achievementFreeModeSurvive, 4, 5, {47}},
        {"survival 19 to 20", &BWPlayerInfo::achievementFreeModeSurvive, 19, 20, {49}},
        {"survival past the top", &BWPlayerInfo::achievementFreeModeSurvive, 20, 45, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a counter at zero. The survival mark only grows, so after a row that ends
        // at 20 it could not be set back to 4. Reports caused by setting the starting value are
        // wiped before the measured call.
        BWPlayerInfo::ReleaseInstance();
        (profile()->*c.set)(c.from);
        EXPECT_EQ(reportsDuring([&] { (profile()->*c.set)(c.to); }), c.reported);
    }
}

TEST_F(PlayerProfileTest, TheNinthAndTenthShipOfOneLevelReportOnce) {
    profile()->achievementShipsDestroyed(8);
    // The facade is not reset between the two calls. From 8 the next goal is 10, which 9 does not
    // reach, so the report has to come from the second call.
    std::vector<int> reported = reportsDuring([] {
        profile()->achievementShipsDestroyed(9);
        profile()->achievementShipsDestroyed(10);
    });
    EXPECT_EQ(reported, std::vector<int>{1});
}

TEST_F(PlayerProfileTest, SurvivalMinutesCountOnlyWhenTheyGrow) {
    profile()->achievementFreeModeSurvive(7);
    // Neither a shorter game nor an equal one counts as progress, so the mark stays at 7 and
    // nothing is reported.
    EXPECT_EQ(reportsDuring([] {
                  profile()->achievementFreeModeSurvive(3);
                  profile()->achievementFreeModeSurvive(7);
              }),
              std::vector<int>{});
    EXPECT_EQ(profile()->achievementFreeModeSurvive(), 7);
    // A short game after a long one does not lower the mark the next step is counted from.
    profile()->achievementFreeModeSurvive(2);
    // From 7 the next goal is 10, index 48. Had the call above lowered the mark to 2, the next
    // goal would be 5 and index 47 would be reported a second time.
    EXPECT_EQ(reportsDuring([] { profile()->achievementFreeModeSurvive(10); }), std::vector<int>{48});
}

TEST_F(PlayerProfileTest, OnlyAFirstThreeStarWinRaisesTheThreeStarCounter) {
    profile()->newGame();
    // The counter goes from 0 to 1 and earns index 42. Repeating the same win on a facade with no
    // memory stays silent, which shows that the profile, not the facade, holds the counter back.
    EXPECT_EQ(reportsDuring([] { profile()->saveGame(0, 0, Status::THREE_STARS, 100); }), std::vector<int>{42});
    EXPECT_EQ(reportsDuring([] { profile()->saveGame(0, 0, Status::THREE_STARS, 200); }), std::vector<int>{});
    EXPECT_EQ(reportsDuring([] { profile()->saveGame(0, 1, Status::TWO_STARS, 200); }), std::vector<int>{});
    EXPECT_EQ(profile()->achievement3StarLevels(), 1);
    // A level won before with fewer stars still counts the first time it reaches three.
    profile()->saveGame(0, 1, Status::THREE_STARS, 200);
    EXPECT_EQ(profile()->achievement3StarLevels(), 2);
}

TEST_F(PlayerProfileTest, CountersAreStoredOnlyWhenSaved) {
    profile()->achievementShipsDestroyed(3);
    profile()->achievementShipsDestroyedByPlasma(2);
    profile()->achievementFreeModeSurvive(4);
    // Counters change with each ship, so the setters leave the store alone; a crash before
    // saveAchievements loses them.
    EXPECT_FALSE(store().hasKey(BWPlayerInfo::kShipsDestroyedKey));
    profile()->saveAchievements(true);
    // The keys are written out in full rather than taken from the constants, so that changing a
    // constant, and with it losing the counters in existing files, fails here.
    const std::pair<const char*, int> expected[] = {
        {"achievementShipsDestroyed", 3},
        {"achievementShipsDestroyedByLaser", 0},
        {"achievementShipsDestroyedByPlasma", 2},
        {"achievementShipsDestroyedByRocket", 0},
        {"achievementShipsDestroyedByMeteor", 0},
        {"achievementShipsDestroyedByMines", 0},
        {"achievement3StarLevels", 0},
        {"achievementFreeModeSurvive", 4},
    };
    for (auto [key, value] : expected) {
        EXPECT_TRUE(store().hasKey(key)) << key;
        // With -1 as the default, the zeros in the table must really have been stored: saving
        // writes all eight counters, not just those that moved.
        EXPECT_EQ(store().getInteger(key, -1), value) << key;
    }
}

// ---- restarts and damage --------------------------------------------------------------------------

TEST_F(PlayerProfileTest, ProgressReadsBackTheSameAfterARestart) {
    profile()->newGame();
    profile()->saveGame(0, 0, Status::THREE_STARS, 1234);
    profile()->saveGame(0, 1, Status::TWO_STARS, 456);
    profile()->meteors(4);
    // The new campaign granted 2 mines. Spending them all must be remembered as 0, and the restart
    // must not hand them out again, although the grant flag reads back as set.
    profile()->mines(0);
    profile()->healths(7);
    profile()->packIndex(1);
    profile()->freeModeRecord(17);
    profile()->isGameRated(true);
    profile()->achievementShipsDestroyed(321);
    profile()->achievementShipsDestroyedByLaser(11);
    profile()->achievementShipsDestroyedByPlasma(12);
    profile()->achievementShipsDestroyedByRocket(13);
    profile()->achievementShipsDestroyedByMeteor(14);
    profile()->achievementShipsDestroyedByMines(15);
    profile()->achievementFreeModeSurvive(8);
    profile()->saveAchievements(true);
    const std::string levels = profile()->levelStatusString();
    ASSERT_TRUE(store().waitForSaves());  // the flush is written on the writer thread
    ASSERT_TRUE(fs::exists(dataDir / KeyValueStore::kFileName));

    // Done by hand instead of through restart(), to look at the profile between its creation and
    // its load.
    BWPlayerInfo::ReleaseInstance();
    KeyValueStore::destroyInstance();
    // Nothing read yet: a new profile is empty until it is loaded.
    EXPECT_EQ(BWPlayerInfo::instance()->meteors(), 0);
    EXPECT_EQ(BWPlayerInfo::instance()->achievementShipsDestroyed(), 0);
    BWPlayerInfo::loadProfile();

    EXPECT_EQ(profile()->levelStatusString(), levels);
    EXPECT_EQ(profile()->getLevelStatus(0, 0), Status::THREE_STARS);
    EXPECT_EQ(profile()->getLevelStatus(0, 1), Status::TWO_STARS);
    // Nobody set this level directly: the win of the level before it opened it, and that has to be
    // in the saved string as well.
    EXPECT_EQ(profile()->getLevelStatus(0, 2), Status::OPEN);
    EXPECT_EQ(profile()->getLevelStatus(0, 3), Status::LOCKED);
    EXPECT_EQ(profile()->getScoreTotal(), 1234 + 456);
    EXPECT_EQ(profile()->meteors(), 4);
    EXPECT_EQ(profile()->mines(), 0);
    EXPECT_EQ(profile()->healths(), 7);
    EXPECT_EQ(BWPlayerInfo::packIndex(), 1);
    EXPECT_EQ(BWPlayerInfo::freeModeRecord(), 17);
    EXPECT_TRUE(BWPlayerInfo::isGameRated());
    EXPECT_TRUE(BWPlayerInfo::freeMinesGained());
    EXPECT_EQ(profile()->achievementShipsDestroyed(), 321);
    EXPECT_EQ(profile()->achievementShipsDestroyedByLaser(), 11);
    EXPECT_EQ(profile()->achievementShipsDestroyedByPlasma(), 12);
    EXPECT_EQ(profile()->achievementShipsDestroyedByRocket(), 13);
    EXPECT_EQ(profile()->achievementShipsDestroyedByMeteor(), 14);
    EXPECT_EQ(profile()->achievementShipsDestroyedByMines(), 15);
    // Raised by saveGame for the one three-star win, not set by hand like the other counters.
    EXPECT_EQ(profile()->achievement3StarLevels(), 1);
    EXPECT_EQ(profile()->achievementFreeModeSurvive(), 8);

    // The file names neither the protected values nor their store names.
    const std::string file = readFile(dataDir / KeyValueStore::kFileName);
    for (const char* name :
         {BWPlayerInfo::kMeteorsKey, BWPlayerInfo::kMinesKey, BWPlayerInfo::kHealthsKey, BWPlayerInfo::kLevelsKey}) {
        // The names are looked for as well as the values, because a readable key would already
        // show which entry holds the stock.
        EXPECT_EQ(file.find(name), std::string::npos) << name;
    }
}

TEST_F(PlayerProfileTest, ADamagedValueReadsAsItsDefaultAndSparesTheRest) {
    profile()->newGame();
    profile()->saveGame(0, 0, Status::THREE_STARS, 500);
    profile()->saveGame(0, 1, Status::TWO_STARS, 300);
    profile()->meteors(6);
    profile()->achievementShipsDestroyedByLaser(40);
    profile()->saveAchievements(true);

    // Each entry harms one value in a different way, and all are applied before a single restart.
    // This checks at once that every value falls back on its own and that the laser counter and
    // the meteors, left alone, come through.
    struct Damage {
        const char* what;
        std::function<void()> apply;
    } damages[] = {
        {"a counter that is no number", [] { store().setString(BWPlayerInfo::kShipsDestroyedKey, "lots"); }},
        {"a negative counter", [] { store().setInteger(BWPlayerInfo::kShipsByPlasmaKey, -30); }},
        {"a pack that does not exist", [] { store().setInteger(BWPlayerInfo::kPackIndexKey, 7); }},
        {"a negative best score", [] { store().setInteger(scoreKey(0, 5), -100000); }},
        {"a mine stock that decodes negative",
         [] {
             // The negative number is written by the same class that reads it, so it is readable
             // as such; it is the load that has to turn a stock below zero into 0.
             adf::asdfefdfeadfe value;
             value.asdfefijflr(-4);
             value.alsdfefjfr(BWPlayerInfo::kMinesKey, false);
         }},
        {"a repair stock that is no number",
         [] {
             adf::asdfefdfeadfe value;
             value.asdfefijflr("0x1!");
             value.alsdfefjfr(BWPlayerInfo::kHealthsKey, false);
         }},
        {"a status string cut short with a stray status",
         [] {
             // Levels 0 and 1 read as three and two stars. Level 2 has a letter for its status,
             // level 3 has the digit 9, which is above the highest status, and the rest is cut off
             // in the middle of a group.
             adf::asdfefdfeadfe value;
             value.asdfefijflr("004_013_02x_039_04");
             value.alsdfefjfr(BWPlayerInfo::kLevelsKey, false);
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        damage.apply();
    }
    restart();

    EXPECT_EQ(profile()->achievementShipsDestroyed(), 0);
    EXPECT_EQ(profile()->achievementShipsDestroyedByPlasma(), 0);
    EXPECT_EQ(profile()->achievementShipsDestroyedByLaser(), 40);
    EXPECT_EQ(BWPlayerInfo::packIndex(), 0);
    // 500 and 300 from the two wins. The planted -100000 counts as nothing instead of pulling the
    // total down.
    EXPECT_EQ(profile()->getScoreTotal(), 800);
    EXPECT_EQ(profile()->mines(), 0);
    EXPECT_EQ(profile()->healths(), 0);
    EXPECT_EQ(profile()->meteors(), 6);
    // What can still be read of the statuses is kept; the stray one after a
    // won level is open, the rest is locked.
    std::vector<int> expected(kPacks * kLevels, Status::LOCKED);
    expected[0] = Status::THREE_STARS;
    expected[1] = Status::TWO_STARS;
    // Level 2 follows a won level, so the player must have reached it. Level 3 follows one that is
    // merely open, so its unreadable status becomes locked.
    expected[2] = Status::OPEN;
    EXPECT_EQ(allStatuses(), expected);

    // The next win mends the string and keeps what was readable.
    profile()->saveGame(0, 2, Status::ONE_STAR, 50);
    // The string is back to its full 120 characters. The status digits of the first four levels
    // stand at 2, 6, 10 and 14: three stars, two stars, the one star just won, and the level this
    // win opened.
    std::string mended = kFreshLevels;
    mended[2] = '4';
    mended[6] = '3';
    mended[10] = '2';
    mended[14] = '1';
    EXPECT_EQ(profile()->levelStatusString(), mended);
}

// A status digit above three stars is no status: the level is mended as if
// its status were lost (open after a won level), and the player is told.
TEST_F(PlayerProfileTest, AStatusDigitAboveThreeStarsIsMendedAndCounted) {
    // 5 is the first digit above three stars, which is 4, and 9 is the highest a single digit can
    // be.
    for (char digit : {'5', '9'}) {
        SCOPED_TRACE(digit);
        profile()->newGame();
        profile()->saveGame(0, 0, Status::THREE_STARS, 500);
        std::string levels = profile()->levelStatusString();
        levels[6] = digit;  // the second level's status
        adf::asdfefdfeadfe value;
        value.asdfefijflr(levels.c_str());
        // The whole string is written again through the protecting class, so the text itself loads
        // properly and only the range of the digit is wrong.
        value.alsdfefjfr(BWPlayerInfo::kLevelsKey, true);
        restart();
        EXPECT_EQ(profile()->getLevelStatus(0, 0), Status::THREE_STARS);
        // The mended level counts as open, not won, so it does not open the one after it.
        EXPECT_EQ(profile()->getLevelStatus(0, 1), Status::OPEN);
        EXPECT_EQ(profile()->getLevelStatus(0, 2), Status::LOCKED);
        EXPECT_EQ(profile()->levelsMended(), 1);
    }
}

// One damaged record of the level-status text costs that one character: the
// levels that were open stay open, and a level whose status is lost is open
// when the levels around it say the player had reached it.
TEST_F(PlayerProfileTest, ADamagedLevelStatusRecordLosesOneLevelOnly) {
    profile()->newGame();
    // Four wins in a row with different stars, so that a status taken from the wrong level would
    // be noticed.
    const Status wins[] = {Status::THREE_STARS, Status::TWO_STARS, Status::ONE_STAR, Status::THREE_STARS};
    for (int level = 0; level < 4; ++level) {
        profile()->saveGame(0, level, wins[level], 100);
    }
    const std::vector<int> saved = allStatuses();  // 0..3 won, 4 open, the rest locked
    // The store keeps each character of the text as a record of its own. The status is the third
    // of a level's four, so level 2 has its status in record 10.
    auto statusRecord = [](int level) {
        return adf::asdfefdfeadfe::elementKey(BWPlayerInfo::kLevelsKey, level * 4 + 2);
    };
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::vector<int> expected;
    };
    // The saved statuses with one level replaced: what should be read when the damage costs
    // exactly that level.
    auto with = [&](int level, int status) {
        std::vector<int> v = saved;
        v[static_cast<std::size_t>(level)] = status;
        return v;
    };
    // A won level whose record is lost comes back as open: its stars are gone, but it can be
    // played again. Losing the record of the open level or of a locked one changes nothing, since
    // the neighbours lead to the same status. The first level is open whatever happens. A damaged
    // count leaves every status readable from the other records.
    const Case cases[] = {
        {"a won level's record is no number", [&] { store().setString(statusRecord(2), "x17"); },
         with(2, Status::OPEN)},
        {"the open level's record is gone", [&] { store().remove(statusRecord(4)); }, saved},
        {"a locked level's record is empty", [&] { store().setString(statusRecord(9), ""); }, saved},
        {"the first level's record is gone", [&] { store().remove(statusRecord(0)); }, with(0, Status::OPEN)},
        {"the count record is damaged",
         [&] { store().setString(adf::asdfefdfeadfe::countKey(BWPlayerInfo::kLevelsKey), "many"); }, saved},
        // A number that reads but is not what was written: its check code
        // no longer fits the character (bit 22 is a bit of the status digit).
        {"a won level's record changed to another number",
         [&] {
             // The record is a number in decimal text. Turning over one bit gives another number
             // that parses just as well, so the check for non-numbers cannot catch it.
             const std::int64_t written = std::stoll(store().getString(statusRecord(1)));
             store().setString(statusRecord(1), std::to_string(written ^ (1 << 22)));
         },
         with(1, Status::OPEN)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < kPacks * kLevels; ++i) {  // every record as saved, written again
            // Undoes the damage and the mending of the row before, so that no row starts from an
            // already altered profile. The division and remainder turn the flat place back into
            // pack and level.
            profile()->setLevelStatus(static_cast<Status>(saved[static_cast<std::size_t>(i)]), i / kLevels, i % kLevels,
                                      true);
        }
        c.damage();
        restart();
        EXPECT_EQ(allStatuses(), c.expected);
        // An upper bound only: for rows whose statuses come back unchanged, it is left open
        // whether a level counts as mended.
        EXPECT_LE(profile()->levelsMended(), 1);
        EXPECT_TRUE(BWPlayerInfo::freeMinesGained()) << "not a new game";
        restart();
        EXPECT_EQ(profile()->levelsMended(), 0) << "the mended statuses were saved: told once";
        EXPECT_EQ(allStatuses(), c.expected);
    }
}

TEST_F(PlayerProfileTest, LevelStatusesLostWholeLeaveTheFirstLevelOpen) {
    profile()->newGame();
    profile()->saveGame(0, 0, Status::TWO_STARS, 100);
    // Removes the count and all 120 characters, so nothing is left from which a status could be
    // worked out.
    store().remove(adf::asdfefdfeadfe::countKey(BWPlayerInfo::kLevelsKey));
    for (int i = 0; i < 120; ++i) {
        store().remove(adf::asdfefdfeadfe::elementKey(BWPlayerInfo::kLevelsKey, i));
    }
    restart();
    // The starting grants are set, so no new game is offered: the player
    // must still be able to play.
    EXPECT_EQ(profile()->getLevelStatus(0, 0), Status::OPEN);
    // The win that had opened this level is lost too, so only the start of the campaign is given
    // back.
    EXPECT_EQ(profile()->getLevelStatus(0, 1), Status::LOCKED);
}

TEST_F(PlayerProfileTest, ALoadFindingNothingKeepsTheDefaults) {
    // Loads from an empty store into a profile that has already been loaded once.
    profile()->init();
    EXPECT_EQ(profile()->meteors(), 0);
    EXPECT_EQ(profile()->mines(), 0);
    EXPECT_EQ(profile()->healths(), 0);
    // The string stays empty: with no grants on record this is a player who has not begun, so the
    // first level is not opened as it is when the statuses of a started campaign are lost.
    EXPECT_EQ(profile()->levelStatusString(), "");
    EXPECT_EQ(profile()->achievementShipsDestroyed(), 0);
    EXPECT_EQ(profile()->achievementFreeModeSurvive(), 0);
    EXPECT_EQ(profile()->getScoreTotal(), 0);
}
