#include "DesktopKeys.h"

#include <algorithm>

#include "QuitConfirmation.h"
#include "engine/WindowLoop.h"
#include "player/ZBGameController.h"
#include "scenes/ZBPlayLayer.h"
#include "scenes/ZBSound.h"

namespace {
constexpr int kPageStep = 5;        // chips per Page Up / Page Down on the bet panel
// With the two leading spaces this leaves 80 - 2 - 26 = 52 columns for the description.
constexpr size_t kKeysColumn = 26;  // width of the keys column in --help
constexpr size_t kHelpWidth = 80;   // columns of --help

// The text wrapped at spaces into lines of at most width columns.
std::vector<std::string> wrap(const std::string& text, size_t width) {
    // Starting with one empty line means back() is valid from the first word on, and an empty text
    // still yields one line.
    std::vector<std::string> lines(1);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // The 1 is the space before the word. A word longer than width is not split: it gets a
        // line to itself and overruns.
        if (!lines.back().empty() && lines.back().size() + 1 + word.size() > width)
            lines.emplace_back();
        lines.back() += (lines.back().empty() ? "" : " ") + word;
        start = end + 1;
    }
    return lines;
}
}  // namespace

// Makes a row whose hint appears on the same controls the key presses. The order of controls is
// their priority, and a null hint gives a working key that shows none, as for Space beside Enter.
// The texts are kept as pointers, so they must outlive the row; string literals do.
DesktopKeys::Binding DesktopKeys::pressing(std::vector<std::string> keys,
                                           std::vector<Control> controls, const char* hint,
                                           const char* what, bool repeats) {
    return {std::move(keys),
            [controls] { return pressFirst(controls); },
            what,
            repeats,
            controls,
            hint};
}

DesktopKeys::DesktopKeys(std::function<void()> quitFn) : quit(std::move(quitFn)) {
    using C = Control;
    using Panel = ScreenControls::Panel;
    rows = {
        {{"Return", "Keypad Enter"},
         [this] {
             return pressFirst({C::WindowButton, C::PanelOk, C::PopupOk}) || pickFocusedCard() ||
                    pressFirst({C::SingleGame});
         },
         "a window's button, OK on the bet panel or the lobby's question, the chosen card, or "
         "Single Game on the title",
         false,
         {C::WindowButton, C::PanelOk, C::PopupOk, C::SingleGame},
         "Return"},
        pressing({"Space"}, {C::SingleGame}, nullptr, "Single Game on the title"),
        pressing({"1", "Keypad 1"}, {C::ChooseLeft, C::HostRow1}, "1",
                 "pick the left card (who bets first); in the lobby, join the first host listed"),
        pressing({"2", "Keypad 2"}, {C::ChooseRight, C::HostRow2}, "2",
                 "pick the right card; in the lobby, join the second host"),
        pressing({"3", "Keypad 3"}, {C::HostRow3}, "3", "in the lobby, join the third host"),
        pressing({"4", "Keypad 4"}, {C::HostRow4}, "4", "in the lobby, join the fourth host"),
        {{"Left"},
         [this] { return pressFirst({C::PanelDown}) || focusCard(C::ChooseLeft); },
         "one chip less on the bet panel, or choose the left card",
         true,
         {C::PanelDown},
         "\u2190"},
        {{"Right"},
         [this] { return pressFirst({C::PanelUp}) || focusCard(C::ChooseRight); },
         "one chip more on the bet panel, or choose the right card",
         true,
         {C::PanelUp},
         "\u2192"},
        pressing({"Up"}, {C::PanelUp}, nullptr, "one chip more on the bet panel", true),
        pressing({"Down"}, {C::PanelDown}, nullptr, "one chip less on the bet panel", true),
        {{"PageUp"},
         [] { return stepPanel([](const Panel& p) { return p.amount + kPageStep; }); },
         "five chips more on the bet panel",
         true},
        {{"PageDown"},
         [] { return stepPanel([](const Panel& p) { return p.amount - kPageStep; }); },
         "five chips less on the bet panel",
         true},
        {{"Home"},
         [] { return stepPanel([](const Panel& p) { return p.min; }); },
         "the smallest bet on the bet panel"},
        {{"End"},
         [] { return stepPanel([](const Panel& p) { return p.max; }); },
         "the largest bet on the bet panel"},
        pressing({"B"}, {C::Bet}, "B", "Bet (opens the bet panel)"),
        pressing({"F"}, {C::Fold}, "F", "Fold"),
        pressing(
            {"Escape"},
            {C::WindowDismiss, C::PanelCancel, C::PopupCancel, C::HostListClose, C::LobbyClose},
            "Esc",
            "close the open window, Cancel on the bet panel or the lobby's question; in "
            "the lobby, back"),
        pressing({"H"}, {C::Help, C::LobbyHost}, "H",
                 "the rules; in the lobby, Host (open a room)"),
        pressing({"F1"}, {C::Help}, nullptr, "the rules"),
        pressing({"G"}, {C::BluetoothGame, C::LobbyGuest}, "G",
                 "Bluetooth Game on the title; in the lobby, Guest (look for rooms)"),
        pressing({"K"}, {C::GuestRoomRow}, "K", "in the lobby, send your guest away"),
        pressing({"L"}, {C::Level, C::OwnRoomRow}, "L",
                 "the computer's level, normal or expert (on the title); in the lobby, leave "
                 "the room (or close yours)"),
        pressing({"N"}, {C::NameBox}, "N",
                 "in the lobby, edit your name (Return keeps it, Escape leaves it)"),
        {{"M"},
         [this] {
             if (!sound) return false;
             sound->switchMuted();
             return true;
         },
         "sound off or on (also the small speaker button on the title and the table); "
         "kept for the next runs",
         false,
         {C::Sound},
         "M"},
        pressing({"S"}, {C::Statistics, C::LobbyStart}, "S",
                 "your statistics (on the title); in the lobby, Start once your guest is in"),
        {{"Ctrl+Q"}, [this] { return quitOrAsk(); }, "quit (during a game, after asking)"},
        {{"F11"}, nullptr, "fullscreen on or off"},
    };
}

bool DesktopKeys::pressFirst(const std::vector<Control>& controls) {
    for (Control control : controls)
        if (ScreenControls::press(control)) return true;
    return false;
}

bool DesktopKeys::handle(const engine::KeyPress& key) {
    for (const Binding& b : rows) {
        if (std::find(b.keys.begin(), b.keys.end(), key.name) == b.keys.end()) continue;
        // A row without an action reports false, leaving F11 to the window. The search ends here
        // even for an ignored repeat, so a later row with the same key name would not be reached.
        if (!b.action || (key.repeat && !b.repeats)) return false;
        return b.action();
    }
    return false;
}

std::string DesktopKeys::describe() const {
    std::string text;
    for (const Binding& b : rows) {
        std::string keys;
        for (const std::string& k : b.keys) keys += (keys.empty() ? "" : ", ") + k;
        // "Return, Keypad Enter" has 20 characters and gets 6 spaces. A list that fills the column
        // or overruns it still gets one, to keep it apart from the text.
        const size_t pad = keys.size() < kKeysColumn ? kKeysColumn - keys.size() : 1;
        std::string indent = "  " + keys + std::string(pad, ' ');
        const std::string what = std::string(b.what) + (b.repeats ? " (repeats)" : "");
        for (const std::string& line : wrap(what, kHelpWidth - 2 - kKeysColumn)) {
            text += indent + line + "\n";
            // The keys stand only on the first line; continuation lines get 28 spaces to align
            // with the description.
            indent = std::string(2 + kKeysColumn, ' ');
        }
    }
    return text;
}

std::optional<DesktopKeys::Control> DesktopKeys::getFocusedCard() const {
    // The mark can outlast the card's screen, so it counts only while a tap could still reach the
    // card.
    if (focusedCard && ScreenControls::isReachable(*focusedCard)) return focusedCard;
    return std::nullopt;
}

bool DesktopKeys::focusCard(Control card) {
    // A refused card leaves an earlier mark as it was.
    if (!ScreenControls::isReachable(card)) return false;
    focusedCard = card;
    return true;
}

bool DesktopKeys::pickFocusedCard() {
    const std::optional<Control> card = getFocusedCard();
    // Cleared after reading and before the press, so the mark is used up even when the press fails
    // and cannot act on a later choice.
    focusedCard.reset();
    return card && ScreenControls::press(*card);
}

// Reaches the target by pressing the panel's own step buttons, one chip at a time. With the amount
// at 8 and a maximum of 10, Page Up asks for 13, is clamped to 10 and presses up twice. The result
// is false if there is no panel or the amount did not change.
bool DesktopKeys::stepPanel(const std::function<int(const ScreenControls::Panel&)>& target) {
    std::optional<ScreenControls::Panel> panel = ScreenControls::panel();
    if (!panel) return false;
    const int goal = std::clamp(target(*panel), panel->min, panel->max);
    bool moved = false;
    while (panel && panel->amount != goal) {
        const int before = panel->amount;
        if (!ScreenControls::press(before < goal ? Control::PanelUp : Control::PanelDown)) break;
        // Read again after each press, because the press may have changed the amount or closed the
        // panel; without a fresh value the loop could not see its progress.
        panel = ScreenControls::panel();
        if (!panel || panel->amount == before) break;  // the step buttons are at an end
        moved = true;
    }
    return moved;
}

bool DesktopKeys::quitOrAsk() {
    ZBPlayLayer* table = ScreenControls::table();
    const ZBGameController* controller = table ? table->getController() : nullptr;
    // With no table, no controller or a finished game there is nothing to lose, so quitting needs
    // no question.
    const bool playing = controller && controller->getGameState() != kGameStateFinish;
    // Asked once; Ctrl+Q again while the question is open quits.
    if (playing && !QuitConfirmation::isOpen(table)) {
        QuitConfirmation::open(table, quit);
        return true;
    }
    // The function may be empty, as in the instance that only prints the help; the key still
    // counts as handled.
    if (quit) quit();
    return true;
}
