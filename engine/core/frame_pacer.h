#pragma once
// The game's frame is fixed (1/60 s unless a run says otherwise) whatever the display
// does. Each display frame hands its wall time to the pacer, which says how many whole
// game frames that calls for (none, one or several) and how far the display stands into
// the next one, so the picture can be blended between the last two game frames. A 30,
// 50, 120 or 144 Hz display thus plays exactly the game frames a 60 Hz one plays: only
// when they are drawn differs.

namespace qs {

class FramePacer {
public:
    /// game_frame: length of one game frame. [Unit: s] [Limit: > 0]
    explicit FramePacer(double game_frame = 1.0 / 60.0) : frame_(game_frame) {}

    /// Adds one display frame of wall_dt seconds and returns how many game frames to run
    /// now. A stall (a dragged window, a breakpoint) adds at most kMostWall, so the game
    /// slows down for it instead of racing through a burst of frames the player never saw.
    int advance(double wall_dt);
    /// How far the display stands past the last game frame, as a fraction of a game
    /// frame. [Limit: 0 to 1]
    double blend() const;
    double game_frame() const { return frame_; }

    static constexpr double kMostWall = 1.0 / 3.0;  ///< [Unit: s]

private:
    double frame_;
    double accumulator_ = 0;  ///< wall time not yet played. [Unit: s]
};

}  // namespace qs
