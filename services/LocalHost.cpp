/*
 * Answers the game's service calls with local records, an event log and the platform's functions.
 * Screens are written to the log when headless and otherwise go through ask, which waits for the
 * player's choice. A dialog takes its answer from the queue, the scripted value or a box, in that
 * order; the answer goes to the listener and then to set_yes_no_dialog_result, which stores it
 * until a later pump. The records and the event log both report their troubles through log.
 */
#include "LocalHost.h"

#include "Achievements.h"

#include <cstdio>
#include <iterator>

namespace services {

namespace {

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Gives the date in local time, unlike the UTC stamps of the events log, so a win near midnight
// can carry a different day here. A year too long for the buffer makes strftime return 0 and the
// result "?".
std::string dateOf(std::int64_t seconds) {
    std::time_t when = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&when, &local);
    char text[16];
    if (std::strftime(text, sizeof text, "%Y-%m-%d", &local) == 0) {
        return "?";
    }
    return text;
}

const char* targetName(ShareTarget target) {
    return target == ShareTarget::Facebook ? "Facebook" : "Twitter";
}

}  // namespace

// m_platform is declared before m_records and so is set first: the records load in their
// constructor and may already call log. The lambdas hold this, so the object must stay at the
// address where it was built.
LocalHost::LocalHost(const std::string& dataDirectory, Platform platform, int scriptedAnswer)
    : m_platform(std::move(platform)),
      m_scriptedAnswer(scriptedAnswer),
      m_records(dataDirectory, [this](const std::string& line) { log(line); }),
      m_events(dataDirectory, [this](const std::string& line) { log(line); }) {}

std::time_t LocalHost::now() const {
    return m_platform.now ? m_platform.now() : std::time(nullptr);
}

std::string LocalHost::boxTitle(const std::string& title) const {
    return title.empty() ? game_title() : title;
}

void LocalHost::log(const std::string& line) {
    if (m_platform.log) {
        m_platform.log(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

// Hides empty labels from the platform but answers in the caller's numbering, through original.
// With {"", "Next", "Close"} the box shows two buttons and original is {1, 2}, so button 0 comes
// back as 1. An empty label can therefore never be the result.
int LocalHost::ask(const std::string& title, const std::string& message, const std::vector<std::string>& labels) {
    if (!m_platform.messageBox) {
        return -1;
    }
    std::vector<std::string> shown;
    std::vector<int> original;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (!labels[i].empty()) {
            shown.push_back(labels[i]);
            original.push_back(static_cast<int>(i));
        }
    }
    int chosen = m_platform.messageBox(boxTitle(title), message, shown);
    // An index outside the shown buttons is treated like a closed box, which keeps the lookup
    // below in range.
    if (chosen < 0 || chosen >= static_cast<int>(original.size())) {
        return -1;
    }
    return original[static_cast<std::size_t>(chosen)];
}

// ---- dialogs ----------------------------------------------------------------------------

void LocalHost::queueAnswers(const std::vector<QueuedAnswer>& answers) {
    m_queuedAnswers.insert(m_queuedAnswers.end(), answers.begin(), answers.end());
}

void LocalHost::setAnswerListener(std::function<void(int answer)> listener) {
    m_answerListener = std::move(listener);
}

// Looks at the front of the queue alone, so answers keep their order even if a later one names an
// earlier frame. A front answer for frame 120 stays queued at frame 119 and is removed and
// returned at 120.
std::optional<int> LocalHost::takeQueuedAnswer() {
    if (m_queuedAnswers.empty() || (m_platform.frame && m_queuedAnswers.front().frame > m_platform.frame())) {
        return std::nullopt;
    }
    int answer = m_queuedAnswers.front().answer;
    m_queuedAnswers.pop_front();
    return answer;
}

int LocalHost::askForAnswer(const YesNoDialog& dialog) {
    // Answers: the button at label position 0 is the positive one (1), 1 the
    // negative one (0), 2 the third (2). A closed box counts as "no".
    static constexpr int kAnswerOf[] = {1, 0, 2};
    std::vector<std::string> labels{dialog.positive, dialog.negative, dialog.third};
    if (dialog.positive.empty() && dialog.negative.empty() && dialog.third.empty()) {
        labels = {"", "OK", ""};  // a box needs a way out; it means "no"
    }
    // ask returns a position in labels, at most 2, so it fits kAnswerOf. Choosing the negative
    // button gives position 1 and answer 0, even when an empty positive label made it the leftmost
    // one shown.
    int chosen = ask(dialog.title, dialog.message, labels);
    return chosen < 0 ? 0 : kAnswerOf[chosen];
}

void LocalHost::showYesNoDialog(const YesNoDialog& dialog) {
    std::optional<int> queued = takeQueuedAnswer();
    int answer = 0;
    // A queued answer is used even when there is a message box; the box appears only if no queued
    // answer is due.
    if (queued || headless()) {
        answer = queued ? *queued : m_scriptedAnswer;
        // Any answer other than 1 or 2 is logged with the negative label.
        const std::string& label = answer == 1 ? dialog.positive : answer == 2 ? dialog.third : dialog.negative;
        log("Dialog " + std::to_string(dialog.id) + " " + quoted(dialog.message) + ": answered " +
            std::to_string(answer) + (label.empty() ? "" : " (" + quoted(label) + ")") +
            (queued ? " by the script's answer line" : " by the script"));
    } else {
        answer = askForAnswer(dialog);
    }
    if (m_answerListener) {
        m_answerListener(answer);
    }
    // This only stores the answer. The game's observer is called from pump, not from inside this
    // call.
    set_yes_no_dialog_result(answer);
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
    // unlock is false for an achievement already in the records, including one won in an earlier
    // run, so the win is announced once and keeps its first time.
    if (m_records.unlock(index, now())) {
        log(std::string("Achievement unlocked: ") + entry->name + " - " + entry->description);
    }
}

void LocalHost::submitScore(int leaderboard, const std::string& id, int score) {
    if (m_records.submitScore(leaderboard, score)) {
        log("New best total score on " + id + ": " + std::to_string(score));
    }
}

void LocalHost::showLeaderboard(int leaderboard, const std::string& id) {
    std::optional<int> best = m_records.bestScore(leaderboard);
    std::string text = best ? "Your best total score: " + std::to_string(*best)
                            : std::string("No score yet: win a level to set your first one.");
    if (headless()) {
        log("Leaderboard " + id + ": " + text);
        return;
    }
    ask("Leaderboard", text + "\n\nScores are kept on this computer.", {"Close"});
}

// Follows the order of the catalog, and showAchievements picks lines by position, so the catalog
// must supply at least kAchievementCount entries.
std::vector<std::string> LocalHost::achievementLines() const {
    std::vector<std::string> lines;
    for (const Achievement& entry : achievementCatalog()) {
        std::optional<std::int64_t> when = m_records.unlockedAt(entry.index);
        std::string line = std::string(when ? "[x] " : "[ ] ") + entry.name + " - " + entry.description;
        if (when) {
            line += " (won " + dateOf(*when) + ")";
        }
        lines.push_back(line);
    }
    return lines;
}

void LocalHost::showAchievements() {
    std::vector<std::string> lines = achievementLines();
    std::string summary =
        std::to_string(m_records.unlockedCount()) + " of " + std::to_string(kAchievementCount) + " achievements won";
    if (headless()) {
        log("Achievements: " + summary);
        for (const std::string& line : lines) {
            log("  " + line);
        }
        return;
    }
    const int pages = static_cast<int>(std::size(kPageStarts));
    int page = 0;
    for (;;) {
        int first = kPageStarts[page];
        // A page ends where the next one starts, and the last runs to kAchievementCount: page 0
        // covers 0 to 13, page 1 covers 14 to 27.
        int last = page + 1 < pages ? kPageStarts[page + 1] : kAchievementCount;
        std::string text = summary + " (page " + std::to_string(page + 1) + " of " + std::to_string(pages) + ")\n";
        for (int i = first; i < last; ++i) {
            text += "\n" + lines[static_cast<std::size_t>(i)];
        }
        // The first page has an empty "Previous" and the last an empty "Next". ask never returns
        // those, so page stays within kPageStarts without a check below. Close, a closed box and a
        // box that could not be shown all end the loop.
        int chosen = ask("Achievements", text, {page > 0 ? "Previous" : "", page + 1 < pages ? "Next" : "", "Close"});
        if (chosen == 0) {
            --page;
        } else if (chosen == 1) {
            ++page;
        } else {
            return;
        }
    }
}

// ---- sharing, store page, events ---------------------------------------------------------

void LocalHost::share(ShareTarget target, const std::string& text) {
    // The copy is attempted before the headless check, so a run without a box still fills the
    // clipboard if it has one. A missing clipboard function counts as a failed copy.
    bool copied = m_platform.setClipboardText && m_platform.setClipboardText(text);
    if (headless()) {
        log(std::string("Share on ") + targetName(target) + ": " +
            (copied ? "copied to the clipboard: " : "the clipboard is not available; the message: ") + quoted(text));
        return;
    }
    if (copied) {
        ask(std::string("Share on ") + targetName(target),
            "Copied to the clipboard:\n\n" + text + "\n\nPaste it wherever you would like to share it.", {"OK"});
    } else {
        ask(std::string("Share on ") + targetName(target), "The message could not be put on the clipboard:\n\n" + text,
            {"OK"});
    }
}

void LocalHost::openStorePage(const std::string& link) {
    std::string problem;
    if (link.empty()) {
        // A missing opener and one that returns false end in the same message; only a successful
        // opening returns early, with no box.
        problem = "This copy of " + game_title() + " has no store page set up.";
    } else if (!m_platform.openUrl || !m_platform.openUrl(link)) {
        problem = "The store page " + link + " could not be opened.";
    } else {
        log("Opened the store page " + link);
        return;
    }
    if (headless()) {
        log(problem);
    } else {
        ask("Store page", problem, {"OK"});
    }
}

void LocalHost::logEvent(const std::string& name) {
    // The result can be dropped because append reports its own failures through log.
    m_events.append(name, now());
}

}  // namespace services
