#include "RobotPlanner.h"

#include "battle/BWLevel.h"
#include "engine/Director.h"
#include "gui/BWSuperWeaponShopWindow.h"
#include "turrets/BWTurretSlot.h"
#include "turrets/BWTurretsDB.h"

#include <algorithm>
#include <cmath>

namespace robot {

namespace {
// A turret reaching farther keeps a ship under fire longer; the laser's reach is the unit.
constexpr float kUnitRange = 0.4f;
// Shots in flight are lost when their ship dies or strikes first (every turret
// fires at the ship nearest the base): the slower the shot, the more are lost.
// A shot at this speed lands half of its damage; beams strike at once.
constexpr float kHalfLossSpeed = 2.5f;
// A turret watches a band of the field this share of the screen width per unit of range, either side of it.
constexpr float kReachPerRange = 0.25f;
// A move must bring this share more worth, so that turrets do not shuffle back and forth.
constexpr float kMoveGain = 0.1f;
constexpr std::uint64_t kThinkEvery = 6;
constexpr int kIdleGold = 250;
// Frames a sale may take (the question, the answer, the turret going down).
constexpr std::uint64_t kLongestSale = 600;
// An errand this much worse per gold than the best one is still taken rather than saving up.
constexpr float kGoodEnough = 0.6f;
// The base is in danger below this share of its health.
constexpr float kDanger = 0.45f;
constexpr float kRepairAt = 0.3f;
// A super weapon is not called in again before this many frames have passed.
constexpr std::uint64_t kWeaponPause = 180;
// The shop is not opened again sooner than this (a bundle it could not pay).
constexpr std::uint64_t kShopPause = 60;
// A base that lost this share of its health within the last one to two seconds is falling fast.
constexpr float kFastFall = 0.1f;
constexpr std::uint64_t kFallWindow = 60;
// Gold this high has nothing left to buy on the field (it spends below it as it goes).
constexpr int kHoardedGold = 1500;
// Ships this close to the left edge (share of the screen width) are about to strike.
constexpr float kCloseToBase = 0.45f;
}  // namespace

float RobotPlanner::worth(BWTurret::TurretTypes kind, int level) const {
    const BWTurretTypeInfo& record = BWTurretsDB::instance()->getTurretInfo(kind, level);
    const int shots = std::max(1, record.m_shotsPerCannon) * std::max(1, record.m_cannonCount);
    const float volley =
        record.m_reloadTime + static_cast<float>(std::max(0, record.m_shotsPerCannon - 1)) * record.m_shotInterval;
    if (kind == BWTurret::Shock || volley <= 0) {
        // A shock wave only slows; the planner counts damage.
        return 0;
    }
    float resist = 0;
    auto seen = m_resistSeen.find(record.m_projectileType);
    if (seen != m_resistSeen.end() && m_healthSeen > 0) {
        resist = static_cast<float>(seen->second / m_healthSeen);
    }
    const float dps = record.m_damage * static_cast<float>(shots) / volley;
    const float landed = kind == BWTurret::Beam ? 1.0f : 1.0f / (1.0f + kHalfLossSpeed / record.m_projectileSpeed);
    return dps * landed * (1 - resist) * std::sqrt(record.m_range / kUnitRange);
}

float RobotPlanner::coverage(const RobotEyes& eyes, int slot, BWTurret::TurretTypes kind, int level) {
    const float halfReach = BWTurretsDB::instance()->getTurretInfo(kind, level).m_range *
                            engine::Director::instance().visibleSize().width * kReachPerRange;
    if (halfReach <= 0) {
        return 0;
    }
    const float crossed = eyes.slotX(slot) + halfReach - eyes.baseFront();
    return std::clamp(crossed / (2 * halfReach), 0.0f, 1.0f);
}

float RobotPlanner::worthOn(const RobotEyes& eyes, const BWTurret* turret, int slot) const {
    return worth(turret->type(), turret->level()) * coverage(eyes, slot, turret->type(), turret->level());
}

int RobotPlanner::sellValue(const BWTurret* turret) {
    BWTurretsDB* db = BWTurretsDB::instance();
    int paid = db->getTurretInfo(turret->type(), 1).m_price;
    for (int level = 1; level < turret->level(); ++level) {
        paid += db->getTurretInfo(turret->type(), level).m_upgradePrice;
    }
    return paid / 2;
}

void RobotPlanner::learn(const RobotEyes& eyes) {
    for (const ShipSeen& ship : eyes.ships()) {
        // Weighed once per frame on the field: the ships that stay longest matter most.
        const double weight = ship.health;
        m_resistSeen[BWTurret::Laser] += weight * ship.resistLaser;
        m_resistSeen[BWTurret::Plasma] += weight * ship.resistPlasma;
        m_resistSeen[BWTurret::Torpedo] += weight * ship.resistTorpedo;
        m_healthSeen += weight;
    }
}

std::vector<RobotPlanner::Option> RobotPlanner::options(const RobotEyes& eyes) const {
    std::vector<Option> found;
    const auto kinds = offeredKinds(eyes);
    // The best new turret for the gold: worth per price at level 1.
    Option bestNew;
    for (const auto& [kind, top] : kinds) {
        Option buy;
        buy.errand.what = Errand::Buy;
        buy.errand.kind = kind;
        buy.cost = turretPrice(kind);
        buy.gain = worth(kind, 1);
        if (buy.gain > 0 && (bestNew.gain <= 0 || buy.ratio() > bestNew.ratio())) {
            bestNew = buy;
        }
    }
    const int open = openSlot(eyes);
    const int closed = closedSlot(eyes);
    if (m_replaceWith && open >= 0) {
        // The slot a sale freed gets the kind the sale was for.
        bestNew.errand.kind = *m_replaceWith;
        bestNew.cost = turretPrice(*m_replaceWith);
        bestNew.gain = worth(*m_replaceWith, 1);
    }
    if (bestNew.gain > 0 && open >= 0) {
        Option buy = m_replaceWith ? bestNew : strongestForTheGold(eyes, bestNew);
        buy.errand.slot = open;
        buy.gain *= coverage(eyes, open, buy.errand.kind, 1);
        found.push_back(buy);
    } else if (bestNew.gain > 0 && closed >= 0 && eyes.level()) {
        Option slot = bestNew;
        slot.errand.what = Errand::OpenSlot;
        slot.errand.slot = closed;
        slot.cost += eyes.level()->slotPrice();
        slot.gain *= coverage(eyes, closed, slot.errand.kind, 1);
        found.push_back(slot);
    }
    for (BWTurret* turret : eyes.turrets()) {
        if (!isAtHand(turret)) {
            continue;
        }
        const BWTurretTypeInfo& record = BWTurretsDB::instance()->getTurretInfo(turret->type(), turret->level());
        int top = 0;
        for (const auto& [kind, allowed] : kinds) {
            top = kind == turret->type() ? allowed : top;
        }
        if (turret->level() < std::min(top, record.m_maxLevel)) {
            Option upgrade;
            upgrade.errand.what = Errand::Upgrade;
            upgrade.errand.turret = turret;
            upgrade.cost = record.m_upgradePrice;
            const int at = turret->slot() ? turret->slot()->tag() : 0;
            upgrade.gain =
                worth(turret->type(), turret->level() + 1) * coverage(eyes, at, turret->type(), turret->level() + 1) -
                worthOn(eyes, turret, at);
            if (upgrade.gain > 0) {
                found.push_back(upgrade);
            }
        }
        // A sale loses half of what the turret cost: only for a stronger kind the gold then pays at once.
        if (open < 0 && closed < 0 && bestNew.gain > worth(turret->type(), turret->level()) &&
            eyes.gold() + sellValue(turret) >= bestNew.cost) {
            Option replace;
            replace.errand.what = Errand::Sell;
            replace.errand.turret = turret;
            replace.cost = std::max(1, bestNew.cost - sellValue(turret));
            const int at = turret->slot() ? turret->slot()->tag() : 0;
            replace.gain =
                worth(bestNew.errand.kind, 1) * coverage(eyes, at, bestNew.errand.kind, 1) - worthOn(eyes, turret, at);
            if (replace.gain > 0) {
                found.push_back(replace);
            }
        }
    }
    addMoves(eyes, found);
    return found;
}

// Where nothing can be upgraded, gold buys nothing but turrets and each takes a
// slot for good: gold the best buy per gold leaves over, too little for
// another turret, lies idle, and the strongest kind the gold covers adds more.
RobotPlanner::Option RobotPlanner::strongestForTheGold(const RobotEyes& eyes, const Option& bestNew) const {
    const int gold = eyes.gold();
    const auto cheapest = cheapestKind(eyes);
    const auto kinds = offeredKinds(eyes);
    const bool upgradable =
        std::any_of(kinds.begin(), kinds.end(), [](const auto& offered) { return offered.second > 1; });
    if (upgradable || bestNew.cost > gold || !cheapest || gold - bestNew.cost >= turretPrice(*cheapest)) {
        return bestNew;
    }
    Option strongest = bestNew;
    for (const auto& [kind, top] : kinds) {
        if (turretPrice(kind) <= gold && worth(kind, 1) > strongest.gain) {
            strongest.errand.kind = kind;
            strongest.cost = turretPrice(kind);
            strongest.gain = worth(kind, 1);
        }
    }
    return strongest;
}

// A turret moved to a slot farther from the base, or swapped with a weaker one there.
void RobotPlanner::addMoves(const RobotEyes& eyes, std::vector<Option>& found) const {
    for (BWTurret* turret : eyes.turrets()) {
        if (!isAtHand(turret) || !turret->slot()) {
            continue;
        }
        const int from = turret->slot()->tag();
        const float here = worthOn(eyes, turret, from);
        for (int to = 0; to < 5; ++to) {
            const BWTurretSlot* target = eyes.slot(to);
            if (to == from || !target) {
                continue;
            }
            const BWTurret* other = target->turret();
            if (other && !isAtHand(other)) {
                continue;
            }
            const float before = here + (other ? worthOn(eyes, other, to) : 0);
            const float after = worthOn(eyes, turret, to) + (other ? worthOn(eyes, other, from) : 0);
            if (after - before > kMoveGain * std::max(before, 1e-3f)) {
                Option move;
                move.errand.what = Errand::Move;
                move.errand.turret = turret;
                move.errand.slot = to;
                move.gain = after - before;
                found.push_back(move);
            }
        }
    }
}

Errand RobotPlanner::chooseErrand(RobotTurn& turn) {
    if (m_replaceWith) {
        // A sale is under way: its slot frees once the turret has gone down.
        if (openSlot(turn.eyes) < 0 || turn.eyes.gold() < turretPrice(*m_replaceWith)) {
            if (turn.frame > m_replaceSince + kLongestSale) {
                m_replaceWith.reset();  // the sale did not go through
            }
            return {};
        }
        Errand buy;
        buy.what = Errand::Buy;
        buy.kind = *m_replaceWith;
        buy.slot = openSlot(turn.eyes);
        m_replaceWith.reset();
        return buy;
    }
    // A player looks up every few frames, not every frame; so does the planner.
    if (turn.frame % kThinkEvery != 0) {
        return {};
    }
    learn(turn.eyes);
    std::vector<Option> all = options(turn.eyes);
    auto byRatio = [](const Option& a, const Option& b) { return a.ratio() > b.ratio(); };
    std::sort(all.begin(), all.end(), byRatio);
    const int gold = turn.eyes.gold();
    for (const Option& option : all) {
        const Option& best = all.front();
        // Gold that would lie idle for long is better spent on something weaker.
        if (option.ratio() < kGoodEnough * best.ratio() && gold < kIdleGold) {
            break;
        }
        if (option.cost <= gold || option.errand.what == Errand::Sell) {
            return option.errand;
        }
    }
    // Gold saved for an errand waits for it; gold with nothing left to wait for
    // is idle however little it is, and a stronger kind may as well stand now.
    if (gold < kIdleGold && !all.empty()) {
        return {};
    }
    Errand replace = bestReplacement(turn.eyes);
    if (replace.what == Errand::Sell) {
        m_replaceWith = replace.kind;
        m_replaceSince = turn.frame;
    }
    return replace;
}

// The level a replacement reaches with the gold and the sale together: its first
// upgrade too when they cover it and the level allows it.
int RobotPlanner::levelPaidFor(int funds, BWTurret::TurretTypes kind, int top) {
    const int firstUpgrade = BWTurretsDB::instance()->getTurretInfo(kind, 1).m_upgradePrice;
    return top >= 2 && funds >= turretPrice(kind) + firstUpgrade ? 2 : 1;
}

// With every slot taken, nothing left to upgrade and gold lying idle: the
// weakest turret makes way for a kind that is worth more on its slot.
Errand RobotPlanner::bestReplacement(const RobotEyes& eyes) const {
    // The kind chosen here is the one bought on the freed slot.
    Option best;
    for (BWTurret* turret : eyes.turrets()) {
        if (!isAtHand(turret) || !turret->slot()) {
            continue;
        }
        const int at = turret->slot()->tag();
        for (const auto& [kind, top] : offeredKinds(eyes)) {
            const int funds = eyes.gold() + sellValue(turret);
            if (kind == turret->type() || funds < turretPrice(kind)) {
                continue;
            }
            const float gain =
                worth(kind, levelPaidFor(funds, kind, top)) * coverage(eyes, at, kind, 1) - worthOn(eyes, turret, at);
            if (gain > best.gain) {
                best.gain = gain;
                best.errand.what = Errand::Sell;
                best.errand.turret = turret;
                best.errand.kind = kind;
            }
        }
    }
    return best.errand;
}

Control RobotPlanner::weaponToCallIn(const RobotEyes& eyes, bool inDanger) {
    if (eyes.baseHealth() < kRepairAt && eyes.repairs() > 0) {
        return Control::Repair;
    }
    if (!inDanger) {
        return Control::Pause;
    }
    if (eyes.meteors() > 0) {
        return Control::Meteors;
    }
    return eyes.mines() > 0 ? Control::Mines : Control::Pause;
}

std::optional<int> RobotPlanner::bundleToBuy(const RobotEyes& eyes, bool inDanger) {
    using Shop = BWSuperWeaponShopWindow;
    const int gold = eyes.gold();
    auto affordable = [gold](Shop::Offer offer) { return Shop::offerInfo(offer).price <= gold; };
    // A repair saves a base about to fall; meteors, then mines, hold off the ships about to strike.
    if (eyes.baseHealth() < kRepairAt && eyes.repairs() == 0 && affordable(Shop::OfferRepairs)) {
        return Shop::OfferRepairs;
    }
    if (inDanger && eyes.meteors() == 0 && eyes.mines() == 0) {
        for (Shop::Offer offer : {Shop::OfferMeteors, Shop::OfferMines}) {
            if (affordable(offer)) {
                return offer;
            }
        }
    }
    // Gold piling up with nothing left to build (survival's last lasers maxed) goes on the smallest stock.
    if (gold >= kHoardedGold) {
        const std::pair<int, Shop::Offer> stocks[] = {{eyes.repairs(), Shop::OfferRepairs},
                                                      {eyes.meteors(), Shop::OfferMeteors},
                                                      {eyes.mines(), Shop::OfferMines}};
        return std::min_element(std::begin(stocks), std::end(stocks))->second;
    }
    return std::nullopt;
}

bool RobotPlanner::inDanger(const RobotTurn& turn) {
    const float health = turn.eyes.baseHealth();
    if (turn.frame >= m_healthSampledAt + kFallWindow) {
        m_healthBefore = m_healthSampledAt == 0 ? health : m_healthNow;
        m_healthNow = health;
        m_healthSampledAt = turn.frame;
    }
    const float near = kCloseToBase * engine::Director::instance().visibleSize().width;
    const auto ships = turn.eyes.ships();
    const bool threatened =
        std::any_of(ships.begin(), ships.end(), [near](const ShipSeen& ship) { return ship.position.x < near; });
    // A base falling fast is in danger however much it still has.
    return threatened && (health < kDanger || health < m_healthBefore - kFastFall);
}

bool RobotPlanner::emergency(RobotTurn& turn) {
    const bool danger = inDanger(turn);
    const Control weapon = weaponToCallIn(turn.eyes, danger);
    engine::MenuItem* button =
        weapon == Control::Pause || turn.frame < m_lastWeapon + kWeaponPause ? nullptr : turn.eyes.control(weapon);
    if (button && turn.hand.tap(button)) {
        m_lastWeapon = turn.frame;
        return true;
    }
    if (weapon != Control::Pause || turn.frame < m_lastShop + kShopPause) {
        return false;
    }
    m_shopping = bundleToBuy(turn.eyes, danger);
    button = m_shopping ? turn.eyes.control(Control::WeaponShop) : nullptr;
    if (button && turn.hand.tap(button)) {
        m_lastShop = turn.frame;
        return true;
    }
    return false;
}

bool RobotPlanner::useOwnWindow(RobotTurn& turn, BWWindow* window) {
    auto* shop = dynamic_cast<BWSuperWeaponShopWindow*>(window);
    if (!shop || !m_shopping) {
        return false;
    }
    BWIconButtonWithPrice* offer = shop->offerButton(static_cast<BWSuperWeaponShopWindow::Offer>(*m_shopping));
    m_shopping.reset();
    // Bought or not, the shop is closed next turn.
    return offer && offer->isEnabled() && turn.hand.tap(offer);
}

}  // namespace robot
