#include "bluetooth/VekBluetoothManager.h"

#include <algorithm>

#include "bluetooth/BluetoothInterface.h"

namespace {
// English, Korean, Russian.
using Text = VekLanguage::Text;
constexpr Text kNameText = {"Enter your name.", "이름을 입력하세요.", "Введите свое имя."};
constexpr Text kHostText = {"Host", "방 만들기", "Владелец"};
constexpr Text kGuestText = {"Guest", "방 입장", "Посетителей"};
// The Russian text begins with a Latin capital H.
constexpr Text kStartText = {"Start", "게임 시작", "H\u0430\u0447\u0430\u0442\u044c"};
constexpr Text kBanishText = {"Do you really want to get rid of a player? - ",
                              "정말로 플레이어를 추방 합니까? - ",
                              "Вы действительно хотите, чтобы избавиться от игрока? - "};
constexpr Text kDisconnectText = {"Do you really want to close the bluetooth connection?",
                                  "정말로 블루투스 연결을 끊겠습니까?",
                                  "Вы действительно хотите, чтобы закрыть соединение Bluetooth?"};
constexpr Text kSelectServerText = {"Select a host.", "방을 선택하세요.", "Выберите владелец."};
// Russian has no text of its own.
constexpr Text kHelpText = {
    "If you have any problem connecting devices, please turn off and on the Bluetooth",
    "블루투스 연결이 잘 되지 않을 때에는 블루투스를 껐다 켜고 다시 시도해 보세요."};
}  // namespace

VekBluetoothManager* VekBluetoothManager::_sharedBluetoothManager = nullptr;

VekBluetoothManager* VekBluetoothManager::sharedBluetoothManager() {
    if (!_sharedBluetoothManager) _sharedBluetoothManager = new VekBluetoothManager();
    return _sharedBluetoothManager;
}

VekBluetoothManager::~VekBluetoothManager() = default;

void VekBluetoothManager::registBTObserver(BTObserver* observer) {
    if (!observer) return;
    // A second entry would receive each event twice, and unregistBTObserver, which erases one
    // entry, would leave the other pointing at a destroyed observer.
    if (std::find(observers.begin(), observers.end(), observer) != observers.end()) return;
    observers.push_back(observer);
}

void VekBluetoothManager::unregistBTObserver(BTObserver* observer) {
    auto found = std::find(observers.begin(), observers.end(), observer);
    if (!observer || found == observers.end()) return;
    // Taken before the erase, which invalidates found. With A, B, C listed and B being called, the
    // next index is 2: removing A (index 0) lowers it to 1, where C now stands, while removing C
    // (index 2) leaves it at 2, the new size, and the loop ends.
    const size_t index = static_cast<size_t>(found - observers.begin());
    observers.erase(found);
    // Hand-outs in progress must neither skip the observer that moved into
    // the freed place nor call the removed one.
    for (size_t& next : nextObserver)
        if (index < next) --next;
}

template <typename Call>
void VekBluetoothManager::fanOut(Call call) {
    // Kept as an index, not a reference, because a nested hand-out pushes onto nextObserver and
    // may move its storage.
    const size_t depth = nextObserver.size();
    nextObserver.push_back(0);
    // The count is read again before every step: observers registered during
    // the hand-out receive this event as well.
    while (nextObserver[depth] < observers.size()) {
        // The position moves on before the call, so an observer at index i that removes itself has
        // i + 1 lowered back to i, where its successor now stands.
        BTObserver* observer = observers[nextObserver[depth]++];
        call(observer);
    }
    nextObserver.pop_back();
}

void VekBluetoothManager::discoverAvailableServer(const std::string& name,
                                                  const std::string& address) {
    // Capturing by reference is enough here, as fanOut makes its calls before it returns.
    fanOut([&](BTObserver* o) { o->onDiscoverAvailableServer(name, address); });
}

void VekBluetoothManager::discoverUnAvailableServer(const std::string& address) {
    fanOut([&](BTObserver* o) { o->onDiscoverUnAvailableServer(address); });
}

void VekBluetoothManager::connectedToServer(const std::string& first, const std::string& second) {
    fanOut([&](BTObserver* o) { o->onConnectedToServer(first, second); });
}

// Unlike disconnected, this leaves the room list alone; the peer is not made a member here.
void VekBluetoothManager::connectedFromClient(const std::string& name, const std::string& address) {
    fanOut([&](BTObserver* o) { o->onConnectedFromClient(name, address); });
}

void VekBluetoothManager::failToConnectToServer(const std::string& address) {
    fanOut([&](BTObserver* o) { o->onFailToConnectToServer(address); });
}

void VekBluetoothManager::disconnected(const std::string& name, const std::string& address) {
    // The room list stays true while no lobby listens (during a game, on the
    // title): a guest that left is no longer in the room, and the host
    // admits guests again.
    if (BluetoothInterface::getBTState() != BluetoothInterface::kStateGuest)
        removeClient(name, address);
    // Comes after the removal, so an observer that reads the room list here no longer finds the
    // peer, except in the guest state, where the list is left as it was.
    fanOut([&](BTObserver* o) { o->onDisconnected(name, address); });
}

void VekBluetoothManager::recievedMessage(const std::string& name, const std::string& address,
                                          const std::string& message) {
    fanOut([&](BTObserver* o) { o->onRecievedMessage(name, address, message); });
}

void VekBluetoothManager::error() {
    fanOut([](BTObserver* o) { o->onError(); });
}

// Addresses are compared as exact text, so a difference in letter case makes another member.
const BTClientInfo* VekBluetoothManager::findClient(const std::string& address) const {
    for (const BTClientInfo* member : clientArray)
        if (member->getClientAddress()->getString() == address) return member;
    return nullptr;
}

const BTClientInfo* VekBluetoothManager::getGuest() const {
    for (const BTClientInfo* member : clientArray)
        if (member->getType() == kTagTypeClient) return member;
    return nullptr;
}

void VekBluetoothManager::addClient(const std::string& name, const std::string& address,
                                    kTagType type, const std::string& version) {
    // A repeated address keeps its first entry, with the old name, type and version.
    if (findClient(address)) return;
    BTClientInfo* member = BTClientInfo::create();
    // Set before the member joins the list, since findClient and removeClient dereference the
    // address of each member without a check.
    member->setClientAddress(engine::RefString::create(address));
    member->setClientName(engine::RefString::create(name));
    member->setClientVersion(engine::RefString::create(version));
    member->setType(type);
    clientArray.pushBack(member);
    // The first member leaves the size at 1 and admission open; the second makes it 2 and blocks.
    // The list has no limit of its own: a third address would still be added, with another
    // block().
    if (clientArray.size() > 1) BluetoothInterface::block();
}

void VekBluetoothManager::removeClient(const std::string&, const std::string& address) {
    for (size_t i = 0; i < clientArray.size(); ++i) {
        if (clientArray.at(i)->getClientAddress()->getString() != address) continue;
        clientArray.erase(i);
        // Going from 2 to 1 or from 1 to 0 unblocks, going from 3 to 2 does not. An unknown
        // address never gets here, so it leaves admission unchanged.
        if (clientArray.size() <= 1) BluetoothInterface::unblock();
        return;
    }
}

void VekBluetoothManager::setLanguage(const std::string& code) {
    VekLanguage::set(VekLanguage::codeOf(code));
}

int VekBluetoothManager::getLanguage() {
    const int language = VekLanguage::get();
    return language == kLanguageKorean || language == kLanguageRussian ? language
                                                                       : kLanguageEnglish;
}

namespace {
const char* inLanguage(const Text& text) {
    return VekLanguage::pick(text);
}
}  // namespace

// Like the getters below, returns a string literal: it stays valid and must not be freed, but a
// text fetched before setLanguage keeps its old language.
const char* VekBluetoothManager::getNameText() {
    return inLanguage(kNameText);
}
const char* VekBluetoothManager::getHostText() {
    return inLanguage(kHostText);
}
const char* VekBluetoothManager::getGuestText() {
    return inLanguage(kGuestText);
}
const char* VekBluetoothManager::getStartText() {
    return inLanguage(kStartText);
}
const char* VekBluetoothManager::getBanishText() {
    return inLanguage(kBanishText);
}
const char* VekBluetoothManager::getDisconnectText() {
    return inLanguage(kDisconnectText);
}
const char* VekBluetoothManager::getSelectServerText() {
    return inLanguage(kSelectServerText);
}
const char* VekBluetoothManager::getHelpText() {
    return inLanguage(kHelpText);
}
