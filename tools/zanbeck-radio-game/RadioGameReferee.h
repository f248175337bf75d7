// Runs the radio game as two processes of this program on loopback, one
// hosting and one joining, and checks that the guest's controller was given
// byte for byte the texts the host's adapter sent, through to the finish.
#pragma once

#include <ostream>

class RadioGameReferee {
  public:
    // Seconds of wall-clock time the whole game may take.
    static constexpr double kWallClockLimit = 90;

    // Returns the exit status: 0 when the game went through and matched.
    static int run(std::ostream& out);
};
