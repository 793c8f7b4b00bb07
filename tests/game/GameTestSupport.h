// What the game tests share: letting go of the game's singletons between
// cases, pictures of a given size without any file behind them, and a host
// for the services facade that does nothing.
#pragma once

#include "Services.h"
#include "core/BWAppSettings.h"
#include "core/BWSoundManager.h"
#include "engine/KeyValueStore.h"
#include "engine/TextureCache.h"
#include "levels/BWLevelsHelper.h"
#include "progress/BWPlayerInfo.h"

#include <string>

namespace game_test {

/// Releases every game singleton a case may have made, and the store (flushed).
inline void releaseGameSingletons() {
    BWLevelsHelper::ReleaseInstance();
    BWPlayerInfo::ReleaseInstance();
    BWSoundManager::ReleaseInstance();
    BWAppSettings::ReleaseInstance();
    engine::KeyValueStore::destroyInstance();
}

/// Puts a picture of that size in the texture cache under `path`.
inline void fakePicture(const std::string& path, float w, float h) {
    engine::TextureCache::instance().addTexture(
        path, engine::Texture2D::create(static_cast<int>(w), static_cast<int>(h), nullptr, path));
}

/// A host that does nothing; tests override what they look at.
class QuietHost : public services::Host {
public:
    void showYesNoDialog(const services::YesNoDialog&) override { services::set_yes_no_dialog_result(0); }
    void reportAchievement(int, const std::string&, int) override {}
    void submitScore(int, const std::string&, int) override {}
    void showLeaderboard(int, const std::string&) override {}
    void showAchievements() override {}
    void share(services::ShareTarget, const std::string&) override {}
    void openStorePage(const std::string&) override {}
    void logEvent(const std::string&) override {}
    void log(const std::string&) override {}
};

}  // namespace game_test
