// A running level whose services facade talks to a host that keeps what the
// game sends it (events, scores, shared messages), with the taps and looks a
// window test needs.
#pragma once

#include "GameTestSupport.h"
#include "LevelFixture.h"
#include "Services.h"
#include "gui/BWLevelGui.h"
#include "menus/BWMenuScene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace game_test {

/// Keeps what the game sends; dialogs are answered at once with `answer` ("no" unless a case sets it).
class RecordingHost : public QuietHost {
public:
    std::vector<std::string> events;
    std::vector<std::pair<int, int>> scores;  // (leaderboard, score)
    std::vector<std::pair<services::ShareTarget, std::string>> shares;
    std::vector<services::YesNoDialog> dialogs;
    int answer = 0;

    int count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    void showYesNoDialog(const services::YesNoDialog& dialog) override {
        dialogs.push_back(dialog);
        services::set_yes_no_dialog_result(answer);
    }
    void submitScore(int leaderboard, const std::string&, int score) override {
        scores.emplace_back(leaderboard, score);
    }
    void share(services::ShareTarget target, const std::string& text) override { shares.emplace_back(target, text); }
    void logEvent(const std::string& name) override { events.push_back(name); }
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
    static BWLevel* level() { return BWLevel::current(); }
    static BWLevelGui* gui() { return BWLevel::current()->gui(); }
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
    static std::string runningMenu() { return BWMenuScene::describeRunningMenu().dump(); }
    static bool menuIsRunning(const std::string& name) {
        return BWMenuScene::describeRunningMenu().value("scene", "") == name;
    }

    game_test::RecordingHost host;
};
