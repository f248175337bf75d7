#include "lobby/BTServerListLayer.h"

#include "100VEK/VekUtil.h"
#include "bluetooth/BluetoothInterface.h"
#include "bluetooth/VekBluetoothManager.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/TableViewCell.h"
#include "lobby/BTButtonPress.h"
#include "lobby/BTLobbyListListener.h"
#include "lobby/BTLobbyText.h"

namespace {
const engine::Color4B kPanelColor(80, 80, 80, 255);
const engine::Size kPanelSize(900, 960);
const engine::Vec2 kPanelCorner(90, 160);
const engine::Size kTableSize(866, 830);
const engine::Vec2 kTableCorner(90, 170);
constexpr float kTitleFontSize = 80;
const engine::Vec2 kTitlePosition(540, 1080);
// The widest the centred title may be and still clear the close button.
constexpr float kTitleWidth = 700;
const engine::Vec2 kFramePosition(540, 640);
const engine::Vec2 kClosePosition(950, 1080);
const engine::Size kRowSize(900, 186);
const engine::Vec2 kRowPicturePosition(450, 0);  // bottom centre
constexpr float kRowNameFontSize = 72;
const engine::Vec2 kRowNamePosition(450, 80);
constexpr float kRowNameWidth = 560;  // between the row picture's icon and arrow
const char* const kFramePicture = "bluetooth/bluetooth_link_server_back02.png";
const char* const kCloseButtonPicture = "bluetooth/bluetooth_link_outbtn.png";
const char* const kRowPicture = "bluetooth/bluetooth_link_server_name.png";
}  // namespace

BTServerListLayer* BTServerListLayer::create() {
    return engine::createAutoreleased<BTServerListLayer>();
}

bool BTServerListLayer::init() {
    if (!Layer::init()) return false;
    engine::LayerColor* panel =
        engine::LayerColor::create(kPanelColor, kPanelSize.width, kPanelSize.height);
    panel->setPosition(kPanelCorner);
    addChild(panel, kTagPanel, kTagPanel);

    engine::TableView* table = engine::TableView::create(this, kTableSize);
    table->setDelegate(this);
    table->setPosition(kTableCorner);
    addChild(table, kTagTable, kTagTable);

    engine::Label* title =
        engine::Label::create(VekBluetoothManager::getSelectServerText(),
                              BluetoothInterface::getSystemFontNameBT(), kTitleFontSize);
    title->setTextColor(engine::Color4B(0, 0, 0, 255));
    title->setPosition(kTitlePosition);
    VekUtil::fitWidth(title, kTitleWidth);
    addChild(title, kTagTitle, kTagTitle);

    if (engine::Sprite* frame = engine::Sprite::create(kFramePicture)) {
        frame->setPosition(kFramePosition);
        addChild(frame, kTagFrame, kTagFrame);
    }

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    if (engine::MenuItemSprite* closeButton = engine::MenuItemSprite::create(
            kCloseButtonPicture, kCloseButtonPicture, [this](engine::Ref* s) { close(s); })) {
        closeButton->setTag(kTagCloseButton);
        closeButton->setPosition(kClosePosition);
        menu->addChild(closeButton);
    }
    addChild(menu, kTagMenu, kTagMenu);
    return true;
}

engine::TableView* BTServerListLayer::getTableView() const {
    return dynamic_cast<engine::TableView*>(getChildByTag(kTagTable));
}

void BTServerListLayer::reload() {
    if (engine::TableView* table = getTableView()) table->reloadData();
}

void BTServerListLayer::setServers(BTServerList* servers) {
    this->servers = servers;
    reload();
}

const engine::RefVector<BTServerInfo>& BTServerListLayer::getServerArray() const {
    static const engine::RefVector<BTServerInfo> none;
    return servers ? servers->getServers() : none;
}

std::string BTServerListLayer::addressAt(size_t idx) const {
    const engine::RefVector<BTServerInfo>& shown = getServerArray();
    return idx < shown.size() ? shown.at(idx)->getServerAddress()->getString() : std::string();
}

void BTServerListLayer::addServer(const char* name, const char* address) {
    if (servers && servers->add(name ? name : "", address ? address : "")) reload();
}

void BTServerListLayer::removeServer(const char* address) {
    if (servers && servers->remove(address ? address : "")) reload();
}

void BTServerListLayer::clearList() {
    if (servers) servers->clear();
    reload();
}

void BTServerListLayer::menuExecute(engine::TableViewCell* cell) {
    if (!cell || cell->getIdx() >= getServerArray().size() || !listener) return;
    listener->onServerChosen(addressAt(cell->getIdx()));
}

void BTServerListLayer::close(engine::Ref*) {
    if (listener) listener->onServerListClosed();
}

size_t BTServerListLayer::numberOfCellsInTableView(engine::TableView*) {
    return getServerArray().size();
}

engine::Size BTServerListLayer::tableCellSizeForIndex(engine::TableView*, size_t) {
    return kRowSize;
}

engine::TableViewCell* BTServerListLayer::tableCellAtIndex(engine::TableView* table, size_t idx) {
    // A host's name is its own to choose: shown only as far as it is
    // printable, and never wider than the row.
    const engine::RefVector<BTServerInfo>& shown = getServerArray();
    const std::string name = BTLobbyText::shownName(
        idx < shown.size() ? shown.at(idx)->getServerName()->getString() : "");
    if (engine::TableViewCell* reused = table->dequeueCell()) {
        if (auto* label = dynamic_cast<engine::Label*>(reused->getChildByTag(kTagRowName))) {
            label->setString(name);
            label->setScale(1);
            VekUtil::fitWidth(label, kRowNameWidth);
        }
        return reused;
    }
    engine::TableViewCell* cell = engine::TableViewCell::create();
    if (engine::Sprite* picture = engine::Sprite::create(kRowPicture)) {
        picture->setAnchorPoint(engine::Vec2(0.5f, 0));
        picture->setPosition(kRowPicturePosition);
        cell->addChild(picture, 0);
    }
    engine::Label* label =
        engine::Label::create(name, BluetoothInterface::getSystemFontNameBT(), kRowNameFontSize);
    label->setPosition(kRowNamePosition);
    VekUtil::fitWidth(label, kRowNameWidth);
    cell->addChild(label, 1, kTagRowName);
    return cell;
}

void BTServerListLayer::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    if (!cell || cell->getIdx() >= getServerArray().size() || BTButtonPress::isPending(this))
        return;
    // The host is the one the row shows now: a host found or lost during the
    // press may move the rows, but not the join.
    const std::string address = addressAt(cell->getIdx());
    setVisible(false);
    BTButtonPress::run(cell, this, [this, address] {
        if (listener) listener->onServerChosen(address);
    });
}
