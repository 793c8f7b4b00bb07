/*
 * Carries out the facade's requests on this computer and answers its dialogs. A dialog is stored
 * in m_shown first, then answered at once by a queued or scripted answer, or drawn by the
 * presenter and finished later by its callback or by onFrame(). All those paths end in answer(),
 * which clears m_shown and hands the number to the facade. Wins and scores go to m_records, which
 * decides whether they are news before anything is logged. The presenter is looked up anew for
 * each use, so it may change while the host lives.
 */
#include "LocalHost.h"

#include "Achievements.h"

#include <cstdio>

namespace services {

namespace {

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Gives the day in the computer's own time zone, unlike the UTC times of the event log. 1714557600
// is 10:00 UTC on 2024-05-01, but a zone 14 hours ahead already shows "2024-05-02".
std::string dateOf(std::int64_t seconds) {
    std::time_t when = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&when, &local);
    char text[16];
    // A four-digit year needs 11 bytes with the terminator. A zero result means the text did not
    // fit and the buffer may not be read.
    if (std::strftime(text, sizeof text, "%Y-%m-%d", &local) == 0) {
        return "?";
    }
    return text;
}

const char* targetName(ShareTarget target) {
    return target == ShareTarget::Facebook ? "Facebook" : "Twitter";
}

}  // namespace

// The loggers capture this, so the host must stay at its address. m_platform is declared before
// m_records and m_events and so is ready first, which matters because reading the records can
// already log.
LocalHost::LocalHost(const std::string& dataDirectory, Platform platform, std::optional<int> scriptedAnswer)
    : m_platform(std::move(platform)),
      m_scriptedAnswer(scriptedAnswer),
      m_records(dataDirectory, [this](const std::string& line) { log(line); }),
      m_events(dataDirectory, [this](const std::string& line) { log(line); }) {}

std::time_t LocalHost::now() const {
    return m_platform.now ? m_platform.now() : std::time(nullptr);
}

std::uint64_t LocalHost::frame() const {
    return m_platform.frame ? m_platform.frame() : 0;
}

void LocalHost::log(const std::string& line) {
    if (m_platform.log) {
        m_platform.log(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void LocalHost::showInfo(const InfoScreen& screen) {
    // The lines are logged even when a presenter draws them, each with the title in front:
    // "Leaderboard: Your best total score: 48250".
    for (const std::string& line : screen.lines) {
        log(screen.title + ": " + line);
    }
    if (Presenter* presenter = installed_presenter()) {
        presenter->showInfo(screen);
    }
}

// ---- dialogs ----------------------------------------------------------------------------

void LocalHost::queueAnswers(const std::vector<QueuedAnswer>& answers) {
    // Only the front of the queue is compared with the frame, so an entry with a late frame holds
    // back any earlier one queued behind it.
    m_queuedAnswers.insert(m_queuedAnswers.end(), answers.begin(), answers.end());
}

void LocalHost::setAnswerListener(std::function<void(int answer, std::uint64_t frame)> listener) {
    m_answerListener = std::move(listener);
}

// Removes what it returns, so an entry serves one dialog. With frame 120 at the front, a latest of
// 119 leaves it there and 120 takes it.
std::optional<LocalHost::QueuedAnswer> LocalHost::takeQueuedAnswer(std::uint64_t latest) {
    // Without a frame counter the answers are taken in order whatever frame they name.
    if (m_queuedAnswers.empty() || (m_platform.frame && m_queuedAnswers.front().frame > latest)) {
        return std::nullopt;
    }
    QueuedAnswer queued = m_queuedAnswers.front();
    m_queuedAnswers.pop_front();
    return queued;
}

// The common end of every dialog. It reads m_shown without a check, so a caller must have made
// sure that a dialog is open.
void LocalHost::answer(int answer, std::uint64_t frame, const std::string& how) {
    const YesNoDialog& dialog = *m_shown;
    // These references point into m_shown, so the log line has to be built before the reset below.
    // Any number other than 1 and 2 gets the negative label.
    const std::string& label = answer == 1 ? dialog.positive : answer == 2 ? dialog.third : dialog.negative;
    log("Dialog " + std::to_string(dialog.id) + " " + quoted(dialog.message) + ": answered " + std::to_string(answer) +
        (label.empty() ? "" : " (" + quoted(label) + ")") + " " + how);
    // Cleared before the listener runs, so dialogShown() is already false there and a late answer
    // from the presenter is ignored.
    m_shown.reset();
    if (m_answerListener) {
        m_answerListener(answer, frame);
    }
    // The facade only stores the number; the game hears it at a later pump().
    set_yes_no_dialog_result(answer);
}

// Tries a due queued answer, then the scripted answer, then the presenter. On frame 200, with a
// scripted answer of 1 and a queued one for frame 300, neither of the first two applies and the
// dialog is drawn.
void LocalHost::showYesNoDialog(const YesNoDialog& dialog) {
    // Stored before anything can answer, because answer() reads it, and so does a presenter that
    // calls back at once.
    m_shown = dialog;
    if (std::optional<QueuedAnswer> queued = takeQueuedAnswer(frame())) {
        answer(queued->answer, frame(), "by the script's answer line");
        return;
    }
    // An answer line still to come is meant for a dialog on the screen by
    // then, maybe this one (a replayed tap's): the option leaves it to the line.
    if (m_scriptedAnswer && m_queuedAnswers.empty()) {
        answer(*m_scriptedAnswer, frame(), "by the script");
        return;
    }
    Presenter* presenter = installed_presenter();
    if (!presenter) {
        // Nothing can show it, and an unanswered dialog would block every later one.
        answer(0, frame(), "for want of a screen to show it on");
        return;
    }
    // The callback holds a bare this, so it must not be called after the host is gone.
    presenter->showYesNoDialog(dialog, [this](int given) { onPlayerAnswer(given); });
}

void LocalHost::onPlayerAnswer(int given) {
    // The dialog may have been answered another way already; the second answer is dropped.
    if (!m_shown) {
        return;
    }
    // A replay's answer line for this answer is spent: the replayed input gave it.
    takeQueuedAnswer(frame());
    // The player's choice counts even when the entry just spent named another one.
    answer(given, frame(), "by the player");
}

void LocalHost::onFrame() {
    if (!m_shown) {
        return;
    }
    // The line's own frame is left to the input it carries (a replayed tap
    // answers on it); only after it does the line answer by itself.
    if (m_platform.frame && frame() == 0) {
        // On frame 0 the subtraction below would wrap round to the largest number and release
        // every queued answer.
        return;
    }
    // An entry for frame 120 stays queued during frame 120, when the limit is 119, and is taken on
    // frame 121.
    std::optional<QueuedAnswer> queued = takeQueuedAnswer(m_platform.frame ? frame() - 1 : 0);
    if (!queued) {
        return;
    }
    if (Presenter* presenter = installed_presenter()) {
        // The player did not dismiss this dialog, so it must be taken off the screen here.
        presenter->closeYesNoDialog();
    }
    // Passes on the entry's own frame, 120 in the example above, rather than the frame it was
    // noticed on.
    answer(queued->answer, queued->frame, "by the script's answer line");
}

// ---- achievements and the leaderboard ----------------------------------------------------

void LocalHost::reportAchievement(int index, const std::string& id, int percent) {
    if (percent < 100) {
        return;  // only whole achievements are kept here
    }
    const Achievement* entry = findAchievement(index);
    if (!entry) {
        log("Achievement " + std::to_string(index) + " (" + id + ") is not one of this game's; ignored.");
        return;
    }
    // The facade remembers reports only while the program runs. The records are kept in a file, so
    // a win from an earlier run stops here and is not announced again.
    if (!m_records.unlock(index, now())) {
        return;
    }
    log(std::string("Achievement unlocked: ") + entry->name + " - " + entry->description);
    if (Presenter* presenter = installed_presenter()) {
        // Using the index as a position relies on the catalog being in index order without gaps.
        // The list is built after unlock(), so the entry already carries its date.
        presenter->announceAchievement(achievementEntries()[static_cast<std::size_t>(index)]);
    }
}

void LocalHost::submitScore(int leaderboard, const std::string& id, int score) {
    // The records go by the leaderboard number; the id serves only the message. With a best of
    // 48250, a score of 48000 is passed over silently.
    if (m_records.submitScore(leaderboard, score)) {
        log("New best total score on " + id + ": " + std::to_string(score));
    }
}

void LocalHost::showLeaderboard(int leaderboard, const std::string&) {
    std::optional<int> best = m_records.bestScore(leaderboard);
    // Tests whether a score exists, not its value, so a best of 0 is still shown as a score.
    std::string text = best ? "Your best total score: " + std::to_string(*best)
                            : std::string("No score yet: win a level to set your first one.");
    showInfo({"Leaderboard", {text, "Scores are kept on this computer."}});
}

std::vector<AchievementEntry> LocalHost::achievementEntries() const {
    std::vector<AchievementEntry> entries;
    for (const Achievement& achievement : achievementCatalog()) {
        // Having a time is what marks a win, so even a stored time of 0 counts as unlocked.
        std::optional<std::int64_t> when = m_records.unlockedAt(achievement.index);
        entries.push_back({achievement.index, achievement.name, achievement.description, when.has_value(),
                           when ? dateOf(*when) : ""});
    }
    return entries;
}

std::vector<std::string> LocalHost::achievementLines() const {
    std::vector<std::string> lines;
    for (const AchievementEntry& entry : achievementEntries()) {
        // A won entry reads "[x] name - description (won 2024-05-01)"; a locked one starts with "[
        // ]" and has no date.
        std::string line = std::string(entry.unlocked ? "[x] " : "[ ] ") + entry.name + " - " + entry.description;
        if (entry.unlocked) {
            line += " (won " + entry.wonOn + ")";
        }
        lines.push_back(line);
    }
    return lines;
}

void LocalHost::showAchievements() {
    std::string summary =
        std::to_string(m_records.unlockedCount()) + " of " + std::to_string(kAchievementCount) + " achievements won";
    log("Achievements: " + summary);
    for (const std::string& line : achievementLines()) {
        log("  " + line);
    }
    if (Presenter* presenter = installed_presenter()) {
        presenter->showAchievements(summary, achievementEntries());
    }
}

// ---- sharing, store page, events ---------------------------------------------------------

void LocalHost::share(ShareTarget target, const std::string& text) {
    // Testing the function first matters, since calling an empty std::function throws. The target
    // changes only the title; nothing is posted.
    bool copied = m_platform.setClipboardText && m_platform.setClipboardText(text);
    const std::string title = std::string("Share on ") + targetName(target);
    if (copied) {
        showInfo(
            {title, {"Copied to the clipboard: " + quoted(text), "Paste it wherever you would like to share it."}});
    } else {
        showInfo({title, {"The message could not be put on the clipboard: " + quoted(text)}});
    }
}

void LocalHost::openStorePage(const std::string& link) {
    // The empty link is handled first, so the opener is never given one. A missing opener and a
    // failed one give the same message.
    if (link.empty()) {
        showInfo({"Store page", {"This copy of " + game_title() + " has no store page set up."}});
    } else if (!m_platform.openUrl || !m_platform.openUrl(link)) {
        showInfo({"Store page", {"The store page " + link + " could not be opened."}});
    } else {
        log("Opened the store page " + link);
    }
}

void LocalHost::logEvent(const std::string& name) {
    // The result can be dropped because the event log reports its own write failures.
    m_events.append(name, now());
}

}  // namespace services
