/*
 * Shows the campaign one page at a time: a page of level tiles for each pack, then a page asking
 * for a rating. The title and the fixed buttons are made once in init; drawLevelPack then removes
 * the old page and draws the one m_currentPack points to, again after each turn. The buttons must
 * exist before the first page is drawn, because the rows are measured from the pager's size. Tiles
 * and watch buttons share one menu and are told apart by their tags, from which the tap handlers
 * work out the level.
 */
#include "menus/BWLevelSelectMenu.h"

#include "battle/BWLevel.h"
#include "core/BWAppSettings.h"
#include "core/BWSceneFlow.h"
#include "core/BWSoundManager.h"
#include "engine/Log.h"
#include "levels/BWLevelInfo.h"
#include "levels/BWLevelsHelper.h"
#include "menus/BWGameSelectMenu.h"
#include "progress/BWPlayerInfo.h"
#include "watch/BWWatchedGame.h"
#include "widgets/BWIconButton.h"
#include "widgets/BWTextButton.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>

namespace {
constexpr const char* kTileFrame = "gui/g_area.png";
constexpr const char* kTileFramePressed = "gui/g_area_press.png";
constexpr const char* kLockPicture = "gui/lock.png";
constexpr const char* kStarPicture = "gui/star.png";
constexpr const char* kPagerSheet = "gui/btn_icons.png";
// The arrows are cut from the shared sheet as square cells that differ only in their x.
constexpr float kPreviousCellX = 212;
constexpr float kNextCellX = 235;
constexpr float kPagerCellY = 127;
constexpr float kPagerCell = 25;
constexpr float kPagerIconHeight = 50;
constexpr float kPagerSize = 100;
constexpr float kPagerHeightShare = 0.15f;

constexpr const char* kTitlePlaceholder = "               ";  // fifteen spaces
constexpr float kTitleHeightShare = 0.08f;
constexpr float kTitleDrop = 0.75f;  // title heights below the top edge

constexpr float kResetWidth = 200, kResetHeight = 50, kResetWidthShare = 0.2f;
constexpr float kFreeModeWidth = 225, kFreeModeHeight = 50, kFreeModeWidthShare = 0.2f;
constexpr float kRateWidth = 300, kRateHeight = 75, kRateHeightShare = 0.15f;
constexpr float kRateTextWidthShare = 0.6f;
constexpr float kCornerMargin = 0.05f;

constexpr int kColumns = 5;  // the screen's width in tile columns
constexpr int kTilesPerRow = 4;
constexpr int kFullRowTiles = 8;          // the last row's tiles move one column in
constexpr float kRowsBelowPagers = 2.5f;  // pager heights kept free below the tiles
constexpr int kRows = 3;
constexpr float kTileHeightShare = 0.15f;
constexpr std::uint8_t kLockedFrameOpacity = 128;
constexpr float kLockHeightShare = 0.6f;
constexpr float kNumberHeightShare = 0.5f;
constexpr int kStars = 3;
constexpr float kStarX = 0.75f;
// Top to bottom, which is also the order in which stars light up.
constexpr float kStarY[kStars] = {0.75f, 0.5f, 0.25f};
// "Watch how" on a level lost at least once: a small play button at the
// tile's lower right corner; its tag is the level's plus this.
constexpr int kWatchTagBase = 100;
constexpr const char* kWatchPicture = "gui/start_1.png";
constexpr float kWatchHeightShare = 0.4f;  // of the tile's height
}  // namespace

namespace {
// Windows and the watch view lead here without knowing the menus.
[[maybe_unused]] const bool kOnTheWay = BWSceneFlow::setLevelSelection(BWLevelSelectMenu::scene);
}  // namespace

engine::Scene* BWLevelSelectMenu::scene() {
    return sceneBuiltFirst<BWLevelSelectMenu>();
}

BWLevelSelectMenu* BWLevelSelectMenu::create() {
    return build<BWLevelSelectMenu>();
}

// Fails if the base or one of the fixed buttons cannot be made.
bool BWLevelSelectMenu::init() {
    if (!BWMenuScene::init()) {
        return false;
    }
    setBackKeyEnabled(true);
    m_currentPack = BWPlayerInfo::packIndex();
    // Must come before the page is drawn, since the tiles take their statuses from the profile.
    if (BWPlayerInfo::instance()->isFreshProfile()) {
        BWPlayerInfo::instance()->newGame();
    }
    addCoveringBackground();
    addAnimatedSea();
    addTitle();
    addButtons();
    // The page drawing uses both pagers without checking them, so a missing one has to stop things
    // here.
    if (!m_reset || !m_back || !m_previous || !m_next || !m_freeMode) {
        return false;
    }
    drawLevelPack();
    return true;
}

void BWLevelSelectMenu::addTitle() {
    const engine::Size visible = BWAppSettings::visibleSize();
    // The real text depends on the page and is set later. The placeholder gives the label a height
    // to scale from, and that scale stays for every later title.
    m_title = engine::LabelBMFont::create(kTitlePlaceholder, BWAppSettings::m_fontGlowBigPath, 0,
                                          engine::TextAlignment::Center);
    if (m_title->contentSize().height > 0) {
        m_title->setScale(kTitleHeightShare * visible.height / m_title->contentSize().height);
    }
    const float height = m_title->contentSize().height * m_title->scale();
    m_title->setPosition(visible.width / 2, visible.height - kTitleDrop * height);
    addChild(m_title);
}

void BWLevelSelectMenu::addButtons() {
    const engine::Size visible = BWAppSettings::visibleSize();
    m_reset = menuButton("Reset", kResetWidth, kResetHeight, 1.0f, onTap([this] { menuResetCallback(); }));
    if (m_reset) {
        // The button is built at its design size and then scaled to a share of the window. If its
        // content is 200 wide, a 1000 wide window gives a scale of 0.2 * 1000 / 200 = 1.
        m_reset->setScale(kResetWidthShare * visible.width / m_reset->contentSize().width);
        const engine::Size size = m_reset->contentSize();
        // The position is the button's centre: with a width of 200 in a 1000 wide window, x is
        // 1000 - 100 - 50 = 850, which leaves a 50 wide margin at the right.
        m_reset->setPosition(visible.width - size.width * m_reset->scale() / 2 - kCornerMargin * visible.width,
                             size.height * m_reset->scale());
        addChild(m_reset);
    }
    m_back = addBackButton(onTap([this] { menuBackCallback(); }));
    m_previous = addPager(kPreviousCellX, onTap([this] { prevPackCallback(); }));
    m_next = addPager(kNextCellX, onTap([this] { nextPackCallback(); }));
    m_freeMode =
        menuButton("Survival mode", kFreeModeWidth, kFreeModeHeight, 1.0f, onTap([this] { freeModeCallback(); }));
    // Placed relative to the back button, so it needs both; if either is missing, init gives up
    // afterwards.
    if (m_freeMode && m_back) {
        m_freeMode->setScale(kFreeModeWidthShare * visible.width / m_freeMode->contentSize().width);
        const float backWidth = m_back->contentSize().width * m_back->scale();
        const float ownWidth = m_freeMode->contentSize().width * m_freeMode->scale();
        // Half of each button plus the margin: a back button 80 wide at x 100 and an own width of
        // 200 in a 1000 wide window give 100 + 40 + 50 + 100 = 290.
        m_freeMode->setPosition(m_back->position().x + backWidth / 2 + kCornerMargin * visible.width + ownWidth / 2,
                                m_back->position().y);
        addChild(m_freeMode);
    }
}

// Makes an arrow button and adds it to the scene without a position, because each page places the
// pagers it shows. Returns null if the button cannot be made.
BWIconButton* BWLevelSelectMenu::addPager(float cellX, BWButton::Action action) {
    engine::Sprite* arrow =
        engine::Sprite::create(kPagerSheet, engine::Rect(cellX, kPagerCellY, kPagerCell, kPagerCell));
    // 50 / 25, so the cell is drawn at twice its size.
    arrow->setScale(kPagerIconHeight / kPagerCell);
    BWIconButton* pager = BWIconButton::create(arrow, nullptr, kPagerSize, kPagerSize, std::move(action), false);
    if (!pager) {
        return nullptr;
    }
    pager->setScale(kPagerHeightShare * BWAppSettings::visibleSize().height / pager->contentSize().height);
    addChild(pager);
    return pager;
}

int BWLevelSelectMenu::packCount() const {
    return static_cast<int>(BWLevelsHelper::instance()->packs().size());
}

// The rating page is one past the last pack: with three packs, pages 0 to 2 hold levels and page 3
// is this one. That is why the player can still turn forward from the last pack.
bool BWLevelSelectMenu::isRatePage() const {
    return m_currentPack >= packCount();
}

// Divides what is left above the free space at the bottom into three rows. With a height of 600
// and a pager 90 high, a row is (600 - 2.5 * 90) / 3 = 125. Needs m_previous to be made and scaled
// already.
float BWLevelSelectMenu::rowHeight() const {
    const float pager = m_previous->contentSize().height * m_previous->scale();
    return (BWAppSettings::visibleSize().height - kRowsBelowPagers * pager) / kRows;
}

// A y position, not the height of a pager: 600 - 3 * 125 = 225 in the same example. It is also the
// line on which the third row of tiles is centred.
float BWLevelSelectMenu::pagerHeight() const {
    return BWAppSettings::visibleSize().height - kRows * rowHeight();
}

// The page callbacks step m_currentPack without checking its range, so a pager has to be switched
// off where there is no page to turn to.
void BWLevelSelectMenu::showPager(BWIconButton* pager, bool shown) {
    pager->setEnabled(shown);
    pager->setVisible(shown);
}

// At most one of m_levelMenu and m_ratePanel is set at a time. The pointers are cleared because a
// removed page may be destroyed, and describeTiles and describeWatchButtons take a null
// m_levelMenu to mean that no tiles are shown.
void BWLevelSelectMenu::drawLevelPack() {
    if (m_levelMenu) {
        m_levelMenu->removeFromParent();
        m_levelMenu = nullptr;
    } else if (m_ratePanel) {
        m_ratePanel->removeFromParent();
        m_ratePanel = nullptr;
        // The button was a child of the panel and goes with it.
        m_rate = nullptr;
    }
    if (isRatePage()) {
        drawRatePage();
    } else {
        drawPackPage();
    }
}

// The panel's origin is the centre of the window, so its children are placed relative to that
// point.
void BWLevelSelectMenu::drawRatePage() {
    const engine::Size visible = BWAppSettings::visibleSize();
    m_ratePanel = engine::Node::create();
    m_title->setString("");

    engine::LabelBMFont* invitation = engine::LabelBMFont::create(
        "If you like this game\nrate us, please!", BWAppSettings::m_fontGlowBigPath, 0, engine::TextAlignment::Center);
    if (invitation->contentSize().width > 0) {
        invitation->setScale(kRateTextWidthShare * visible.width / invitation->contentSize().width);
    }
    // Anchored at its lower edge, the text grows upwards from the window's centre and leaves the
    // lower half to the button.
    invitation->setAnchorPoint({0.5f, 0});
    invitation->setPosition(0, 0);
    m_ratePanel->addChild(invitation);

    m_rate = menuButton("Rate me", kRateWidth, kRateHeight, 1.0f, onTap([this] { rateBtn_onPress(); }));
    // Without the button the page is still drawn, with the text alone.
    if (m_rate) {
        m_rate->setScale(kRateHeightShare * visible.height / m_rate->contentSize().height);
        // Turns a window height into a panel height: with pagers at 225 in a 600 high window, the
        // button sits at 225 - 300 = -75, level with the pager.
        m_rate->setPosition(0, pagerHeight() - visible.height / 2);
        m_ratePanel->addChild(m_rate);
    }
    m_ratePanel->setPosition(visible.width / 2, visible.height / 2);
    addChild(m_ratePanel);

    // The same spot as on the level pages, so the arrow does not jump when the page turns.
    m_previous->setPosition(visible.width / kColumns, pagerHeight());
    showPager(m_previous, true);
    showPager(m_next, false);
}

void BWLevelSelectMenu::drawPackPage() {
    const engine::Size visible = BWAppSettings::visibleSize();
    m_title->setString("Level zone " + std::to_string(m_currentPack + 1));
    const float column = visible.width / kColumns;
    const float row = rowHeight();

    m_levelMenu = engine::Menu::create();
    // With the menu at the origin, item positions are window positions, which the tile and watch
    // button placing relies on.
    m_levelMenu->setPosition(0, 0);
    BWPlayerInfo* profile = BWPlayerInfo::instance();
    const int levels = static_cast<int>(BWLevelsHelper::instance()->getLevelsInPack(m_currentPack).size());
    for (int i = 0; i < levels; ++i) {
        const int status = profile->getLevelStatus(m_currentPack, i);
        engine::logDebug("drawLevelPack %d %d = %d", m_currentPack, i, status);
        // One node for the normal look and one for the pressed look; both are built for the
        // level's present status and change only when the page is redrawn.
        engine::MenuItemSprite* item =
            engine::MenuItemSprite::create(createTile(i, status, false), createTile(i, status, true), nullptr,
                                           [this](engine::MenuItem* sender) { menuLevelCallback(sender); });
        item->setTag(i);
        item->setEnabled(status != BWLevelInfo::LOCKED);
        // Rows count from 1 at the top. Level index 5 lands in row 2, column 2; index 8 in row 3,
        // column 2; index 9 in row 3, column 3. Moving the last row in by one leaves columns 1 and
        // 4 on that line free for the two pagers.
        const int tileRow = i / kTilesPerRow + 1;
        const int tileColumn = i % kTilesPerRow + (i < kFullRowTiles ? 1 : 2);
        item->setPosition(static_cast<float>(tileColumn) * column, visible.height - static_cast<float>(tileRow) * row);
        item->setScale(kTileHeightShare * visible.height / item->contentSize().height);
        m_levelMenu->addItem(item, 0, i);
        // The tile's position and scale must be set before this, because the watch button is
        // placed from them.
        if (status != BWLevelInfo::LOCKED && BWPlayerInfo::hasLostLevel(m_currentPack, i) &&
            BWWatchedGame::canWatch(m_currentPack, i)) {
            addWatchButton(i, item);
        }
    }
    addChild(m_levelMenu);

    const float pagerY = visible.height - kRows * row;
    const bool first = m_currentPack == 0;
    if (!first) {
        m_previous->setPosition(column, pagerY);
    }
    showPager(m_previous, !first);
    const bool last = m_currentPack == packCount();
    if (!last) {
        m_next->setPosition((kColumns - 1) * column, pagerY);
    }
    showPager(m_next, !last);
}

// Gives up quietly if the picture is missing or has no height, which would be a divisor below; the
// tile then simply has no watch button.
void BWLevelSelectMenu::addWatchButton(int level, const engine::MenuItem* tile) {
    engine::MenuItemImage* watch = engine::MenuItemImage::create(
        kWatchPicture, kWatchPicture, "", [this](engine::MenuItem* sender) { menuWatchCallback(sender); });
    if (!watch || watch->contentSize().height <= 0) {
        return;
    }
    // The size as drawn, since contentSize does not include the scale.
    const engine::Size tileSize{tile->contentSize().width * tile->scale(), tile->contentSize().height * tile->scale()};
    watch->setScale(kWatchHeightShare * tileSize.height / watch->contentSize().height);
    // From the tile's centre to its lower right corner: a 90 by 90 tile at (200, 475) puts the
    // button at (245, 430).
    watch->setPosition(tile->position() + engine::Vec2(tileSize.width / 2, -tileSize.height / 2));
    watch->setTag(kWatchTagBase + level);
    // Order 1 puts it above the tiles, which are added with order 0. Level index 3 gets tag 103.
    m_levelMenu->addItem(watch, 1, kWatchTagBase + level);
}

void BWLevelSelectMenu::menuWatchCallback(engine::MenuItem* item) {
    BWSoundManager::instance()->playEffect(BWSoundManager::SoundButtonPress);
    if (!item) {
        return;
    }
    // A null scene means there is nothing to show, and the player stays on this page.
    if (engine::Scene* watch = BWWatchedGame::scene(m_currentPack, item->tag() - kWatchTagBase)) {
        replaceRunningScene(watch);
    }
}

// Builds one look of a tile: the frame alone if its picture has no height, a lock on a faded
// frame, a centred number for an open level, or a number with stars for a won one.
engine::Node* BWLevelSelectMenu::createTile(int level, int status, bool pressed) {
    engine::Node* tile = engine::Node::create();
    engine::Sprite* frame = engine::Sprite::create(pressed ? kTileFramePressed : kTileFrame);
    const engine::Size size = frame->contentSize();
    // The plain node takes the frame's size, because drawPackPage scales the item by its content
    // height and the parts below are placed by it.
    tile->setContentSize(size);
    frame->setAnchorPoint({0, 0});
    frame->setPosition(0, 0);
    tile->addChild(frame);
    if (size.height <= 0) {
        return tile;
    }
    if (status == BWLevelInfo::LOCKED) {
        frame->setOpacity(kLockedFrameOpacity);
        engine::Sprite* lock = engine::Sprite::create(kLockPicture);
        if (lock->contentSize().height > 0) {
            lock->setScale(kLockHeightShare * size.height / lock->contentSize().height);
        }
        lock->setPosition(size.width / 2, size.height / 2);
        tile->addChild(lock);
        return tile;
    }
    engine::LabelBMFont* number = engine::LabelBMFont::create(std::to_string(level + 1), BWAppSettings::m_fontPath, 0,
                                                              engine::TextAlignment::Center);
    if (number->contentSize().height > 0) {
        number->setScale(kNumberHeightShare * size.height / number->contentSize().height);
    }
    tile->addChild(number);
    if (status == BWLevelInfo::OPEN) {
        number->setPosition(size.width / 2, size.height / 2);
        return tile;
    }
    // Moved left of centre to make room for the column of stars.
    number->setPosition(size.width / 3, size.height / 2);
    // Counts on the star statuses following OPEN one by one. A status two above OPEN gives 2, so
    // stars 0 and 1 keep their colour and star 2 is tinted as missing.
    const int earned = status - BWLevelInfo::OPEN;
    for (int star = 0; star < kStars; ++star) {
        engine::Sprite* sprite = engine::Sprite::create(kStarPicture);
        sprite->setPosition(kStarX * size.width, kStarY[star] * size.height);
        if (star >= earned) {
            sprite->setColor(kMissingStarTint);
        }
        tile->addChild(sprite);
    }
    return tile;
}

// Does not check for page 0; the first page hides and disables this pager.
void BWLevelSelectMenu::prevPackCallback() {
    --m_currentPack;
    drawLevelPack();
}

void BWLevelSelectMenu::nextPackCallback() {
    ++m_currentPack;
    drawLevelPack();
}

void BWLevelSelectMenu::menuLevelCallback(engine::MenuItem* item) {
    BWSoundManager::instance()->playEffect(BWSoundManager::SoundButtonPress);
    // Checks the profile again, although locked tiles are disabled when the page is drawn. The tag
    // is the level's index within the current pack.
    if (!item || BWPlayerInfo::instance()->getLevelStatus(m_currentPack, item->tag()) == BWLevelInfo::LOCKED) {
        return;
    }
    replaceRunningScene(BWLevel::scene(m_currentPack, item->tag()));
}

// Keeps to the same condition as the survival button of the mode menu, and does nothing while it
// is not met.
void BWLevelSelectMenu::freeModeCallback() {
    if (BWGameSelectMenu::isSurvivalOpen()) {
        replaceRunningScene(BWLevel::freeModeScene());
    }
}

// Only asks. The answer arrives in ui_on_yes_no_dialog, and no progress changes before that.
void BWLevelSelectMenu::menuResetCallback() {
    services::open_yes_no_dialog(kResetDialogId, this, "Are you sure you want to reset your progress?", "", "Yes", "No",
                                 "");
}

void BWLevelSelectMenu::ui_on_yes_no_dialog(int id, int answer) {
    // The id tells this question from other dialogs, and only answer 1 counts as consent.
    if (id != kResetDialogId || answer != 1) {
        return;
    }
    BWPlayerInfo::instance()->newGame();
    // A new scene reads the page and all statuses afresh, so no tile keeps showing the old
    // progress.
    replaceRunningScene(scene());
}

void BWLevelSelectMenu::rateBtn_onPress() {
    services::on_rate_me_pressed();
}

void BWLevelSelectMenu::menuBackCallback() {
    replaceRunningScene(BWGameSelectMenu::scene());
}

void BWLevelSelectMenu::onBackKey() {
    menuBackCallback();
}

// Reads the title and the pagers without checking them, so it needs an init that succeeded.
nlohmann::ordered_json BWLevelSelectMenu::describeState() const {
    nlohmann::ordered_json state = stateHeader("levels");
    state["pack"] = m_currentPack;
    state["rate_page"] = isRatePage();
    state["title"] = m_title->getString();
    state["previous_shown"] = m_previous->isVisible();
    state["next_shown"] = m_next->isVisible();
    state["tiles"] = describeTiles();
    state["watch"] = describeWatchButtons();
    return state;
}

// Gives an empty list on the rating page. The status comes from the profile at the time of the
// call, while "enabled" and "box" describe the item as drawn.
nlohmann::ordered_json BWLevelSelectMenu::describeTiles() const {
    nlohmann::ordered_json tiles = nlohmann::ordered_json::array();
    if (!m_levelMenu) {
        return tiles;
    }
    BWPlayerInfo* profile = BWPlayerInfo::instance();
    for (const auto& child : m_levelMenu->children()) {
        auto* item = dynamic_cast<engine::MenuItem*>(child.get());
        // Watch buttons sit in the same menu with tags from 100 up and are listed separately.
        if (!item || item->tag() >= kWatchTagBase) {
            continue;
        }
        // Where it is drawn, [x, y, w, h] in scene points to a tenth: tiles must never overlap.
        const engine::Rect box = item->boundingBox();
        // Scales by ten, rounds and scales back, so 12.34 becomes 12.3.
        auto tenths = [](float value) { return std::round(static_cast<double>(value) * 10) / 10; };
        tiles.push_back(
            {{"level", item->tag()},
             {"status", profile->getLevelStatus(m_currentPack, item->tag())},
             {"enabled", item->isEnabled()},
             {"box", {tenths(box.origin.x), tenths(box.origin.y), tenths(box.size.width), tenths(box.size.height)}}});
    }
    return tiles;
}

nlohmann::ordered_json BWLevelSelectMenu::describeWatchButtons() const {
    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    if (!m_levelMenu) {
        return buttons;
    }
    for (const auto& child : m_levelMenu->children()) {
        if (child->tag() >= kWatchTagBase) {
            const engine::Vec2 at = child->position();
            // Taking the base off the tag gives back the level index, as in menuWatchCallback: 103
            // is level 3.
            buttons.push_back({{"level", child->tag() - kWatchTagBase}, {"x", at.x}, {"y", at.y}});
        }
    }
    return buttons;
}

// create() has already drawn the page that packIndex gives, so a second drawing is needed only if
// the player was on another one. Returns null if the copy could not be made.
BWMenuScene* BWLevelSelectMenu::freshCopy() const {
    BWLevelSelectMenu* fresh = create();
    if (fresh && fresh->m_currentPack != m_currentPack) {
        fresh->m_currentPack = m_currentPack;  // the page the player had turned to
        fresh->drawLevelPack();
    }
    return fresh;
}
