// The battle's keyboard shortcuts where end-to-end runs reach them slowly:
// the card of keys in the pause window and Enter in the end windows.
#include "BWLevelCompleteWindow.h"
#include "BWLevelGui.h"
#include "BWLevelLoseWindow.h"
#include "BWLevelPauseWindow.h"
#include "BWLevelShortcuts.h"
#include "LevelFixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {
class LevelShortcutsTest : public LevelTestBase {
protected:
    engine::InputDispatcher& input() { return engine::Director::instance().input(); }
};
}  // namespace

TEST_F(LevelShortcutsTest, ThePauseWindowShowsEveryShortcut) {
    BWLevel* level = startLevel(0, 0);
    std::vector<std::string> shown;
    std::function<void(const engine::Node*)> collect = [&](const engine::Node* node) {
        if (auto* label = dynamic_cast<const engine::LabelBMFont*>(node)) {
            shown.push_back(label->getString());
        }
        for (const auto& child : node->children()) {
            collect(child.get());
        }
    };
    collect(level->gui()->GetPauseWindow());
    for (const BWLevelShortcuts::Line& line : BWLevelShortcuts::lines()) {
        EXPECT_NE(std::find(shown.begin(), shown.end(), line.shortKeys), shown.end()) << line.keys;
        EXPECT_NE(std::find(shown.begin(), shown.end(), line.brief), shown.end()) << line.brief;
    }
}

TEST_F(LevelShortcutsTest, EnterTakesTheEndWindowsMainChoice) {
    BWLevel* level = startLevel(0, 0);
    level->gui()->showLevelFinalScreen(1, 1, 100);
    frames(1);
    ASSERT_NE(dynamic_cast<BWLevelCompleteWindow*>(level->gui()->currentWindow()), nullptr);
    engine::Scene* before = engine::Director::instance().runningScene();
    input().keyPressed(engine::Key::Return);
    input().keyReleased(engine::Key::Return);
    frames(2);
    // "Next level": the second level runs now.
    ASSERT_NE(BWLevel::current(), nullptr);
    EXPECT_NE(engine::Director::instance().runningScene(), before);
    EXPECT_EQ(BWLevel::current()->m_levelIndex, 1);

    // Defeat with no repair in stock: Enter presses the repair, which does
    // nothing, and the window stays.
    level = BWLevel::current();
    level->gui()->showLevelLoseWindow(0);
    frames(1);
    ASSERT_NE(dynamic_cast<BWLevelLoseWindow*>(level->gui()->currentWindow()), nullptr);
    input().keyPressed(engine::Key::Return);
    frames(1);
    EXPECT_NE(dynamic_cast<BWLevelLoseWindow*>(level->gui()->currentWindow()), nullptr);
}
