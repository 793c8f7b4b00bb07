// A host for the services facade that keeps what the game sends it: events,
// scores and shared messages. Dialogs are answered "no" at once.
#pragma once

#include "Services.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace game_test {

class RecordingHost : public services::Host {
public:
    std::vector<std::string> events;
    std::vector<std::pair<int, int>> scores;  // (leaderboard, score)
    std::vector<std::pair<services::ShareTarget, std::string>> shares;
    int storePagesOpened = 0;

    int count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    void showYesNoDialog(const services::YesNoDialog&) override { services::set_yes_no_dialog_result(0); }
    void reportAchievement(int, const std::string&, int) override {}
    void submitScore(int leaderboard, const std::string&, int score) override {
        scores.emplace_back(leaderboard, score);
    }
    void showLeaderboard(int, const std::string&) override {}
    void showAchievements() override {}
    void share(services::ShareTarget target, const std::string& text) override { shares.emplace_back(target, text); }
    void openStorePage(const std::string&) override { storePagesOpened += 1; }
    void logEvent(const std::string& name) override { events.push_back(name); }
    void log(const std::string&) override {}
};

}  // namespace game_test
