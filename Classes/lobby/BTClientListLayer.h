// The room list: the members of the current Bluetooth room as the hub holds
// them (on a host, the host and its guest; on a guest, the copy its host
// sent). Each row may carry a button that, once confirmed in a popup, sends
// the guest away or leaves the room: the listener hears which member was
// confirmed. A child layer of the lobby.
#pragma once

#include <string>

#include "bluetooth/BTClientInfo.h"
#include "engine/Layer.h"
#include "engine/TableView.h"
#include "lobby/BTPopupDelegate.h"

namespace engine {
class Ref;
class TableViewCell;
}  // namespace engine
class BTLobbyListListener;

class BTClientListLayer : public engine::Layer,
                          public engine::TableViewDataSource,
                          public engine::TableViewDelegate,
                          public BTPopupDelegate {
  public:
    static constexpr int kTagTable = 2;  // its depth too
    // A row's children.
    static constexpr int kTagRowPicture = 0;
    static constexpr int kTagRowName = 1;
    static constexpr int kTagRowMenu = 4;  // its depth too
    static constexpr int kTagRowButton = 1;

    // The layer with its table, showing the hub's room; auto-released.
    static BTClientListLayer* create();
    bool init() override;
    // Who hears of a confirmed row (not owned; null for none).
    void setListener(BTLobbyListListener* listener) { this->listener = listener; }

    // The hub's addClient / removeClient, then the table shows the room.
    void addClient(const char* name, const char* address, kTagType type, const char* version);
    void removeClient(const char* name, const char* address);
    // Empties the hub's room list directly (no unblock()).
    void clearList();
    // Shows the room as the hub holds it now.
    void reload();
    // The member list payload of the lobby codes.
    std::string makeCodeClientList() const;
    // A row's button: asks, in a popup on the lobby, whether to send that
    // guest away or to leave the room.
    void banishPressed(engine::Ref* sender);
    engine::TableView* getTableView() const;

    void onCancel(engine::Node* node) override;
    // Tells the listener the member the popup asked about (remembered when
    // it opened).
    void onOK(engine::Node* node) override;

    size_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, size_t idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, size_t idx) override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}

  private:
    BTLobbyListListener* listener = nullptr;
    // The member the open popup asks about.
    std::string askedAddress;
};
