// The survival generator: instead of waves, single enemies one after
// another, sooner and tougher the longer the base holds. It counts the whole
// seconds survived on the HUD's timer, passes the whole minutes to the
// achievements, and rates each kind by its difficulty points to pick the
// next one.
//
// A child of the survival level, which starts it from the next-wave button
// and calls update() from its battle loop with the speed-scaled frame time,
// only while the battle runs.
#pragma once

#include "enemies/BWEnemy.h"
#include "engine/LabelBMFont.h"
#include "engine/Node.h"

#include <string>

class BWLevel;

class BWFreeModeManager : public engine::Node {
public:
    /// Difficulty points per unit of difficulty.
    static constexpr float _difficultyKoef = 7.0f;
    /// Difficulty gained with every second survived.
    static constexpr float kDifficultyPerSecond = 0.0065f;
    /// Score points per second survived.
    static constexpr int kScorePerSecond = 7;

    /// A generator for the level that is to be its parent, not started; its
    /// timer, on the level's HUD, shows "00:00". Null when the level has no HUD.
    static BWFreeModeManager* create(BWLevel& level);

    /// The first press of the next-wave button: the first ship enters at once.
    void start();
    /// One frame of battle time (already multiplied by the game speed).
    void update(float dt) override;
    /// One whole second survived.
    void onTick();
    /// Draws the delay and the kind of the next release.
    void prepareNextEnemy();
    /// A kind whose points lie between half the points and the points, or
    /// kind 0 when none does.
    BWEnemy::Type getNextEnemyByDifficulty(int points);
    void pause();
    void resume();

    /// "mm:ss", the minutes with as many digits as they need ("100:00").
    static std::string timerText(int seconds);
    /// What a survival game of that many seconds scores.
    static int scoreFor(int seconds) { return seconds * kScorePerSecond; }
    /// Keeps the score of the seconds survived as the record when it beats
    /// the stored one; returns that score.
    int saveRecord() const;

    bool isRunning() const { return m_running; }
    int seconds() const { return m_seconds; }
    float difficulty() const { return m_difficulty; }
    float nextEnemyDelay() const { return m_nextEnemyDelay; }
    BWEnemy::Type nextEnemy() const { return m_nextEnemy; }
    engine::LabelBMFont* timerLabel() const { return m_timerLabel; }

private:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    explicit BWFreeModeManager(BWLevel& level) : m_level(level) {}
    bool init() override;

    BWLevel& m_level;  // the parent, which outlives its children
    bool m_running = false;
    float m_difficulty = 1.0f;
    int m_seconds = 0;
    float m_tickTime = 0;
    engine::LabelBMFont* m_timerLabel = nullptr;  // the HUD's child
    float m_nextEnemyDelay = 0;
    BWEnemy::Type m_nextEnemy = BWEnemy::Assault1;
};
