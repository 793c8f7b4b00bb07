/*
 * Offers the choice between campaign and survival and replaces the running scene according to the
 * button tapped. The back button and the back key share one callback that returns to the main
 * menu. Whether survival may start is read from the player's saved progress each time it is asked,
 * so nothing about it is stored here.
 */
#include "menus/BWGameSelectMenu.h"

#include "battle/BWLevel.h"
#include "core/BWAppSettings.h"
#include "core/BWRandom.h"
#include "levels/BWLevelInfo.h"
#include "menus/BWLevelSelectMenu.h"
#include "menus/BWMainMenu.h"
#include "progress/BWPlayerInfo.h"
#include "widgets/BWTextButton.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {
// These two name the level that opens survival. They are fixed numbers, not taken from the level
// catalogue, so a longer campaign needs them changed too.
constexpr int kLastPack = 2;
constexpr int kLastLevel = 9;
constexpr float kButtonWidthShare = 0.375f;
constexpr float kButtonHeightShare = 0.2f;
constexpr float kCampaignHeightShare = 0.7f;
constexpr float kSurvivalHeightShare = 0.4f;

}  // namespace

engine::Scene* BWGameSelectMenu::scene() {
    return sceneBuiltFirst<BWGameSelectMenu>();
}

BWGameSelectMenu* BWGameSelectMenu::create() {
    return build<BWGameSelectMenu>();
}

// Relies on the statuses being ordered, with every starred result at or above ONE_STAR.
bool BWGameSelectMenu::isSurvivalOpen() {
    return BWPlayerInfo::instance()->getLevelStatus(kLastPack, kLastLevel) >= BWLevelInfo::ONE_STAR;
}

bool BWGameSelectMenu::init() {
    if (!BWMenuScene::init()) {
        return false;
    }
    setBackKeyEnabled(true);
    const engine::Size visible = BWAppSettings::visibleSize();

    m_background = engine::Sprite::create("background_up.png");
    // Anchored and placed at the lower left corner, so whatever the scaling makes too large runs
    // out at the right or the top.
    m_background->setAnchorPoint({0, 0});
    const engine::Size picture = m_background->contentSize();
    if (picture.width > 0 && picture.height > 0) {
        // Scaled to the window's height, and wider where a wide window would
        // otherwise leave a black band at its right.
        m_background->setScale(std::max(visible.height / picture.height, visible.width / picture.width));
    }
    m_background->setPosition(0, 0);
    addChild(m_background);
    addAnimatedSea();

    const float width = kButtonWidthShare * visible.width;
    const float height = kButtonHeightShare * visible.height;
    m_campaign = menuButton("Campaign", width, height, 1.0f, onTap([this] { menuCampaignCallback(); }));
    m_survival = menuButton("Survival", width, height, 1.0f, onTap([this] { menuSurvivalCallback(); }));
    // Either button can come back null, and both are used right below.
    if (!m_campaign || !m_survival) {
        return false;
    }
    m_campaign->setPosition(visible.width / 2, kCampaignHeightShare * visible.height);
    addChild(m_campaign);
    m_survival->setPosition(visible.width / 2, kSurvivalHeightShare * visible.height);
    addChild(m_survival);
    m_back = addBackButton(onTap([this] { menuBackCallback(); }));
    seedRandomFromClock();
    return m_back != nullptr;
}

void BWGameSelectMenu::menuCampaignCallback() {
    replaceRunningScene(BWLevelSelectMenu::scene());
}

// The button is not disabled while survival is closed; this check makes a tap on it do nothing.
void BWGameSelectMenu::menuSurvivalCallback() {
    if (isSurvivalOpen()) {
        replaceRunningScene(BWLevel::freeModeScene());
    }
}

void BWGameSelectMenu::menuBackCallback() {
    replaceRunningScene(BWMainMenu::scene());
}

void BWGameSelectMenu::onBackKey() {
    menuBackCallback();
}

nlohmann::ordered_json BWGameSelectMenu::describeState() const {
    nlohmann::ordered_json state = stateHeader("modes");
    state["survival_open"] = isSurvivalOpen();
    return state;
}

BWMenuScene* BWGameSelectMenu::freshCopy() const {
    return create();
}
