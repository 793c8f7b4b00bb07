// What the next wave brings: a small panel with the next wave's ships by kind
// (their pictures and counts) and the number of waves left. A child of the
// level's HUD; it shows while the mouse rests on the next-wave button, or
// while Space is held on it, and goes when the wave starts. Touch play never
// shows it: a finger leaves no pointer behind.
//
// It stands in the strip along the bottom of the screen, below the turret
// row, where no ship ever flies.
#pragma once

#include "engine/Node.h"
#include "engine/Ref.h"

#include <utility>
#include <vector>

class BWLevel;
class BWLevelGui;
class BWEnemyWave;

class BWNextWavePreview : public engine::Node {
public:
    /// In the HUD: over its buttons, under any open window.
    static constexpr int kDrawOrder = 5;

    /// Made by the HUD, which it watches while both run, for the HUD's level.
    static BWNextWavePreview* create(BWLevel& level, BWLevelGui* gui);

    /// The kinds of a wave with their counts, in the order they first come.
    static std::vector<std::pair<int, int>> shipsByKind(const BWEnemyWave& wave);
    /// The picture of a kind's hull (its top third is the ship at rest).
    static const char* hullPicture(int kind);

    /// The wave the panel shows, counted from 0; -1 when it is hidden.
    int shownWave() const { return isVisible() ? m_builtFor : -1; }

private:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    explicit BWNextWavePreview(BWLevel& level) : m_level(level) {}

    void refresh(float);
    /// The wave to show now, or -1 when the panel must be hidden.
    int waveToShow() const;
    void build(int wave);

    BWLevel& m_level;
    BWLevelGui* m_gui = nullptr;  // the parent
    int m_builtFor = -1;
};
