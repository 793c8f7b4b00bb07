// Starts a campaign level's waves one at a time, when the player asks, and
// tells the level what is still to come. Owned by the level scene, which
// hands itself to the manager and, through it, to every wave.
#pragma once

#include "battle/BWEnemyWave.h"
#include "engine/RefArray.h"
#include "levels/BWCampaignData.h"

#include <vector>

class BWLevel;

class BWWaveManager {
public:
    /// The running wave becomes a child of the level scene, so that its
    /// timed steps follow the level's pauses.
    explicit BWWaveManager(BWLevel& level) : m_level(level) {}
    ~BWWaveManager();
    BWWaveManager(const BWWaveManager&) = delete;
    BWWaveManager& operator=(const BWWaveManager&) = delete;

    /// Only the first call counts. The manager builds its own live waves
    /// from the level's plain description, so a level played again behaves
    /// as its first play.
    void start(const std::vector<BWWaveData>& waves);
    /// The caller makes sure a wave is left (the level shows its button only then).
    void startNextWave();
    int enemiesTotal() const;
    int nEnemiesInQueue() const;
    void pause();
    void resume();
    int wavesTotal() const { return m_waves ? static_cast<int>(m_waves->count()) : 0; }

    engine::RefArray<BWEnemyWave>* m_waves = nullptr;  // this play's own waves, one reference
    int m_nextWave = 0;
    int m_state = 1;  // 1 not started, 2 started
    BWEnemyWave* m_currentWave = nullptr;

private:
    BWLevel& m_level;
};
