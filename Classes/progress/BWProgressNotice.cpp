/*
 * Shows the player one short notice at a time about the state of the saved progress, on a panel at
 * the top of the screen. showOn starts a per-frame watch, then posts what was found wrong when the
 * progress was loaded. From then on update looks for failed saves, saves that work again and wins
 * that are not kept, and turns each into a post. A post stores only text and time in one shared
 * Watch; keepPanelOn builds, fades and removes the panel from that state, so a notice survives a
 * change of screen.
 */
#include "progress/BWProgressNotice.h"

#include "core/BWAppSettings.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "progress/BWPlayerInfo.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace {

using Outcome = engine::StoreLoadReport::Outcome;
using SaveState = engine::KeyValueStore::SaveState;

constexpr const char* kPanelPicture = "gui/win_content_bg.png";
// The stretchable middle of the panel picture: its corners, with their rivets
// and the short bars at the bottom, keep their size.
constexpr engine::Rect kPanelCentre{64, 28, 212, 92};
constexpr float kPanelWidthShare = 0.84f;
constexpr float kPanelTopMargin = 0.015f;  // of the visible height
constexpr float kPanelPadding = 14.0f;
constexpr float kFadeSeconds = 0.6f;
constexpr float kOpaque = 255.0f;
// Above the HUD and every window in it, so a failure is seen whatever is open.
constexpr int kOnTop = 10000;

constexpr const char* kSavedAgain = "Your progress is saved again.";
constexpr const char* kWinNotSaving = "This win is not saved:\nthe game is playing without saving.";

// What the watch has told, so that each change is told once.
struct Watch {
    // Empty when there is no notice; keepPanelOn clears it once the time has run out.
    std::string text;
    float secondsLeft = 0;
    // The store's failure count as last looked at; a different count means a new failure, even
    // while saving was already failing.
    std::uint64_t failuresSeen = 0;
    bool failing = false;
    int resultsSeen = 0;
};

Watch& watch() {
    static Watch state;
    return state;
}

// The part after the last slash, so "data/progress.bin" gives "progress.bin"; a path without a
// slash is returned whole.
std::string fileName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string storeMessage(const engine::StoreLoadReport& report) {
    switch (report.outcome) {
        case Outcome::Clean:
            return {};
        case Outcome::RestoredPrevious:
            return "Your saved progress was damaged.\nIt was mended from the copy kept beside it.";
        case Outcome::PreviousDamaged:
            return "The backup copy of your progress (" + fileName(report.path) +
                   ") was damaged and put aside.\nYour progress is safe and is saved as usual.";
        case Outcome::Salvaged:
            return "Both copies of your saved progress were damaged.\n" + std::to_string(report.kept) +
                   (report.kept == 1 ? " saved entry was" : " saved entries were") +
                   " recovered; some results may be missing.";
        case Outcome::Lost:
            return "Your saved progress was damaged beyond repair.\nA new game starts; the old files were kept.";
        case Outcome::Unreadable:
            return "Your saved progress (" + fileName(report.path) +
                   ") cannot be read.\nIt is left as it is: playing without saving.";
        case Outcome::Unwritable: {
            // When the path is the data folder itself, it is called that instead of by its last
            // name. The problem text follows directly after, so it has to read as the rest of the
            // sentence.
            const bool folder = report.path == engine::KeyValueStore::dataDirectory();
            return "Progress cannot be saved: " + (folder ? std::string("the data folder") : fileName(report.path)) +
                   " " + report.problem + ".\nPlaying without saving.";
        }
        case Outcome::InUse:
            return "The game is already running with this data folder.\nPlaying without saving.";
    }
    return {};
}

// A failed save's cause in a player's words.
std::string causeInWords(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return "the disk is full";
        case EACCES:
        case EPERM:
        case EROFS:
            return "the game may no longer write in its data folder";
        case ENOENT:
        case ENOTDIR:
            return "its data folder is gone";
        default:
            return "the disk refused it";
    }
}

// The count is tested first because the ticket stays 0 until a win has been recorded, and asking
// about it then would say nothing about a win.
bool winNotSaved(const engine::KeyValueStore& store) {
    const BWPlayerInfo* profile = BWPlayerInfo::instance();
    return profile->resultsRecorded() > 0 && store.saveState(profile->resultTicket()) == SaveState::Failed;
}

// Tells a failed save once, and saving working again once it does.
void watchSaves(engine::KeyValueStore& store) {
    Watch& state = watch();
    store.checkSaves();
    if (store.failedSaves() != state.failuresSeen) {
        // The count is taken over even when saving already works again. If a failure had been told
        // before, the branch below then reports the recovery on the next frame; a failure that
        // came and went between two frames is not told.
        state.failuresSeen = store.failedSaves();
        if (store.saveFailing()) {
            state.failing = true;
            BWProgressNotice::post(BWProgressNotice::saveFailedMessage(store.lastFailure().error, winNotSaved(store)));
        }
    } else if (state.failing && !store.saveFailing()) {
        state.failing = false;
        BWProgressNotice::post(kSavedAgain);
    }
    const BWPlayerInfo* profile = BWPlayerInfo::instance();
    if (profile->resultsRecorded() != state.resultsSeen) {
        // Taken over before the check, so a win is looked at once, whatever the answer. A notice
        // posted here replaces one posted above in the same frame.
        state.resultsSeen = profile->resultsRecorded();
        // A game played for show (on a scratch store) keeps nothing by design.
        if (!store.isScratch() && store.saveState(profile->resultTicket()) == SaveState::NotSaving) {
            BWProgressNotice::post(kWinNotSaving);
        }
    }
}

engine::Vec2 noticePlace() {
    const engine::Size visible = BWAppSettings::visibleSize();
    return {visible.width / 2, visible.height * (1.0f - kPanelTopMargin)};
}

engine::Node* makePanel(const std::string& text) {
    const engine::Size visible = BWAppSettings::visibleSize();
    const float width = visible.width * kPanelWidthShare;
    // The label comes first: its text wraps at the panel width less the padding on both sides, and
    // the resulting height decides the panel's. With a visible width of 500 the panel is 420 wide
    // and the text wraps at 392.
    auto* label = engine::LabelBMFont::create(text, BWAppSettings::m_fontPath, width - 2 * kPanelPadding,
                                              engine::TextAlignment::Center);
    const engine::Size textSize = label->contentSize();

    auto* panel = engine::Scale9Sprite::create(kPanelPicture, {}, kPanelCentre);
    panel->setPreferredSize({width, textSize.height + 2 * kPanelPadding});
    // Anchored at the middle of its top edge, so a longer text grows downwards and the top margin
    // stays the same.
    panel->setAnchorPoint({0.5f, 1.0f});
    panel->setPosition(noticePlace());
    // keepPanelOn sets the opacity of the panel alone; without this the words would not fade with
    // it.
    panel->setCascadeOpacityEnabled(true);
    // The tag is how the other functions find the panel again; no pointer is kept, as the panel
    // belongs to its screen and may go with it.
    panel->setTag(BWProgressNotice::kTag);
    label->setPosition(width / 2, (textSize.height + 2 * kPanelPadding) / 2);
    panel->addChild(label);
    return panel;
}

engine::Node* runningScreen() {
    engine::Director* director = engine::Director::instanceIfAlive();
    return director ? director->runningScene() : nullptr;
}

// The panel of the notice on `screen`, made there when the screen has none
// (a new screen came while the notice lasts); faded over its last moments.
engine::Node* keepPanelOn(engine::Node* screen) {
    Watch& state = watch();
    engine::Node* panel = screen->getChildByTag(BWProgressNotice::kTag);
    if (state.secondsLeft <= 0 || state.text.empty()) {
        if (panel) {
            panel->removeFromParent();
        }
        state.text.clear();
        return nullptr;
    }
    if (!panel) {
        panel = makePanel(state.text);
        screen->addChild(panel, kOnTop);
    }
    // Stays at 1 until the last 0.6 seconds, then falls evenly: with 0.3 seconds left it is 0.5,
    // an opacity of 127.
    const float fade = std::min(1.0f, state.secondsLeft / kFadeSeconds);
    panel->setOpacity(static_cast<std::uint8_t>(kOpaque * fade));
    return panel;
}

}  // namespace

std::string BWProgressNotice::message(const engine::StoreLoadReport& report, int levelsMended) {
    std::string text = storeMessage(report);
    // Mended levels are mentioned only when the store has nothing to tell, as its message already
    // covers the damage.
    if (levelsMended > 0 && text.empty()) {
        text = "Some level results could not be read.\nThe levels you had reached stay open.";
    }
    return text;
}

std::string BWProgressNotice::message() {
    return message(engine::KeyValueStore::instance().loadReport(), BWPlayerInfo::instance()->levelsMended());
}

std::string BWProgressNotice::saveFailedMessage(int error, bool winLost) {
    return std::string(winLost ? "Your win could not be saved: " : "Your progress could not be saved: ") +
           causeInWords(error) + ".\nThe game tries again at its next save.";
}

void BWProgressNotice::install() {
    Watch& state = watch();
    // Starts from the store's present counts, so earlier failures and wins are not told. If saving
    // is failing already, its recovery still will be. A notice still on screen is dropped by the
    // next update.
    state = Watch{};
    const engine::KeyValueStore& store = engine::KeyValueStore::instance();
    state.failuresSeen = store.failedSaves();
    state.failing = store.saveFailing();
    state.resultsSeen = BWPlayerInfo::instance()->resultsRecorded();
    engine::Director::instance().setFrameHook(&BWProgressNotice::update);
}

void BWProgressNotice::followVisibleSize(engine::Node* screen) {
    if (engine::Node* panel = screen ? screen->getChildByTag(kTag) : nullptr) {
        panel->setPosition(noticePlace());
    }
}

engine::Node* BWProgressNotice::showOn(engine::Node* screen) {
    // Has to come before the post, since it resets the watch and would wipe the text. It also runs
    // when there is nothing to show, so later failures are still noticed.
    install();
    const std::string text = message();
    if (!screen || text.empty()) {
        return nullptr;
    }
    post(text);
    return keepPanelOn(screen);
}

void BWProgressNotice::post(const std::string& text) {
    Watch& state = watch();
    // keepPanelOn never changes the words of a panel it finds, so the old one must go for the new
    // text to appear.
    if (engine::Node* screen = runningScreen()) {
        if (engine::Node* old = screen->getChildByTag(kTag)) {
            old->removeFromParent();  // made again with the new words
        }
    }
    state.text = text;
    // The fade is added on top, so the notice is fully opaque for all of kShowSeconds. An empty
    // text gets no time and so takes down the current notice.
    state.secondsLeft = text.empty() ? 0 : kShowSeconds + kFadeSeconds;
}

std::string BWProgressNotice::shownText() {
    engine::Node* screen = runningScreen();
    return screen && screen->getChildByTag(kTag) ? watch().text : std::string();
}

void BWProgressNotice::update(float dt) {
    watchSaves(engine::KeyValueStore::instance());
    // Time runs down even with no screen to show the notice on, so it can expire unseen.
    watch().secondsLeft -= dt;
    if (engine::Node* screen = runningScreen()) {
        keepPanelOn(screen);
    }
}
