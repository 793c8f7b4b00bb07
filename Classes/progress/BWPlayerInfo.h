// What the game remembers about the player: the status and best score of
// every campaign level, the stocks of the three super weapons, the pack last
// played, the survival record, the counters behind the achievements, and the
// gold of the level being played.
//
// The profile owns the layout of the progress in the key-value store. The
// numbers a player might be tempted to edit (stocks, level statuses) and the
// level gold are held in the protected form; everything else is a plain
// entry. Important writes flush the store at once.
//
// A stored value that is damaged reads as if it were absent (its default)
// and never takes the rest of the progress with it.
#pragma once

#include "levels/BWLevelInfo.h"
#include "progress/asdfefdfeadfe.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class BWPlayerInfo {
public:
    // Store names of the protected values.
    static constexpr const char* kMeteorsKey = "2mc1el3lkv8dhmvbjs2pny";
    static constexpr const char* kMinesKey = "x49zu9 5tcpt66kxnr12";
    static constexpr const char* kHealthsKey = "223kc592wsj3gu1d86";
    static constexpr const char* kLevelsKey = "efwu5571u6yk9241hw0yq";

    // Plain entries.
    static constexpr const char* kPackIndexKey = "gf3675z7a812jbo";
    static constexpr const char* kFreeModeRecordKey = "freeModeRecord";
    static constexpr const char* kFreeMeteorsGainedKey = "eiljq82aw1c4eqf";
    static constexpr const char* kFreeMinesGainedKey = "y76f7hp98838mtz";
    static constexpr const char* kFreeHealthsGainedKey = "nivfpobciwueeryfo";
    static constexpr const char* kGameRatedKey = "isGameRatedOnExit";
    /// Appended to a level name ("level_0_3") to name its best score.
    static constexpr const char* kMaxScoreSuffix = "_maxScore";

    static constexpr const char* kShipsDestroyedKey = "achievementShipsDestroyed";
    static constexpr const char* kShipsByLaserKey = "achievementShipsDestroyedByLaser";
    static constexpr const char* kShipsByPlasmaKey = "achievementShipsDestroyedByPlasma";
    static constexpr const char* kShipsByRocketKey = "achievementShipsDestroyedByRocket";
    static constexpr const char* kShipsByMeteorKey = "achievementShipsDestroyedByMeteor";
    static constexpr const char* kShipsByMinesKey = "achievementShipsDestroyedByMines";
    static constexpr const char* k3StarLevelsKey = "achievement3StarLevels";
    static constexpr const char* kFreeModeSurviveKey = "achievementFreeModeSurvive";

    /// The super-weapon stocks, for the HUD refresh.
    enum class Stock { Meteors, Mines, Healths };

    /// Hears what the profile changes that a level on screen shows or
    /// weighs: the gold, the stocks, and gold spent (which turrets can still
    /// be upgraded). The level's HUD registers itself; the profile sits below
    /// the battle and knows nothing of it.
    class Listener {
    public:
        virtual void levelMoneyChanged(int gold) = 0;
        virtual void levelStockChanged(Stock kind) = 0;
        virtual void levelUpgradesToRecheck() = 0;

    protected:
        ~Listener() = default;
    };
    /// Listeners outlive a released profile: they are the class's, not the
    /// instance's. A listener removes itself before it goes.
    static void addListener(Listener* listener);
    static void removeListener(Listener* listener);

    // ---- lifetime ----------------------------------------------------------

    /// The profile, created empty on first use.
    static BWPlayerInfo* instance();
    /// Deletes the profile (at shutdown).
    static void ReleaseInstance();
    /// instance() followed by init(): the settings run it once per run.
    static void loadProfile();

    /// Reads the achievement counters and the protected values from the
    /// store. Absent or damaged entries leave the defaults (0, empty).
    void init();

    // ---- level gold (only while a level is played; never stored) ----------

    void setMoney(int money);
    int moneyTotal() const;
    /// Whether the gold in hand covers the price.
    bool canAfford(int price) const { return moneyTotal() >= price; }
    /// Adds to the gold and refreshes the HUD's gold label.
    void addMoney(int amount);
    /// Subtracts from the gold (never below 0), refreshes the HUD's gold label
    /// and has the level recheck which turrets can be upgraded now.
    void removeMoney(int amount);

    // ---- super-weapon stocks (stored protected, flushed on every change) ---

    int meteors() const;
    int mines() const;
    int healths() const;
    void meteors(int count);
    void mines(int count);
    void healths(int count);

    /// Whether the starting meteor strike, mines and base repair were granted.
    static bool freeMeteorsGained();
    static bool freeMinesGained();
    static bool freeHealthsGained();

    // ---- progress ------------------------------------------------------------

    /// The pack of the level started last.
    static int packIndex();
    void packIndex(int pack);
    /// The survival record.
    static int freeModeRecord();
    void freeModeRecord(int record);
    /// Whether the player accepted the rate prompt.
    static bool isGameRated();
    void isGameRated(bool rated);
    /// Whether the player has lost the level at least once: from then on its
    /// recorded winning game can be watched.
    static bool hasLostLevel(int pack, int level);
    void levelLost(int pack, int level);

    /// Status of a campaign level; LOCKED while no status string is held.
    int getLevelStatus(int pack, int level) const;
    void setLevelStatus(BWLevelInfo::LevelStatus status, int pack, int level, bool flush);
    /// Only the first level open, every other one locked.
    void resetLevels(bool flush);
    /// Records a won campaign level: the better status, the higher score, the
    /// next level (or the next pack's first) opened, then one flush.
    void saveGame(int pack, int level, BWLevelInfo::LevelStatus status, int score);
    /// Sum of the best scores of every campaign level.
    int getScoreTotal() const;
    /// A fresh campaign: starting stocks granted where the stock is below them,
    /// every level locked but the first, best scores cleared. Achievement
    /// counters and the survival record are kept.
    void newGame();

    /// The level-status string as held (for the level selection and tests).
    std::string levelStatusString() const;
    /// Nothing played yet: no starting stocks granted and no level status
    /// held. A profile that holds statuses without the grants (a level
    /// entered straight from the command line) is not fresh: a new game
    /// would wipe what was won there.
    bool isFreshProfile() const;
    /// Levels whose stored status could not be read when the profile was
    /// loaded (each was set open or locked from the levels around it, and
    /// saved so, so that the next start is told nothing).
    int levelsMended() const { return m_levelsMended; }
    /// Wins recorded by saveGame in this run, and the store's ticket of the
    /// save that carried the last one (to tell the player when it failed).
    int resultsRecorded() const { return m_resultsRecorded; }
    std::uint64_t resultTicket() const { return m_resultTicket; }

    // ---- achievement counters ---------------------------------------------------
    // Each setter reports the achievement whose step the new value passes
    // (at most one per call), then keeps the value in memory; saveAchievements
    // stores them.

    int achievementShipsDestroyed() const { return m_shipsDestroyed; }
    int achievementShipsDestroyedByLaser() const { return m_shipsByLaser; }
    int achievementShipsDestroyedByPlasma() const { return m_shipsByPlasma; }
    int achievementShipsDestroyedByRocket() const { return m_shipsByRocket; }
    int achievementShipsDestroyedByMeteor() const { return m_shipsByMeteor; }
    int achievementShipsDestroyedByMines() const { return m_shipsByMines; }
    int achievement3StarLevels() const { return m_threeStarLevels; }
    int achievementFreeModeSurvive() const { return m_freeModeSurvive; }

    void achievementShipsDestroyed(int count);
    void achievementShipsDestroyedByLaser(int count);
    void achievementShipsDestroyedByPlasma(int count);
    void achievementShipsDestroyedByRocket(int count);
    void achievementShipsDestroyedByMeteor(int count);
    void achievementShipsDestroyedByMines(int count);
    void achievement3StarLevels(int count);
    /// Whole minutes survived; only a longer survival counts.
    void achievementFreeModeSurvive(int minutes);

    /// Writes the eight counters, then flushes when asked.
    void saveAchievements(bool flush);

private:
    BWPlayerInfo() = default;
    BWPlayerInfo(const BWPlayerInfo&) = delete;
    BWPlayerInfo& operator=(const BWPlayerInfo&) = delete;

    int stock(const adf::asdfefdfeadfe& value) const;
    void setStock(adf::asdfefdfeadfe& value, const char* key, int count, Stock kind);
    std::string decodedLevels() const;
    void mendLevels(const std::vector<std::size_t>& lost);
    void storeLevels(const std::string& levels, bool flush);
    static std::string maxScoreKey(int pack, int level);

    // The listeners hear of it through these.
    void notifyLevelMoneyChanged();
    void notifyLevelStocksChanged(Stock kind);
    void notifyLevelUpgradesToRecheck();

    static BWPlayerInfo* m_instance;

    adf::asdfefdfeadfe m_money;
    adf::asdfefdfeadfe m_meteors;
    adf::asdfefdfeadfe m_mines;
    adf::asdfefdfeadfe m_healths;
    adf::asdfefdfeadfe m_levels;

    int m_shipsDestroyed = 0;
    int m_shipsByLaser = 0;
    int m_shipsByPlasma = 0;
    int m_shipsByRocket = 0;
    int m_shipsByMeteor = 0;
    int m_shipsByMines = 0;
    int m_threeStarLevels = 0;
    int m_freeModeSurvive = 0;
    int m_levelsMended = 0;
    int m_resultsRecorded = 0;
    std::uint64_t m_resultTicket = 0;
};
