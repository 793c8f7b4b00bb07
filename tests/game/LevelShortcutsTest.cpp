// The battle's keyboard shortcuts where end-to-end runs reach them slowly:
// the card of keys in the pause window and Enter in the end windows.
#include "LevelFixture.h"
#include "gui/BWLevelCompleteWindow.h"
#include "gui/BWLevelGui.h"
#include "gui/BWLevelLoseWindow.h"
#include "gui/BWLevelPauseWindow.h"
#include "gui/BWLevelShortcuts.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {
class LevelShortcutsTest : public LevelTestBase {
protected:
    // Asks the director on each call instead of keeping a reference, so the dispatcher always
    // belongs to the director that exists at that moment.
    engine::InputDispatcher& input() { return engine::Director::instance().input(); }
};
}  // namespace

TEST_F(LevelShortcutsTest, ThePauseWindowShowsEveryShortcut) {
    BWLevel* level = startLevel(0, 0);
    std::vector<std::string> shown;
    // Recursion needs a named callable, so the lambda captures the std::function that holds it by
    // reference. Visibility is not looked at, so labels on hidden nodes are gathered too.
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
        // The match is on a label's whole text. A label that joined the keys and the description
        // into one string would satisfy neither check.
        EXPECT_NE(std::find(shown.begin(), shown.end(), line.shortKeys), shown.end()) << line.keys;
        EXPECT_NE(std::find(shown.begin(), shown.end(), line.brief), shown.end()) << line.brief;
    }
}

TEST_F(LevelShortcutsTest, EnterTakesTheEndWindowsMainChoice) {
    BWLevel* level = startLevel(0, 0);
    level->gui()->showLevelFinalScreen(1, 1, 100);
    frames(1);
    ASSERT_NE(dynamic_cast<BWLevelCompleteWindow*>(level->gui()->currentWindow()), nullptr);
    // Kept only to compare addresses after the key press. The old scene is not held, so this
    // pointer must not be followed once frames have run.
    engine::Scene* before = engine::Director::instance().runningScene();
    input().keyPressed(engine::Key::Return);
    input().keyReleased(engine::Key::Return);
    frames(2);
    // "Next level": the second level runs now.
    ASSERT_NE(BWLevel::current(), nullptr);
    EXPECT_NE(engine::Director::instance().runningScene(), before);
    EXPECT_EQ(BWLevel::current()->levelIndex(), 1);

    // Defeat with no repair in stock: Enter presses the repair, which does
    // nothing, and the window stays.
    level = BWLevel::current();
    // The window has to open on the level fetched again just above, because the pointer from the
    // start of the test belongs to the scene that Enter left.
    level->gui()->showLevelLoseWindow(0);
    frames(1);
    ASSERT_NE(dynamic_cast<BWLevelLoseWindow*>(level->gui()->currentWindow()), nullptr);
    input().keyPressed(engine::Key::Return);
    frames(1);
    EXPECT_NE(dynamic_cast<BWLevelLoseWindow*>(level->gui()->currentWindow()), nullptr);
}

TEST_F(LevelShortcutsTest, TheKeysCardHoldsEveryLineInsideItWithTheKeysStandingOut) {
    engine::RefPtr<engine::Node> card = BWLevelShortcuts::createKeysCard();
    // The card's own space, from its origin to its content size. The children's bounding boxes are
    // measured in that same space, so the edges compare directly.
    const engine::Rect inside{0, 0, card->contentSize().width, card->contentSize().height};
    int keys = 0;
    for (const auto& child : card->children()) {
        auto* label = dynamic_cast<const engine::LabelBMFont*>(child.get());
        if (!label) {
            continue;
        }
        SCOPED_TRACE(label->getString());
        const engine::Rect box = label->boundingBox();
        EXPECT_GE(box.minX(), inside.minX());
        EXPECT_LE(box.maxX(), inside.maxX());
        EXPECT_GE(box.minY(), inside.minY());
        EXPECT_LE(box.maxY(), inside.maxY());
        const auto& lines = BWLevelShortcuts::lines();
        const bool isKey = std::any_of(lines.begin(), lines.end(), [&](const BWLevelShortcuts::Line& line) {
            return label->getString() == line.shortKeys;
        });
        if (isKey) {
            ++keys;
            EXPECT_NE(label->color(), engine::Color3B::white()) << "the keys stand out from what they do";
        } else {
            EXPECT_EQ(label->color(), engine::Color3B::white());
        }
    }
    // The loop judges just the labels it finds, so a card with a missing key would pass it
    // unnoticed. The count closes that gap by asking for as many key labels as there are lines.
    EXPECT_EQ(keys, static_cast<int>(BWLevelShortcuts::lines().size()));
}
