// A host that keeps everything on this computer: achievements and the best
// score in the data directory, events in a log file there, sharing through
// the clipboard and the store page through the platform's link opener.
// Dialogs, the leaderboard, the achievements list and the notice of a new
// achievement are drawn by the presenter the game installed (Services.h);
// without one they are written to the log and a dialog is answered "no".
//
// It reaches the platform only through the functions of Platform, so the
// desktop program wires it to its window and tests wire it to fakes. A dialog
// is answered by the player on the drawn dialog, or, before it is drawn, by an
// answer queued ahead (a replay's) whose frame has come, or by the scripted
// answer once no queued answer is left. A queued answer that is not yet due
// answers the open dialog once its frame has passed, unless the player's own
// input of that frame (a replayed tap or back key) answered it first: then it
// is spent on that answer, so a replay answers each dialog on the frame its
// player did.
#pragma once

#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "EventLog.h"
#include "LocalRecords.h"
#include "Services.h"

namespace services {

class LocalHost : public Host {
public:
    struct Platform {
        std::function<bool(const std::string&)> setClipboardText;
        std::function<bool(const std::string&)> openUrl;
        /// Where the host's messages go (standard error when empty).
        std::function<void(const std::string&)> log;
        /// The current time (the system clock when empty).
        std::function<std::time_t()> now;
        /// The frame the program is on, which queued answers wait for (when
        /// empty they are taken in order whatever frame they name).
        std::function<std::uint64_t()> frame;
    };

    /// An answer given ahead of its dialog: it answers the first dialog shown
    /// on or after `frame` (1 the positive button, 0 the negative, 2 the third).
    struct QueuedAnswer {
        std::uint64_t frame = 0;
        int answer = 0;
    };

    /// `scriptedAnswer`, when set, answers every dialog shown once the queued
    /// answers are used up, as it opens (1 the positive button, 0 the
    /// negative, 2 the third).
    LocalHost(const std::string& dataDirectory, Platform platform, std::optional<int> scriptedAnswer = std::nullopt);

    /// Appends answers, in the order the dialogs are to take them.
    void queueAnswers(const std::vector<QueuedAnswer>& answers);
    /// Hears the answer of every dialog, however it was given, with the frame
    /// it belongs to (a queued answer's own frame; otherwise the current one).
    void setAnswerListener(std::function<void(int answer, std::uint64_t frame)> listener);
    /// Whether a dialog is on the screen waiting for the player.
    bool dialogShown() const { return m_shown.has_value(); }

    void showYesNoDialog(const YesNoDialog& dialog) override;
    void reportAchievement(int index, const std::string& id, int percent) override;
    void submitScore(int leaderboard, const std::string& id, int score) override;
    void showLeaderboard(int leaderboard, const std::string& id) override;
    void showAchievements() override;
    void share(ShareTarget target, const std::string& text) override;
    void openStorePage(const std::string& link) override;
    void logEvent(const std::string& name) override;
    void log(const std::string& line) override;
    /// Gives the open dialog a queued answer whose frame has passed.
    void onFrame() override;

    const LocalRecords& records() const { return m_records; }
    const EventLog& events() const { return m_events; }

    /// Every achievement with its state, in index order.
    std::vector<AchievementEntry> achievementEntries() const;
    /// The lines the log gets for the achievements screen: one per achievement.
    std::vector<std::string> achievementLines() const;

private:
    std::time_t now() const;
    std::uint64_t frame() const;
    /// The next queued answer when its frame is at most `latest`.
    std::optional<QueuedAnswer> takeQueuedAnswer(std::uint64_t latest);
    /// The player answered the drawn dialog.
    void onPlayerAnswer(int answer);
    void answer(int answer, std::uint64_t frame, const std::string& how);
    /// The screen goes to the presenter, and its lines to the log.
    void showInfo(const InfoScreen& screen);

    Platform m_platform;
    std::optional<int> m_scriptedAnswer;
    std::deque<QueuedAnswer> m_queuedAnswers;
    std::function<void(int, std::uint64_t)> m_answerListener;
    /// The dialog on the screen, until it is answered.
    std::optional<YesNoDialog> m_shown;
    LocalRecords m_records;
    EventLog m_events;
};

}  // namespace services
