/*
 * Builds a fixed list of picture paths, sorts it once into folder order and passes it to the
 * texture cache to load in the background. The same list serves for counting progress: loadedCount
 * asks the cache about each path in turn. The loader owns no textures, only a flag saying that
 * preloading was asked for, and without that flag the count is zero. A picture that is not in the
 * list is neither preloaded nor counted.
 */
#include "core/BWTextureLoader.h"

#include "engine/FileUtils.h"
#include "engine/TextureCache.h"

#include <algorithm>

namespace {

// Both ends are included: first 1 and last 3 with "projectiles/rocket_" and ".png" give
// rocket_1.png to rocket_3.png in that folder. If last is below first the list is empty.
std::vector<std::string> numbered(const std::string& prefix, int first, int last, const std::string& suffix) {
    std::vector<std::string> paths;
    for (int i = first; i <= last; ++i) {
        paths.push_back(prefix + std::to_string(i) + suffix);
    }
    return paths;
}

// The order here is free, since texturePaths sorts the result. Each path must be listed once,
// because a repeated one would be counted twice by loadedCount.
std::vector<std::string> unsortedPaths() {
    std::vector<std::string> paths = {
        "background_up.png",
        "bomb.png",
        "engine_bubbles.png",
        "mines.png",
        "particleTexture.png",
        "particleTexture_transparent.png",
        "pixel.png",
        "rect.png",
        "ship_flame.png",
        "base/base_part_1.png",
        "base/base_part_2_1.png",
        "base/base_part_3_1.png",
        "base/base_part_3_2.png",
        "base/light_top_1.png",
        "base/progector/progector_light1.png",
        "base/progector/progector_light3.png",
        "bg/l1.png",
        "bg/fish/red.png",
        "bg/fish/yellow1.png",
        "bg/fish/yellow2_small.png",
        "enemies/ship_13_rocket.png",
        "enemies/ship_14_rocket.png",
        "enemies/ship_15_rocket.png",
        "fonts/venus25.png",
        "fonts/venus25_glow.png",
        "fonts/venus50_glow.png",
        "projectiles/flak.png",
        "projectiles/freeze_wave.png",
        "turrets/platform_1.png",
        "turrets/turret_radius.png",
    };
    // Bare names; the loop below adds the folder and the extension.
    const char* gui[] = {"++",
                         "+",
                         "b_coin",
                         "b_pause",
                         "bar1",
                         "bar1_back",
                         "bomb",
                         "btn_icons",
                         "coin",
                         "d_coin",
                         "d_wave_level",
                         "fast_time",
                         "g_area",
                         "g_area_press",
                         "g_big",
                         "g_big_press",
                         "g_time",
                         "g_time_press",
                         "heart",
                         "hp",
                         "hp_back",
                         "icons128",
                         "lock",
                         "m_remove",
                         "m_sell",
                         "m_upgrade",
                         "mine",
                         "pause",
                         "progress_bars",
                         "star",
                         "start_1",
                         "start_2",
                         "tap_mark",
                         "target",
                         "target_locked",
                         "target_move",
                         "win_content_bg",
                         "win_header_bg"};
    for (const char* name : gui) {
        paths.push_back(std::string("gui/") + name + ".png");
    }
    for (const char* icon : {"t_laser", "t_plasma", "t_rocket", "t_ray", "t_flak", "t_freeze"}) {
        paths.push_back(std::string("gui/turret_icons/") + icon + ".png");
    }
    auto append = [&paths](std::vector<std::string> more) { paths.insert(paths.end(), more.begin(), more.end()); };
    append(numbered("tutorial_", 1, 5, ".png"));
    append(numbered("base/blue_light/bl_", 1, 4, ".png"));
    append(numbered("base/open/o", 1, 7, ".png"));
    append(numbered("base/round_light/rl_", 1, 4, ".png"));
    append(numbered("base/screw/s", 1, 4, ".png"));
    append(numbered("cannons/laser_gun_", 1, 5, ".png"));
    append(numbered("cannons/plasma_gun_", 1, 5, ".png"));
    append(numbered("cannons/flak_gun_", 1, 3, ".png"));
    append(numbered("enemies/ship_", 1, 15, ".png"));
    append(numbered("explosions/exp_", 1, 8, ".png"));
    append(numbered("explosions/freeze_", 1, 4, ".png"));
    append(numbered("projectiles/laser_", 1, 5, ".png"));
    append(numbered("projectiles/plasma_ball_", 1, 5, ".png"));
    append(numbered("projectiles/rocket_", 1, 3, ".png"));
    for (const char* kind : {"laser", "plasma", "rocket"}) {
        append(numbered(std::string("turrets/") + kind + "_", 1, 5, ".png"));
    }
    // These three kinds have three pictures each, where the kinds above have five, hence the
    // separate loop.
    for (const char* kind : {"ray", "flak", "freeze"}) {
        append(numbered(std::string("turrets/") + kind + "_", 1, 3, ".png"));
    }
    return paths;
}

// Directory-walk order: within a folder its files come first, by name, then
// its subfolders, by name, each walked the same way.
bool walkOrder(const std::string& a, const std::string& b) {
    // Start of the part being compared. One index serves both paths, because the loop goes on only
    // while all parts so far were equal and so equally long.
    std::size_t i = 0;
    while (true) {
        std::size_t slashA = a.find('/', i), slashB = b.find('/', i);
        std::string partA = a.substr(i, slashA == std::string::npos ? std::string::npos : slashA - i);
        std::string partB = b.substr(i, slashB == std::string::npos ? std::string::npos : slashB - i);
        bool fileA = slashA == std::string::npos, fileB = slashB == std::string::npos;
        // One path ends here and the other goes deeper, so the file comes first whatever the
        // names. For "bg/l1.png" and "bg/fish/red.png" the first parts match, then l1.png is a
        // file and fish a folder, so l1.png leads.
        if (fileA != fileB) {
            return fileA;
        }
        // Two files end the comparison even when equal, giving false as std::sort requires of
        // equal items. Names compare character by character, not as numbers: ship_10.png comes
        // before ship_2.png.
        if (partA != partB || fileA) {
            return partA < partB;
        }
        i = slashA + 1;
    }
}

}  // namespace

// Built on the first call and destroyed at program exit.
BWTextureLoader* BWTextureLoader::Inst() {
    static BWTextureLoader loader;
    return &loader;
}

BWTextureLoader::~BWTextureLoader() {
    // Clears only the loader's own flag, so running this at exit does not depend on the texture
    // cache still being there.
    UnloadAllTextures();
}

const std::vector<std::string>& BWTextureLoader::texturePaths() {
    // The lambda runs on the first call only; later calls return the same sorted list, so
    // references to it stay valid until exit.
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> list = unsortedPaths();
        std::sort(list.begin(), list.end(), walkOrder);
        return list;
    }();
    return paths;
}

void BWTextureLoader::PreloadAllTextures() {
    // The first scene's pictures load as it asks for them; the rest are
    // decoded in the background meanwhile and are there before they are needed.
    engine::TextureCache::instance().preloadInBackground(texturePaths());
    // From here on loadedCount asks the cache instead of answering zero.
    m_preloading = true;
}

std::size_t BWTextureLoader::loadedCount() const {
    if (!m_preloading) {
        return 0;
    }
    auto& cache = engine::TextureCache::instance();
    std::size_t loaded = 0;
    for (const std::string& path : texturePaths()) {
        // A path the cache reports as missing is not counted even if a texture is found under its
        // key, so the count can stay below the size of the list. The condition is evaluated as a
        // whole before the 1 or 0 is added.
        loaded += cache.textureForKey(path) && !cache.isMissing(path) ? 1 : 0;
    }
    return loaded;
}

void BWTextureLoader::UnloadAllTextures() {
    // The cache is not touched; only the count goes back to zero, until PreloadAllTextures is
    // called again.
    m_preloading = false;
}
