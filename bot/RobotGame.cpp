#include "RobotGame.h"

#include "AssetLocation.h"
#include "LocalHost.h"
#include "Recording.h"
#include "Services.h"
#include "app/BWAppDelegate.h"
#include "battle/BWBase.h"
#include "battle/BWBattleHash.h"
#include "battle/BWFreeModeManager.h"
#include "battle/BWLevel.h"
#include "core/BWRandom.h"
#include "core/BWTextureLoader.h"
#include "engine/AudioEngine.h"
#include "engine/BitmapFont.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessDriver.h"
#include "engine/KeyValueStore.h"
#include "engine/TextureCache.h"
#include "progress/BWPlayerInfo.h"
#include "turrets/BWTurretSlot.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>

namespace robot {

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr engine::Size kScreen{1280, 720};
// A game may take this many times its time limit in frames, paused ones included.
constexpr std::uint64_t kPausedFramesAllowed = 2;
// A seller's question is answered yes: the robot only asks it when it means to sell.
constexpr int kDialogAnswerYes = 1;
constexpr int kSlots = 5;

// The process id separates robots running side by side, the counter separates games within one
// process. Removing the path first clears leftovers if the system hands out the same id again.
std::filesystem::path freshDataDirectory() {
    static int games = 0;
    auto path = std::filesystem::temp_directory_path() /
                ("brinewall-bot-" + std::to_string(::getpid()) + "-" + std::to_string(++games));
    std::filesystem::remove_all(path);
    return path;
}

engine::Scene* firstScene(const GameSetup& setup) {
    return setup.survival ? BWLevel::freeModeScene() : BWLevel::scene(setup.pack, setup.level);
}

// What the profile holds about the finished game (a fresh profile holds nothing else).
void readOutcome(const GameSetup& setup, const BWLevel& level, GameResult& result) {
    result.won = level.isWon();
    result.lost = level.isLost();
    const BWBase* base = level.base();
    result.baseHealth = base && base->m_maxHp > 0 ? base->m_hp / base->m_maxHp : 0;
    const BWPlayerInfo* profile = BWPlayerInfo::instance();
    if (result.won && !setup.survival) {
        result.stars = profile->getLevelStatus(setup.pack, setup.level) - BWLevelInfo::OPEN;
        result.score = profile->getScoreTotal();
    }
    if (const BWFreeModeManager* survival = level.freeModeManager()) {
        result.survivalSeconds = survival->seconds();
        result.score = BWPlayerInfo::freeModeRecord();
    }
    result.hash = battleHashText(level);
    // As the program dumps it; a label that is not valid UTF-8 is mended, not thrown over.
    result.state = level.describeState().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Everything the game keeps for a run goes, as when the program ends.
void endRun() {
    engine::Director::instance().end();
    engine::Director::destroyInstance();
    engine::AudioEngine::destroyInstance();
    engine::BitmapFont::purgeCache();
    engine::TextureCache::destroyInstance();
    services::shutdown();
}

// A rise of a stock is a bundle bought in the shop, a fall a weapon called in.
void countChange(int before, int now, WeaponTally& tally) {
    if (now > before) {
        tally.bought += now - before;
    } else {
        tally.used += before - now;
    }
}

// Follows what the game shows between frames: the super-weapon stocks, and
// the slots that stop being closed.
class Watcher {
public:
    explicit Watcher(const RobotEyes& eyes) : m_eyes(eyes) { m_before = take(); }

    void look(GameResult& result) {
        const Snapshot now = take();
        countChange(m_before.repairs, now.repairs, result.repairs);
        countChange(m_before.meteors, now.meteors, result.meteors);
        countChange(m_before.mines, now.mines, result.mines);
        for (std::size_t i = 0; i < now.closed.size(); ++i) {
            result.slotsOpened += m_before.closed[i] && !now.closed[i] && m_eyes.slot(static_cast<int>(i)) ? 1 : 0;
        }
        m_before = now;
    }

private:
    struct Snapshot {
        int repairs = 0, meteors = 0, mines = 0;
        std::array<bool, kSlots> closed{};
    };
    Snapshot take() const {
        Snapshot now{m_eyes.repairs(), m_eyes.meteors(), m_eyes.mines(), {}};
        for (int i = 0; i < kSlots; ++i) {
            const BWTurretSlot* slot = m_eyes.slot(i);
            now.closed[static_cast<std::size_t>(i)] = slot && slot->state() == BWTurretSlot::Closed;
        }
        return now;
    }
    const RobotEyes& m_eyes;
    Snapshot m_before;
};

bool decided(const BWLevel* level) {
    // A null level counts as undecided, so the loop keeps stepping while no level is running.
    return level && (level->isWon() || level->isLost());
}

}  // namespace

// The assets are looked for as the game looks for them: a folder that is
// merely named "assets" is not taken for them. The robot plays by what it
// sees, so every picture must be there too: blind, it would tap nothing and
// wait on the first window until its frame limit.
bool useGameAssets() {
    static bool found = [] {
        const AssetLocation assets = findAssets(engine::FileUtils::executableDirectory());
        if (assets.folder.empty()) {
            std::fprintf(stderr, "brinewall-bot: %s\n", describeMissingAssets(assets).c_str());
            return false;
        }
        for (const std::string& picture : BWTextureLoader::texturePaths()) {
            std::error_code error;
            if (!std::filesystem::is_regular_file(std::filesystem::path(assets.folder) / picture, error)) {
                std::fprintf(stderr,
                             "brinewall-bot: the game's pictures in %s are incomplete (%s is missing); reinstall "
                             "the game, or build it with make build-release\n",
                             assets.folder.c_str(), picture.c_str());
                return false;
            }
        }
        engine::FileUtils::instance().setResourceRoot(assets.folder);
        return true;
    }();
    return found;
}

std::string sceneName(const GameSetup& setup) {
    // Pack 2, level 5 gives "level:2:5"; survival ignores both numbers.
    return setup.survival ? "survival" : "level:" + std::to_string(setup.pack) + ":" + std::to_string(setup.level);
}

GameResult playGame(const GameSetup& setup, RobotStrategy& strategy) {
    GameResult result;
    if (!useGameAssets()) {
        return result;
    }
    const std::filesystem::path data = freshDataDirectory();
    engine::KeyValueStore::setDataDirectory(data.string());
    // Seeded as the program seeds a run with --seed.
    engine::KeyValueStore::instance().setBool("isEffectsEnabled", setup.effects);
    setFixedRandomSeed(setup.seed);
    seedRandomFromClock();
    services::LocalHost::Platform quiet;
    quiet.log = [](const std::string&) {};
    // The frame an answer is recorded on: a replay's dialog opens on the same one.
    quiet.frame = [] { return engine::Director::instance().frameCount(); };
    services::LocalHost host(data.string(), quiet, kDialogAnswerYes);
    services::install_host(&host);

    engine::HeadlessDriver driver(kScreen, kFrameTime);
    engine::Director& director = engine::Director::instance();
    director.setDrawsInStep(false);
    BWAppDelegate game([&setup] { return firstScene(setup); });

    InputRecorder recorder;
    if (!setup.recordPath.empty() &&
        !recorder.open(setup.recordPath, setup.seed, sceneName(setup),
                       engine::KeyValueStore::instance().getBool("isEffectsEnabled", true))) {
        return result;
    }
    if (!game.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "brinewall-bot: the game did not start\n");
        endRun();
        return result;
    }
    if (!setup.recordPath.empty()) {
        recorder.listen();
        host.setAnswerListener([&recorder](int answer, std::uint64_t frame) { recorder.recordAnswer(answer, frame); });
    }

    RobotEyes eyes;
    RobotHand hand;
    Watcher watcher(eyes);
    const int meteorKillsBefore = BWPlayerInfo::instance()->achievementShipsDestroyedByMeteor();
    auto start = std::chrono::steady_clock::now();
    // Paused frames (a window the robot cannot get past) do not advance the
    // game's time, so the frames are bounded too.
    const auto frameLimit = static_cast<std::uint64_t>(setup.maxGameSeconds / kFrameTime) * kPausedFramesAllowed;
    while (result.gameSeconds < setup.maxGameSeconds && result.frames < frameLimit) {
        services::pump();
        RobotTurn turn{eyes, hand, result.frames};
        engine::MenuItem* speedUp = setup.fast && !eyes.window() ? eyes.control(Control::SpeedUp) : nullptr;
        if (!speedUp || !hand.tap(speedUp)) {
            strategy.play(turn);
        }
        driver.runFrames(1);
        ++result.frames;
        watcher.look(result);
        const BWLevel* level = BWLevel::current();
        if (level && !level->isPaused()) {
            result.gameSeconds += kFrameTime * level->speed();
        }
        if (decided(level)) {
            break;
        }
    }
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.taps = hand.taps();
    result.meteorKills = BWPlayerInfo::instance()->achievementShipsDestroyedByMeteor() - meteorKillsBefore;
    if (const BWLevel* level = BWLevel::current()) {
        readOutcome(setup, *level, result);
    }
    if (!setup.recordPath.empty()) {
        recorder.finish(director.frameCount());
    }
    endRun();
    std::filesystem::remove_all(data);
    return result;
}

}  // namespace robot
