#include "gui/BWHostScreens.h"

#include "core/BWAppSettings.h"
#include "gui/BWWindowParts.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scale9Sprite.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {
// The shade over the game behind a screen, as a level dims its field.
constexpr std::uint8_t kDimmingOpacity = 120;
// A screen's whole height (header and close button included) stays within
// this share of the scene's, as the level's windows do.
constexpr float kHeightShare = 0.9f;

// The panels, in the window's own points, and their share of the scene's width.
constexpr float kDialogWidth = 800;
constexpr float kDialogHeight = 320;
constexpr float kDialogLineHeight = 40;
constexpr float kDialogWidthFraction = 0.55f;
constexpr float kListWidth = 1200;
constexpr float kListHeight = 600;
constexpr float kListLineHeight = 32;
constexpr float kListWidthFraction = 0.85f;

// Won achievements in the cards' gold, the others greyed.
constexpr engine::Color3B kLockedColour{150, 156, 170};

// The notice: a header strip of the window frame in the band at the top of
// the scene between the battle's health bar and its gold panel, low enough
// to leave the header of a window opened meanwhile in sight.
const engine::Size kToastSize{700, 88};
constexpr float kToastWidthFraction = 0.35f;
constexpr float kToastTopMargin = 4;
constexpr float kToastCaptionHeight = 26;
constexpr float kToastNameHeight = 36;
constexpr const char* kToastPicture = "gui/win_header_bg.png";
const engine::Rect kToastRegion{0, 0, 185, 92};
// Above every screen: a notice is never hidden behind a dialog.
constexpr int kToastZ = 10;
// The veil stays under the screens when it is made anew for a new shape.
constexpr int kDimmingZ = -1;

std::vector<BWHostWindow::Line> achievementLines(const std::vector<services::AchievementEntry>& entries,
                                                 std::size_t first, std::size_t last) {
    std::vector<BWHostWindow::Line> lines;
    for (std::size_t i = first; i < last && i < entries.size(); ++i) {
        const services::AchievementEntry& entry = entries[i];
        std::string text = entry.name + " - " + entry.description;
        text += entry.unlocked ? " (won " + entry.wonOn + ")" : " (locked)";
        lines.push_back({text, entry.unlocked ? BWWindowParts::kCardHighlight : kLockedColour});
    }
    return lines;
}
}  // namespace

BWHostScreens& BWHostScreens::instance() {
    static BWHostScreens screens;
    return screens;
}

void BWHostScreens::install() {
    BWHostScreens& screens = instance();
    screens.m_overlay = engine::Node::create();
    engine::Director::instance().setOverlay(screens.m_overlay.get());
    services::install_presenter(&screens);
}

void BWHostScreens::uninstall() {
    BWHostScreens& screens = instance();
    if (services::installed_presenter() == &screens) {
        services::install_presenter(nullptr);
    }
    if (engine::Director* director = engine::Director::instanceIfAlive()) {
        if (director->overlay() == screens.m_overlay.get()) {
            director->setOverlay(nullptr);
            director->input().setModal(nullptr);
        }
    }
    screens.m_screens.clear();
    screens.m_dialog = nullptr;
    screens.m_dialogAnswer = nullptr;
    screens.m_dimming = nullptr;
    screens.m_toastsWaiting.clear();
    screens.m_toast = nullptr;
    screens.m_toastName.clear();
    screens.m_overlay = nullptr;
}

// ---- screens ---------------------------------------------------------------------------------

void BWHostScreens::open(BWHostWindow::Content content, float widthFraction) {
    if (!m_overlay) {
        return;
    }
    BWHostWindow* window = BWHostWindow::create(std::move(content));
    if (!window) {
        return;
    }
    if (!m_dimming) {
        addDimming();
    }
    if (BWHostWindow* below = topScreen()) {
        below->setVisible(false);
    }
    window->setWidthFraction(widthFraction);
    placeScreen(window);
    m_overlay->addChild(window);
    m_screens.emplace_back(window);
    engine::Director::instance().input().setModal(window);
}

void BWHostScreens::addDimming() {
    const engine::Size visible = BWAppSettings::visibleSize();
    m_dimming = BWWindowParts::filledRect({0, 0, visible.width, visible.height}, {0, 0, 0}, kDimmingOpacity);
    m_overlay->addChild(m_dimming.get(), kDimmingZ);
}

void BWHostScreens::placeScreen(BWHostWindow* window) {
    const engine::Size visible = BWAppSettings::visibleSize();
    // Scaled as the level scales its windows: a share of the width, unless
    // that would make it taller than the scene.
    const float widthScale = visible.width * window->widthFraction() / window->contentSize().width;
    const float reach = std::max(window->heightAbove(), window->heightBelow());
    const float scale = std::min(widthScale, kHeightShare * visible.height / (2 * reach));
    window->setScale(scale);
    // The whole frame, header included, is centred on the scene.
    const float lift = 0.5f * (window->heightAbove() - window->heightBelow()) * scale;
    window->setPosition(visible.width / 2, visible.height / 2 - lift);
}

void BWHostScreens::visibleSizeChanged() {
    if (!m_overlay) {
        return;
    }
    if (m_dimming) {
        m_overlay->removeChild(m_dimming.get());
        addDimming();
    }
    for (const auto& screen : m_screens) {
        placeScreen(screen.get());
    }
}

void BWHostScreens::closeTop() {
    if (m_screens.empty()) {
        return;
    }
    engine::RefPtr<BWHostWindow> closing = m_screens.back();
    m_screens.pop_back();
    if (closing.get() == m_dialog) {
        m_dialog = nullptr;
    }
    // It may be closing from one of its own buttons: it lives to the end of the frame.
    closing->retain();
    closing->autorelease();
    closing->removeFromParent();
    BWHostWindow* below = topScreen();
    if (below) {
        below->setVisible(true);
    } else if (m_dimming) {
        m_dimming->removeFromParent();
        m_dimming = nullptr;
    }
    engine::Director::instance().input().setModal(below);
}

void BWHostScreens::showYesNoDialog(const services::YesNoDialog& dialog, std::function<void(int answer)> answer) {
    BWHostWindow::Content content;
    content.kind = "dialog";
    content.title = dialog.title.empty() ? services::game_title() : dialog.title;
    content.lines = {{dialog.message}};
    // The host numbers the answers 1 positive, 0 negative, 2 third.
    const std::pair<const std::string*, int> choices[] = {
        {&dialog.positive, 1}, {&dialog.negative, 0}, {&dialog.third, 2}};
    for (const auto& [label, given] : choices) {
        if (!label->empty()) {
            content.buttons.push_back({*label, [this, given = given] { answerDialog(given); }});
        }
    }
    if (content.buttons.empty()) {
        content.buttons.push_back({"OK", [this] { answerDialog(0); }});  // a dialog needs a way out
    }
    content.back = [this] { answerDialog(0); };
    content.width = kDialogWidth;
    content.height = kDialogHeight;
    content.lineHeight = kDialogLineHeight;
    m_dialogAnswer = std::move(answer);
    const BWHostWindow* below = topScreen();
    open(std::move(content), kDialogWidthFraction);
    if (topScreen() == below) {
        // Nothing could be drawn: a question left unanswered would block every later one.
        answerDialog(0);
        return;
    }
    m_dialog = topScreen();
}

void BWHostScreens::answerDialog(int answer) {
    if (!m_dialogAnswer) {
        return;  // answered already (a second tap in the same frame)
    }
    std::function<void(int)> deliver = std::move(m_dialogAnswer);
    m_dialogAnswer = nullptr;
    closeYesNoDialog();
    deliver(answer);
}

void BWHostScreens::closeYesNoDialog() {
    m_dialogAnswer = nullptr;
    if (!m_dialog) {
        return;
    }
    // Screens opened over the dialog meanwhile go with it.
    while (m_dialog && !m_screens.empty()) {
        closeTop();
    }
}

void BWHostScreens::showInfo(const services::InfoScreen& screen) {
    BWHostWindow::Content content;
    content.kind = screen.title == "Leaderboard" ? "leaderboard" : "info";
    content.title = screen.title;
    for (const std::string& line : screen.lines) {
        content.lines.push_back({line});
    }
    content.buttons.push_back({"Close", [this] { closeTop(); }});
    content.back = [this] { closeTop(); };
    content.closeButton = true;
    content.width = kDialogWidth;
    content.height = kDialogHeight;
    content.lineHeight = kDialogLineHeight;
    open(std::move(content), kDialogWidthFraction);
}

void BWHostScreens::showAchievements(const std::string& summary,
                                     const std::vector<services::AchievementEntry>& entries) {
    m_achievementsSummary = summary;
    m_achievements = entries;
    showAchievementsPage(0);
}

void BWHostScreens::showAchievementsPage(std::size_t page) {
    const std::size_t pages =
        std::max<std::size_t>(1, (m_achievements.size() + kAchievementsPerPage - 1) / kAchievementsPerPage);
    BWHostWindow::Content content;
    content.kind = "achievements";
    content.title = "Achievements";
    content.lines.push_back(
        {m_achievementsSummary + " - page " + std::to_string(page + 1) + " of " + std::to_string(pages)});
    const std::size_t first = page * kAchievementsPerPage;
    for (BWHostWindow::Line& line : achievementLines(m_achievements, first, first + kAchievementsPerPage)) {
        content.lines.push_back(std::move(line));
    }
    // Turning a page replaces the window with the next one.
    auto turnTo = [this](std::size_t next) {
        closeTop();
        showAchievementsPage(next);
    };
    if (page > 0) {
        content.buttons.push_back({"Previous", [turnTo, page] { turnTo(page - 1); }});
    }
    if (page + 1 < pages) {
        content.buttons.push_back({"Next", [turnTo, page] { turnTo(page + 1); }});
        content.mainButton = content.buttons.size() - 1;
    }
    content.buttons.push_back({"Close", [this] { closeTop(); }});
    content.back = [this] { closeTop(); };
    content.closeButton = true;
    content.width = kListWidth;
    content.height = kListHeight;
    content.lineHeight = kListLineHeight;
    open(std::move(content), kListWidthFraction);
}

// ---- notices ---------------------------------------------------------------------------------

void BWHostScreens::announceAchievement(const services::AchievementEntry& entry) {
    m_toastsWaiting.push_back(entry);
    if (!m_toast) {
        showNextToast();
    }
}

engine::Node* BWHostScreens::makeToast(const services::AchievementEntry& entry) {
    engine::Scale9Sprite* strip = engine::Scale9Sprite::create(kToastPicture, kToastRegion);
    strip->setPreferredSize(kToastSize);
    strip->setCascadeOpacityEnabled(true);
    engine::LabelBMFont* caption =
        BWWindowParts::label("Achievement unlocked", BWAppSettings::m_fontPath, kToastCaptionHeight);
    caption->setColor(BWWindowParts::kCardHighlight);
    caption->setPosition(kToastSize.width / 2, 0.72f * kToastSize.height);
    strip->addChild(caption);
    engine::LabelBMFont* name = BWWindowParts::label(entry.name, BWAppSettings::m_fontGlowPath, kToastNameHeight);
    name->setPosition(kToastSize.width / 2, 0.36f * kToastSize.height);
    strip->addChild(name);
    return strip;
}

void BWHostScreens::showNextToast() {
    m_toast = nullptr;
    m_toastName.clear();
    if (m_toastsWaiting.empty() || !m_overlay) {
        return;
    }
    const services::AchievementEntry entry = m_toastsWaiting.front();
    m_toastsWaiting.pop_front();
    engine::Node* toast = makeToast(entry);
    const engine::Size visible = BWAppSettings::visibleSize();
    const float scale = visible.width * kToastWidthFraction / kToastSize.width;
    toast->setScale(scale);
    toast->setAnchorPoint({0.5f, 1});
    const engine::Vec2 shown{visible.width / 2, visible.height - kToastTopMargin};
    const engine::Vec2 hidden{visible.width / 2, visible.height + kToastSize.height * scale};
    toast->setPosition(hidden);
    toast->setOpacity(0);
    m_overlay->addChild(toast, kToastZ);
    m_toast = toast;
    m_toastName = entry.name;
    toast->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::EaseOut::create(engine::MoveTo::create(kToastSlide, shown), 2),
                                engine::FadeIn::create(kToastSlide)}),
         engine::DelayTime::create(kToastStay),
         engine::Spawn::create({engine::EaseIn::create(engine::MoveTo::create(kToastSlide, hidden), 2),
                                engine::FadeOut::create(kToastSlide)}),
         engine::CallFunc::create([this] {
             engine::RefPtr<engine::Node> done = m_toast;
             done->retain();
             done->autorelease();
             done->removeFromParent();
             showNextToast();
         })}));
}

// ---- the state dump --------------------------------------------------------------------------

nlohmann::ordered_json BWHostScreens::describeState() const {
    const BWHostWindow* top = topScreen();
    return {{"host_screen", top ? top->describeState() : nlohmann::ordered_json()},
            {"toast", m_toast ? nlohmann::ordered_json(m_toastName) : nlohmann::ordered_json()},
            {"toasts_waiting", m_toastsWaiting.size()}};
}
