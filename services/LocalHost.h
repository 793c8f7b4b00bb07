// A host that keeps everything on this computer: achievements and the best
// score in the data directory, events in a log file there, dialogs and
// screens as the platform's message boxes, sharing through the clipboard and
// the store page through the platform's link opener.
//
// It reaches the platform only through the functions of Platform, so the
// desktop program wires it to its window and tests wire it to fakes. Without
// a message box (headless runs) dialogs get the scripted answer and every
// screen is written to the log instead. Answers queued ahead (a replay's)
// come before both: a replayed game gets the answers its player gave.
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
        /// Shows a box with the buttons (left to right) and waits: the index of
        /// the chosen button, or -1 when the box was closed or could not be
        /// shown. Empty when there is no screen.
        std::function<int(const std::string& title, const std::string& message,
                          const std::vector<std::string>& buttons)>
            messageBox;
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

    /// `scriptedAnswer` answers every dialog when there is no message box
    /// (1 the positive button, 0 the negative one).
    LocalHost(const std::string& dataDirectory, Platform platform, int scriptedAnswer = 0);

    /// Appends answers, in the order the dialogs are to take them.
    void queueAnswers(const std::vector<QueuedAnswer>& answers);
    /// Hears the answer of every dialog shown, however it was given.
    void setAnswerListener(std::function<void(int answer)> listener);

    void showYesNoDialog(const YesNoDialog& dialog) override;
    void reportAchievement(int index, const std::string& id, int percent) override;
    void submitScore(int leaderboard, const std::string& id, int score) override;
    void showLeaderboard(int leaderboard, const std::string& id) override;
    void showAchievements() override;
    void share(ShareTarget target, const std::string& text) override;
    void openStorePage(const std::string& link) override;
    void logEvent(const std::string& name) override;
    void log(const std::string& line) override;

    const LocalRecords& records() const { return m_records; }
    const EventLog& events() const { return m_events; }
    bool headless() const { return !m_platform.messageBox; }

    /// The lines of the achievements screen: one per achievement, in index order.
    std::vector<std::string> achievementLines() const;
    /// The achievements screen is shown in pages of these index ranges.
    static constexpr int kPageStarts[] = {0, 14, 28, 42};

    /// Shows a box whose empty labels are left out. Returns the index of the
    /// chosen label in `labels`, or -1 when the box was closed or not shown.
    int ask(const std::string& title, const std::string& message, const std::vector<std::string>& labels);

private:
    std::time_t now() const;
    /// The next queued answer when its frame has come.
    std::optional<int> takeQueuedAnswer();
    int askForAnswer(const YesNoDialog& dialog);
    std::string boxTitle(const std::string& title) const;

    Platform m_platform;
    int m_scriptedAnswer;
    std::deque<QueuedAnswer> m_queuedAnswers;
    std::function<void(int)> m_answerListener;
    LocalRecords m_records;
    EventLog m_events;
};

}  // namespace services
