// "Watch how": a level's recorded winning game, played in the real level
// scene for the player to watch. It is drawn and paced like a game (frames
// of 1/60 s, or two at double speed), every tap the robot made is marked
// where it lands, and the player can pause it, speed it up, and leave at any
// moment to the level selection or straight into the level to try it.
//
// The watched game runs on a profile of its own (the robot played on a fresh
// one): the store is switched to scratch while it runs and the services hear
// nothing of it, so no star, score, achievement, stock or count changes. The
// player's fingers and keys are kept off the battle; only the watch's own
// controls take them.
//
// A BWWatchedGame is the overlay node on top of the watched level's scene;
// the scene owns it. One watch runs at a time.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include "engine/InputDispatcher.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "watch/BWWatchRecording.h"

#include <optional>
#include <string>

class BWLevel;
class BWProgressBar;
class BWTextButton;

class BWWatchedGame : public engine::Node {
public:
    enum ButtonTag : int { TagPause = 0, TagSpeed = 1, TagTryIt = 2, TagClose = 3 };
    enum class Exit { LevelSelection, TryIt };

    /// The watch view of a level, or null (after a message naming what is
    /// missing) when the game ships no recording for it.
    static engine::Scene* scene(int pack, int level);
    /// Whether a level can be watched with the player's effects switch.
    static bool canWatch(int pack, int level);
    /// The watch on the screen, if any.
    static BWWatchedGame* current();

    void togglePause();
    void toggleSpeed();
    /// Ends the watch: everything the player had is back, and the level
    /// selection or the level itself follows.
    void leave(Exit exit);

    bool isPaused() const { return m_paused; }
    bool isFast() const { return m_fast; }
    /// How far the recorded game has come, 0 to 1.
    float progress() const;
    BWTextButton* button(ButtonTag tag) const { return m_buttons[tag]; }
    const BWWatchRecording& recording() const { return m_recording; }
    /// The battle's hash when the recorded game reached its end (empty before).
    const std::string& hashAtTheEnd() const { return m_hashAtTheEnd; }
    /// `levelState` (a JSON object) with the watch's own state added.
    static nlohmann::ordered_json withWatchState(const nlohmann::ordered_json& levelState);

    bool onTouchBegan(engine::Touch& touch) override;
    void onEnter() override;
    void onExit() override;
    ~BWWatchedGame() override;

private:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWWatchedGame() = default;

    bool initWatch(BWWatchRecording recording);
    void addControls();
    void addProgressBar();
    /// Plays the inputs of the frame about to be stepped; false holds it.
    bool beforeStep();
    bool holdsForTheWindow(const BWLevel& level, std::uint64_t frame);
    void play(const engine::ScriptedInput& input);
    void markTap(engine::Vec2 at);
    bool letThrough(engine::InputDispatcher::Event event, std::optional<engine::Key> key);
    void setClock();
    void installClockAndGate();
    void refresh();
    void buttonPressed(engine::Node* sender);

    BWWatchRecording m_recording;
    std::size_t m_nextInput = 0;
    int m_holdFrames = 0;
    std::size_t m_heldBefore = 0;  // one more than the input last held for
    bool m_injecting = false;
    bool m_paused = false;
    bool m_fast = false;
    bool m_left = false;
    std::string m_hashAtTheEnd;
    BWTextButton* m_buttons[4] = {};
    BWProgressBar* m_progressBar = nullptr;
};
