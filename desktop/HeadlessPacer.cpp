/*
 * Compares the game time and real time passed since a common start, and spends any lead sleeping
 * or polling the radio's sockets.
 */
#include "HeadlessPacer.h"

#include <poll.h>

#include <cmath>
#include <thread>
#include <vector>

#include "DesktopRadio.h"

void HeadlessPacer::afterFrame(double gameTime, bool playing, bool idle) {
    const bool linkWaits = radio_.isWaitingForPeer();
    const bool inUse = linkWaits || radio_.getBTState() != radio::DesktopRadio::kStateIdle;
    if (!inUse || (playing && !linkWaits)) {
        // The next paced frame then takes a new start, so time run at full speed does not count as
        // lead.
        paced_ = false;
        if (inUse && idle) waitOnRadio(kIdleWait);
        return;
    }
    const Clock::time_point now = Clock::now();
    // With 0.5 s of game time against 0.2 s real, ahead is 0.3: sleep 0.2, then poll for up to
    // 0.1.
    double ahead =
        (gameTime - gameStart_) - std::chrono::duration<double>(now - realStart_).count();
    if (!paced_ || ahead < -kMaxLag) {
        paced_ = true;
        realStart_ = now;
        gameStart_ = gameTime;
        ahead = 0;
    }
    if (ahead <= 0) return;
    // Far ahead (frames ran early for the sockets): sleep back to the lead
    // allowed, then wait on the sockets for the rest.
    if (ahead > kMaxLead) {
        std::this_thread::sleep_for(std::chrono::duration<double>(ahead - kMaxLead));
        ahead = kMaxLead;
    }
    waitOnRadio(ahead);
}

void HeadlessPacer::waitOnRadio(double seconds) const {
    std::vector<pollfd> descriptors;
    radio_.collectPollDescriptors(descriptors);
    const int milliseconds = static_cast<int>(std::lround(seconds * 1000));
    // Waits under half a millisecond round to zero; a negative timeout would make poll block
    // indefinitely.
    if (milliseconds <= 0) return;
    ::poll(descriptors.data(), descriptors.size(), milliseconds);
}
