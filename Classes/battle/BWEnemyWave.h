// One wave of a level: its subwaves, launched one after another. The level's
// description holds its waves as plain data; every play's wave manager builds
// its own live waves from it, so nothing a play leaves pending or paused
// reaches the next. While it runs it is a child of the level scene, so its timed steps
// follow the level's pauses.
#pragma once

#include "engine/Node.h"
#include "engine/RefArray.h"

class BWEnemySubwave;
class BWLevel;

class BWEnemyWave : public engine::Node {
public:
    /// A wave of the level's, which its subwaves release their ships into.
    static BWEnemyWave* create(BWLevel& level);
    ~BWEnemyWave() override;

    void addSubwave(BWEnemySubwave* subwave);
    /// Back to the first subwave, with nothing pending (subwaves reset when they become current).
    void reset();
    void prepareNextSubwave();
    void launchNextSubwave();
    void onSubwaveComplete();

    int enemiesTotal() const;
    /// Enemies not released yet, plus the current subwave's pending steps.
    int nEnemiesInQueue() const;
    void pause();
    void resume();
    BWLevel& level() const { return m_level; }

    int m_nextSubwave = 0;
    BWEnemySubwave* m_currentSubwave = nullptr;
    engine::RefArray<BWEnemySubwave>* m_subwaves = nullptr;  // one reference, owned

private:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    explicit BWEnemyWave(BWLevel& level) : m_level(level) {}

    BWLevel& m_level;  // the wave is the level's, a child of it while it runs
};
