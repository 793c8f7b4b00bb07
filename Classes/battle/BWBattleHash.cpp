/*
 * Reduces a battle to one 64-bit number by feeding its figures, group by group, into a running
 * hash. Every value depends on all those before it, so the order of the groups and of the calls
 * within them is part of the result: moving, adding or dropping one changes the number and breaks
 * comparison with hashes recorded earlier. The battle is only read.
 */
#include "battle/BWBattleHash.h"

#include "battle/BWBase.h"
#include "battle/BWFreeModeManager.h"
#include "battle/BWLevel.h"
#include "battle/BWWaveManager.h"
#include "progress/BWPlayerInfo.h"
#include "projectiles/BWProjectile.h"
#include "projectiles/BWProjectilesManager.h"

#include <box2d/box2d.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

// FNV-1a over the exact bits of every figure: a replay must agree to the
// last bit, not to a rounded print.
class Fingerprint {
public:
    void add(std::uint64_t value) {
        // Takes the lowest byte first by shifting, so the result does not depend on the machine's
        // byte order. The multiplication wraps at 64 bits by design.
        for (int i = 0; i < 8; ++i) {
            m_hash ^= (value >> (8 * i)) & 0xffu;
            m_hash *= kPrime;
        }
    }
    // Widened with its sign, so -1 enters as eight bytes of 0xff.
    void add(int value) { add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }
    void add(float value) {
        std::uint32_t bits = 0;
        // Copies the bits unchanged, so 0.0 and -0.0 count as different. A float and a double of
        // equal value also differ, so changing a figure's type changes the hash.
        std::memcpy(&bits, &value, sizeof bits);
        add(static_cast<std::uint64_t>(bits));
    }
    void add(double value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        add(bits);
    }
    void add(engine::Vec2 point) {
        add(point.x);
        add(point.y);
    }
    std::uint64_t value() const { return m_hash; }

private:
    static constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t m_hash = 14695981039346656037ull;
};

void addShips(const BWLevel& level, Fingerprint& print) {
    // The count goes in ahead of the ships, which follow in list order: the same ships in another
    // order give another number.
    print.add(static_cast<int>(level.enemies()->count()));
    for (const auto& enemy : *level.enemies()) {
        print.add(static_cast<int>(enemy->type()));
        print.add(enemy->position());
        print.add(enemy->health());
    }
}

void addProjectiles(const BWLevel& level, Fingerprint& print) {
    const BWProjectilesManager* shots = level.projectilesManager();
    if (!shots || !shots->layer()) {
        // Adds nothing at all here, not even a zero.
        return;
    }
    print.add(shots->minesOnField());
    print.add(static_cast<int>(shots->launchQueue().size()));
    for (const auto& child : shots->layer()->children()) {
        // The layer may hold other nodes; only projectiles count.
        if (const auto* projectile = dynamic_cast<const BWProjectile*>(child.get())) {
            print.add(static_cast<int>(projectile->type()));
            print.add(projectile->position());
            print.add(projectile->rotation());
        }
    }
}

void addBodies(const BWLevel& level, Fingerprint& print) {
    const b2World* world = level.world();
    if (!world) {
        return;
    }
    print.add(world->GetBodyCount());
    // Box2D puts new bodies at the head of its list, so the order of creation also shapes the
    // hash.
    for (const b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        const b2Vec2 where = body->GetPosition();
        const b2Vec2 velocity = body->GetLinearVelocity();
        print.add(where.x);
        print.add(where.y);
        print.add(body->GetAngle());
        print.add(velocity.x);
        print.add(velocity.y);
    }
}

void addCounters(const BWLevel& level, Fingerprint& print) {
    // These stocks come from the shared player profile, not the level, so two runs agree only if
    // the profile matches too.
    const BWPlayerInfo* profile = BWPlayerInfo::instance();
    print.add(profile->moneyTotal());
    print.add(profile->meteors());
    print.add(profile->mines());
    print.add(profile->healths());
    // A missing base enters as 0, the same as a destroyed one.
    print.add(level.base() ? level.base()->m_hp : 0.0f);
    print.add(level.getWaveNum());
    print.add(level.waveManager() ? level.waveManager()->nEnemiesInQueue() : 0);
    print.add(level.killed());
    print.add(level.freeSlots());
    print.add(level.speed());
    print.add(static_cast<int>(level.turrets()->count()));
    for (const auto& turret : *level.turrets()) {
        print.add(static_cast<int>(turret->type()));
        print.add(turret->level());
        print.add(turret->position());
    }
    // Only a battle with this manager adds these two figures.
    if (const BWFreeModeManager* survival = level.freeModeManager()) {
        print.add(survival->seconds());
        print.add(survival->difficulty());
    }
    print.add(level.framesPlayed());
}

}  // namespace

std::uint64_t battleHash(const BWLevel& level) {
    Fingerprint print;
    addShips(level, print);
    addProjectiles(level, print);
    addBodies(level, print);
    addCounters(level, print);
    return print.value();
}

std::string battleHashText(const BWLevel& level) {
    char text[24];
    // Leading zeros keep the text at sixteen digits; with the terminator it needs 17 of the 24
    // characters.
    std::snprintf(text, sizeof text, "%016" PRIx64, battleHash(level));
    return text;
}
