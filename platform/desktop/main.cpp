// The desktop program: reads the options, points the engine at the assets
// and the data folder, and runs the game through the SDL backend.
#include "AssetLocation.h"
#include "CommandLine.h"
#include "DesktopServicesHost.h"
#include "GameState.h"
#include "Recording.h"
#include "SceneCatalog.h"
#include "Services.h"
#include "StartupChecks.h"
#include "app/BWAppDelegate.h"
#include "battle/BWLevel.h"
#include "core/BWRandom.h"
#include "gui/BWLevelShortcuts.h"
#ifdef __EMSCRIPTEN__
#include "WebPage.h"
#endif
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

constexpr const char* kVersion = "0.1.0";

std::vector<std::string> sceneNames() {
    std::vector<std::string> names;
    for (const SceneEntry& entry : sceneCatalog()) {
        // A scene that takes values is named by its pattern, with which its summary starts.
        names.push_back(entry.accepts ? entry.summary.substr(0, entry.summary.find(',')) : entry.name);
    }
    return names;
}

bool readScript(const std::string& path, std::vector<engine::ScriptedInput>& script,
                engine::RecordedSettings& settings) {
    std::string text, error;
    if (!readScriptFile(path, text, error)) {
        std::fprintf(stderr, "brinewall: %s\n", error.c_str());
        return false;
    }
    if (!engine::parseInputScript(text, script, error)) {
        std::fprintf(stderr, "brinewall: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    settings = engine::readRecordedSettings(text);
    return true;
}

// A replayed recording runs as it was made, unless an option says otherwise.
void takeRecordedSettings(const engine::RecordedSettings& recorded, CommandLine& options) {
    if (!options.seed && recorded.seed) {
        options.seed = recorded.seed;
    }
    if (options.scene.empty()) {
        options.scene = recorded.scene;
    }
    if (options.frames == 0 && recorded.frames) {
        options.frames = *recorded.frames;
    }
    if (!options.windowGiven && recorded.window) {
        options.window = *recorded.window;
    }
}

// The game forwarded; the recorder starts hearing the input once the engine is up.
class RecordedApplication : public engine::Application {
public:
    RecordedApplication(engine::Application& game, InputRecorder& recorder) : m_game(game), m_recorder(recorder) {}
    bool applicationDidFinishLaunching() override {
        m_recorder.listen();
        const bool launched = m_game.applicationDidFinishLaunching();
        m_recorder.listenForShapes();
        return launched;
    }
    void applicationDidEnterBackground() override { m_game.applicationDidEnterBackground(); }
    void applicationWillEnterForeground() override { m_game.applicationWillEnterForeground(); }
    void onKey(const std::string& name) override { m_game.onKey(name); }

private:
    engine::Application& m_game;
    InputRecorder& m_recorder;
};

// A survival level will also end when its time runs out; until it can, a
// level ends when it is won or lost.
bool levelHasEnded(const BWLevel& level) {
    return level.isWon() || level.isLost();
}

bool levelIs(const BWLevel& level, const std::string& state) {
    if (state == "won") {
        return level.isWon();
    }
    if (state == "lost") {
        return level.isLost();
    }
    return levelHasEnded(level);
}

// What --until waits for, asked after every frame. The frame it stops at is
// printed so that a script can take the same run with --frames.
std::function<bool()> stopCondition(const std::string& until) {
    if (until.empty()) {
        return {};
    }
    return [until] {
        const BWLevel* level = BWLevel::current();
        if (!level || !levelIs(*level, until)) {
            return false;
        }
        const std::uint64_t frame = engine::Director::instance().frameCount() - 1;
        std::printf("brinewall: the level is %s at frame %llu\n", level->isWon() ? "won" : "lost",
                    static_cast<unsigned long long>(frame));
        return true;
    };
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine options;
    std::string error;
    if (!parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "brinewall: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(usageText(sceneNames()).c_str(), stdout);
        std::fputs(("\nKeys in a battle:\n" + BWLevelShortcuts::text("  ")).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("brinewall %s\n", kVersion);
        return 0;
    }
    std::vector<engine::ScriptedInput> script;
    engine::RecordedSettings recorded;
    if (!options.script.empty()) {
        if (!readScript(options.script, script, recorded)) {
            return 2;
        }
        takeRecordedSettings(recorded, options);
        if (!checkUntilLimit(options, error)) {
            std::fprintf(stderr, "brinewall: %s\n", error.c_str());
            return 2;
        }
    }
    std::string sceneName = options.scene.empty() ? sceneCatalog().front().name : options.scene;
    const SceneEntry* scene = findScene(sceneName);
    if (!scene) {
        std::fprintf(stderr, "brinewall: unknown scene \"%s\" (see --help)\n", sceneName.c_str());
        return 2;
    }

    engine::RunOptions run;
    run.headless = options.headless;
    run.fullscreen = options.fullscreen;
    run.windowSize = options.window;
    run.maxFrames = options.frames;
    run.screenshotPath = options.screenshot;
    run.screenshotsAt = options.screenshotsAt;
    run.stopAfterFrame = stopCondition(options.until);
    run.drawEveryFrame = options.drawEveryFrame;
    run.iconPath = "window_icon.png";
    run.script = std::move(script);
    // Every file the run will write, tried now rather than found unwritable at its end.
    std::vector<std::pair<std::string, const char*>> outputs = {
        {options.screenshot, "--screenshot"}, {options.dumpState, "--dump-state"}, {options.record, "--record"}};
    for (const engine::FrameScreenshot& shot : options.screenshotsAt) {
        outputs.emplace_back(shot.path, "--screenshot-at");
    }
    for (const auto& [path, option] : outputs) {
        if (!path.empty() && !checkWritable(path, option, error)) {
            std::fprintf(stderr, "brinewall: %s\n", error.c_str());
            return 2;
        }
    }

    // The assets are found from the program's own folder, so it runs from any
    // working directory, installed or in the build tree.
    // Developers see the game's traces with BRINEWALL_DEBUG=1; players do not.
    const char* debug = std::getenv("BRINEWALL_DEBUG");
    engine::setDebugLogging(debug && *debug && std::string(debug) != "0");

    AssetLocation assets = findAssets(engine::FileUtils::executableDirectory());
    if (assets.folder.empty()) {
        std::fprintf(stderr, "brinewall: %s\n", describeMissingAssets(assets).c_str());
        return 2;
    }
    engine::FileUtils::instance().setResourceRoot(assets.folder);
    // Headless runs are how tests see the game: a frame must show the same
    // whatever the disk's speed, so saves are done within the frame that asks.
    engine::KeyValueStore::setSavesInline(options.headless);
    if (!options.dataDir.empty()) {
        engine::KeyValueStore::setDataDirectory(options.dataDir);
    }
    if (!claimDataFolder(!options.dataDir.empty(), error)) {
        std::fprintf(stderr, "brinewall: %s\n", error.c_str());
        return 2;
    }
    if (recorded.effects) {
        // The background's life draws from the battle's random numbers, so a
        // replay needs the switch the game was played with.
        engine::KeyValueStore::instance().setBool("isEffectsEnabled", *recorded.effects);
    }
    if (!options.record.empty() && !options.seed) {
        // A recording must say its seed, so the clock's is fixed for the whole run.
        options.seed = static_cast<long>(std::time(nullptr) & 0x7fffffff);
    }
    setFixedRandomSeed(options.seed);
    seedRandomFromClock();

    std::string dataDir = engine::KeyValueStore::dataDirectory();
    services::set_deployment(DesktopServicesHost::loadDeploymentSettings(dataDir));
    DesktopServicesHost host(options.dialogAnswer, dataDir);
    host.queueAnswers(scriptedAnswers(run.script));
    services::install_host(&host);
    run.beforeFrame = [] { services::pump(); };
#ifdef __EMSCRIPTEN__
    web::connectPage();
    // A replay in the page plays as it was recorded, frame by frame.
    run.fixedTimeStep = !run.script.empty();
#endif
    bool dumpFailed = false;
    if (!options.dumpState.empty()) {
        run.beforeShutdown = [&options, &dumpFailed] {
            std::ofstream out(options.dumpState);
            out << describeGameState() << "\n";
            if (!out) {
                std::fprintf(stderr, "brinewall: cannot write the state to %s\n", options.dumpState.c_str());
                dumpFailed = true;
            }
        };
    }

    BWAppDelegate game([scene, sceneName] { return scene->make(sceneName); });
    InputRecorder recorder;
    bool recordFailed = false;
    if (!options.record.empty()) {
        bool effects = engine::KeyValueStore::instance().getBool("isEffectsEnabled", true);
        if (!recorder.open(options.record, *options.seed, sceneName, effects)) {
            return 2;
        }
        host.setAnswerListener([&recorder](int answer, std::uint64_t frame) { recorder.recordAnswer(answer, frame); });
        run.beforeShutdown = [dump = run.beforeShutdown, &recorder, &recordFailed] {
            recordFailed = !recorder.finish(engine::Director::instance().frameCount());
            if (dump) {
                dump();
            }
        };
    }
    RecordedApplication recordedGame(game, recorder);
    engine::Application& application = options.record.empty() ? static_cast<engine::Application&>(game) : recordedGame;
    int status = engine::runApplication(application, run);
    services::shutdown();
    engine::KeyValueStore::destroyInstance();
    return (dumpFailed || recordFailed) && status == 0 ? 1 : status;
}
