// The game services facade: the few free functions through which the game
// reaches the app's host side (native dialogs, achievements, the leaderboard,
// sharing, the store page, the event log) and through which the host answers.
//
// Everything here runs on the main thread, except set_yes_no_dialog_result,
// which a host may call from any thread. The facade depends on nothing but
// the standard library: the game registers its pause and key hooks with
// set_game_hooks, and the program installs a Host that does the real work.
//
// Dialog answers are never delivered from inside open_yes_no_dialog, even
// when the host answers at once: they wait for the next pump(), which the
// program calls once per frame, so the game is never re-entered from inside
// one of its own calls.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "DeploymentSettings.h"

namespace services {

// ---- configuration ------------------------------------------------------------

/// What the game hands over at start-up: the store page link and the
/// deployment identifiers of its leaderboards and achievements. The position
/// of an identifier is the index the game uses afterwards.
struct init_info {
    std::string store_link;
    std::vector<std::string> leaderboards;
    std::vector<std::string> achievements;

    void set_store_link(const std::string& link) { store_link = link; }
    /// Appends an identifier; returns its index.
    int add_leaderboard(const std::string& id);
    int add_achievement(const std::string& id);
};

/// The record start-up builds from the deployment settings: the store link,
/// the leaderboard at index 0 and the achievements at indexes 0 to 49.
init_info make_init_info(const DeploymentSettings& settings);

/// Takes a copy of the record (the caller may destroy its own afterwards).
void init(const init_info& info);

/// The deployment settings in force (the defaults until the program sets them).
const DeploymentSettings& deployment();
void set_deployment(const DeploymentSettings& settings);

// ---- dialogs --------------------------------------------------------------------

/// Receives the answer to a yes/no dialog. Destroying an observer cancels the
/// delivery of an answer it is still waiting for.
class ui_dialog_observer {
public:
    virtual ~ui_dialog_observer();
    /// answer: 1 the positive button, 0 the negative one (or the box was
    /// closed), 2 the third.
    virtual void ui_on_yes_no_dialog(int id, int answer) = 0;
};

/// Opens a dialog with up to three buttons ("" leaves a button out). Returns
/// false, and opens nothing, while another dialog is waiting for its answer,
/// when the message is empty or when no host is installed. The answer comes
/// later, from pump(), as observer->ui_on_yes_no_dialog(id, answer); the
/// dialog stops being pending just before that call.
bool open_yes_no_dialog(int id, ui_dialog_observer* observer, const std::string& message, const std::string& title,
                        const std::string& positive, const std::string& negative, const std::string& third);

/// True from a successful open_yes_no_dialog until its answer is delivered.
bool dialog_pending();

/// The observer will not be called any more (its dialog stays pending until
/// the host answers, since the host may still be showing it). Called by the
/// observer's destructor; harmless for an observer that waits for nothing.
void forget_observer(ui_dialog_observer* observer);

/// The answer `from` still waits for goes to `to` instead (a screen built
/// anew in its place); nothing happens when `from` waits for nothing.
void hand_over_observer(ui_dialog_observer* from, ui_dialog_observer* to);

/// The host's answer to the pending dialog (1 positive, 0 negative, 2 third).
/// Safe from any thread; the answer reaches the observer at the next pump().
/// An answer with no dialog pending, or a second answer, is ignored.
void set_yes_no_dialog_result(int answer);

/// Delivers what the host has answered since the last call. The program calls
/// it once per frame on the main thread.
void pump();

// ---- a game played for show ------------------------------------------------------------
/// From here on a game is played for show (a recorded game the player
/// watches): every dialog is answered by `answer` (called with the dialog's
/// id; its answer is delivered by the next pump() as usual) and never reaches
/// the host's screens, and achievements, scores and events are not passed on,
/// so nothing the shown game does counts. end_showcase() goes back to normal.
void begin_showcase(std::function<int(int id)> answer);
void end_showcase();
bool in_showcase();

// ---- achievements, leaderboard, sharing -----------------------------------------------

/// Reports progress on the achievement at `index` (0 to 49). An achievement
/// reaches the host once: reports after it was completed (100 percent), or
/// that do not raise its progress, do nothing.
void report_achievement(int index, double percent);
/// Sends a score to the leaderboard at `leaderboard` (0).
void submit_score(int score, int leaderboard);
void show_leaderboard(int leaderboard);
void show_achievements();
/// The host posts a ready message.
void share_game_score_facebook(const std::string& text);
void share_game_score_twitter(const std::string& text);

// ---- texts, store page, events ---------------------------------------------------

/// The game's title and the name of its store, for messages.
std::string game_title();
std::string GetAppStoreName();
/// Logs "rate_me_pressed" and has the host open the store page.
void on_rate_me_pressed();
/// One analytics event; fire and forget.
void log_event(const std::string& name);
/// Logs "level_ended". The flag is kept for the callers' sake and is not
/// used: the game always passes false.
void on_level_ended(bool flag);

// ---- pause, background, keys ---------------------------------------------------------

/// The game's hooks, registered by the game at start-up. Any of them may be empty.
void set_game_hooks(std::function<void()> pause, std::function<void()> resume, std::function<void(int)> keyDown,
                    std::function<void(int)> keyUp);
/// Called by the host: runs the game's pause or resume hook, only when the
/// paused state really changes. The facade starts unpaused.
void set_paused(bool paused);
bool is_paused();
/// Told by the game when the app goes to the background (true) or comes back
/// (false); passed on to the host.
void set_app_is_goint_to_bg(bool going);
bool app_is_going_to_bg();
/// Called by the host with a key code; passed on to the game's key hooks.
void on_key_down(int key);
void on_key_up(int key);

// ---- the host --------------------------------------------------------------------

enum class ShareTarget { Facebook, Twitter };

struct YesNoDialog {
    int id = 0;
    std::string message;
    std::string title;
    std::string positive;
    std::string negative;
    std::string third;
};

/// The app's host side. The facade forwards to it on the main thread.
class Host {
public:
    virtual ~Host() = default;

    /// Called when the host is installed after init(), or by init() itself.
    virtual void configure(const init_info&) {}
    /// Shows the dialog. The host answers with set_yes_no_dialog_result, at
    /// once or later; it must answer every dialog it is given.
    virtual void showYesNoDialog(const YesNoDialog& dialog) = 0;
    /// `id` is the deployment identifier of the achievement; `percent` 0 to 100.
    virtual void reportAchievement(int index, const std::string& id, int percent) = 0;
    virtual void submitScore(int leaderboard, const std::string& id, int score) = 0;
    virtual void showLeaderboard(int leaderboard, const std::string& id) = 0;
    virtual void showAchievements() = 0;
    virtual void share(ShareTarget target, const std::string& text) = 0;
    /// `link` may be empty when the deployment has none.
    virtual void openStorePage(const std::string& link) = 0;
    virtual void logEvent(const std::string& name) = 0;
    virtual void appGoingToBackground(bool) {}
    /// The facade's own messages (refused dialogs, bad indexes).
    virtual void log(const std::string& line) = 0;
    /// Once per frame from pump(), after the answers are delivered.
    virtual void onFrame() {}
};

/// One achievement as the host's screens show it.
struct AchievementEntry {
    int index = 0;
    std::string name;
    std::string description;
    bool unlocked = false;
    /// When it was won ("2024-05-01"), empty while locked.
    std::string wonOn;
};

/// A screen of a few lines with a way to close it: the leaderboard, and what
/// the host has to tell the player (a message put on the clipboard, a store
/// page that would not open).
struct InfoScreen {
    std::string title;
    std::vector<std::string> lines;
};

/// Draws the host's dialogs and screens in the game's own look. The game
/// registers one at start-up (install_presenter); the host hands it what to
/// show, so the same host serves every platform, and no platform needs
/// message boxes of its own. Nothing here blocks: the game runs on behind.
class Presenter {
public:
    virtual ~Presenter() = default;
    /// Shows the dialog until `answer` is called with the player's choice
    /// (1 positive, 0 negative or the back key, 2 third), once.
    virtual void showYesNoDialog(const YesNoDialog& dialog, std::function<void(int answer)> answer) = 0;
    /// Takes the dialog away without an answer from the player: the host got
    /// it another way (a replay's answer line).
    virtual void closeYesNoDialog() = 0;
    virtual void showInfo(const InfoScreen& screen) = 0;
    /// The list of every achievement, in index order, under a summary line.
    virtual void showAchievements(const std::string& summary, const std::vector<AchievementEntry>& entries) = 0;
    /// A short notice that the achievement was just won; several wait their turn.
    virtual void announceAchievement(const AchievementEntry& entry) = 0;
};

/// Registers the presenter the host draws with (not owned; null removes it).
void install_presenter(Presenter* presenter);
Presenter* installed_presenter();

/// Installs the host the facade forwards to (not owned; null removes it).
void install_host(Host* host);
Host* installed_host();

/// Forgets everything: host, presenter, hooks, configuration, pending dialog, reported
/// achievements, paused state. The program calls it before it exits; tests
/// call it between cases.
void shutdown();

}  // namespace services
