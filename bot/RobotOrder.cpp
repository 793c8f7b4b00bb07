/*
 * Turns the order text into a list of steps and a wait in frames, then walks the list with an
 * index that only moves forward. chooseErrand offers the current step again until a turret stands
 * on its slot, so it needs no word on whether an earlier errand succeeded. The wave button is
 * timed apart from the steps, by frame number.
 */
#include "RobotOrder.h"

#include "battle/BWLevel.h"
#include "turrets/BWTurretSlot.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace robot {

namespace {
constexpr double kFramesPerSecond = 60;
constexpr int kSlots = 5;

const std::map<char, BWTurret::TurretTypes>& kindLetters() {
    static const std::map<char, BWTurret::TurretTypes> letters = {{'l', BWTurret::Laser},   {'p', BWTurret::Plasma},
                                                                  {'t', BWTurret::Torpedo}, {'b', BWTurret::Beam},
                                                                  {'f', BWTurret::Flak},    {'s', BWTurret::Shock}};
    return letters;
}
}  // namespace

std::unique_ptr<RobotOrder> RobotOrder::parse(const std::string& text) {
    const std::string prefix = "order:";
    if (text.rfind(prefix, 0) != 0) {
        return nullptr;
    }
    auto order = std::make_unique<RobotOrder>();
    order->m_text = text;
    std::string steps = text.substr(prefix.size());
    const std::size_t wait = steps.find('/');
    if (wait != std::string::npos) {
        // W may be a fraction: "/2.5" waits 150 frames. Text that is no number counts as 0, so
        // there is no wait.
        order->m_waitFrames = static_cast<std::uint64_t>(std::atof(steps.c_str() + wait + 1) * kFramesPerSecond);
        steps = steps.substr(0, wait);
    }
    for (std::size_t at = 0; at < steps.size();) {
        const std::size_t end = std::min(steps.find(',', at), steps.size());
        const std::string step = steps.substr(at, end - at);
        auto kind = kindLetters().find(step.empty() ? ' ' : step[0]);
        if (step.size() != 2 || kind == kindLetters().end() || step[1] < '0' || step[1] >= '0' + kSlots) {
            return nullptr;
        }
        order->m_steps.push_back({kind->second, step[1] - '0'});
        at = end + 1;
    }
    return order;
}

Errand RobotOrder::chooseErrand(RobotTurn& turn) {
    Errand errand;
    if (m_next >= m_steps.size()) {
        return errand;
    }
    const Step& step = m_steps[m_next];
    const BWTurretSlot* slot = turn.eyes.slot(step.slot);
    const BWLevel* level = turn.eyes.level();
    // A missing slot or level also ends the turn here, but leaves the step waiting.
    if (!slot || !level || slot->turret()) {
        // Taken (a turret at start, or one bought there): the step is done.
        m_next += slot && slot->turret() ? 1 : 0;
        return errand;
    }
    const bool closed = slot->state() == BWTurretSlot::Closed;
    // A closed slot waits for both prices: with a turret at 100 and a slot at 50, it opens at 150
    // gold, which leaves enough for the turret.
    const int price = turretPrice(step.kind) + (closed ? level->slotPrice() : 0);
    if (price <= turn.eyes.gold() && (closed || slot->state() == BWTurretSlot::Open)) {
        errand.what = closed ? Errand::OpenSlot : Errand::Buy;
        errand.kind = step.kind;
        errand.slot = step.slot;
    }
    return errand;
}

bool RobotOrder::mayStartNextWave(const RobotTurn& turn) {
    if (!m_buttonSeen) {
        m_buttonSeen = true;
        m_buttonSince = turn.frame;
    }
    if (turn.frame < m_buttonSince + m_waitFrames) {
        return false;
    }
    // Cleared before the tap, so the next time this is asked a new wait starts.
    m_buttonSeen = false;
    return true;
}

}  // namespace robot
