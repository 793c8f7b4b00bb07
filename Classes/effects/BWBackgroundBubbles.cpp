/*
 * Sets up one column of bubbles as a particle system. create draws the particle cap at random, and
 * initWithTotalParticles draws the lift and the emission rate, so columns differ from one another.
 * The scale comes from screenFactor and is read once during init, so a level query installed later
 * changes only the columns made after it.
 */
#include "effects/BWBackgroundBubbles.h"

#include "effects/BWParticleLook.h"

#include <cstdlib>

BWBackgroundBubbles* BWBackgroundBubbles::create(bool fast) {
    auto* system = engine::makeAutoreleased<BWBackgroundBubbles>();
    if (!system->init() || !system->initWithTotalParticles(static_cast<int>(lrand48() % 12), fast)) {
        return nullptr;  // the pool lets it go
    }
    return system;
}

namespace {
bool (*g_levelExists)() = nullptr;
}  // namespace

bool BWBackgroundBubbles::setLevelExistsQuery(bool (*levelExists)()) {
    // Only the pointer is kept; passing null brings back the fixed factor of 2.
    g_levelExists = levelExists;
    return true;
}

float BWBackgroundBubbles::screenFactor() {
    // The menus' bubbles, with no level behind them, keep a fixed factor.
    return g_levelExists && g_levelExists() ? bw_particles::screenFactor() : 2.0f;
}

bool BWBackgroundBubbles::initWithTotalParticles(int totalParticles) {
    return initWithTotalParticles(totalParticles, false);
}

bool BWBackgroundBubbles::initWithTotalParticles(int totalParticles, bool fast) {
    if (!ParticleSystemQuad::initWithTotalParticles(totalParticles)) {
        return false;
    }
    m_fast = fast;
    const float k2 = screenFactor();
    const engine::Size window = bw_particles::windowSize();
    bw_particles::applyPlainLook(*this, fast ? "particleTexture_transparent.png" : "particleTexture.png");
    setDuration(4);
    // Bubbles are not thrown: buoyancy alone lifts them, each column at its own pace.
    const long lift = fast ? 35 + lrand48() % 35 : 25 + lrand48() % 25;
    // The slow kind draws 25 to 49 and the fast kind 35 to 69, so the two ranges overlap. At a
    // factor of 2, a draw of 30 gives a pull of 60.
    setGravity({0, static_cast<float>(lift) * k2});
    setSpeed(0);
    setSpeedVariance(0);
    setAngle(0);
    setAngleVariance(0);
    setPositionVariance({0.05f * window.width, -0.005f * window.height});
    setLife(5);
    setLifeVariance(1);
    if (fast) {
        setStartSize(2 * k2);
        setStartSizeVariance(k2);
    } else {
        setStartSize(3 * k2);
        setStartSizeVariance(2.5f * k2);
    }
    setEndSize(2 * k2);
    const float base = bw_particles::effectsEnabled() ? 3.0f : 2.0f;
    // The cast comes before the division, so the fifths survive: a base of 3 gives 3 to 5.4
    // bubbles a second, a base of 2 gives 2 to 3.6.
    setEmissionRate(base + static_cast<float>(lrand48() % 5) / 5.0f * base);
    setStartColor({1, 1, 1, 1});
    setStartColorVariance(bw_particles::kNoVariance);
    setEndColor(bw_particles::kFadeToClear);
    setEndColorVariance(bw_particles::kFadeVariance);
    return true;
}
