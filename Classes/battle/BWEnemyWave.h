// One wave of a level: its subwaves, launched one after another. Built once
// with the level's description and reused by every play; while it runs it
// is a child of the level scene, so its timed steps follow the level's pauses.
#pragma once

#include "engine/Node.h"
#include "engine/RefArray.h"

class BWEnemySubwave;

class BWEnemyWave : public engine::Node {
public:
    static BWEnemyWave* create();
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

    int m_nextSubwave = 0;
    BWEnemySubwave* m_currentSubwave = nullptr;
    engine::RefArray<BWEnemySubwave>* m_subwaves = nullptr;  // one reference, owned

private:
    BWEnemyWave() = default;
};
