// The level's single owner of shots in flight. It launches the shots the
// turret cannons hand over, steers homing torpedoes, resolves every contact
// the physics world reports (hits, enemies reaching the base, enemies
// entering and leaving turret ranges), casts the beams, finds the victims of
// flak bursts, shows explosions and hit particles, and removes spent shots.
// It never changes the world inside a physics callback: shots are only
// queued there and destroyed at the start of its next update.
#pragma once

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/RefArray.h"
#include "projectiles/BWProjectile.h"

#include <box2d/box2d.h>

#include <vector>

class BWEnemy;

class BWProjectilesManager : public engine::Ref, public b2RayCastCallback, public b2QueryCallback {
public:
    /// What the manager needs of a turret whose shots it launches and whose
    /// range sensor it hears. The turrets sit above the shots and implement
    /// it; a cannon is one of the turret's nodes, handed back to it.
    class Shooter {
    public:
        /// A new, unlaunched shot of the cannon's kind.
        virtual BWProjectile* createProjectile(engine::Node& cannon) = 0;
        /// Whether the cannon still hangs on the battery of a turret on the field.
        virtual bool firesFrom(const engine::Node& cannon) const = 0;
        /// Where the cannon's shots start, in world space.
        virtual engine::Vec2 shotStart(const engine::Node& cannon) const = 0;
        /// The battery's rotation in degrees (0 without a battery).
        virtual float batteryRotation() const = 0;
        /// A beam is cast along the battery instead of flying.
        virtual bool firesBeams() const = 0;
        virtual int level() const = 0;
        virtual BWEnemy* target() const = 0;
        /// An enemy entered or left the turret's range sensor.
        virtual void enemyEntersRange(BWEnemy* enemy) = 0;
        virtual void enemyLeavesRange(BWEnemy* enemy) = 0;

    protected:
        ~Shooter() = default;
    };

    /// What the manager needs of the battle it resolves hits for. The level
    /// implements it; the shots sit below the level.
    class Battle {
    public:
        /// The level scale shots and blasts are drawn at.
        virtual float fieldScale() const = 0;
        virtual void onEnemyHitsBase(BWEnemy* enemy) = 0;
        /// The enemies' flight band, bottom and top, where mines are laid.
        virtual float minEnemyY() const = 0;
        virtual float maxEnemyY() const = 0;
        /// Where the field in front of the base begins.
        virtual float firstTurretOffset() const = 0;

    protected:
        ~Battle() = default;
    };

    struct ProjectileToAdd {
        engine::RefPtr<BWProjectile> projectile;
        Shooter* shooter = nullptr;
        engine::RefPtr<engine::Ref> shooterKept;  // the shooter, alive until launch
        engine::RefPtr<engine::Node> cannon;
    };

    /// The level's manager; the level keeps it for as long as its world.
    static BWProjectilesManager* create(Battle& level);
    ~BWProjectilesManager() override;
    /// Keeps the layer shots and effects go into, and the world.
    void setup(engine::Node* layer, b2World* world);

    /// Called (through the level) by a battery for every shot of a cannon.
    void addProjectile(Shooter* turret, engine::Node* cannon);
    /// Once a frame, right after the world has stepped.
    void update(float dt);
    void onContact(b2Contact* contact);
    void onEndContact(b2Contact* contact);

    /// Beams: every enemy fixture on the ray.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;
    /// Flak bursts: every enemy fixture in the square.
    bool ReportFixture(b2Fixture* fixture) override;

    void onFlakExplode(BWProjectile* flak, BWEnemy* enemy);
    /// A large blast with its sound and a puff of particles; `point` is in
    /// world space when a node is given, else in the projectile layer's.
    void showExplosion(engine::Vec2 point, float scale, engine::Node* node);
    /// A puff of particles where a shot hit.
    void showParticles(engine::Vec2 point);
    void removeProjectile(BWProjectile* projectile);
    /// Homing shots aimed at the enemy lose their target.
    void removeRocketsFromEnemy(BWEnemy* enemy);

    // ---- super weapons ------------------------------------------------------
    /// Mines on the field at which a new field of mines is refused.
    static constexpr int kMaxMinesOnField = 500;
    static constexpr int kMinesPerUse = 20;
    /// One bomb of a meteor strike, dropped from just above the top edge.
    void addMeteor();
    /// Lays twenty mines in the middle of the enemies' flight band; refused
    /// (false, nothing logged) while kMaxMinesOnField or more lie on the field.
    bool addMines();

    engine::Node* layer() const { return m_layer; }
    int minesOnField() const { return m_mines; }
    engine::RefArray<BWProjectile>* homingList() const { return m_homing; }
    engine::RefArray<BWProjectile>* removalList() const { return m_removal; }
    /// Shots handed over since the last update, waiting to be launched.
    const std::vector<ProjectileToAdd>& launchQueue() const { return m_launchQueue; }

private:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    explicit BWProjectilesManager(Battle& level);
    void launch(const ProjectileToAdd& entry);
    void steer(BWProjectile* projectile);
    void onHit(BWEnemy* enemy, BWProjectile* projectile);
    bool isQueuedForRemoval(const BWProjectile* projectile) const;
    /// The projectile's dynamic sensor body, sized by its present scale.
    b2Body* createProjectileBody(BWProjectile* projectile, engine::Vec2 position, float angle, bool bullet);
    void addMine();
    /// A point in world space, in the projectile layer's space (the bodies' space).
    engine::Vec2 layerPoint(engine::Vec2 worldPoint) const;

    Battle& m_level;
    engine::Node* m_layer = nullptr;                      // not owned
    engine::RefArray<BWProjectile>* m_homing = nullptr;   // retained, made on first use
    engine::RefArray<BWProjectile>* m_removal = nullptr;  // retained
    b2World* m_world = nullptr;                           // not owned
    BWProjectile* m_currentBeam = nullptr;
    BWProjectile* m_currentFlak = nullptr;
    int m_mines = 0;
    std::vector<ProjectileToAdd> m_launchQueue;
    b2AABB m_flakArea;  // the square of the burst being queried
};
