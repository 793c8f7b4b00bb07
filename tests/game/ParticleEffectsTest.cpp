/*
 * Holds the particle effects to fixed figures: how many particles they may hold, how fast and how
 * long they emit, how big they are and when they are gone. The effects switch or the screen size
 * is set before an effect is created, because the checks read its figures straight after. Where
 * movement or lifetime matters, the effect joins a running scene and frames are stepped, 60 to a
 * second, with a recording renderer catching what is drawn.
 */
#include "EngineFixture.h"
#include "GameTestSupport.h"
#include "RecordingRenderer.h"
#include "core/BWAppSettings.h"
#include "effects/BWParticleExplosion.h"
#include "effects/BWParticleShip.h"
#include "effects/BWParticleSparks.h"
#include "effects/BWParticleTorpedo.h"
#include "engine/KeyValueStore.h"
#include "support/TempFolder.h"

#include <unistd.h>

#include <filesystem>
#include <string>

using engine::RefPtr;
namespace fs = std::filesystem;

namespace {

class ParticleEffectsTest : public EngineTest {
protected:
    // The store is pointed at a fresh folder before any setting is touched, and small made-up
    // pictures stand under the texture names.
    void SetUp() override {
        EngineTest::SetUp();
        dataDir = test_support::freshTempPath("bw-particles");
        engine::KeyValueStore::setDataDirectory(dataDir.string());
        for (const char* path : {"particleTexture.png", "pixel.png"}) {
            game_test::fakePicture(path, 16, 16);
        }
    }
    void TearDown() override {
        // The renderer is a local of the test body and is gone by now, so the director must let go
        // of its pointer before the engine is torn down.
        engine::Director::instance().setRenderer(nullptr);
        EngineTest::TearDown();
        BWAppSettings::ReleaseInstance();
        engine::KeyValueStore::destroyInstance();
        fs::remove_all(dataDir);
    }
    static void effects(bool on) { BWAppSettings::instance()->setEffectsEnabled(on); }
    // A screen of another width, as a bigger phone gives.
    void screen(float width, float height) {
        engine::Director::destroyInstance();
        driver = std::make_unique<engine::HeadlessDriver>(engine::Size(width, height));
    }
    fs::path dataDir;
};

}  // namespace

TEST_F(ParticleEffectsTest, AnExplosionPuffIsLighterWithEffectsOff) {
    struct Case {
        bool effectsOn;
        int total;
        float rate;
    } cases[] = {{true, 12, 15}, {false, 8, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effectsOn);
        effects(c.effectsOn);
        RefPtr<BWParticleExplosion> puff = BWParticleExplosion::create();
        ASSERT_TRUE(puff);
        EXPECT_EQ(puff->totalParticles(), c.total);
        EXPECT_EQ(puff->emissionRate(), c.rate);
        EXPECT_EQ(puff->duration(), 0.5f);
        EXPECT_TRUE(puff->isAutoRemoveOnFinish());
    }
}

TEST_F(ParticleEffectsTest, APuffEmitsForHalfASecondAndThenLeavesItsLayer) {
    effects(true);
    engine::Scene* scene = runScene();
    engine::Node* layer = engine::Node::create();
    scene->addChild(layer);
    BWParticleExplosion* puff = BWParticleExplosion::create();
    layer->addChild(puff);
    // Holds a reference past the removal, so the puff can still be asked for its parent once the
    // layer has dropped it.
    RefPtr<BWParticleExplosion> watch(puff);

    // 30 frames are the half second of the duration; 15 times 0.5 is 7.5, so 7 or 8 bubbles are
    // both accepted.
    frames(30);
    EXPECT_FALSE(puff->isActive());
    // 15 a second for half a second.
    EXPECT_GE(puff->particleCount(), 7);
    EXPECT_LE(puff->particleCount(), 8);
    EXPECT_EQ(puff->parent(), layer);
    // Bubbles live up to three seconds.
    frames(3 * 60 + 10);
    EXPECT_EQ(puff->parent(), nullptr);
    EXPECT_EQ(layer->childrenCount(), 0u);
}

TEST_F(ParticleEffectsTest, BombBubblesAreSparserWithEffectsOff) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        effects(on);
        RefPtr<BWParticleTorpedo> trail = BWParticleTorpedo::create();
        EXPECT_EQ(trail->totalParticles(), 100);
        EXPECT_EQ(trail->emissionRate(), on ? 5 : 3);
        EXPECT_EQ(trail->duration(), 20);
    }
}

TEST_F(ParticleEffectsTest, AShipTrailHoldsOnlyTheBubblesAlive) {
    engine::Scene* scene = runScene();
    BWParticleShip* trail = BWParticleShip::create();
    scene->addChild(trail);
    EXPECT_EQ(trail->totalParticles(), 10000);
    // The 10000 is a ceiling, not a reservation: the pool starts empty and must grow with the
    // living bubbles alone.
    EXPECT_EQ(trail->poolCapacity(), 0u);
    frames(20 * 60);
    // Eight a second living about three seconds each.
    EXPECT_GT(trail->particleCount(), 15);
    // 8 times 3 is about 24; the bounds leave room for the spread of lifetimes.
    EXPECT_LT(trail->particleCount(), 35);
    EXPECT_LT(trail->poolCapacity(), 100u);
    // The trail runs out after forty seconds.
    frames(25 * 60);
    // 45 seconds have passed by now, which gives the last bubbles five seconds to die in.
    EXPECT_FALSE(trail->isActive());
    EXPECT_EQ(trail->particleCount(), 0);
}

TEST_F(ParticleEffectsTest, TrailBubblesAreLeftBehindAShipFlyingLeft) {
    engine::Scene* scene = runScene();
    engine::Node* ship = engine::Node::create();
    ship->setPosition(400, 160);
    scene->addChild(ship);
    BWParticleShip* trail = BWParticleShip::create();
    ship->addChild(trail);
    RecordingRenderer renderer;
    engine::Director::instance().setRenderer(&renderer);
    // The ship goes one unit left before each frame, from 400 to 280, so a bubble carried along
    // with it would not stay to the right of where it was born.
    for (int i = 0; i < 120; ++i) {
        ship->setPosition(ship->position() - engine::Vec2(1, 0));
        frames(1);
    }
    ASSERT_FALSE(renderer.quads.empty());
    // Every bubble was born where the ship has been and drifts back and up.
    for (const RecordedQuad& q : renderer.quads) {
        const float x = (q.minX() + q.maxX()) / 2, y = (q.minY() + q.maxY()) / 2;
        EXPECT_GE(x, ship->position().x);
        // The start at 400, a drift of at most 100 a second over the 2 seconds run, and 1 of
        // slack.
        EXPECT_LE(x, 400 + 100 * 2 + 1);
        EXPECT_GT(y, 160 - 0.01f * 320 - 1e-3f);
    }
}

TEST_F(ParticleEffectsTest, SparksKeepTheirSize) {
    RefPtr<BWParticleSparks> few = BWParticleSparks::create();
    RefPtr<BWParticleSparks> many = BWParticleSparks::create(100);
    EXPECT_EQ(few->totalParticles(), 7);
    EXPECT_EQ(many->totalParticles(), 100);
    EXPECT_LT(many->endSize(), 0);  // the start size, for the whole life
    EXPECT_EQ(many->texture()->path(), "pixel.png");

    engine::Scene* scene = runScene();
    BWParticleSparks* shower = BWParticleSparks::create(100);
    scene->addChild(shower);
    RecordingRenderer renderer;
    engine::Director::instance().setRenderer(&renderer);
    frames(60);
    ASSERT_FALSE(renderer.quads.empty());
    for (const RecordedQuad& q : renderer.quads) {
        EXPECT_LE(q.maxX() - q.minX(), 2 + 1e-3f);
    }
    frames(60 + 100);
    EXPECT_FALSE(shower->isActive());
    EXPECT_EQ(shower->particleCount(), 0);
}

TEST_F(ParticleEffectsTest, SizesAndForcesGrowWithTheScreen) {
    struct Case {
        // k is the scale against a 480 by 320 screen: 960 by 640 gives 2, so a ship's bubble
        // starts at size 6 and a puff's gravity is 400.
        float width, height, k;
    } cases[] = {{480, 320, 1}, {960, 640, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        screen(c.width, c.height);
        RefPtr<BWParticleShip> ship = BWParticleShip::create();
        EXPECT_FLOAT_EQ(ship->startSize(), 3 * c.k);
        EXPECT_FLOAT_EQ(ship->endSize(), c.k);
        EXPECT_FLOAT_EQ(ship->positionVariance().y, 0.01f * c.height);
        RefPtr<BWParticleExplosion> puff = BWParticleExplosion::create();
        EXPECT_FLOAT_EQ(puff->gravity().y, 200 * c.k);
        EXPECT_FLOAT_EQ(puff->positionVariance().x, 0.01f * c.width);
        RefPtr<BWParticleTorpedo> bomb = BWParticleTorpedo::create();
        EXPECT_FLOAT_EQ(bomb->startSize(), 5 * c.k);
        // Sparks are the same on every screen.
        RefPtr<BWParticleSparks> sparks = BWParticleSparks::create();
        EXPECT_FLOAT_EQ(sparks->startSize(), 1);
    }
}
