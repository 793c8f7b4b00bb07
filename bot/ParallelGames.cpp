/*
 * Plays jobs in forked child processes and gathers the results in the parent. playAll gives each
 * child a pipe; the child plays its game, sends one text line made by resultLine and exits, and
 * the parent reaps it, reads the line and fills that job's place. Every place starts out as a
 * failed game, so a child that reports nothing usable needs no further handling.
 */
#include "ParallelGames.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <sstream>

namespace robot {

namespace {

struct Running {
    std::size_t job = 0;
    int pipe = -1;
};

// In the child: plays the game, writes its line into the pipe and leaves
// without running the parent's exit handlers.
[[noreturn]] void playInChild(const GameJob& job, int pipe) {
    std::unique_ptr<RobotStrategy> strategy = makeStrategy(job.strategy);
    GameResult result;
    // When no strategy is made, a line is still written, but the exit code 1 below makes playAll
    // discard it.
    if (strategy) {
        result = playGame(job.setup, *strategy);
    }
    const std::string line = resultLine(result) + "\n";
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(pipe, line.data() + written, line.size() - written);
        if (n <= 0) {
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    ::close(pipe);
    ::_exit(strategy ? 0 : 1);
}

std::string readAll(int pipe) {
    std::string text;
    char buffer[512];
    ssize_t n = 0;
    // The read returns 0 only when no process holds the write end any more, which is why playAll
    // closes its own copy before the next fork.
    while ((n = ::read(pipe, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipe);
    return text;
}

GameResult failedGame() {
    GameResult result;
    result.hash = "failed";
    return result;
}

}  // namespace

std::string resultLine(const GameResult& r) {
    std::ostringstream out;
    // The order must match parseResultLine field for field. An empty hash goes out as a dash,
    // since the reader would otherwise find no last word and fail.
    out << r.won << ' ' << r.lost << ' ' << r.stars << ' ' << r.baseHealth << ' ' << r.score << ' ' << r.gameSeconds
        << ' ' << r.wallSeconds << ' ' << r.survivalSeconds << ' ' << r.frames << ' ' << r.taps << ' '
        << r.repairs.bought << ' ' << r.repairs.used << ' ' << r.meteors.bought << ' ' << r.meteors.used << ' '
        << r.mines.bought << ' ' << r.mines.used << ' ' << r.meteorKills << ' ' << r.slotsOpened << ' '
        << (r.hash.empty() ? "-" : r.hash);
    return out.str();
}

bool parseResultLine(const std::string& line, GameResult& r) {
    std::istringstream in(line);
    in >> r.won >> r.lost >> r.stars >> r.baseHealth >> r.score >> r.gameSeconds >> r.wallSeconds >>
        r.survivalSeconds >> r.frames >> r.taps >> r.repairs.bought >> r.repairs.used >> r.meteors.bought >>
        r.meteors.used >> r.mines.bought >> r.mines.used >> r.meteorKills >> r.slotsOpened >> r.hash;
    return static_cast<bool>(in);
}

std::vector<GameResult> playAll(const std::vector<GameJob>& jobs, int workers) {
    std::vector<GameResult> results(jobs.size(), failedGame());
    std::map<pid_t, Running> running;
    std::fflush(nullptr);  // nothing buffered is written twice by the children
    std::size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        // Starting comes before waiting: with 3 jobs and 2 workers, jobs 0 and 1 are forked, and
        // job 2 starts once either has ended. Zero or fewer workers count as one.
        if (next < jobs.size() && static_cast<int>(running.size()) < std::max(1, workers)) {
            int ends[2];
            // -2 marks a pipe that failed, -1 a fork that failed; only the second leaves pipe ends
            // to close.
            const pid_t child = ::pipe(ends) == 0 ? ::fork() : -2;
            if (child == 0) {
                ::close(ends[0]);
                playInChild(jobs[next], ends[1]);
            }
            if (child < 0) {
                // No more processes to be had: the games not started stay failed.
                if (child == -1) {
                    ::close(ends[0]);
                    ::close(ends[1]);
                }
                next = jobs.size();
                continue;
            }
            ::close(ends[1]);
            running[child] = {next++, ends[0]};
            continue;
        }
        int status = 0;
        const pid_t done = ::waitpid(-1, &status, 0);
        auto it = running.find(done);
        if (it == running.end()) {
            break;
        }
        // A game's line fits in the pipe, so the child never waits on the reader.
        const std::string line = readAll(it->second.pipe);
        GameResult result;
        // Children end in any order, so the job index kept at the fork decides the place.
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && parseResultLine(line, result)) {
            results[it->second.job] = result;
        }
        running.erase(it);
    }
    return results;
}

}  // namespace robot
