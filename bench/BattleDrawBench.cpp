// Drawing a real battle frame: the quads of the busiest frame of a recorded
// battle (level 2:9, its biggest wave, five top-level turrets; every picture,
// scale, turn, fade and blend the game uses) drawn through our renderer and
// through a bare SDL loop that draws the same quads with SDL's fastest call
// for each (a plain copy where nothing is turned or flipped, a rotated copy
// otherwise), at 1280x720, on SDL's software renderer and on GL (off-screen).
// Each figure is the median of many frames, the two contenders interleaved
// frame by frame so that machine noise hits both alike. Run it on one core
// (scripts/run-benchmarks does): that is what the figures are about.
#include "BusyBattle.h"
#include "engine/Director.h"
#include "engine/HeadlessDriver.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine_sdl/OffscreenCanvas.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <stdexcept>

using engine_sdl::OffscreenCanvas;

namespace {

constexpr engine::Size kScreen{1280, 720};
constexpr int kRecordedFrames = 60 * 40;  // the first forty seconds of the wave
constexpr double kFrameBudgetMs = 1000.0 / 60;
constexpr double kGoalRatio = 1.25;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double processCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Processor time of the whole process (GL's worker threads included), not
// wall time: on a shared machine the one core may be busy with others too.
template <class F>
double millisecondsOf(F&& f) {
    const double start = processCpuMilliseconds();
    f();
    return processCpuMilliseconds() - start;
}

// A quad as recorded: the picture by path, so it can be found again in
// another renderer's texture cache.
struct RecordedQuad {
    std::string picture;
    bool soft;  // as the game marked the picture
    engine::BlendMode blend;
    engine::Vertex corners[4];
};

class RecordingRenderer : public engine::Renderer {
public:
    void beginFrame() override { m_frame.clear(); }
    void endFrame() override {
        if (m_frame.size() > m_busiest.size()) {
            m_busiest = m_frame;
        }
    }
    void drawQuad(engine::Texture2D* texture, engine::BlendMode blend, const engine::Vertex (&corners)[4]) override {
        RecordedQuad quad{texture ? texture->path() : std::string(), texture && texture->isSoft(), blend, {}};
        std::copy(corners, corners + 4, quad.corners);
        m_frame.push_back(quad);
    }
    const std::vector<RecordedQuad>& busiest() const { return m_busiest; }

private:
    std::vector<RecordedQuad> m_frame, m_busiest;
};

std::vector<RecordedQuad> recordBusiestFrame() {
    engine::Director::destroyInstance();
    engine::HeadlessDriver driver(kScreen);
    // Real pictures: the recorded sizes and texture coordinates are the game's own.
    OffscreenCanvas pictures(kScreen);
    RecordingRenderer recorder;
    engine::Director::instance().setRenderer(&recorder);
    BusyBattle battle{2, 9};
    BWLevel* level = battle.start(driver);
    for (int frame = 0; frame < kRecordedFrames && !BusyBattle::over(level); ++frame) {
        driver.runFrames(1);
    }
    engine::Director::instance().setRenderer(nullptr);
    engine::Director::destroyInstance();
    return recorder.busiest();
}

struct Contest {
    double ours, bare;          // processor time
    double oursWall, bareWall;  // wall time: what GL's worker threads on several cores give
    int drawCalls;
};

double wallMillisecondsOf(const std::function<void()>& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

Contest race(OffscreenCanvas& canvas, const std::vector<OffscreenCanvas::SceneQuad>& quads, int frames) {
    engine::Renderer& renderer = canvas.renderer();
    auto drawOurs = [&] {
        renderer.beginFrame();
        for (const auto& q : quads) {
            renderer.drawQuad(q.texture, q.blend, q.corners);
        }
        renderer.endFrame();
        canvas.finish();
    };
    auto drawBare = [&] {
        canvas.drawSceneQuadsDirectly(quads);
        canvas.finish();
    };
    drawOurs();  // warm up
    drawBare();
    std::vector<double> ours, bare, oursWall, bareWall;
    for (int i = 0; i < frames; ++i) {
        ours.push_back(millisecondsOf(drawOurs));
        bare.push_back(millisecondsOf(drawBare));
        oursWall.push_back(wallMillisecondsOf(drawOurs));
        bareWall.push_back(wallMillisecondsOf(drawBare));
    }
    return {median(ours), median(bare), median(oursWall), median(bareWall), canvas.drawCallsLastFrame()};
}

// With BW_BENCH_BREAKDOWN set: where our renderer's frame goes, by picture.
void printBreakdown(OffscreenCanvas& canvas, const std::vector<OffscreenCanvas::SceneQuad>& quads, int frames) {
    std::map<std::string, std::pair<double, int>> byPicture;
    std::map<std::string, double> area;
    for (const auto& q : quads) {
        const engine::Vertex* c = q.corners;
        area[q.texture ? q.texture->path() : "(colour)"] +=
            std::abs((c[1].x - c[0].x) * (c[3].y - c[0].y) - (c[1].y - c[0].y) * (c[3].x - c[0].x));
    }
    engine::Renderer& renderer = canvas.renderer();
    for (int i = 0; i < frames; ++i) {
        renderer.beginFrame();
        canvas.finish();
        for (const auto& q : quads) {
            double ms = millisecondsOf([&] {
                renderer.drawQuad(q.texture, q.blend, q.corners);
                renderer.endFrame();
                canvas.finish();
            });
            auto& entry = byPicture[q.texture ? q.texture->path() : "(colour)"];
            entry.first += ms / frames;
            entry.second += i == 0 ? 1 : 0;
        }
    }
    std::vector<std::pair<double, std::string>> sorted;
    for (const auto& [picture, cost] : byPicture) {
        sorted.emplace_back(cost.first, picture + " x" + std::to_string(cost.second) + ", " +
                                            std::to_string(static_cast<int>(area[picture] / 1000)) + " kpx");
    }
    std::sort(sorted.rbegin(), sorted.rend());
    for (std::size_t i = 0; i < std::min<std::size_t>(15, sorted.size()); ++i) {
        std::printf("      %6.2f ms  %s\n", sorted[i].first, sorted[i].second.c_str());
    }
}

void drawRecorded(const std::vector<RecordedQuad>& recorded, OffscreenCanvas::Drawing drawing, int frames) {
    const char* label = drawing == OffscreenCanvas::Drawing::Gl ? "GL" : "software";
    try {
        engine::Director::destroyInstance();
        engine::HeadlessDriver driver(kScreen);
        OffscreenCanvas canvas(kScreen, drawing);
        std::map<std::string, engine::Texture2D*> textures;
        std::vector<OffscreenCanvas::SceneQuad> quads;
        for (const RecordedQuad& r : recorded) {
            engine::Texture2D* texture = nullptr;
            if (!r.picture.empty()) {
                auto [it, fresh] = textures.try_emplace(r.picture, nullptr);
                if (fresh) {
                    it->second = engine::TextureCache::instance().addImage(r.picture);
                    it->second->setSoft(r.soft);
                }
                texture = it->second;
            }
            OffscreenCanvas::SceneQuad quad{texture, r.blend, {}};
            std::copy(r.corners, r.corners + 4, quad.corners);
            quads.push_back(quad);
        }
        Contest c = race(canvas, quads, frames);
        std::printf(
            "  %-8s (%s): ours %6.2f ms/frame, bare SDL loop %6.2f ms/frame, ratio %.2f (%d draw calls); "
            "wall time %.2f and %.2f ms%s\n",
            label, canvas.rendererName().c_str(), c.ours, c.bare, c.ours / c.bare, c.drawCalls, c.oursWall, c.bareWall,
            drawing == OffscreenCanvas::Drawing::Software
                ? (c.ours <= kFrameBudgetMs && c.ours / c.bare <= kGoalRatio ? "  [goal met]" : "  [goal missed]")
                : "");
        if (std::getenv("BW_BENCH_BREAKDOWN")) {
            printBreakdown(canvas, quads, std::max(3, frames / 10));
        }
        if (const char* shot = std::getenv("BW_BENCH_SHOT")) {
            // Both contenders' pictures, to compare.
            std::string error;
            canvas.drawSceneQuadsDirectly(quads);
            canvas.savePng(std::string(shot) + "-" + label + "-bare.png", error);
            engine::Renderer& renderer = canvas.renderer();
            renderer.beginFrame();
            for (const auto& q : quads) {
                renderer.drawQuad(q.texture, q.blend, q.corners);
            }
            renderer.endFrame();
            canvas.savePng(std::string(shot) + "-" + label + ".png", error);
        }
        engine::Director::destroyInstance();
    } catch (const std::runtime_error& e) {
        std::printf("  %-8s: not measured (%s)\n", label, e.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    int frames = argc > 2 ? std::max(5, std::atoi(argv[2])) : 60;
    std::string data = prepareBenchmarkGame(argc, argv);
    std::vector<RecordedQuad> recorded = recordBusiestFrame();
    std::map<std::string, int> pictures;
    int turned = 0, faded = 0, additive = 0;
    for (const RecordedQuad& q : recorded) {
        ++pictures[q.picture];
        turned += q.corners[0].y != q.corners[1].y ? 1 : 0;
        faded += q.corners[0].a != 255 ? 1 : 0;
        additive += q.blend == engine::BlendMode::Additive ? 1 : 0;
    }
    std::printf(
        "brinewall battle drawing benchmark: the busiest frame of level 2:9's biggest wave, %zu quads of %zu "
        "pictures (%d turned, %d faded, %d additive), 1280x720, %d frames each, medians (goal on software: "
        "<= %.1f ms and within %.2fx of the bare loop); ms are processor time of the whole process\n",
        recorded.size(), pictures.size(), turned, faded, additive, frames, kFrameBudgetMs, kGoalRatio);
    drawRecorded(recorded, OffscreenCanvas::Drawing::Software, frames);
    drawRecorded(recorded, OffscreenCanvas::Drawing::Gl, frames);
    releaseBenchmarkGame(data);
    return 0;
}
