#include "DesktopKeys.h"

#include <algorithm>

#include "scenes/ZBSound.h"

namespace {
bool toggleSound() {
    ZBSound::setMuted(!ZBSound::isMuted());
    return true;
}
}  // namespace

const std::vector<DesktopKeys::Binding>& DesktopKeys::bindings() {
    using C = ScreenControls::Control;
    static const std::vector<Binding> table = {
        {{"B"}, {C::Bet}, "bet (opens the bet panel)"},
        {{"F"}, {C::Fold}, "fold"},
        {{"Up", "Right"}, {C::PanelUp}, "one chip more on the bet panel"},
        {{"Down", "Left"}, {C::PanelDown}, "one chip less on the bet panel"},
        {{"Return"}, {C::PanelOk, C::WindowButton}, "OK on the bet panel, or a window's button"},
        {{"Escape"}, {C::PanelCancel}, "Cancel on the bet panel"},
        {{"H", "F1"}, {C::Help}, "the rules"},
        {{"M"}, {}, "sound off or on", toggleSound},
    };
    return table;
}

bool DesktopKeys::handle(const std::string& keyName) {
    for (const Binding& b : bindings()) {
        if (std::find(b.keys.begin(), b.keys.end(), keyName) == b.keys.end()) continue;
        if (b.action) return b.action();
        for (ScreenControls::Control control : b.controls)
            if (ScreenControls::press(control)) return true;
        return false;
    }
    return false;
}

std::string DesktopKeys::describe() {
    std::string text;
    for (const Binding& b : bindings()) {
        std::string keys;
        for (const std::string& k : b.keys) keys += (keys.empty() ? "" : ", ") + k;
        text +=
            "  " + keys + std::string(keys.size() < 24 ? 24 - keys.size() : 1, ' ') + b.what + "\n";
    }
    return text;
}
