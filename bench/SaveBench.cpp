// Frames while progress is being saved. The busiest wave of a heavy level is
// played three times from the same seed; every half second a super-weapon
// stock changes, which stores it and asks for a flush, as firing one does.
//   without saves:  no stock changes (the baseline)
//   saves (writer): the flush hands the values to the writer thread
//   saves (inline): the frame also waits for the save to reach the disk, as
//                   every flush did before saving moved off the main thread
// Reports the longest frame and the 99th percentile of each run, and the
// ratio of each longest frame to the baseline's. The data folder sits on the
// build's disk (not a memory file system) so that the syncs cost what they
// cost a player.
#include "BusyBattle.h"
#include "core/BWRandom.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "progress/BWPlayerInfo.h"

#include <chrono>
#include <cstdio>

namespace {

enum class Saving { None, Writer, Inline };

constexpr int kPack = 2;
constexpr int kLevel = 5;
constexpr int kFramesBetweenSaves = 30;
constexpr int kFrameLimit = 60 * 60 * 5;

struct Run {
    double longest = 0;
    double p99 = 0;
    double median = 0;
    int frames = 0;
    int saves = 0;
};

Run play(Saving saving) {
    engine::Director::destroyInstance();
    setFixedRandomSeed(1);
    engine::HeadlessDriver driver({1280, 720});
    BWLevel* level = BusyBattle{kPack, kLevel}.start(driver);
    BWPlayerInfo* profile = BWPlayerInfo::instance();
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.waitForSaves();

    Run run;
    std::vector<double> frames;
    for (int frame = 0; frame < kFrameLimit && !BusyBattle::over(level); ++frame) {
        const auto start = std::chrono::steady_clock::now();
        if (saving != Saving::None && frame % kFramesBetweenSaves == 0) {
            profile->meteors(frame % 7 + 1);
            if (saving == Saving::Inline) {
                store.waitForSaves();
            }
            ++run.saves;
        }
        driver.runFrames(1);
        frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    store.waitForSaves();
    run.frames = static_cast<int>(frames.size());
    run.longest = percentile(frames, 1.0);
    run.p99 = percentile(frames, 0.99);
    run.median = percentile(frames, 0.5);
    engine::Director::destroyInstance();
    return run;
}

void report(const char* name, const Run& run, const Run& baseline) {
    std::printf("  %-16s %5d frames, %3d saves: median %6.0f us, p99 %6.0f us, longest %6.0f us (%.2fx baseline)\n",
                name, run.frames, run.saves, run.median * 1e6, run.p99 * 1e6, run.longest * 1e6,
                baseline.longest > 0 ? run.longest / baseline.longest : 0);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string data = prepareBenchmarkGame(argc, argv, engine::FileUtils::executableDirectory());
    std::printf("brinewall save benchmark: level %d:%d, busiest wave, a save every %d frames\n", kPack, kLevel,
                kFramesBetweenSaves);
    play(Saving::None);  // warms the caches and the picture sizes up
    const Run baseline = play(Saving::None);
    const Run writer = play(Saving::Writer);
    const Run inlined = play(Saving::Inline);
    report("without saves", baseline, baseline);
    report("saves (writer)", writer, baseline);
    report("saves (inline)", inlined, baseline);
    releaseBenchmarkGame(data);
    return 0;
}
