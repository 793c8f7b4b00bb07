// Loading a list of pictures with the decoding spread over the cores must
// give what loading them one by one gives: the same textures, the same
// messages in the same order, each picture decoded once, and every texture
// made on the calling thread in list order.
#include "EngineFixture.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

using engine::TextureCache;

namespace {

// A stand-in picture file: its text is "WIDTH HEIGHT", or anything else for a broken one.
struct FakePicture : engine::DecodedPicture {
    int width = 0, height = 0;
};

class TextureCacheTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = test_support::freshTempPath("bw-texture-cache");
        std::filesystem::create_directories(folder);
        savedSearchPaths = engine::FileUtils::instance().searchPaths();
        engine::FileUtils::instance().addSearchPath(folder.string());
        engine::setLogSink([this](const std::string& line) { logged.push_back(line); });
        TextureCache::instance().setLoader(
            [this](const std::string& fullPath, std::string& error) -> std::unique_ptr<engine::DecodedPicture> {
                ++decoded;
                auto picture = std::make_unique<FakePicture>();
                std::ifstream in(fullPath);
                if (!(in >> picture->width >> picture->height)) {
                    error = "not a picture";
                    return nullptr;
                }
                return picture;
            },
            [this](engine::DecodedPicture& decodedPicture, const std::string& key, std::string&) {
                auto& picture = static_cast<FakePicture&>(decodedPicture);
                std::lock_guard<std::mutex> lock(uploadsGuard);
                uploads.push_back({key, std::this_thread::get_id()});
                return engine::Texture2D::create(picture.width, picture.height, nullptr, key);
            });
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        engine::FileUtils::instance().clearSearchPaths();
        for (const std::string& path : savedSearchPaths) {
            engine::FileUtils::instance().addSearchPath(path);
        }
        std::filesystem::remove_all(folder);
        EngineTest::TearDown();
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

    std::filesystem::path folder;
    std::vector<std::string> savedSearchPaths;
    std::vector<std::string> logged;
    std::atomic<int> decoded{0};
    std::mutex uploadsGuard;
    std::vector<std::pair<std::string, std::thread::id>> uploads;
};

}  // namespace

TEST_F(TextureCacheTest, AListLoadsAsOneByOneWouldWithEachPictureDecodedOnce) {
    const int count = 40;  // more than there are cores on most machines
    std::vector<std::string> list;
    for (int i = 0; i < count; ++i) {
        const std::string name = "p" + std::to_string(i) + ".png";
        // The sizes differ for each i, 1 x 1, then 2 x 3, then 3 x 5, so a texture stored under
        // the wrong key would show.
        write(name, std::to_string(i + 1) + " " + std::to_string(2 * i + 1));
        list.push_back(name);
    }
    write("broken.png", "garbage");
    // missing.png ends up at index 5 and broken.png at index 20, which fixes the order of the two
    // messages checked below.
    list.insert(list.begin() + 5, "missing.png");
    list.insert(list.begin() + 20, "broken.png");
    list.push_back("p3.png");  // listed twice

    TextureCache::instance().addImages(list);

    EXPECT_EQ(decoded.load(), count + 1);  // every file once, the missing one never
    // An ASSERT, because the loop below indexes uploads by i.
    ASSERT_EQ(uploads.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(uploads[static_cast<std::size_t>(i)].first, "p" + std::to_string(i) + ".png");
        EXPECT_EQ(uploads[static_cast<std::size_t>(i)].second, std::this_thread::get_id());
        engine::Texture2D* texture = TextureCache::instance().textureForKey("p" + std::to_string(i) + ".png");
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->pixelsWide(), i + 1);
        EXPECT_EQ(texture->pixelsHigh(), 2 * i + 1);
    }
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("\"missing.png\": file not found"), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find("\"broken.png\": not a picture"), std::string::npos) << logged[1];
    EXPECT_TRUE(TextureCache::instance().isMissing("missing.png"));
    EXPECT_TRUE(TextureCache::instance().isMissing("broken.png"));
    // A picture known to be broken yields the placeholder and not null.
    EXPECT_EQ(TextureCache::instance().addImage("broken.png"), TextureCache::instance().placeholder());
}

TEST_F(TextureCacheTest, PicturesAlreadyThereAreNotLoadedAgain) {
    write("a.png", "4 4");
    write("b.png", "8 8");
    engine::Texture2D* first = TextureCache::instance().addImage("a.png");
    TextureCache::instance().addImages({"a.png", "b.png"});
    // One decode is a.png in addImage, the other b.png in addImages.
    EXPECT_EQ(decoded.load(), 2);
    EXPECT_EQ(TextureCache::instance().textureForKey("a.png"), first);
    EXPECT_EQ(TextureCache::instance().count(), 2u);
}

// Loading in the background: a picture asked for before its turn is there
// at once, the rest arrive frame by frame, each decoded once, every texture
// made on the main thread, each failure told once.
TEST_F(TextureCacheTest, PicturesLoadInTheBackgroundAndAtOnceWhenAskedFor) {
    const int count = 40;
    std::vector<std::string> list;
    for (int i = 0; i < count; ++i) {
        const std::string name = "p" + std::to_string(i) + ".png";
        write(name, std::to_string(i + 1) + " 3");
        list.push_back(name);
    }
    write("broken.png", "garbage");
    list.push_back("missing.png");
    list.push_back("broken.png");
    TextureCache& cache = TextureCache::instance();
    cache.preloadInBackground(list);

    engine::Texture2D* asked = cache.addImage("p39.png");  // the last in the list: surely not settled yet
    EXPECT_EQ(asked->pixelsWide(), 40);
    int frames = 0;
    while (cache.settleBackgroundLoads()) {
        ++frames;
    }
    EXPECT_EQ(decoded.load(), count + 1);  // every file once, the missing one never
    EXPECT_EQ(uploads.size(), static_cast<std::size_t>(count));
    for (const auto& upload : uploads) {
        EXPECT_EQ(upload.second, std::this_thread::get_id()) << upload.first;
    }
    for (int i = 0; i < count; ++i) {
        engine::Texture2D* texture = cache.textureForKey("p" + std::to_string(i) + ".png");
        ASSERT_NE(texture, nullptr) << i;
        EXPECT_EQ(texture->pixelsWide(), i + 1);
    }
    EXPECT_EQ(cache.textureForKey("p39.png"), asked);
    EXPECT_EQ(logged.size(), 2u);
    EXPECT_TRUE(cache.isMissing("missing.png"));
    EXPECT_EQ(cache.addImage("broken.png"), cache.placeholder());
    EXPECT_EQ(decoded.load(), count + 1);
}

TEST_F(TextureCacheTest, StoppingWhileLoadingInTheBackgroundIsSafe) {
    std::vector<std::string> list;
    for (int i = 0; i < 40; ++i) {
        write("p" + std::to_string(i) + ".png", "2 2");
        list.push_back("p" + std::to_string(i) + ".png");
    }
    TextureCache::instance().preloadInBackground(list);
    TextureCache::instance().removeAllTextures();
    EXPECT_EQ(TextureCache::instance().count(), 0u);
    // What was not settled loads again when asked for.
    EXPECT_EQ(TextureCache::instance().addImage("p30.png")->pixelsWide(), 2);
    TextureCache::instance().preloadInBackground(list);
    TextureCache::destroyInstance();
}

#if defined(__linux__)
// Pinned to fewer cores than the machine has (taskset, a container's
// share), the process decodes on the cores it may use, not on every core.
TEST(UsableCores, FollowTheProcessAffinity) {
    cpu_set_t original;
    ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
    int first = 0;
    while (!CPU_ISSET(first, &original)) {
        ++first;
    }
    for (int pinned : {1, 2}) {
        cpu_set_t few;
        CPU_ZERO(&few);
        for (int cpu = first, added = 0; cpu < CPU_SETSIZE && added < pinned; ++cpu) {
            if (CPU_ISSET(cpu, &original)) {
                CPU_SET(cpu, &few);
                ++added;
            }
        }
        ASSERT_EQ(sched_setaffinity(0, sizeof few, &few), 0);
        EXPECT_EQ(engine::usableCores(), static_cast<std::size_t>(CPU_COUNT(&few))) << pinned << " pinned";
        ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
    }
    EXPECT_EQ(engine::usableCores(), static_cast<std::size_t>(CPU_COUNT(&original)));
}

// On one core (and in a build without threads) there are no helpers: the
// main thread decodes one waiting picture a frame.
TEST_F(TextureCacheTest, OnOneCoreBackgroundPicturesLoadOneAFrame) {
    cpu_set_t original;
    ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
    int first = 0;
    while (!CPU_ISSET(first, &original)) {
        ++first;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        write(name, "5 5");
    }
    TextureCache& cache = TextureCache::instance();
    cache.preloadInBackground({"a.png", "b.png", "c.png"});
    ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
    EXPECT_EQ(decoded.load(), 0);
    EXPECT_TRUE(cache.settleBackgroundLoads());
    EXPECT_EQ(decoded.load(), 1);
    EXPECT_NE(cache.textureForKey("a.png"), nullptr);
    cache.addImage("c.png");  // asked for: at once, out of turn
    EXPECT_EQ(decoded.load(), 2);
    EXPECT_FALSE(cache.settleBackgroundLoads());  // b, the last one waiting
    EXPECT_EQ(decoded.load(), 3);
    EXPECT_EQ(cache.count(), 3u);
}
#endif
