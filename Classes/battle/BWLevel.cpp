#include "battle/BWLevel.h"

#include "battle/BWBase.h"
#include "battle/BWWaveManager.h"
#include "battle/LevelContactListener.h"
#include "core/BWAppSettings.h"
#include "core/BWSoundManager.h"
#include "effects/BWBackgroundBubbles.h"
#include "engine/Director.h"
#include "levels/BWLevelsHelper.h"
#include "progress/BWPlayerInfo.h"
#include "projectiles/BWProjectilesManager.h"
#include "turrets/BWTurret.h"

#include <cstdio>
#include <cstdlib>

BWLevel* BWLevel::m_instance = nullptr;
BWLevel::FrameTimes* BWLevel::m_frameTimes = nullptr;

namespace {
// The sea's bubbles scale with the field while a level exists.
[[maybe_unused]] const bool kBubblesSeeTheLevel =
    BWBackgroundBubbles::setLevelExistsQuery([] { return BWLevel::current() != nullptr; });
}  // namespace

BWLevel& BWLevel::running(const char* why) {
    if (!m_instance) {
        // A caller that reaches for the battle outside one is a programming
        // error; stop where it happened rather than run on with a null level.
        std::fprintf(stderr, "brinewall: no level is running: %s\n", why);
        std::abort();
    }
    return *m_instance;
}

// ---- making and leaving a level --------------------------------------------------

engine::Scene* BWLevel::scene(int pack, int level) {
    engine::Scene* scene = engine::Scene::create();
    // Must come before the level is made, because the constructor takes the physics scale from the
    // visible width.
    BWAppSettings::instance()->recalculateVisibleSize();
    return holding(scene, create(pack, level, false));
}

engine::Scene* BWLevel::freeModeScene() {
    engine::Scene* scene = engine::Scene::create();
    return holding(scene, create(2, 9, true));
}

engine::Scene* BWLevel::holding(engine::Scene* scene, BWLevel* level) {
    if (!level) {
        return nullptr;
    }
    scene->addChild(level);
    BWAppSettings::instance()->currentSceneType(BWAppSettings::SceneLevel);
    BWSoundManager::instance()->playLevelMusic();
    return scene;
}

BWLevel* BWLevel::create(int pack, int level, bool freeMode) {
    auto* layer = engine::makeAutoreleased<BWLevel>();
    if (!layer->setUp(pack, level, freeMode)) {
        // The pool lets it go; until then it is no running level.
        if (m_instance == layer) {
            m_instance = nullptr;
        }
        return nullptr;
    }
    return layer;
}

BWLevel::BWLevel() {
    updatePhysicsScale();
}

// Also runs on a half-built level when setup fails, which is why the lists and the manager are
// checked for null before release.
BWLevel::~BWLevel() {
    if (m_instance == this) {
        pause();
    }
    delete m_base;
    delete m_waveManager;
    unscheduleAllCallbacks();
    for (auto* list : {m_enemies, m_endedEnemies}) {
        if (list) {
            list->release();
        }
    }
    for (auto* list : {m_turrets, m_pendingSensors}) {
        if (list) {
            list->release();
        }
    }
    if (m_shakeActions) {
        m_shakeActions->release();
    }
    // A successor may already have registered itself; clearing the pointer unconditionally would
    // leave that level unreachable.
    if (m_instance == this) {
        m_instance = nullptr;
    }
    // Ending contacts call back into the manager while bodies are destroyed:
    // the world goes while the manager still exists.
    delete m_world;
    delete m_contactListener;
    if (m_projectilesManager) {
        m_projectilesManager->release();
    }
    BWPlayerInfo::instance()->saveAchievements(true);
}

void BWLevel::updatePhysicsScale() {
    // A 960-point width gives 64 points per metre and 480 gives 32, so the visible field is 15
    // metres wide on every screen.
    _m2p = BWAppSettings::visibleSize().width / 480.0f * 32.0f;
    _p2m = static_cast<float>(1.0 / static_cast<double>(_m2p));
}

void BWLevel::restart() {
    engine::Director::instance().replaceScene(m_isFreeMode ? freeModeScene() : scene(m_pack, m_levelIndex));
}

void BWLevel::gotoNextLevel() {
    BWLevelsHelper* catalogue = BWLevelsHelper::instance();
    // In a pack of ten, index 8 leads to 9, and 9 leads to the first level of the next pack. After
    // the last level of the last pack nothing happens.
    if (m_levelIndex + 1 < static_cast<int>(catalogue->getLevelsInPack(m_pack).size())) {
        engine::Director::instance().replaceScene(scene(m_pack, m_levelIndex + 1));
    } else if (m_pack + 1 < static_cast<int>(catalogue->packs().size())) {
        engine::Director::instance().replaceScene(scene(m_pack + 1, 0));
    }
}
