#include "app/BWAppDelegate.h"

#include "Services.h"
#include "core/BWAppSettings.h"
#include "core/BWScene.h"
#include "core/BWSharedAnimations.h"
#include "core/BWSoundManager.h"
#include "core/BWTextureLoader.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "gui/BWHostScreens.h"
#include "levels/BWLevelsHelper.h"
#include "progress/BWPlayerInfo.h"
#include "progress/BWProgressNotice.h"
#include "turrets/BWTurretsDB.h"

namespace {
// The scene's own root and layers fill the visible size; the layer then
// lays out what it holds.
void relayout(engine::Scene* scene) {
    if (!scene) {
        return;
    }
    const engine::Size visible = engine::Director::instance().visibleSize();
    scene->setContentSize(visible);
    // A menu gives its place to a new one: the list changes on the way.
    const std::vector<engine::RefPtr<engine::Node>> children = scene->children();
    for (const auto& child : children) {
        if (auto* layer = dynamic_cast<BWScene*>(child.get())) {
            layer->setContentSize(visible);
            layer->visibleSizeChanged();
        }
    }
    BWProgressNotice::followVisibleSize(scene);
}

// Brings the game's settings, the scenes now running or about to (each
// scene's root and layer) and the host's screens over them to the
// director's new visible size.
void relayoutScenes() {
    BWAppSettings::instance()->recalculateVisibleSize();
    engine::Director& director = engine::Director::instance();
    relayout(director.runningScene());
    relayout(director.pendingScene());
    BWHostScreens::instance().visibleSizeChanged();
}

}  // namespace

BWAppDelegate::BWAppDelegate(std::function<engine::Scene*()> firstScene) : m_firstScene(std::move(firstScene)) {}

bool BWAppDelegate::applicationDidFinishLaunching() {
    // 1-2: the facade gets the deployment's store link and identifiers; the
    // record itself is gone when start-up returns.
    {
        services::init_info info;
        const services::DeploymentSettings& deployment = services::deployment();
        info.set_store_link(deployment.storeLink);
        info.add_leaderboard(deployment.leaderboard);
        for (const std::string& id : deployment.achievements) {
            info.add_achievement(id);
        }
        services::init(info);
    }
    services::set_game_hooks(game_do_pause, game_do_resume, on_key_down, on_key_up);

    engine::Director& director = engine::Director::instance();
    director.setBeforePurgeHook(releaseSharedObjects);
    // The scene takes the window's shape, within the shapes the layout was
    // made for, and lays itself out again whenever the window changes shape.
    director.setScreenShape(BWAppSettings::kScreenShape);
    director.setVisibleSizeChangedHook(relayoutScenes);

    engine::FileUtils& files = engine::FileUtils::instance();
    files.addSearchPath("assets");
    files.addSearchPath("Shaders");

    BWTextureLoader::Inst()->PreloadAllTextures();
    director.setAnimationInterval(1.0 / 60.0);
    // The host's dialogs and screens are drawn by the game, over every scene.
    BWHostScreens::install();

    engine::Scene* scene = m_firstScene ? m_firstScene() : nullptr;
    if (!scene) {
        return false;
    }
    // Whatever happened to the saved progress is told on the first screen.
    BWProgressNotice::showOn(scene);
    director.runWithScene(scene);
    return true;
}

void BWAppDelegate::applicationDidEnterBackground() {
    game_do_pause();
}

void BWAppDelegate::applicationWillEnterForeground() {
    // The flag is cleared before the resume, so the facade no longer counts the app as going to
    // the background when drawing restarts.
    services::set_app_is_goint_to_bg(false);
    game_do_resume();
}

void game_do_pause() {
    engine::Director& director = engine::Director::instance();
    director.pause();
    director.stopAnimation();
    engine::AudioEngine::instance().pauseBackgroundMusic();
}

void game_do_resume() {
    engine::Director& director = engine::Director::instance();
    director.resume();
    director.startAnimation();
    // With the switch off the music stays paused; drawing and timers resume either way.
    if (BWAppSettings::instance()->isMusicEnabled()) {
        engine::AudioEngine::instance().resumeBackgroundMusic();
    }
}

void on_key_down(int) {}
void on_key_up(int) {}

void releaseSharedObjects() {
    BWHostScreens::uninstall();
    BWSharedAnimations::releaseAll();

    BWTurretsDB::ReleaseInstance();
    BWLevelsHelper::ReleaseInstance();
    BWAppSettings::ReleaseInstance();
    BWPlayerInfo::ReleaseInstance();
    BWSoundManager::ReleaseInstance();

    BWTextureLoader::Inst()->UnloadAllTextures();

    engine::AudioEngine::destroyInstance();
    engine::KeyValueStore::destroyInstance();
}
