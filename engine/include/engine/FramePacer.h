// Holds a frame loop to its frame interval when nothing else does: a display
// without vertical sync returns from presenting at once, and the loop would
// otherwise draw as fast as the machine can (a hot laptop, a battle that
// costs a whole core). The backend owns one and asks it to wait once a frame,
// after presenting; it gives the pacer its clock and its way to sleep, so the
// pacing can be tested with a clock that is not the wall's.
#pragma once

#include <functional>

namespace engine {

class FramePacer {
public:
    /// Seconds on a clock that never goes back.
    using Clock = std::function<double()>;
    /// Sleeps about that many seconds.
    using Sleep = std::function<void(double)>;

    /// The first frame is counted from now.
    FramePacer(Clock now, Sleep sleep);

    /// Waits until `interval` seconds have passed since the previous frame's
    /// due time. Frames are due at a steady rhythm, so a sleep that overslept a
    /// little is made up by the next one; a loop that fell behind by more than
    /// a frame (a stall, a slow frame) starts a new rhythm instead of rushing
    /// through the frames it missed.
    void waitForNextFrame(double interval);

private:
    Clock m_now;
    Sleep m_sleep;
    double m_due;
};

}  // namespace engine
