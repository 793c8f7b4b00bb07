/*
 * Checks the words a player reads when stored progress is damaged, locked or cannot be written,
 * and the panel that shows them. Every test runs on a data folder of its own, so what the store
 * finds there on loading is what the test put there. The text tests hand made-up reports and error
 * numbers straight to the message functions. The screen tests bring about the real state through
 * files, a lock or a failing writer, and then step frames until the panel has reacted. In those
 * the trouble has to be in place before the store is first used, or before the save that is meant
 * to fail.
 */
#include "EngineFixture.h"
#include "GameTestSupport.h"
#include "engine/HeadlessDriver.h"
#include "engine/KeyValueStore.h"
#include "engine/LabelBMFont.h"
#include "engine/Scene.h"
#include "progress/BWPlayerInfo.h"
#include "progress/BWProgressNotice.h"
#include "safefile/SafeFile.h"
#include "support/TempFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <fstream>

using engine::KeyValueStore;
using Outcome = engine::StoreLoadReport::Outcome;
namespace fs = std::filesystem;

namespace {

class ProgressNoticeTest : public EngineTest {
protected:
    // The folder is made and handed to the store before a test body runs, so the first instance()
    // call in a test already works on it.
    void SetUp() override {
        EngineTest::SetUp();
        dataDir = test_support::freshTempPath("bw-notice");
        fs::create_directories(dataDir);
        KeyValueStore::setDataDirectory(dataDir.string());
    }
    // The singletons are released while the folder still exists; only then is it removed.
    void TearDown() override {
        game_test::releaseGameSingletons();
        fs::remove_all(dataDir);
        EngineTest::TearDown();
    }
    fs::path dataDir;
};

// Leaves path and problem at their defaults; tests whose text depends on them fill them in
// afterwards.
engine::StoreLoadReport reportOf(Outcome outcome, std::size_t kept = 0) {
    engine::StoreLoadReport report;
    report.outcome = outcome;
    report.kept = kept;
    return report;
}

}  // namespace

TEST_F(ProgressNoticeTest, EveryTroubleIsToldAndPlayWithoutSavingIsSaid) {
    EXPECT_EQ(BWProgressNotice::message(reportOf(Outcome::Clean), 0), "");
    for (Outcome outcome : {Outcome::RestoredPrevious, Outcome::PreviousDamaged, Outcome::Salvaged, Outcome::Lost,
                            Outcome::Unreadable, Outcome::Unwritable, Outcome::InUse}) {
        const engine::StoreLoadReport report = reportOf(outcome, 3);
        const std::string text = BWProgressNotice::message(report, 0);
        SCOPED_TRACE(text);
        EXPECT_FALSE(text.empty());
        // Compares two truths, so it fails both ways: when the phrase is missing though nothing is
        // saved, and when it appears though progress is saved.
        EXPECT_EQ(text.find("without saving") != std::string::npos, !report.savesProgress());
    }
    EXPECT_NE(BWProgressNotice::message(reportOf(Outcome::Salvaged, 42), 0).find("42 saved entries"),
              std::string::npos);
    // The outcome alone would give an empty text here, as checked at the top; the second argument,
    // 2 instead of 0, is what makes a message.
    EXPECT_NE(BWProgressNotice::message(reportOf(Outcome::Clean), 2).find("stay open"), std::string::npos);
    engine::StoreLoadReport backup = reportOf(Outcome::PreviousDamaged);
    backup.path = "/home/player/.local/share/brinewall/progress.store.1";
    EXPECT_NE(BWProgressNotice::message(backup, 0).find("(progress.store.1)"), std::string::npos)
        << "names the file that is bad";
    engine::StoreLoadReport lock = reportOf(Outcome::Unwritable);
    lock.path = KeyValueStore::dataDirectory();
    // The problem is worded to follow a subject: the message puts "the data folder" before it when
    // path is the data directory itself.
    lock.problem = "has a lock file progress.lock that cannot be opened (Permission denied)";
    EXPECT_NE(BWProgressNotice::message(lock, 0).find("the data folder has a lock file progress.lock"),
              std::string::npos)
        << BWProgressNotice::message(lock, 0);
}

TEST_F(ProgressNoticeTest, AFailedSaveIsToldInAPlayersWords) {
    const struct {
        int error;
        const char* words;
    } cases[] = {
        {ENOSPC, "the disk is full"},
        {EACCES, "may no longer write"},
        {ENOENT, "data folder is gone"},
        {EIO, "the disk refused it"},
    };
    for (const auto& c : cases) {
        const std::string text = BWProgressNotice::saveFailedMessage(c.error, false);
        SCOPED_TRACE(text);
        EXPECT_NE(text.find(c.words), std::string::npos);
        EXPECT_NE(text.find("tries again"), std::string::npos);
    }
    // The second argument turns the sentence from progress in general to the win just made.
    EXPECT_NE(BWProgressNotice::saveFailedMessage(ENOSPC, true).find("Your win could not be saved"), std::string::npos);
}

// A damaged store, restored from the previous save: the first screen says so
// for a few seconds, then the panel goes.
TEST_F(ProgressNoticeTest, TheFirstScreenShowsTheNoticeForAWhile) {
    // Both streams are temporaries, closed at the end of their statements, so the contents are on
    // file before instance() loads them. The current file cannot be parsed and the previous one
    // can, which leads to RestoredPrevious.
    std::ofstream(dataDir / KeyValueStore::kFileName) << "not a store";
    std::ofstream(dataDir / KeyValueStore::kPreviousFileName) << KeyValueStore::serialize({{"money", "1"}});
    ASSERT_EQ(KeyValueStore::instance().loadReport().outcome, Outcome::RestoredPrevious);

    engine::Scene* screen = runScene();
    engine::Node* panel = BWProgressNotice::showOn(screen);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(screen->getChildByTag(BWProgressNotice::kTag), panel);
    engine::LabelBMFont* label = nullptr;
    for (const auto& child : panel->children()) {
        label = label ? label : dynamic_cast<engine::LabelBMFont*>(child.get());
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), BWProgressNotice::message());

    // At 60 frames a second this stops ten frames before the show time ends. The 120 frames after
    // it pass that end by 110, which leaves time for the fade.
    frames(static_cast<int>(BWProgressNotice::kShowSeconds * 60) - 10);
    EXPECT_EQ(screen->getChildByTag(BWProgressNotice::kTag), panel) << "still there";
    frames(120);
    EXPECT_EQ(screen->getChildByTag(BWProgressNotice::kTag), nullptr) << "faded away";
}

// The data folder is empty here, so a first start without any store file counts as nothing to
// tell.
TEST_F(ProgressNoticeTest, NothingIsShownWhenAllIsWell) {
    engine::Scene* screen = runScene();
    EXPECT_EQ(BWProgressNotice::showOn(screen), nullptr);
    EXPECT_TRUE(screen->children().empty());
}

namespace {
// A touch layer over the whole screen, under the notice.
class TouchCounter : public engine::Layer {
public:
    static TouchCounter* create() {
        auto* layer = engine::makeAutoreleased<TouchCounter>();
        layer->init();
        layer->setTouchEnabled(true);
        return layer;
    }
    // Claims the touch, so that its end is reported here and counted.
    bool onTouchBegan(engine::Touch&) override { return true; }
    void onTouchEnded(engine::Touch&) override { ++taps; }
    int taps = 0;
};
}  // namespace

// A save that fails while playing is told at once, on top of the screen,
// without taking the touches of what is under it; saving working again is
// told too. The failure is the writer's, put in its place.
TEST_F(ProgressNoticeTest, AFailedSaveIsShownTheMomentItFailsAndTakesNoTouches) {
    // The replacer holds this by reference, so changing it decides how later saves end.
    bool full = true;
    KeyValueStore::setFileReplacer([&full](const std::string& path, const std::string& data, std::string& problem) {
        if (full) {
            problem = "writing " + path + ".tmp failed (No space left on device)";
            // Set last, since building the string above could change errno. This number is what
            // becomes "the disk is full" in the notice.
            errno = ENOSPC;
            return false;
        }
        return safefile::replaceFile(path, data, problem);
    });
    engine::Scene* screen = runScene();
    TouchCounter* under = TouchCounter::create();
    screen->addChild(under);
    BWProgressNotice::install();
    frames(2);
    EXPECT_EQ(BWProgressNotice::shownText(), "") << "nothing to tell yet";

    KeyValueStore::instance().setInteger("money", 5);
    KeyValueStore::instance().flush();
    KeyValueStore::instance().waitForSaves();  // the writer is done; the watch looks on the next frame
    frames(1);
    const std::string told = BWProgressNotice::shownText();
    EXPECT_NE(told.find("Your progress could not be saved: the disk is full"), std::string::npos) << told;
    engine::Node* panel = screen->getChildByTag(BWProgressNotice::kTag);
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(panel->zOrder(), under->zOrder()) << "above what the screen shows";

    driver->tap(panel->position() - engine::Vec2(0, 20));
    EXPECT_EQ(under->taps, 1) << "the panel takes no touches";

    // No value is set after the failure, so the save that now succeeds has to carry the 5 that
    // could not be written before.
    full = false;
    KeyValueStore::instance().waitForSaves();
    KeyValueStore::instance().flush();  // the next save goes through
    KeyValueStore::instance().waitForSaves();
    frames(1);
    EXPECT_EQ(BWProgressNotice::shownText(), "Your progress is saved again.");
    // Takes the lambda out before the local variable it refers to is gone.
    KeyValueStore::setFileReplacer({});
}

// A win in a game that cannot save (another game holds the data folder) says
// so the moment it is recorded, as a failed save would.
TEST_F(ProgressNoticeTest, AWinThatCannotBeSavedSaysSo) {
    // flock locks belong to the open file, not the process, so this second descriptor stands in
    // for another game. It must hold the lock before instance() is first called below, and keeps
    // it until it is closed at the end.
    const int other = ::open((dataDir / KeyValueStore::kLockFileName).c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    ASSERT_EQ(KeyValueStore::instance().loadReport().outcome, Outcome::InUse);
    runScene();
    BWProgressNotice::install();
    frames(1);
    // Installing the watch tells nothing by itself, even with the folder in use; the text comes
    // only once a win is recorded.
    EXPECT_EQ(BWProgressNotice::shownText(), "");
    BWPlayerInfo::instance()->saveGame(0, 0, BWLevelInfo::TWO_STARS, 100);
    frames(1);
    EXPECT_NE(BWProgressNotice::shownText().find("This win is not saved"), std::string::npos)
        << BWProgressNotice::shownText();
    ::close(other);
}
