#include "EngineFixture.h"
#include "GameTestSupport.h"
#include "LevelFixture.h"
#include "battle/BWLevel.h"
#include "core/BWAppSettings.h"
#include "effects/BWDeathExplosion1.h"
#include "effects/BWDeathExplosion2.h"
#include "effects/BWParticleExplosion.h"
#include "effects/BWParticleShip.h"
#include "effects/BWSmallExplosion.h"
#include "enemies/BWBoss1.h"
#include "enemies/BWBoss2.h"
#include "enemies/BWEnemy.h"
#include "engine/AudioEngine.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "progress/BWPlayerInfo.h"
#include "projectiles/BWProjectilesManager.h"
#include "support/TempFolder.h"
#include "widgets/BWProgressBar.h"

#include <box2d/box2d.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using engine::RefPtr;
namespace fs = std::filesystem;

namespace {

// The weapon kinds handed to setDamage. The first five have a kill counter of their own in the
// profile; kills by the last three count only towards the ships destroyed.
constexpr int kLaser = 1, kPlasma = 2, kTorpedo = 3, kMeteor = 4, kMine = 5, kBeam = 6, kFlak = 7, kShock = 8;

// Hull pictures are three frames stacked: each kind shows 120 x 30.
constexpr float kHullWidth = 120, kHullHeight = 30;

// A field with enemies and a projectile manager whose effects go into a layer
// of their own; no world, no base, no HUD.
class FieldLevel : public game_test::FieldLevel<FieldLevel> {
public:
    // The effects layer has to exist before the manager is set up with it. Keeping it apart from
    // the ships lets tests count the puffs there without counting anything else.
    void prepare() {
        effects = engine::Node::create();
        addChild(effects);
        m_projectilesManager = BWProjectilesManager::create(*this);
        m_projectilesManager->retain();
        m_projectilesManager->setup(effects, nullptr);
    }
    // Borrowed: the node belongs to the level as its child and goes with it.
    engine::Node* effects = nullptr;
};

// What the profile has counted so far.
struct Counters {
    // The order matters, because now(), since() and the expected values in the tests all fill
    // these fields by position.
    int ships, laser, plasma, rocket, meteor, mines;
    static Counters now() {
        BWPlayerInfo* p = BWPlayerInfo::instance();
        return {p->achievementShipsDestroyed(),         p->achievementShipsDestroyedByLaser(),
                p->achievementShipsDestroyedByPlasma(), p->achievementShipsDestroyedByRocket(),
                p->achievementShipsDestroyedByMeteor(), p->achievementShipsDestroyedByMines()};
    }
    // Working with differences keeps a test independent of what earlier kills have left in the
    // profile.
    Counters since(const Counters& before) const {
        return {ships - before.ships,   laser - before.laser,   plasma - before.plasma,
                rocket - before.rocket, meteor - before.meteor, mines - before.mines};
    }
    // Compares all six counts, so a kill entered twice or under the wrong weapon shows up.
    bool operator==(const Counters&) const = default;
};

// GoogleTest finds this by argument lookup and uses it in failure messages, which then show named
// counts instead of raw bytes.
void PrintTo(const Counters& c, std::ostream* os) {
    *os << "{ships " << c.ships << ", laser " << c.laser << ", plasma " << c.plasma << ", rocket " << c.rocket
        << ", meteor " << c.meteor << ", mines " << c.mines << "}";
}

class EnemyTest : public EngineTest {
protected:
    // The data folder is set before the settings are first touched, so that they are kept in the
    // temporary folder, and the pictures are in place before any ship is built from them.
    void SetUp() override {
        EngineTest::SetUp();
        dataDir = test_support::freshTempPath("bw-enemy");
        engine::KeyValueStore::setDataDirectory(dataDir.string());
        // soundRequested searches the recorded requests, so those of earlier tests have to go
        // first.
        engine::AudioEngine::instance().clearRequests();
        // A fixed seed gives the drand48 family the same sequence in each run, which keeps random
        // places repeatable.
        srand48(11);
        for (const char* path :
             {"enemies/ship_1.png", "enemies/ship_2.png", "enemies/ship_3.png", "enemies/ship_4.png",
              "enemies/ship_5.png", "enemies/ship_6.png", "enemies/ship_7.png", "enemies/ship_8.png",
              "enemies/ship_9.png", "enemies/ship_10.png", "enemies/ship_11.png", "enemies/ship_12.png",
              "enemies/ship_13.png", "enemies/ship_14.png", "enemies/ship_15.png", "enemies/ship_13_rocket.png",
              "enemies/ship_14_rocket.png", "enemies/ship_15_rocket.png"}) {
            // Three frames of 30 make a picture 90 high: the normal look on top, the two flash
            // frames below it.
            game_test::fakePicture(path, kHullWidth, 3 * kHullHeight);
        }
        game_test::fakePicture("ship_flame.png", 24, 36);
        game_test::fakePicture("engine_bubbles.png", 24, 48);
        for (int i = 1; i <= 4; ++i) {
            game_test::fakePicture("explosions/freeze_" + std::to_string(i) + ".png", 80, 80);
        }
        for (int i = 1; i <= 8; ++i) {
            game_test::fakePicture("explosions/exp_" + std::to_string(i) + ".png", 40, 40);
        }
        game_test::fakePicture("gui/progress_bars.png", 8, 12);
        game_test::fakePicture("rect.png", 3, 3);
        game_test::fakePicture("particleTexture.png", 16, 16);

        // A ship gets its trail at creation only if effects are on, so a test that wants none has
        // to switch them off before making the ship.
        BWAppSettings::instance()->setEffectsEnabled(true);
        engine::Scene* scene = runScene();
        level = FieldLevel::create();
        // Sizes in the tests depend on this scale: the first death blast, for one, is 3 x 0.5 =
        // 1.5.
        level->setFieldScale(0.5f);
        scene->addChild(level);
    }
    void TearDown() override {
        // The sink goes first, since a test may have set one that refers to its own local
        // variables. The folder goes last, after the store that uses it has been destroyed.
        engine::setLogSink({});
        EngineTest::TearDown();
        BWAppSettings::ReleaseInstance();
        engine::KeyValueStore::destroyInstance();
        fs::remove_all(dataDir);
    }

    // An enemy on the field at a fixed place, with a body in the test's world
    // flying left at the kind's speed as the level would give it.
    BWEnemy* spawn(BWEnemy::Type type, float x = 300, float y = 200) {
        BWEnemy* enemy = level->addEnemy(type, x, y);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        // The field is measured in pixels and Box2D in metres; _p2m converts the one into the
        // other.
        def.position.Set(x * BWLevel::_p2m, y * BWLevel::_p2m);
        def.gravityScale = 0;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        // SetAsBox takes half sizes, so this box is 1 x 0.5 metres.
        box.SetAsBox(0.5f, 0.25f);
        b2FixtureDef fixture;
        // CreateFixture makes its own copy of the shape, so the local box may go out of scope
        // afterwards.
        fixture.shape = &box;
        fixture.isSensor = true;
        body->CreateFixture(&fixture);
        // speed() is a positive number already in the world's units, so it is not scaled by _p2m;
        // the minus sign turns it to the left.
        body->SetLinearVelocity(b2Vec2(-enemy->speed(), 0));
        enemy->setBody(body);
        return enemy;
    }

    // Takes the level off the field and lets it go, as leaving a battle does.
    void dropLevel() {
        level->removeFromParent();
        level = nullptr;
        // Taking the level off the scene may not end it at once, so a frame passes before
        // BWLevel::current() is required to be null.
        frames(1);
        ASSERT_EQ(BWLevel::current(), nullptr);
    }

    std::size_t countOfKind(BWEnemy::Type type) const {
        std::size_t n = 0;
        for (auto& e : *level->enemies()) {
            n += e->type() == type ? 1 : 0;
        }
        return n;
    }

    // Counts direct children only, and dynamic_cast also accepts classes derived from Kind.
    template <class Kind>
    static std::size_t childrenOfKind(engine::Node* node) {
        return static_cast<std::size_t>(std::count_if(node->children().begin(), node->children().end(),
                                                      [](auto& c) { return dynamic_cast<Kind*>(c.get()); }));
    }

    // Matches the fragment anywhere in a request, so a caller can leave out the parts of the name
    // it does not know.
    static bool soundRequested(const std::string& fragment) {
        auto requests = engine::AudioEngine::instance().requests();
        return std::any_of(requests.begin(), requests.end(),
                           [&](const std::string& r) { return r.find(fragment) != std::string::npos; });
    }

    fs::path dataDir;
    // Lives as long as the fixture, so the bodies outlast the ships that refer to them: TearDown
    // runs before the fixture's members are destroyed.
    b2World world{b2Vec2(0, 0)};
    // Borrowed from the scene that holds it. dropLevel sets it to null, and spawn must not be used
    // after that.
    FieldLevel* level = nullptr;
};

}  // namespace

// ---- making a ship ------------------------------------------------------------------

TEST_F(EnemyTest, EveryKindIsBuiltFromItsPictures) {
    const BWEnemy::Type kinds[] = {BWEnemy::Assault1,        BWEnemy::Assault2,        BWEnemy::Assault3,
                                   BWEnemy::Assault4,        BWEnemy::Assault5,        BWEnemy::Assault6,
                                   BWEnemy::Assault7,        BWEnemy::Assault8,        BWEnemy::Assault9,
                                   BWEnemy::Assault10,       BWEnemy::Assault11,       BWEnemy::Assault12,
                                   BWEnemy::Boss1,           BWEnemy::Boss1Projectile, BWEnemy::Boss2,
                                   BWEnemy::Boss2Projectile, BWEnemy::Boss3,           BWEnemy::Boss3Projectile};
    for (BWEnemy::Type type : kinds) {
        SCOPED_TRACE(static_cast<int>(type));
        // lastId is the number the next ship will receive: create uses it as the tag and then
        // raises it by one.
        const int id = BWEnemy::lastId;
        RefPtr<BWEnemy> enemy = BWEnemy::create(type);
        ASSERT_TRUE(enemy);
        EXPECT_EQ(enemy->tag(), id);
        EXPECT_EQ(BWEnemy::lastId, id + 1);
        // That is 3.2 in pixels; the death tests turn it into metres with _p2m.
        EXPECT_EQ(enemy->sinkSpeed(), 0.01f * 320);

        // The hull shows the top third of its picture.
        ASSERT_TRUE(enemy->ship());
        EXPECT_EQ(enemy->ship()->textureRect(), engine::Rect(0, 0, kHullWidth, kHullHeight));
        EXPECT_EQ(enemy->getWidth(), kHullWidth);
        EXPECT_EQ(enemy->getHeight(), kHullHeight);

        // The exhaust hangs off the flame point, behind the hull, animated.
        engine::Sprite* flame = enemy->flame();
        ASSERT_TRUE(flame);
        EXPECT_EQ(enemy->children().front().get(), flame);
        EXPECT_EQ(flame->anchorPoint(), engine::Vec2(0, 0.5f));
        EXPECT_EQ(flame->textureRect(), engine::Rect(0, 0, 24, 12));
        // flamePoint() is a fraction of the hull counted from its top left corner, while the
        // ship's origin is the hull's centre. An x of 0 therefore lands at -60 and an x of 1 at
        // 60; y is turned round because node y grows upwards.
        EXPECT_FLOAT_EQ(flame->position().x, (enemy->flamePoint().x - 0.5f) * kHullWidth);
        EXPECT_FLOAT_EQ(flame->position().y, (0.5f - enemy->flamePoint().y) * kHullHeight);
        EXPECT_EQ(flame->numberOfRunningActions(), 1u);

        // Blasts draw over everything else on the ship.
        EXPECT_EQ(enemy->children().back().get(), enemy->effectsNode());
        ASSERT_TRUE(enemy->particles());
        EXPECT_EQ(enemy->particles()->position(), engine::Vec2(kHullWidth / 2, 0));
        EXPECT_LT(enemy->particles()->zOrder(), enemy->ship()->zOrder());

        // Neither weapon is resisted by any of the kinds listed, so a meteor or a mine costs a
        // ship its full damage.
        EXPECT_EQ(enemy->resistance(kMeteor), 0);
        EXPECT_EQ(enemy->resistance(kMine), 0);
        EXPECT_FALSE(enemy->healthBar());
    }
}

TEST_F(EnemyTest, TheExhaustAndHitFlashesShareTheirAnimations) {
    RefPtr<BWEnemy> a = BWEnemy::create(BWEnemy::Assault1);
    RefPtr<BWEnemy> b = BWEnemy::create(BWEnemy::Assault1);
    RefPtr<BWEnemy> other = BWEnemy::create(BWEnemy::Assault5);
    // Hit animations are shared by ships of one kind and differ between these two kinds, since
    // each is cut from its own hull picture. The exhaust has one prototype for the whole class.
    EXPECT_EQ(a->hitAnimation(), b->hitAnimation());
    EXPECT_NE(a->hitAnimation(), other->hitAnimation());

    // Two flash frames, then back to the normal look. The animations live for
    // the whole run, so they may have been cut from an earlier test's pictures.
    engine::Animation* hit = a->hitAnimation();
    ASSERT_EQ(hit->frames().size(), 3u);
    const engine::Size hull = hit->frames()[0]->texture()->contentSize();
    const float third = hull.height / 3;
    // For a picture 90 high the frames start at 30 and 60, and the last returns to 0, the normal
    // look.
    EXPECT_EQ(hit->frames()[0]->rect(), engine::Rect(0, third, hull.width, third));
    EXPECT_EQ(hit->frames()[1]->rect(), engine::Rect(0, 2 * third, hull.width, third));
    EXPECT_EQ(hit->frames()[2]->rect(), engine::Rect(0, 0, hull.width, third));
    EXPECT_FLOAT_EQ(hit->delayPerFrame(), 0.1f);
    EXPECT_EQ(hit->loops(), 1u);

    engine::Animation* exhaust = BWEnemy::m_flameAnimPrototype;
    ASSERT_TRUE(exhaust);
    ASSERT_EQ(exhaust->frames().size(), 4u);
    const engine::Size bubbles = exhaust->frames()[0]->texture()->contentSize();
    // The frames run down the strip in order: a strip 48 high gives tops at 0, 12, 24 and 36.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(exhaust->frames()[i]->rect(),
                  engine::Rect(0, bubbles.height / 4 * static_cast<float>(i), bubbles.width, bubbles.height / 4));
    }
    EXPECT_FLOAT_EQ(exhaust->delayPerFrame(), 0.05f);
}

TEST_F(EnemyTest, AKindNoShipHasIsRefused) {
    std::vector<std::string> lines;
    // The sink writes into a local vector, so it must not outlive this test; TearDown removes it.
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    // create accepts a plain int, so a number that belongs to no kind can reach it.
    for (int type : {-1, 12, 13, 14, 21}) {
        SCOPED_TRACE(type);
        lines.clear();
        const int id = BWEnemy::lastId;
        EXPECT_EQ(BWEnemy::create(type), nullptr);
        // A refused kind must not use up an id.
        EXPECT_EQ(BWEnemy::lastId, id);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("NO such enemy class"), std::string::npos);
    }
}

TEST_F(EnemyTest, TheTrailFollowsTheEffectsSwitch) {
    BWAppSettings::instance()->setEffectsEnabled(false);
    RefPtr<BWEnemy> plain = BWEnemy::create(BWEnemy::Assault2);
    EXPECT_FALSE(plain->particles());

    BWEnemy* enemy = spawn(BWEnemy::Assault2);
    EXPECT_FALSE(enemy->particles());
    // addParticles does not ask the effects switch: it is off here and the trail is added all the
    // same, so that decision lies with the caller.
    enemy->addParticles();
    enemy->addParticles();  // a second call keeps the one trail
    EXPECT_EQ(childrenOfKind<BWParticleShip>(enemy), 1u);
    EXPECT_LT(enemy->particles()->zOrder(), enemy->ship()->zOrder());
    enemy->removeParticles();
    EXPECT_FALSE(enemy->particles());
    EXPECT_EQ(childrenOfKind<BWParticleShip>(enemy), 0u);
    enemy->removeParticles();  // nothing left to drop
}

TEST_F(EnemyTest, TheTrailIsCappedNotAllocated) {
    BWEnemy* enemy = spawn(BWEnemy::Assault1);
    BWParticleShip* trail = enemy->particles();
    ASSERT_TRUE(trail);
    // Ten seconds, much longer than one particle lives, so the number alive has settled at about 8
    // x 3 = 24.
    frames(600);
    // Eight a second for three seconds or so: a few dozen alive of the 10000 allowed.
    EXPECT_EQ(trail->totalParticles(), 10000);
    EXPECT_GT(trail->particleCount(), 10);
    EXPECT_LT(trail->particleCount(), 40);
    // totalParticles is only the ceiling. The storage has to grow with the particles in use, since
    // reserving 10000 places for each ship would be a waste.
    EXPECT_LT(trail->poolCapacity(), 100u);
}

TEST_F(EnemyTest, PausingHoldsOnlyTheTrail) {
    BWEnemy* enemy = spawn(BWEnemy::Assault1);
    // On a ship, pause() reaches the trail alone. Its own scheduler and the flame run on, so a
    // caller that wants those held has to do it separately.
    enemy->pause();
    EXPECT_TRUE(enemy->particles()->isSchedulerAndActionsPaused());
    EXPECT_FALSE(enemy->isSchedulerAndActionsPaused());
    EXPECT_FALSE(enemy->flame()->isSchedulerAndActionsPaused());

    // The effects switch flipped in the pause window: the new trail waits too.
    enemy->removeParticles();
    enemy->addParticles();
    // The ship remembers that it is paused and applies this to a trail made in the meantime.
    EXPECT_TRUE(enemy->particles()->isSchedulerAndActionsPaused());

    enemy->resume();
    EXPECT_FALSE(enemy->particles()->isSchedulerAndActionsPaused());
}

// ---- hits ----------------------------------------------------------------------------

TEST_F(EnemyTest, EachHitLosesTheShipsResistanceToItsWeapon) {
    struct Hit {
        float damage;
        int kind;
        float healthAfter;
    };
    // Each case is one new ship that takes its hits in turn, with the health carried over.
    // Assault1 starts with 5: a laser hit of 2 costs it only 1.8 and leaves 3.2, while a beam hit
    // of 2, for which it has no resistance, costs the full 2 and leaves 3.
    struct Case {
        const char* name;
        BWEnemy::Type type;
        std::vector<Hit> hits;
    } cases[] = {
        {"laser then a hit far past zero", BWEnemy::Assault1, {{2, kLaser, 3.2f}, {10, kLaser, 0}}},
        {"plasma", BWEnemy::Assault1, {{2, kPlasma, 3.3f}}},
        {"torpedo", BWEnemy::Assault1, {{2, kTorpedo, 3.8f}}},
        {"meteor meets no resistance", BWEnemy::Assault1, {{2, kMeteor, 3}}},
        {"beam is not in the table", BWEnemy::Assault1, {{2, kBeam, 3}}},
        {"flak is not in the table", BWEnemy::Assault1, {{1.5f, kFlak, 3.5f}}},
        {"exactly the health left", BWEnemy::Assault2, {{5, kShock, 5}, {5, kShock, 0}}},
        {"boss projectiles resist nothing", BWEnemy::Boss2Projectile, {{4, kLaser, 6}, {4, kTorpedo, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BWEnemy* enemy = spawn(c.type);
        for (const Hit& hit : c.hits) {
            enemy->setDamage(hit.damage, hit.kind);
            // Zero is compared exactly. A laser hit of 10 on 3.2 health has to stop at 0, neither
            // going negative nor leaving a tiny rest that would keep the ship alive.
            if (hit.healthAfter == 0) {
                EXPECT_EQ(enemy->health(), 0.0f);
            } else {
                EXPECT_FLOAT_EQ(enemy->health(), hit.healthAfter);
            }
            EXPECT_EQ(enemy->isDestroyed(), hit.healthAfter == 0);
        }
    }
    // A weapon the ship had no entry for is now entered with nothing.
    BWEnemy* enemy = spawn(BWEnemy::Assault3);
    enemy->setDamage(1, kBeam);
    EXPECT_EQ(enemy->resistance(kBeam), 0);
}

TEST_F(EnemyTest, TheFirstHitMakesTheHealthBarEvenWhenItKills) {
    BWEnemy* untouched = spawn(BWEnemy::Assault1);
    EXPECT_FALSE(untouched->healthBar());

    BWEnemy* hurt = spawn(BWEnemy::Assault1);
    hurt->setDamage(2, kLaser);
    BWProgressBar* bar = hurt->healthBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->parent(), hurt);
    EXPECT_EQ(bar->borderType(), BWProgressBar::BorderThin);
    EXPECT_EQ(bar->contentSize(), engine::Size(kHullWidth, 6));
    // The bar starts at the hull's upper left corner, (-60, 15) from the ship's centre, and is as
    // wide as the hull.
    EXPECT_EQ(bar->position(), engine::Vec2(-kHullWidth / 2, kHullHeight / 2));
    // The value is a share of the full health: 3.2 of 5 is 0.64, and the beam hit of 1 below takes
    // it to 2.2 of 5, or 0.44.
    EXPECT_FLOAT_EQ(bar->value(), 3.2f / 5);
    hurt->setDamage(1, kBeam);
    EXPECT_EQ(hurt->healthBar(), bar);  // one bar for the ship's life
    EXPECT_FLOAT_EQ(bar->value(), 2.2f / 5);

    BWEnemy* killed = spawn(BWEnemy::Assault1);
    killed->setDamage(50, kLaser);
    ASSERT_TRUE(killed->healthBar());
    // The ship still hands out its bar after taking it off the screen, so having a bar does not
    // mean that one is showing.
    EXPECT_EQ(killed->healthBar()->value(), 0);
    EXPECT_EQ(killed->healthBar()->parent(), nullptr);  // a dying ship shows no bar
}

TEST_F(EnemyTest, AHitThatDoesNotKillFlashesTheHull) {
    BWEnemy* enemy = spawn(BWEnemy::Assault5, 300, 200);
    enemy->setDamage(1, kLaser);

    ASSERT_EQ(enemy->effectsNode()->childrenCount(), 1u);
    auto* flash = dynamic_cast<BWSmallExplosion*>(enemy->effectsNode()->children().front().get());
    ASSERT_TRUE(flash);
    EXPECT_FLOAT_EQ(flash->scale(), 0.5f);
    // The flash lands at random around the hull's centre, between -0.25 and 0.2 of its size: x
    // from -30 to 24, y from -7.5 to 6. The small extra at the upper ends allows for float
    // rounding.
    EXPECT_GE(flash->position().x, -0.25f * kHullWidth);
    EXPECT_LE(flash->position().x, 0.2f * kHullWidth + 1e-3f);
    EXPECT_GE(flash->position().y, -0.25f * kHullHeight);
    EXPECT_LE(flash->position().y, 0.2f * kHullHeight + 1e-3f);
    EXPECT_TRUE(soundRequested("small_exp_1_"));

    // A puff of bubbles a quarter hull in front of the ship, in the field's space.
    ASSERT_EQ(childrenOfKind<BWParticleExplosion>(level->effects), 1u);
    // The ship flies left, so in front of it means a smaller x: 300 - 30 = 270.
    EXPECT_EQ(level->effects->children().back()->position(), engine::Vec2(300 - kHullWidth / 4, 200));

    // The hull flashes twice and settles on its normal look.
    EXPECT_EQ(enemy->ship()->numberOfRunningActions(), 1u);
    enemy->setDamage(1, kLaser);
    EXPECT_EQ(enemy->ship()->numberOfRunningActions(), 1u);  // a new flash replaces the old one
    // The hull's three frames of 0.1 s take 18 frames of the scene, so 40 leave time for the
    // blasts to finish as well.
    frames(40);
    EXPECT_EQ(enemy->ship()->numberOfRunningActions(), 0u);
    EXPECT_EQ(enemy->ship()->textureRect(), engine::Rect(0, 0, kHullWidth, kHullHeight));
    EXPECT_EQ(enemy->effectsNode()->childrenCount(), 0u);  // the flashes took themselves away
    EXPECT_FALSE(enemy->isDestroyed());
    EXPECT_EQ(level->killed(), 0);
}

// ---- death -----------------------------------------------------------------------------

TEST_F(EnemyTest, TheFatalHitPaysAndCountsOnce) {
    // A known balance makes the reward readable: 100 + 5 = 105.
    BWPlayerInfo::instance()->setMoney(100);
    const Counters before = Counters::now();
    BWEnemy* enemy = spawn(BWEnemy::Assault1);
    enemy->setDamage(3, kLaser);
    // The first hit leaves the ship alive, so nothing may be counted yet.
    EXPECT_EQ(Counters::now().since(before), (Counters{0, 0, 0, 0, 0, 0}));

    enemy->setDamage(100, kLaser);
    EXPECT_TRUE(enemy->isDestroyed());
    // The reported size drops to zero at once, although the hull stays in place until the first
    // blast is over.
    EXPECT_EQ(enemy->getWidth(), 0);
    EXPECT_EQ(enemy->getHeight(), 0);
    EXPECT_EQ(level->killed(), 1);
    EXPECT_EQ(BWPlayerInfo::instance()->moneyTotal(), 105);
    EXPECT_EQ(Counters::now().since(before), (Counters{1, 1, 0, 0, 0, 0}));
    EXPECT_TRUE(soundRequested("exp_1_"));

    // The exhaust dies with the engine; the first blast is three times the level scale.
    EXPECT_FALSE(enemy->flame());
    ASSERT_EQ(childrenOfKind<BWDeathExplosion1>(enemy->effectsNode()), 1u);
    EXPECT_FLOAT_EQ(enemy->effectsNode()->children().back()->scale(), 1.5f);

    // The wreck keeps its way and starts to sink.
    b2Vec2 v = enemy->body()->GetLinearVelocity();
    EXPECT_FLOAT_EQ(v.x, -0.75f);
    EXPECT_FLOAT_EQ(v.y, -enemy->sinkSpeed() * BWLevel::_p2m);

    // Later hits on the wreck change, pay and count nothing.
    const std::size_t effects = enemy->effectsNode()->childrenCount();
    const std::size_t puffs = level->effects->childrenCount();
    // Two weapons other than the one that killed, so a late count would show up in a column that
    // is still zero.
    enemy->setDamage(100, kPlasma);
    enemy->setDamage(1, kMine);
    EXPECT_EQ(enemy->health(), 0);
    EXPECT_EQ(level->killed(), 1);
    EXPECT_EQ(BWPlayerInfo::instance()->moneyTotal(), 105);
    EXPECT_EQ(Counters::now().since(before), (Counters{1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(enemy->effectsNode()->childrenCount(), effects);
    EXPECT_EQ(level->effects->childrenCount(), puffs);
    EXPECT_FLOAT_EQ(enemy->body()->GetLinearVelocity().y, -enemy->sinkSpeed() * BWLevel::_p2m);
}

TEST_F(EnemyTest, TheDeathKickIsAnImpulseOnABodyWithMass) {
    BWEnemy* enemy = spawn(BWEnemy::Assault3);
    b2Body* body = enemy->body();
    body->GetFixtureList()->SetDensity(4);  // a box of 1 x 0.5 metres: 2 kg
    body->ResetMassData();
    ASSERT_FLOAT_EQ(body->GetMass(), 2);
    enemy->setDamage(1000, kLaser);
    // The kick points straight down, so the forward speed stays as it was.
    EXPECT_FLOAT_EQ(body->GetLinearVelocity().x, -0.45f);
    // The same impulse moves 2 kg half as fast, hence the division by two.
    EXPECT_FLOAT_EQ(body->GetLinearVelocity().y, -enemy->sinkSpeed() * BWLevel::_p2m / 2);
    EXPECT_TRUE(body->IsAwake());
}

TEST_F(EnemyTest, EachWeaponCountsItsOwnKills) {
    struct Case {
        int kind;
        Counters counted;
    } cases[] = {
        {kLaser, {1, 1, 0, 0, 0, 0}},  {kPlasma, {1, 0, 1, 0, 0, 0}}, {kTorpedo, {1, 0, 0, 1, 0, 0}},
        {kMeteor, {1, 0, 0, 0, 1, 0}}, {kMine, {1, 0, 0, 0, 0, 1}},   {kBeam, {1, 0, 0, 0, 0, 0}},
        {kFlak, {1, 0, 0, 0, 0, 0}},   {kShock, {1, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const Counters before = Counters::now();
        // 1000 is far beyond the health of the ship, so one hit kills whatever its resistance to
        // the weapon.
        spawn(BWEnemy::Assault4)->setDamage(1000, c.kind);
        EXPECT_EQ(Counters::now().since(before), c.counted);
    }
}

TEST_F(EnemyTest, ABossProjectileShotDownEarnsNothingButCountsAsAShip) {
    for (BWEnemy::Type type : {BWEnemy::Boss1Projectile, BWEnemy::Boss2Projectile, BWEnemy::Boss3Projectile}) {
        SCOPED_TRACE(static_cast<int>(type));
        BWPlayerInfo::instance()->setMoney(40);
        const Counters before = Counters::now();
        const int killed = level->killed();
        spawn(type)->setDamage(1000, kPlasma);
        EXPECT_EQ(BWPlayerInfo::instance()->moneyTotal(), 40);
        // The level's count and the profile's count both go up by one; only the money stays at 40.
        EXPECT_EQ(level->killed(), killed + 1);
        EXPECT_EQ(Counters::now().since(before), (Counters{1, 0, 1, 0, 0, 0}));
    }
}

TEST_F(EnemyTest, TheTwoDeathStagesLastAsLongAsTheirExplosions) {
    BWEnemy* enemy = spawn(BWEnemy::Assault6);
    enemy->setDamage(1000, kTorpedo);

    // First stage: four frames of 0.1 s with the hull still there.
    frames(22);
    EXPECT_TRUE(enemy->ship());
    EXPECT_EQ(childrenOfKind<BWDeathExplosion2>(enemy->effectsNode()), 0u);
    frames(4);
    EXPECT_FALSE(enemy->ship());
    EXPECT_EQ(childrenOfKind<BWDeathExplosion1>(enemy->effectsNode()), 0u);
    ASSERT_EQ(childrenOfKind<BWDeathExplosion2>(enemy->effectsNode()), 1u);
    EXPECT_FLOAT_EQ(enemy->effectsNode()->children().back()->scale(), 1.0f);

    // Second stage: five frames of 0.1 s, then the level may take the wreck away.
    frames(26);
    EXPECT_FALSE(level->endedEnemies()->contains(enemy));
    frames(6);
    // The ship does not delete itself: it enters itself in this list and leaves its removal to the
    // level, which is why it can still be read here.
    EXPECT_TRUE(level->endedEnemies()->contains(enemy));
    EXPECT_EQ(level->endedEnemies()->count(), 1u);
    EXPECT_EQ(enemy->effectsNode()->childrenCount(), 0u);
}

TEST_F(EnemyTest, AShipWithoutALevelStillDies) {
    RefPtr<BWEnemy> enemy = BWEnemy::create(BWEnemy::Assault1);
    // The scene has to be fetched first, because dropLevel sets level to null.
    engine::Node* scene = level->parent();
    dropLevel();
    scene->addChild(enemy);
    const Counters before = Counters::now();
    enemy->setDamage(1, kLaser);
    enemy->setDamage(10, kLaser);
    EXPECT_TRUE(enemy->isDestroyed());
    // Kills are counted in the profile, which needs no level.
    EXPECT_EQ(Counters::now().since(before), (Counters{1, 1, 0, 0, 0, 0}));
    // Both death stages together take 0.9 s, or 54 frames, so 70 is well past the end.
    frames(70);
    EXPECT_FALSE(enemy->ship());
    EXPECT_EQ(enemy->effectsNode()->childrenCount(), 0u);
}

// ---- freezing ---------------------------------------------------------------------------

TEST_F(EnemyTest, AFreezeLastsHalfASecondFromTheLastOneAndNeverCompounds) {
    BWEnemy* enemy = spawn(BWEnemy::Assault1);
    enemy->freeze(0.5f);
    EXPECT_TRUE(enemy->isFrozen());
    // Half of this kind's normal speed: 0.75 x 0.5 = 0.375.
    EXPECT_FLOAT_EQ(enemy->body()->GetLinearVelocity().x, -0.375f);
    engine::Sprite* ice = enemy->freezeSprite();
    ASSERT_TRUE(ice);
    EXPECT_EQ(ice->parent(), enemy);
    EXPECT_FLOAT_EQ(ice->contentSize().width * ice->scaleX(), 1.5f * kHullWidth);
    EXPECT_EQ(ice->numberOfRunningActions(), 1u);

    enemy->update(0.25f);
    // The second freeze sets the timer back to its full 0.5 s but keeps the first factor.
    // Multiplied on top, 0.2 would give -0.075, and in place of the first it would give -0.15.
    enemy->freeze(0.2f);
    EXPECT_FLOAT_EQ(enemy->body()->GetLinearVelocity().x, -0.375f);
    EXPECT_EQ(enemy->freezeSprite(), ice);
    EXPECT_EQ(enemy->freezeTimer(), 0.5f);

    // 0.125 is exact in binary, so four steps make exactly 0.5: the ship is still frozen after
    // three and thaws on the fourth.
    for (int i = 0; i < 3; ++i) {
        enemy->update(0.125f);
        EXPECT_TRUE(enemy->isFrozen());
    }
    enemy->update(0.125f);
    EXPECT_FALSE(enemy->isFrozen());
    EXPECT_EQ(enemy->freezeTimer(), 0);
    EXPECT_FLOAT_EQ(enemy->body()->GetLinearVelocity().x, -0.75f);
    EXPECT_FALSE(enemy->freezeSprite());
    EXPECT_EQ(ice->parent(), nullptr);

    // A later freeze takes its own factor.
    enemy->freeze(0.2f);
    // Taken from the full speed again, 0.75 x 0.2 = 0.15, which also shows that the thaw left
    // nothing behind.
    EXPECT_FLOAT_EQ(enemy->body()->GetLinearVelocity().x, -0.15f);
}

TEST_F(EnemyTest, AWreckKeepsSinkingThroughAThaw) {
    const float sink = -0.01f * 320 * BWLevel::_p2m;

    BWEnemy* frozenFirst = spawn(BWEnemy::Assault2);
    frozenFirst->freeze(0.5f);
    frozenFirst->setDamage(1000, kLaser);
    // The thaw gives back the forward speed, from half to the full -0.5, but has to leave the
    // downward part alone, or the wreck would stop sinking.
    frozenFirst->update(0.5f);
    EXPECT_FALSE(frozenFirst->isFrozen());
    EXPECT_FLOAT_EQ(frozenFirst->body()->GetLinearVelocity().x, -0.5f);
    EXPECT_FLOAT_EQ(frozenFirst->body()->GetLinearVelocity().y, sink);

    BWEnemy* killedFirst = spawn(BWEnemy::Assault2);
    killedFirst->setDamage(1000, kLaser);
    // A destroyed ship refuses the freeze altogether: no ice, no timer and no change of speed.
    killedFirst->freeze(0.5f);
    EXPECT_FALSE(killedFirst->isFrozen());
    EXPECT_FALSE(killedFirst->freezeSprite());
    EXPECT_FLOAT_EQ(killedFirst->body()->GetLinearVelocity().x, -0.5f);
    EXPECT_FLOAT_EQ(killedFirst->body()->GetLinearVelocity().y, sink);
}

// ---- bosses ------------------------------------------------------------------------------

TEST_F(EnemyTest, BossesFireVolleysOfThreeOnTheirClock) {
    struct Case {
        BWEnemy::Type boss, projectile;
        float killAt;  // the clock runs on while the boss dies; < 0 never
    } cases[] = {
        {BWEnemy::Boss1, BWEnemy::Boss1Projectile, -1},
        {BWEnemy::Boss2, BWEnemy::Boss2Projectile, -1},
        {BWEnemy::Boss3, BWEnemy::Boss3Projectile, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.boss));
        BWEnemy* boss = level->addEnemy(c.boss, 350, 180);
        std::vector<float> shots;
        const std::size_t before = countOfKind(c.projectile);
        // 84 steps of a quarter second cover 21 s. A quarter is exact in binary, so the times can
        // be compared with ==.
        for (int step = 1; step <= 4 * 21; ++step) {
            const float t = 0.25f * static_cast<float>(step);
            boss->update(0.25f);
            // Killed one second in, well before its first shot, this boss still has to fire all
            // six.
            if (t == c.killAt) {
                boss->setDamage(1000, kLaser);
                boss->freeze(0.5f);
            }
            if (t == 9) {
                boss->freeze(0.1f);  // a freeze does not hold the clock either
            }
            // One time is noted for each new projectile, so two launched in the same step would
            // enter that time twice and fail the comparison.
            while (countOfKind(c.projectile) > before + shots.size()) {
                shots.push_back(t);
            }
        }
        // The first shot comes after 4 s and the other two of the volley 3 s apart, at 7 and 10.
        // The next volley starts 4 s after that, at 14.
        EXPECT_EQ(shots, (std::vector<float>{4, 7, 10, 14, 17, 20}));
        EXPECT_EQ(countOfKind(c.projectile), before + 6);
        BWEnemy* last = level->enemies()->last();
        EXPECT_EQ(last->type(), c.projectile);
        // The projectile starts where the boss is. No frames are run here, so it has not moved
        // since.
        EXPECT_EQ(last->position(), engine::Vec2(350, 180));
    }
}

TEST_F(EnemyTest, ABossOnAnEdgeLaunchesFromTheRightLikeAWave) {
    level->setFlightBand(100, 300);
    // A coordinate of exactly 0 counts as being on an edge, tried once for x and once for y.
    for (engine::Vec2 at : {engine::Vec2(0, 150), engine::Vec2(250, 0)}) {
        SCOPED_TRACE(at.x);
        auto* boss = static_cast<BWBoss1*>(level->addEnemy(BWEnemy::Boss1, 250, 150));
        boss->setPosition(at);
        boss->makeShot();
        BWEnemy* shot = level->enemies()->last();
        ASSERT_EQ(shot->type(), BWEnemy::Boss1Projectile);
        // Half a hull at the level's scale beyond the right edge: 480 + 0.5 x 120 x 0.5 = 510, so
        // the projectile comes in from outside.
        EXPECT_FLOAT_EQ(shot->position().x, 480 + 0.5f * kHullWidth * level->fieldScale());
        // The band is 200 high and the launch height lies between 40 % and 90 % of it, from 180 to
        // 280.
        EXPECT_GE(shot->position().y, 100 + 200 * 0.4f - 1e-3f);
        EXPECT_LE(shot->position().y, 100 + 200 * 0.9f + 1e-3f);
        EXPECT_EQ(boss->volley().shotsFired, 1);
    }
}

TEST_F(EnemyTest, ABossWithoutALevelKeepsItsClockButLaunchesNothing) {
    RefPtr<BWEnemy> enemy = BWEnemy::create(BWEnemy::Boss2);
    // The cast is valid because the ship was made as Boss2. The RefPtr above keeps it alive, as it
    // is in no scene.
    auto* boss = static_cast<BWBoss2*>(enemy.get());
    dropLevel();
    // Sixteen steps of 0.25 s make 4 s, the moment of the first shot.
    for (int i = 0; i < 16; ++i) {
        boss->update(0.25f);
    }
    // The clock moves on as if the shot had been made: the volley is running, one shot is counted
    // and the timer is back at zero, though there is no level to put a projectile in.
    EXPECT_TRUE(boss->volley().volleyRunning);
    EXPECT_EQ(boss->volley().shotsFired, 1);
    EXPECT_FLOAT_EQ(boss->volley().attackTimer, 0);
}
