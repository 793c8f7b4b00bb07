/*
 * Keeps one process-wide State and forwards the game's calls to the installed host, and the host's
 * answers, pauses and keys back to the game. A dialog occupies a single slot: open_yes_no_dialog
 * fills it, set_yes_no_dialog_result stores the answer in it, and pump() empties it and calls the
 * observer. That slot is the only part guarded by a mutex; the rest of the state belongs to the
 * main thread. While a showcase answer function is set, dialogs are answered by it, and
 * achievement reports, scores and events are dropped. init() and install_host() may come in either
 * order.
 */
#include "Services.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>

namespace services {

namespace {

// The dialog is waiting while answer is empty and ready for delivery once it is set. A null
// observer still occupies the slot; its answer is then discarded.
struct PendingDialog {
    int id = 0;
    ui_dialog_observer* observer = nullptr;
    std::optional<int> answer;
};

// Host and presenter are not owned, so each must live until it is replaced or shutdown() forgets
// it.
struct State {
    Host* host = nullptr;
    Presenter* presenter = nullptr;
    init_info config;
    bool initialised = false;
    DeploymentSettings settings = defaultDeploymentSettings();

    std::function<void()> pauseHook;
    std::function<void()> resumeHook;
    std::function<void(int)> keyDownHook;
    std::function<void(int)> keyUpHook;
    bool paused = false;
    bool goingToBackground = false;

    // Best percent reported per achievement index.
    std::map<int, int> reported;

    // The dialog is shared with hosts that answer from another thread.
    std::mutex dialogMutex;
    // Read and written only with dialogMutex held.
    std::optional<PendingDialog> dialog;

    // Set while a game is played for show.
    std::function<int(int)> showcaseAnswer;
};

// Never destroyed: observers that die during the program's exit still find it.
State& state() {
    // The language guarantees that this is initialised once, even when two threads make the first
    // call together.
    static State* s = new State;
    return *s;
}

// Falls back to standard error, so that the refusal of a dialog for want of a host can still be
// seen.
void note(const std::string& line) {
    if (Host* host = state().host) {
        host->log(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

// Null for an index outside the list: with one leaderboard, 0 is found while -1 and 1 are not. The
// pointer leads into the configuration and is good only until init() or shutdown() replaces it.
const std::string* identifier(const std::vector<std::string>& ids, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= ids.size()) {
        return nullptr;
    }
    return &ids[static_cast<std::size_t>(index)];
}

}  // namespace

// ---- configuration ----------------------------------------------------------------

int init_info::add_leaderboard(const std::string& id) {
    leaderboards.push_back(id);
    // The size after the append, less one: the first identifier gets 0. Achievements are counted
    // separately and start at 0 too.
    return static_cast<int>(leaderboards.size()) - 1;
}

int init_info::add_achievement(const std::string& id) {
    achievements.push_back(id);
    return static_cast<int>(achievements.size()) - 1;
}

init_info make_init_info(const DeploymentSettings& settings) {
    init_info info;
    info.set_store_link(settings.storeLink);
    info.add_leaderboard(settings.leaderboard);
    // The order in the settings fixes the indexes, so moving an identifier there changes which
    // achievement the game's number stands for.
    for (const std::string& id : settings.achievements) {
        info.add_achievement(id);
    }
    return info;
}

void init(const init_info& info) {
    State& s = state();
    s.config = info;
    s.initialised = true;
    if (s.host) {
        // The host is given the stored copy, not the caller's record, which may be gone soon
        // after.
        s.host->configure(s.config);
    }
}

const DeploymentSettings& deployment() {
    return state().settings;
}
void set_deployment(const DeploymentSettings& settings) {
    // A configuration already passed to init() keeps its own store link and identifiers; only the
    // settings change.
    state().settings = settings;
}

// ---- dialogs -------------------------------------------------------------------------

ui_dialog_observer::~ui_dialog_observer() {
    // Without this the slot would keep a pointer to a destroyed object and the next delivery would
    // call it.
    forget_observer(this);
}

bool open_yes_no_dialog(int id, ui_dialog_observer* observer, const std::string& message, const std::string& title,
                        const std::string& positive, const std::string& negative, const std::string& third) {
    State& s = state();
    if (message.empty()) {
        note("services: dialog " + std::to_string(id) + " has no message and was not opened");
        return false;
    }
    // A host is required even during a showcase, although it is not shown the dialog then.
    if (!s.host) {
        note("services: dialog " + std::to_string(id) + " not opened: no host is installed");
        return false;
    }
    // The refusal is noted after the lock is released, because note() calls the host. A host that
    // set an answer from there would lock the same mutex twice.
    std::optional<int> waiting;
    {
        std::lock_guard<std::mutex> lock(s.dialogMutex);
        if (s.dialog) {
            waiting = s.dialog->id;
        } else {
            // The slot is filled before anyone is asked, since an answer that finds no dialog is
            // dropped.
            s.dialog = PendingDialog{id, observer, std::nullopt};
        }
    }
    if (waiting) {
        note("services: dialog " + std::to_string(id) + " not opened: dialog " + std::to_string(*waiting) +
             " is still waiting for an answer");
        return false;
    }
    if (s.showcaseAnswer) {
        // Takes the same way as a host's answer, so the observer still hears it from pump() and
        // not inside this call.
        set_yes_no_dialog_result(s.showcaseAnswer(id));
        return true;
    }
    // The host may answer inside this call; the answer waits for pump().
    s.host->showYesNoDialog(YesNoDialog{id, message, title, positive, negative, third});
    return true;
}

bool dialog_pending() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.dialogMutex);
    return s.dialog.has_value();
}

void hand_over_observer(ui_dialog_observer* from, ui_dialog_observer* to) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.dialogMutex);
    // The null test keeps a null `from` from matching a dialog whose observer was forgotten, which
    // would give its answer to a stranger.
    if (s.dialog && from && s.dialog->observer == from) {
        s.dialog->observer = to;
    }
}

void forget_observer(ui_dialog_observer* observer) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.dialogMutex);
    if (s.dialog && observer && s.dialog->observer == observer) {
        // Only the pointer goes. The slot stays taken, and new dialogs are refused until the host
        // answers this one.
        s.dialog->observer = nullptr;
    }
}

void set_yes_no_dialog_result(int answer) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.dialogMutex);
    // The first answer wins: after a 1, a later 0 changes nothing.
    if (s.dialog && !s.dialog->answer) {
        s.dialog->answer = answer;
    }
}

namespace {
void deliverAnswer() {
    State& s = state();
    PendingDialog answered;
    {
        std::lock_guard<std::mutex> lock(s.dialogMutex);
        if (!s.dialog || !s.dialog->answer) {
            return;
        }
        // Copied and cleared under the lock, then used outside it. The observer may open a dialog,
        // which locks the same mutex and needs the slot empty.
        answered = *s.dialog;
        s.dialog.reset();
    }
    // No longer pending: the observer may open the next dialog from here.
    if (answered.observer) {
        answered.observer->ui_on_yes_no_dialog(answered.id, *answered.answer);
    }
}
}  // namespace

void pump() {
    // Delivers one answer at most. If the observer opens another dialog that is answered at once,
    // that answer waits for the next call. The host is looked up afterwards, so a change of host
    // made by the observer already counts.
    deliverAnswer();
    // Whatever the host answers now reaches the game at the next pump, as an
    // answer given during the frame does.
    if (Host* host = state().host) {
        host->onFrame();
    }
}

// ---- achievements, leaderboard, sharing -----------------------------------------------

void report_achievement(int index, double percent) {
    State& s = state();
    // Left before the progress is noted, so a shown game cannot use up a report the player earns
    // later.
    if (s.showcaseAnswer) {
        return;
    }
    const std::string* id = identifier(s.config.achievements, index);
    if (!id) {
        note("services: achievement " + std::to_string(index) + " is not configured; report ignored");
        return;
    }
    // Rounds to the nearest whole percent, halves upwards: 33.4 gives 33 and 99.5 already gives
    // 100. Values outside the range are clamped, so 120 gives 100, but infinity and NaN give 0.
    int whole = std::isfinite(percent) ? static_cast<int>(std::lround(std::clamp(percent, 0.0, 100.0))) : 0;
    auto it = s.reported.find(index);
    // After a 40, reports of 40 or 30 stop here and 55 goes on. The first report passes even at 0,
    // because there is no entry yet.
    if (it != s.reported.end() && it->second >= whole) {
        return;
    }
    s.reported[index] = whole;
    if (s.host) {
        s.host->reportAchievement(index, *id, whole);
    }
}

void submit_score(int score, int leaderboard) {
    State& s = state();
    if (s.showcaseAnswer) {
        return;
    }
    const std::string* id = identifier(s.config.leaderboards, leaderboard);
    if (!id) {
        note("services: leaderboard " + std::to_string(leaderboard) + " is not configured; score ignored");
        return;
    }
    if (s.host) {
        // The host takes the leaderboard first, the reverse of this function. Both are int, so the
        // compiler would not notice a swap. Lower scores are sent too; comparing them is left to
        // the host.
        s.host->submitScore(leaderboard, *id, score);
    }
}

// Works during a showcase as well, since it sends no result to be counted.
void show_leaderboard(int leaderboard) {
    State& s = state();
    const std::string* id = identifier(s.config.leaderboards, leaderboard);
    if (!id) {
        note("services: leaderboard " + std::to_string(leaderboard) + " is not configured");
        return;
    }
    if (s.host) {
        s.host->showLeaderboard(leaderboard, *id);
    }
}

void show_achievements() {
    if (Host* host = state().host) {
        host->showAchievements();
    }
}

void share_game_score_facebook(const std::string& text) {
    if (Host* host = state().host) {
        host->share(ShareTarget::Facebook, text);
    }
}

void share_game_score_twitter(const std::string& text) {
    if (Host* host = state().host) {
        host->share(ShareTarget::Twitter, text);
    }
}

// ---- texts, store page, events ---------------------------------------------------

std::string game_title() {
    return state().settings.gameTitle;
}
std::string GetAppStoreName() {
    return state().settings.storeName;
}

void on_rate_me_pressed() {
    log_event("rate_me_pressed");
    State& s = state();
    if (s.host) {
        // Before init() the configuration is still empty, so the link comes from the deployment
        // settings.
        s.host->openStorePage(s.initialised ? s.config.store_link : s.settings.storeLink);
    }
}

void log_event(const std::string& name) {
    // Events logged by other functions here, such as "level_ended", pass through this test too.
    if (state().showcaseAnswer) {
        return;
    }
    if (Host* host = state().host) {
        host->logEvent(name);
    }
}

void begin_showcase(std::function<int(int id)> answer) {
    // The function being set is itself the sign that a showcase is on. An empty one would leave it
    // off, so it is replaced by one that answers 0.
    state().showcaseAnswer = answer ? std::move(answer) : [](int) { return 0; };
}

void end_showcase() {
    // An answer the showcase has already put in the slot is still delivered by the next pump().
    state().showcaseAnswer = nullptr;
}

bool in_showcase() {
    return static_cast<bool>(state().showcaseAnswer);
}

void on_level_ended(bool) {
    log_event("level_ended");
}

// ---- pause, background, keys ---------------------------------------------------------

void set_game_hooks(std::function<void()> pause, std::function<void()> resume, std::function<void(int)> keyDown,
                    std::function<void(int)> keyUp) {
    // Replaces all four hooks together; an empty argument removes the one registered before.
    State& s = state();
    s.pauseHook = std::move(pause);
    s.resumeHook = std::move(resume);
    s.keyDownHook = std::move(keyDown);
    s.keyUpHook = std::move(keyUp);
}

void set_paused(bool paused) {
    State& s = state();
    if (s.paused == paused) {
        return;
    }
    // Set before the hook runs, so is_paused() gives the new value inside it and a repeated call
    // with that value returns at once.
    s.paused = paused;
    // Copied: a hook may register new hooks.
    std::function<void()> hook = paused ? s.pauseHook : s.resumeHook;
    if (hook) {
        hook();
    }
}

bool is_paused() {
    return state().paused;
}

// Unlike set_paused, this tells the host on every call, changed or not, and it leaves the paused
// state alone.
void set_app_is_goint_to_bg(bool going) {
    State& s = state();
    s.goingToBackground = going;
    if (s.host) {
        s.host->appGoingToBackground(going);
    }
}

bool app_is_going_to_bg() {
    return state().goingToBackground;
}

void on_key_down(int key) {
    // Copied for the same reason as in set_paused: replacing the stored hook while it runs would
    // destroy the function being executed.
    std::function<void(int)> hook = state().keyDownHook;
    if (hook) {
        hook(key);
    }
}

void on_key_up(int key) {
    std::function<void(int)> hook = state().keyUpHook;
    if (hook) {
        hook(key);
    }
}

// ---- the host --------------------------------------------------------------------

void install_host(Host* host) {
    State& s = state();
    s.host = host;
    // A host installed after init() is configured here; one installed earlier gets the
    // configuration from init() itself.
    if (host && s.initialised) {
        host->configure(s.config);
    }
}

Host* installed_host() {
    return state().host;
}

void install_presenter(Presenter* presenter) {
    state().presenter = presenter;
}

Presenter* installed_presenter() {
    return state().presenter;
}

// Resets the fields one by one, since the mutex makes State impossible to assign as a whole. Host
// and presenter are forgotten, not destroyed.
void shutdown() {
    State& s = state();
    s.host = nullptr;
    s.presenter = nullptr;
    s.config = init_info{};
    s.initialised = false;
    s.settings = defaultDeploymentSettings();
    s.pauseHook = nullptr;
    s.resumeHook = nullptr;
    s.keyDownHook = nullptr;
    s.keyUpHook = nullptr;
    s.paused = false;
    s.goingToBackground = false;
    s.reported.clear();
    s.showcaseAnswer = nullptr;
    std::lock_guard<std::mutex> lock(s.dialogMutex);
    // The observer is not called. An answer that arrives later finds the slot empty and is
    // ignored.
    s.dialog.reset();
}

}  // namespace services
