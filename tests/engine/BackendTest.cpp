// A backend that forgets a seam must stop the program at start with a line
// naming the seam, and install nothing: a half-installed backend would fail
// much later, far from the cause.
#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "engine/Backend.h"
#include "engine/HeadlessDriver.h"
#include "engine/NativeUi.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <string>

namespace {

engine::Backend completeBackend(engine::Renderer* renderer) {
    engine::Backend backend;
    backend.renderer = renderer;
    backend.decodePicture = [](const std::string&, std::string&) { return std::unique_ptr<engine::DecodedPicture>(); };
    backend.uploadPicture = [](engine::DecodedPicture&, const std::string&, std::string&) {
        return static_cast<engine::Texture2D*>(nullptr);
    };
    backend.makePlaceholder = [] { return static_cast<engine::Texture2D*>(nullptr); };
    backend.openAudio = [] { return std::unique_ptr<engine::AudioBackend>(); };
    backend.setClipboardText = [](const std::string&) { return true; };
    backend.openUrl = [](const std::string&) { return true; };
    return backend;
}

struct MissingSeam {
    const char* name;
    void (*forget)(engine::Backend&);
};

const MissingSeam kMissingSeams[] = {
    {"renderer", [](engine::Backend& b) { b.renderer = nullptr; }},
    {"decodePicture", [](engine::Backend& b) { b.decodePicture = nullptr; }},
    {"uploadPicture", [](engine::Backend& b) { b.uploadPicture = nullptr; }},
    {"makePlaceholder", [](engine::Backend& b) { b.makePlaceholder = nullptr; }},
    {"openAudio", [](engine::Backend& b) { b.openAudio = nullptr; }},
    {"setClipboardText", [](engine::Backend& b) { b.setClipboardText = nullptr; }},
    {"openUrl", [](engine::Backend& b) { b.openUrl = nullptr; }},
};

class BackendTest : public EngineTest {
protected:
    void TearDown() override {
        engine::nativeUi() = savedUi;
        EngineTest::TearDown();
    }
    RecordingRenderer renderer;
    engine::NativeUi savedUi = engine::nativeUi();
};

TEST_F(BackendTest, EachMissingSeamIsNamedAndNothingIsInstalled) {
    for (const MissingSeam& seam : kMissingSeams) {
        SCOPED_TRACE(seam.name);
        engine::Renderer* const installed = engine::Director::instance().renderer();
        engine::Backend backend = completeBackend(&renderer);
        seam.forget(backend);
        EXPECT_STREQ(engine::missingBackendSeam(backend), seam.name);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(engine::installBackend(std::move(backend)));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("brinewall: the backend did not provide ") + seam.name + "\n");
        EXPECT_EQ(engine::Director::instance().renderer(), installed);
        EXPECT_FALSE(engine::nativeUi().setClipboardText("text"));
    }
}

TEST_F(BackendTest, ACompleteBackendIsInstalled) {
    engine::Backend backend = completeBackend(&renderer);
    EXPECT_EQ(engine::missingBackendSeam(backend), nullptr);
    EXPECT_TRUE(engine::installBackend(std::move(backend)));
    EXPECT_EQ(engine::Director::instance().renderer(), &renderer);
    EXPECT_TRUE(engine::nativeUi().setClipboardText("text"));
    EXPECT_TRUE(engine::nativeUi().openUrl("https://example.org"));
}

// The tests' driver stands in for a platform through the same check, so it
// must fill every seam a real backend fills; it installed its own already.
TEST_F(BackendTest, TheHeadlessDriverFillsEverySeamAndDrawsNothing) {
    engine::DiscardingRenderer discarding;
    EXPECT_EQ(engine::missingBackendSeam(engine::headlessBackend(&discarding)), nullptr);
    EXPECT_NE(engine::Director::instance().renderer(), nullptr);
    EXPECT_FALSE(engine::Director::instance().renderer()->keepsFrames());
    EXPECT_FALSE(engine::nativeUi().setClipboardText("text"));
}

// A renderer that keeps nothing is spared the walk over the scene, so the
// driver's frames cost the game's work and not its drawing; any other is given
// every frame.
TEST_F(BackendTest, OnlyARendererThatKeepsFramesIsGivenThem) {
    struct Counting : RecordingRenderer {
        bool keeps = true;
        int frames = 0;
        void beginFrame() override {
            ++frames;
            RecordingRenderer::beginFrame();
        }
        bool keepsFrames() const override { return keeps; }
    };
    engine::RefPtr<engine::Texture2D> picture(engine::Texture2D::create(8, 8, nullptr, "square.png"));
    runScene()->addChild(engine::Sprite::createWithTexture(picture.get()));
    for (const bool keeps : {true, false}) {
        SCOPED_TRACE(keeps);
        Counting counting;
        counting.keeps = keeps;
        engine::Director::instance().setRenderer(&counting);
        frames(2);
        EXPECT_EQ(counting.frames, keeps ? 2 : 0);
        EXPECT_EQ(counting.quads.size(), keeps ? 1u : 0u);
        engine::Director::instance().setRenderer(nullptr);
    }
}

}  // namespace
