// Explosions on a real field: which pictures each kind runs through, what it
// sounds like, and how large it is drawn where the battle shows it.
#include "LevelFixture.h"
#include "battle/BWBase.h"
#include "effects/BWBaseDamageExplosion.h"
#include "effects/BWDeathExplosion1.h"
#include "effects/BWDeathExplosion2.h"
#include "effects/BWSmallExplosion.h"
#include "engine/AudioEngine.h"
#include "projectiles/BWProjectile.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Checks explosions in two ways: made alone, to read their pictures, timing and loop count, and
// set off by hits, deaths and base strikes, to read their scale and sound. The helpers turn engine
// state into plain strings, so that expected and actual lists compare whole, order and length
// included. The level is started afresh for each case and its field scale must differ from 1.
// Sounds are read from a log shared through the audio engine, and reading empties it, so each
// check covers just what was requested since the one before.
class ExplosionTest : public LevelTestBase {
protected:
    void SetUp() override {
        LevelTestBase::SetUp();
        level = startLevel(0, 0);
        ASSERT_NE(level, nullptr);
        ASSERT_NE(level->fieldScale(), 1.0f) << "a scale of 1 would hide a missing factor";
    }
    // The pictures of an animation, in order.
    static std::vector<std::string> pictures(engine::Animation* animation) {
        std::vector<std::string> paths;
        for (const auto& frame : animation->frames()) {
            paths.push_back(frame->texture()->path());
        }
        return paths;
    }
    static std::vector<std::string> numbered(const std::vector<int>& numbers) {
        std::vector<std::string> paths;
        for (int n : numbers) {
            paths.push_back("explosions/exp_" + std::to_string(n) + ".png");
        }
        return paths;
    }
    // The explosion sounds asked for since the last call.
    static std::vector<std::string> explosionSounds() {
        std::vector<std::string> heard;
        // Every small sound's name also contains "exp_", so the outer test lets both sizes in and
        // the inner one tells them apart; testing for "exp_" alone would call a small one large.
        for (const std::string& request : engine::AudioEngine::instance().requests()) {
            if (request.find("exp_") != std::string::npos) {
                heard.push_back(request.find("small_exp_") != std::string::npos ? "small" : "large");
            }
        }
        engine::AudioEngine::instance().clearRequests();
        return heard;
    }
    template <class Kind>
    static Kind* findIn(engine::Node* parent) {
        // Looks at direct children only and returns the first match, without taking ownership; an
        // explosion nested deeper gives null.
        for (const auto& child : parent->children()) {
            if (auto* found = dynamic_cast<Kind*>(child.get())) {
                return found;
            }
        }
        return nullptr;
    }

    BWLevel* level = nullptr;
};

TEST_F(ExplosionTest, EachKindRunsItsOwnPicturesAtATenthOfASecondOnce) {
    struct Case {
        const char* name;
        std::function<BWExplosion*()> make;
        std::vector<int> numbers;
    } cases[] = {
        {"hit flash", [] { return BWSmallExplosion::create(); }, {1, 3, 4, 7, 8}},
        {"base strike, flak, bombs", [] { return BWBaseDamageExplosion::create(); }, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"death, first stage", [] { return BWDeathExplosion1::create(); }, {1, 2, 3, 4}},
        {"death, second stage", [] { return BWDeathExplosion2::create(); }, {4, 5, 6, 7, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Holds a reference for the length of the checks, since no parent node keeps this
        // explosion alive.
        engine::RefPtr<BWExplosion> explosion = c.make();
        ASSERT_TRUE(explosion);
        engine::Animation* animation = explosion->animPrototype();
        EXPECT_EQ(pictures(animation), numbered(c.numbers));
        EXPECT_FLOAT_EQ(animation->delayPerFrame(), 0.1f);
        EXPECT_EQ(animation->loops(), 1u);
        // It starts on its first picture.
        EXPECT_EQ(explosion->texture()->path(), numbered(c.numbers).front());
    }
}

TEST_F(ExplosionTest, HitsDeathsAndStrikesSoundAndScaleAsTheBattleShowsThem) {
    const float s = level->fieldScale();
    // Empties the log of whatever starting the level requested, so that the next reading holds the
    // hit's sound alone.
    explosionSounds();

    BWEnemy* ship = level->addEnemy(BWEnemy::Assault2, 900, 400);
    ship->setDamage(1, BWProjectile::Beam);
    BWSmallExplosion* flash = findIn<BWSmallExplosion>(ship->effectsNode());
    ASSERT_NE(flash, nullptr);
    EXPECT_FLOAT_EQ(flash->scale(), s);
    EXPECT_EQ(explosionSounds(), std::vector<std::string>{"small"});

    ship->setDamage(1000, BWProjectile::Beam);
    BWDeathExplosion1* first = findIn<BWDeathExplosion1>(ship->effectsNode());
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->scale(), 3 * s);
    EXPECT_EQ(explosionSounds(), std::vector<std::string>{"large"});
    // Four pictures at 0.1 s last 0.4 s, which would be 24 frames at 60 a second; 26 leaves a
    // little over. A longer first stage needs a larger number here.
    frames(26);  // the first stage's four frames are over
    BWDeathExplosion2* second = findIn<BWDeathExplosion2>(ship->effectsNode());
    ASSERT_NE(second, nullptr);
    // Unlike the first stage, at three times the field scale, the second is expected at a plain 1.
    EXPECT_FLOAT_EQ(second->scale(), 1);
    EXPECT_TRUE(explosionSounds().empty()) << "the second stage is silent";

    BWEnemy* striker = level->addEnemy(BWEnemy::Assault1, 900, 300);
    // Reports the strike directly instead of letting the ship fly there; the explosion then hangs
    // in the level's base layer, not in the ship's effects node.
    level->onEnemyHitsBase(striker);
    BWBaseDamageExplosion* strike = findIn<BWBaseDamageExplosion>(level->baseLayer());
    ASSERT_NE(strike, nullptr);
    EXPECT_FLOAT_EQ(strike->scale(), 2 * s);
    EXPECT_EQ(explosionSounds(), std::vector<std::string>{"large"});
}

}  // namespace
