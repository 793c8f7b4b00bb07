/*
 * Runs a turret through chains of timed slides (raise, lower, rebuild, move, remove) and aims and
 * fires it in between. m_state is set before hide() and decides what happens once the topping and
 * then the platform have sunk; rising again ends in Ready. Range events feed a list of potential
 * targets, from which the enemy with the smallest x is picked. A call to attackTarget() turns the
 * battery one step towards it and opens fire once it is lined up, but only from Ready, which the
 * battery's reload callbacks restore.
 */
#include "turrets/BWTurret.h"

#include "core/BWPhysicsScale.h"
#include "core/BWSoundManager.h"
#include "effects/BWParticleLook.h"
#include "effects/BWParticleSparks.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "turrets/BWTurretBattery.h"
#include "turrets/BWTurretCannon.h"
#include "turrets/BWTurretSlot.h"
#include "turrets/BWTurretsDB.h"
#include "widgets/BWProgressBar.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr float kRadToDeg = 57.29578f;
// The battery rests up and to the right, towards the incoming enemies, and
// lies flat before the topping sinks into the platform.
constexpr float kRestAngle = 45;
constexpr float kFlatAngle = 90;
// The aim is led this far towards the left, where the enemies are heading.
constexpr float kLeadAngle = 5;
// Lifted this far, the range sensor loses every enemy while the turret is rebuilt.
constexpr float kSensorParkingHeight = 100;  // metres
// Marks the flash on the head, so that a new shot can stop the one still playing without touching
// other actions there.
constexpr int kShootAnimationTag = 0x7a11;
// A lowered topping hides behind the platform; what tells the player about an
// upgrade (its bar, its sparks, the icon offering one) stands over both.
constexpr int kToppingZ = 2;
constexpr int kPlatformZ = 3;
constexpr int kUpgradeOverlayZ = 4;
// Floor for the turret's scale where the sparks' scale is divided by it, so that a turret scaled
// to zero causes no division by zero.
constexpr float kMinScale = 1e-3f;

// Nodes are placed in points but physics bodies in metres, so a node position must pass through
// here before it goes to the range sensor.
engine::Vec2 pointsToMetres(engine::Vec2 p) {
    return {p.x * BWPhysicsScale::_p2m, p.y * BWPhysicsScale::_p2m};
}
}  // namespace

BWTurret* BWTurret::create(TurretTypes type, int level) {
    auto* turret = engine::makeAutoreleased<BWTurret>();
    if (!turret->initTurret(type, level)) {
        return nullptr;  // the pool lets it go
    }
    return turret;
}

// The slides divide their durations by this when they start, so a 0.5 s slide takes 0.25 s at
// speed 2, and a later speed change leaves a running slide as it is. Without a battle the turret
// runs at normal speed.
float BWTurret::speedFactor() const {
    const Battle* level = battle();
    return level ? level->speed() : 1.0f;
}

void BWTurret::setBattle(Battle& battle) {
    m_battle = &battle;
    // Battle is a plain interface, so the object behind it is tracked through its engine::Ref
    // side. A battle that is no engine::Ref gives null here, and battle() then returns null as
    // well.
    m_battleAlive = dynamic_cast<engine::Ref*>(&battle);
}

BWTurret::Battle* BWTurret::battle() const {
    return m_battleAlive.get() ? m_battle : nullptr;
}

// Both objects are retained by hand where they are first made, in addPotentialTarget() and
// playShootAnim(), so each needs its matching release here.
BWTurret::~BWTurret() {
    if (m_potentialTargets) {
        m_potentialTargets->release();
    }
    if (m_shootAnimation) {
        m_shootAnimation->release();
    }
}

bool BWTurret::initTurret(TurretTypes type, int level) {
    if (!Layer::init()) {
        return false;
    }
    m_type = type;
    m_level = level;
    m_state = Hidden;
    setAnchorPoint({0, 0});

    m_platform = engine::Sprite::create("turrets/platform_1.png");
    m_platform->setAnchorPoint({0.5f, 0});
    m_platform->setPosition(0, -m_platform->contentSize().height);
    m_topping = engine::Node::create();
    // Must come after the platform and the topping exist, as it seats the battery by the
    // platform's height and hangs its nodes on the topping, and before the next line, which needs
    // the head's height.
    addHeadAndBattery(type, level);
    m_topping->setPosition(0, -m_head->contentSize().height);
    addChild(m_topping, kToppingZ);
    addChild(m_platform, kPlatformZ);
    return true;
}

// Fills an empty topping; upgrade() clears the old head and battery first. The head's sheet holds
// three frames side by side, so a 300 wide sheet gives a head 100 wide that shows the leftmost
// one.
void BWTurret::addHeadAndBattery(TurretTypes type, int level) {
    const BWTurretTypeInfo& info = BWTurretsDB::instance()->getTurretInfo(type, level);
    m_headSpritePath = info.m_headSprite;
    engine::Texture2D* texture = engine::TextureCache::instance().addImage(m_headSpritePath);
    const engine::Size sheet = texture->contentSize();
    m_head = engine::Sprite::createWithTexture(texture, {0, 0, sheet.width / 3, sheet.height});
    m_head->setAnchorPoint({0.5f, 0});
    m_battery = BWTurretBattery::create(info, this);
    m_battery->setPosition(0, 0.55f * m_platform->contentSize().height);
    m_topping->addChild(m_battery);
    m_topping->addChild(m_head);
}

float BWTurret::getWidth() const {
    return std::max(m_platform->contentSize().width, m_head->contentSize().width);
}

int BWTurret::sellValue() const {
    return sellValueOf(m_type, m_level);
}

// Half of everything spent to reach the level, rounded down. An upgrade's price is stored with the
// level it leads away from, so the loop stops below the present one: a price of 100 and upgrades
// of 60 and 81 make level 3 worth 241 / 2 = 120.
int BWTurret::sellValueOf(TurretTypes type, int level) {
    BWTurretsDB* catalogue = BWTurretsDB::instance();
    int spent = catalogue->getTurretInfo(type, 1).m_price;
    for (int below = 1; below < level; ++below) {
        spent += catalogue->getTurretInfo(type, below).m_upgradePrice;
    }
    return spent / 2;
}

// ---- raising and lowering ---------------------------------------------------------------

void BWTurret::show() {
    // A standing turret counts as moving while it is raised anew, which keeps it from firing and
    // lets the sensor be set below. A turret shown for the first time stays Hidden until the rise
    // is over.
    if (m_state == Ready) {
        m_state = Moving;
    }
    stopAllActions();
    // Brings the sensor back from its parking height after an upgrade, or over to the new slot
    // after a move. The turret's position must already be the final one when show() is called.
    if ((m_state == Upgrading || m_state == Moving) && m_rangeSensor) {
        engine::Vec2 at = pointsToMetres(position());
        m_rangeSensor->SetTransform(b2Vec2(at.x, at.y), 0);
    }
    const float time = 0.5f / speedFactor();
    // The topping's slide goes first so that it lands in the frame the platform's completion stops it.
    m_topping->runAction(engine::EaseInOut::create(engine::MoveTo::create(time, {m_topping->position().x, 0}), 2));
    m_platform->runAction(engine::Sequence::create(
        {engine::EaseInOut::create(engine::MoveTo::create(time, {m_platform->position().x, 0}), 2),
         engine::CallFuncN::create([this](engine::Node* node) { platform_onShowComplete(node); })}));
    BWSoundManager::instance()->playEffect(BWSoundManager::SoundTurretDeploy);
}

// Second half of the rise: with the platform up, the topping climbs to 0.7 of the platform's
// height while the battery swings from flat to upright.
void BWTurret::platform_onShowComplete(engine::Node*) {
    m_topping->stopAllActions();
    m_platform->stopAllActions();
    const float time = 0.4f / speedFactor();
    const float top = 0.7f * m_platform->contentSize().height;
    m_topping->runAction(engine::Sequence::create(
        {engine::EaseOut::create(engine::MoveTo::create(time, {m_topping->position().x, top}), 2),
         engine::CallFuncN::create([this](engine::Node* node) { topping_onShowComplete(node); })}));
    m_battery->runAction(engine::RotateTo::create(time, 0));
}

void BWTurret::topping_onShowComplete(engine::Node*) {
    m_topping->stopAllActions();
    m_platform->stopAllActions();
    // Has to precede the target selection below: with no enemy in range that ends in
    // rotateToStart(), which does nothing while the state is still Upgrading or Moving, and the
    // battery would stay upright.
    m_state = Ready;
    if (m_upgradeSparks) {
        m_upgradeSparks->removeFromParent();
        m_upgradeSparks = nullptr;
    }
    selectPotentialTarget();
}

// Callers set m_state first, because platform_onHideComplete() reads it when both slides are over.
// The topping sinks on its own first, then goes down together with the platform.
void BWTurret::hide() {
    stopAllActions();
    m_topping->stopAllActions();
    m_platform->stopAllActions();
    // A turn to rest still under way would lift the battery out of its flat pose.
    cancelRotateToStartAction();
    const float time = 0.4f / speedFactor();
    const float down = m_platform->contentSize().height - 2 * m_head->contentSize().height;
    m_topping->runAction(engine::Sequence::create(
        {engine::MoveTo::create(time, {m_topping->position().x, down}),
         engine::CallFuncN::create([this](engine::Node* node) { topping_onHideComplete(node); })}));
    m_battery->runAction(engine::RotateTo::create(time, kFlatAngle));
    BWSoundManager::instance()->playEffect(BWSoundManager::SoundTurretDisplace);
}

void BWTurret::topping_onHideComplete(engine::Node*) {
    m_topping->stopAllActions();
    m_platform->stopAllActions();
    const float time = 0.5f / speedFactor();
    const float platformDown = -2 * m_platform->contentSize().height;
    const float toppingDown = -2 * m_head->contentSize().height;
    // The topping's slide goes first so that it lands in the frame the platform's completion stops it.
    m_topping->runAction(
        engine::EaseInOut::create(engine::MoveTo::create(time, {m_topping->position().x, toppingDown}), 2));
    m_platform->runAction(engine::Sequence::create(
        {engine::EaseInOut::create(engine::MoveTo::create(time, {m_platform->position().x, platformDown}), 2),
         engine::CallFuncN::create([this](engine::Node* node) { platform_onHideComplete(node); })}));
}

void BWTurret::platform_onHideComplete(engine::Node*) {
    m_topping->stopAllActions();
    m_platform->stopAllActions();
    // The state set before hide() picks the follow-up; in any other state the turret just stays
    // down.
    switch (m_state) {
        case Upgrading:
            upgrade();
            break;
        case Moving:
            if (m_slot) {
                // The turret changes place while it is out of sight, and before show(), which puts
                // the range sensor at the turret's position.
                setPosition(m_slot->position());
            }
            show();
            break;
        case Removing:
            if (Battle* level = battle()) {
                // The level may let go of the turret in this call, so nothing touches its members
                // afterwards.
                level->removeTurret(this);
            }
            break;
        default:
            break;
    }
}

// ---- upgrades, moves and removal ----------------------------------------------------------

void BWTurret::startUpgrade() {
    m_state = Upgrading;
    engine::logDebug("startUpgrade %d", 1);
    if (m_rangeSensor) {
        b2Vec2 at = m_rangeSensor->GetPosition();
        // Moving the sensor away, instead of destroying it, keeps the body for show() to put back.
        m_rangeSensor->SetTransform(b2Vec2(at.x, at.y + kSensorParkingHeight), m_rangeSensor->GetAngle());
    }
    hide();
}

// Runs while the turret is down. The new level must be set before the head and battery are built
// from it, and the cached flash is dropped because its frames come from the old level's sheet.
void BWTurret::upgrade() {
    setTarget(nullptr);
    m_topping->removeAllChildren();
    m_level += 1;
    if (m_shootAnimation) {
        m_shootAnimation->release();
        m_shootAnimation = nullptr;
    }
    addHeadAndBattery(m_type, m_level);

    if (m_upgradeSparks) {
        m_upgradeSparks->removeFromParent();
    }
    m_upgradeSparks = BWParticleSparks::create(100);
    if (m_upgradeSparks) {
        m_upgradeSparks->setPosition(0, 0);
        // Spark sizes and throws are in the points of a 480-wide screen, like
        // every other effect of the game: grown with the screen, not the turret.
        m_upgradeSparks->setScale(bw_particles::screenFactor() / std::max(scaleX(), kMinScale));
        addChild(m_upgradeSparks, kUpgradeOverlayZ);
    }

    if (m_upgradeBar) {
        m_upgradeBar->removeFromParent();
    }
    const float width = m_platform->contentSize().width * m_platform->scaleX();
    const float height = 0.08f * width;
    m_upgradeBar = BWProgressBar::create(width, height, BWProgressBar::BorderThin);
    if (m_upgradeBar) {
        m_upgradeBar->setValueBarColor({120, 191, 76});
        m_upgradeBar->setPosition(-0.5f * width, height + m_platform->contentSize().height);
        m_upgradeBar->setValue(0);
        addChild(m_upgradeBar, kUpgradeOverlayZ);
        // The callback comes before the delay, so the first tenth is added at once. At speed 1 the
        // bar is full after ten ticks and the eleventh, about a second after the start, raises the
        // turret.
        m_upgradeBar->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::CallFuncN::create([this](engine::Node* bar) { updateUpgrade(bar); }),
                                      engine::DelayTime::create(0.1f)})));
    } else {
        // Without a bar nothing would ever call show(), so the turret rises at once.
        show();
    }
    // No level is above the one just reached: this hides the icon.
    checkShowUpgradeAvailable(m_level);
}

void BWTurret::updateUpgrade(engine::Node* node) {
    auto* bar = static_cast<BWProgressBar*>(node);
    // Ten steps of a tenth add up to a hair under or over one in floats.
    if (bar->value() >= 1.0f - 1e-4f) {
        // This runs inside the bar's own action, and removing the bar from its parent may drop the
        // last reference to it; the extra one keeps it alive until the function returns.
        engine::RefPtr<BWProgressBar> keep(bar);
        bar->stopAllActions();
        bar->removeFromParent();
        if (m_upgradeBar == bar) {
            m_upgradeBar = nullptr;
        }
        show();
        return;
    }
    // The speed is read at every tick, so unlike the slides a running upgrade follows a speed
    // change. At speed 2 a tick adds 0.2 and five ticks fill the bar.
    bar->setValue(bar->value() + 0.1f * speedFactor());
}

void BWTurret::moveTo(BWTurretSlot* slot) {
    m_slot = slot;
    // Set before the target is cleared, so that rotateToStart() returns early instead of starting
    // a turn that would fight the sinking pose.
    m_state = Moving;
    setTarget(nullptr);
    hide();
}

void BWTurret::remove() {
    m_state = Removing;
    hide();
}

// The slides, the battery's turns and the upgrade bar's ticks run as actions on these nodes, so
// holding them freezes a rise, descent or upgrade midway. The bar exists only during an upgrade,
// hence the null check; resume() must cover the same nodes.
void BWTurret::pause() {
    for (engine::Node* node : {static_cast<engine::Node*>(m_platform), m_topping, static_cast<engine::Node*>(m_battery),
                               static_cast<engine::Node*>(m_upgradeBar)}) {
        if (node) {
            node->pauseSchedulerAndActions();
        }
    }
}

void BWTurret::resume() {
    for (engine::Node* node : {static_cast<engine::Node*>(m_platform), m_topping, static_cast<engine::Node*>(m_battery),
                               static_cast<engine::Node*>(m_upgradeBar)}) {
        if (node) {
            node->resumeSchedulerAndActions();
        }
    }
}

// ---- targets ---------------------------------------------------------------------------------

void BWTurret::setTarget(BWEnemy* enemy) {
    m_target = enemy;
    if (!enemy) {
        rotateToStart();
    }
}

void BWTurret::addPotentialTarget(BWEnemy* enemy) {
    if (!enemy) {
        return;
    }
    if (!m_potentialTargets) {
        m_potentialTargets = engine::RefArray<BWEnemy>::create();
        m_potentialTargets->retain();
    }
    // An enemy reported twice is listed once, and one already destroyed is not taken in.
    if (!m_potentialTargets->contains(enemy) && !enemy->isDestroyed()) {
        m_potentialTargets->add(enemy);
    }
}

void BWTurret::removePotentialTarget(BWEnemy* enemy) {
    if (m_potentialTargets) {
        m_potentialTargets->remove(enemy);
    }
}

void BWTurret::selectPotentialTarget() {
    BWEnemy* choice = nullptr;
    if (m_potentialTargets) {
        // The turn to rest must not go on changing the rotation while the aim does. If no enemy is
        // found, setTarget() starts a fresh one.
        cancelRotateToStartAction();
        // Closest to the base wins; on a tie the one that entered the range first stays.
        for (const auto& enemy : *m_potentialTargets) {
            if (!choice || enemy->position().x < choice->position().x) {
                choice = enemy.get();
            }
        }
    }
    setTarget(choice);
}

void BWTurret::rotateToStart() {
    // While the turret sinks the battery lies flat; the turn to rest comes
    // once it stands again with nothing to shoot at.
    if (m_state == Upgrading || m_state == Moving || m_state == Removing) {
        return;
    }
    cancelRotateToStartAction();
    // Half a second for each 45 degrees away from rest: from flat (90) or upright (0) the turn
    // takes 0.5 s, from -45 a full second.
    const float duration = std::fabs(m_battery->rotation() - kRestAngle) / kRestAngle * 0.5f;
    m_restTurnAction = m_battery->runAction(engine::RotateTo::create(duration, kRestAngle));
}

void BWTurret::cancelRotateToStartAction() {
    if (m_restTurnAction) {
        if (engine::Node* runner = m_restTurnAction->target()) {
            // Stops just the remembered turn, since the battery also runs the turns of raising and
            // lowering. An action without a target runs on no node and needs no stopping.
            runner->stopAction(m_restTurnAction.get());
        }
        m_restTurnAction = nullptr;
    }
}

// ---- aiming and firing ---------------------------------------------------------------------

void BWTurret::attackTarget() {
    if (m_state == Upgrading || m_state == Hidden || m_state == Moving || m_state == Removing) {
        return;
    }
    BWEnemy* target = m_target.get();
    if (!target) {
        return;
    }
    const float dx = (target->position().x - position().x) * BWPhysicsScale::_p2m;
    // The angle is measured from the battery's pivot, whose height adds up from turret, topping
    // and battery; all three share the same x.
    const float dy = (target->position().y - (position().y + m_topping->position().y + m_battery->position().y)) *
                     BWPhysicsScale::_p2m;
    float a = std::atan2(dy, dx) * kRadToDeg;
    if (a < 90) {
        a += kLeadAngle;
    }
    // atan2 counts from the right, the battery's rotation from straight up, hence 90 - a. An enemy
    // at 45 degrees up and right gives 45 + 5 = 50 and a rotation of 40; one at 120 degrees gets
    // no lead and gives -30.
    rotateAndFire(90 - a);
}

void BWTurret::rotateAndFire(float rotation) {
    const float current = m_battery->rotation();
    if (current != rotation) {
        const float step = m_battery->m_turnSpeed * speedFactor();
        // With a step of 2, a battery at 45 aiming for 40 goes to 43 and 41, then snaps to 40 and
        // may fire in the same call. Snapping prevents swinging back and forth around the goal.
        if (std::fabs(current - rotation) < step) {
            m_battery->setRotation(rotation);
        } else {
            m_battery->setRotation(current > rotation ? current - step : current + step);
            return;
        }
    }
    // While firing or reloading the battery keeps following its target but starts no new salvo.
    if (m_state == Ready) {
        openFire();
    }
}

void BWTurret::openFire() {
    // Set before the battery fires: were a reload reported from within that call, setting it
    // afterwards would overwrite Reloading, and the end of the reload would no longer lead back to
    // Ready.
    m_state = Firing;
    m_battery->openFire();
}

void BWTurret::battery_OnStartReload() {
    // A battery still at work while the turret is lowered must not overwrite Upgrading, Moving or
    // Removing, which the end of the descent depends on.
    if (m_state == Ready || m_state == Firing) {
        m_state = Reloading;
    }
}

void BWTurret::battery_OnCompleteReload() {
    // A reload that ends late cannot make a sunken or rising turret ready to fire.
    if (m_state == Reloading) {
        m_state = Ready;
    }
}

void BWTurret::playShootAnim() {
    if (!m_shootAnimation) {
        engine::Texture2D* texture = engine::TextureCache::instance().addImage(m_headSpritePath);
        const float w = texture->contentSize().width / 3;
        const float h = texture->contentSize().height;
        m_shootAnimation =
            engine::Animation::createFromRects(texture, {{w, 0, w, h}, {2 * w, 0, w, h}, {0, 0, w, h}}, 0.05f, 1);
        m_shootAnimation->retain();
    }
    // A shot that follows closely restarts the flash instead of fighting over the frame.
    m_head->stopActionByTag(kShootAnimationTag);
    engine::Action* flash = engine::Animate::create(m_shootAnimation);
    flash->setTag(kShootAnimationTag);
    m_head->runAction(flash);
}

// ---- the upgrade icon ------------------------------------------------------------------------

void BWTurret::checkShowUpgradeAvailable(int maxLevel) {
    const BWTurretTypeInfo& info = BWTurretsDB::instance()->getTurretInfo(m_type, m_level);
    const Battle* level = battle();
    // The icon needs a level left in the catalogue, one allowed by the caller's limit, and enough
    // money for leaving the present level. Without a battle it is hidden.
    if (m_level < info.m_maxLevel && m_level < maxLevel && level && level->canAfford(info.m_upgradePrice)) {
        showUpgradeIcon();
    } else {
        hideUpgradeIcon();
    }
}

void BWTurret::showUpgradeIcon() {
    if (m_upgradeIcon) {
        return;
    }
    m_upgradeIcon = engine::Sprite::create("gui/m_upgrade.png");
    m_upgradeIcon->setAnchorPoint({1, 0.5f});
    m_upgradeIcon->setPosition(0.5f * m_platform->contentSize().width, m_upgradeIcon->contentSize().height);
    addChild(m_upgradeIcon, kUpgradeOverlayZ);
}

void BWTurret::hideUpgradeIcon() {
    if (m_upgradeIcon) {
        m_upgradeIcon->removeFromParent();
        m_upgradeIcon = nullptr;
    }
}

// ---- the projectile manager's questions ------------------------------------------------------

// The manager hands back cannons of this turret's batteries only.
BWProjectile* BWTurret::createProjectile(engine::Node& cannon) {
    return static_cast<BWTurretCannon&>(cannon).createProjectile();
}

// A cannon still mounted on the battery, on a turret still on the field.
bool BWTurret::firesFrom(const engine::Node& cannon) const {
    // A queued shot is launched later than it was fired, and an upgrade may have replaced the
    // battery by then; a cannon of the old one has a different parent and is refused, as is one
    // whose turret has left the field.
    return battery() && cannon.parent() == battery() && parent();
}

engine::Vec2 BWTurret::shotStart(const engine::Node& cannon) const {
    return static_cast<const BWTurretCannon&>(cannon).getProjStartPos();
}

float BWTurret::batteryRotation() const {
    return battery() ? battery()->rotation() : 0.0f;
}

void BWTurret::enemyEntersRange(BWEnemy* enemy) {
    addPotentialTarget(enemy);
    // A newcomer closer to the base does not take over from a present target; the choice is made
    // anew when an enemy leaves the range.
    if (!target()) {
        selectPotentialTarget();
    }
}

void BWTurret::enemyLeavesRange(BWEnemy* enemy) {
    // The enemy must be off the list before the selection, or it could be chosen again. The
    // selection runs even if another enemy was the target, so the aim may switch to one closer to
    // the base.
    removePotentialTarget(enemy);
    selectPotentialTarget();
}
