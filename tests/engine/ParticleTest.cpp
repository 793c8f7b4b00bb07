/*
 * Runs whole particle systems through real frames and judges them by particleCount() and by the
 * quads they draw. The fixture gives the Director a recording renderer, so frames(n) advances the
 * scene by n sixtieths of a second and leaves the last picture in renderer.quads. Many tests walk
 * a table of cases: build a system with makeSystem(), add it to the scene, advance, check, then
 * remove it so that the next picture holds only its own particles. Where a single particle's age
 * matters, the emission rate is set to 0 and burst(1) supplies the one particle to follow.
 */
#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "engine/ParticleSystem.h"

#include <cmath>
#include <functional>
#include <vector>

using namespace engine;

namespace {
// The mean of the four corners is the square's centre whatever its size or spin, so position
// checks need not care about either.
Vec2 centreOf(const RecordedQuad& quad) {
    Vec2 sum;
    for (const auto& corner : quad.corners) {
        sum += Vec2(corner.x, corner.y);
    }
    return sum / 4;
}

class ParticleTest : public EngineTest {
protected:
    // The base set-up runs first, then the scene starts, and last the recorder takes over drawing,
    // so frames run by a test end up in renderer.quads.
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        Director::instance().setRenderer(&renderer);
    }

    /// A still, white, long-lived emitter of 10-point squares; tests change
    /// what they look at.
    ParticleSystemQuad* makeSystem(int total = 100) {
        ParticleSystemQuad* system = ParticleSystemQuad::create(total);
        system->setSpeed(0);
        // Ten seconds outlast the frames most tests run, so unless a test shortens the life its
        // count is simply the number born.
        system->setLife(10);
        system->setStartSize(10);
        // Replaces the default rate of total / life. For the default total of 100 both come to 10
        // a second, one birth every six frames.
        system->setEmissionRate(10);
        return system;
    }

    Scene* scene = nullptr;
    // Shows the latest frame only, which is why tests can compare quads.size() with
    // particleCount() after many frames.
    RecordingRenderer renderer;
};
}  // namespace

TEST_F(ParticleTest, ParticlesAppearOnlyWhileTheSystemRunsAndEachDrawsOneQuad) {
    ParticleSystemQuad* system = makeSystem();
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->isActive());
    // The object is autoreleased, so without this reference it would be destroyed during the ten
    // frames below.
    system->retain();  // not in the scene yet: nothing updates it
    frames(10);
    EXPECT_EQ(system->particleCount(), 0);

    scene->addChild(system);
    // The scene owns the system from here, so the reference taken by hand is given back; doing so
    // before addChild() could destroy it.
    system->release();
    system->setPosition(200, 150);
    frames(30);
    EXPECT_GT(system->particleCount(), 0);
    ASSERT_EQ(renderer.quads.size(), static_cast<std::size_t>(system->particleCount()));
    for (const auto& quad : renderer.quads) {
        EXPECT_EQ(quad.texture, nullptr);
        EXPECT_NEAR(quad.maxX() - quad.minX(), 10, 1e-3);
        EXPECT_NEAR(centreOf(quad).x, 200, 1e-3);
        EXPECT_NEAR(centreOf(quad).y, 150, 1e-3);
    }
}

TEST_F(ParticleTest, EmissionRateTimesTimeGivesTheCountUnderTheCap) {
    constexpr float kForever = ParticleSystemQuad::kDurationInfinity;
    // Sixty frames are one second, so an expected count is rate times time, limited by the life,
    // the duration or the cap. With lives of 0.5 s at 60 a second the count levels off at 60 * 0.5
    // = 30; a duration of 0.255 s gives 60 * 0.255 = 15.3, hence 15 whole particles.
    struct Case {
        const char* name;
        int total;
        float life;
        float rate;  // negative: left to the default, total / life
        float duration;
        int frames;
        int expected;
        int tolerance;
    } cases[] = {
        {"explicit rate", 1000, 10, 30, kForever, 60, 30, 1},
        {"default rate is total over life", 50, 2, -1, kForever, 60, 25, 1},
        {"sixty a second at sixty frames", 1000, 10, 60, kForever, 60, 60, 0},
        {"the cap holds", 20, 10, 100, kForever, 60, 20, 0},
        {"short lives reach a steady state", 1000, 0.5f, 60, kForever, 120, 30, 2},
        {"emission ends with the duration", 1000, 10, 60, 0.5f, 60, 30, 0},
        {"a duration between frames", 1000, 10, 60, 0.255f, 60, 15, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystemQuad* system = makeSystem(c.total);
        // makeSystem() has already set a rate, so the default can only be seen on a system
        // straight from create(). Its life is set afterwards, and the default must follow it: 50 /
        // 2 = 25 in the first second.
        if (c.rate < 0) {
            system = ParticleSystemQuad::create(c.total);
        } else {
            system->setEmissionRate(c.rate);
        }
        system->setLife(c.life);
        system->setDuration(c.duration);
        scene->addChild(system);
        frames(c.frames);
        EXPECT_NEAR(system->particleCount(), c.expected, c.tolerance);
        EXPECT_LE(system->particleCount(), c.total);
        // Long after, still never over the cap.
        frames(120);
        EXPECT_LE(system->particleCount(), c.total);
        system->removeFromParent();
    }
}

TEST_F(ParticleTest, FinishedSystemsLeaveTheirParentOnlyWithAutoRemove) {
    // Half a second of emission, a quarter second of life: the last particle
    // is gone about 45 frames in.
    struct Case {
        const char* name;
        float duration;
        bool stopByHand;
        bool autoRemove;
    } cases[] = {
        {"duration runs out, auto-remove", 0.5f, false, true},
        {"duration runs out, stays", 0.5f, false, false},
        {"stopped by hand, auto-remove", ParticleSystemQuad::kDurationInfinity, true, true},
        {"stopped by hand, stays", ParticleSystemQuad::kDurationInfinity, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two at once: the scheduler must survive both leaving in the same frame.
        WeakPtr<ParticleSystemQuad> systems[2];
        for (auto& weak : systems) {
            ParticleSystemQuad* system = makeSystem();
            system->setDuration(c.duration);
            system->setLife(0.25f);
            // At 40 a second and a quarter second of life about ten particles are alive at once,
            // so some are left when emission ends.
            system->setEmissionRate(40);
            system->setAutoRemoveOnFinish(c.autoRemove);
            scene->addChild(system);
            weak = system;
        }
        // Thirty frames use up the half-second duration; the systems without a duration are
        // stopped at the same moment, so all four cases share one timeline. Frame 31 finds
        // emission over, frame 41 still has living particles, and frame 51 comes after the last
        // has died.
        frames(30);
        if (c.stopByHand) {
            systems[0].get()->stopSystem();
            systems[1].get()->stopSystem();
        }
        frames(1);
        for (auto& weak : systems) {
            ASSERT_NE(weak.get(), nullptr);
            EXPECT_FALSE(weak.get()->isActive());
            EXPECT_GT(weak.get()->particleCount(), 0);
        }
        frames(10);
        EXPECT_EQ(systems[0].get()->parent(), scene);  // particles still alive
        frames(10);
        for (auto& weak : systems) {
            if (c.autoRemove) {
                EXPECT_TRUE(weak.expired());
            } else {
                ASSERT_NE(weak.get(), nullptr);
                EXPECT_EQ(weak.get()->parent(), scene);
                EXPECT_EQ(weak.get()->particleCount(), 0);
                // A system that stays has to be taken out by hand, or the empty-scene check below
                // and the next case would still find it.
                weak.get()->removeFromParent();
            }
        }
        EXPECT_EQ(scene->childrenCount(), 0u);
    }
}

TEST_F(ParticleTest, ASystemOfNoParticlesDrawsNothing) {
    // A negative total counts as zero: -5 must give totalParticles() of 0, not a huge unsigned
    // size or a null system.
    for (int total : {0, -5}) {
        SCOPED_TRACE(total);
        ParticleSystemQuad* system = makeSystem(total);
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->totalParticles(), 0);
        // With room for particles, 500 a second would yield well over a hundred in the twenty
        // frames below, so an empty picture shows that the cap of zero holds against both the rate
        // and the burst.
        system->setEmissionRate(500);
        system->setDuration(0.5f);
        system->setAutoRemoveOnFinish(true);
        scene->addChild(system);
        system->burst(10);
        // Twenty frames stay below the half-second duration. The system has therefore not yet
        // removed itself, and the raw pointer can still be used for the checks and the reset.
        frames(20);
        EXPECT_EQ(system->particleCount(), 0);
        EXPECT_TRUE(renderer.quads.empty());
        system->resetSystem();
        // Auto-remove destroys the system during these frames, so nothing after this line may
        // touch it.
        frames(60);  // finishes and removes itself with nothing ever drawn
        EXPECT_EQ(scene->childrenCount(), 0u);
        EXPECT_TRUE(renderer.quads.empty());
    }
}

TEST_F(ParticleTest, FreeParticlesStayBehindAndRelativeOnesFollow) {
    // The emitter sits at (100, 100) inside a holder; its particles are born
    // 20 points to its right and never move on their own.
    using Type = ParticleSystemQuad::PositionType;
    struct Case {
        const char* name;
        Type type;
        // Applied between two frames, once the particles exist, so that only their reaction to the
        // change is measured.
        std::function<void(Node& holder, Node& emitter)> move;
        // Where every particle must be on screen after the move. Free ones keep the (120, 100)
        // they were born at; relative ones are carried along, so an emitter moved to x 300 takes
        // them to 300 + 20 = 320.
        Vec2 expected;
    } cases[] = {
        {"free, emitter moves", Type::Free, [](Node&, Node& e) { e.setPosition(300, 100); }, {120, 100}},
        {"free, its parent moves", Type::Free, [](Node& h, Node&) { h.setPosition(0, 50); }, {120, 100}},
        {"free, emitter turns", Type::Free, [](Node&, Node& e) { e.setRotation(90); }, {120, 100}},
        {"relative, emitter moves", Type::Relative, [](Node&, Node& e) { e.setPosition(300, 100); }, {320, 100}},
        {"relative, its parent moves", Type::Relative, [](Node& h, Node&) { h.setPosition(0, 50); }, {120, 150}},
        // A quarter turn clockwise takes "20 to the right" to "20 below".
        {"relative, emitter turns", Type::Relative, [](Node&, Node& e) { e.setRotation(90); }, {100, 80}},
        {"grouped, emitter moves", Type::Grouped, [](Node&, Node& e) { e.setPosition(300, 100); }, {320, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* holder = Node::create();
        scene->addChild(holder);
        ParticleSystemQuad* system = makeSystem();
        system->setPositionType(c.type);
        system->setPosition(100, 100);
        system->setSourcePosition({20, 0});
        holder->addChild(system);
        frames(30);
        ASSERT_GT(renderer.quads.size(), 0u);
        for (const auto& quad : renderer.quads) {
            EXPECT_NEAR(centreOf(quad).x, 120, 1e-3);
            EXPECT_NEAR(centreOf(quad).y, 100, 1e-3);
        }
        // Emission has to end before the move: a particle born afterwards would start from the new
        // place, even a free one, and break the expectation for the free cases.
        system->stopSystem();
        c.move(*holder, *system);
        frames(1);
        // Without this check an empty picture would pass, as the loop below would compare nothing.
        ASSERT_GT(renderer.quads.size(), 0u);
        for (const auto& quad : renderer.quads) {
            EXPECT_NEAR(centreOf(quad).x, c.expected.x, 1e-3);
            EXPECT_NEAR(centreOf(quad).y, c.expected.y, 1e-3);
        }
        holder->removeFromParent();
    }
}

TEST_F(ParticleTest, FreeAndRelativeAgreeWhileTheEmitterHoldsStill) {
    // Whatever the emitter's transform, particles of both kinds fly the same
    // paths until the emitter moves: launch, gravity and accelerations all
    // turn and scale with it.
    struct Case {
        const char* name;
        float parentScale;
        float rotation;
    } cases[] = {
        {"plain", 1, 0},
        {"in a parent scaled twice", 2, 0},
        {"turned a quarter", 1, 90},
        {"scaled and turned", 0.5f, 30},
    };
    using Type = ParticleSystemQuad::PositionType;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Index 0 collects the free particles and index 1 the relative ones, in drawing order.
        std::vector<Vec2> centres[2];
        for (Type type : {Type::Free, Type::Relative}) {
            Node* holder = Node::create();
            // The scale sits on the parent, so the emitter's own values stay the same in each
            // case. At scale 2 the launch speed of 80 must show as 160 points a second on screen
            // for both kinds.
            holder->setScale(c.parentScale);
            holder->setPosition(50, 40);
            scene->addChild(holder);
            ParticleSystemQuad* system = makeSystem();
            system->setPositionType(type);
            system->setPosition(100, 60);
            system->setRotation(c.rotation);
            system->setSourcePosition({5, 10});
            system->setAngle(30);
            system->setSpeed(80);
            // This spread makes each launch angle random. The pairwise comparison below therefore
            // works only if two new systems with no seed set draw the same random numbers in the
            // same order.
            system->setAngleVariance(60);
            system->setGravity({0, -60});
            system->setRadialAccel(20);
            system->setTangentialAccel(-30);
            system->setEmissionRate(20);
            holder->addChild(system);
            // At 20 a second, 45 frames bring about 15 particles of different ages, none old
            // enough to die, so both lists can be compared one to one.
            frames(45);
            for (const auto& quad : renderer.quads) {
                centres[type == Type::Free ? 0 : 1].push_back(centreOf(quad));
            }
            holder->removeFromParent();
        }
        ASSERT_GT(centres[0].size(), 5u);
        ASSERT_EQ(centres[0].size(), centres[1].size());
        // The two kinds reach the screen through different sums, so a hundredth of a point is
        // allowed for rounding.
        for (std::size_t i = 0; i < centres[0].size(); ++i) {
            EXPECT_NEAR(centres[0][i].x, centres[1][i].x, 0.01f);
            EXPECT_NEAR(centres[0][i].y, centres[1][i].y, 0.01f);
        }
    }
}

TEST_F(ParticleTest, DrawingUsesTheTransformItIsGiven) {
    // Drawn into somewhere other than the screen (an offscreen picture, say),
    // particles of both kinds land where the given transform puts them.
    using Type = ParticleSystemQuad::PositionType;
    for (Type type : {Type::Free, Type::Relative}) {
        SCOPED_TRACE(type == Type::Free ? "free" : "relative");
        ParticleSystemQuad* system = makeSystem();
        system->setPositionType(type);
        system->setPosition(100, 100);
        scene->addChild(system);
        frames(20);
        ASSERT_GT(renderer.quads.size(), 0u);
        RecordingRenderer elsewhere;
        DrawContext shifted;
        // The right-hand factor applies first: 100 is doubled to 200, then shifted back to 100,
        // and a 10-point square becomes 20 wide. In the other order the centre would land at 0.
        shifted.transform = AffineTransform::translation(-100, -100) * AffineTransform{2, 0, 0, 2, 0, 0};
        // Visiting draws without advancing time, so the second recorder must receive as many quads
        // as the last frame did.
        system->visit(elsewhere, shifted);
        ASSERT_EQ(elsewhere.quads.size(), renderer.quads.size());
        for (const auto& quad : elsewhere.quads) {
            EXPECT_NEAR(centreOf(quad).x, 100, 1e-3);
            EXPECT_NEAR(centreOf(quad).y, 100, 1e-3);
            // The transform maps (100, 100) to itself, so the centre alone could not tell whether
            // it was applied; the doubled width can.
            EXPECT_NEAR(quad.maxX() - quad.minX(), 20, 1e-3);
        }
        system->removeFromParent();
    }
}

TEST_F(ParticleTest, LaunchAngleSpeedAndGravityMoveParticles) {
    struct Case {
        const char* name;
        float angle;
        float speed;
        Vec2 gravity;
        Vec2 afterOneSecond;
        // Stepping frame by frame can miss the exact curve by about half a frame's gain, g / 120
        // after one second: 0.83 for a pull of 100 and 1.67 for 200. The tolerances of 1.5 and 2
        // leave room for that, while straight flight needs almost none.
        float tolerance;
    } cases[] = {
        {"angle 0 goes right", 0, 100, {}, {100, 0}, 0.01f},
        {"angle 90 goes up", 90, 100, {}, {0, 100}, 0.01f},
        {"angle 180 goes left", 180, 100, {}, {-100, 0}, 0.01f},
        {"angle 270 goes down", 270, 100, {}, {0, -100}, 0.01f},
        // Half of g t squared, give or take the frame stepping.
        {"gravity pulls down", 0, 0, {0, -100}, {0, -50}, 1.5f},
        {"gravity sideways", 0, 0, {60, 0}, {30, 0}, 1},
        {"thrown up, pulled down", 90, 100, {0, -200}, {0, 0}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystemQuad* system = makeSystem();
        // With emission off, the burst below supplies the only particle, and its age is the number
        // of frames run.
        system->setEmissionRate(0);
        system->setPosition(200, 200);
        system->setAngle(c.angle);
        system->setSpeed(c.speed);
        system->setGravity(c.gravity);
        scene->addChild(system);
        system->burst(1);
        // Sixty frames make one second, so the distance covered equals the speed in points a
        // second.
        frames(60);
        ASSERT_EQ(renderer.quads.size(), 1u);
        Vec2 moved = centreOf(renderer.quads[0]) - Vec2(200, 200);
        EXPECT_NEAR(moved.x, c.afterOneSecond.x, c.tolerance);
        EXPECT_NEAR(moved.y, c.afterOneSecond.y, c.tolerance);
        system->removeFromParent();
    }
}

TEST_F(ParticleTest, RadialAndTangentialAccelerationsBendThePath) {
    // Launched right at 50 points a second, a particle is 25 points out after
    // half a second without either acceleration.
    struct Case {
        const char* name;
        float radial;
        float tangential;
        // Bounds on the distance from the emitter. A radial pull of 100 adds about 0.5 * 100 * 0.5
        // * 0.5 = 12.5 to the 25 points, giving 37.5 outwards and 12.5 inwards, each in the middle
        // of its range.
        float minDistance, maxDistance;
        // The side of the x axis the particle must end on: 1 above, -1 below, 0 on the axis
        // itself.
        int ySign;
    } cases[] = {
        {"none", 0, 0, 24.9f, 25.1f, 0},          {"outwards", 100, 0, 35, 40, 0},    {"inwards", -100, 0, 10, 15, 0},
        {"counter-clockwise", 0, 100, 25, 40, 1}, {"clockwise", 0, -100, 25, 40, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystemQuad* system = makeSystem();
        system->setEmissionRate(0);
        system->setAngle(0);
        system->setSpeed(50);
        system->setRadialAccel(c.radial);
        system->setTangentialAccel(c.tangential);
        scene->addChild(system);
        system->burst(1);
        frames(30);
        ASSERT_EQ(renderer.quads.size(), 1u);
        // No position is set, so the emitter sits at the origin and the centre's length is already
        // its distance from the emitter.
        Vec2 at = centreOf(renderer.quads[0]);
        EXPECT_GE(at.length(), c.minDistance);
        EXPECT_LE(at.length(), c.maxDistance);
        if (c.ySign == 0) {
            EXPECT_NEAR(at.y, 0, 1e-3);
        } else {
            // Multiplying by the sign lets one comparison serve both turns: a clockwise y of -10
            // becomes 10. The limit of 1 rules out mere rounding.
            EXPECT_GT(at.y * static_cast<float>(c.ySign), 1);
        }
        system->removeFromParent();
    }
}

TEST_F(ParticleTest, ColoursMoveFromStartToEndTimesTheNodesColourAndOpacity) {
    struct Case {
        const char* name;
        int frames;  // of age, in a one-second life
        Color3B nodeColor;
        std::uint8_t nodeOpacity;
        // Start and end are mixed by age, then multiplied by the node's values. After one frame
        // red is 255 * 59 / 60 = 251 and blue 255 / 60 = 4. Half opacity takes alpha from 251 to
        // 126 but leaves red at 251, so colour is not multiplied by alpha. The tint halves red
        // from 128 to 64 and quarters blue to 32.
        std::uint8_t r, g, b, a;
    } cases[] = {
        {"just born", 1, Color3B::white(), 255, 251, 0, 4, 251},
        {"half way", 30, Color3B::white(), 255, 128, 0, 128, 128},
        {"near the end", 57, Color3B::white(), 255, 13, 0, 242, 13},
        {"half opacity", 1, Color3B::white(), 128, 251, 0, 4, 126},
        {"tinted node", 30, Color3B(128, 255, 64), 255, 64, 0, 32, 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystemQuad* system = makeSystem();
        system->setEmissionRate(0);
        // One second of life makes the age in frames over 60 the mixing fraction, and the longest
        // case, 57 frames, ends before the particle dies.
        system->setLife(1);
        system->setStartColor({1, 0, 0, 1});
        system->setEndColor({0, 0, 1, 0});
        system->setColor(c.nodeColor);
        system->setOpacity(c.nodeOpacity);
        scene->addChild(system);
        system->burst(1);
        frames(c.frames);
        ASSERT_EQ(renderer.quads.size(), 1u);
        for (const auto& corner : renderer.quads[0].corners) {
            EXPECT_NEAR(corner.r, c.r, 2);
            EXPECT_NEAR(corner.g, c.g, 2);
            EXPECT_NEAR(corner.b, c.b, 2);
            EXPECT_NEAR(corner.a, c.a, 2);
        }
        system->removeFromParent();
    }
}

TEST_F(ParticleTest, SizeAndSpinShapeTheSquareAroundTheParticle) {
    constexpr float kKeep = ParticleSystemQuad::kStartSizeEqualToEndSize;
    // A marker used only by this table: a case with this value never calls setEndSpin(), so the
    // system's default applies. The end size needs no such marker, because the engine has its own
    // constant for keeping the start size.
    constexpr float kNoEndSpin = 1e9f;
    struct Case {
        const char* name;
        float startSize, endSize;
        float startSpin, endSpin;
        float nodeScale;
        int frames;       // of a one-second life
        // Half the side at that age, turned by the spin. Going from 10 to 30 the side is 20 half
        // way, so the corner is at (-10, -10). A side of 10 * sqrt(2) puts the corners exactly 10
        // from the centre, so a turn of 45 degrees brings this one to (-10, 0).
        Vec2 bottomLeft;  // first corner, from the centre
    } cases[] = {
        {"start size kept", 10, kKeep, 0, kNoEndSpin, 1, 30, {-5, -5}},
        {"half way to the end size", 10, 30, 0, kNoEndSpin, 1, 30, {-10, -10}},
        {"scaled with the node", 10, kKeep, 0, kNoEndSpin, 2, 30, {-10, -10}},
        // Turned clockwise, the bottom-left corner swings to the left middle.
        {"start spin kept", 10 * std::sqrt(2.0f), kKeep, 45, kNoEndSpin, 1, 30, {-10, 0}},
        {"half way to the end spin", 10 * std::sqrt(2.0f), kKeep, 0, 90, 1, 30, {-10, 0}},
        {"full end spin", 10, kKeep, 0, 90, 1, 59, {-5, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystemQuad* system = makeSystem();
        system->setEmissionRate(0);
        system->setLife(1);
        system->setPosition(100, 100);
        system->setScale(c.nodeScale);
        system->setStartSize(c.startSize);
        system->setEndSize(c.endSize);
        system->setStartSpin(c.startSpin);
        if (c.endSpin != kNoEndSpin) {
            system->setEndSpin(c.endSpin);
        }
        scene->addChild(system);
        system->burst(1);
        frames(c.frames);
        ASSERT_EQ(renderer.quads.size(), 1u);
        const RecordedQuad& quad = renderer.quads[0];
        Vec2 centre = centreOf(quad);
        EXPECT_NEAR(centre.x, 100, 1e-3);
        EXPECT_NEAR(centre.y, 100, 1e-3);
        EXPECT_NEAR(quad.corners[0].x - centre.x, c.bottomLeft.x, 0.3f);
        // The last case stops at frame 59, while the particle still lives, so it has turned 88.5
        // degrees rather than 90. That moves the corner by about 0.13 on each axis, within the 0.3
        // allowed.
        EXPECT_NEAR(quad.corners[0].y - centre.y, c.bottomLeft.y, 0.3f);
        // The corners go round counter-clockwise on screen.
        Vec2 e1 = Vec2(quad.corners[1].x, quad.corners[1].y) - Vec2(quad.corners[0].x, quad.corners[0].y);
        Vec2 e2 = Vec2(quad.corners[2].x, quad.corners[2].y) - Vec2(quad.corners[1].x, quad.corners[1].y);
        // The cross product of two successive edges is positive for a left turn. An unturned
        // 10-point square gives 10 * 10 - 0 = 100; a reversed corner order would make it negative.
        EXPECT_GT(e1.x * e2.y - e1.y * e2.x, 0);
        system->removeFromParent();
    }
}

TEST_F(ParticleTest, TextureBlendAndPictureCoordinatesReachTheQuads) {
    // Held for the whole test, since the table and the quads refer to the texture by plain
    // pointer.
    RefPtr<Texture2D> texture(Texture2D::create(64, 64, nullptr, "bubble.png"));
    struct Case {
        const char* name;
        Texture2D* texture;
        bool additive;
        bool withRect;
        BlendMode blend;
        // Texture coordinates as fractions of its size, with v growing downwards. The rectangle at
        // (0, 16), 32 wide and 16 high, in a 64 by 64 texture gives u up to 32 / 64 = 0.5 and v
        // from 16 / 64 = 0.25 to 32 / 64 = 0.5.
        float u1, vTop, vBottom;
    } cases[] = {
        {"plain colour, alpha", nullptr, false, false, BlendMode::Alpha, 1, 0, 1},
        {"textured, additive", texture, true, false, BlendMode::Additive, 1, 0, 1},
        {"part of the texture, alpha", texture, false, true, BlendMode::Alpha, 0.5f, 0.25f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystemQuad* system = makeSystem();
        system->setBlendAdditive(c.additive);
        if (c.withRect) {
            system->setTexture(c.texture, Rect(0, 16, 32, 16));
        } else {
            system->setTexture(c.texture);
        }
        scene->addChild(system);
        frames(20);
        ASSERT_GT(renderer.quads.size(), 1u);
        for (const auto& quad : renderer.quads) {
            EXPECT_EQ(quad.texture, c.texture);
            EXPECT_EQ(quad.blend, c.blend);
            // Bottom-left shows the picture's lower left; top-right its upper right.
            EXPECT_FLOAT_EQ(quad.corners[0].u, 0);
            EXPECT_FLOAT_EQ(quad.corners[0].v, c.vBottom);
            EXPECT_FLOAT_EQ(quad.corners[2].u, c.u1);
            EXPECT_FLOAT_EQ(quad.corners[2].v, c.vTop);
        }
        system->removeFromParent();
    }
}

TEST_F(ParticleTest, APausedSystemStandsStill) {
    ParticleSystemQuad* system = makeSystem();
    system->setSpeed(40);
    system->setAngleVariance(180);
    system->setGravity({0, -30});
    scene->addChild(system);
    frames(20);
    const int count = system->particleCount();
    ASSERT_GT(count, 0);
    system->pauseSchedulerAndActions();
    frames(1);
    // This has to be a copy, because the frames below replace the renderer's picture. It is taken
    // after the pause, so a paused system must still be drawn.
    std::vector<RecordedQuad> before = renderer.quads;
    frames(30);
    EXPECT_EQ(system->particleCount(), count);
    ASSERT_EQ(renderer.quads.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_FLOAT_EQ(renderer.quads[i].corners[0].x, before[i].corners[0].x);
        EXPECT_FLOAT_EQ(renderer.quads[i].corners[0].y, before[i].corners[0].y);
    }
    system->resumeSchedulerAndActions();
    // Half a second at 10 a second brings about five births and no deaths, so the count must rise
    // if updates are running again.
    frames(30);
    EXPECT_GT(system->particleCount(), count);
}

TEST_F(ParticleTest, AHugeCapCostsOnlyWhatIsAlive) {
    ParticleSystemQuad* system = ParticleSystemQuad::create(10000);
    system->setLife(0.1f);
    system->setEmissionRate(120);
    // Creation reserves nothing, however large the cap; room is made only as particles appear.
    EXPECT_EQ(system->poolCapacity(), 0u);
    scene->addChild(system);
    frames(60);
    // Births and deaths balance at rate times life: 120 * 0.1 = 12 alive.
    EXPECT_NEAR(system->particleCount(), 12, 2);
    const std::size_t warm = system->poolCapacity();
    EXPECT_LE(warm, 64u);
    // Ten more seconds see about 1200 births. The capacity can only stay the same if the places of
    // dead particles are used again.
    frames(600);
    EXPECT_NEAR(system->particleCount(), 12, 2);
    EXPECT_EQ(system->poolCapacity(), warm);  // no growth once warm
}

TEST_F(ParticleTest, TheSeedMakesRunsRepeatable) {
    // Builds an identical system each time, apart from the seed, and flattens its last picture
    // into x, y and red for each corner. Position, speed, angle, size and colour all vary, so a
    // difference in the random sequence shows in the result.
    auto run = [&](std::uint32_t seed) {
        ParticleSystemQuad* system = makeSystem();
        // The seed is set before the system joins the scene, so the very first particle already
        // draws from it.
        system->setSeed(seed);
        system->setSpeed(50);
        system->setSpeedVariance(30);
        system->setAngleVariance(180);
        system->setLifeVariance(2);
        system->setStartSizeVariance(4);
        system->setStartColorVariance({0.3f, 0.3f, 0.3f, 0});
        system->setPositionVariance({10, 10});
        scene->addChild(system);
        frames(40);
        std::vector<float> picture;
        for (const auto& quad : renderer.quads) {
            for (const auto& corner : quad.corners) {
                picture.insert(picture.end(), {corner.x, corner.y, static_cast<float>(corner.r)});
            }
        }
        system->removeFromParent();
        return picture;
    };
    std::vector<float> first = run(7);
    ASSERT_FALSE(first.empty());
    // Exact equality of floats is intended: the same seed must repeat the same arithmetic, not
    // merely come close.
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

TEST_F(ParticleTest, StopLetsParticlesFinishAndResetStartsAfresh) {
    ParticleSystemQuad* system = makeSystem();
    system->setLife(0.5f);
    system->setEmissionRate(30);
    scene->addChild(system);
    frames(20);
    ASSERT_GT(system->particleCount(), 0);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    const int left = system->particleCount();
    frames(5);
    EXPECT_LE(system->particleCount(), left);  // nothing new
    EXPECT_GT(system->particleCount(), 0);     // the living finish their lives
    // With the five frames above this makes 35 since the stop, more than the 30 frames a particle
    // lives.
    frames(30);
    EXPECT_EQ(system->particleCount(), 0);
    // Auto-remove was not switched on, so the empty system stays in the scene and can be started
    // again.
    EXPECT_EQ(system->parent(), scene);

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    frames(20);
    // Twenty frames at 30 a second give 10, counted from zero again after the reset.
    EXPECT_NEAR(system->particleCount(), 10, 1);
    system->resetSystem();
    // A reset drops the living particles at once, with no frame in between, whereas stopSystem()
    // lets them finish.
    EXPECT_EQ(system->particleCount(), 0);
}
