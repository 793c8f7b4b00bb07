// Loads every picture the game draws into the texture cache from start-up
// on: the first scene's as it asks for them, the rest decoded in the
// background while it runs. The cache keeps them until shutdown.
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
    /// How many of the pictures are textures by now (none before preloading).
    std::size_t loadedCount() const;

    /// Every picture path, in the order of a sorted walk of the asset folder:
    /// a folder's pictures by name, then its subfolders by name.
    static const std::vector<std::string>& texturePaths();

    ~BWTextureLoader();

private:
    BWTextureLoader() = default;
    bool m_preloading = false;
};
