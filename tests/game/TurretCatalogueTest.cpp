/*
 * Checks the turret catalogue against a table written out by hand, then checks what the store
 * holds as a whole and how lookups behave. Values shared by the levels of a kind stand in kKinds
 * and those of a single level in kRows; the record test joins the two through factsOf(). Asking
 * for a pair the catalogue lacks adds an empty record to it, so a lookup can change the shared
 * instance. For that reason the fixture releases the instance around each test, and the test that
 * counts records reads the store directly. A new level or kind needs its entry in both tables.
 */
#include "turrets/BWTurretsDB.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using T = BWTurret;

// What each kind has in common across its levels.
struct KindFacts {
    T::TurretTypes type;
    // Each record of the kind must carry this as its m_maxLevel, not only the last one.
    int highestLevel;
    int projectileKind;
    bool homing;
};

// The order matters: one test walks this list and the catalogue's records side by side. The
// highest levels add up to 5 + 5 + 5 + 3 + 3 + 3 = 24, which must equal the number of lines in
// kRows.
const std::vector<KindFacts> kKinds = {
    {T::Laser, 5, 1, false}, {T::Plasma, 5, 1, false}, {T::Torpedo, 5, 3, true},
    {T::Beam, 3, 6, false},  {T::Flak, 3, 7, false},   {T::Shock, 3, 8, false},
};

// One line of the catalogue. Turn speed (3.5) and both cannon angles (0) are the same everywhere.
struct Row {
    T::TurretTypes type;
    int level;
    int price;
    // Zero at a kind's highest level, where nothing is left to buy.
    int upgradePrice;
    int shots;
    // Not implied by the number of shots: Plasma 1 has a single shot and still holds 0.3, while
    // other single-shot lines hold 0.
    float interval;
    float reload;
    float range;
    float damage;
    float speed;
    int cannons;
    // Position of the first cannon and the distance to the next: Laser 5 has -15 and 15 for three
    // cannons, which gives -15, 0 and 15. A single cannon does not always mean zeros, as Torpedo 5
    // holds -3 and 6.
    float firstCannonX;
    float cannonXStep;
    // Sprite paths are written out in full because they do not follow from kind and level. Torpedo
    // 4, for example, uses plasma_gun_3 and the projectile of Torpedo 2.
    const char* head;
    const char* cannon;
    const char* projectile;
};

// clang-format off
const std::vector<Row> kRows = {
    {T::Laser, 1, 40, 50, 1, 0.0f, 0.75f, 0.4f, 1.0f, 7.0f, 1, 0.0f, 0.0f,
     "turrets/laser_1.png", "cannons/laser_gun_1.png", "projectiles/laser_1.png"},
    {T::Laser, 2, 40, 100, 3, 0.2f, 0.75f, 0.4f, 0.85f, 6.0f, 1, 0.0f, 0.0f,
     "turrets/laser_2.png", "cannons/laser_gun_2.png", "projectiles/laser_2.png"},
    {T::Laser, 3, 40, 120, 1, 0.0f, 1.2f, 0.4f, 5.0f, 8.0f, 1, 0.0f, 0.0f,
     "turrets/laser_3.png", "cannons/laser_gun_3.png", "projectiles/laser_3.png"},
    {T::Laser, 4, 40, 160, 2, 0.3f, 1.0f, 0.4f, 1.75f, 7.0f, 2, -10.0f, 20.0f,
     "turrets/laser_4.png", "cannons/laser_gun_4.png", "projectiles/laser_4.png"},
    {T::Laser, 5, 40, 0, 3, 0.1f, 1.0f, 0.4f, 1.3f, 7.0f, 3, -15.0f, 15.0f,
     "turrets/laser_5.png", "cannons/laser_gun_5.png", "projectiles/laser_5.png"},
    {T::Plasma, 1, 55, 90, 1, 0.3f, 2.25f, 0.5f, 3.0f, 7.0f, 1, 0.0f, 0.0f,
     "turrets/plasma_1.png", "cannons/plasma_gun_1.png", "projectiles/plasma_ball_1.png"},
    {T::Plasma, 2, 55, 150, 2, 0.3f, 2.5f, 0.5f, 3.0f, 7.0f, 1, 0.0f, 0.0f,
     "turrets/plasma_2.png", "cannons/plasma_gun_2.png", "projectiles/plasma_ball_2.png"},
    {T::Plasma, 3, 55, 175, 3, 0.3f, 2.0f, 0.5f, 4.0f, 7.0f, 1, 0.0f, 0.0f,
     "turrets/plasma_3.png", "cannons/plasma_gun_3.png", "projectiles/plasma_ball_3.png"},
    {T::Plasma, 4, 55, 200, 1, 0.0f, 2.0f, 0.5f, 7.0f, 6.0f, 2, -15.0f, 30.0f,
     "turrets/plasma_4.png", "cannons/plasma_gun_4.png", "projectiles/plasma_ball_4.png"},
    {T::Plasma, 5, 55, 0, 2, 0.3f, 2.0f, 0.5f, 5.5f, 6.0f, 2, -20.0f, 40.0f,
     "turrets/plasma_5.png", "cannons/plasma_gun_5.png", "projectiles/plasma_ball_5.png"},
    {T::Torpedo, 1, 75, 125, 2, 0.5f, 1.0f, 0.7f, 1.5f, 2.5f, 1, 0.0f, 0.0f,
     "turrets/rocket_1.png", "", "projectiles/rocket_1.png"},
    {T::Torpedo, 2, 75, 175, 2, 0.5f, 1.5f, 0.7f, 3.0f, 2.5f, 1, 0.0f, 0.0f,
     "turrets/rocket_2.png", "", "projectiles/rocket_2.png"},
    {T::Torpedo, 3, 75, 190, 1, 0.0f, 1.5f, 0.8f, 8.0f, 3.0f, 1, 0.0f, 0.0f,
     "turrets/rocket_3.png", "", "projectiles/rocket_3.png"},
    {T::Torpedo, 4, 75, 210, 3, 0.3f, 2.0f, 0.7f, 6.0f, 4.0f, 1, 0.0f, 0.0f,
     "turrets/rocket_4.png", "cannons/plasma_gun_3.png", "projectiles/rocket_2.png"},
    {T::Torpedo, 5, 75, 0, 2, 0.4f, 1.5f, 0.7f, 5.0f, 4.0f, 1, -3.0f, 6.0f,
     "turrets/rocket_5.png", "cannons/plasma_gun_2.png", "projectiles/rocket_3.png"},
    {T::Beam, 1, 100, 120, 1, 0.0f, 1.1f, 0.4f, 1.8f, 10.0f, 1, 0.0f, 0.0f,
     "turrets/ray_1.png", "pixel.png", "projectiles/laser_1.png"},
    {T::Beam, 2, 100, 175, 1, 0.0f, 2.0f, 0.4f, 7.0f, 0.042f, 1, 0.0f, 0.0f,
     "turrets/ray_2.png", "pixel.png", "projectiles/laser_2.png"},
    {T::Beam, 3, 100, 0, 1, 0.0f, 1.0f, 0.4f, 6.0f, 0.042f, 1, 0.0f, 0.0f,
     "turrets/ray_3.png", "pixel.png", "projectiles/laser_3.png"},
    {T::Flak, 1, 120, 150, 1, 0.0f, 2.0f, 0.4f, 3.0f, 6.0f, 1, 0.0f, 0.0f,
     "turrets/flak_1.png", "cannons/flak_gun_1.png", "projectiles/flak.png"},
    {T::Flak, 2, 120, 190, 2, 0.4f, 1.5f, 0.4f, 2.0f, 5.0f, 1, 0.0f, 0.0f,
     "turrets/flak_2.png", "cannons/flak_gun_2.png", "projectiles/flak.png"},
    {T::Flak, 3, 120, 0, 1, 0.0f, 1.5f, 0.4f, 10.0f, 5.0f, 1, 0.0f, 0.0f,
     "turrets/flak_3.png", "cannons/flak_gun_3.png", "projectiles/flak.png"},
    {T::Shock, 1, 125, 150, 1, 0.0f, 1.0f, 0.4f, 0.3f, 6.0f, 1, 0.0f, 0.0f,
     "turrets/freeze_1.png", "rect.png", "projectiles/freeze_wave.png"},
    {T::Shock, 2, 125, 215, 2, 0.5f, 1.0f, 0.4f, 0.4f, 5.0f, 1, 0.0f, 0.0f,
     "turrets/freeze_2.png", "rect.png", "projectiles/freeze_wave.png"},
    {T::Shock, 3, 125, 0, 1, 0.0f, 1.0f, 0.4f, 0.5f, 5.0f, 1, 0.0f, 0.0f,
     "turrets/freeze_3.png", "rect.png", "projectiles/freeze_wave.png"},
};
// clang-format on

const KindFacts& factsOf(T::TurretTypes type) {
    // A plain search is enough for six entries, and it does not depend on their order.
    for (const KindFacts& k : kKinds) {
        if (k.type == type) {
            return k;
        }
    }
    // ADD_FAILURE marks the test as failed but lets it run on, so a valid reference must still be
    // returned. The first entry serves for that, and mismatches reported after this message may
    // come from it.
    ADD_FAILURE() << "no facts for kind " << type;
    return kKinds.front();
}

std::string nameOf(T::TurretTypes type, int level) {
    // The kind appears as its number, so this also works for values that have no enumerator, such
    // as the 9 used for a missing pair.
    return "kind " + std::to_string(type) + " level " + std::to_string(level);
}

// Every test starts from a freshly built catalogue and leaves none behind.
class TurretCatalogueTest : public ::testing::Test {
protected:
    // Other tests in the same program may already have built the instance, so it is dropped before
    // the test as well as after it.
    void SetUp() override { BWTurretsDB::ReleaseInstance(); }
    void TearDown() override { BWTurretsDB::ReleaseInstance(); }
    // Asks for the instance on each call instead of keeping a pointer, so it stays correct after a
    // release in the middle of a test.
    static BWTurretsDB* db() { return BWTurretsDB::instance(); }
};

// Floats are compared exactly: the catalogue must hold the very numbers written in the table.
TEST_F(TurretCatalogueTest, EveryRecordHoldsItsTableLine) {
    for (const Row& row : kRows) {
        // The checks below run once per line of the table; the trace adds kind and level to a
        // failure, which would otherwise not show the line it belongs to.
        SCOPED_TRACE(nameOf(row.type, row.level));
        const KindFacts& kind = factsOf(row.type);
        // If the catalogue lacked this pair, the lookup would return an empty record, so the gap
        // would show up as failed comparisons below.
        const BWTurretTypeInfo& info = db()->getTurretInfo(row.type, row.level);
        EXPECT_EQ(info.m_type, row.type);
        EXPECT_EQ(info.m_price, row.price);
        EXPECT_EQ(info.m_upgradePrice, row.upgradePrice);
        EXPECT_EQ(info.m_maxLevel, kind.highestLevel);
        EXPECT_EQ(info.m_shotsPerCannon, row.shots);
        EXPECT_EQ(info.m_shotInterval, row.interval);
        EXPECT_EQ(info.m_reloadTime, row.reload);
        EXPECT_EQ(info.m_projectileType, kind.projectileKind);
        EXPECT_EQ(info.m_turnSpeed, 3.5f);
        EXPECT_EQ(info.m_range, row.range);
        EXPECT_EQ(info.m_headSprite, row.head);
        EXPECT_EQ(info.m_cannonSprite, row.cannon);
        EXPECT_EQ(info.m_damage, row.damage);
        EXPECT_EQ(info.m_projectileSpeed, row.speed);
        EXPECT_EQ(info.m_projectileSprite, row.projectile);
        EXPECT_EQ(info.m_cannonCount, row.cannons);
        EXPECT_EQ(info.m_firstCannonX, row.firstCannonX);
        EXPECT_EQ(info.m_cannonXStep, row.cannonXStep);
        EXPECT_EQ(info.m_firstCannonAngle, 0.0f);
        EXPECT_EQ(info.m_cannonAngleStep, 0.0f);
        EXPECT_EQ(info.m_homing, kind.homing);
    }
}

// The catalogue holds exactly levels 1 to the highest of the six kinds, in shop order, and nothing else.
TEST_F(TurretCatalogueTest, HoldsEveryLevelOfTheSixKindsAndNothingElse) {
    // The store is read directly here. Going through getTurretInfo() could add the very record
    // whose absence should be noticed.
    const BWTurretsDB::Records& records = db()->records();
    // This must stop the test on failure: with fewer kinds in the store, kindIt would run past the
    // end in the loop below.
    ASSERT_EQ(records.size(), kKinds.size());
    auto kindIt = records.begin();
    std::size_t total = 0;
    for (const KindFacts& kind : kKinds) {
        SCOPED_TRACE(nameOf(kind.type, kind.highestLevel));
        ASSERT_EQ(kindIt->first, kind.type);
        // Levels are gathered in the order the store yields them and compared with 1, 2, 3 and so
        // on, so a gap, an extra level or a wrong order fails. For Beam the list must be exactly
        // 1, 2, 3.
        std::vector<int> levels;
        for (const auto& [level, info] : kindIt->second) {
            levels.push_back(level);
            EXPECT_EQ(info.m_type, kind.type);
        }
        std::vector<int> expected;
        for (int level = 1; level <= kind.highestLevel; ++level) {
            expected.push_back(level);
        }
        EXPECT_EQ(levels, expected);
        total += levels.size();
        ++kindIt;
    }
    // Ties the two tables together: a level added to the catalogue and to kKinds but not to kRows
    // would escape the record test, and is caught here.
    EXPECT_EQ(total, kRows.size());
}

// A kind costs its level-1 price, which every level repeats; each level but the last offers a paid upgrade,
// and the last offers none.
TEST_F(TurretCatalogueTest, PricesAndUpgradesFollowTheLevels) {
    for (const KindFacts& kind : kKinds) {
        // Level 1 sets the price that the loop then expects from each level of the kind.
        const int buyPrice = db()->getTurretInfo(kind.type, 1).m_price;
        EXPECT_GT(buyPrice, 0);
        for (int level = 1; level <= kind.highestLevel; ++level) {
            SCOPED_TRACE(nameOf(kind.type, level));
            const BWTurretTypeInfo& info = db()->getTurretInfo(kind.type, level);
            EXPECT_EQ(info.m_price, buyPrice);
            // Worked out from the record's own m_maxLevel and then compared with the table. Beam 2
            // gives 2 < 3, so an upgrade must have a price; Beam 3 gives 3 < 3, so the price must
            // be 0.
            const bool upgradable = level < info.m_maxLevel;
            EXPECT_EQ(upgradable, level != kind.highestLevel);
            if (upgradable) {
                EXPECT_GT(info.m_upgradePrice, 0);
            } else {
                EXPECT_EQ(info.m_upgradePrice, 0);
                EXPECT_EQ(info.m_maxLevel, level);
            }
        }
    }
}

// A lookup hands out the stored record itself, so a pointer kept by a caller (the shop's buttons) stays valid.
TEST_F(TurretCatalogueTest, LookupsReturnTheStoredRecord) {
    // Addresses are compared, not contents, so a lookup that returned an equal copy would fail.
    const BWTurretTypeInfo* first = &db()->getTurretInfo(T::Flak, 2);
    EXPECT_EQ(first, &db()->getTurretInfo(T::Flak, 2));
    EXPECT_EQ(first, &db()->records().at(T::Flak).at(2));
    // Beam ends at level 3, so this lookup adds a record. A container that moves its elements when
    // it grows would leave the pointer taken above dangling.
    db()->getTurretInfo(T::Beam, 9);  // entering a missing pair must not move the stored ones
    EXPECT_EQ(first, &db()->getTurretInfo(T::Flak, 2));
}

// Pairs the catalogue does not hold come back as empty records, which are then kept;
// the real records around them are left as they were.
TEST_F(TurretCatalogueTest, MissingPairsComeBackEmpty) {
    struct Missing {
        T::TurretTypes type;
        int level;
    };
    // Covers levels above and below the valid range as well as unknown kinds. For an unknown kind
    // the lookup has to create the kind's entry and the level inside it.
    const std::vector<Missing> missing = {
        {T::Laser, 6},  // above a five-level kind's highest
        {T::Beam, 4},   // above a three-level kind's highest
        {T::Shock, 0},
        {T::Plasma, -1},
        {static_cast<T::TurretTypes>(4), 1},  // meteors are no turret
        {static_cast<T::TurretTypes>(0), 1},
        {static_cast<T::TurretTypes>(9), 3},
    };
    for (const Missing& m : missing) {
        SCOPED_TRACE(nameOf(m.type, m.level));
        const BWTurretTypeInfo& info = db()->getTurretInfo(m.type, m.level);
        EXPECT_EQ(info.m_headSprite, "");
        EXPECT_EQ(info.m_cannonSprite, "");
        EXPECT_EQ(info.m_projectileSprite, "");
        // at() throws for a missing key and does not insert one, so this proves that the lookup
        // itself stored the record and returned that same object.
        EXPECT_EQ(&db()->records().at(m.type).at(m.level), &info);
    }
    // These are close neighbours of the added pairs: Laser 5 next to 6, Beam 3 next to 4 and Shock
    // 1 next to 0.
    EXPECT_EQ(db()->getTurretInfo(T::Laser, 5).m_upgradePrice, 0);
    EXPECT_EQ(db()->getTurretInfo(T::Beam, 3).m_headSprite, "turrets/ray_3.png");
    EXPECT_EQ(db()->getTurretInfo(T::Shock, 1).m_price, 125);
}

TEST_F(TurretCatalogueTest, ReleasedCatalogueIsBuiltAfreshOnNextUse) {
    BWTurretsDB* first = db();
    EXPECT_EQ(first, db());
    // Flak has three levels, so asking for level 7 adds a fourth record. That leaves a visible
    // trace in the old catalogue which a fresh one must not have.
    db()->getTurretInfo(T::Flak, 7);
    ASSERT_EQ(db()->records().at(T::Flak).size(), 4u);

    // From here on the old pointer must not be used. It is not compared with the new instance
    // either, since the allocator may hand out the same address again.
    BWTurretsDB::ReleaseInstance();
    BWTurretsDB::ReleaseInstance();  // releasing twice is harmless
    // The reference is taken after the release because it points into the catalogue; one taken
    // earlier would refer to a destroyed object.
    const BWTurretsDB::Records& records = db()->records();
    EXPECT_EQ(records.at(T::Flak).size(), 3u);
    // The count alone would not show that the values were filled in again, so one number from the
    // table is checked too.
    EXPECT_EQ(db()->getTurretInfo(T::Flak, 3).m_damage, 10.0f);
}
}  // namespace
