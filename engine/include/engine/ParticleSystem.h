// A quad particle emitter in gravity mode: bubbles, sparks, splashes, trails.
//
// The system owns its live particles in one contiguous pool that grows only as
// far as the number of particles alive at once; the total is a cap, never an
// up-front allocation. It retains its texture. It simulates in its per-frame
// update, scheduled while it runs, so it pauses with its node like everything
// else, and draws one quad per live particle.
//
// Position types: Free particles live in world space once born, so they stay
// where they were left when the emitter (or any of its ancestors) moves, like a
// trail of bubbles behind a moving ship. Relative and Grouped particles live in
// the emitter's own space and move, turn and scale with it; the two behave the
// same and both names are accepted.
//
// Randomness comes from a generator owned by the system with a fixed default
// seed, so a given seed and the same frames always give the same particles.
#pragma once

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

#include <cstdint>
#include <vector>

namespace engine {

class ParticleSystemQuad : public Node {
public:
    /// A duration that never runs out: the system emits until stopped.
    static constexpr float kDurationInfinity = -1;
    /// As the end size: particles keep their start size for their whole life.
    static constexpr float kStartSizeEqualToEndSize = -1;
    static constexpr std::uint32_t kDefaultSeed = 0x2f6b1a93u;

    enum class PositionType { Free, Relative, Grouped };

    /// At most `totalParticles` alive at once (negative counts as 0).
    static ParticleSystemQuad* create(int totalParticles);
    bool initWithTotalParticles(int totalParticles);

    // ---- life of the emitter -------------------------------------------------
    /// Seconds of emission after a start or reset, or kDurationInfinity.
    float duration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds; }
    /// Stops emitting; particles already alive finish their lives.
    void stopSystem();
    /// Kills every particle and starts emitting again from time zero.
    void resetSystem();
    /// Still emitting (the duration has not run out and it was not stopped).
    bool isActive() const { return m_active; }
    /// Once it has stopped emitting and its last particle has died, the
    /// system removes itself from its parent (with cleanup).
    void setAutoRemoveOnFinish(bool autoRemove) { m_autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }

    /// Emits up to `count` particles at once (explosions, splashes); the cap
    /// still holds and the emitter need not be active.
    void burst(int count);

    // ---- counts and memory ----------------------------------------------------
    int totalParticles() const { return m_totalParticles; }
    /// Lowering the cap below the live count drops the excess particles.
    void setTotalParticles(int totalParticles);
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    bool isFull() const { return particleCount() >= m_totalParticles; }
    /// How many particles the pool has room for without growing.
    std::size_t poolCapacity() const { return m_particles.capacity(); }

    /// Particles per second. Until it is set, total / life (0 when life is 0).
    float emissionRate() const;
    void setEmissionRate(float perSecond);

    // ---- where and how particles start ----------------------------------------
    PositionType positionType() const { return m_positionType; }
    void setPositionType(PositionType type) { m_positionType = type; }
    /// Where particles are born, in the emitter's space, give or take the
    /// variance on each axis.
    Vec2 sourcePosition() const { return m_sourcePosition; }
    void setSourcePosition(Vec2 position) { m_sourcePosition = position; }
    Vec2 positionVariance() const { return m_positionVariance; }
    void setPositionVariance(Vec2 variance) { m_positionVariance = variance; }

    /// Direction of launch in degrees: 0 is right, 90 is up, counter-clockwise.
    float angle() const { return m_angle; }
    void setAngle(float degrees) { m_angle = degrees; }
    float angleVariance() const { return m_angleVariance; }
    void setAngleVariance(float degrees) { m_angleVariance = degrees; }
    /// Launch speed in points per second.
    float speed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    float speedVariance() const { return m_speedVariance; }
    void setSpeedVariance(float variance) { m_speedVariance = variance; }

    /// Life of a particle in seconds.
    float life() const { return m_life; }
    void setLife(float seconds) { m_life = seconds; }
    float lifeVariance() const { return m_lifeVariance; }
    void setLifeVariance(float seconds) { m_lifeVariance = seconds; }

    // ---- forces (points per second squared) ----------------------------------
    Vec2 gravity() const { return m_gravity; }
    void setGravity(Vec2 gravity) { m_gravity = gravity; }
    /// Acceleration away from the particle's birth point (negative pulls in).
    float radialAccel() const { return m_radialAccel; }
    void setRadialAccel(float accel) { m_radialAccel = accel; }
    float radialAccelVariance() const { return m_radialAccelVariance; }
    void setRadialAccelVariance(float variance) { m_radialAccelVariance = variance; }
    /// Acceleration around the birth point, counter-clockwise when positive.
    float tangentialAccel() const { return m_tangentialAccel; }
    void setTangentialAccel(float accel) { m_tangentialAccel = accel; }
    float tangentialAccelVariance() const { return m_tangentialAccelVariance; }
    void setTangentialAccelVariance(float variance) { m_tangentialAccelVariance = variance; }

    // ---- looks over a particle's life -----------------------------------------
    /// Edge length of the particle's square in points.
    float startSize() const { return m_startSize; }
    void setStartSize(float size) { m_startSize = size; }
    float startSizeVariance() const { return m_startSizeVariance; }
    void setStartSizeVariance(float variance) { m_startSizeVariance = variance; }
    /// kStartSizeEqualToEndSize (or any negative size) keeps the start size.
    float endSize() const { return m_endSize; }
    void setEndSize(float size) { m_endSize = size; }
    float endSizeVariance() const { return m_endSizeVariance; }
    void setEndSizeVariance(float variance) { m_endSizeVariance = variance; }

    /// Turn of the particle's square in degrees, clockwise like a node's.
    float startSpin() const { return m_startSpin; }
    void setStartSpin(float degrees) { m_startSpin = degrees; }
    float startSpinVariance() const { return m_startSpinVariance; }
    void setStartSpinVariance(float degrees) { m_startSpinVariance = degrees; }
    /// Until an end spin is set, particles keep their start spin all their life.
    float endSpin() const { return m_endSpinSet ? m_endSpin : m_startSpin; }
    void setEndSpin(float degrees) {
        m_endSpin = degrees;
        m_endSpinSet = true;
    }
    float endSpinVariance() const { return m_endSpinVariance; }
    void setEndSpinVariance(float degrees) { m_endSpinVariance = degrees; }

    /// Channels 0 to 1; each variance is added to its colour times a random
    /// number in -1..1, channel by channel, and the result clamped.
    Color4F startColor() const { return m_startColor; }
    void setStartColor(Color4F color) { m_startColor = color; }
    Color4F startColorVariance() const { return m_startColorVariance; }
    void setStartColorVariance(Color4F variance) { m_startColorVariance = variance; }
    Color4F endColor() const { return m_endColor; }
    void setEndColor(Color4F color) { m_endColor = color; }
    Color4F endColorVariance() const { return m_endColorVariance; }
    void setEndColorVariance(Color4F variance) { m_endColorVariance = variance; }

    // ---- drawing ----------------------------------------------------------------
    /// Each particle shows the whole texture; null draws plain colour squares.
    Texture2D* texture() const { return m_texture.get(); }
    void setTexture(Texture2D* texture);
    /// Shows a part of the texture instead (texture points, origin top left).
    void setTexture(Texture2D* texture, Rect rect);
    void setBlendAdditive(bool additive) { m_blend = additive ? BlendMode::Additive : BlendMode::Alpha; }
    bool isBlendAdditive() const { return m_blend == BlendMode::Additive; }
    BlendMode blendMode() const { return m_blend; }
    void setBlendMode(BlendMode blend) { m_blend = blend; }

    /// Restarts the random sequence; particles born from now on follow it.
    void setSeed(std::uint32_t seed);

    void onEnter() override;
    void onExit() override;
    /// Ages and moves the particles, then emits. May remove the system from
    /// its parent as its very last step (auto-remove).
    void update(float dt) override;
    void draw(Renderer& renderer, const DrawContext& context) override;

protected:
    ParticleSystemQuad();

private:
    // Plain data so the pool stays one cheap contiguous block.
    struct Particle {
        Vec2 anchor;    // the birth point (world space when Free, else the emitter's space)
        Vec2 offset;    // from the anchor, in the same space
        Vec2 velocity;  // same space
        float radialAccel;
        float tangentialAccel;
        Color4F color;
        Color4F colorDelta;  // per second
        float size;
        float sizeDelta;
        float spin;
        float spinDelta;
        float timeToLive;
    };

    // PCG32: small state, good spread, the same numbers on every platform.
    class Random {
    public:
        void seed(std::uint32_t seed);
        std::uint32_t next();
        /// Uniform in [0, 1).
        float unit() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
        /// Uniform in [-1, 1).
        float signedUnit() { return unit() * 2.0f - 1.0f; }

    private:
        std::uint64_t m_state = 0;
    };

    bool isFree() const { return m_positionType == PositionType::Free; }
    void emit(int count);
    void spawn(const AffineTransform& toWorld);
    Color4F randomColor(Color4F base, Color4F variance);

    std::vector<Particle> m_particles;
    int m_totalParticles = 0;
    Random m_random;

    float m_duration = kDurationInfinity;
    float m_elapsed = 0;
    float m_emitCounter = 0;  // particles owed to the emission rate, fractional
    float m_emissionRate = 0;
    bool m_emissionRateSet = false;
    bool m_active = true;
    bool m_autoRemoveOnFinish = false;

    PositionType m_positionType = PositionType::Free;
    Vec2 m_sourcePosition;
    Vec2 m_positionVariance;
    float m_angle = 90;
    float m_angleVariance = 0;
    float m_speed = 0;
    float m_speedVariance = 0;
    float m_life = 1;
    float m_lifeVariance = 0;

    Vec2 m_gravity;
    float m_radialAccel = 0;
    float m_radialAccelVariance = 0;
    float m_tangentialAccel = 0;
    float m_tangentialAccelVariance = 0;

    float m_startSize = 8;
    float m_startSizeVariance = 0;
    float m_endSize = kStartSizeEqualToEndSize;
    float m_endSizeVariance = 0;
    float m_startSpin = 0;
    float m_startSpinVariance = 0;
    float m_endSpin = 0;
    float m_endSpinVariance = 0;
    bool m_endSpinSet = false;

    Color4F m_startColor;
    Color4F m_startColorVariance{0, 0, 0, 0};
    Color4F m_endColor;
    Color4F m_endColorVariance{0, 0, 0, 0};

    RefPtr<Texture2D> m_texture;
    Rect m_textureRect;
    bool m_wholeTexture = true;
    BlendMode m_blend = BlendMode::Alpha;
};

}  // namespace engine
