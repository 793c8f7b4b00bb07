// The scene layer in which a battle is played: one campaign level or the
// survival mode. Builds the field (background, base, slots, HUD, physics
// world), owns the enemies and turrets on it, runs the battle loop every
// frame, shakes on impacts and decides when a wave and the level are over.
//
// Exactly one level runs at a time. What the level makes that talks back to
// it (its HUD and the HUD's slots and next-wave panel, its base, its
// projectile manager and contact listener, its waves, its survival
// generator, its turrets and enemies) is handed the level. The windows,
// opened from many places and always over the running level, and code that
// belongs to no level reach it through running() where it cannot work
// without one, and through current() where "no level" is a real state (the
// menus, the bot). Others read its state through the accessors below and
// change it only through its operations. Nothing is taken out of the world
// or of a list while it is being walked: removals wait in pending lists that
// the loop empties at fixed points of the frame.
#pragma once

#include "core/BWPhysicsScale.h"
#include "core/BWScene.h"
#include "effects/BWAnimatedBgWrapper.h"
#include "enemies/BWEnemy.h"
#include "engine/Action.h"
#include "engine/RefArray.h"
#include "engine/Touch.h"
#include "projectiles/BWProjectilesManager.h"
#include "turrets/BWTurret.h"
#include "turrets/BWTurretSlot.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <vector>

class b2Body;
class b2World;
class BWBase;
class BWFreeModeManager;
class BWLevelGui;
class BWLevelInfo;
class BWProjectilesManager;
class BWWaveManager;
class LevelContactListener;

class BWLevel : public BWScene,
                public BWPhysicsScale,
                public BWEnemy::Battle,
                public BWTurret::Battle,
                public BWTurretSlot::Field,
                public BWProjectilesManager::Battle {
public:
    /// The running level, for code that only makes sense inside one. Without
    /// a level it stops the program, in every build, with "no level is
    /// running: " and `why`, which says what needed the level.
    static BWLevel& running(const char* why);
    /// The running level, or null on the menus and between two levels.
    static BWLevel* current() { return m_instance; }
    /// Whether this is the running level; a level being left no longer is.
    bool isCurrent() const { return m_instance == this; }

    /// An engine scene holding the level of a campaign pack and index.
    static engine::Scene* scene(int pack, int level);
    /// An engine scene holding a survival level (run as pack 2, level 9).
    static engine::Scene* freeModeScene();
    static BWLevel* create(int pack, int level, bool freeMode);
    ~BWLevel() override;

    void restart();
    void gotoNextLevel();

    // ---- the battle, for the other parts of the game --------------------------
    /// Puts an enemy of the kind on the field; x and y both non-zero place it
    /// there, otherwise it enters at the right edge at a height of its band.
    BWEnemy* addEnemy(BWEnemy::Type type, const float& x, const float& y) override;
    void onEnemyBeginDestroy(BWEnemy* enemy) override;
    void onEnemyEndDestroy(BWEnemy* enemy) override;
    void showHitParticles(engine::Vec2 at) override;
    void onEnemyHitsBase(BWEnemy* enemy) override;
    float firstTurretOffset() const override;
    void onEnemyHitsWall(BWEnemy* enemy);
    void onBaseDestroyed();
    void startNextWave();
    void addTurretToSlot(BWTurret::TurretTypes type, int slot, int level);
    void upgradeTurret(BWTurret* turret);
    /// The turret has been lowered for removal; it leaves on the next frame.
    void removeTurret(BWTurret* turret) override;
    void addProjectile(BWTurret* turret, BWTurretCannon* cannon) override;
    bool canAfford(int price) const override;
    /// A tap on a slot goes to the HUD.
    void turretSlotPressed(BWTurretSlot* slot) override;
    /// Takes the turret off its slot and the field at once (not while the
    /// turrets are being walked: removeTurret waits for the right moment).
    void takeTurretOff(BWTurret* turret);
    void createTurretRangeSensor(BWTurret* turret);
    /// The first turret whose column (from the bottom of the screen to its top) holds the point.
    BWTurret* getTurretUnderCoords(engine::Vec2 point) const;
    void selectTurret(BWTurret* turret);
    void enableTurretsTouch();
    void disableTurretsTouch();
    void removeParticles();
    void restoreParticles();
    bool onTouchBegan(engine::Touch& touch) override;
    int maxTurretLevelAvailable(BWTurret::TurretTypes type) const;
    void checkTurretsForUpgradesAvailable();
    void pause();
    void resume();
    void showLevelInfoOnStart();
    void shakeLevel(float strength);
    float getMaxShakeOffset() const;
    int getWaveNum() const;
    /// How many times faster than real time the battle runs (the HUD's speed buttons set it).
    float speed() const override { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    void OnLevelEnded();
    /// Ends a wave or the level when nothing is left on the field or to come.
    void checkAliveEnemies();

    // ---- super weapons and survival ---------------------------------------------
    /// A meteor strike: twenty bombs dropped over the next 1.8 seconds of real
    /// time (the game speed does not hurry them; a pause holds them).
    void launchMeteors();
    /// Repairs the base with one repair from the stock, and reopens the way
    /// to a later defeat. Does nothing (and keeps the stock) with an empty
    /// stock or a whole base; true when a repair was used.
    bool useHealth();
    /// A survival release: an enemy of the kind at the default entry point.
    BWEnemy* addFreeModeEnemy(BWEnemy::Type type);
    BWFreeModeManager* freeModeManager() const { return m_freeModeManager; }
    /// Times the base has been destroyed in this level (a repair lets it fall again).
    int defeats() const { return m_defeats; }

    BWBase* base() const { return m_base; }
    BWLevelGui* gui() const { return m_gui; }
    BWProjectilesManager* projectilesManager() const { return m_projectilesManager; }
    BWWaveManager* waveManager() const { return m_waveManager; }
    b2World* world() const { return m_world; }
    bool isWon() const { return m_won; }
    bool isLost() const { return m_lost; }
    /// Frames since this level was made: a play's clock, the same whichever
    /// play of the run it is.
    std::uint64_t framesPlayed() const;
    /// The running battle as one JSON object (for --dump-state and scripted checks).
    nlohmann::ordered_json describeState() const;
    /// The window changed shape: the sea, the edges, the enemies' band and
    /// the HUD take the places a level started at the new size has; the
    /// battle itself (ships, turrets, gold, the open window) goes on as it was.
    void visibleSizeChanged() override;

    // ---- the field's geometry and state, for the HUD, the robot and the tests ----
    int pack() const { return m_pack; }
    int levelIndex() const { return m_levelIndex; }
    bool isFreeMode() const { return m_isFreeMode; }
    /// How much the field's pictures are scaled for the visible size (a
    /// ship's hull takes the same share of the width on every screen).
    float fieldScale() const override { return m_scale; }
    /// The band the ships fly in.
    float minEnemyY() const override { return m_minEnemyY; }
    float maxEnemyY() const override { return m_maxEnemyY; }
    engine::Node* bgLayer() const { return m_bgLayer; }
    engine::Node* enemyLayer() const { return m_enemyLayer; }
    engine::Node* turretLayer() const { return m_turretLayer; }
    engine::Node* baseLayer() const { return m_baseLayer; }
    /// The ships on the field, and those destroyed or through that leave at
    /// the end of the frame; null until the level is set up.
    const engine::RefArray<BWEnemy>* enemies() const { return m_enemies; }
    const engine::RefArray<BWEnemy>* endedEnemies() const { return m_endedEnemies; }
    const engine::RefArray<BWTurret>* turrets() const { return m_turrets; }
    /// The turret lowered for removal, which leaves on the next frame.
    BWTurret* turretToRemove() const { return m_turretToRemove; }
    bool isPaused() const { return m_isPaused; }
    bool turretsTouchDisabled() const { return m_turretsTouchDisabled; }
    /// The price of one more turret placement, and the placements left.
    int slotPrice() const { return m_slotPrice; }
    int freeSlots() const override { return m_freeSlots; }
    /// The player bought one more placement.
    void addFreeSlot();
    /// Ships destroyed in this play; a kill counts towards the rating.
    int killed() const { return m_killed; }
    void countKill() { m_killed += 1; }
    /// Whether the opening banner and notices have been shown.
    bool levelInfoShown() const { return m_levelInfoShown; }
    /// Whether a win or a defeat here counts in the player's progress: not
    /// for a battle set up rather than played (see BWBusyBattle.h).
    bool keepsProgress() const { return m_keepsProgress; }
    void keepOutOfProgress() { m_keepsProgress = false; }

    /// Where a benchmark collects the time of each battle loop and of its
    /// world step; null (the default) measures nothing.
    struct FrameTimes {
        std::vector<double> loopSeconds;
        std::vector<double> worldSeconds;
    };
    /// Starts (or, with null, stops) collecting the times into `times`.
    static void collectFrameTimes(FrameTimes* times) { m_frameTimes = times; }

    /// Recomputes the physics scale from the visible width.
    static void updatePhysicsScale();

protected:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWLevel();
    /// Makes the layers and lists the battle needs, and becomes the level.
    bool initField();
    bool setUp(int pack, int level, bool freeMode);
    // The steps of setUp.
    void loadLevelInfo(int pack, int level, bool freeMode);
    void addSea();
    /// The sea picture covering the visible size, continued past the edges a shake uncovers.
    engine::Sprite* makeSea() const;
    /// The field's layers, back to front; returns the one the HUD puts the slots in.
    engine::Node* addLayers();
    void addHud(engine::Node* slotLayer);
    /// The enemy lists and what sends the enemies: the waves, or the survival generator.
    bool startEnemies(bool freeMode);
    /// The turrets the level starts with, the HUD's first state, the borders,
    /// the teaching and the background's life.
    void openTheField(bool freeMode);

    void battleLoop(float dt);
    void initB2World();
    void createB2Walls();
    void copyBodiesToNodes();
    void addBase();
    /// The base's sensor body, as tall as the field (made anew for a new height).
    void placeBaseBody();
    void addBorders();
    /// Places the black areas above and to the right for the visible size.
    void placeBorders();
    void showBanner(const std::string& text, engine::Vec2 position, float startScale);
    /// A campaign level's start: the first two levels' teaching pages, or else the
    /// opening banner and the level's new-turret notices.
    void openTeachingOnStart();
    void destroyEnemyBody(BWEnemy* enemy);
    void setBattlePaused(bool paused);
    /// Stops a shake under way and puts the field back in its place.
    void endShake();
    void describeSuperWeaponsAndSurvival(nlohmann::ordered_json& state) const;

    // What a level of a test's own kind (a bare field) sets up itself.
    float m_scale = 1;
    float m_maxEnemyY = 0;
    float m_minEnemyY = 0;
    engine::RefArray<BWEnemy>* m_enemies = nullptr;   // retained
    engine::RefArray<BWTurret>* m_turrets = nullptr;  // retained
    int m_freeSlots = 0;
    BWTurret* m_turretToRemove = nullptr;
    b2World* m_world = nullptr;
    BWProjectilesManager* m_projectilesManager = nullptr;  // retained

private:
    /// The scene with the level in it, or null when the level could not be set up.
    static engine::Scene* holding(engine::Scene* scene, BWLevel* level);

    LevelContactListener* m_contactListener = nullptr;
    BWWaveManager* m_waveManager = nullptr;
    BWLevelGui* m_gui = nullptr;
    BWBase* m_base = nullptr;
    const BWLevelInfo* m_info = nullptr;
    BWAnimatedBgWrapper m_animatedBg;
    bool m_won = false;
    bool m_lost = false;
    int m_defeats = 0;
    BWFreeModeManager* m_freeModeManager = nullptr;  // a child, survival only
    engine::Sprite* m_sea = nullptr;                 // a child of m_bgLayer
    engine::Sprite* m_borders[2] = {};               // children: above and to the right
    float m_laidOutHeight = 0;                       // the visible height the field was laid out for
    b2Body* m_walls[4] = {};                         // left, top, right, bottom, in m_world
    float m_baseHalfWidth = 0;                       // of the base's body: half the upper part's width

    int m_pack = 0;
    int m_levelIndex = 0;
    engine::Node* m_baseLayer = nullptr;
    engine::Node* m_enemyLayer = nullptr;
    engine::Node* m_bgLayer = nullptr;
    engine::RefArray<BWEnemy>* m_endedEnemies = nullptr;  // retained
    bool m_isPaused = false;
    engine::Node* m_turretLayer = nullptr;
    engine::RefArray<engine::Action>* m_shakeActions = nullptr;  // retained, made on the first shake
    bool m_turretsTouchDisabled = false;
    int m_slotPrice = 0;
    int m_killed = 0;
    bool m_levelInfoShown = false;
    bool m_isFreeMode = false;
    bool m_keepsProgress = true;
    engine::RefArray<BWTurret>* m_pendingSensors = nullptr;  // retained

    static BWLevel* m_instance;
    static FrameTimes* m_frameTimes;
    float m_speed = 1;
    std::uint64_t m_firstFrame = 0;
};
