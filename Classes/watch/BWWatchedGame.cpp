#include "watch/BWWatchedGame.h"

#include "Services.h"
#include "battle/BWBattleHash.h"
#include "battle/BWLevel.h"
#include "core/BWAppSettings.h"
#include "core/BWRandom.h"
#include "core/BWSceneFlow.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "gui/BWLevelGui.h"
#include "gui/BWWindowParts.h"
#include "progress/BWPlayerInfo.h"
#include "widgets/BWProgressBar.h"
#include "widgets/BWTextButton.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <vector>

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kNormalSteps = 1;
constexpr int kFastSteps = 2;
// The robot plays on a 1280 x 720 scene; the watched game is shown on one
// of the same size (letterboxed into the window), so every place and pace is
// the recorded one.
constexpr engine::Size kRecordedScene{1280, 720};
// The window may change shape while the watch runs: the scene keeps the
// recorded one, letterboxed.
constexpr engine::ScreenShape kRecordedShape{kRecordedScene.width, kRecordedScene.width / kRecordedScene.height,
                                             kRecordedScene.width / kRecordedScene.height};

// Over the whole level and its windows.
constexpr int kOverTheGame = 10000;
// The watch's controls are asked first, then its veil over the battle.
constexpr int kControlsTouchPriority = INT_MIN + 2;
constexpr int kVeilTouchPriority = INT_MIN + 3;

// A row of buttons along the bottom, over the sea floor between the pause
// button and the super weapons, and below every window; sizes are for a
// scene 1280 points wide.
constexpr engine::Size kButtonSize{100, 42};
constexpr float kButtonGap = 10;
constexpr float kButtonsBottomMargin = 32;    // from the bottom edge to the row's middle
constexpr float kButtonsCentreShare = 0.57f;  // of the width
constexpr float kReferenceWidth = 1280;
// The progress along the bottom edge, under the HUD's corner buttons.
constexpr float kProgressHeight = 6;
constexpr float kProgressBottomMargin = 1;
constexpr float kProgressWidthShare = 0.98f;
const engine::Color3B kProgressColour{90, 220, 255};

constexpr const char* kTapMark = "gui/tap_mark.png";
constexpr float kTapMarkStartScale = 0.6f;
constexpr float kTapMarkEndScale = 1.4f;
constexpr float kTapMarkSeconds = 0.6f;
// The robot answers a window the frame after it opens; the watched game
// stands still this long first, so the player sees the window it answers.
// The battle is paused behind any window, so holding changes nothing.
constexpr int kWindowHoldFrames = 45;

constexpr const char* kPauseTitle = "Pause";
constexpr const char* kPlayTitle = "Play";
constexpr const char* kFastTitle = "x2";
constexpr const char* kNormalTitle = "x1";

// What the player had before the watch, and the recorded game's dialog answers.
struct Session {
    bool open = false;
    std::optional<long> seed;
    engine::Size visibleSize;
    std::optional<engine::ScreenShape> screenShape;  // the game's, to be restored
    std::vector<int> answers;
    std::size_t nextAnswer = 0;
};

Session& session() {
    static Session s;
    return s;
}

BWWatchedGame* g_current = nullptr;

void openSession(const BWWatchRecording& recording) {
    Session& s = session();
    // What the player's own game counted so far is written before the store
    // is set aside: the level being left has not saved it yet.
    if (BWLevel::current()) {
        BWPlayerInfo::instance()->saveAchievements(true);
    }
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.beginScratch();
    store.setBool("isEffectsEnabled", recording.effects);
    BWPlayerInfo::ReleaseInstance();
    BWPlayerInfo::loadProfile();

    s.open = true;
    s.answers = recording.answers;
    s.nextAnswer = 0;
    services::begin_showcase([](int) {
        Session& now = session();
        return now.nextAnswer < now.answers.size() ? now.answers[now.nextAnswer++] : 0;
    });
    s.seed = fixedRandomSeed();
    setFixedRandomSeed(recording.seed);
    engine::Director& director = engine::Director::instance();
    s.visibleSize = director.visibleSize();
    s.screenShape = director.screenShape();
    if (s.screenShape) {
        director.setScreenShape(kRecordedShape);
    } else {
        director.setVisibleSize(kRecordedScene);
    }
}

void closeSession() {
    Session& s = session();
    if (!s.open) {
        return;
    }
    s.open = false;
    engine::Director& director = engine::Director::instance();
    director.setFixedClock(std::nullopt);
    director.input().setGate({});
    if (s.screenShape) {
        director.setScreenShape(*s.screenShape);  // the window's shape again
    } else {
        director.setVisibleSize(s.visibleSize);
    }
    setFixedRandomSeed(s.seed);
    services::end_showcase();
    BWPlayerInfo::ReleaseInstance();
    engine::KeyValueStore::instance().endScratch();
    BWPlayerInfo::loadProfile();
}
}  // namespace

namespace {
// The defeat window offers the watch through this.
[[maybe_unused]] const bool kWatchOffered = BWSceneFlow::setWatch(BWWatchedGame::canWatch, BWWatchedGame::scene);
}  // namespace

bool BWWatchedGame::canWatch(int pack, int level) {
    return BWWatchRecording::exists(pack, level, BWAppSettings::instance()->isEffectsEnabled());
}

BWWatchedGame* BWWatchedGame::current() {
    return g_current;
}

engine::Scene* BWWatchedGame::scene(int pack, int level) {
    BWWatchRecording recording;
    std::string error;
    if (!BWWatchRecording::load(pack, level, BWAppSettings::instance()->isEffectsEnabled(), recording, error)) {
        engine::log("%s\n", error.c_str());
        return nullptr;
    }
    openSession(recording);
    engine::Scene* scene = BWLevel::scene(pack, level);
    // The level has seeded the generator with the recorded seed; the rest of
    // the run goes on with the player's own.
    setFixedRandomSeed(session().seed);
    auto* watch = engine::makeAutoreleased<BWWatchedGame>();
    if (!scene || !watch->init() || !watch->initWatch(std::move(recording))) {
        closeSession();
        return nullptr;
    }
    scene->addChild(watch, kOverTheGame);
    // The clock goes in before the scene runs: its very first step must be
    // the recorded one.
    watch->installClockAndGate();
    return scene;
}

BWWatchedGame::~BWWatchedGame() {
    if (g_current == this) {
        g_current = nullptr;
    }
}

bool BWWatchedGame::initWatch(BWWatchRecording recording) {
    m_recording = std::move(recording);
    setContentSize(engine::Director::instance().visibleSize());
    setTouchPriority(kVeilTouchPriority);
    addControls();
    addProgressBar();
    schedule("watch display", [this](float) { refresh(); });
    g_current = this;
    return true;
}

void BWWatchedGame::installClockAndGate() {
    setClock();
    engine::Director::instance().input().setGate(
        [this](engine::InputDispatcher::Event event, std::optional<engine::Key> key) {
            return letThrough(event, key);
        });
}

void BWWatchedGame::onEnter() {
    engine::Node::onEnter();
    setTouchEnabled(true);
}

void BWWatchedGame::onExit() {
    setTouchEnabled(false);
    engine::Node::onExit();
}

void BWWatchedGame::addControls() {
    const engine::Size visible = contentSize();
    const float unit = visible.width / kReferenceWidth;
    const struct {
        const char* title;
        ButtonTag tag;
    } row[] = {{kPauseTitle, TagPause}, {kFastTitle, TagSpeed}, {"Try it", TagTryIt}, {"Close", TagClose}};
    const float count = static_cast<float>(std::size(row));
    const float step = (kButtonSize.width + kButtonGap) * unit;
    float x = kButtonsCentreShare * visible.width - (count - 1) * step / 2;
    for (const auto& spec : row) {
        BWTextButton* button =
            BWWindowParts::textButton(spec.title, kButtonSize.width, kButtonSize.height, spec.tag,
                                      [this](engine::Node* sender, engine::ControlEvent) { buttonPressed(sender); });
        if (!button) {
            continue;
        }
        button->setScale(unit);
        button->setPosition(x, kButtonsBottomMargin * unit);
        button->setTouchPriority(kControlsTouchPriority);
        addChild(button);
        m_buttons[spec.tag] = button;
        x += step;
    }
}

void BWWatchedGame::addProgressBar() {
    const engine::Size visible = contentSize();
    m_progressBar =
        BWProgressBar::create(kProgressWidthShare * visible.width, kProgressHeight, BWProgressBar::BorderThin);
    if (!m_progressBar) {
        return;
    }
    m_progressBar->setPosition((1 - kProgressWidthShare) / 2 * visible.width, kProgressBottomMargin);
    m_progressBar->setValueBarColor(kProgressColour);
    m_progressBar->setValue(0);
    addChild(m_progressBar);
}

void BWWatchedGame::buttonPressed(engine::Node* sender) {
    switch (sender ? sender->tag() : -1) {
        case TagPause:
            togglePause();
            break;
        case TagSpeed:
            toggleSpeed();
            break;
        case TagTryIt:
            leave(Exit::TryIt);
            break;
        case TagClose:
            leave(Exit::LevelSelection);
            break;
        default:
            break;
    }
}

bool BWWatchedGame::onTouchBegan(engine::Touch&) {
    // The player's fingers stop here; the recorded ones go through to the game.
    return !m_injecting;
}

bool BWWatchedGame::letThrough(engine::InputDispatcher::Event event, std::optional<engine::Key> key) {
    if (m_injecting) {
        return true;
    }
    using Event = engine::InputDispatcher::Event;
    if (event == Event::BackKey) {
        leave(Exit::LevelSelection);
    } else if (event == Event::KeyDown && key == engine::Key::Space) {
        togglePause();
    } else if (event == Event::KeyDown && (key == engine::Key::F || key == engine::Key::Tab)) {
        toggleSpeed();
    } else if (event == Event::KeyDown && key == engine::Key::Return) {
        leave(Exit::TryIt);
    }
    return false;
}

void BWWatchedGame::setClock() {
    engine::Director::FixedClock clock;
    clock.dt = kFrameTime;
    clock.stepsPerFrame = m_paused ? 0 : m_fast ? kFastSteps : kNormalSteps;
    clock.beforeEachStep = [this] { return beforeStep(); };
    engine::Director::instance().setFixedClock(clock);
}

void BWWatchedGame::togglePause() {
    m_paused = !m_paused;
    setClock();
    refresh();
}

void BWWatchedGame::toggleSpeed() {
    m_fast = !m_fast;
    setClock();
    refresh();
}

void BWWatchedGame::leave(Exit exit) {
    if (m_left) {
        return;
    }
    m_left = true;
    const int pack = m_recording.pack;
    const int level = m_recording.level;
    closeSession();
    engine::Scene* next = exit == Exit::TryIt ? BWLevel::scene(pack, level) : BWSceneFlow::levelSelection();
    if (next) {
        engine::Director::instance().replaceScene(next);
    }
}

float BWWatchedGame::progress() const {
    const BWLevel* level = BWLevel::current();
    if (!level || m_recording.frames == 0) {
        return 0;
    }
    return std::min(1.0f, static_cast<float>(level->framesPlayed()) / static_cast<float>(m_recording.frames));
}

void BWWatchedGame::refresh() {
    if (m_progressBar) {
        m_progressBar->setValue(progress());
    }
    if (BWTextButton* pause = m_buttons[TagPause]) {
        pause->title()->setString(m_paused ? kPlayTitle : kPauseTitle);
    }
    if (BWTextButton* speed = m_buttons[TagSpeed]) {
        speed->title()->setString(m_fast ? kNormalTitle : kFastTitle);
    }
}

bool BWWatchedGame::beforeStep() {
    BWLevel* level = BWLevel::current();
    if (!level || m_left) {
        return true;
    }
    const std::uint64_t frame = level->framesPlayed();
    if (frame == m_recording.frames && m_hashAtTheEnd.empty()) {
        m_hashAtTheEnd = battleHashText(*level);
    }
    if (holdsForTheWindow(*level, frame)) {
        return false;
    }
    // Dialog answers come the way they came in the recorded game: at the
    // start of the frame after the dialog.
    services::pump();
    while (m_nextInput < m_recording.inputs.size() && m_recording.inputs[m_nextInput].frame <= frame) {
        play(m_recording.inputs[m_nextInput++]);
    }
    return true;
}

bool BWWatchedGame::holdsForTheWindow(const BWLevel& level, std::uint64_t frame) {
    if (m_holdFrames > 0) {
        --m_holdFrames;
        return true;
    }
    const bool inputNow = m_nextInput < m_recording.inputs.size() && m_recording.inputs[m_nextInput].frame <= frame;
    const bool windowOpen = level.gui() && level.gui()->currentWindow();
    if (inputNow && windowOpen && m_heldBefore != m_nextInput + 1) {
        m_heldBefore = m_nextInput + 1;
        m_holdFrames = kWindowHoldFrames - 1;
        return true;
    }
    return false;
}

void BWWatchedGame::play(const engine::ScriptedInput& input) {
    using Kind = engine::ScriptedInput::Kind;
    if (input.kind == Kind::Down || input.kind == Kind::Tap) {
        markTap(input.location);
    }
    m_injecting = true;
    engine::applyScriptedInput(input, nullptr);
    m_injecting = false;
}

void BWWatchedGame::markTap(engine::Vec2 at) {
    engine::Sprite* mark = engine::Sprite::create(kTapMark);
    if (!mark) {
        return;
    }
    mark->setPosition(at);
    mark->setScale(kTapMarkStartScale);
    addChild(mark);
    mark->runAction(
        engine::Sequence::create({engine::Spawn::create({engine::ScaleTo::create(kTapMarkSeconds, kTapMarkEndScale),
                                                         engine::FadeOut::create(kTapMarkSeconds)}),
                                  engine::RemoveSelf::create()}));
}

nlohmann::ordered_json BWWatchedGame::withWatchState(const nlohmann::ordered_json& levelState) {
    const BWWatchedGame* watch = current();
    if (!watch || !levelState.is_object()) {
        return levelState;
    }
    // The watch comes first, then the level it shows.
    nlohmann::ordered_json state = {{"watch",
                                     {{"pack", watch->m_recording.pack},
                                      {"level", watch->m_recording.level},
                                      {"paused", watch->m_paused},
                                      {"fast", watch->m_fast},
                                      {"progress", watch->progress()},
                                      {"inputs_played", watch->m_nextInput},
                                      {"recorded_hash", watch->m_recording.hash},
                                      {"hash_at_the_end", watch->m_hashAtTheEnd}}}};
    state.update(levelState);
    return state;
}
