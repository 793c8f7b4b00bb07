// What the player is told about the saved progress when the game starts: a
// damaged file that was replaced by the previous save or salvaged, a file or
// folder that cannot be used (the game then plays without saving), level
// results that could not be read. Shown as a panel across the top of the
// first screen, whichever screen that is.
#pragma once

#include "engine/KeyValueStore.h"
#include "engine/Node.h"

#include <string>

class BWProgressNotice {
public:
    /// Tag of the panel on the screen it was added to.
    static constexpr int kTag = 0x5A7E;
    /// Seconds the panel stays before it fades away.
    static constexpr float kShowSeconds = 8.0f;

    /// The message for this run, in the game's words; empty when all is well.
    static std::string message();
    /// The message for a given load of the store and count of level results
    /// that could not be read.
    static std::string message(const engine::StoreLoadReport& report, int levelsMended);

    /// Puts the message, when there is one, on top of `screen`; returns the
    /// panel (owned by the screen), or null when there is nothing to say.
    static engine::Node* showOn(engine::Node* screen);
    /// The notice shown on `screen`, if it still is, moves to the top centre
    /// of the visible size it now has.
    static void followVisibleSize(engine::Node* screen);
};
