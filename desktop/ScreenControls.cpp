#include "ScreenControls.h"

#include <cstdlib>
#include <utility>

#include "100VEK/VEKMenuItem.h"
#include "QuitConfirmation.h"
#include "bluetooth/BluetoothInterface.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TableViewCell.h"
#include "lobby/BTClientListLayer.h"
#include "lobby/BTPopupLayer.h"
#include "lobby/BTServerListLayer.h"
#include "lobby/BluetoothSetting.h"
#include "scenes/ZBBetLayer.h"
#include "scenes/ZBCard.h"
#include "scenes/ZBPlayLayer.h"
#include "scenes/ZBSoundButton.h"
#include "scenes/ZBTopLayer.h"
#include "scenes/ZBWindowLayer.h"

using engine::Node;

namespace {

// Where on a control a tap may land, as fractions of its size.
constexpr std::pair<float, float> kAimPoints[] = {
    {0.5f, 0.5f}, {0.15f, 0.5f}, {0.85f, 0.5f}, {0.5f, 0.15f}, {0.5f, 0.85f},
};

// The running scene's first child of type T.
template <typename T>
T* runningLayer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    // Looks at direct children only; a layer nested deeper is not found.
    for (Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}

// The shown, enabled item with the tag among the items of the owner's own
// menus (not those of panels or windows on it).
Node* menuItem(const Node* owner, int tag) {
    // Accepts a null owner, so callers can pass the result of a failed lookup straight in.
    // Checking the owner through the whole tree covers its ancestors, which leaves only the menu's
    // and the item's own flags to test below.
    if (!owner || !owner->isVisibleInTree()) return nullptr;
    for (Node* child : owner->getChildren()) {
        auto* menu = dynamic_cast<engine::Menu*>(child);
        // Skips this menu but goes on searching, as the owner may have several.
        if (!menu || !menu->isVisible() || !menu->isEnabled()) continue;
        for (Node* node : menu->getChildren()) {
            auto* item = dynamic_cast<engine::MenuItem*>(node);
            if (item && item->getTag() == tag && item->isVisible() && item->isEnabled())
                return item;
        }
    }
    return nullptr;
}

// One of the table's own buttons, which the table ignores while its bet
// panel shows.
Node* tableButton(ZBPlayLayer* table, int tag) {
    if (!table || table->getBetLayer()->isVisible()) return nullptr;
    return menuItem(table, tag);
}

// The picture of a choose-first card that can be picked now.
Node* pickableCard(const ZBPlayLayer* table, int tag) {
    auto* card = table ? dynamic_cast<ZBCard*>(table->getChildByTag(tag)) : nullptr;
    // A card in mid-flip is refused even if it is touchable, so a caller has to ask again on a
    // later frame.
    if (!card || !card->isVisibleInTree() || !card->isTouchable() || card->isFlipping())
        return nullptr;
    return card->getSprite();
}

// The host list's row in view at that place from the top.
Node* hostRow(const BluetoothSetting* lobby, size_t index) {
    // Each step may yield null: no lobby, no list, or no cell at the index.
    BTServerListLayer* hosts = lobby ? lobby->getServerList() : nullptr;
    if (!hosts || !hosts->isVisibleInTree()) return nullptr;
    engine::TableView* table = hosts->getTableView();
    engine::TableViewCell* row = table ? table->cellAtIndex(index) : nullptr;
    if (!row) return nullptr;
    // Wholly in view: the table clips what lies outside.
    const engine::Rect view = table->getWorldBoundingBox(), box = row->getWorldBoundingBox();
    // Only the vertical edges are compared. With a view from 100 to 500, a row from 90 to 170 is
    // refused although most of it shows, and a row from 100 to 180 is accepted.
    const bool inView = box.getMinY() >= view.getMinY() && box.getMaxY() <= view.getMaxY();
    return inView ? row : nullptr;
}

// The offered button of the room row that is (or is not) this device's.
Node* roomButton(const BluetoothSetting* lobby, bool own) {
    BTClientListLayer* room = lobby ? lobby->getClientList() : nullptr;
    engine::TableView* table = room && room->isVisibleInTree() ? room->getTableView() : nullptr;
    if (!table) return nullptr;
    // Rows are told apart by address: each button carries its row's address as user object, and
    // comparing it with this device's gives own or guest.
    const std::string me = BluetoothInterface::getMyAddress();
    for (size_t i = 0; i < table->getNumberOfCells(); ++i) {
        engine::TableViewCell* row = table->cellAtIndex(i);
        // A row whose button is hidden or disabled is passed over, so the result is the first
        // matching row that offers a button, not simply the first matching row.
        Node* button = row ? menuItem(row, BTClientListLayer::kTagRowButton) : nullptr;
        auto* address =
            button ? dynamic_cast<engine::RefString*>(button->getUserObject()) : nullptr;
        if (address && (address->getString() == me) == own) return button;
    }
    return nullptr;
}

Node* popupButton(const BluetoothSetting* lobby, int tag) {
    // The popup is found by tag as a direct child of the lobby; without one there is no button to
    // return.
    Node* popup = lobby ? lobby->getChildByTag(BTPopupLayer::kTagPopup) : nullptr;
    return popup ? menuItem(popup, tag) : nullptr;
}

bool isWithin(const Node* node, const Node* ancestor) {
    // The node counts as within itself, so a control never covers itself.
    for (; node; node = node->getParent())
        if (node == ancestor) return true;
    return false;
}

// Whether something drawn after the control takes a touch at the point
// before it: a message window takes every touch, a card or a button those
// on its picture.
bool coveredAt(Node* control, engine::Vec2 point) {
    // Needs a running scene; tapPoint() ensures it, because locate() finds nodes only through one.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    bool seen = false, covered = false;
    scene->walkInDrawOrder([&](Node* n) {
        if (n == control) seen = true;
        // Whatever is drawn before the control lies under it and is ignored, including a window
        // that holds the control. The control's own children are drawn after it but belong to it.
        // Once something covers the point, the remaining nodes of the walk are skipped so that
        // they cannot reset the answer.
        if (!seen || covered || isWithin(n, control) || !n->isVisibleInTree()) return;
        // Covers whatever the point is, even outside the window's picture.
        if (dynamic_cast<ZBWindowLayer*>(n) || dynamic_cast<BTPopupLayer*>(n)) {
            covered = true;
        } else if (auto* card = dynamic_cast<ZBCard*>(n)) {
            // The card's picture counts whether or not the card is touchable, whereas a disabled
            // menu item lets the point through.
            covered = card->getSprite()->getWorldBoundingBox().containsPoint(point);
        } else if (auto* item = dynamic_cast<engine::MenuItem*>(n)) {
            covered = item->isEnabled() && item->getWorldBoundingBox().containsPoint(point);
        }
    });
    return covered;
}

}  // namespace

ZBPlayLayer* ScreenControls::table() {
    return runningLayer<ZBPlayLayer>();
}

ZBWindowLayer* ScreenControls::window() {
    Node* layer = table();
    if (!layer) layer = runningLayer<ZBTopLayer>();
    if (!layer) layer = lobby();
    if (!layer) return nullptr;
    ZBWindowLayer* top = nullptr;
    for (Node* child : layer->getChildren()) {
        auto* w = dynamic_cast<ZBWindowLayer*>(child);
        if (w && w->isVisible()) top = w;
    }
    return top;
}

BluetoothSetting* ScreenControls::lobby() {
    return runningLayer<BluetoothSetting>();
}

int ScreenControls::roomRows() {
    const BluetoothSetting* shown = lobby();
    BTClientListLayer* room = shown ? shown->getClientList() : nullptr;
    // Zero means either no room on screen or a room without rows.
    if (!room || !room->isVisibleInTree()) return 0;
    return static_cast<int>(room->getTableView()->getNumberOfCells());
}

std::optional<ScreenControls::Panel> ScreenControls::panel() {
    ZBPlayLayer* playing = table();
    ZBBetLayer* bet = playing ? playing->getBetLayer() : nullptr;
    if (!bet || !bet->isVisibleInTree()) return std::nullopt;
    // The amount is read from the label's text, so it is what the player sees; text that does not
    // start with a number gives 0.
    const int amount = std::atoi(bet->getAmountLabel()->getString().c_str());
    return Panel{amount, bet->getMinBet(), bet->getMaxBet()};
}

Node* ScreenControls::locate(Control control) {
    ZBPlayLayer* playing = table();
    ZBBetLayer* bet = playing ? playing->getBetLayer() : nullptr;
    switch (control) {
        case Control::SingleGame:
            return menuItem(runningLayer<ZBTopLayer>(), ZBTopLayer::kTagSingleGame);
        case Control::Help:
            return playing ? tableButton(playing, ZBPlayLayer::kTagHelpButton)
                           : menuItem(runningLayer<ZBTopLayer>(), ZBTopLayer::kTagHelp);
        case Control::ChooseLeft:
            return pickableCard(playing, ZBPlayLayer::kTagChooseFirstLeft);
        case Control::ChooseRight:
            return pickableCard(playing, ZBPlayLayer::kTagChooseFirstRight);
        case Control::Bet:
            return tableButton(playing, ZBPlayLayer::kTagBetButton);
        case Control::Fold:
            return tableButton(playing, ZBPlayLayer::kTagFoldButton);
        case Control::PanelOk:
            return menuItem(bet, ZBBetLayer::kTagOk);
        case Control::PanelCancel:
            return menuItem(bet, ZBBetLayer::kTagCancel);
        case Control::PanelUp:
            return menuItem(bet, ZBBetLayer::kTagStepUp);
        case Control::PanelDown:
            return menuItem(bet, ZBBetLayer::kTagStepDown);
        case Control::Statistics:
            return menuItem(runningLayer<ZBTopLayer>(), ZBTopLayer::kTagStatistics);
        case Control::Sound: {
            auto* button = dynamic_cast<ZBSoundButton*>(
                playing ? playing->getChildByTag(ZBPlayLayer::kTagSoundButton)
                : runningLayer<ZBTopLayer>()
                    ? runningLayer<ZBTopLayer>()->getChildByTag(ZBTopLayer::kTagSound)
                    : nullptr);
            return button && button->isVisibleInTree() ? button->getItem() : nullptr;
        }
        case Control::Level:
            return menuItem(runningLayer<ZBTopLayer>(), ZBTopLayer::kTagLevel);
        case Control::WindowButton: {
            ZBWindowLayer* top = window();
            return top ? menuItem(top, ZBWindowLayer::kButtonTag) : nullptr;
        }
        case Control::WindowDismiss: {
            ZBWindowLayer* top = window();
            if (!top) return nullptr;
            Node* stay = menuItem(top, QuitConfirmation::kTagKeepPlaying);
            return stay ? stay : menuItem(top, ZBWindowLayer::kButtonTag);
        }
        case Control::BluetoothGame:
            return menuItem(runningLayer<ZBTopLayer>(), ZBTopLayer::kTagBluetoothGame);
        case Control::LobbyHost:
            return menuItem(lobby(), BluetoothSetting::kTagHost);
        case Control::LobbyGuest:
            return menuItem(lobby(), BluetoothSetting::kTagGuest);
        case Control::LobbyStart:
            return menuItem(lobby(), BluetoothSetting::kTagStart);
        case Control::LobbyClose:
            return menuItem(lobby(), BluetoothSetting::kTagClose);
        case Control::NameBox: {
            engine::EditBox* box = lobby() ? lobby()->getNameBox() : nullptr;
            return box && box->isVisibleInTree() && box->isEnabled() ? box : nullptr;
        }
        case Control::HostListClose: {
            BTServerListLayer* hosts = lobby() ? lobby()->getServerList() : nullptr;
            return menuItem(hosts, BTServerListLayer::kTagCloseButton);
        }
        case Control::HostRow1:
        case Control::HostRow2:
        case Control::HostRow3:
        case Control::HostRow4:
            return hostRow(lobby(),
                           static_cast<size_t>(control) - static_cast<size_t>(Control::HostRow1));
        case Control::OwnRoomRow:
            return roomButton(lobby(), true);
        case Control::GuestRoomRow:
            return roomButton(lobby(), false);
        case Control::PopupOk:
            return popupButton(lobby(), BTPopupLayer::kTagOK);
        case Control::PopupCancel:
            return popupButton(lobby(), BTPopupLayer::kTagCancel);
    }
    return nullptr;
}

std::optional<engine::Vec2> ScreenControls::tapPoint(Control control) {
    Node* node = locate(control);
    // A node that is not running is not part of the active scene and gets no tap.
    if (!node || !node->isRunning()) return std::nullopt;
    // The middle, else the first of a few points around it that nothing
    // drawn over the control hides, as a person aims past an overlap.
    const engine::Size size = node->getContentSize();
    // Tried in order, the middle first. A control 200 by 100 is probed at (100, 50), then (30,
    // 50), (170, 50), (100, 15) and (100, 85) in its own coordinates; if all five are covered,
    // there is no tap point.
    for (const auto& [fx, fy] : kAimPoints) {
        const engine::Vec2 point =
            node->convertToWorldSpace(engine::Vec2(size.width * fx, size.height * fy));
        if (!coveredAt(node, point)) return point;
    }
    return std::nullopt;
}

bool ScreenControls::press(Control control) {
    const std::optional<engine::Vec2> point = tapPoint(control);
    // False means that no tap was sent. True means only that one was sent, not that the control
    // acted on it.
    if (!point) return false;
    engine::Director::getInstance()->getEventDispatcher().tap(*point);
    return true;
}
