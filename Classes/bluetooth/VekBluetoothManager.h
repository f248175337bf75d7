// The process-wide Bluetooth event hub: hands every event that arrives
// through a native entry point to each registered BTObserver, keeps the
// members of the current room, and holds the lobby's texts in Korean,
// Russian and English.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bluetooth/BTClientInfo.h"
#include "bluetooth/BTObserver.h"
#include "engine/RefVector.h"
#include "platform/VekLanguage.h"

class VekBluetoothManager {
  public:
    // Languages of the lobby's texts: the platform's codes (VekLanguage).
    static constexpr int kLanguageKorean = VekLanguage::kKorean;
    static constexpr int kLanguageRussian = VekLanguage::kRussian;
    static constexpr int kLanguageEnglish = VekLanguage::kEnglish;

    // The one hub, made on first use; it lives until the process ends.
    static VekBluetoothManager* sharedBluetoothManager();
    virtual ~VekBluetoothManager();

    // Observers are not owned and must unregister before they are destroyed.
    // A null or already registered observer is not added; removing one that
    // is not registered changes nothing. Both may be called while an event is
    // handed out: an observer added then receives that event too, and one
    // removed then is not called for it any more.
    void registBTObserver(BTObserver* observer);
    void unregistBTObserver(BTObserver* observer);

    // Fan-out: each calls the same event on every registered observer, in the
    // order of registration.
    void discoverAvailableServer(const std::string& name, const std::string& address);
    void discoverUnAvailableServer(const std::string& address);
    void connectedToServer(const std::string& first, const std::string& second);
    void connectedFromClient(const std::string& name, const std::string& address);
    void failToConnectToServer(const std::string& address);
    // Before the hand-out, a host (or idle device) removes the peer from the
    // room list, whether or not a lobby is listening.
    void disconnected(const std::string& name, const std::string& address);
    void recievedMessage(const std::string& name, const std::string& address,
                         const std::string& message);
    void error();

    // Adds a room member unless its address is already listed; with more
    // than one member the host stops admitting guests (block()).
    void addClient(const std::string& name, const std::string& address, kTagType type,
                   const std::string& version);
    // Removes the member with that address (name is not used); with one
    // member or none left, guests are admitted again (unblock()).
    void removeClient(const std::string& name, const std::string& address);
    // The room members themselves, in order of joining or of the host's list.
    engine::RefVector<BTClientInfo>& getClientArray() { return clientArray; }
    // The member with that address, or null.
    const BTClientInfo* findClient(const std::string& address) const;
    // The room's guest (its first member of type kTagTypeClient), or null.
    const BTClientInfo* getGuest() const;

    // "ko" and "ko_KR" choose Korean, "ru" Russian, anything else English:
    // the one language of every screen (VekLanguage), which the app start
    // sets from the device.
    static void setLanguage(const std::string& code);
    // The language the lobby speaks: Korean, Russian or, for every other
    // language, English.
    static int getLanguage();

    // Constant texts in the chosen language.
    static const char* getNameText();
    static const char* getHostText();
    static const char* getGuestText();
    static const char* getStartText();
    // Ends in "- ": the lobby appends the member's name.
    static const char* getBanishText();
    static const char* getDisconnectText();
    static const char* getSelectServerText();
    // Russian has no text of its own and shows the English one.
    static const char* getHelpText();

  protected:
    VekBluetoothManager() = default;

    std::vector<BTObserver*> observers;
    engine::RefVector<BTClientInfo> clientArray;

    static VekBluetoothManager* _sharedBluetoothManager;

  private:
    template <typename Call>
    void fanOut(Call call);

    // For every hand-out in progress (they nest when an observer raises an
    // event), the index of the next observer to call.
    std::vector<size_t> nextObserver;
};
