/*
 * Keeps the player's switches in step with the key-value store and acts on the sound when they
 * change. Each call of instance() refreshes the visible size and the effects switch, while the
 * sound and music switches are read once, when the instance is made. The first refresh of an
 * instance also runs the registered first-use steps. The file ends with helpers that draw a random
 * tenth and walk a node's descendants.
 */
#include "core/BWAppSettings.h"

#include "core/BWSoundManager.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

#include <cstdlib>
#include <vector>

BWAppSettings* BWAppSettings::m_instance = nullptr;

namespace {
// Registered at static initialisation, hence the function-local list.
std::vector<void (*)()>& firstUseSteps() {
    static std::vector<void (*)()> steps;
    return steps;
}
}  // namespace

// The result is always true; it lets a caller register by initialising a static variable.
bool BWAppSettings::runOnFirstUse(void (*step)()) {
    firstUseSteps().push_back(step);
    return true;
}

const char* const BWAppSettings::m_fontPath = "fonts/venus25.fnt";
const char* const BWAppSettings::m_fontGlowPath = "fonts/venus25_glow.fnt";
const char* const BWAppSettings::m_fontGlowBigPath = "fonts/venus50_glow.fnt";

BWAppSettings::BWAppSettings() {
    auto& store = engine::KeyValueStore::instance();
    m_soundEnabled = store.getBool("soundEnabled", true);
    m_musicEnabled = store.getBool("musicEnabled", true);
    engine::logDebug("set soundEnabled %d", m_soundEnabled ? 1 : 0);
    engine::logDebug("set musicEnabled %d", m_musicEnabled ? 1 : 0);
}

// Not a plain getter: every call asks the director for the size and reads the store again.
BWAppSettings* BWAppSettings::instance() {
    if (!m_instance) {
        m_instance = new BWAppSettings();
    }
    m_instance->refresh();
    return m_instance;
}

void BWAppSettings::ReleaseInstance() {
    delete m_instance;
    // Cleared so that the next instance() builds a new object instead of using the deleted one.
    m_instance = nullptr;
}

void BWAppSettings::refresh() {
    recalculateVisibleSize();
    m_effectsEnabled = engine::KeyValueStore::instance().getBool("isEffectsEnabled", true);
    if (!m_firstUseDone) {
        // Marked first: a step may use the settings itself.
        m_firstUseDone = true;
        for (void (*step)() : firstUseSteps()) {
            step();
        }
    }
}

void BWAppSettings::recalculateVisibleSize() {
    m_visibleSize = engine::Director::instance().visibleSize();
}

void BWAppSettings::soundEnabled(bool enabled) {
    m_soundEnabled = enabled;
    engine::KeyValueStore::instance().setBool("soundEnabled", enabled);
    if (!enabled) {
        engine::AudioEngine::instance().stopAllEffects();
    }
}

void BWAppSettings::musicEnabled(bool enabled) {
    m_musicEnabled = enabled;
    engine::KeyValueStore::instance().setBool("musicEnabled", enabled);
    if (!enabled) {
        engine::AudioEngine::instance().stopBackgroundMusic();
        return;
    }
    // With SceneNone current, nothing starts; the switch is only stored.
    if (m_currentSceneType == SceneMenu) {
        BWSoundManager::instance()->playMenuMusic();
    } else if (m_currentSceneType == SceneLevel) {
        BWSoundManager::instance()->playLevelMusic();
    }
}

void BWAppSettings::setEffectsEnabled(bool enabled) {
    m_effectsEnabled = enabled;
    auto& store = engine::KeyValueStore::instance();
    // The store must be written, not just the member: the next instance() reads the value back
    // from there.
    store.setBool("isEffectsEnabled", enabled);
    store.flush();
}

void BWAppSettings::currentSceneType(SceneType type) {
    m_previousSceneType = m_currentSceneType;
    m_currentSceneType = type;
}

// The remainder is 0 to 9, so 7 gives 0.7 and 1.0 is never reached.
float getRandom() {
    return static_cast<float>(lrand48() % 10) / 10.0f;
}

namespace {
// Visits a node before its own descendants, at every depth; the starting node is not visited.
template <class Visit>
void walkChildren(engine::Node* node, Visit visit) {
    if (!node) {
        return;
    }
    // Copy the list: pausing never changes it, but a node may leave its
    // parent from a callback between two frames; the copy keeps the walk safe.
    std::vector<engine::RefPtr<engine::Node>> children = node->children();
    for (auto& child : children) {
        // An empty entry ends the walk of this list, including the entries after it.
        if (!child) {
            break;
        }
        visit(child.get());
        walkChildren(child.get(), visit);
    }
}
}  // namespace

void pauseAllChildren(engine::Node* node) {
    walkChildren(node, [](engine::Node* child) { child->pauseSchedulerAndActions(); });
}

void resumeAllChildren(engine::Node* node) {
    walkChildren(node, [](engine::Node* child) { child->resumeSchedulerAndActions(); });
}
