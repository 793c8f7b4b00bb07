// The attack rhythm all three bosses share: every attack interval a volley
// starts with a shot at once, and the rest of its shots follow one shot
// interval apart. The clock runs in battle time and never stops while the
// boss is on the field, frozen or dying included. Plain data kept in the boss.
#pragma once

struct BWBossVolley {
    /// What the boss should do after a step of the clock.
    enum class Step { Nothing, Shoot, Attack };

    float attackInterval = 4.0f;
    float attackTimer = 0;
    int shotsPerVolley = 3;
    int shotsFired = 0;
    int shotInterval = 3;  // seconds
    bool volleyRunning = false;

    Step advance(float dt) {
        attackTimer += dt;
        if (volleyRunning && attackTimer >= static_cast<float>(shotInterval)) {
            attackTimer -= static_cast<float>(shotInterval);
            return Step::Shoot;
        }
        if (!volleyRunning && attackTimer >= attackInterval) {
            attackTimer -= attackInterval;
            return Step::Attack;
        }
        return Step::Nothing;
    }
    void start() {
        volleyRunning = true;
        shotsFired = 0;
    }
    /// Counts a shot; the volley is over with its last one.
    void shotFired() {
        ++shotsFired;
        if (shotsFired == shotsPerVolley) {
            volleyRunning = false;
        }
    }
};
