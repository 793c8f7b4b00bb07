// Loads every picture the game draws into the texture cache at start-up,
// before the first scene, and keeps one reference to each so the cache never
// drops them while the game runs. Released at shutdown.
#pragma once

#include "engine/Ref.h"
#include "engine/Texture2D.h"

#include <string>
#include <vector>

class BWTextureLoader {
public:
    static BWTextureLoader* Inst();

    void PreloadAllTextures();
    void UnloadAllTextures();
    std::size_t loadedCount() const { return m_textures.size(); }

    /// Every picture path, in the order of a sorted walk of the asset folder:
    /// a folder's pictures by name, then its subfolders by name.
    static const std::vector<std::string>& texturePaths();

    ~BWTextureLoader();

private:
    BWTextureLoader() = default;
    std::vector<engine::RefPtr<engine::Texture2D>> m_textures;
};
