// brinewall-bot: the robot player. It plays the real game without a window,
// tapping what a player would tap, and reports how it went.
//
//   brinewall-bot --level P:L --strategy NAME [--seed N] [--fast] [--effects on|off]
//                 [--record FILE] [--dump-state FILE]
//   brinewall-bot --survival --strategy NAME [--seed N] [--minutes M] ...
//   brinewall-bot --balance FILE [--picture FILE] [--seeds N] [--first-seed S] [--jobs J]
//                                                every level, every strategy: the balance table
//   brinewall-bot --speed                        game seconds per wall second over all 30 levels
//   brinewall-bot --check PACK|survival [--jobs J]
//                                                the guarantees: the pack's curve on the test seeds
#include "BalanceTable.h"
#include "ParallelGames.h"
#include "RobotGame.h"
#include "engine/Log.h"
#include "levels/BWLevelsHelper.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// parseLevel takes its ranges from these two, but the help text, the pack list in writeBalance and
// the "30 levels" of the speed report spell the numbers out, so a change here has to be carried
// there by hand.
constexpr int kPacks = 3;
constexpr int kLevelsPerPack = 10;
// Game seconds, one hour, set by campaign(). A single game asked for with --level does not pass
// through campaign() and keeps GameSetup's own limit unless --minutes is given.
constexpr double kCampaignTimeLimit = 60 * 60;
// Survival is played until the base falls or this long; the guarantee needs five minutes.
constexpr double kSurvivalMinutes = 12;
// checkSurvival asks the planner for this long, 300 survived seconds, and gives its game a
// slightly later limit.
constexpr double kGuaranteedSurvivalMinutes = 5;
// Upper bound for the idle player: it must have lost with fewer than 120 survived seconds.
constexpr double kIdleSurvivalLimitMinutes = 2;
// The curve is tuned on the seeds from kTuningSeed on (the balance table's),
// and held by the tests on these, which tuning never sees.
const std::vector<long> kTestSeeds = {501, 502, 503, 504, 505, 506};
// With the default count of 24 the balance table plays seeds 1001 to 1024, clear of the test
// seeds. The build-order search starts from the same number.
constexpr long kTuningSeed = 1001;
constexpr int kTuningSeeds = 24;
// The build-order search: orders of up to three turrets on any slots, with these waits (seconds) before each wave.
constexpr int kSearchSlots = 5;
// The number of games grows steeply with this. The two default kinds on five slots give 10 orders
// of one turret, 80 of two and 480 of three: 570 orders, and 5130 games over three waits and three
// seeds.
constexpr int kSearchLength = 3;
// Keep these ascending: searchLevel prints the entry at index 2 as the longest wait.
constexpr int kSearchWaits[] = {0, 4, 8};
constexpr int kSearchSeeds = 3;
// Survival is judged on fewer seeds: each game is long.
constexpr int kSurvivalSeeds = 3;

// The game writes chatter to standard output; the robot's report keeps the real one.
FILE* g_report = stdout;

// Must run before the first game and after help(), which prints to standard output. From here on a
// report line has to go through g_report, because plain printf output lands in /dev/null. Messages
// on standard error are not affected.
void keepReportApart() {
    // The copy has to be made first: freopen closes the descriptor behind stdout, and only a
    // duplicate still leads to the terminal or pipe the robot was started with.
    int copy = ::dup(STDOUT_FILENO);
    if (copy >= 0) {
        g_report = ::fdopen(copy, "w");
        // Line buffering sends each finished line out at once, even into a pipe or file, so a long
        // run shows its progress. It has to be set before anything is written to the stream.
        std::setvbuf(g_report, nullptr, _IOLBF, 0);
    }
    if (!std::freopen("/dev/null", "w", stdout)) {
        g_report = stdout;
    }
    // The engine's log goes through a sink of its own, so it is silenced separately with a
    // function that drops each line.
    engine::setLogSink([](const std::string&) {});
}

// What the command line asked for. An empty string or a false flag means the option was not given,
// and main picks the mode of play by testing these in a fixed order.
struct Options {
    robot::GameSetup game;
    // Set by --survival as well as --level: it says that there is a single scene to play, not that
    // a campaign level was named.
    bool levelGiven = false;
    std::string strategy = "planner";
    std::string dumpState;
    std::string balance;
    std::string picture;
    std::string check;
    bool speed = false;
    bool help = false;
    int seeds = kTuningSeeds;
    long firstSeed = kTuningSeed;
    int jobs = robot::kDefaultWorkers;
    bool curve = false;
    bool search = false;
    // Kind letters for the build orders, one character per kind; searchLevel puts "lp" in place of
    // an empty string.
    std::string searchKinds;
};

// The trailing %c catches leftovers: "1:2" fills two fields and passes, "1:2x" fills three and
// "1:" only one, and both are refused. Pack and level are written before the range test, so after
// a false return they may hold numbers out of range.
bool parseLevel(const std::string& text, int& pack, int& level) {
    char extra = 0;
    return std::sscanf(text.c_str(), "%d:%d%c", &pack, &level, &extra) == 2 && pack >= 0 && pack < kPacks &&
           level >= 0 && level < kLevelsPerPack;
}

// Shared by usage(), which prints it after the problem on standard error, and help(), which sets
// it into the longer text.
constexpr const char* kUsage =
    "usage: brinewall-bot --level P:L | --survival  [--strategy idle|cheap|casual|planner] [--seed N]\n"
    "                     [--minutes M] [--fast] [--effects on|off] [--record FILE] [--dump-state FILE]\n"
    "       brinewall-bot --balance FILE [--picture FILE] [--seeds N] [--first-seed S] [--jobs J]\n"
    "       brinewall-bot --search --level P:L [--kinds lp] [--jobs J]\n"
    "       brinewall-bot --speed\n"
    "       brinewall-bot --check PACK|survival [--curve] [--jobs J]\n"
    "       brinewall-bot --help\n";

// Returns the exit status for a command that could not be carried out, 2, which keeps it apart
// from the 1 of a failed check or a file that could not be written.
int usage(const char* problem) {
    std::fprintf(stderr, "brinewall-bot: %s\n%s", problem, kUsage);
    return 2;
}

// Uses printf directly, which works because main calls it before keepReportApart() sends standard
// output away. The arguments at the end must stay in the order of the placeholders in the text.
int help() {
    std::printf(
        "brinewall-bot plays the game headless, by taps, on a fresh profile.\n%s\n"
        "  --level P:L        play campaign level L (0-9) of pack P (0-2)\n"
        "  --survival         play survival (for %.0f minutes unless --minutes)\n"
        "  --strategy NAME    idle (does nothing), cheap (cheapest buys), casual (a first-time player),\n"
        "                     planner (plays to win; the default)\n"
        "  --seed N           the battle's random seed\n"
        "  --fast             play at double speed\n"
        "  --effects on|off   the effects switch (they change the battle's randomness)\n"
        "  --record FILE      write every input, and every dialog's answer, as a --script file for the game\n"
        "  --dump-state FILE  write the end state as JSON\n"
        "  --balance FILE     play every level with every strategy and write the table (Markdown)\n"
        "  --picture FILE     with --balance: draw the difficulty curve there (SVG) and show it in the table\n"
        "  --seeds N          seeds per level for --balance (default %d)\n"
        "  --first-seed S     the first of them (default %ld; the tests hold the curve on other seeds)\n"
        "  --jobs J           games played at once, each in its own process (default %d)\n"
        "  --search           with --level: play every build order of up to three turrets of the\n"
        "                     --kinds given (letters l p t b f s; default lp) on any slots, waiting 0, 4\n"
        "                     or 8 s before each wave, and report the best base and any three stars\n"
        "  --strategy order:KS,KS,.../W  a fixed build order: kind letter and slot per turret, W seconds\n"
        "                     of wait before each wave\n"
        "  --speed            measure how much faster than real time the planner plays\n"
        "  --check PACK       exit 0 when, on the test seeds, the planner wins every level of the pack\n"
        "                     (0-2), idle loses each and the planner's curve (stars, base health) holds;\n"
        "                     casual's results are reported, and fail the check too with --curve;\n"
        "                     --check survival: planner lasts, idle falls\n",
        kUsage, kSurvivalMinutes, kTuningSeeds, kTuningSeed, robot::kDefaultWorkers);
    return 0;
}

// Reads from left to right, and a later option overwrites what an earlier one set. That matters
// for --survival, which sets the time limit itself: "--survival --minutes 3" plays 180 seconds,
// while the reverse order goes back to 720. On false, error holds the text for usage().
bool parseOptions(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the argument after the option and moves i onto it, so the loop does not read it
        // again as an option. With nothing left it sets error and returns an empty string, which
        // the test at the end of the loop body picks up.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return "";
            }
            return argv[++i];
        };
        if (arg == "--level") {
            std::string text = value();
            // A missing value arrives here as empty text, fails the parse too, and gets the
            // message about the form P:L in place of the general one.
            if (!parseLevel(text, options.game.pack, options.game.level)) {
                error = "--level takes P:L with P 0-2 and L 0-9";
                return false;
            }
            options.levelGiven = true;
        } else if (arg == "--survival") {
            options.game.survival = true;
            // Game seconds: 12 minutes make 720.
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
        } else if (arg == "--picture") {
            options.picture = value();
        } else if (arg == "--seeds") {
            // atoi gives 0 for text that is not a number. The floor of 1 keeps that, a zero or a
            // negative count from leaving the balance run without games.
            options.seeds = std::max(1, std::atoi(value().c_str()));
        } else if (arg == "--first-seed") {
            options.firstSeed = std::atol(value().c_str());
        } else if (arg == "--search") {
            options.search = true;
        } else if (arg == "--kinds") {
            options.searchKinds = value();
        } else if (arg == "--curve") {
            options.curve = true;
        } else if (arg == "--jobs") {
            // The same floor, so that at least one game at a time is asked for.
            options.jobs = std::max(1, std::atoi(value().c_str()));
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
        // value() can only set the error, not leave the loop, so a missing value is caught here,
        // after the branch has stored its empty string.
        if (!error.empty()) {
            return false;
        }
    }
    return true;
}

// The setup for the table, the pack check, the speed run and the search. Fields not set here keep
// GameSetup's defaults, so --fast, --effects and --record do not reach those games.
robot::GameSetup campaign(int pack, int level, long seed) {
    robot::GameSetup setup;
    setup.pack = pack;
    setup.level = level;
    setup.seed = seed;
    setup.maxGameSeconds = kCampaignTimeLimit;
    return setup;
}

// Takes minutes, unlike maxGameSeconds. Pack and level stay at their defaults.
robot::GameSetup survival(long seed, double minutes) {
    robot::GameSetup setup;
    setup.survival = true;
    setup.seed = seed;
    setup.maxGameSeconds = minutes * 60;
    return setup;
}

// Plays one game in the calling process with a strategy built for it alone, so nothing a strategy
// learned carries over to the next game. The name must be one makeStrategy knows, because the
// pointer is used without a test; main checks the user's choice beforehand.
robot::GameResult play(robot::GameSetup setup, const std::string& strategyName) {
    std::unique_ptr<robot::RobotStrategy> strategy = robot::makeStrategy(strategyName);
    return robot::playGame(setup, *strategy);
}

// Undecided is what remains when neither flag is set, for example when the time limit ends the
// game first.
const char* outcome(const robot::GameResult& result) {
    return result.won ? "won" : result.lost ? "lost" : "undecided";
}

// The status tells whether the robot could do its work, not how the battle went: a lost game still
// returns 0, and only an unwritable state file gives 1.
int playOne(const Options& options) {
    robot::GameResult result = play(options.game, options.strategy);
    // Base health is a share, so 0.85 prints as 85%. The speed is printed as 0 when no wall time
    // was measured, which avoids dividing by zero.
    std::fprintf(g_report,
                 "%s %s seed %ld: %s, stars %d, base %.0f%%, score %d, %.1f game seconds (%d survived), %llu frames, "
                 "%d taps, %.0fx real time, hash %s\n"
                 "  super weapons bought/used: repairs %d/%d, meteors %d/%d (%d ships sunk), mines %d/%d; "
                 "slots opened %d\n",
                 robot::sceneName(options.game).c_str(), options.strategy.c_str(), options.game.seed, outcome(result),
                 result.stars, 100 * result.baseHealth, result.score, result.gameSeconds, result.survivalSeconds,
                 static_cast<unsigned long long>(result.frames), result.taps,
                 result.wallSeconds > 0 ? result.gameSeconds / result.wallSeconds : 0.0, result.hash.c_str(),
                 result.repairs.bought, result.repairs.used, result.meteors.bought, result.meteors.used,
                 result.meteorKills, result.mines.bought, result.mines.used, result.slotsOpened);
    if (!options.dumpState.empty()) {
        std::ofstream out(options.dumpState);
        out << result.state << "\n";
        // Testing the stream after the write also covers a file that could not be opened, since a
        // stream that failed to open stays failed.
        if (!out) {
            std::fprintf(stderr, "brinewall-bot: cannot write %s\n", options.dumpState.c_str());
            return 1;
        }
    }
    return 0;
}

// Every level of the packs with every strategy on every seed, played in parallel, as table rows.
std::vector<robot::LevelRow> playLevels(const std::vector<int>& packs, const std::vector<std::string>& strategies,
                                        const std::vector<long>& seeds, int jobs, robot::BalanceRun& run) {
    // The nesting order matters: with pack and level outermost, all games of one level lie side by
    // side, and the row building below depends on that. Four strategies on 24 seeds make 96
    // neighbouring games per level, 2880 over three packs.
    std::vector<robot::GameJob> games;
    for (int pack : packs) {
        for (int level = 0; level < kLevelsPerPack; ++level) {
            for (const std::string& strategy : strategies) {
                for (long seed : seeds) {
                    games.push_back({campaign(pack, level, seed), strategy});
                }
            }
        }
    }
    const std::vector<robot::GameResult> results = robot::playAll(games, jobs);
    std::vector<robot::LevelRow> rows;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const robot::GameSetup& setup = games[i].setup;
        // A row begins where the pack or level differs from the last row's. Games of one level
        // that were not adjacent would be split over several rows.
        if (rows.empty() || rows.back().pack != setup.pack || rows.back().level != setup.level) {
            rows.push_back({setup.pack, setup.level, {}});
        }
        // results[i] is read as the outcome of games[i]. Within a strategy the results are added
        // in the order of the seeds, so the same index in two strategies' lists means the same
        // seed.
        rows.back().games[games[i].strategy].push_back(results[i]);
        run.count(results[i]);
    }
    return rows;
}

// The strategies must be among those the rows were played with, because at() throws on a name
// without games.
void printRows(const std::vector<robot::LevelRow>& rows, const std::vector<std::string>& strategies) {
    for (const robot::LevelRow& row : rows) {
        // Printed counting from 1, while the command line counts from 0: the level asked for as
        // 0:4 shows here as 1-5.
        std::string line = "level " + std::to_string(row.pack + 1) + "-" + std::to_string(row.level + 1) + ":";
        for (const std::string& strategy : strategies) {
            line += "  " + strategy + " " + robot::summary(row.games.at(strategy));
        }
        std::fprintf(g_report, "%s\n", line.c_str());
    }
}

// Replaces what the file held before. Reports a failure itself, so callers only have to turn false
// into an exit status.
bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    if (!out) {
        std::fprintf(stderr, "brinewall-bot: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// Like playLevels, but survival has no levels to group by: the results go straight into
// run.survival under the strategy's name, next to the campaign rows in the same run.
void playSurvival(const std::vector<std::string>& strategies, const std::vector<long>& seeds, int jobs,
                  robot::BalanceRun& run) {
    std::vector<robot::GameJob> games;
    for (const std::string& strategy : strategies) {
        for (long seed : seeds) {
            games.push_back({survival(seed, kSurvivalMinutes), strategy});
        }
    }
    const std::vector<robot::GameResult> results = robot::playAll(games, jobs);
    for (std::size_t i = 0; i < games.size(); ++i) {
        run.survival[games[i].strategy].push_back(results[i]);
        run.count(results[i]);
    }
}

// The picture is named in the table relative to the table's folder.
std::string pictureFromTable(const std::string& table, const std::string& picture) {
    // Works on the text of the paths alone, so neither file has to exist yet. A table at
    // docs/balance.md with its picture at docs/img/curve.svg gives img/curve.svg; a table named
    // without a folder counts as lying in the current one.
    const std::filesystem::path folder = std::filesystem::path(table).parent_path();
    return std::filesystem::path(picture).lexically_relative(folder.empty() ? "." : folder).generic_string();
}

// Plays the campaign levels first, then survival, and writes the files from the collected run.
// Broken curve rules are printed but leave the status at 0: this mode reports, and checkPack is
// the one that fails on them.
int writeBalance(const Options& options) {
    robot::BalanceRun run;
    run.strategies = robot::strategyNames();
    for (int i = 0; i < options.seeds; ++i) {
        // Consecutive seeds: the defaults give 1001, 1002 and so on up to 1024.
        run.seeds.push_back(options.firstSeed + i);
    }
    run.levels = playLevels({0, 1, 2}, run.strategies, run.seeds, options.jobs, run);
    printRows(run.levels, run.strategies);
    // The first three seeds, or all of them when fewer were asked for: with --seeds 2, stepping
    // three past begin() would run over the end of the vector.
    const std::vector<long> survivalSeeds(run.seeds.begin(),
                                          run.seeds.begin() + std::min<std::size_t>(kSurvivalSeeds, run.seeds.size()));
    playSurvival(run.strategies, survivalSeeds, options.jobs, run);
    const std::string picture = options.picture.empty() ? "" : pictureFromTable(options.balance, options.picture);
    // The table is written first. If that fails the picture is not attempted, and without
    // --picture the second half is skipped altogether.
    if (!writeFile(options.balance, robot::balanceMarkdown(run, picture)) ||
        (!options.picture.empty() && !writeFile(options.picture, robot::balanceSvg(run)))) {
        return 1;
    }
    for (const robot::CurveProblem& problem : robot::curveProblems(run, robot::CurveRules{})) {
        std::fprintf(g_report, "rule broken: %s\n", problem.text.c_str());
    }
    std::fprintf(g_report, "balance table written to %s\n", options.balance.c_str());
    return 0;
}

// How much faster than real time the robot resolves whole levels: the
// planner on all thirty, one after the other, on one core.
int measureSpeed() {
    robot::BalanceRun run;
    for (int pack = 0; pack < kPacks; ++pack) {
        for (int level = 0; level < kLevelsPerPack; ++level) {
            // Calls play() rather than playAll() so that no other game shares the machine's time
            // with the one measured. The fixed seed makes two measurements cover the same battles.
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

// The pack on the test seeds, each bound widened by one game in the number
// of seeds: the planner wins and idle loses, and the planner's curve keeps
// its shape (three stars and median base). Casual's results, and the shape
// of the levels the design gives wave by wave, are reported; they fail the
// check only with --curve, as the first-time player still wins some closing
// levels and the first finale is three-starred by good play (docs/balance.md
// lists them).
int checkPack(int pack, int jobs, bool curve) {
    // Cheap is left out, as the check reports on the other three only: ten levels, three
    // strategies and six seeds make 180 games.
    robot::BalanceRun run;
    run.strategies = {"idle", "casual", "planner"};
    run.seeds = kTestSeeds;
    run.levels = playLevels({pack}, run.strategies, run.seeds, jobs, run);
    printRows(run.levels, run.strategies);
    robot::CurveRules rules;
    rules.plannerWins = 1;
    // With six seeds this is 1/6, about 0.167, the share a single game has in one strategy's
    // results on a level. It is taken from the seed list, so it follows when seeds are added.
    rules.tolerance = 1.0 / static_cast<double>(kTestSeeds.size());
    int failures = 0;
    for (const robot::CurveProblem& problem : robot::curveProblems(run, rules)) {
        // A broken guarantee fails in either mode. A problem marked casual or fixedLevel fails
        // only with --curve and is otherwise printed after "curve:", leaving the status alone. The
        // remaining problems always fail.
        const bool fails = problem.guarantee || curve || !(problem.casual || problem.fixedLevel);
        failures += fails ? 1 : 0;
        std::fprintf(g_report, "  %s %s\n", fails ? "<--" : "curve:", problem.text.c_str());
    }
    // The count is folded into 0 or 1 because the system keeps only the low eight bits of an exit
    // status, where 256 failures would read as success.
    return failures == 0 ? 0 : 1;
}

// Two games on the first test seed only. The planner's limit is 5.1 minutes, 306 seconds, so the
// clock does not stop its game right at the 300 it has to reach.
int checkSurvival(int jobs) {
    const std::vector<robot::GameResult> results =
        robot::playAll({{survival(kTestSeeds.front(), kGuaranteedSurvivalMinutes + 0.1), "planner"},
                        {survival(kTestSeeds.front(), kSurvivalMinutes), "idle"}},
                       jobs);
    // The positions follow the order of the two jobs above; swapping those means swapping these.
    const robot::GameResult& planner = results[0];
    const robot::GameResult& idle = results[1];
    bool plannerOk = planner.survivalSeconds >= kGuaranteedSurvivalMinutes * 60;
    // The lost flag is needed besides the time: a game that ended early without the base falling
    // must not count as a fall.
    bool idleOk = idle.lost && idle.survivalSeconds < kIdleSurvivalLimitMinutes * 60;
    std::fprintf(g_report, "survival planner: %d s%s\nsurvival idle: %d s%s\n", planner.survivalSeconds,
                 plannerOk ? "" : "  <-- planner must last five minutes", idle.survivalSeconds,
                 idleOk ? "" : "  <-- idle must fall within two minutes");
    return plannerOk && idleOk ? 0 : 1;
}

// Build orders of up to three turrets from the kinds a level offers on any
// slots, each with several waits before the waves: whether any play earns
// the level three stars, and the best base any of them keeps.
std::vector<std::string> buildOrders(const std::string& kinds) {
    // One step is a kind letter and a slot digit, such as "l0" or "p3". The orders of one turret
    // are the steps themselves, and each round below lengthens the orders of the round before by
    // one step.
    std::vector<std::string> steps;
    for (char kind : kinds) {
        for (int slot = 0; slot < kSearchSlots; ++slot) {
            steps.push_back(std::string(1, kind) + std::to_string(slot));
        }
    }
    std::vector<std::string> orders = steps;
    std::vector<std::string> longer = steps;
    for (int length = 2; length <= kSearchLength; ++length) {
        std::vector<std::string> next;
        for (const std::string& order : longer) {
            for (const std::string& step : steps) {
                // One turret a slot.
                if (order.find(step.substr(1)) == std::string::npos) {
                    // The test above looks for the slot's digit anywhere in the order, which works
                    // because kinds are letters and slots have one digit: "l0,p1" takes neither
                    // "l1" nor "p0". Sequence counts, so "l0,p1" and "p1,l0" are both kept.
                    next.push_back(order + "," + step);
                }
            }
        }
        orders.insert(orders.end(), next.begin(), next.end());
        // Only the newest, longest orders go into the next round. Extending the whole list again
        // would produce the shorter lengths a second time.
        longer = next;
    }
    return orders;
}

// Takes only the pack and level from the single-game options; the seeds are the first three tuning
// seeds whatever --seed says. It reports and returns 0 even when no order wins.
int searchLevel(const Options& options) {
    const std::string kinds = options.searchKinds.empty() ? "lp" : options.searchKinds;
    std::vector<robot::GameJob> games;
    for (const std::string& order : buildOrders(kinds)) {
        for (int wait : kSearchWaits) {
            for (int i = 0; i < kSearchSeeds; ++i) {
                robot::GameSetup setup = campaign(options.game.pack, options.game.level, kTuningSeed + i);
                // Builds the name that makeStrategy hands on to RobotOrder::parse, for example
                // "order:l0,p3/4" for two turrets and a wait of four seconds.
                games.push_back({setup, "order:" + order + "/" + std::to_string(wait)});
            }
        }
    }
    const std::vector<robot::GameResult> results = robot::playAll(games, options.jobs);
    // Starts at the first game, won or not. The first win replaces a game that was not won, after
    // that only a higher base health does, and a tie keeps the earlier game. Without a single win
    // the report shows game 0.
    std::size_t best = 0;
    int threeStars = 0;
    for (std::size_t i = 0; i < results.size(); ++i) {
        threeStars += results[i].won && results[i].stars == 3 ? 1 : 0;
        if (results[i].won && (!results[best].won || results[i].baseHealth > results[best].baseHealth)) {
            best = i;
        }
    }
    std::fprintf(g_report, "%zu games (%zu build orders, waits of 0 to %d s, %d seeds): %d with three stars\n",
                 results.size(), results.size() / (std::size(kSearchWaits) * kSearchSeeds), kSearchWaits[2],
                 kSearchSeeds, threeStars);
    std::fprintf(g_report, "best base %.0f%% (%d stars), by %s on seed %ld\n", 100 * results[best].baseHealth,
                 results[best].stars, games[best].strategy.c_str(), games[best].setup.seed);
    return 0;
}

}  // namespace

// Everything that can be refused from the command line's form, the strategy name or the assets is
// settled before standard output is redirected; then exactly one mode runs and its status becomes
// the exit status.
int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        return usage(error.c_str());
    }
    if (options.help) {
        return help();
    }
    // Builds a strategy only to see whether the name is known, and drops it again. Build orders
    // pass through the same test, so play() can rely on getting an object.
    if (!robot::makeStrategy(options.strategy)) {
        return usage("--strategy takes idle, cheap, casual or planner");
    }
    // A broken install is refused at once, as the game refuses it, rather
    // than played blind.
    if (!robot::useGameAssets()) {
        return 2;
    }
    keepReportApart();
    int status = 0;
    // The order of these tests decides when several modes are given: --speed goes before
    // --balance, then --check, then --search, then a single game. --search needs a campaign level;
    // together with --survival it falls through to playOne.
    if (options.speed) {
        status = measureSpeed();
    } else if (!options.balance.empty()) {
        status = writeBalance(options);
    } else if (options.check == "survival") {
        status = checkSurvival(options.jobs);
    } else if (!options.check.empty()) {
        int pack = std::atoi(options.check.c_str());
        if (pack < 0 || pack >= kPacks || options.check.size() != 1) {
            return usage("--check takes a pack 0-2 or survival");
        }
        status = checkPack(pack, options.jobs, options.curve);
    } else if (options.search && options.levelGiven && !options.game.survival) {
        status = searchLevel(options);
    } else if (options.levelGiven) {
        status = playOne(options);
    } else {
        // Still visible although standard output has been redirected by now, because usage()
        // writes to standard error.
        return usage("say what to play: --level, --survival, --balance, --speed or --check");
    }
    return status;
}
