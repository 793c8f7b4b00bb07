// brinewall-bot: the robot player. It plays the real game without a window,
// tapping what a player would tap, and reports how it went.
//
//   brinewall-bot --level P:L --strategy NAME [--seed N] [--fast] [--effects on|off]
//                 [--record FILE] [--dump-state FILE]
//   brinewall-bot --survival --strategy NAME [--seed N] [--minutes M] ...
//   brinewall-bot --balance FILE [--seeds N]     every level, every strategy: the balance table
//   brinewall-bot --speed                        game seconds per wall second over all 30 levels
//   brinewall-bot --check PACK|survival
//                                                the guarantees: planner wins, idle loses
#include "BWLevelsHelper.h"
#include "BalanceTable.h"
#include "RobotGame.h"
#include "engine/Log.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kPacks = 3;
constexpr int kLevelsPerPack = 10;
constexpr double kCampaignTimeLimit = 60 * 60;
// Survival is played until the base falls or this long; the guarantee needs five minutes.
constexpr double kSurvivalMinutes = 12;
constexpr double kGuaranteedSurvivalMinutes = 5;
constexpr double kIdleSurvivalLimitMinutes = 2;
const std::vector<long> kGuaranteeSeeds = {1, 2, 3};

// The game writes chatter to standard output; the robot's report keeps the real one.
FILE* g_report = stdout;

void keepReportApart() {
    int copy = ::dup(STDOUT_FILENO);
    if (copy >= 0) {
        g_report = ::fdopen(copy, "w");
        std::setvbuf(g_report, nullptr, _IOLBF, 0);
    }
    if (!std::freopen("/dev/null", "w", stdout)) {
        g_report = stdout;
    }
    engine::setLogSink([](const std::string&) {});
}

struct Options {
    robot::GameSetup game;
    bool levelGiven = false;
    std::string strategy = "planner";
    std::string dumpState;
    std::string balance;
    std::string check;
    bool speed = false;
    bool help = false;
    int seeds = 3;
};

bool parseLevel(const std::string& text, int& pack, int& level) {
    char extra = 0;
    return std::sscanf(text.c_str(), "%d:%d%c", &pack, &level, &extra) == 2 && pack >= 0 && pack < kPacks &&
           level >= 0 && level < kLevelsPerPack;
}

constexpr const char* kUsage =
    "usage: brinewall-bot --level P:L | --survival  [--strategy idle|cheap|planner] [--seed N]\n"
    "                     [--minutes M] [--fast] [--effects on|off] [--record FILE] [--dump-state FILE]\n"
    "       brinewall-bot --balance FILE [--seeds N]\n"
    "       brinewall-bot --speed\n"
    "       brinewall-bot --check PACK|survival\n"
    "       brinewall-bot --help\n";

int usage(const char* problem) {
    std::fprintf(stderr, "brinewall-bot: %s\n%s", problem, kUsage);
    return 2;
}

int help() {
    std::printf(
        "brinewall-bot plays the game headless, by taps, on a fresh profile.\n%s\n"
        "  --level P:L        play campaign level L (0-9) of pack P (0-2)\n"
        "  --survival         play survival (for %.0f minutes unless --minutes)\n"
        "  --strategy NAME    idle (does nothing), cheap (cheapest turrets), planner (default)\n"
        "  --seed N           the battle's random seed\n"
        "  --fast             play at double speed\n"
        "  --effects on|off   the effects switch (they change the battle's randomness)\n"
        "  --record FILE      write every input, and every dialog's answer, as a --script file for the game\n"
        "  --dump-state FILE  write the end state as JSON\n"
        "  --balance FILE     play every level with every strategy and write the table\n"
        "  --seeds N          seeds per level for --balance (default 3)\n"
        "  --speed            measure how much faster than real time the planner plays\n"
        "  --check PACK       exit 0 when the planner wins every level of the pack (0-2) with a star\n"
        "                     and idle loses each; --check survival: planner lasts, idle falls\n",
        kUsage, kSurvivalMinutes);
    return 0;
}

bool parseOptions(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return "";
            }
            return argv[++i];
        };
        if (arg == "--level") {
            std::string text = value();
            if (!parseLevel(text, options.game.pack, options.game.level)) {
                error = "--level takes P:L with P 0-2 and L 0-9";
                return false;
            }
            options.levelGiven = true;
        } else if (arg == "--survival") {
            options.game.survival = true;
            options.game.maxGameSeconds = kSurvivalMinutes * 60;
            options.levelGiven = true;
        } else if (arg == "--strategy") {
            options.strategy = value();
        } else if (arg == "--seed") {
            options.game.seed = std::atol(value().c_str());
        } else if (arg == "--minutes") {
            options.game.maxGameSeconds = std::atof(value().c_str()) * 60;
        } else if (arg == "--fast") {
            options.game.fast = true;
        } else if (arg == "--effects") {
            std::string setting = value();
            if (setting != "on" && setting != "off") {
                error = "--effects takes on or off";
                return false;
            }
            options.game.effects = setting == "on";
        } else if (arg == "--record") {
            options.game.recordPath = value();
        } else if (arg == "--dump-state") {
            options.dumpState = value();
        } else if (arg == "--balance") {
            options.balance = value();
        } else if (arg == "--seeds") {
            options.seeds = std::max(1, std::atoi(value().c_str()));
        } else if (arg == "--speed") {
            options.speed = true;
        } else if (arg == "--check") {
            options.check = value();
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else {
            error = "unknown option \"" + arg + "\"";
            return false;
        }
        if (!error.empty()) {
            return false;
        }
    }
    return true;
}

robot::GameSetup campaign(int pack, int level, long seed) {
    robot::GameSetup setup;
    setup.pack = pack;
    setup.level = level;
    setup.seed = seed;
    setup.maxGameSeconds = kCampaignTimeLimit;
    return setup;
}

robot::GameSetup survival(long seed, double minutes) {
    robot::GameSetup setup;
    setup.survival = true;
    setup.seed = seed;
    setup.maxGameSeconds = minutes * 60;
    return setup;
}

robot::GameResult play(robot::GameSetup setup, const std::string& strategyName) {
    std::unique_ptr<robot::RobotStrategy> strategy = robot::makeStrategy(strategyName);
    return robot::playGame(setup, *strategy);
}

const char* outcome(const robot::GameResult& result) {
    return result.won ? "won" : result.lost ? "lost" : "undecided";
}

int playOne(const Options& options) {
    robot::GameResult result = play(options.game, options.strategy);
    std::fprintf(g_report,
                 "%s %s seed %ld: %s, stars %d, base %.0f%%, score %d, %.1f game seconds (%d survived), %llu frames, "
                 "%d taps, %.0fx real time, hash %s\n",
                 robot::sceneName(options.game).c_str(), options.strategy.c_str(), options.game.seed, outcome(result),
                 result.stars, 100 * result.baseHealth, result.score, result.gameSeconds, result.survivalSeconds,
                 static_cast<unsigned long long>(result.frames), result.taps,
                 result.wallSeconds > 0 ? result.gameSeconds / result.wallSeconds : 0.0, result.hash.c_str());
    if (!options.dumpState.empty()) {
        std::ofstream out(options.dumpState);
        out << result.state << "\n";
        if (!out) {
            std::fprintf(stderr, "brinewall-bot: cannot write %s\n", options.dumpState.c_str());
            return 1;
        }
    }
    return 0;
}

int writeBalance(const Options& options) {
    robot::BalanceRun run;
    run.strategies = robot::strategyNames();
    for (int seed = 1; seed <= options.seeds; ++seed) {
        run.seeds.push_back(seed);
    }
    for (int pack = 0; pack < kPacks; ++pack) {
        for (int level = 0; level < kLevelsPerPack; ++level) {
            robot::LevelRow row{pack, level, {}};
            char name[32];
            std::snprintf(name, sizeof name, "level %d-%d:", pack + 1, level + 1);
            std::string line = name;
            for (const std::string& strategy : run.strategies) {
                for (long seed : run.seeds) {
                    robot::GameSetup setup = campaign(pack, level, seed);
                    robot::GameResult result = play(setup, strategy);
                    run.count(result);
                    row.games[strategy].push_back(result);
                }
                line += "  " + strategy + " " + robot::summary(row.games[strategy]);
            }
            std::fprintf(g_report, "%s\n", line.c_str());
            run.levels.push_back(row);
        }
    }
    for (const std::string& strategy : run.strategies) {
        for (long seed : run.seeds) {
            robot::GameSetup setup = survival(seed, kSurvivalMinutes);
            robot::GameResult result = play(setup, strategy);
            run.count(result);
            run.survival[strategy].push_back(result);
        }
        std::fprintf(g_report, "survival: %s %.1f minutes (first seed)\n", strategy.c_str(),
                     run.survival[strategy].front().survivalSeconds / 60.0);
    }
    std::ofstream out(options.balance);
    out << robot::balanceMarkdown(run);
    if (!out) {
        std::fprintf(stderr, "brinewall-bot: cannot write %s\n", options.balance.c_str());
        return 1;
    }
    std::fprintf(g_report, "speed: %.0f times real time (game seconds per wall second, %.0f s of play in %.1f s)\n",
                 run.speed(), run.gameSeconds, run.wallSeconds);
    std::fprintf(g_report, "balance table written to %s\n", options.balance.c_str());
    return 0;
}

// How much faster than real time the robot resolves whole levels: the
// planner on all thirty, one after the other, on one core.
int measureSpeed() {
    robot::BalanceRun run;
    for (int pack = 0; pack < kPacks; ++pack) {
        for (int level = 0; level < kLevelsPerPack; ++level) {
            robot::GameResult result = play(campaign(pack, level, 1), "planner");
            run.count(result);
            std::fprintf(g_report, "level %d-%d: %.0f game seconds in %.2f s, %.0fx\n", pack + 1, level + 1,
                         result.gameSeconds, result.wallSeconds,
                         result.wallSeconds > 0 ? result.gameSeconds / result.wallSeconds : 0.0);
        }
    }
    std::fprintf(g_report, "robot speed over all 30 levels: %.0f times real time (%.0f s of play in %.1f s)\n",
                 run.speed(), run.gameSeconds, run.wallSeconds);
    return 0;
}

// Every level of the pack won by planner with a star on each seed, and lost by idle.
int checkPack(int pack) {
    int failures = 0;
    for (int level = 0; level < kLevelsPerPack; ++level) {
        for (long seed : kGuaranteeSeeds) {
            robot::GameResult result = play(campaign(pack, level, seed), "planner");
            bool ok = result.won && result.stars >= 1;
            failures += ok ? 0 : 1;
            std::fprintf(g_report, "level %d-%d planner seed %ld: %s, %d stars, base %.0f%%%s\n", pack + 1, level + 1,
                         seed, outcome(result), result.stars, 100 * result.baseHealth,
                         ok ? "" : "  <-- planner must win");
        }
        robot::GameResult idle = play(campaign(pack, level, kGuaranteeSeeds.front()), "idle");
        failures += idle.lost ? 0 : 1;
        std::fprintf(g_report, "level %d-%d idle: %s%s\n", pack + 1, level + 1, outcome(idle),
                     idle.lost ? "" : "  <-- idle must lose");
    }
    return failures == 0 ? 0 : 1;
}

int checkSurvival() {
    robot::GameResult planner = play(survival(kGuaranteeSeeds.front(), kGuaranteedSurvivalMinutes + 0.1), "planner");
    robot::GameResult idle = play(survival(kGuaranteeSeeds.front(), kSurvivalMinutes), "idle");
    bool plannerOk = planner.survivalSeconds >= kGuaranteedSurvivalMinutes * 60;
    bool idleOk = idle.lost && idle.survivalSeconds < kIdleSurvivalLimitMinutes * 60;
    std::fprintf(g_report, "survival planner: %d s%s\nsurvival idle: %d s%s\n", planner.survivalSeconds,
                 plannerOk ? "" : "  <-- planner must last five minutes", idle.survivalSeconds,
                 idleOk ? "" : "  <-- idle must fall within two minutes");
    return plannerOk && idleOk ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        return usage(error.c_str());
    }
    if (options.help) {
        return help();
    }
    if (!robot::makeStrategy(options.strategy)) {
        return usage("--strategy takes idle, cheap or planner");
    }
    // A broken install is refused at once, as the game refuses it, rather
    // than played blind.
    if (!robot::useGameAssets()) {
        return 2;
    }
    keepReportApart();
    int status = 0;
    if (options.speed) {
        status = measureSpeed();
    } else if (!options.balance.empty()) {
        status = writeBalance(options);
    } else if (options.check == "survival") {
        status = checkSurvival();
    } else if (!options.check.empty()) {
        int pack = std::atoi(options.check.c_str());
        if (pack < 0 || pack >= kPacks || options.check.size() != 1) {
            return usage("--check takes a pack 0-2 or survival");
        }
        status = checkPack(pack);
    } else if (options.levelGiven) {
        status = playOne(options);
    } else {
        return usage("say what to play: --level, --survival, --balance, --speed or --check");
    }
    return status;
}
