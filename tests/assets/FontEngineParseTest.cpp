// The built fonts read through the engine's own parser, as the game reads them.
#include "AssetTestSupport.h"
#include "engine/BitmapFont.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessDriver.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(FontEngineParse, EveryGameFontLoadsAndCoversPrintableAscii) {
    // The font's page picture comes through a backend's loader, as in the game.
    engine::HeadlessDriver driver;
    auto& files = engine::FileUtils::instance();
    files.setResourceRoot(std::filesystem::path(BW_ASSET_DIR).parent_path().string());
    files.addSearchPath("assets");
    for (const char* path : {"fonts/venus25.fnt", "fonts/venus25_glow.fnt", "fonts/venus50_glow.fnt"}) {
        SCOPED_TRACE(path);
        std::string error;
        engine::RefPtr<engine::BitmapFont> font = engine::BitmapFont::load(path, error);
        ASSERT_TRUE(font) << error;
        EXPECT_GT(font->lineHeight(), 0);
        for (char32_t c = 32; c < 127; ++c) {
            EXPECT_NE(font->glyph(c), nullptr) << "character " << static_cast<int>(c);
        }
    }
    engine::BitmapFont::purgeCache();
    engine::TextureCache::destroyInstance();
}
