// What the player is told about the saved progress: at start, a damaged file
// that was mended or salvaged, a file or folder that cannot be used (the game
// then plays without saving), level results that could not be read; while
// playing, a save that failed (a full disk, a folder taken away) the moment
// it fails, a win that could not be saved, and saving working again. Shown as
// a panel across the top of whatever screen runs, above its windows; it takes
// no touches, stays across a change of screen and fades after a few seconds.
#pragma once

#include "engine/KeyValueStore.h"
#include "engine/Node.h"

#include <string>

class BWProgressNotice {
public:
    /// Tag of the panel on the screen it stands on.
    static constexpr int kTag = 0x5A7E;
    /// Seconds the panel stays before it fades away.
    static constexpr float kShowSeconds = 8.0f;

    /// The message for this run's start, in the game's words; empty when all is well.
    static std::string message();
    /// The message for a given load of the store and count of level results
    /// that could not be read.
    static std::string message(const engine::StoreLoadReport& report, int levelsMended);
    /// The message for a save that failed with that errno; `winLost` when it
    /// carried a level just won.
    static std::string saveFailedMessage(int error, bool winLost);

    /// Starts watching the saves (every frame, through the director) with
    /// nothing told yet; the game's start-up runs it.
    static void install();
    /// Has the start-up message, when there is one, shown on top of `screen`
    /// (and watches the saves from now on); returns the panel (owned by the
    /// screen), or null when there is nothing to say.
    static engine::Node* showOn(engine::Node* screen);
    /// Shows `text` from now on, on whatever screen runs.
    static void post(const std::string& text);
    /// The notice on the running screen now; empty when none is shown.
    static std::string shownText();
    /// One frame of the watch: takes in finished saves, tells what changed,
    /// keeps the panel on the running screen and fades it.
    static void update(float dt);
    /// The notice shown on `screen`, if it still is, moves to the top centre
    /// of the visible size it now has.
    static void followVisibleSize(engine::Node* screen);
};
