// Drawing cost of the scene graph against a bare SDL loop that draws the
// same quads (one rectangle copy each, no batching of its own), off-screen
// on the software renderer, for growing numbers of sprites; and the cost of
// updating and visiting a large tree without drawing.
//
// The sprites are 12-pixel pictures drawn unscaled, unturned and unfaded:
// SDL's cheapest copy, so this measures the overhead per quad, not a real
// frame (battle_draw_bench draws a real one).
//
// Each measurement is the median of many frames, the two contenders
// interleaved frame by frame so that machine noise hits both alike.
#include "engine/Director.h"
#include "engine/HeadlessDriver.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine_sdl/OffscreenCanvas.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kTextures = 8;
constexpr float kSpriteSize = 12;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <class F>
double timeIt(F&& f) {
    auto start = Clock::now();
    f();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

struct Battlefield {
    std::vector<engine_sdl::OffscreenCanvas::RawQuad> raw;
};

// Sprites laid out as a battle has them: each ship is a few pictures of
// different textures drawn one after another (hull, exhaust, health bar), so
// texture runs are short.
void populate(Scene* scene, engine_sdl::OffscreenCanvas& canvas, std::vector<Texture2D*>& textures, int count,
              Battlefield& field) {
    std::mt19937 random(42);
    std::uniform_real_distribution<float> x(0, 1280 - kSpriteSize), y(0, 720 - kSpriteSize);
    for (int i = 0; i < count; ++i) {
        Texture2D* texture = textures[static_cast<std::size_t>((i / 3 + i % 3) % kTextures)];
        float px = x(random), py = y(random);
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(px, 720 - py - kSpriteSize);
        scene->addChild(sprite);
        field.raw.push_back({texture, px, py, kSpriteSize, kSpriteSize});
    }
    (void)canvas;
}

void drawingBench(int count, int frames) {
    Director::destroyInstance();
    HeadlessDriver driver({1280, 720});
    engine_sdl::OffscreenCanvas canvas({1280, 720});
    std::vector<Texture2D*> textures;
    std::vector<RefPtr<Texture2D>> keep;
    for (int t = 0; t < kTextures; ++t) {
        std::vector<engine_sdl::Pixel> pixels(static_cast<std::size_t>(kSpriteSize * kSpriteSize),
                                              {static_cast<std::uint8_t>(40 * t), 200, 255, 255});
        Texture2D* texture = canvas.makeTexture(static_cast<int>(kSpriteSize), static_cast<int>(kSpriteSize), pixels);
        keep.emplace_back(texture);
        textures.push_back(texture);
    }
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    Director::instance().setRenderer(&canvas.renderer());
    Battlefield field;
    populate(scene, canvas, textures, count, field);
    driver.runFrames(3);  // warm up

    std::vector<double> graph, bare;
    for (int i = 0; i < frames; ++i) {
        graph.push_back(timeIt([&] { driver.runFrames(1); }));
        bare.push_back(timeIt([&] { canvas.drawRawQuads(field.raw); }));
    }
    int calls = canvas.drawCallsLastFrame();
    double g = median(graph), b = median(bare);
    std::printf(
        "draw %6d sprites: scene graph %9.1f us/frame, bare SDL loop %9.1f us/frame, ratio %.3f (%d draw calls)\n",
        count, g, b, g / b, calls);
    Director::instance().setRenderer(nullptr);
    Director::destroyInstance();
}

class NullRenderer : public Renderer {
public:
    void drawQuad(Texture2D*, BlendMode, const Vertex (&)[4]) override { ++quads; }
    long quads = 0;
};

void treeBench(int nodes, int frames) {
    Director::destroyInstance();
    HeadlessDriver driver({1280, 720});
    NullRenderer renderer;
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    Director::instance().setRenderer(&renderer);
    Texture2D* texture = Texture2D::create(16, 16, nullptr, "bench");
    // A shallow, wide tree like a battle's: groups of a parent and a few children.
    Node* group = nullptr;
    for (int i = 0; i < nodes; ++i) {
        if (i % 5 == 0) {
            group = Node::create();
            group->setPosition(static_cast<float>(i % 1280), static_cast<float>(i % 720));
            group->setRotation(static_cast<float>(i % 360));
            scene->addChild(group);
        } else {
            Sprite* sprite = Sprite::createWithTexture(texture);
            sprite->setPosition(static_cast<float>(i % 7), static_cast<float>(i % 11));
            group->addChild(sprite);
        }
    }
    driver.runFrames(3);
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        // Moving the groups dirties their transforms, as a battle does every frame.
        for (auto& child : scene->children()) {
            child->setPosition(child->position() + Vec2(0.1f, 0));
        }
        times.push_back(timeIt([&] { driver.runFrames(1); }));
    }
    std::printf("update and visit of a %d-node tree (no drawing): %.1f us/frame\n", nodes, median(times));
    Director::instance().setRenderer(nullptr);
    Director::destroyInstance();
}

}  // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::max(5, std::atoi(argv[1])) : 60;
    std::printf(
        "brinewall render benchmark, %d frames each, medians: %.0f-pixel sprites, unscaled, unturned, unfaded "
        "(SDL's cheapest copy: the cost per quad, not a real frame)\n",
        frames, kSpriteSize);
    for (int count : {1000, 5000, 20000}) {
        drawingBench(count, frames);
    }
    treeBench(5000, frames);
    return 0;
}
