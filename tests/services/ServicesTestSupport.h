// Helpers shared by the services tests: a fresh folder per test, and a host
// that records what the facade forwards to it.
#pragma once

#include "Services.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace services_test {

/// A folder of its own for the running test, removed afterwards.
using TempDir = test_support::TempDir;

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened gives an empty
// string, the same as an empty file.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces whatever the file held. The parent folder must already exist, since opening the stream
// does not create it, and a failed open goes unreported.
inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Line ends are dropped and blank lines kept: "a\n\nb\n" gives "a", "" and "b", with no extra
// entry for the final newline.
inline std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

/// Records every call; answers dialogs at once when `answerAtOnce` is set.
class RecordingHost : public services::Host {
public:
    // One text per forwarded call, in order of arrival; configure() and log() are kept out of it
    // and have their own members.
    std::vector<std::string> calls;
    std::vector<services::YesNoDialog> dialogs;
    std::vector<std::string> logged;
    std::optional<int> answerAtOnce;
    int configured = 0;

    void configure(const services::init_info&) override { ++configured; }
    void showYesNoDialog(const services::YesNoDialog& dialog) override {
        // Recorded before answering, so calls that the answer sets off come after this dialog in
        // the lists.
        dialogs.push_back(dialog);
        calls.push_back("dialog " + std::to_string(dialog.id));
        // Tests whether a value is present, not the value itself, so an answer of 0 is sent too.
        // It is delivered before this method returns.
        if (answerAtOnce) {
            services::set_yes_no_dialog_result(*answerAtOnce);
        }
    }
    void reportAchievement(int index, const std::string& id, int percent) override {
        // Index 2, id "abc" and 50 percent become "achievement 2 abc 50".
        calls.push_back("achievement " + std::to_string(index) + " " + id + " " + std::to_string(percent));
    }
    void submitScore(int leaderboard, const std::string& id, int score) override {
        calls.push_back("score " + std::to_string(leaderboard) + " " + id + " " + std::to_string(score));
    }
    void showLeaderboard(int leaderboard, const std::string& id) override {
        calls.push_back("leaderboard " + std::to_string(leaderboard) + " " + id);
    }
    void showAchievements() override { calls.push_back("achievements"); }
    void share(services::ShareTarget target, const std::string& text) override {
        // Every target other than Facebook is recorded as "twitter ".
        calls.push_back(std::string(target == services::ShareTarget::Facebook ? "facebook " : "twitter ") + text);
    }
    void openStorePage(const std::string& link) override { calls.push_back("store " + link); }
    void logEvent(const std::string& name) override { calls.push_back("event " + name); }
    void appGoingToBackground(bool going) override { calls.push_back(going ? "background" : "foreground"); }
    void log(const std::string& line) override { logged.push_back(line); }
};

}  // namespace services_test
