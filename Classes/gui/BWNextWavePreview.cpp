/*
 * Shows what the next wave brings while the player holds Space or points at the next-wave button.
 * A scheduled refresh drives it: waveToShow gives a wave's index or -1, build remakes the panel
 * when that index is a new one, and the visibility follows the answer. m_builtFor remembers which
 * wave the children belong to, so pointing at the button again reuses them. The panel's scale and
 * position are worked out in build too, and so stay as they were until the next wave is built.
 */
#include "gui/BWNextWavePreview.h"

#include "battle/BWBase.h"
#include "battle/BWEnemySubwave.h"
#include "battle/BWEnemyWave.h"
#include "battle/BWLevel.h"
#include "battle/BWWaveManager.h"
#include "core/BWAppSettings.h"
#include "enemies/BWEnemy.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"
#include "gui/BWLevelGui.h"
#include "gui/BWWindowParts.h"

#include <algorithm>

namespace {
// Sizes in points at level scale 1; the panel is scaled with the level.
constexpr float kShipHeight = 50;
constexpr float kTextHeight = 26;
constexpr float kBorder = 2;
constexpr float kGap = 14;
constexpr float kPadding = 12;
// Share of the strip under the turret row the panel may take, and of the width.
constexpr float kMostOfStripHeight = 0.8f;
constexpr float kMostOfWidth = 0.7f;
constexpr std::uint8_t kPanelOpacity = 225;
constexpr engine::Color3B kBorderColour{196, 158, 84};
const char* const kRefreshKey = "nextWavePreview.refresh";

// Compares in the node's own space, so the scale and position of its parents need no separate
// handling. The edges count as inside: on a node of 100 by 50 the point (100, 50) is on it and
// (101, 50) is not. Without a pointer the answer is false.
bool pointerIsOn(const engine::Node* node) {
    std::optional<engine::Vec2> pointer = engine::Director::instance().input().pointerLocation();
    if (!pointer) {
        return false;
    }
    const engine::Vec2 local = node->convertToNodeSpace(*pointer);
    const engine::Size size = node->contentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

// The content size leaves out the node's own scale, which the row's layout needs: 100 wide at a
// scale of 0.5 takes up 50.
float shownWidth(const engine::Node* node) {
    return node->contentSize().width * node->scaleX();
}
}  // namespace

BWNextWavePreview* BWNextWavePreview::create(BWLevel& level, BWLevelGui* gui) {
    auto* preview = engine::makeAutoreleased<BWNextWavePreview>(level);
    if (!preview->init()) {
        return nullptr;
    }
    preview->m_gui = gui;
    // The panel starts hidden, and refresh must keep running while it is, since that is what
    // brings it into view. refresh reads m_gui, so the pointer is set before scheduling.
    preview->setVisible(false);
    preview->schedule(kRefreshKey, [preview](float dt) { preview->refresh(dt); });
    return preview;
}

// Counts the ships over all subwaves, with the kinds in the order they first appear: Assault2,
// Assault1, Assault2 gives Assault2 twice, then Assault1 once. A wave without a subwave list gives
// an empty result.
std::vector<std::pair<int, int>> BWNextWavePreview::shipsByKind(const BWEnemyWave& wave) {
    std::vector<std::pair<int, int>> kinds;
    if (!wave.m_subwaves) {
        return kinds;
    }
    for (const auto& subwave : *wave.m_subwaves) {
        for (BWEnemy::Type type : subwave->m_enemies) {
            auto found = std::find_if(kinds.begin(), kinds.end(), [type](const auto& k) { return k.first == type; });
            if (found == kinds.end()) {
                kinds.emplace_back(type, 1);
            } else {
                ++found->second;
            }
        }
    }
    return kinds;
}

// The kind is itself the index into kAssault, so Assault1 must stay 0 and the twelve assault kinds
// must follow one another in the enum. A kind outside these and the three bosses gives null, and
// build then shows its count without a picture.
const char* BWNextWavePreview::hullPicture(int kind) {
    static const char* const kAssault[] = {
        "enemies/ship_1.png", "enemies/ship_2.png",  "enemies/ship_3.png",  "enemies/ship_4.png",
        "enemies/ship_5.png", "enemies/ship_6.png",  "enemies/ship_7.png",  "enemies/ship_8.png",
        "enemies/ship_9.png", "enemies/ship_10.png", "enemies/ship_11.png", "enemies/ship_12.png",
    };
    switch (kind) {
        case BWEnemy::Boss1:
            return "enemies/ship_13.png";
        case BWEnemy::Boss2:
            return "enemies/ship_14.png";
        case BWEnemy::Boss3:
            return "enemies/ship_15.png";
        default:
            return kind >= BWEnemy::Assault1 && kind <= BWEnemy::Assault12 ? kAssault[kind] : nullptr;
    }
}

// Gives the index of the wave to show, or -1 for none. With ten waves, index 9 is the last one
// shown; at 10 nothing is left. These checks also keep build from being asked for a wave past the
// end.
int BWNextWavePreview::waveToShow() const {
    const BWWaveManager* waves = m_level.waveManager();
    engine::Node* button = m_gui->nextWaveButton();
    // Under an open window the button is out of reach, and so is the panel.
    if (!waves || !waves->m_waves || waves->m_nextWave >= waves->wavesTotal() || !button->isVisibleInTree() ||
        m_gui->currentWindow()) {
        return -1;
    }
    const bool spaceHeld = engine::Director::instance().input().isKeyDown(engine::Key::Space);
    return spaceHeld || pointerIsOn(button) ? waves->m_nextWave : -1;
}

void BWNextWavePreview::refresh(float) {
    const int wave = waveToShow();
    if (wave >= 0 && wave != m_builtFor) {
        build(wave);
    }
    setVisible(wave >= 0);
}

// Lays the items out from left to right in a row, then sizes the panel to fit. x is where the next
// item starts; place moves it on by the item's width and a gap of 14.
void BWNextWavePreview::build(int wave) {
    removeAllChildren();
    m_builtFor = wave;
    const BWWaveManager* waves = m_level.waveManager();
    engine::Node* row = engine::Node::create();
    float x = kPadding;
    auto place = [&row, &x](engine::Node* node, float width) {
        node->setPosition(x, kShipHeight / 2 + kPadding);
        row->addChild(node);
        x += width + kGap;
    };
    engine::LabelBMFont* title = BWWindowParts::cardLine("Next wave:", kTextHeight);
    place(title, shownWidth(title));
    for (const auto& [kind, count] : shipsByKind(*waves->m_waves->at(static_cast<std::size_t>(wave)))) {
        const char* picture = hullPicture(kind);
        engine::Sprite* ship = picture ? engine::Sprite::create(picture) : nullptr;
        if (ship && ship->texture()) {
            const engine::Size hull = ship->texture()->contentSize();
            // Takes a third of the picture's height as one frame and scales it to 50 points. A
            // picture of 80 by 300 has a frame 100 high, so it is scaled by 0.5 and shown 40 wide.
            ship->setTextureRect({0, 0, hull.width, hull.height / 3});
            ship->setScale(kShipHeight / (hull.height / 3));
            ship->setAnchorPoint({0, 0.5f});
            // Taking half a gap off the width leaves 7 points between a ship and its count,
            // against 14 between other items, so the two read as a pair.
            place(ship, shownWidth(ship) - kGap / 2);
        }
        std::string countText = "x";
        countText += std::to_string(count);
        engine::LabelBMFont* times = BWWindowParts::cardLine(countText, kTextHeight, BWWindowParts::kCardHighlight);
        place(times, shownWidth(times));
    }
    // The wave on show is counted in: of ten waves, index 7 gives "3 waves left" and index 9 "last
    // wave".
    const int left = waves->wavesTotal() - wave;
    engine::LabelBMFont* remaining =
        BWWindowParts::cardLine(left == 1 ? "last wave" : std::to_string(left) + " waves left", kTextHeight);
    place(remaining, shownWidth(remaining));
    // x already includes a gap after the last item, which is swapped for the padding. The height
    // is 50 + 24 = 74.
    const engine::Size size{x - kGap + kPadding, kShipHeight + 2 * kPadding};

    // The larger rectangle goes in first and sticks out 2 points on all sides, so it is seen as a
    // border round the panel laid over it. The content size leaves the border out.
    addChild(BWWindowParts::filledRect({-kBorder, -kBorder, size.width + 2 * kBorder, size.height + 2 * kBorder},
                                       kBorderColour, kPanelOpacity));
    addChild(BWWindowParts::filledRect({0, 0, size.width, size.height}, BWWindowParts::kCardColour, kPanelOpacity));
    addChild(row);
    setContentSize(size);

    // Below the turret row, in the middle of the strip along the bottom,
    // clear of the pause button on the left and the shop buttons on the right.
    const engine::Size visible = BWAppSettings::visibleSize();
    const float strip = BWBase::m_turretY;
    float scale = m_level.fieldScale();
    // The smallest of three scales wins. With a level scale of 1, a strip of 100, a visible width
    // of 1000 and a panel of 800 by 74, the height allows about 1.08 and the width 0.875, so 0.875
    // is used. The panel is then 700 wide and starts at x = 150.
    scale = std::min({scale, kMostOfStripHeight * strip / size.height, kMostOfWidth * visible.width / size.width});
    setScale(scale);
    setPosition(0.5f * (visible.width - size.width * scale), 0.5f * (strip - size.height * scale));
}
