// A running level whose services facade talks to a host that keeps what the
// game sends it (events, scores, shared messages), with the taps and looks a
// window test needs.
#pragma once

#include "BWLevelGui.h"
#include "BWMenuScene.h"
#include "LevelFixture.h"
#include "Services.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace game_test {

/// Keeps what the game sends; dialogs are answered "no" at once.
class RecordingHost : public services::Host {
public:
    std::vector<std::string> events;
    std::vector<std::pair<int, int>> scores;  // (leaderboard, score)
    std::vector<std::pair<services::ShareTarget, std::string>> shares;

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
    void openStorePage(const std::string&) override {}
    void logEvent(const std::string& name) override { events.push_back(name); }
    void log(const std::string&) override {}
};

}  // namespace game_test

class HostedLevelTest : public LevelTestBase {
protected:
    void SetUp() override {
        LevelTestBase::SetUp();
        services::init(services::make_init_info(services::deployment()));
        services::install_host(&host);
    }
    void TearDown() override {
        services::install_host(nullptr);
        LevelTestBase::TearDown();
    }
    static BWLevel* level() { return BWLevel::m_instance; }
    static BWLevelGui* gui() { return BWLevel::m_instance->gui(); }
    template <class W>
    static W* openWindowAs() {
        return dynamic_cast<W*>(gui()->currentWindow());
    }
    /// Taps the middle of a node, the way a player would.
    void tapOn(const engine::Node* node) {
        const engine::Size size = node->contentSize();
        driver->tap(node->convertToWorldSpace({0.5f * size.width, 0.5f * size.height}));
        frames(1);
    }
    /// A new director and window, for a case that starts over.
    void startOver() {
        engine::Director::destroyInstance();
        driver = std::make_unique<engine::HeadlessDriver>(engine::Size(1280, 720));
    }
    static std::string runningMenu() { return BWMenuScene::describeRunningMenu(); }
    static bool menuIsRunning(const std::string& name) {
        return runningMenu().find("\"scene\": \"" + name + "\"") != std::string::npos;
    }

    game_test::RecordingHost host;
};
