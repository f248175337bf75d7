#include "lobby/BTClientListLayer.h"

#include "100VEK/VekUtil.h"
#include "bluetooth/BTLobbyModel.h"
#include "bluetooth/BluetoothCode.h"
#include "bluetooth/BluetoothInterface.h"
#include "bluetooth/VekBluetoothManager.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/TableViewCell.h"
#include "lobby/BTLobbyListListener.h"
#include "lobby/BTLobbyText.h"
#include "lobby/BTPopupLayer.h"

namespace {
const engine::Size kTableSize(978, 1240);
const engine::Vec2 kTableCorner(51, 350);
const engine::Size kRowSize(978, 256);
const engine::Vec2 kRowPicturePosition(489, 0);
constexpr float kRowNameFontSize = 72;
const engine::Vec2 kRowNamePosition(70, -80);  // lower-left corner
constexpr float kRowNameWidth = 720;           // up to the row's button
const engine::Vec2 kRowMenuPosition(878, 0);
const char* const kRowPicture = "bluetooth/bluetooth_link_name02.png";
const char* const kRowButtonPicture = "bluetooth/bluetooth_link_outbtn.png";

engine::RefVector<BTClientInfo>& room() {
    return VekBluetoothManager::sharedBluetoothManager()->getClientArray();
}

std::string addressOn(const engine::Node* button) {
    auto* address = button ? dynamic_cast<engine::RefString*>(button->getUserObject()) : nullptr;
    return address ? address->getString() : std::string();
}
}  // namespace

BTClientListLayer* BTClientListLayer::create() {
    return engine::createAutoreleased<BTClientListLayer>();
}

bool BTClientListLayer::init() {
    if (!Layer::init()) return false;
    engine::TableView* table = engine::TableView::create(this, kTableSize);
    table->setDelegate(this);
    table->setTouchScrollEnabled(false);
    table->setPosition(kTableCorner);
    addChild(table, kTagTable, kTagTable);
    return true;
}

engine::TableView* BTClientListLayer::getTableView() const {
    return dynamic_cast<engine::TableView*>(getChildByTag(kTagTable));
}

void BTClientListLayer::reload() {
    if (engine::TableView* table = getTableView()) table->reloadData();
}

void BTClientListLayer::addClient(const char* name, const char* address, kTagType type,
                                  const char* version) {
    VekBluetoothManager::sharedBluetoothManager()->addClient(
        name ? name : "", address ? address : "", type, version ? version : "");
    reload();
}

void BTClientListLayer::removeClient(const char* name, const char* address) {
    VekBluetoothManager::sharedBluetoothManager()->removeClient(name ? name : "",
                                                                address ? address : "");
    reload();
}

void BTClientListLayer::clearList() {
    room().clear();
    reload();
}

std::string BTClientListLayer::makeCodeClientList() const {
    return BluetoothCode::makeClientList(room());
}

void BTClientListLayer::banishPressed(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const std::string address = addressOn(button);
    std::string question;
    switch (BTLobbyModel::rowActionFor(address)) {
        case kLobbyRowActionSendAway: {
            const engine::Node* row =
                button->getParent() ? button->getParent()->getParent() : nullptr;
            auto* name =
                row ? dynamic_cast<engine::Label*>(row->getChildByTag(kTagRowName)) : nullptr;
            question = std::string(VekBluetoothManager::getBanishText()) +
                       (name ? name->getString() : std::string());
            break;
        }
        case kLobbyRowActionLeave:
            question = VekBluetoothManager::getDisconnectText();
            break;
        case kLobbyRowActionNone:
            break;
    }
    askedAddress = address;
    BTPopupLayer::show(getParent(), this, question, button);
}

void BTClientListLayer::onCancel(engine::Node*) {}

void BTClientListLayer::onOK(engine::Node*) {
    const std::string address = askedAddress;
    askedAddress.clear();
    if (listener) listener->onMemberConfirmed(address);
}

size_t BTClientListLayer::numberOfCellsInTableView(engine::TableView*) {
    return room().size();
}

engine::Size BTClientListLayer::tableCellSizeForIndex(engine::TableView*, size_t) {
    return kRowSize;
}

engine::TableViewCell* BTClientListLayer::tableCellAtIndex(engine::TableView* table, size_t idx) {
    if (idx >= room().size()) return nullptr;
    const BTClientInfo* member = room().at(idx);
    // A member's name is his own to choose: shown only as far as it is
    // printable, and never wider than the row.
    const std::string shown = BTLobbyText::shownName(member->getClientName()->getString());
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell) {
        if (auto* name = dynamic_cast<engine::Label*>(cell->getChildByTag(kTagRowName))) {
            name->setString(shown);
            name->setScale(1);
            VekUtil::fitWidth(name, kRowNameWidth);
        }
    } else {
        cell = engine::TableViewCell::create();
        if (engine::Sprite* picture = engine::Sprite::create(kRowPicture)) {
            picture->setPosition(kRowPicturePosition);
            cell->addChild(picture, 0, kTagRowPicture);
        }
        engine::Label* name = engine::Label::create(
            shown, BluetoothInterface::getSystemFontNameBT(), kRowNameFontSize);
        name->setAnchorPoint(engine::Vec2(0, 0));
        name->setPosition(kRowNamePosition);
        VekUtil::fitWidth(name, kRowNameWidth);
        cell->addChild(name, 0, kTagRowName);
        engine::Menu* menu = engine::Menu::create();
        menu->setPosition(kRowMenuPosition);
        if (engine::MenuItemSprite* button = engine::MenuItemSprite::create(
                kRowButtonPicture, kRowButtonPicture,
                [this](engine::Ref* sender) { banishPressed(sender); })) {
            button->setTag(kTagRowButton);
            menu->addChild(button);
        }
        cell->addChild(menu, kTagRowMenu, kTagRowMenu);
    }
    // Host: every row offers its button. Guest: only this device's own row.
    auto* menu = cell->getChildByTag(kTagRowMenu);
    auto* button =
        menu ? dynamic_cast<engine::MenuItem*>(menu->getChildByTag(kTagRowButton)) : nullptr;
    if (button) {
        button->setUserObject(member->getClientAddress());
        const bool offered = BTLobbyModel::offersRowButton(member->getClientAddress()->getString());
        button->setEnabled(offered);
        button->setVisible(offered);
    }
    return cell;
}
