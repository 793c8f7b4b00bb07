#include "progress/BWPlayerInfo.h"

#include "core/BWAppSettings.h"

#include "Services.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "levels/BWLevelsHelper.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

BWPlayerInfo* BWPlayerInfo::m_instance = nullptr;

namespace {

engine::KeyValueStore& store() {
    return engine::KeyValueStore::instance();
}

// Counters and stocks beyond this are not something play produces; such a
// stored value is damage and reads as absent. It also keeps every caller's
// "value + 1" far from overflowing.
constexpr int kSaneCeiling = 1000000000;

int saneOrZero(int value) {
    return (value < 0 || value > kSaneCeiling) ? 0 : value;
}

// The achievement ladders. The old value of a counter lies in a band ending at
// one of these tops; when the new value passes the top, the band's achievement
// (first index + band number) is earned. Past the last top nothing is left.
constexpr int kShipTops[] = {0, 9, 49, 99, 249, 499, 999};
constexpr int kWeaponTops[] = {0, 9, 24, 49, 124, 249, 499};
constexpr int kThreeStarTops[] = {0, 4, 9, 14, 19};
constexpr int kSurvivalTops[] = {4, 9, 19};

constexpr int kShipsFirst = 0;
constexpr int kLaserFirst = 7;
constexpr int kPlasmaFirst = 14;
constexpr int kRocketFirst = 21;
constexpr int kMeteorFirst = 28;
constexpr int kMinesFirst = 35;
constexpr int kThreeStarFirst = 42;
constexpr int kSurvivalFirst = 47;

// Moves a counter to `count` on its ladder, earning the achievement of the
// band it leaves when it passes that band's top.
void climb(int& counter, int count, std::span<const int> tops, int firstIndex) {
    for (std::size_t band = 0; band < tops.size(); ++band) {
        if (counter <= tops[band]) {
            if (count > tops[band]) {
                services::report_achievement(firstIndex + static_cast<int>(band), 100.0);
            }
            break;
        }
    }
    counter = count;
}

// The level-status string: one group per campaign level, packs in order and
// levels in order within a pack: pack digit, level digit, status digit, "_".
constexpr int kGroupSize = 4;
constexpr int kStatusOffset = 2;
constexpr int kLevelsPerPackInString = 10;

bool inCatalogue(int pack, int level) {
    const auto& packs = BWLevelsHelper::instance()->packs();
    return pack >= 0 && level >= 0 && pack < static_cast<int>(packs.size()) &&
           level < static_cast<int>(packs[pack].size());
}

// The status of a level in a held string; a group that is missing or whose
// status is not one of ours (a damaged or hand-edited string) reads as locked.
int statusIn(const std::string& levels, int pack, int level) {
    if (pack < 0 || level < 0 || level >= kLevelsPerPackInString) {
        return BWLevelInfo::LOCKED;
    }
    const std::size_t offset =
        static_cast<std::size_t>((pack * kLevelsPerPackInString + level) * kGroupSize + kStatusOffset);
    if (offset >= levels.size()) {
        return BWLevelInfo::LOCKED;
    }
    const char c = levels[offset];
    if (c < '0' + BWLevelInfo::LOCKED || c > '0' + BWLevelInfo::THREE_STARS) {
        return BWLevelInfo::LOCKED;
    }
    return c - '0';
}

std::string group(int pack, int level, int status) {
    std::string text;
    text += std::to_string(pack)[0];
    text += std::to_string(level)[0];
    text += std::to_string(status)[0];
    text += '_';
    return text;
}

// A string laid out from the catalogue with each level's status given by `statusOf`.
template <typename StatusOf>
std::string layLevels(StatusOf statusOf) {
    std::string text;
    const auto& packs = BWLevelsHelper::instance()->packs();
    for (int pack = 0; pack < static_cast<int>(packs.size()); ++pack) {
        for (int level = 0; level < static_cast<int>(packs[pack].size()); ++level) {
            text += group(pack, level, statusOf(pack, level));
        }
    }
    return text;
}

}  // namespace

// ---- lifetime ------------------------------------------------------------------

BWPlayerInfo* BWPlayerInfo::instance() {
    if (!m_instance) {
        m_instance = new BWPlayerInfo();
    }
    return m_instance;
}

void BWPlayerInfo::ReleaseInstance() {
    delete m_instance;
    m_instance = nullptr;
}

void BWPlayerInfo::loadProfile() {
    instance()->init();
}

namespace {
// The profile is ready as soon as the game's settings are.
[[maybe_unused]] const bool kLoadsWithTheSettings = BWAppSettings::runOnFirstUse(BWPlayerInfo::loadProfile);
}  // namespace

void BWPlayerInfo::init() {
    const auto& kv = store();
    m_shipsDestroyed = saneOrZero(kv.getInteger(kShipsDestroyedKey, 0));
    m_shipsByLaser = saneOrZero(kv.getInteger(kShipsByLaserKey, 0));
    m_shipsByPlasma = saneOrZero(kv.getInteger(kShipsByPlasmaKey, 0));
    m_shipsByRocket = saneOrZero(kv.getInteger(kShipsByRocketKey, 0));
    m_shipsByMeteor = saneOrZero(kv.getInteger(kShipsByMeteorKey, 0));
    m_shipsByMines = saneOrZero(kv.getInteger(kShipsByMinesKey, 0));
    m_threeStarLevels = saneOrZero(kv.getInteger(k3StarLevelsKey, 0));
    m_freeModeSurvive = saneOrZero(kv.getInteger(kFreeModeSurviveKey, 0));

    m_mines.arlsdfefjfr(kMinesKey);
    m_meteors.arlsdfefjfr(kMeteorsKey);
    m_healths.arlsdfefjfr(kHealthsKey);
    std::vector<std::size_t> lost;
    m_levels.arlsdfefjfr(kLevelsKey, lost);
    mendLevels(lost);
}

// A level whose status cannot be read (its element lost, or not a status)
// must not lock the player out: it is open when the player can have reached
// it (it is the first, the level before it is won, or the one after it is
// open), otherwise locked. Every status that can be read is kept.
void BWPlayerInfo::mendLevels(const std::vector<std::size_t>& lost) {
    m_levelsMended = 0;
    if (isFreshProfile()) {
        return;  // the level selection starts a new game
    }
    const std::string held = decodedLevels();
    auto readable = [&](int pack, int level) {
        if (level >= kLevelsPerPackInString) {
            return false;
        }
        const auto offset =
            static_cast<std::size_t>((pack * kLevelsPerPackInString + level) * kGroupSize + kStatusOffset);
        return offset < held.size() && std::find(lost.begin(), lost.end(), offset) == lost.end() &&
               held[offset] >= '0' + BWLevelInfo::LOCKED && held[offset] <= '0' + BWLevelInfo::THREE_STARS;
    };
    const auto& packs = BWLevelsHelper::instance()->packs();
    auto nextOf = [&](int pack, int level) {
        return level + 1 < static_cast<int>(packs[pack].size()) ? std::pair{pack, level + 1} : std::pair{pack + 1, 0};
    };
    int before = BWLevelInfo::ONE_STAR;  // the first level is always reachable
    const std::string mended = layLevels([&](int pack, int level) {
        int status = statusIn(held, pack, level);
        if (!readable(pack, level)) {
            ++m_levelsMended;
            const auto [nextPack, nextLevel] = nextOf(pack, level);
            const bool nextOpen = inCatalogue(nextPack, nextLevel) && readable(nextPack, nextLevel) &&
                                  statusIn(held, nextPack, nextLevel) >= BWLevelInfo::OPEN;
            status = (before >= BWLevelInfo::ONE_STAR || nextOpen) ? BWLevelInfo::OPEN : BWLevelInfo::LOCKED;
        }
        before = status;
        return status;
    });
    if (mended != held) {
        engine::log(
            "profile: %d stored level statuses could not be read; each was set to what the levels around "
            "it allow\n",
            m_levelsMended);
        // Saved at once: the mended string is what the player plays on, and
        // the next start must not mend (and tell) again.
        m_levels.asdfefijflr(mended.c_str());
        m_levels.alsdfefjfr(kLevelsKey, true);
    }
}

// ---- level gold ------------------------------------------------------------------

void BWPlayerInfo::setMoney(int money) {
    m_money.asdfefijflr(money);
}

int BWPlayerInfo::moneyTotal() const {
    int money = 0;
    m_money.alsdfefjfr6(money);
    return money;
}

void BWPlayerInfo::addMoney(int amount) {
    const std::int64_t sum = std::int64_t{moneyTotal()} + amount;
    m_money.asdfefijflr(static_cast<int>(std::clamp<std::int64_t>(sum, 0, INT_MAX)));
    notifyLevelMoneyChanged();
}

void BWPlayerInfo::removeMoney(int amount) {
    const std::int64_t rest = std::int64_t{moneyTotal()} - amount;
    m_money.asdfefijflr(static_cast<int>(std::clamp<std::int64_t>(rest, 0, INT_MAX)));
    notifyLevelMoneyChanged();
    notifyLevelUpgradesToRecheck();
}

// ---- stocks ------------------------------------------------------------------------

int BWPlayerInfo::stock(const adf::asdfefdfeadfe& value) const {
    int count = 0;
    value.alsdfefjfr6(count);
    return saneOrZero(count);
}

void BWPlayerInfo::setStock(adf::asdfefdfeadfe& value, const char* key, int count, Stock kind) {
    value.asdfefijflr(count);
    value.alsdfefjfr(key, true);
    notifyLevelStocksChanged(kind);
}

int BWPlayerInfo::meteors() const {
    return stock(m_meteors);
}
int BWPlayerInfo::mines() const {
    return stock(m_mines);
}
int BWPlayerInfo::healths() const {
    return stock(m_healths);
}

void BWPlayerInfo::meteors(int count) {
    setStock(m_meteors, kMeteorsKey, count, Stock::Meteors);
}
void BWPlayerInfo::mines(int count) {
    setStock(m_mines, kMinesKey, count, Stock::Mines);
}
void BWPlayerInfo::healths(int count) {
    setStock(m_healths, kHealthsKey, count, Stock::Healths);
}

bool BWPlayerInfo::freeMeteorsGained() {
    return store().getBool(kFreeMeteorsGainedKey, false);
}
bool BWPlayerInfo::freeMinesGained() {
    return store().getBool(kFreeMinesGainedKey, false);
}
bool BWPlayerInfo::freeHealthsGained() {
    return store().getBool(kFreeHealthsGainedKey, false);
}

// ---- progress ---------------------------------------------------------------------------

int BWPlayerInfo::packIndex() {
    // The level selection opens on this pack, so anything that names no pack reads as the first.
    const int pack = store().getInteger(kPackIndexKey, 0);
    const int packs = static_cast<int>(BWLevelsHelper::instance()->packs().size());
    return (pack < 0 || pack >= packs) ? 0 : pack;
}

void BWPlayerInfo::packIndex(int pack) {
    store().setInteger(kPackIndexKey, pack);
    store().flush();
}

int BWPlayerInfo::freeModeRecord() {
    return saneOrZero(store().getInteger(kFreeModeRecordKey, 0));
}

void BWPlayerInfo::freeModeRecord(int record) {
    store().setInteger(kFreeModeRecordKey, record);
    store().flush();
}

namespace {
std::string lostKey(int pack, int level) {
    return "levelLost_" + std::to_string(pack) + "_" + std::to_string(level);
}
}  // namespace

bool BWPlayerInfo::hasLostLevel(int pack, int level) {
    return store().getBool(lostKey(pack, level), false);
}

void BWPlayerInfo::levelLost(int pack, int level) {
    store().setBool(lostKey(pack, level), true);
    store().flush();
}

bool BWPlayerInfo::isGameRated() {
    return store().getBool(kGameRatedKey, false);
}

void BWPlayerInfo::isGameRated(bool rated) {
    store().setBool(kGameRatedKey, rated);
    store().flush();
}

std::string BWPlayerInfo::decodedLevels() const {
    std::string text(m_levels.size(), '\0');
    if (!text.empty()) {
        m_levels.alsdfefjfr6(text.data(), false);
    }
    return text;
}

std::string BWPlayerInfo::levelStatusString() const {
    return decodedLevels();
}

bool BWPlayerInfo::isFreshProfile() const {
    return !freeMeteorsGained() && !freeMinesGained() && decodedLevels().empty();
}

void BWPlayerInfo::storeLevels(const std::string& levels, bool flush) {
    m_levels.asdfefijflr(levels.c_str());
    m_levels.alsdfefjfr(kLevelsKey, flush);
}

int BWPlayerInfo::getLevelStatus(int pack, int level) const {
    return statusIn(decodedLevels(), pack, level);
}

void BWPlayerInfo::setLevelStatus(BWLevelInfo::LevelStatus status, int pack, int level, bool flush) {
    if (!inCatalogue(pack, level)) {
        engine::logAssert("setLevelStatus: no such level");
        return;
    }
    // Laying the string out again from the catalogue changes nothing in a
    // sound string, and mends a damaged one: every status that can still be
    // read is kept, the rest count as locked.
    const std::string held = decodedLevels();
    const std::string levels = layLevels(
        [&](int p, int l) { return (p == pack && l == level) ? static_cast<int>(status) : statusIn(held, p, l); });
    storeLevels(levels, flush);
}

void BWPlayerInfo::resetLevels(bool flush) {
    storeLevels(layLevels([](int p, int l) { return (p == 0 && l == 0) ? BWLevelInfo::OPEN : BWLevelInfo::LOCKED; }),
                flush);
}

std::string BWPlayerInfo::maxScoreKey(int pack, int level) {
    return BWLevelsHelper::getLevelName(pack, level) + kMaxScoreSuffix;
}

void BWPlayerInfo::saveGame(int pack, int level, BWLevelInfo::LevelStatus status, int score) {
    if (!inCatalogue(pack, level)) {
        engine::logAssert("saveGame: no such level");
        return;
    }
    saveAchievements(false);

    if (status > getLevelStatus(pack, level)) {
        if (status == BWLevelInfo::THREE_STARS) {
            achievement3StarLevels(achievement3StarLevels() + 1);
            // Stored with this save's flush, so the raised counter survives
            // even if the level is never torn down.
            store().setInteger(k3StarLevelsKey, m_threeStarLevels);
        }
        setLevelStatus(status, pack, level, false);
    }

    const std::string scoreKey = maxScoreKey(pack, level);
    if (score > store().getInteger(scoreKey, 0)) {
        store().setInteger(scoreKey, score);
    }

    const auto& packs = BWLevelsHelper::instance()->packs();
    if (level + 1 < static_cast<int>(packs[pack].size())) {
        if (getLevelStatus(pack, level + 1) == BWLevelInfo::LOCKED) {
            setLevelStatus(BWLevelInfo::OPEN, pack, level + 1, false);
        }
    } else if (pack + 1 < static_cast<int>(packs.size()) && !packs[pack + 1].empty()) {
        if (getLevelStatus(pack + 1, 0) == BWLevelInfo::LOCKED) {
            setLevelStatus(BWLevelInfo::OPEN, pack + 1, 0, false);
        }
    }

    m_levels.alsdfefjfr(kLevelsKey, false);
    store().flush();
    m_resultTicket = store().lastSaveTicket();
    ++m_resultsRecorded;
}

int BWPlayerInfo::getScoreTotal() const {
    std::int64_t total = 0;
    const auto& packs = BWLevelsHelper::instance()->packs();
    for (int pack = 0; pack < static_cast<int>(packs.size()); ++pack) {
        for (int level = 0; level < static_cast<int>(packs[pack].size()); ++level) {
            total += saneOrZero(store().getInteger(maxScoreKey(pack, level), 0));
        }
    }
    return static_cast<int>(std::min<std::int64_t>(total, INT_MAX));
}

void BWPlayerInfo::newGame() {
    if (healths() == 0) {
        healths(1);
    }
    store().setBool(kFreeHealthsGainedKey, true);
    if (meteors() == 0) {
        meteors(1);
    }
    store().setBool(kFreeMeteorsGainedKey, true);
    if (mines() < 2) {
        mines(2);
    }
    store().setBool(kFreeMinesGainedKey, true);
    packIndex(0);

    resetLevels(false);
    const auto& packs = BWLevelsHelper::instance()->packs();
    for (int pack = 0; pack < static_cast<int>(packs.size()); ++pack) {
        for (int level = 0; level < static_cast<int>(packs[pack].size()); ++level) {
            store().setInteger(maxScoreKey(pack, level), 0);
        }
    }
    store().flush();
}

// ---- achievements ---------------------------------------------------------------------

void BWPlayerInfo::achievementShipsDestroyed(int count) {
    climb(m_shipsDestroyed, count, kShipTops, kShipsFirst);
}

void BWPlayerInfo::achievementShipsDestroyedByLaser(int count) {
    climb(m_shipsByLaser, count, kWeaponTops, kLaserFirst);
}

void BWPlayerInfo::achievementShipsDestroyedByPlasma(int count) {
    climb(m_shipsByPlasma, count, kWeaponTops, kPlasmaFirst);
}

void BWPlayerInfo::achievementShipsDestroyedByRocket(int count) {
    climb(m_shipsByRocket, count, kWeaponTops, kRocketFirst);
}

void BWPlayerInfo::achievementShipsDestroyedByMeteor(int count) {
    climb(m_shipsByMeteor, count, kWeaponTops, kMeteorFirst);
}

void BWPlayerInfo::achievementShipsDestroyedByMines(int count) {
    climb(m_shipsByMines, count, kWeaponTops, kMinesFirst);
}

void BWPlayerInfo::achievement3StarLevels(int count) {
    climb(m_threeStarLevels, count, kThreeStarTops, kThreeStarFirst);
}

void BWPlayerInfo::achievementFreeModeSurvive(int minutes) {
    if (minutes <= m_freeModeSurvive) {
        return;
    }
    climb(m_freeModeSurvive, minutes, kSurvivalTops, kSurvivalFirst);
}

void BWPlayerInfo::saveAchievements(bool flush) {
    auto& kv = store();
    kv.setInteger(kShipsDestroyedKey, m_shipsDestroyed);
    kv.setInteger(kShipsByLaserKey, m_shipsByLaser);
    kv.setInteger(kShipsByPlasmaKey, m_shipsByPlasma);
    kv.setInteger(kShipsByRocketKey, m_shipsByRocket);
    kv.setInteger(kShipsByMeteorKey, m_shipsByMeteor);
    kv.setInteger(kShipsByMinesKey, m_shipsByMines);
    kv.setInteger(k3StarLevelsKey, m_threeStarLevels);
    kv.setInteger(kFreeModeSurviveKey, m_freeModeSurvive);
    if (flush) {
        kv.flush();
    }
}

// ---- refreshing the level ------------------------------------------------------------------

namespace {
std::vector<BWPlayerInfo::Listener*>& listeners() {
    static std::vector<BWPlayerInfo::Listener*> registered;
    return registered;
}

// A copy is walked: a listener may come or go while the others hear.
template <class Tell>
void tellListeners(Tell tell) {
    const std::vector<BWPlayerInfo::Listener*> each = listeners();
    for (BWPlayerInfo::Listener* listener : each) {
        tell(*listener);
    }
}
}  // namespace

void BWPlayerInfo::addListener(Listener* listener) {
    listeners().push_back(listener);
}

void BWPlayerInfo::removeListener(Listener* listener) {
    auto& all = listeners();
    all.erase(std::remove(all.begin(), all.end(), listener), all.end());
}

void BWPlayerInfo::notifyLevelMoneyChanged() {
    const int gold = moneyTotal();
    tellListeners([gold](Listener& listener) { listener.levelMoneyChanged(gold); });
}

void BWPlayerInfo::notifyLevelStocksChanged(Stock kind) {
    tellListeners([kind](Listener& listener) { listener.levelStockChanged(kind); });
}

void BWPlayerInfo::notifyLevelUpgradesToRecheck() {
    tellListeners([](Listener& listener) { listener.levelUpgradesToRecheck(); });
}
