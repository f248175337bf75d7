#include "lobby/BluetoothSetting.h"

#include <algorithm>
#include <initializer_list>

#include "bluetooth/BluetoothInterface.h"
#include "bluetooth/VekBluetoothManager.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "lobby/BTButtonPress.h"
#include "lobby/BTClientListLayer.h"
#include "lobby/BTLobbyText.h"
#include "lobby/BTServerListLayer.h"

namespace {
const engine::Vec2 kNamePlatePosition(540, 1350);
const engine::Size kNameBoxSize(800, 250);
constexpr float kNameFontSize = 80;
const engine::Color3B kNameColor(255, 255, 255);
const engine::Color3B kFixedNameColor(100, 100, 100);  // a guest cannot change it
constexpr float kLabelFontSize = 64;
const engine::Vec2 kNamePromptPosition(540, 1500);
const engine::Vec2 kVersionPosition(160, 1770);  // middle of its left edge
const engine::Vec2 kHelpPosition(540, 420);      // middle of its top edge
const engine::Size kHelpBox(800, 400);
constexpr float kButtonFontSize = 96;
const engine::Vec2 kButtonLabelPosition(300, 120);  // from the button's lower-left corner
constexpr float kButtonTextMargin = 40;             // left and right of a button's text
const engine::Vec2 kHostPosition(540, 895);
const engine::Vec2 kGuestPosition(540, 645);
const engine::Vec2 kStartPosition(540, 250);
const engine::Vec2 kClosePosition(980, 1800);
// The notice line, between the name prompt and the version, on every screen.
const engine::Vec2 kNoticePosition(540, 1640);
constexpr float kNoticeFontSize = 52;
constexpr float kNoticeMaxWidth = 1000;  // a longer line is drawn smaller
const engine::Color3B kNoticeColor(255, 226, 140);
// A Start that cannot be pressed yet (nobody has joined) is drawn faint.
constexpr uint8_t kUnavailableOpacity = 90;
const char* const kInitialName = "AAA";  // until the device name is read
const char* const kBackgroundPicture = "bluetooth/bluetooth_link_back.png";
const char* const kNamePlatePicture = "bluetooth/bluetooth_link_name.png";
const char* const kNameBoxPicture = "bluetooth/bluetooth_link_t.png";
const char* const kButtonPicture = "bluetooth/bluetooth_link_host_guest_btn.png";
const char* const kClosePicture = "bluetooth/ap_help_end_btn.png";

VekBluetoothManager* hub() {
    return VekBluetoothManager::sharedBluetoothManager();
}

void keep(engine::MenuItem*& field, engine::MenuItem* item) {
    if (item == field) return;
    if (item) item->retain();
    if (field) field->release();
    field = item;
}

void show(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

void offer(engine::MenuItem* item, bool offered) {
    if (!item) return;
    item->setVisible(offered);
    item->setEnabled(offered);
}

bool isOneOf(kTagLobbyScreen screen, std::initializer_list<kTagLobbyScreen> screens) {
    return std::find(screens.begin(), screens.end(), screen) != screens.end();
}

std::string noticeText(const BTLobbyModel& model) {
    switch (model.getNotice()) {
        case kLobbyNoticeHostLeft:
            return BTLobbyText::hostLeft();
        case kLobbyNoticeGuestLeft:
            return BTLobbyText::guestLeft(BTLobbyText::shownName(model.getNoticeName()));
        case kLobbyNoticeSentAway:
            return BTLobbyText::sentAway();
        case kLobbyNoticeNone:
            break;
    }
    return "";
}
}  // namespace

engine::Scene* BluetoothSetting::scene(std::function<void()> callback) {
    engine::Scene* scene = engine::Scene::create();
    if (BluetoothSetting* lobby = create()) {
        lobby->model.setStartCallback(std::move(callback));
        scene->addChild(lobby);
    }
    return scene;
}

BluetoothSetting* BluetoothSetting::create() {
    return engine::createAutoreleased<BluetoothSetting>();
}

BluetoothSetting::~BluetoothSetting() {
    hub()->unregistBTObserver(this);
    // The lists may outlive the lobby by a moment (a pending press): they
    // must not reach it, nor its model, any more.
    if (BTServerListLayer* servers = getServerList()) {
        servers->setServers(nullptr);
        servers->setListener(nullptr);
    }
    if (BTClientListLayer* clients = getClientList()) clients->setListener(nullptr);
    keep(hostMenuItem, nullptr);
    keep(guestMenuItem, nullptr);
    keep(startMenuItem, nullptr);
}

void BluetoothSetting::setHostMenuItem(engine::MenuItem* item) {
    keep(hostMenuItem, item);
}
void BluetoothSetting::setGuestMenuItem(engine::MenuItem* item) {
    keep(guestMenuItem, item);
}
void BluetoothSetting::setStartMenuItem(engine::MenuItem* item) {
    keep(startMenuItem, item);
}

std::string BluetoothSetting::getSystemFontName() {
    return BluetoothInterface::getSystemFontNameBT();
}

bool BluetoothSetting::init() {
    if (!Layer::init()) return false;
    const std::string font = getSystemFontName();
    if (engine::Sprite* background = engine::Sprite::create(kBackgroundPicture)) {
        background->setAnchorPoint(engine::Vec2(0, 0));
        background->setPosition(0, 0);
        addChild(background, kTagBackground, kTagBackground);
    }
    if (engine::Sprite* plate = engine::Sprite::create(kNamePlatePicture)) {
        plate->setPosition(kNamePlatePosition);
        addChild(plate, kTagNamePlate, kTagNamePlate);
    }
    addMenu();

    model.setObserver(this);
    BTServerListLayer* servers = BTServerListLayer::create();
    servers->setServers(&model.getServers());
    servers->setListener(this);
    servers->setVisible(false);
    addChild(servers, kTagServerList, kTagServerList);
    BTClientListLayer* clients = BTClientListLayer::create();
    clients->setListener(this);
    clients->setVisible(false);
    addChild(clients, kTagClientList, kTagClientList);

    engine::Label* prompt =
        engine::Label::create(VekBluetoothManager::getNameText(), font, kLabelFontSize);
    prompt->setPosition(kNamePromptPosition);
    addChild(prompt, kTagNamePrompt, kTagNamePrompt);
    engine::Label* version = engine::Label::create(
        std::string("version ") + BTLobbyModel::kHostVersion, font, kLabelFontSize);
    version->setAnchorPoint(engine::Vec2(0, 0.5f));
    version->setPosition(kVersionPosition);
    addChild(version, kTagNamePrompt, kTagNamePrompt);

    helpLabel =
        engine::Label::create(VekBluetoothManager::getHelpText(), font, kLabelFontSize, kHelpBox,
                              engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    helpLabel->setAnchorPoint(engine::Vec2(0.5f, 1));
    helpLabel->setPosition(kHelpPosition);
    addChild(helpLabel, 0);

    noticeLabel = engine::Label::create("", font, kNoticeFontSize);
    noticeLabel->setTextColor(kNoticeColor);
    noticeLabel->setPosition(kNoticePosition);
    addChild(noticeLabel, kTagNamePrompt);
    return true;
}

void BluetoothSetting::addMenu() {
    const struct {
        int tag;
        const char* text;
        engine::Vec2 position;
        void (BluetoothSetting::*keepAs)(engine::MenuItem*);
    } buttons[] = {
        {kTagHost, VekBluetoothManager::getHostText(), kHostPosition,
         &BluetoothSetting::setHostMenuItem},
        {kTagGuest, VekBluetoothManager::getGuestText(), kGuestPosition,
         &BluetoothSetting::setGuestMenuItem},
        {kTagStart, VekBluetoothManager::getStartText(), kStartPosition,
         &BluetoothSetting::setStartMenuItem},
    };
    const auto pressed = [this](engine::Ref* sender) { menuPressed(sender); };
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    for (const auto& b : buttons) {
        engine::MenuItemSprite* button =
            engine::MenuItemSprite::create(kButtonPicture, kButtonPicture, pressed);
        if (!button) continue;
        button->setTag(b.tag);
        button->setPosition(b.position);
        engine::Label* label =
            engine::Label::create(b.text, getSystemFontName(), kButtonFontSize, engine::Size(),
                                  engine::TextHAlignment::Center, engine::TextVAlignment::Center);
        label->setTextColor(engine::Color4B(0, 0, 0, 255));
        label->setPosition(kButtonLabelPosition);
        // A text wider than its button (the Russian Guest) is drawn smaller.
        const float room = button->getContentSize().width - 2 * kButtonTextMargin;
        if (label->getContentSize().width > room)
            label->setScale(room / label->getContentSize().width);
        button->addChild(label, kTagButtonLabel, kTagButtonLabel);
        menu->addChild(button);
        (this->*b.keepAs)(button);
    }
    offer(startMenuItem, false);
    if (engine::MenuItemSprite* close =
            engine::MenuItemSprite::create(kClosePicture, kClosePicture, pressed)) {
        close->setTag(kTagClose);
        close->setPosition(kClosePosition);
        menu->addChild(close);
    }
    addChild(menu, kTagMenu, kTagMenu);
}

void BluetoothSetting::addNameBox() {
    if (getNameBox()) return;
    engine::EditBox* box = engine::EditBox::create(kNameBoxSize, kNameBoxPicture);
    if (!box) return;
    box->setPosition(kNamePlatePosition);
    box->setFontName(getSystemFontName());
    box->setFontSize(kNameFontSize);
    box->setMaxLength(kMaxNameLength);
    box->setPlaceHolder(VekBluetoothManager::getNameText());
    box->setPlaceholderFontColor(kNameColor);
    box->setDelegate(this);
    box->setText(kInitialName);
    addChild(box, kTagNameBox, kTagNameBox);
}

BTServerListLayer* BluetoothSetting::getServerList() const {
    return dynamic_cast<BTServerListLayer*>(getChildByTag(kTagServerList));
}
BTClientListLayer* BluetoothSetting::getClientList() const {
    return dynamic_cast<BTClientListLayer*>(getChildByTag(kTagClientList));
}
engine::EditBox* BluetoothSetting::getNameBox() const {
    return dynamic_cast<engine::EditBox*>(getChildByTag(kTagNameBox));
}

// --- the screens ---------------------------------------------------------------

void BluetoothSetting::setNormal() {
    model.showFirstScreen();
}

void BluetoothSetting::setServer() {
    model.showHostScreen();
}

void BluetoothSetting::setClient() {
    model.showGuestScreen();
}

void BluetoothSetting::onLobbyScreenChanged() {
    const kTagLobbyScreen screen = model.getScreen();
    const bool first = screen == kLobbyScreenFirst;
    const bool naming =
        isOneOf(screen, {kLobbyScreenFirst, kLobbyScreenGuest, kLobbyScreenJoining});
    show(getServerList(), screen == kLobbyScreenGuest);
    show(getClientList(), isOneOf(screen, {kLobbyScreenHost, kLobbyScreenRoom}));
    offer(hostMenuItem, first);
    offer(guestMenuItem, first);
    offer(startMenuItem, screen == kLobbyScreenHost);
    updateStart();
    show(getChildByTag(kTagNamePlate), naming);
    show(getNameBox(), naming);
    show(getChildByTag(kTagNamePrompt), first);
    show(helpLabel, first);
    // Only the first screen lets the name change; a guest's shows it grey.
    // The host screen, where the box is hidden, leaves it as it was.
    engine::EditBox* box = getNameBox();
    if (!box || screen == kLobbyScreenHost) return;
    box->setEnabled(first);
    box->setFontColor(first ? kNameColor : kFixedNameColor);
}

void BluetoothSetting::onLobbyRoomChanged() {
    if (BTClientListLayer* clients = getClientList()) clients->reload();
    updateStart();
}

void BluetoothSetting::onLobbyServersChanged() {
    if (BTServerListLayer* servers = getServerList()) servers->reload();
}

void BluetoothSetting::onLobbyNoticeChanged() {
    if (!noticeLabel) return;
    noticeLabel->setString(noticeText(model));
    const float width = noticeLabel->getContentSize().width;
    noticeLabel->setScale(width > kNoticeMaxWidth ? kNoticeMaxWidth / width : 1);
}

void BluetoothSetting::updateStart() {
    if (!startMenuItem || !startMenuItem->isVisible()) return;
    const bool available = model.isStartAvailable();
    startMenuItem->setEnabled(available);
    startMenuItem->setCascadeOpacityEnabled(true);
    startMenuItem->setOpacity(available ? 255 : kUnavailableOpacity);
}

// --- buttons and lists ------------------------------------------------------------

void BluetoothSetting::menuPressed(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    BTButtonPress::run(button, this, [this, button] { menuExecute(button); });
}

void BluetoothSetting::menuExecute(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    switch (button->getTag()) {
        case kTagClose:
            // Bluetooth stays as it is; only this lobby leaves.
            if (!model.hasStarted() &&
                getScene() == engine::Director::getInstance()->getRunningScene())
                engine::Director::getInstance()->popScene();
            break;
        case kTagHost:
            model.host();
            break;
        case kTagGuest:
            model.guest();
            break;
        case kTagStart:
            model.requestStart();
            break;
        default:
            break;
    }
}

void BluetoothSetting::onServerChosen(const std::string& address) {
    model.join(address);
}

void BluetoothSetting::onServerListClosed() {
    model.showFirstScreen();
}

void BluetoothSetting::onMemberConfirmed(const std::string& address) {
    model.confirmRowAction(address);
}

// --- on the stage ---------------------------------------------------------------

void BluetoothSetting::onEnter() {
    Layer::onEnter();
    addNameBox();
    model.enter();
    hub()->registBTObserver(this);
}

void BluetoothSetting::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    if (engine::EditBox* box = getNameBox()) box->setText(BluetoothInterface::getBluetoothName());
}

void BluetoothSetting::onExit() {
    hub()->unregistBTObserver(this);
    Layer::onExit();
}

void BluetoothSetting::editBoxReturn(engine::EditBox* editBox) {
    if (editBox && !model.rename(editBox->getText()))
        editBox->setText(BluetoothInterface::getBluetoothName());
}

// --- Bluetooth events, for the model ----------------------------------------------

void BluetoothSetting::onDiscoverAvailableServer(const std::string& name,
                                                 const std::string& address) {
    model.onDiscoverAvailableServer(name, address);
}

void BluetoothSetting::onDiscoverUnAvailableServer(const std::string& address) {
    model.onDiscoverUnAvailableServer(address);
}

void BluetoothSetting::onConnectedToServer(const std::string& first, const std::string& second) {
    model.onConnectedToServer(first, second);
}

void BluetoothSetting::onConnectedFromClient(const std::string& name, const std::string& address) {
    model.onConnectedFromClient(name, address);
}

void BluetoothSetting::onFailToConnectToServer(const std::string& address) {
    model.onFailToConnectToServer(address);
}

void BluetoothSetting::onDisconnected(const std::string& name, const std::string& address) {
    model.onDisconnected(name, address);
}

void BluetoothSetting::onRecievedMessage(const std::string& name, const std::string& address,
                                         const std::string& message) {
    model.onRecievedMessage(name, address, message);
}

void BluetoothSetting::onError() {
    model.onError();
}
