// A short-lived column of bubbles rising from the sea floor behind menus and
// battles. The animated background makes one every half second or so, hangs
// it on a background node and takes it away again after a few seconds; the
// fast kind rises quicker with smaller, fainter bubbles.
//
// Forces and sizes follow the level's screen factor while a level runs and a
// fixed factor of 2 elsewhere (menus are laid out for a large screen).
#pragma once

#include "engine/ParticleSystem.h"

class BWBackgroundBubbles : public engine::ParticleSystemQuad {
public:
    /// A column of a random 0 to 11 bubbles; `fast` picks the quick, faint kind.
    static BWBackgroundBubbles* create(bool fast);
    /// The slow kind.
    bool initWithTotalParticles(int totalParticles);
    bool initWithTotalParticles(int totalParticles, bool fast);

    bool isFast() const { return m_fast; }

    /// What forces and sizes scale with: the level's factor (visible width
    /// over 480) while a level exists, else 2.
    static float screenFactor();
    /// The battle says how to tell whether a level exists (the effects sit
    /// below it); until it does, none does.
    static bool setLevelExistsQuery(bool (*levelExists)());

protected:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWBackgroundBubbles() = default;

private:
    bool m_fast = false;
};
