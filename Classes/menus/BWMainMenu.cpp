/*
 * Builds the opening screen and answers its taps. init() puts the play button above the middle,
 * the service icons along the bottom from the left, the share icon left of the middle and the two
 * switches at the right, all measured from the visible size. That size has to be current before
 * the layer is built, which scene() sees to by calling startingScene() before create(). Taps lead
 * to the mode selection, the game service or the invitation. The back key closes the game at once
 * or first opens a dialog, whose answer arrives in ui_on_yes_no_dialog().
 */
#include "menus/BWMainMenu.h"

#include "core/BWAppSettings.h"
#include "core/BWRandom.h"
#include "core/BWSceneFlow.h"
#include "core/BWSoundManager.h"
#include "engine/Director.h"
#include "menus/BWGameSelectMenu.h"
#include "progress/BWPlayerInfo.h"
#include "widgets/BWIconSheet.h"
#include "widgets/BWSettingSwitch.h"
#include "widgets/BWStateIconButton.h"
#include "widgets/BWTextButton.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace {
// Cells of the icon sheet; a switch's second cell is its look when pushed (off).
constexpr engine::Vec2 kServiceSignCell{0, 128};
constexpr engine::Vec2 kLeaderboardCell{128, 128};
constexpr engine::Vec2 kAchievementsCell{384, 128};
constexpr engine::Vec2 kShareCell{384, 384};

constexpr float kIconScreenShare = 0.1f;  // of the height
constexpr float kPlayWidthShare = 0.375f;
constexpr float kPlayHeightShare = 0.2f;
constexpr float kPlaySizeFactor = 3.0f;
// The column of buttons hangs from the middle of the screen, above the icons.
constexpr float kColumnIconShare = 0.75f;
constexpr float kColumnScreenShare = 0.175f;
constexpr float kAchievementsGap = 1.5f;  // icon widths from the sign
constexpr float kLeaderboardGap = 1.2f;   // icon widths from the achievements
constexpr float kShareOffset = 0.75f;     // icon widths left of the middle
constexpr float kSwitchGap = 1.5f;        // switch widths between the two switches
constexpr engine::Color3B kPressedIconTint{170, 170, 170};

constexpr const char* kExitTitle = "Exit";
constexpr const char* kExitAccept = "Ok, don't ask me again";
constexpr const char* kExitDecline = "No, thanks";

// An icon of the sheet as a menu item, dimmed while the finger is on it.
engine::MenuItemSprite* iconItem(engine::Vec2 cell, float height, engine::MenuItem::Callback callback) {
    // The sheet is asked for the cell twice because the tint must stay on the pressed sprite and
    // leave the normal one as it is.
    engine::Sprite* pressed = BWIconSheet::icon(cell);
    pressed->setColor(kPressedIconTint);
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(BWIconSheet::icon(cell), pressed, nullptr, callback);
    if (item) {
        // One factor serves both directions, so the icon keeps its shape: an item 128 high that
        // should be 64 gets 0.5.
        item->setScale(height / item->contentSize().height);
    }
    return item;
}

// contentSize() leaves the node's scale out, so gaps and margins are worked out from this width as
// it appears on the screen.
float scaledWidth(const engine::Node* node) {
    return node->contentSize().width * node->scaleX();
}

float scaledHeight(const engine::Node* node) {
    return node->contentSize().height * node->scaleY();
}

}  // namespace

namespace {
// Windows and the watch view lead here without knowing the menus.
[[maybe_unused]] const bool kOnTheWay = BWSceneFlow::setMainMenu(BWMainMenu::scene);
}  // namespace

engine::Scene* BWMainMenu::scene() {
    // The first screen of a run: the music starts before anything is built.
    startingScene();
    // sceneBuiltFirst() enters the menu only after a successful build; here it happens before, so
    // it is done even when create() returns null.
    enteredMenu();
    return wrapInScene(create());
}

BWMainMenu* BWMainMenu::create() {
    return build<BWMainMenu>();
}

BWMainMenu::~BWMainMenu() {
    // The bubble columns go before the handler that keeps them in its arrays.
    if (m_animatedBg.handler()) {
        m_animatedBg.removeAllBubbles();
    }
}

bool BWMainMenu::init() {
    if (!BWMenuScene::init()) {
        return false;
    }
    setBackKeyEnabled(true);
    m_background = addCoveringBackground();
    addAnimatedSea();

    const engine::Size visible = BWAppSettings::visibleSize();
    const float iconSize = kIconScreenShare * visible.height;
    engine::Node* column = engine::Node::create();
    addChild(column);
    m_play = menuButton("Play", kPlayWidthShare * visible.width, kPlayHeightShare * visible.height, kPlaySizeFactor,
                        onTap([this] { menuPlayCallback(); }));
    // A false result makes build() return null, so scene() has no scene to show and
    // visibleSizeChanged() keeps the menu it has.
    if (!m_play) {
        return false;
    }
    column->addChild(m_play);

    addServiceIcons(iconSize);
    addSwitches(iconSize);
    // On a screen of 800 by 600 the icons are 60 high, so the column stands at x 400 and y 300 +
    // 45 + 105 = 450.
    column->setPosition(visible.width / 2,
                        visible.height / 2 + kColumnIconShare * iconSize + kColumnScreenShare * visible.height);
    // This runs for each main menu built, including the copy made when the visible size changes.
    seedRandomFromClock();
    // Both switches must exist, because describeState() reads them without a null check.
    return m_soundSwitch && m_musicSwitch;
}

void BWMainMenu::addServiceIcons(float iconSize) {
    engine::MenuItemSprite* sign =
        iconItem(kServiceSignCell, iconSize, [this](engine::MenuItem*) { gameCenterCallback(); });
    engine::MenuItemSprite* achievements =
        iconItem(kAchievementsCell, iconSize, [this](engine::MenuItem*) { achievementsCallback(); });
    engine::MenuItemSprite* leaderboard =
        iconItem(kLeaderboardCell, iconSize, [this](engine::MenuItem*) { leaderboardCallback(); });
    // Each icon is placed from the one before it, so this order matters. With icons 60 wide and 60
    // high the sign is at x 60, the achievements at 60 + 90 = 150 and the leaderboard at 150 + 72
    // = 222, all at y 60.
    sign->setPosition(scaledWidth(sign), scaledHeight(sign));
    achievements->setPosition(sign->position().x + kAchievementsGap * scaledWidth(sign), sign->position().y);
    leaderboard->setPosition(achievements->position().x + kLeaderboardGap * scaledWidth(achievements),
                             sign->position().y);
    m_serviceIcons[0] = sign;
    m_serviceIcons[1] = achievements;
    m_serviceIcons[2] = leaderboard;
    engine::Menu* services = engine::Menu::create({sign, achievements, leaderboard});
    // With the menu at the origin, the positions given to its items count from the corner of the
    // layer.
    services->setPosition(0, 0);
    addChild(services);

    engine::MenuItemSprite* share =
        iconItem(kShareCell, iconSize, [this](engine::MenuItem* item) { shareBtnCallback(item); });
    // shareBtnCallback() posts the invitation only for an item with this tag.
    share->setTag(kShareInvitationTag);
    share->setPosition(BWAppSettings::visibleSize().width / 2 - kShareOffset * scaledWidth(share), sign->position().y);
    m_share = share;
    engine::Menu* sharing = engine::Menu::create({share});
    sharing->setPosition(0, 0);
    addChild(sharing);
}

void BWMainMenu::addSwitches(float iconSize) {
    const engine::Size visible = BWAppSettings::visibleSize();
    m_soundSwitch = BWSettingSwitch::createSoundSwitch(iconSize);
    if (m_soundSwitch) {
        // On a screen 800 wide with switches 60 wide, the sound switch is at x 740 and the music
        // switch at 740 - 90 = 650.
        m_soundSwitch->setPosition(visible.width - scaledWidth(m_soundSwitch), scaledHeight(m_soundSwitch));
        addChild(m_soundSwitch);
    }
    m_musicSwitch = BWSettingSwitch::createMusicSwitch(iconSize);
    // The music switch takes its x from the sound switch, so without that one it is not placed or
    // added, and init() fails anyway.
    if (m_musicSwitch && m_soundSwitch) {
        m_musicSwitch->setPosition(m_soundSwitch->position().x - kSwitchGap * scaledWidth(m_musicSwitch),
                                   scaledHeight(m_musicSwitch));
        addChild(m_musicSwitch);
    }
}

void BWMainMenu::menuPlayCallback() {
    replaceRunningScene(BWGameSelectMenu::scene());
}

void BWMainMenu::soundCallback() {
    BWSettingSwitch::flipSound();
}

void BWMainMenu::musicCallback() {
    BWSettingSwitch::flipMusic();
}

// The sign opens the same leaderboard, number 0, as the leaderboard icon.
void BWMainMenu::gameCenterCallback() {
    BWSoundManager::instance()->playEffect(BWSoundManager::SoundButtonPress);
    services::show_leaderboard(0);
}

void BWMainMenu::leaderboardCallback() {
    BWSoundManager::instance()->playEffect(BWSoundManager::SoundButtonPress);
    services::show_leaderboard(0);
}

void BWMainMenu::achievementsCallback() {
    BWSoundManager::instance()->playEffect(BWSoundManager::SoundButtonPress);
    services::show_achievements();
}

std::string BWMainMenu::shareText() {
    char opening[256];
    // snprintf cuts what does not fit: the fixed words take 12 of the 255 usable bytes, so a title
    // of up to 243 bytes appears whole.
    std::snprintf(opening, sizeof opening, "Check out %s! ", services::game_title().c_str());
    return std::string(opening) +
           "It is an atmospheric underwater defence game. Defend your underwater base from the hordes of the "
           "pirates of the deep by placing and upgrading turrets!";
}

void BWMainMenu::shareBtnCallback(engine::MenuItem* item) {
    if (item && item->tag() == kShareInvitationTag) {
        services::share_game_score_facebook(shareText());
    }
}

// A rated game closes straight away. Otherwise this only opens the dialog, and the game keeps
// running until ui_on_yes_no_dialog() hears the answer.
void BWMainMenu::onBackKey() {
    if (BWPlayerInfo::isGameRated()) {
        closeGame();
        return;
    }
    const std::string message =
        "Please, vote for the game in " + services::GetAppStoreName() + ". Your opinion is very important for us!";
    services::open_yes_no_dialog(kExitDialogId, this, message, kExitTitle, kExitAccept, kExitDecline, "");
}

void BWMainMenu::ui_on_yes_no_dialog(int id, int answer) {
    if (id != kExitDialogId) {
        return;
    }
    // Answer 1 leaves the game open and stores the rated flag, so the next press of the back key
    // closes it without asking. Any other answer closes the game and stores nothing, so the
    // question returns in the next run.
    if (answer == 1) {
        services::on_rate_me_pressed();
        BWPlayerInfo::instance()->isGameRated(true);
        return;
    }
    closeGame();
}

void BWMainMenu::closeGame() {
    // The engine's own shutdown stores the progress and releases everything;
    // the run ends after this frame.
    engine::Director::instance().requestQuit();
}

nlohmann::ordered_json BWMainMenu::describeState() const {
    BWAppSettings* settings = BWAppSettings::instance();
    nlohmann::ordered_json state = stateHeader("menu");
    state["sound_on"] = settings->isSoundEnabled();
    state["music_on"] = settings->isMusicEnabled();
    // The setting and the look of its switch are reported separately, so a scripted run can tell
    // when they disagree. A pushed switch means off.
    state["sound_switch_pushed"] = m_soundSwitch->isPushed();
    state["music_switch_pushed"] = m_musicSwitch->isPushed();
    return state;
}

// Only the layer is made, without scene(): the running scene stays, and visibleSizeChanged() puts
// the copy into it.
BWMenuScene* BWMainMenu::freshCopy() const {
    return create();
}
