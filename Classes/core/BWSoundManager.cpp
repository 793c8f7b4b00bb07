/*
 * Turns a sound kind, an explosion or a shot into a file name, resolves that name to a path and
 * hands it to the audio engine. Effects, whether played or preloaded, pass through the overloads
 * that take a name, which is where the sound switch is tested. Music has its own switch, tested by
 * the menu and level methods before they call playBackgroundMusic. Resolved paths are shared by
 * effects and music and kept as long as the instance lives.
 */
#include "core/BWSoundManager.h"

#include "core/BWAppSettings.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"

#include <algorithm>
#include <cstdlib>

BWSoundManager* BWSoundManager::m_instance = nullptr;

namespace {
// Shot kinds (the turret types); meteors and mines make no sound.
constexpr int kLaser = 1, kPlasma = 2, kRocket = 3, kRay = 6, kFlak = 7, kFreeze = 8;
}  // namespace

BWSoundManager* BWSoundManager::instance() {
    if (!m_instance) {
        m_instance = new BWSoundManager();
    }
    return m_instance;
}

// Also drops the remembered paths. A later call to instance() builds a new manager, so pointers
// kept from before must not be used.
void BWSoundManager::ReleaseInstance() {
    delete m_instance;
    m_instance = nullptr;
}

BWSoundManager::BWSoundManager() {
    // The two explosion kinds are left out of this table because playExplosionEffect picks a
    // numbered variant for them. Asking playEffect or preloadEffect for a kind that is not here
    // does nothing.
    m_sounds[SoundButtonPress] = "sound/btn_onPress_2";
    m_sounds[SoundBadAction] = "sound/bad_action";
    m_sounds[SoundLevelGuiPress] = "sound/level_gui_onPress_2";
    m_sounds[SoundTurretSlotSelect] = "sound/turret_slot_select";
    m_sounds[SoundTurretSelect] = "sound/turret_select";
    m_sounds[SoundTurretDeploy] = "sound/turret_deploy";
    m_sounds[SoundTurretDisplace] = "sound/turret_displace";
    m_sounds[SoundLevelComplete] = "sound/level_complete";
    m_sounds[SoundLevelFailed] = "sound/level_failed";
}

std::string BWSoundManager::fullPath(const std::string& name) {
    auto found = m_soundPaths.find(name);
    if (found != m_soundPaths.end()) {
        return found->second;
    }
    // A missing file keeps its relative name, so the one message about it
    // names it; it is remembered too, so no shot asks the file system again.
    std::string file = name + ".ogg";
    std::string full = engine::FileUtils::instance().fullPathFor(file);
    // The key is the name without its extension. emplace returns the entry just made, so the first
    // call and later ones give the same string.
    return m_soundPaths.emplace(name, full.empty() ? file : full).first->second;
}

void BWSoundManager::playEffect(SoundType type) {
    if (type == SoundNone) {
        return;
    }
    auto it = m_sounds.find(type);
    if (it != m_sounds.end()) {
        playEffect(std::string(it->second));
    }
}

void BWSoundManager::playEffect(std::string name) {
    // Tested before fullPath, so with sound off no file is looked up.
    if (!BWAppSettings::instance()->isSoundEnabled()) {
        return;
    }
    engine::AudioEngine::instance().playEffect(fullPath(name), false);
}

void BWSoundManager::preloadEffect(SoundType type) {
    auto it = m_sounds.find(type);
    if (type != SoundNone && it != m_sounds.end()) {
        preloadEffect(std::string(it->second));
    }
}

void BWSoundManager::preloadEffect(std::string name) {
    if (!BWAppSettings::instance()->isSoundEnabled()) {
        return;
    }
    engine::AudioEngine::instance().preloadEffect(fullPath(name));
}

void BWSoundManager::playExplosionEffect(SoundType type) {
    if (type == SoundExplosion) {
        // The remainder is 0 to 2, so adding 1 names one of the files 1 to 3; the small explosions
        // below have four.
        playEffect("sound/exp_1_" + std::to_string(lrand48() % 3 + 1));
    } else if (type == SoundSmallExplosion) {
        playEffect("sound/small_exp_1_" + std::to_string(lrand48() % 4 + 1));
    }
}

std::string BWSoundManager::projectileSoundName(int projectileType, int level, long random) {
    // Names are built for levels 1 to 3 only, so higher turret levels share the third sound. A
    // laser of level 5 with random 7 gives "sound/laser_3_2": the level clamps to 3, and 7 % 2 + 1
    // is 2.
    int l = std::clamp(level, 1, 3);
    std::string suffix = std::to_string(l);
    switch (projectileType) {
        case kLaser:
            return "sound/laser_" + suffix + "_" + std::to_string(random % 2 + 1);
        case kPlasma:
            return "sound/plasma_" + suffix;
        case kRocket:
            return "sound/rocket_" + suffix;
        case kRay:
            return "sound/ray_" + suffix;
        case kFlak:
            return "sound/flak_" + suffix;
        case kFreeze:
            return "sound/freeze_" + suffix;
        default:
            return "";
    }
}

void BWSoundManager::playProjectileEffect(int projectileType, int level) {
    // Only lasers use the random draw, so silent kinds take none either.
    long random = projectileType == kLaser ? lrand48() : 0;
    std::string name = projectileSoundName(projectileType, level, random);
    // Without this test a silent kind would go on to look up a file called just ".ogg".
    if (!name.empty()) {
        playEffect(name);
    }
}

void BWSoundManager::playBackgroundMusic(std::string name) {
    engine::AudioEngine::instance().playBackgroundMusic(fullPath(name), true);
}

void BWSoundManager::playMenuMusic() {
    BWAppSettings* settings = BWAppSettings::instance();
    if (!settings->isMusicEnabled()) {
        return;
    }
    // Moving from one menu scene to another lets the track run on instead of starting it over.
    // Both halves are needed: if the previous scene was a menu but nothing is playing, the music
    // must still be started.
    bool continuing = settings->previousSceneType() == BWAppSettings::SceneMenu &&
                      engine::AudioEngine::instance().isBackgroundMusicPlaying();
    if (!continuing) {
        playBackgroundMusic("sound/music_menu");
    }
}

void BWSoundManager::playLevelMusic() {
    BWAppSettings* settings = BWAppSettings::instance();
    if (!settings->isMusicEnabled()) {
        return;
    }
    // The same rule between level scenes: going from level to level keeps the track, while
    // arriving from elsewhere starts it.
    bool continuing = settings->previousSceneType() == BWAppSettings::SceneLevel &&
                      engine::AudioEngine::instance().isBackgroundMusicPlaying();
    if (!continuing) {
        playBackgroundMusic("sound/music_level");
    }
}
