// A turret standing on a slot: a platform, a topping that rises out of it,
// and inside the topping a battery of cannons under the head. It learns of
// enemies through its range sensor, picks the one closest to the base, turns
// towards it and fires volleys; it is raised when placed, lowered and raised
// again around an upgrade or a move, and lowered before removal. Owned by
// the level (its turret list and turret layer).
#pragma once

#include "enemies/BWEnemy.h"
#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "projectiles/BWProjectilesManager.h"

class b2Body;
class BWParticleSparks;
class BWProgressBar;
class BWTurretBattery;
class BWTurretCannon;
class BWTurretSlot;

class BWTurret : public engine::Layer, public BWProjectilesManager::Shooter {
public:
    /// Turret kinds; the shots of each kind use the same numbers.
    enum TurretTypes : int { Laser = 1, Plasma = 2, Torpedo = 3, Beam = 6, Flak = 7, Shock = 8 };
    enum States : int { Ready = 0, Upgrading = 1, Firing = 2, Hidden = 3, Reloading = 4, Moving = 5, Removing = 6 };

    static BWTurret* create(TurretTypes type, int level);
    ~BWTurret() override;

    /// What a turret needs of the battle it stands in. The level implements
    /// it; the turrets sit below the level and know it only through this.
    class Battle {
    public:
        /// How many times faster than real time the battle runs.
        virtual float speed() const = 0;
        /// The turret has been lowered for removal: it leaves the field.
        virtual void removeTurret(BWTurret* turret) = 0;
        /// A cannon of the turret fires: the shot is queued for launch.
        virtual void addProjectile(BWTurret* turret, BWTurretCannon* cannon) = 0;
        /// Whether the player's gold covers the price (of the next upgrade).
        virtual bool canAfford(int price) const = 0;

    protected:
        ~Battle() = default;
    };

    /// The battle the turret stands in: its game speed times the turret's
    /// steps, it takes the shots and takes the turret away after removal. A
    /// turret without one (shown on its own) runs at real time, fires nothing
    /// and affords no upgrade. The battle is a node of the scene (the level);
    /// the link lapses when it goes.
    void setBattle(Battle& battle);
    Battle* battle() const;

    /// The wider of the platform's and the head's unscaled widths.
    float getWidth() const;
    /// Gold given back when the turret is sold: half of what it cost to buy
    /// and upgrade to its level, the remainder dropped.
    int sellValue() const;
    /// The same for a turret of that kind and level, wherever it stands.
    static int sellValueOf(TurretTypes type, int level);

    void show();
    void hide();
    void startUpgrade();
    void upgrade();
    void moveTo(BWTurretSlot* slot);
    void remove();
    void pause();
    void resume();

    void setTarget(BWEnemy* enemy);
    BWEnemy* target() const override { return m_target.get(); }
    void addPotentialTarget(BWEnemy* enemy);
    void removePotentialTarget(BWEnemy* enemy);
    void selectPotentialTarget();

    // ---- what the projectile manager asks of the turret ---------------------------
    BWProjectile* createProjectile(engine::Node& cannon) override;
    bool firesFrom(const engine::Node& cannon) const override;
    engine::Vec2 shotStart(const engine::Node& cannon) const override;
    float batteryRotation() const override;
    bool firesBeams() const override { return m_type == Beam; }
    /// Potential targets come and go with the range sensor; a turret without
    /// a target takes one as soon as one enters.
    void enemyEntersRange(BWEnemy* enemy) override;
    void enemyLeavesRange(BWEnemy* enemy) override;
    void attackTarget();
    void rotateAndFire(float rotation);
    void rotateToStart();
    void cancelRotateToStartAction();
    void openFire();
    void playShootAnim();

    void showUpgradeIcon();
    void hideUpgradeIcon();
    void checkShowUpgradeAvailable(int maxLevel);

    void platform_onShowComplete(engine::Node* node);
    void topping_onShowComplete(engine::Node* node);
    void topping_onHideComplete(engine::Node* node);
    void platform_onHideComplete(engine::Node* node);
    void battery_OnStartReload();
    void battery_OnCompleteReload();
    void updateUpgrade(engine::Node* bar);

    TurretTypes type() const { return m_type; }
    States state() const { return m_state; }
    int level() const override { return m_level; }
    BWTurretSlot* slot() const { return m_slot; }
    void setSlot(BWTurretSlot* slot) { m_slot = slot; }
    b2Body* rangeSensor() const { return m_rangeSensor; }
    void setRangeSensor(b2Body* body) { m_rangeSensor = body; }
    BWTurretBattery* battery() const { return m_battery; }
    engine::Sprite* platform() const { return m_platform; }
    engine::Sprite* head() const { return m_head; }
    engine::Node* topping() const { return m_topping; }
    engine::RefArray<BWEnemy>* potentialTargets() const { return m_potentialTargets; }
    engine::Sprite* upgradeIcon() const { return m_upgradeIcon; }
    BWProgressBar* upgradeBar() const { return m_upgradeBar; }
    BWParticleSparks* upgradeSparks() const { return m_upgradeSparks; }
    /// The turn to the resting angle now kept, or null.
    engine::Action* restTurnAction() const { return m_restTurnAction.get(); }

private:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWTurret() = default;
    bool initTurret(TurretTypes type, int level);
    void addHeadAndBattery(TurretTypes type, int level);
    /// The game speed, read whenever a step is scheduled: a step already running keeps its length.
    float speedFactor() const;

    TurretTypes m_type = Laser;
    States m_state = Hidden;
    engine::Sprite* m_platform = nullptr;
    engine::Sprite* m_head = nullptr;
    engine::Node* m_topping = nullptr;
    engine::WeakPtr<BWEnemy> m_target;
    b2Body* m_rangeSensor = nullptr;                          // owned by the level's world
    engine::RefArray<BWEnemy>* m_potentialTargets = nullptr;  // retained, made on the first addition
    int m_level = 1;
    BWTurretSlot* m_slot = nullptr;
    engine::Animation* m_shootAnimation = nullptr;  // retained
    std::string m_headSpritePath;
    BWParticleSparks* m_upgradeSparks = nullptr;
    engine::Sprite* m_upgradeIcon = nullptr;
    BWTurretBattery* m_battery = nullptr;
    BWProgressBar* m_upgradeBar = nullptr;
    // Retained: the battery that ran it may have been replaced by an upgrade.
    engine::RefPtr<engine::Action> m_restTurnAction;
    Battle* m_battle = nullptr;
    engine::WeakPtr<engine::Ref> m_battleAlive;
};
