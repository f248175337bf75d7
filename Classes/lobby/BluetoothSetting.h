// The Bluetooth lobby's screen, where two players meet before a game between
// two devices: the player's name (the device's Bluetooth name), then Host
// (open a room) or Guest (find rooms and join one). The host sees its room
// and starts; the start exchange of lobby codes ends on each device with the
// start callback, which builds that device's game. What the lobby does is
// its model's (BTLobbyModel): this screen shows it, passes the player's
// presses and, only while it is on the stage, the Bluetooth events to it.
#pragma once

#include <functional>
#include <string>

#include "bluetooth/BTLobbyModel.h"
#include "bluetooth/BTLobbyObserver.h"
#include "bluetooth/BTObserver.h"
#include "engine/EditBox.h"
#include "engine/Layer.h"
#include "lobby/BTLobbyListListener.h"

namespace engine {
class Label;
class MenuItem;
class Ref;
class Scene;
}  // namespace engine
class BTClientListLayer;
class BTServerListLayer;

class BluetoothSetting : public engine::Layer,
                         public BTObserver,
                         public engine::EditBoxDelegate,
                         private BTLobbyObserver,
                         private BTLobbyListListener {
  public:
    // Children, by tag (the tag is the depth too; the help label has none).
    static constexpr int kTagBackground = 0;
    static constexpr int kTagNamePlate = 1;
    static constexpr int kTagNameBox = 2;
    static constexpr int kTagMenu = 3;
    static constexpr int kTagServerList = 4;
    static constexpr int kTagClientList = 5;
    static constexpr int kTagNamePrompt = 6;  // the version label shares it
    // The buttons in the menu, and their label.
    static constexpr int kTagClose = 0;
    static constexpr int kTagHost = 1;
    static constexpr int kTagGuest = 2;
    static constexpr int kTagStart = 3;
    static constexpr int kTagButtonLabel = 1;
    // Characters the name may have.
    static constexpr int kMaxNameLength = 256;

    // A new scene holding a new lobby with the start callback (which may be
    // empty: the lobby then never starts a game); auto-released.
    static engine::Scene* scene(std::function<void()> callback);
    static BluetoothSetting* create();
    ~BluetoothSetting() override;
    bool init() override;

    virtual engine::MenuItem* getHostMenuItem() const { return hostMenuItem; }
    virtual void setHostMenuItem(engine::MenuItem* item);
    virtual engine::MenuItem* getGuestMenuItem() const { return guestMenuItem; }
    virtual void setGuestMenuItem(engine::MenuItem* item);
    virtual engine::MenuItem* getStartMenuItem() const { return startMenuItem; }
    virtual void setStartMenuItem(engine::MenuItem* item);

    // The model's first, host and guest screens. None opens or closes
    // Bluetooth.
    void setNormal();
    void setServer();
    void setClient();

    // Every button: the press, then menuExecute. One press at a time.
    void menuPressed(engine::Ref* sender);
    // Close, Host, Guest or Start, by the button's tag.
    void menuExecute(engine::Ref* sender);
    // Whether this lobby has started its game: from then on it ignores start
    // codes and the Start button.
    bool hasStarted() const { return model.hasStarted(); }

    void onDiscoverAvailableServer(const std::string& name, const std::string& address) override;
    void onDiscoverUnAvailableServer(const std::string& address) override;
    void onConnectedToServer(const std::string& first, const std::string& second) override;
    void onConnectedFromClient(const std::string& name, const std::string& address) override;
    void onFailToConnectToServer(const std::string& address) override;
    void onDisconnected(const std::string& name, const std::string& address) override;
    void onRecievedMessage(const std::string& name, const std::string& address,
                           const std::string& message) override;
    void onError() override;

    // Return in the name box: the name becomes the device's Bluetooth name.
    // An empty or all-space name is not stored; the box shows the current
    // name again.
    void editBoxReturn(engine::EditBox* editBox) override;

    // The platform's default font: the empty name.
    static std::string getSystemFontName();

    BTServerListLayer* getServerList() const;
    BTClientListLayer* getClientList() const;
    engine::EditBox* getNameBox() const;
    // The line saying what just happened to the room (who left it); empty
    // until something has.
    engine::Label* getNoticeLabel() const { return noticeLabel; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

  protected:
    engine::MenuItem* hostMenuItem = nullptr;
    engine::MenuItem* guestMenuItem = nullptr;
    engine::MenuItem* startMenuItem = nullptr;
    engine::Label* helpLabel = nullptr;

  private:
    void onLobbyScreenChanged() override;
    void onLobbyRoomChanged() override;
    void onLobbyServersChanged() override;
    void onLobbyNoticeChanged() override;
    void onServerChosen(const std::string& address) override;
    void onServerListClosed() override;
    void onMemberConfirmed(const std::string& address) override;

    void addMenu();
    void addNameBox();
    // Start is offered on the host screen, and takes a press only once a
    // guest is in the room (until then it is drawn faint).
    void updateStart();

    BTLobbyModel model;
    engine::Label* noticeLabel = nullptr;  // child of the lobby
};
