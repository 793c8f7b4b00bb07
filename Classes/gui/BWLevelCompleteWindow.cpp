/*
 * Builds the window once, inside create(), and afterwards only answers taps and queries.
 * initWindow() adds the frame and then the button row, share menu, star row and score rows, each
 * placed from panelOrigin() and panelSize(). The star row sets the height at which the score rows
 * start, so the two cannot change places. Taps arrive in two callbacks that tell their senders
 * apart by tag, one for the ways on and one for the share items. The labels and buttons kept in
 * members are the same ones describeState() reads back.
 */
#include "gui/BWLevelCompleteWindow.h"

#include "Services.h"
#include "battle/BWBase.h"
#include "battle/BWLevel.h"
#include "core/BWAppSettings.h"
#include "gui/BWWindowParts.h"
#include "levels/BWLevelsHelper.h"
#include "progress/BWPlayerInfo.h"
#include "widgets/BWIconSheet.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

namespace {
constexpr float kWidthFraction = 0.5f;
constexpr float kPanelWidth = 500;
constexpr float kPanelHeight = 300;
constexpr float kTitleHeightShare = 0.5f;  // of the header

constexpr float kButtonHeight = 75;
constexpr float kButtonGap = 10;
constexpr float kButtonLift = 15;  // above the panel's lower edge
constexpr float kShortButtonWidth = 125;
constexpr float kNextLevelWidth = 175;

constexpr float kShareIconShare = 0.15f;  // of the panel's height
constexpr float kShareMenuDrop = 12;      // below the panel's upper edge
constexpr float kShareIconSpacing = 1.3f;
constexpr engine::Vec2 kShareLongCell{384, 384};
constexpr engine::Vec2 kShareShortCell{256, 384};
constexpr engine::Vec2 kRateMeCell{512, 384};

constexpr const char* kStarPicture = "gui/star.png";
constexpr float kStarHeightShare = 0.15f;  // of the panel's height, as the share icons
constexpr float kRowsTop = 0.9f;           // of the panel's height
constexpr float kRowsBelowStars = 15;
constexpr float kRowsInset = 40;        // the left labels from the panel's left edge
constexpr float kRightLabelInset = 20;  // the right labels from its right edge
constexpr float kRowScale = 0.8f;

constexpr int kLeaderboard = 0;
// The placeholders must keep matching the arguments in shareMessage(): a C string first, then an
// int.
constexpr const char* kShareFormat = "I bet you can't beat my score in %s : %d points. Try it if you dare :)";
constexpr const char* kGameDescription =
    " Defend an underwater base against the pirate ships of the deep. Place and upgrade your turrets so that no "
    "pirate vessel gets through.";

// Shares are shown as whole percents, cut rather than rounded.
int percent(float share) {
    // A share of 0.875 gives 87.5 and is shown as 87.
    return static_cast<int>(share * 100);
}
}  // namespace

BWLevelCompleteWindow* BWLevelCompleteWindow::create(float killed, float health, int gold) {
    // The new window belongs to the autorelease pool, so a failed init needs no delete here. The
    // caller has to keep the window, for example by adding it to a parent.
    auto* window = engine::makeAutoreleased<BWLevelCompleteWindow>();
    return window->init() && window->initWindow(killed, health, gold) ? window : nullptr;
}

int BWLevelCompleteWindow::starsFor(float health) {
    // The statuses above OPEN are counted as stars, so this depends on their order: each further
    // star must be the next enum value.
    return BWBase::levelStatusFor(health) - BWLevelInfo::OPEN;
}

bool BWLevelCompleteWindow::initWindow(float killed, float health, int gold) {
    setTag(TagVictory);
    // Capped before any row is built, because the percentage also enters the total: a share of
    // 1.04 counts as 100, not 104.
    killed = std::min(killed, 1.0f);
    setWidthFraction(kWidthFraction);
    addStandardFrame(kPanelWidth, kPanelHeight);
    addTitle(BWWindowParts::label("Victory", BWAppSettings::m_fontGlowBigPath, kTitleHeightShare * kHeaderHeight));
    addButtonRow();
    addShareMenu();
    // Must run before addScoreRows(), which reads the height of m_starRow.
    addStarRow(health);
    addScoreRows(killed, health, gold);
    return true;
}

void BWLevelCompleteWindow::addButtonRow() {
    const engine::Vec2 panel = panelOrigin();
    const engine::Size panelSize = this->panelSize();
    m_buttonRow = engine::Node::create();
    // Anchored at the middle of its lower edge, so the row is centred on the panel once its
    // content size is set below.
    m_buttonRow->setAnchorPoint({0.5f, 0});
    m_buttonRow->setPosition(panel.x + 0.5f * panelSize.width, panel.y);
    addChild(m_buttonRow);

    const BWLevel& level = battle();
    // Decides both whether the third button exists and how wide the row is, so the two agree.
    const bool hasNext = BWLevelsHelper::instance()->hasNextLevel(level.pack(), level.levelIndex());
    struct RowButton {
        const char* title;
        ButtonTag tag;
        float width;
    };
    std::vector<RowButton> row = {{"Levels", TagLevels, kShortButtonWidth}, {"Restart", TagRestart, kShortButtonWidth}};
    if (hasNext) {
        row.push_back({"Next level", TagNextLevel, kNextLevelWidth});
    }
    float x = 0;
    for (const RowButton& rowButton : row) {
        // The callback holds a plain pointer to the window. The button is a descendant of the
        // window through m_buttonRow.
        BWTextButton* button = BWWindowParts::textButton(
            rowButton.title, rowButton.width, kButtonHeight, rowButton.tag,
            [this](engine::Node* sender, engine::ControlEvent event) { btnCallback(sender, event); });
        if (button) {
            button->setAnchorPoint({0, 0.5f});
            // The anchor is at mid-height, so y is 37.5 + 15 = 52.5, which leaves the lower edge
            // of a button 75 high 15 above the panel's.
            button->setPosition(x, 0.5f * kButtonHeight + kButtonLift);
            m_buttonRow->addChild(button);
        }
        // Advances even when no button came back, so the others keep their places at 0, 135 and
        // 270.
        x += rowButton.width + kButtonGap;
    }
    // The gap after "Restart" stays whether "Next level" follows or not.
    const float width = 2 * (kShortButtonWidth + kButtonGap) + (hasNext ? kNextLevelWidth : 0);
    // The width is 2 * (125 + 10) + 175 = 445 with a next level and 270 without one.
    m_buttonRow->setContentSize({width, kButtonHeight});
}

BWTextButton* BWLevelCompleteWindow::button(ButtonTag tag) const {
    // Null before the row is built and for a tag without a button, such as TagNextLevel on a
    // pack's last level.
    return m_buttonRow ? dynamic_cast<BWTextButton*>(m_buttonRow->getChildByTag(tag)) : nullptr;
}

void BWLevelCompleteWindow::addShareMenu() {
    const engine::Vec2 panel = panelOrigin();
    const engine::Size panelSize = this->panelSize();
    m_shareMenu = engine::Menu::create();
    m_shareMenu->setPosition(panel.x + 0.5f * panelSize.width, panel.y + panelSize.height - kShareMenuDrop);
    addChild(m_shareMenu);
    // For a panel 300 high an icon is 45, and neighbouring icons have their centres 1.3 * 45 =
    // 58.5 apart.
    const float size = kShareIconShare * panelSize.height;
    const struct {
        ShareTag tag;
        engine::Vec2 cell;
        float x;  // in icon widths from the middle
        bool shown;
    } items[] = {{TagShareLong, kShareLongCell, 0, true},
                 {TagShareShort, kShareShortCell, -kShareIconSpacing, false},
                 {TagRateMe, kRateMeCell, kShareIconSpacing, true}};
    for (const auto& shareItem : items) {
        // The item itself is scaled, so that its touch area is the picture's.
        engine::MenuItem* item =
            engine::MenuItemSprite::create(BWIconSheet::icon(shareItem.cell), BWIconSheet::icon(shareItem.cell),
                                           nullptr, [this](engine::MenuItem* sender) { shareBtnCallback(sender); });
        item->setScale(size / BWIconSheet::kCell);
        item->setTag(shareItem.tag);
        // Half an icon down, so that the icons hang below the menu's origin instead of straddling
        // it.
        item->setPosition(shareItem.x * size, -0.5f * size);
        // The short share item is built and keeps its place on the left, but is not shown.
        item->setVisible(shareItem.shown);
        m_shareMenu->addItem(item);
    }
}

void BWLevelCompleteWindow::addStarRow(float health) {
    const engine::Vec2 panel = panelOrigin();
    const engine::Size panelSize = this->panelSize();
    m_stars = starsFor(health);
    // Left-aligned over the score rows, its top where the rows' room begins.
    m_starRow = engine::Node::create();
    // The position below is therefore the row's upper left corner, and the room the stars take
    // extends downwards from it.
    m_starRow->setAnchorPoint({0, 1});
    float x = 0;
    float height = 0;
    for (int i = 0; i < m_stars; ++i) {
        engine::Sprite* star = engine::Sprite::create(kStarPicture);
        const engine::Size picture = star->contentSize();
        // A picture without height would cause a division by zero; its star keeps its own scale.
        if (picture.height > 0) {
            star->setScale(kStarHeightShare * panelSize.height / picture.height);
        }
        star->setAnchorPoint({0, 0});
        star->setPosition(x, 0);
        m_starRow->addChild(star);
        // Adds the scaled width, so the stars stand edge to edge. The height is simply
        // overwritten, since they share one picture.
        x += picture.width * star->scaleX();
        height = picture.height * star->scaleY();
    }
    m_starRow->setContentSize({x, height});
    m_starRow->setPosition(panel.x + kRowsInset, panel.y + kRowsTop * panelSize.height);
    addChild(m_starRow);
}

void BWLevelCompleteWindow::addScoreRows(float killed, float health, int gold) {
    const engine::Vec2 panel = panelOrigin();
    const engine::Size panelSize = this->panelSize();
    const std::string k = std::to_string(percent(killed));
    const std::string p = std::to_string(percent(health));
    const std::string g = std::to_string(gold);
    const std::pair<std::string, std::string> rows[] = {{"Enemies killed: " + k + "%", "+" + k},
                                                        {"Base hp saved: " + p + "%", "+" + p},
                                                        {"Money saved: " + g, "+" + g}};
    // With a panel 300 high and stars 45 high, the first row is centred 270 - 45 - 15 = 210 above
    // the panel's lower edge.
    float y = panel.y + kRowsTop * panelSize.height - m_starRow->contentSize().height - kRowsBelowStars;
    for (const auto& [left, right] : rows) {
        // The row is placed at the current y, and its line height then lowers y. After the loop y
        // is where the total belongs.
        y -= addScoreRow(left, right, y);
    }
    // Sends the player's total over all levels as it stands now, not the sum shown below. Points
    // booked after the window is built are not in it, and each window built submits once.
    services::submit_score(BWPlayerInfo::instance()->getScoreTotal(), kLeaderboard);
    // Adds the already cut percentages, so the total matches the figures above it: 0.875 killed,
    // 0.5 health and 120 gold give 87 + 50 + 120 = 257.
    addScoreRow("Total score: ", std::to_string(percent(killed) + percent(health) + gold), y);
}

float BWLevelCompleteWindow::addScoreRow(const std::string& leftText, const std::string& rightText, float y) {
    const engine::Vec2 panel = panelOrigin();
    const engine::Size panelSize = this->panelSize();
    engine::LabelBMFont* left =
        engine::LabelBMFont::create(leftText, BWAppSettings::m_fontPath, 0, engine::TextAlignment::Left);
    left->setAnchorPoint({0, 0.5f});
    left->setScale(kRowScale);
    left->setPosition(panel.x + kRowsInset, y);
    addChild(left);
    engine::LabelBMFont* right =
        engine::LabelBMFont::create(rightText, BWAppSettings::m_fontPath, 0, engine::TextAlignment::Right);
    right->setScale(kRowScale);
    // This label is placed by its centre, so half its scaled width is taken off. On a panel 500
    // wide, a label of 100 has its centre at 500 - 40 - 20 = 440 and its right edge at 480.
    right->setPosition(panel.x + panelSize.width - 0.5f * right->contentSize().width * kRowScale - kRightLabelInset, y);
    addChild(right);
    // Kept in the order of creation, which puts the total last. The window owns the labels as its
    // children; these are plain pointers.
    m_rows.emplace_back(left, right);
    // The next row stands one unscaled line lower.
    return left->contentSize().height;
}

void BWLevelCompleteWindow::btnCallback(engine::Node* sender, engine::ControlEvent) {
    if (!sender) {
        return;
    }
    BWLevel& level = battle();
    switch (sender->tag()) {
        case TagRestart:
            level.restart();
            break;
        case TagLevels:
            BWWindowParts::leaveLevel(BWWindowParts::LevelExit::LevelSelection);
            break;
        case TagNextLevel:
            level.gotoNextLevel();
            break;
        default:
            break;
    }
}

std::string BWLevelCompleteWindow::shareMessage() {
    char text[256];
    // A long title is cut to fit the buffer, which always ends in a terminator. The temporary
    // title string lives until the call returns.
    std::snprintf(text, sizeof text, kShareFormat, services::game_title().c_str(),
                  BWPlayerInfo::instance()->getScoreTotal());
    return text;
}

std::string BWLevelCompleteWindow::longShareMessage() {
    // The description starts with its own space and is added after the formatting, so the buffer's
    // limit does not cut it.
    return shareMessage() + kGameDescription;
}

void BWLevelCompleteWindow::shareBtnCallback(engine::MenuItem* sender) {
    switch (sender->tag()) {
        case TagShareLong:
            services::share_game_score_facebook(longShareMessage());
            break;
        case TagShareShort:
            services::share_game_score_twitter(shareMessage());
            break;
        case TagRateMe:
            services::on_rate_me_pressed();
            break;
        default:
            break;
    }
}

nlohmann::ordered_json BWLevelCompleteWindow::describeState() const {
    // Created as an array so that it is dumped as [] rather than null when it stays empty.
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const auto& [name, figure] : m_rows) {
        // Two plain strings in braces become an array of two, such as ["Enemies killed: 87%",
        // "+87"].
        rows.push_back({name->getString(), figure->getString()});
    }
    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    for (ButtonTag tag : {TagLevels, TagRestart, TagNextLevel}) {
        // Buttons that were not built are left out, so the list shows whether a next level was
        // offered.
        if (const BWTextButton* shown = button(tag)) {
            buttons.push_back(shown->title()->getString());
        }
    }
    return {{"stars", m_stars}, {"rows", rows}, {"buttons", buttons}};
}
