#include "engine/HeadlessDriver.h"

#include "engine/Director.h"
#include "engine/Texture2D.h"

#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// A picture known by its size alone: layouts and hit boxes need nothing more.
struct PictureSize : DecodedPicture {
    int width = 0;
    int height = 0;
};

std::unique_ptr<DecodedPicture> readPictureSize(const std::string& fullPath, std::string& error) {
    auto size = std::make_unique<PictureSize>();
    if (!readPngSize(fullPath, size->width, size->height)) {
        error = "not a PNG picture";
        return nullptr;
    }
    return size;
}

Texture2D* pixellessTexture(DecodedPicture& picture, const std::string& key, std::string&) {
    // The unchecked cast holds only for pictures made by readPictureSize, so the two seams must be
    // replaced together.
    const auto& size = static_cast<const PictureSize&>(picture);
    return Texture2D::create(size.width, size.height, nullptr, key);
}

}  // namespace

Backend headlessBackend(Renderer* renderer) {
    Backend backend;
    backend.renderer = renderer;
    backend.decodePicture = readPictureSize;
    backend.uploadPicture = pixellessTexture;
    backend.makePlaceholder = [] { return Texture2D::create(16, 16, nullptr, "<placeholder>"); };
    // The function itself must be set, or the seam counts as missing; the null it returns means no
    // sound device.
    backend.openAudio = [] { return std::unique_ptr<AudioBackend>(); };
    backend.setClipboardText = [](const std::string&) { return false; };
    backend.openUrl = [](const std::string&) { return false; };
    return backend;
}

HeadlessDriver::HeadlessDriver(Size visibleSize, float frameTime) : m_frameTime(frameTime) {
    if (!installBackend(headlessBackend(&m_renderer))) {
        std::abort();
    }
    Director& director = Director::instance();
    director.setVisibleSize(visibleSize);
    director.setWindowSize(visibleSize);
    director.setAnimationInterval(frameTime);
}

HeadlessDriver::~HeadlessDriver() {
    Director* director = Director::instanceIfAlive();
    // The renderer dies with this driver, so the director must drop its pointer; a renderer set by
    // someone else stays.
    if (director && director->renderer() == &m_renderer) {
        director->setRenderer(nullptr);
    }
}

void HeadlessDriver::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        Director::instance().step(m_frameTime);
    }
}

void HeadlessDriver::runSeconds(double seconds) {
    // Rounding matters: 0.5 s over a float 1/60 gives just under 30, which truncation would cut to
    // 29 frames.
    runFrames(static_cast<int>(std::lround(seconds / m_frameTime)));
}

bool HeadlessDriver::touchDown(Vec2 location, int id) {
    return Director::instance().input().touchBegan(id, location);
}
void HeadlessDriver::touchMove(Vec2 location, int id) {
    Director::instance().input().touchMoved(id, location);
}
void HeadlessDriver::touchUp(Vec2 location, int id) {
    Director::instance().input().touchEnded(id, location);
}

bool HeadlessDriver::tap(Vec2 location, int id) {
    bool claimed = touchDown(location, id);
    // Sent even when nothing claimed the touch.
    touchUp(location, id);
    return claimed;
}

bool HeadlessDriver::backKey() {
    return Director::instance().input().backKey();
}

}  // namespace engine
