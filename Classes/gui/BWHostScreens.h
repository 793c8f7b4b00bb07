// The host's dialogs and screens, drawn by the game: the services facade's
// presenter (services::Presenter). The host (services/LocalHost) decides what
// to show and what an answer means; this draws it in the in-level windows'
// look over whichever scene runs, in the director's overlay, so it outlives a
// change of scene and needs nothing of the platform (a web page has no
// message boxes). Nothing blocks: frames go on, and a level stays paused
// behind its own window as before.
//
// The screens are modal: while one is up only it hears touches and keys. A
// screen opened over another waits on top of it; closing it shows the one
// below again. Notices of new achievements slide in at the top one at a time,
// take no touches, and leave after a few seconds.
#pragma once

#include "Services.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "gui/BWHostWindow.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class BWHostScreens : public services::Presenter {
public:
    static BWHostScreens& instance();
    /// Puts the screens over every scene of this director and hands them to the facade.
    static void install();
    /// Takes them away (the engine is shutting down).
    static void uninstall();

    void showYesNoDialog(const services::YesNoDialog& dialog, std::function<void(int answer)> answer) override;
    void closeYesNoDialog() override;
    void showInfo(const services::InfoScreen& screen) override;
    void showAchievements(const std::string& summary, const std::vector<services::AchievementEntry>& entries) override;
    void announceAchievement(const services::AchievementEntry& entry) override;
    /// The window changed shape: the veil covers the new scene and every
    /// screen is centred on it, as one opened now would be.
    void visibleSizeChanged();

    /// The screen on top, or null.
    BWHostWindow* topScreen() const { return m_screens.empty() ? nullptr : m_screens.back().get(); }
    /// The notice on screen, or null.
    engine::Node* toast() const { return m_toast.get(); }
    /// JSON members for a state dump: the screen on top ("host_screen", null
    /// when none), the notice on screen ("toast", its achievement's name) and
    /// how many wait ("toasts_waiting").
    nlohmann::ordered_json describeState() const;

    /// Achievements a page of the list shows.
    static constexpr std::size_t kAchievementsPerPage = 10;
    /// How long a notice stays once it has come in, in seconds.
    static constexpr float kToastStay = 3.0f;
    static constexpr float kToastSlide = 0.35f;

private:
    void open(BWHostWindow::Content content, float widthFraction);
    /// The veil over the whole scene, under the screens.
    void addDimming();
    /// Scales and centres a screen for the visible size.
    static void placeScreen(BWHostWindow* window);
    void closeTop();
    void showAchievementsPage(std::size_t page);
    void answerDialog(int answer);
    void showNextToast();
    engine::Node* makeToast(const services::AchievementEntry& entry);

    engine::RefPtr<engine::Node> m_overlay;
    engine::RefPtr<engine::Node> m_dimming;  // child of the overlay while a screen is up
    std::vector<engine::RefPtr<BWHostWindow>> m_screens;
    std::function<void(int)> m_dialogAnswer;
    BWHostWindow* m_dialog = nullptr;  // one of m_screens while a dialog waits
    std::string m_achievementsSummary;
    std::vector<services::AchievementEntry> m_achievements;
    std::deque<services::AchievementEntry> m_toastsWaiting;
    engine::RefPtr<engine::Node> m_toast;
    std::string m_toastName;
};
