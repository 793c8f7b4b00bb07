#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The linear part of a transform: how it maps directions and lengths.
Vec2 applyLinear(const AffineTransform& t, Vec2 v) {
    return {t.a * v.x + t.c * v.y, t.b * v.x + t.d * v.y};
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

std::uint8_t channel(float value, std::uint8_t inherited) {
    return static_cast<std::uint8_t>(clamp01(value) * static_cast<float>(inherited) + 0.5f);
}
}  // namespace

// ---- random numbers ---------------------------------------------------------------

void ParticleSystemQuad::Random::seed(std::uint32_t seed) {
    m_state = 0;
    next();
    m_state += seed;
    next();
}

std::uint32_t ParticleSystemQuad::Random::next() {
    std::uint64_t old = m_state;
    m_state = old * 6364136223846793005ull + 1442695040888963407ull;
    auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto turn = static_cast<std::uint32_t>(old >> 59u);
    return (shifted >> turn) | (shifted << ((32u - turn) & 31u));
}

// ---- creation and control -----------------------------------------------------------

ParticleSystemQuad::ParticleSystemQuad() {
    m_random.seed(kDefaultSeed);
}

ParticleSystemQuad* ParticleSystemQuad::create(int totalParticles) {
    auto* system = new ParticleSystemQuad();
    if (!system->init() || !system->initWithTotalParticles(totalParticles)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleSystemQuad::initWithTotalParticles(int totalParticles) {
    // No reservation: effects are often given generous caps, and the pool only
    // needs to hold what is alive at once.
    m_totalParticles = std::max(0, totalParticles);
    return true;
}

void ParticleSystemQuad::setTotalParticles(int totalParticles) {
    m_totalParticles = std::max(0, totalParticles);
    if (m_particles.size() > static_cast<std::size_t>(m_totalParticles)) {
        m_particles.erase(m_particles.begin() + m_totalParticles, m_particles.end());
    }
}

float ParticleSystemQuad::emissionRate() const {
    if (m_emissionRateSet) {
        return m_emissionRate;
    }
    // Keeps the pool about full at a steady state.
    return m_life > 0 ? static_cast<float>(m_totalParticles) / m_life : 0.0f;
}

void ParticleSystemQuad::setEmissionRate(float perSecond) {
    m_emissionRate = std::max(0.0f, perSecond);
    m_emissionRateSet = true;
}

void ParticleSystemQuad::stopSystem() {
    m_active = false;
    m_emitCounter = 0;
}

void ParticleSystemQuad::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_particles.clear();  // keeps the pool's capacity for the next run
}

void ParticleSystemQuad::setSeed(std::uint32_t seed) {
    m_random.seed(seed);
}

void ParticleSystemQuad::setTexture(Texture2D* texture) {
    m_texture = texture;
    m_wholeTexture = true;
}

void ParticleSystemQuad::setTexture(Texture2D* texture, Rect rect) {
    m_texture = texture;
    m_textureRect = rect;
    m_wholeTexture = false;
}

void ParticleSystemQuad::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystemQuad::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// ---- simulation ---------------------------------------------------------------------

void ParticleSystemQuad::burst(int count) {
    emit(count);
}

void ParticleSystemQuad::emit(int count) {
    const int room = m_totalParticles - particleCount();
    const int n = std::min(count, room);
    if (n <= 0) {
        return;
    }
    const AffineTransform toWorld = isFree() ? nodeToWorldTransform() : AffineTransform();
    for (int i = 0; i < n; ++i) {
        spawn(toWorld);
    }
}

Color4F ParticleSystemQuad::randomColor(Color4F base, Color4F variance) {
    Color4F c;
    c.r = clamp01(base.r + variance.r * m_random.signedUnit());
    c.g = clamp01(base.g + variance.g * m_random.signedUnit());
    c.b = clamp01(base.b + variance.b * m_random.signedUnit());
    c.a = clamp01(base.a + variance.a * m_random.signedUnit());
    return c;
}

void ParticleSystemQuad::spawn(const AffineTransform& toWorld) {
    Random& r = m_random;
    const float timeToLive = m_life + m_lifeVariance * r.signedUnit();
    if (timeToLive <= 0) {
        return;  // would die before it is ever seen
    }
    Particle p;
    p.timeToLive = timeToLive;

    p.offset = {m_positionVariance.x * r.signedUnit(), m_positionVariance.y * r.signedUnit()};
    const float direction = degreesToRadians(m_angle + m_angleVariance * r.signedUnit());
    const float speed = m_speed + m_speedVariance * r.signedUnit();
    p.velocity = {std::cos(direction) * speed, std::sin(direction) * speed};
    if (isFree()) {
        // From here on the particle belongs to the world, not to the emitter.
        p.anchor = toWorld.apply(m_sourcePosition);
        p.offset = applyLinear(toWorld, p.offset);
        p.velocity = applyLinear(toWorld, p.velocity);
    } else {
        p.anchor = m_sourcePosition;
    }
    p.radialAccel = m_radialAccel + m_radialAccelVariance * r.signedUnit();
    p.tangentialAccel = m_tangentialAccel + m_tangentialAccelVariance * r.signedUnit();

    p.color = randomColor(m_startColor, m_startColorVariance);
    const Color4F end = randomColor(m_endColor, m_endColorVariance);
    const float perSecond = 1.0f / timeToLive;
    p.colorDelta = {(end.r - p.color.r) * perSecond, (end.g - p.color.g) * perSecond, (end.b - p.color.b) * perSecond,
                    (end.a - p.color.a) * perSecond};

    p.size = std::max(0.0f, m_startSize + m_startSizeVariance * r.signedUnit());
    if (m_endSize < 0) {
        p.sizeDelta = 0;
    } else {
        const float endSize = std::max(0.0f, m_endSize + m_endSizeVariance * r.signedUnit());
        p.sizeDelta = (endSize - p.size) * perSecond;
    }

    p.spin = m_startSpin + m_startSpinVariance * r.signedUnit();
    if (m_endSpinSet) {
        const float endSpin = m_endSpin + m_endSpinVariance * r.signedUnit();
        p.spinDelta = (endSpin - p.spin) * perSecond;
    } else {
        p.spinDelta = 0;
    }
    m_particles.push_back(p);
}

void ParticleSystemQuad::update(float dt) {
    if (dt < 0) {
        return;
    }
    // Forces act in the space the particles live in: a free particle feels the
    // emitter's gravity as the emitter is turned and scaled in the world.
    Vec2 gravity = m_gravity;
    float forceScale = 1;
    if (isFree() && !m_particles.empty()) {
        const AffineTransform toWorld = nodeToWorldTransform();
        gravity = applyLinear(toWorld, m_gravity);
        forceScale = std::sqrt(std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c));
    }

    for (std::size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Order does not matter for particles: fill the hole with the last one.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        Vec2 accel = gravity;
        if (p.radialAccel != 0 || p.tangentialAccel != 0) {
            const float distance = p.offset.length();
            if (distance > 1e-6f) {
                const Vec2 radial = p.offset / distance;
                const Vec2 tangential(-radial.y, radial.x);
                accel += (radial * p.radialAccel + tangential * p.tangentialAccel) * forceScale;
            }
        }
        p.velocity += accel * dt;
        p.offset += p.velocity * dt;
        p.color.r += p.colorDelta.r * dt;
        p.color.g += p.colorDelta.g * dt;
        p.color.b += p.colorDelta.b * dt;
        p.color.a += p.colorDelta.a * dt;
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.spin += p.spinDelta * dt;
        ++i;
    }

    if (m_active) {
        // Emit only for the part of the frame that lies within the duration.
        float emitTime = dt;
        if (m_duration >= 0) {
            emitTime = std::clamp(m_duration - m_elapsed, 0.0f, dt);
        }
        const float rate = emissionRate();
        if (rate > 0 && m_totalParticles > 0) {
            // Never owe more than a full pool: a long frame must not queue a flood.
            m_emitCounter = std::min(m_emitCounter + emitTime * rate, static_cast<float>(m_totalParticles) + 1);
            // The small slack absorbs rounding, so that 60 per second at 60 frames a
            // second is one a frame and not now and then none.
            const int owed = static_cast<int>(std::floor(m_emitCounter + 1e-4f));
            m_emitCounter -= static_cast<float>(owed);
            // What does not fit under the cap is dropped rather than saved up.
            emit(owed);
        }
        m_elapsed += dt;
        if (m_duration >= 0 && m_elapsed >= m_duration) {
            stopSystem();
        }
    }

    if (!m_active && m_particles.empty() && m_autoRemoveOnFinish && parent()) {
        // The scheduler holds a reference while it calls us, so removing (and
        // being released by the parent) is safe here; nothing may follow it.
        removeFromParent(true);
        return;
    }
}

// ---- drawing --------------------------------------------------------------------------

void ParticleSystemQuad::draw(Renderer& renderer, const DrawContext& context) {
    if (m_particles.empty()) {
        return;
    }
    // Free particles are kept in world space; bring them into the emitter's
    // space so that the context's transform applies to every particle alike.
    const AffineTransform worldToNode = isFree() ? nodeToWorldTransform().inverted() : AffineTransform();
    const AffineTransform& t = context.transform;

    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
    if (!m_wholeTexture && m_texture && m_texture->pixelsWide() > 0 && m_texture->pixelsHigh() > 0) {
        const float texW = m_texture->contentSize().width;
        const float texH = m_texture->contentSize().height;
        u0 = m_textureRect.minX() / texW;
        u1 = m_textureRect.maxX() / texW;
        vTop = m_textureRect.minY() / texH;
        vBottom = m_textureRect.maxY() / texH;
    }

    Vertex corners[4];
    for (const Particle& p : m_particles) {
        if (p.size <= 0) {
            continue;
        }
        Vec2 centre = p.anchor + p.offset;
        if (isFree()) {
            centre = worldToNode.apply(centre);
        }
        const float half = p.size * 0.5f;
        // Half-edge vectors of the square, turned clockwise by the spin.
        Vec2 alongX(half, 0), alongY(0, half);
        if (p.spin != 0) {
            const float radians = -degreesToRadians(p.spin);
            const float c = std::cos(radians) * half;
            const float s = std::sin(radians) * half;
            alongX = {c, s};
            alongY = {-s, c};
        }
        const Vec2 mid = t.apply(centre);
        const Vec2 x = applyLinear(t, alongX);
        const Vec2 y = applyLinear(t, alongY);
        const Vec2 points[4] = {mid - x - y, mid + x - y, mid + x + y, mid - x + y};
        const float us[4] = {u0, u1, u1, u0};
        const float vs[4] = {vBottom, vBottom, vTop, vTop};
        const std::uint8_t r = channel(p.color.r, context.color.r);
        const std::uint8_t g = channel(p.color.g, context.color.g);
        const std::uint8_t b = channel(p.color.b, context.color.b);
        const std::uint8_t a = channel(p.color.a, context.opacity);
        for (int i = 0; i < 4; ++i) {
            corners[i] = {points[i].x, points[i].y, us[i], vs[i], r, g, b, a};
        }
        renderer.drawQuad(m_texture.get(), m_blend, corners);
    }
}

}  // namespace engine
