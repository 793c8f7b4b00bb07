// The panel of what the next wave brings: its figures follow the wave, every
// kind the campaign sends has a picture, and it stands where no ship flies.
#include "LevelFixture.h"
#include "battle/BWBase.h"
#include "battle/BWEnemyWave.h"
#include "battle/BWWaveManager.h"
#include "gui/BWLevelGui.h"
#include "gui/BWNextWavePreview.h"
#include "levels/BWLevelInfo.h"

#include <filesystem>

namespace {
class NextWavePreviewTest : public LevelTestBase {
protected:
    engine::InputDispatcher& input() { return engine::Director::instance().input(); }
    /// Closes the teaching page or new turret's notice a level opens on, as a player would.
    void closeOpeningWindow(BWLevel* level) {
        for (int frame = 0; frame < 3 && !level->gui()->currentWindow(); ++frame) {
            frames(1);
        }
        if (level->gui()->currentWindow()) {
            input().backKey();
            frames(1);
        }
        ASSERT_EQ(level->gui()->currentWindow(), nullptr);
    }
    engine::Vec2 middleOf(engine::Node* node) {
        return node->convertToWorldSpace({node->contentSize().width / 2, node->contentSize().height / 2});
    }
    /// The title, each kind's ship and count, and the waves left stand left
    /// to right inside the panel, none over another.
    static void expectFiguresInOneRow(const BWNextWavePreview& preview) {
        const engine::Node* row = nullptr;  // the child that holds the figures
        for (const auto& child : preview.children()) {
            if (!child->children().empty()) {
                row = child.get();
            }
        }
        ASSERT_NE(row, nullptr);
        EXPECT_GE(row->children().size(), 4u) << "title, a ship, its count, the waves left";
        const engine::Size panel = preview.contentSize();
        float rightOfLast = 0;
        for (const auto& figure : row->children()) {
            const engine::Rect box = figure->boundingBox();
            EXPECT_GE(box.minX(), rightOfLast) << "each figure starts right of the one before";
            EXPECT_GE(box.minY(), 0);
            EXPECT_LE(box.maxY(), panel.height);
            rightOfLast = box.maxX();
        }
        EXPECT_LE(rightOfLast, panel.width);
    }
};
}  // namespace

TEST_F(NextWavePreviewTest, EveryCampaignWaveIsCountedWholeAndEveryKindHasAPicture) {
    BWLevelsHelper* levels = BWLevelsHelper::instance();
    // Only counted: no wave starts.
    engine::RefPtr<BWLevel> stage(game_test::FieldOnlyLevel::create());
    for (int pack = 0; pack < 3; ++pack) {
        for (BWLevelInfo* info : levels->getLevelsInPack(pack)) {
            BWWaveManager manager(*stage);
            manager.start(info->m_waves);
            for (const auto& wave : *manager.m_waves) {
                int counted = 0;
                for (const auto& [kind, count] : BWNextWavePreview::shipsByKind(*wave)) {
                    const char* picture = BWNextWavePreview::hullPicture(kind);
                    ASSERT_NE(picture, nullptr) << "kind " << kind;
                    EXPECT_TRUE(std::filesystem::exists(std::string(BW_BUILD_ROOT) + "/assets/" + picture)) << picture;
                    counted += count;
                }
                EXPECT_EQ(counted, wave->enemiesTotal());
            }
        }
    }
}

TEST_F(NextWavePreviewTest, ShowsForThePointerOnTheButtonAndForSpaceUntilTheWaveStarts) {
    BWLevel* level = startLevel(0, 0);
    closeOpeningWindow(level);
    BWLevelGui* gui = level->gui();
    BWNextWavePreview* preview = gui->nextWavePreview();
    engine::Node* button = gui->nextWaveButton();
    frames(1);
    EXPECT_EQ(preview->shownWave(), -1);

    input().pointerMoved(middleOf(button));
    frames(1);
    EXPECT_EQ(preview->shownWave(), 0);
    input().pointerMoved({10, 10});
    frames(1);
    EXPECT_EQ(preview->shownWave(), -1);
    input().keyPressed(engine::Key::Space);
    frames(1);
    EXPECT_EQ(preview->shownWave(), 0);
    EXPECT_EQ(level->waveManager()->m_nextWave, 0);
    input().keyReleased(engine::Key::Space);
    frames(1);
    EXPECT_EQ(level->waveManager()->m_nextWave, 1);
    // The wave runs: the button is gone, and the panel with it, pointer or not.
    input().pointerMoved(middleOf(button));
    frames(1);
    EXPECT_EQ(preview->shownWave(), -1);
    input().pointerLeft();
}

TEST_F(NextWavePreviewTest, StandsBelowTheTurretRowInsideTheScreenWithItsFiguresInOneRow) {
    for (auto [pack, index] : {std::pair{0, 0}, std::pair{1, 3}, std::pair{2, 9}}) {
        SCOPED_TRACE(testing::Message() << "level " << pack << ":" << index);
        BWLevel* level = startLevel(pack, index);
        closeOpeningWindow(level);
        BWNextWavePreview* preview = level->gui()->nextWavePreview();
        input().pointerMoved(middleOf(level->gui()->nextWaveButton()));
        frames(1);
        ASSERT_EQ(preview->shownWave(), 0);
        const engine::Rect box = preview->boundingBox();
        const engine::Size visible = BWAppSettings::visibleSize();
        EXPECT_GE(box.minX(), 0);
        EXPECT_LE(box.maxX(), visible.width);
        EXPECT_GE(box.minY(), 0);
        // Ships fly no lower than m_minEnemyY, well above the turret row.
        EXPECT_LE(box.maxY(), BWBase::m_turretY);
        EXPECT_LT(BWBase::m_turretY, level->minEnemyY());
        expectFiguresInOneRow(*preview);
        input().pointerLeft();
    }
}
