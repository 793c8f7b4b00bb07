/*
 * Checks a turret slot: the platform that slides up and down, the marker shown in each state, and
 * what placing or taking away a turret does to both. Most tests run one slot on a small level
 * built afresh in SetUp. The state and the marker change at once while the platform needs time, so
 * tests look at the former directly and at the latter after counted frames. The last fixture
 * starts a running level instead and taps markers to see which slot the HUD records.
 */
#include "EngineFixture.h"
#include "GameTestSupport.h"
#include "LevelFixture.h"
#include "battle/BWLevel.h"
#include "core/BWAppSettings.h"
#include "core/BWSoundManager.h"
#include "engine/KeyValueStore.h"
#include "gui/BWLevelGui.h"
#include "gui/BWWindow.h"
#include "levels/BWLevelsHelper.h"
#include "progress/BWPlayerInfo.h"
#include "support/TempFolder.h"
#include "turrets/BWTurret.h"
#include "turrets/BWTurretSlot.h"
#include "turrets/BWTurretSlotArea.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

using engine::RefPtr;
using engine::Vec2;
namespace fs = std::filesystem;

namespace {

// Expected geometry is worked out from these faked sizes: at scale 0.5 a 66 wide platform gives a
// marker area with a side of 0.8 * 66 * 0.5 = 26.4.
constexpr float kPlatformW = 66, kPlatformH = 24;
constexpr float kMarkerW = 40, kMarkerH = 50;
constexpr float kScale = 0.5f;
constexpr int kSlideFrames = 30;  // half a second

// Only what a slot asks of the level: its scale and the placements left.
class SlotField : public game_test::FieldLevel<SlotField> {
public:
    void prepare() { setFieldScale(kScale); }
};

// The slot is tested without a HUD or a battle; tests change its state directly and set how many
// placements the level still has.
class TurretSlotTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dataDir = test_support::freshTempPath("bw-slot");
        // Saved values go to a fresh temporary folder, so a run neither reads nor leaves behind
        // data of another.
        engine::KeyValueStore::setDataDirectory(dataDir.string());
        game_test::fakePicture("turrets/platform_1.png", kPlatformW, kPlatformH);
        game_test::fakePicture("turrets/laser_1.png", 90, 36);
        // The pictures are faked before the slot is created, so the sizes its layout is checked
        // against are already in place.
        for (const char* marker : {"gui/target.png", "gui/target_locked.png", "gui/target_move.png"}) {
            game_test::fakePicture(marker, kMarkerW, kMarkerH);
        }
        game_test::fakePicture("pixel.png", 1, 1);
        engine::Scene* scene = runScene();
        level = SlotField::create();
        scene->addChild(level);
        slot = BWTurretSlot::create(*level);
        slot->setPosition(200, 40);
        level->addChild(slot);
    }
    void TearDown() override {
        EngineTest::TearDown();
        game_test::releaseGameSingletons();
        // The folder is deleted last, after the engine fixture and the game singletons have been
        // shut down.
        fs::remove_all(dataDir);
    }
    // The marker now shown, or null when none or several are.
    engine::MenuItem* shownMarker() const {
        BWTurretSlotArea* area = slot->area();
        engine::MenuItem* shown = nullptr;
        for (engine::MenuItem* item :
             {area->openMarker(), area->closedMarker(), area->moveMarker(), area->tapCatcher()}) {
            if (item->isVisible()) {
                // A second visible item turns the answer into null, so comparing with the expected
                // marker fails both when the wrong one shows and when two show together.
                if (shown) {
                    return nullptr;
                }
                shown = item;
            }
        }
        return shown;
    }
    // Counts how often the area stands in the child list. Looking at its parent alone could not
    // tell an area attached once from one attached twice.
    std::size_t areasAttached() const {
        const auto& children = slot->children();
        return static_cast<std::size_t>(std::count_if(children.begin(), children.end(),
                                                      [this](const auto& child) { return child == slot->area(); }));
    }
    // Resting height of a lowered platform, -48 for a height of 24; a raised one rests at 0. The
    // platform's unscaled height counts here, not the halved one.
    static constexpr float kLowered = -2 * kPlatformH;

    fs::path dataDir;
    // Plain pointers without ownership: the scene holds the level and the level holds the slot.
    SlotField* level = nullptr;
    BWTurretSlot* slot = nullptr;
};

TEST_F(TurretSlotTest, ASlotHoldsAScaledPlatformOverAFingerSizedMarker) {
    engine::Sprite* platform = slot->platform();
    EXPECT_FLOAT_EQ(platform->scale(), kScale);
    EXPECT_EQ(platform->anchorPoint(), Vec2(0.5f, 0));
    BWTurretSlotArea* area = slot->area();
    // The area is a square of 26.4 and sits a third of that, 8.8, above the slot's origin.
    const float side = 0.8f * kPlatformW * kScale;
    EXPECT_EQ(area->contentSize(), engine::Size(side, side));
    EXPECT_FLOAT_EQ(area->position().y, side / 3);
    ASSERT_EQ(slot->childrenCount(), 2u);
    EXPECT_EQ(slot->children()[0].get(), area);  // the platform is drawn over the marker
    EXPECT_EQ(slot->children()[1].get(), platform);

    // Finger-sized on every shape: a share of the height the layout was drawn
    // for (the visible width at 16:9), not of the window's.
    const float referenceHeight = BWAppSettings::visibleSize().width * 9 / 16;
    struct Item {
        engine::MenuItem* item;
        int tag;
    } items[] = {{area->openMarker(), 1}, {area->closedMarker(), 3}, {area->moveMarker(), 4}, {area->tapCatcher(), 2}};
    for (const auto& [item, tag] : items) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(item->tag(), tag);
        // The size is compared after scaling, so the picture's own height of 50 drops out. A
        // visible width of 1280, for example, gives a reference height of 720 and a marker 86.4
        // high.
        EXPECT_FLOAT_EQ(item->contentSize().height * item->scaleY(), 0.12f * referenceHeight);
        EXPECT_FLOAT_EQ(item->boundingBox().minY(), 0);  // standing on the area's origin
        EXPECT_FLOAT_EQ(item->position().x, 0);
    }
    // Follows from the scale alone, 90 * 0.33 * 0.5 = 14.85, and not from the height of the
    // platform picture.
    EXPECT_FLOAT_EQ(BWTurretSlot::height(kScale), 90 * 0.33f * kScale);
}

TEST_F(TurretSlotTest, EachStateShowsItsMarkerAndMovesThePlatform) {
    // The marker is named by its getter, which is called on the slot's area after the change of
    // state.
    struct Case {
        BWTurretSlot::States from, to;
        engine::MenuItem* (BWTurretSlotArea::*marker)() const;
        float platformY;
    } cases[] = {
        {BWTurretSlot::Closed, BWTurretSlot::Open, &BWTurretSlotArea::openMarker, 0},
        {BWTurretSlot::Open, BWTurretSlot::Closed, &BWTurretSlotArea::closedMarker, kLowered},
        {BWTurretSlot::Open, BWTurretSlot::Occupied, &BWTurretSlotArea::tapCatcher, kLowered},
        {BWTurretSlot::Open, BWTurretSlot::Recompute, &BWTurretSlotArea::tapCatcher, kLowered},
        // Choosing where to move a turret leaves the platform where it was.
        {BWTurretSlot::Open, BWTurretSlot::MoveTarget, &BWTurretSlotArea::moveMarker, 0},
        {BWTurretSlot::Closed, BWTurretSlot::MoveTarget, &BWTurretSlotArea::moveMarker, kLowered},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " to " << c.to);
        slot->state(c.from);
        // Lets the first slide finish, so the change under test starts from a platform at rest.
        frames(kSlideFrames);
        slot->state(c.to);
        EXPECT_EQ(slot->state(), c.to);
        EXPECT_EQ(shownMarker(), (slot->area()->*c.marker)());
        frames(kSlideFrames / 2);
        // Applies where a raised platform has to stay up. Looking halfway catches a platform that
        // dips and is back by the last frame.
        if (c.platformY == 0 && c.from == BWTurretSlot::Open) {
            EXPECT_FLOAT_EQ(slot->platform()->position().y, 0);  // not even on its way
        }
        frames(kSlideFrames / 2);
        EXPECT_FLOAT_EQ(slot->platform()->position().y, c.platformY);
    }
}

// A slide takes 30 frames whatever the level's speed. If it followed the speed, the platform would
// be down after 15 frames at speed 2 and the check after 29 would fail.
TEST_F(TurretSlotTest, ThePlatformSlidesAtTheSamePaceAtAnyGameSpeed) {
    for (float speed : {1.0f, 2.0f}) {
        SCOPED_TRACE(speed);
        level->setSpeed(speed);
        slot->state(BWTurretSlot::Open);
        frames(kSlideFrames);
        slot->state(BWTurretSlot::Closed);
        frames(kSlideFrames - 1);
        EXPECT_GT(slot->platform()->position().y, kLowered);
        frames(1);
        EXPECT_FLOAT_EQ(slot->platform()->position().y, kLowered);
    }
}

TEST_F(TurretSlotTest, ATurretTakesTheMarkerAwayAndEmptyingBringsItBackOnce) {
    struct Case {
        int freeSlots;
        BWTurretSlot::States state;
        engine::MenuItem* (BWTurretSlotArea::*marker)() const;
        float platformY;
    } cases[] = {
        {1, BWTurretSlot::Open, &BWTurretSlotArea::openMarker, 0},
        {3, BWTurretSlot::Open, &BWTurretSlotArea::openMarker, 0},
        // Nothing left to place: the emptied slot stays shut.
        {0, BWTurretSlot::Closed, &BWTurretSlotArea::closedMarker, kLowered},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.freeSlots << " free");
        RefPtr<BWTurret> turret = BWTurret::create(BWTurret::Laser, 1);
        slot->put(turret);
        EXPECT_EQ(slot->turret(), turret.get());
        EXPECT_EQ(slot->state(), BWTurretSlot::Occupied);
        // The whole area is detached, not just hidden, so an occupied slot has no marker left to
        // tap.
        EXPECT_EQ(slot->area()->parent(), nullptr);
        frames(kSlideFrames);
        EXPECT_FLOAT_EQ(slot->platform()->position().y, kLowered);

        // The count has to be set before the slot is emptied, because put(nullptr) picks the new
        // state from it: Open with 1 or 3 placements left, Closed with 0.
        level->setFreeSlots(c.freeSlots);
        slot->put(nullptr);
        EXPECT_EQ(slot->turret(), nullptr);
        EXPECT_EQ(slot->state(), c.state);
        EXPECT_EQ(areasAttached(), 1u);
        // The area must return to the front of the child list; appended at the end, it would be
        // drawn over the platform.
        EXPECT_EQ(slot->children()[0].get(), slot->area());
        EXPECT_EQ(shownMarker(), (slot->area()->*c.marker)());
        frames(kSlideFrames);
        EXPECT_FLOAT_EQ(slot->platform()->position().y, c.platformY);
    }
}

// The area is still attached when the first call comes, so neither call may add it again. The two
// children are the area and the platform.
TEST_F(TurretSlotTest, EmptyingASlotThatIsAlreadyEmptyAttachesNothingTwice) {
    level->setFreeSlots(1);
    slot->put(nullptr);
    slot->put(nullptr);
    EXPECT_EQ(areasAttached(), 1u);
    EXPECT_EQ(slot->childrenCount(), 2u);
    EXPECT_EQ(slot->state(), BWTurretSlot::Open);
}

TEST_F(TurretSlotTest, TouchCanBeSwitchedOffForEveryMarker) {
    BWTurretSlotArea* area = slot->area();
    // Off comes first and on second, so the second round shows that touch can be given back.
    // Hidden markers have to follow as well.
    for (bool enabled : {false, true}) {
        area->setTouchEnabled(enabled);
        for (engine::MenuItem* item :
             {area->openMarker(), area->closedMarker(), area->moveMarker(), area->tapCatcher()}) {
            EXPECT_EQ(item->isEnabled(), enabled) << item->tag();
        }
    }
}

// ---- in a running level -----------------------------------------------------------------------

class TurretSlotInLevelTest : public LevelTestBase {};

TEST_F(TurretSlotInLevelTest, TappingAMarkerTellsTheHudWhichSlotWasPressed) {
    engine::Director::instance().runWithScene(BWLevel::freeModeScene());
    frames(1);
    BWLevel* level = BWLevel::current();
    ASSERT_NE(level, nullptr);
    // Each tap on another slot than the one before, so every press shows.
    const std::pair<int, BWTurretSlot::States> taps[] = {
        {3, BWTurretSlot::Open}, {0, BWTurretSlot::MoveTarget}, {1, BWTurretSlot::Open}, {3, BWTurretSlot::MoveTarget}};
    for (const auto& [tag, state] : taps) {
        SCOPED_TRACE(testing::Message() << "slot " << tag << " state " << state);
        BWTurretSlot* slot = level->gui()->getSlot(tag);
        ASSERT_NE(slot, nullptr);
        // The state decides which marker is visible, so it is set before the tap.
        slot->state(state);
        engine::MenuItem* marker =
            state == BWTurretSlot::Open ? slot->area()->openMarker() : slot->area()->moveMarker();
        const engine::Size size = marker->contentSize();
        // Half the unscaled content size is the middle in the marker's own coordinates; the
        // conversion then applies the scales and positions above it.
        driver->tap(marker->convertToWorldSpace({0.5f * size.width, 0.5f * size.height}));
        frames(1);
        EXPECT_EQ(level->gui()->pressedSlot(), slot);
        // Whatever the tap opened (the shop, the slot question) goes again before the next tap.
        if (BWWindow* window = level->gui()->currentWindow()) {
            level->gui()->closeWindow(window, true);
        }
    }
}

}  // namespace
