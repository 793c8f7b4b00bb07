// The animations a whole kind of ship or explosion shares are built on first
// use and kept for the run. Each kind notes where it keeps its animation when
// it builds it, and the shell releases every one of them once at shutdown,
// without knowing the kinds.
#pragma once

namespace engine {
class Animation;
}

class BWSharedAnimations {
public:
    /// `slot` holds an animation retained for the run: it is released, and
    /// the slot emptied, by releaseAll.
    static void releaseAtShutdown(engine::Animation*& slot);
    /// Releases every noted animation and forgets the slots; a kind used
    /// after that builds (and notes) its animation anew.
    static void releaseAll();
};
