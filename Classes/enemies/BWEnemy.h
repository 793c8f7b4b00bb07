// An enemy ship: its kind's statistics (health, speed, base damage, reward,
// flight band, resistances), its pictures, and everything that happens to it
// on the field: the exhaust and bubble trail, hits through its resistances
// with a health bar and a flash, freezing, and the two-stage death that pays
// the player and ends with the level taking it off the field.
//
// Every kind is a small subclass that only fixes its numbers and keeps its
// own shared hit animation; the bosses add their volleys. The level scene
// makes enemies, owns them and their physics bodies, and calls update(dt)
// every frame with the frame time already multiplied by the game speed. The
// body moves the ship; the ship only changes the body's velocity when it is
// frozen, thawed or killed.
#pragma once

#include "engine/Animation.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

#include <box2d/b2_math.h>

#include <map>
#include <string>

class b2Body;
class BWExplosion;
class BWParticleShip;
class BWProgressBar;

class BWEnemy : public engine::Node {
public:
    enum Type : int {
        Assault1 = 0,
        Assault2 = 1,
        Assault3 = 2,
        Assault4 = 3,
        Assault5 = 4,
        Assault6 = 5,
        Assault7 = 6,
        Assault8 = 7,
        Assault9 = 8,
        Assault10 = 9,
        Assault11 = 10,
        Assault12 = 11,
        Boss1 = 15,
        Boss1Projectile = 16,
        Boss2 = 17,
        Boss2Projectile = 18,
        Boss3 = 19,
        Boss3Projectile = 20,
    };

    /// Statistics of one kind, written by field name; what a kind leaves out is zero.
    struct Stats {
        Type type{};
        float health = 0;
        float speed = 0;       // metres per second
        float baseDamage = 0;  // dealt to the base on contact
        int reward = 0;        // gold for a kill
        const char* spritePath = nullptr;
        float flightBandLow = 0, flightBandHigh = 0;  // fractions of the level's flight band
        float resistLaser = 0, resistPlasma = 0, resistTorpedo = 0;
        engine::Vec2 flamePoint{};  // exhaust position in hull texture fractions, y from the top
    };

    /// How long one freeze slows a ship, in seconds of battle time.
    static constexpr float kFreezeDuration = 0.5f;

    /// Node tag of the next enemy made; counts up for the whole run.
    static int lastId;
    /// The exhaust's four frames, shared by every ship; kept for the run.
    static engine::Animation* m_flameAnimPrototype;

    /// A new enemy of a kind, or null (and an assertion log) for a value no kind has.
    static BWEnemy* create(int type);

    // ---- survival difficulty ------------------------------------------------
    /// Difficulty points of the twelve assault kinds: how tough the survival
    /// generator rates each one. Bosses and their shots have none.
    static std::map<Type, int> _difficulties;
    static bool _isDiffucultiesDefined;
    /// Fills _difficulties on first use.
    static void defineEnemyDifficulties();
    ~BWEnemy() override;

    /// Bosses start a volley here; other ships do nothing.
    virtual void attack() {}
    /// The kind's shared hit animation, built on first use.
    virtual engine::Animation* hitAnimation() = 0;
    /// Appends the hull's two hit-flash frames and then its normal frame.
    void fillPrototype(engine::Animation*& animation) const;

    // ---- on the field -------------------------------------------------------
    /// One hit of `damage` by a weapon of kind `projectileKind` (a
    /// BWProjectile::Type), less this ship's resistance to it. Ignored once
    /// the ship is dying. The fatal hit starts the death.
    void setDamage(float damage, int projectileKind);
    /// Slows the ship to `factor` of its speed for half a second. Freezing a
    /// frozen ship only restarts the half second; factors never compound.
    void freeze(float factor);
    /// The per-frame step (thawing); dt is battle time.
    void update(float dt) override;
    /// Stop and restart the bubble trail only; the level pauses the rest.
    void pause();
    void resume();
    /// Attach or drop the bubble trail (the effects switch).
    void addParticles();
    void removeParticles();

    /// Completion of the first death explosion: the hull goes, the second blast starts.
    void deathAnim1Complete(BWExplosion* explosion);
    /// Completion of the second death explosion: the level may take the ship away.
    void destroy(BWExplosion* explosion);

    /// What a ship needs of the battle it flies in. The level implements it;
    /// the enemies sit below the level and know it only through this.
    class Battle {
    public:
        /// The level scale the ship's flashes are drawn at.
        virtual float fieldScale() const = 0;
        /// Sparks where a shot hit (or a ship began to die).
        virtual void showHitParticles(engine::Vec2 at) = 0;
        /// The ship starts dying (or leaves): turrets let go of it, a kill pays.
        virtual void onEnemyBeginDestroy(BWEnemy* enemy) = 0;
        /// The death is over: the ship may be taken off the field.
        virtual void onEnemyEndDestroy(BWEnemy* enemy) = 0;
        /// A boss launches a ship (its projectiles are ships) from a point.
        virtual BWEnemy* addEnemy(Type type, const float& x, const float& y) = 0;

    protected:
        ~Battle() = default;
    };

    /// The battle that put the ship on its field: it is told of the ship's
    /// death and takes the bosses' shots. A ship without one dies alone. The
    /// battle is a node of the scene (the level); the link lapses when it goes.
    void setBattle(Battle& battle);
    Battle* battle() const;
    /// Who counts kills for the achievements, by the kind of shot that made
    /// them (with or without a battle): registered from above at start.
    static bool setKillCounter(void (*countKill)(int projectileKind));

    /// The physics body the level made for the ship, or null.
    void setBody(b2Body* body) { m_body = body; }
    b2Body* body() const { return m_body; }

    // ---- what the ship is ---------------------------------------------------
    /// The hull picture's unscaled size; 0 once the ship is dying.
    float getWidth() const { return m_destroyed || !m_ship ? 0 : m_ship->contentSize().width; }
    float getHeight() const { return m_destroyed || !m_ship ? 0 : m_ship->contentSize().height; }
    bool isDestroyed() const { return m_destroyed; }
    bool isFrozen() const { return m_frozen; }
    float freezeTimer() const { return m_freezeTimer; }

    Type type() const { return m_type; }
    float health() const { return m_health; }
    float maxHealth() const { return m_maxHealth; }
    float speed() const { return m_speed; }
    /// Points per second of the downward kick a dying ship gets.
    float sinkSpeed() const { return m_sinkSpeed; }
    float baseDamage() const { return m_baseDamage; }
    int reward() const { return m_reward; }
    const std::string& spritePath() const { return m_spritePath; }
    float flightBandLow() const { return m_flightBandLow; }
    float flightBandHigh() const { return m_flightBandHigh; }
    /// Fraction of a hit's damage that the weapon kind loses against this ship.
    float resistance(int projectileKind) const;
    engine::Vec2 flamePoint() const { return m_flamePoint; }

    // The parts, for the level and for checks; each may be null.
    engine::Sprite* ship() const { return m_ship; }
    engine::Sprite* flame() const { return m_flame; }
    /// Made on the first hit; taken off the ship (but kept here) when it dies.
    BWProgressBar* healthBar() const { return m_healthBar.get(); }
    engine::Node* effectsNode() const { return m_effectsNode; }
    engine::Sprite* freezeSprite() const { return m_freezeSprite; }
    BWParticleShip* particles() const { return m_particles; }

protected:
    explicit BWEnemy(const Stats& stats);
    bool init() override;
    /// Builds the kind's hit animation once and keeps it in `prototype`.
    engine::Animation* sharedHitAnimation(engine::Animation*& prototype);
    /// Puts an enemy of `kind` on the field where this ship is now (bosses'
    /// shots). Nothing happens without a battle.
    void launchFromHere(Type kind);

private:
    void showHitReaction();
    void startDeath(int projectileKind);
    static engine::Animation* flameAnimation();

    engine::Sprite* m_ship = nullptr;  // child until the second death stage
    Type m_type;
    float m_health;
    float m_maxHealth;
    float m_speed;
    float m_sinkSpeed = 0;
    float m_baseDamage;
    std::string m_spritePath;
    engine::RefPtr<BWProgressBar> m_healthBar;
    engine::Node* m_effectsNode = nullptr;  // child
    b2Body* m_body = nullptr;               // owned by the level's world
    engine::Sprite* m_flame = nullptr;      // child while alive
    bool m_destroyed = false;
    int m_reward;
    float m_flightBandLow;
    float m_flightBandHigh;
    std::map<int, float> m_resistances;
    engine::Vec2 m_flamePoint;
    float m_freezeTimer = 0;
    b2Vec2 m_savedVelocity{0, 0};
    bool m_frozen = false;
    engine::Sprite* m_freezeSprite = nullptr;  // child while frozen
    BWParticleShip* m_particles = nullptr;     // child while effects are on
    bool m_trailPaused = false;
    Battle* m_battle = nullptr;
    engine::WeakPtr<engine::Ref> m_battleAlive;
};
