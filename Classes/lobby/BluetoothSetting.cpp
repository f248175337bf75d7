#include "lobby/BluetoothSetting.h"

#include <algorithm>
#include <cctype>

#include "bluetooth/BluetoothCode.h"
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
// A room holds the host and one guest; a received list keeps no more.
constexpr size_t kRoomSize = 2;
const char* const kInitialName = "AAA";  // until the device name is read
const char* const kBackgroundPicture = "bluetooth/bluetooth_link_back.png";
const char* const kNamePlatePicture = "bluetooth/bluetooth_link_name.png";
const char* const kNameBoxPicture = "bluetooth/bluetooth_link_t.png";
const char* const kButtonPicture = "bluetooth/bluetooth_link_host_guest_btn.png";
const char* const kClosePicture = "bluetooth/ap_help_end_btn.png";

VekBluetoothManager* hub() {
    return VekBluetoothManager::sharedBluetoothManager();
}

bool isBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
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

void send(kTagBluetoothCommandType type, kTagBluetoothCode code, const std::string& payload) {
    BluetoothInterface::sendToAllBTMessage(BluetoothCode::makeCode(type, code, payload));
}
}  // namespace

engine::Scene* BluetoothSetting::scene(std::function<void()> callback) {
    engine::Scene* scene = engine::Scene::create();
    if (BluetoothSetting* lobby = create()) {
        lobby->startCallback = std::move(callback);
        scene->addChild(lobby);
    }
    return scene;
}

BluetoothSetting* BluetoothSetting::create() {
    return engine::createAutoreleased<BluetoothSetting>();
}

BluetoothSetting::~BluetoothSetting() {
    hub()->unregistBTObserver(this);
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

    BTServerListLayer* servers = BTServerListLayer::create();
    servers->setVisible(false);
    addChild(servers, kTagServerList, kTagServerList);
    BTClientListLayer* clients = BTClientListLayer::create();
    clients->setVisible(false);
    addChild(clients, kTagClientList, kTagClientList);

    engine::Label* prompt =
        engine::Label::create(VekBluetoothManager::getNameText(), font, kLabelFontSize);
    prompt->setPosition(kNamePromptPosition);
    addChild(prompt, kTagNamePrompt, kTagNamePrompt);
    engine::Label* version =
        engine::Label::create(std::string("version ") + kHostVersion, font, kLabelFontSize);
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

void BluetoothSetting::showName(bool plate, bool box, bool prompt) {
    show(getChildByTag(kTagNamePlate), plate);
    show(getNameBox(), box);
    show(getChildByTag(kTagNamePrompt), prompt);
}

void BluetoothSetting::showRoom() {
    show(getClientList(), true);
    show(getServerList(), false);
    showName(false, false, false);
}

// --- the three screens --------------------------------------------------------

// What each screen shows. The name box keeps its state on the host screen,
// where it is hidden.
struct BluetoothSetting::Screen {
    bool hosts, room, hostAndGuest, start, plate, prompt, box, help;
    bool boxEnabled;
    engine::Color3B boxColor;
};

void BluetoothSetting::showScreen(const Screen& screen) {
    show(getServerList(), screen.hosts);
    show(getClientList(), screen.room);
    offer(hostMenuItem, screen.hostAndGuest);
    offer(guestMenuItem, screen.hostAndGuest);
    offer(startMenuItem, screen.start);
    updateStart();
    showName(screen.plate, screen.box, screen.prompt);
    show(helpLabel, screen.help);
    engine::EditBox* box = getNameBox();
    if (!box || !screen.box) return;
    box->setEnabled(screen.boxEnabled);
    box->setFontColor(screen.boxColor);
}

void BluetoothSetting::setNormal() {
    showScreen({false, false, true, false, true, true, true, true, true, kNameColor});
    if (BTServerListLayer* servers = getServerList()) servers->clearList();
    // Empties the room list too.
    if (BTClientListLayer* clients = getClientList()) clients->clearList();
}

void BluetoothSetting::setServer() {
    showScreen({false, true, false, true, false, false, false, false, true, kNameColor});
    // The room holds the host itself (refused when it is there already).
    if (BTClientListLayer* clients = getClientList()) {
        clients->addClient(BluetoothInterface::getBluetoothName().c_str(),
                           BluetoothInterface::getMyAddress().c_str(), kTagTypeServer,
                           kHostVersion);
    }
}

void BluetoothSetting::setClient() {
    showScreen({true, false, false, false, true, false, true, false, false, kFixedNameColor});
}

void BluetoothSetting::updateStart() {
    const BTClientInfo* guest = hub()->getGuest();
    guestName = guest ? guest->getClientName()->getString() : "";
    guestAddress = guest ? guest->getClientAddress()->getString() : "";
    if (!startMenuItem || !startMenuItem->isVisible()) return;
    const bool joined = guest != nullptr;
    startMenuItem->setEnabled(joined);
    startMenuItem->setCascadeOpacityEnabled(true);
    startMenuItem->setOpacity(joined ? 255 : kUnavailableOpacity);
}

void BluetoothSetting::showNotice(const std::string& text) {
    if (!noticeLabel) return;
    noticeLabel->setString(text);
    const float width = noticeLabel->getContentSize().width;
    noticeLabel->setScale(width > kNoticeMaxWidth ? kNoticeMaxWidth / width : 1);
}

// --- buttons ------------------------------------------------------------------

void BluetoothSetting::menuPressed(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    BTButtonPress::run(button, this, [this, button] { menuExecute(button); });
}

void BluetoothSetting::menuExecute(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    // A new step: what happened before it is old news.
    if (button->getTag() != kTagClose) showNotice("");
    switch (button->getTag()) {
        case kTagClose:
            // Bluetooth stays as it is; only this lobby leaves.
            if (!started && getScene() == engine::Director::getInstance()->getRunningScene())
                engine::Director::getInstance()->popScene();
            break;
        case kTagHost:
            BluetoothInterface::openHost();
            setServer();
            break;
        case kTagGuest:
            // Also while already searching: the radio then searches anew,
            // so the hosts it knows are reported again to the emptied list.
            BluetoothInterface::openGuest();
            setClient();
            break;
        case kTagStart:
            if (started || !startCallback) break;
            send(kTagBluetoothCommandTypeRequest, kTagBluetoothCodeReady, " ");
            break;
        default:
            break;
    }
}

// --- on the stage ---------------------------------------------------------------

void BluetoothSetting::onEnter() {
    Layer::onEnter();
    addNameBox();
    switch (BluetoothInterface::getBTState()) {
        case BluetoothInterface::kStateGuest:
            if (hub()->getClientArray().empty()) {
                setNormal();
            } else if (BluetoothInterface::getServerAddress().empty()) {
                // The host went while no lobby was listening.
                BluetoothInterface::openClose();
                setNormal();
                showNotice(BTLobbyText::hostLeft());
            } else {
                setClient();
                showRoom();
            }
            break;
        case BluetoothInterface::kStateHost:
            setServer();
            break;
        default:
            setNormal();
            break;
    }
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
    if (!editBox) return;
    if (isBlank(editBox->getText())) {
        editBox->setText(BluetoothInterface::getBluetoothName());
        return;
    }
    BluetoothInterface::setBluetoothName(editBox->getText());
}

// --- Bluetooth events -----------------------------------------------------------

void BluetoothSetting::onDiscoverAvailableServer(const std::string& name,
                                                 const std::string& address) {
    if (BTServerListLayer* servers = getServerList())
        servers->addServer(name.c_str(), address.c_str());
}

void BluetoothSetting::onDiscoverUnAvailableServer(const std::string& address) {
    if (BTServerListLayer* servers = getServerList()) servers->removeServer(address.c_str());
}

void BluetoothSetting::onConnectedToServer(const std::string&, const std::string&) {
    showNotice("");
    showRoom();
}

void BluetoothSetting::onConnectedFromClient(const std::string& name, const std::string& address) {
    // One guest per room: a second join in the same frame as the first (the
    // room is blocked only once the first is in) does not get in.
    const BTClientInfo* guest = hub()->getGuest();
    if (guest && guest->getClientAddress()->getString() != address) return;
    if (BTClientListLayer* clients = getClientList())
        clients->addClient(name.c_str(), address.c_str(), kTagTypeClient, kGuestVersion);
    showNotice("");
    updateStart();
    sendClientList();
}

void BluetoothSetting::onFailToConnectToServer(const std::string& address) {
    if (BTServerListLayer* servers = getServerList()) {
        servers->removeServer(address.c_str());
        servers->setVisible(true);
    }
    setClient();
}

void BluetoothSetting::onDisconnected(const std::string& name, const std::string& address) {
    if (BluetoothInterface::getBTState() == BluetoothInterface::kStateGuest) {
        if (!BluetoothInterface::getServerAddress().empty()) return;
        BluetoothInterface::openClose();
        setNormal();
        showNotice(BTLobbyText::hostLeft());
        return;
    }
    const bool guestLeft = !guestAddress.empty() && guestAddress == address;
    const std::string leaving = guestName;
    if (BTClientListLayer* clients = getClientList())
        clients->removeClient(name.c_str(), address.c_str());
    if (guestLeft) showNotice(BTLobbyText::guestLeft(BTLobbyText::shownName(leaving)));
    updateStart();
    sendClientList();
}

void BluetoothSetting::onRecievedMessage(const std::string&, const std::string& address,
                                         const std::string& message) {
    const BTLobbyMessage code = BluetoothCode::readCode(message.c_str());
    if (!BluetoothCode::isForState(code.action, BluetoothInterface::getBTState())) return;
    switch (code.action) {
        case kLobbyActionBanish:
            BluetoothInterface::openClose();
            setNormal();
            showNotice(BTLobbyText::sentAway());
            break;
        case kLobbyActionClientList:
            readClientList(code);
            break;
        case kLobbyActionAnswerReady:
            if (started || !isInRoom()) break;
            send(kTagBluetoothCommandTypeResponse, kTagBluetoothCodeReady, " ");
            break;
        case kLobbyActionConfirmStart: {
            // Only the room's guest answers the start request, and only once
            // does it start the game.
            const BTClientInfo* guest = hub()->getGuest();
            if (started || !guest || guest->getClientAddress()->getString() != address) break;
            send(kTagBluetoothCommandTypeConfirm, kTagBluetoothCodeStart, " ");
            startGame();
            BluetoothInterface::block();
            break;
        }
        case kLobbyActionStart:
            if (isInRoom()) startGame();
            break;
        case kLobbyActionNone:
            break;
    }
}

void BluetoothSetting::onError() {
    BluetoothInterface::openClose();
    setNormal();
}

void BluetoothSetting::sendClientList() {
    if (BTClientListLayer* clients = getClientList())
        send(kTagBluetoothCommandTypeRequest, kTagBluetoothCodeClientList,
             clients->makeCodeClientList());
}

bool BluetoothSetting::isInRoom() const {
    return hub()->findClient(BluetoothInterface::getMyAddress()) != nullptr;
}

void BluetoothSetting::readClientList(const BTLobbyMessage& message) {
    std::vector<BTLobbyMember> members = message.members;
    if (members.size() > kRoomSize) members.resize(kRoomSize);
    // A list that does not hold this device is not this device's room.
    const std::string me = BluetoothInterface::getMyAddress();
    if (std::none_of(members.begin(), members.end(),
                     [&](const BTLobbyMember& m) { return m.address == me; }))
        return;
    BTClientListLayer* clients = getClientList();
    if (!clients) return;
    clients->clearList();
    for (const BTLobbyMember& m : members)
        clients->addClient(m.name.c_str(), m.address.c_str(), m.type, m.version.c_str());
    updateStart();
}

void BluetoothSetting::startGame() {
    if (started || !startCallback) return;
    started = true;
    // The callback pushes the play scene; keep it while it runs.
    const std::function<void()> callback = startCallback;
    callback();
}
