// Bluetooth's numeric comparison on the desktop: when the radio meets a
// device it has not paired with, a window over the lobby shows the device's
// name and the six-digit code both screens show, with Pair and Cancel
// (Return and Escape, or the pointer). When the attempt ends without
// pairing (refused here or there, no answer in time, the link lost), the
// window says so until its OK is pressed.
#pragma once

#include <string>

#include "RadioKeyring.h"

namespace radio {
class DesktopRadio;
}
class ZBWindowLayer;

class PairingWindow final : public radio::PairingAgent {
  public:
    // Tag of the Cancel button (the window's own button, Pair, is 0): the
    // one Escape presses.
    static constexpr int kTagCancel = 1;

    // The radio is not owned and must outlive this object.
    explicit PairingWindow(radio::DesktopRadio& radio) : radio_(radio) {}
    ~PairingWindow();
    PairingWindow(const PairingWindow&) = delete;
    PairingWindow& operator=(const PairingWindow&) = delete;

    void askToPair(unsigned request, const std::string& name, const std::string& code) override;
    void pairingEnded(unsigned request, Outcome outcome) override;

    // The texts, in the language set.
    static std::string title(const std::string& name);
    static std::string message(const std::string& code);
    static std::string ended(Outcome outcome);

  private:
    // A button pressed: Pair (yes), Cancel, or the OK of a message.
    void answer(bool yes);
    void close();

    radio::DesktopRadio& radio_;
    ZBWindowLayer* window_ = nullptr;  // retained while shown
    unsigned request_ = 0;             // asked about in the window; 0 when none
};
