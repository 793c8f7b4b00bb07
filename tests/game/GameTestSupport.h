// What the game tests share: letting go of the game's singletons between
// cases, and pictures of a given size without any file behind them.
#pragma once

#include "BWAppSettings.h"
#include "BWLevelsHelper.h"
#include "BWPlayerInfo.h"
#include "BWSoundManager.h"
#include "engine/KeyValueStore.h"
#include "engine/TextureCache.h"

#include <string>

namespace game_test {

/// Releases every game singleton a case may have made, and the store (flushed).
inline void releaseGameSingletons() {
    BWLevelsHelper::ReleaseInstance();
    BWPlayerInfo::ReleaseInstance();
    BWSoundManager::ReleaseInstance();
    BWAppSettings::ReleaseInstance();
    engine::KeyValueStore::releaseInstance();
}

/// Puts a picture of that size in the texture cache under `path`.
inline void fakePicture(const std::string& path, float w, float h) {
    engine::TextureCache::instance().addTexture(
        path, engine::Texture2D::create(static_cast<int>(w), static_cast<int>(h), nullptr, path));
}

}  // namespace game_test
