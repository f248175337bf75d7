// Keeps a headless run within the desktop radio's deadlines. The radio
// counts them (announcements every 0.5 s, a host gone after 2 s of silence,
// a link dropped after 5 s of stalling) in game time, and headless frames
// make game time far faster than real time, so two headless instances
// would drift apart by a factor of a hundred or more. While the radio is in
// use outside a game (discovering, joining, in the lobby) and while a link
// waits on its peer, frames are paced to real time, waiting on the radio's
// sockets so that what arrives is taken at once. A game itself runs at full
// speed (both sides wait on each other's texts anyway), except that a frame
// with nothing at all pending on this side waits briefly on the sockets
// instead of spinning. Without the radio in use nothing is paced.
#pragma once

#include <chrono>

namespace radio {
class DesktopRadio;
}

class HeadlessPacer {
  public:
    // Seconds game time may run ahead of real time while paced (frames run
    // early when a socket has something).
    static constexpr double kMaxLead = 0.1;
    // Seconds game time may fall behind before pacing starts over rather
    // than hurry to catch up.
    static constexpr double kMaxLag = 0.25;
    // Seconds a frame with nothing pending waits on the sockets in a game.
    static constexpr double kIdleWait = 0.005;

    // The radio is not owned and must outlive the pacer.
    explicit HeadlessPacer(const radio::DesktopRadio& radio) : radio_(radio) {}

    // After each headless frame: gameTime is the game time now, playing
    // whether a game is on the screen, idle whether nothing is pending on
    // this side (no step scheduled, no tap planned).
    void afterFrame(double gameTime, bool playing, bool idle);

  private:
    using Clock = std::chrono::steady_clock;
    // Waits up to seconds, less when a socket of the radio has something.
    void waitOnRadio(double seconds) const;

    const radio::DesktopRadio& radio_;
    bool paced_ = false;
    Clock::time_point realStart_;
    double gameStart_ = 0;
};
