// A scene that shows what the engine draws: pictures, a nine-slice panel,
// text, a button, a menu, particles and running actions. The program starts
// in it until the game's own scenes take over.
#pragma once

#include "engine/Scene.h"

class EngineDemo : public engine::Layer {
public:
    static engine::Scene* scene();
    bool init() override;

private:
    void addBackdrop();
    void addShips();
    void addPanel();
    void addButtonAndMenu();
    void addEffects();

    int m_presses = 0;
};
