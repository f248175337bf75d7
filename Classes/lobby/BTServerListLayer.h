// The host list of the lobby's guest screen: the hosts the Java side has
// found (a BTServerList, the lobby model's), one row each; touching a row
// tells the listener to join that host. A child layer of the lobby, hidden
// except on the guest screen.
#pragma once

#include <string>

#include "bluetooth/BTServerList.h"
#include "engine/Layer.h"
#include "engine/RefVector.h"
#include "engine/TableView.h"

namespace engine {
class Ref;
class TableViewCell;
}  // namespace engine
class BTLobbyListListener;

class BTServerListLayer : public engine::Layer,
                          public engine::TableViewDataSource,
                          public engine::TableViewDelegate {
  public:
    // Children, by tag (the tag is the depth too).
    static constexpr int kTagPanel = 0;
    static constexpr int kTagTable = 2;
    static constexpr int kTagTitle = 3;
    static constexpr int kTagFrame = 4;
    static constexpr int kTagMenu = 5;
    // The close button in the menu.
    static constexpr int kTagCloseButton = 0;
    // A row's name label.
    static constexpr int kTagRowName = 1;

    // The layer with its children, showing no hosts; auto-released.
    static BTServerListLayer* create();
    bool init() override;

    // The hosts to show (not owned; null for none) and who hears of the
    // rows and the close button (not owned).
    void setServers(BTServerList* servers);
    void setListener(BTLobbyListListener* listener) { this->listener = listener; }

    // BTServerList's add, remove and clear, then the table shows the list.
    void addServer(const char* name, const char* address);
    void removeServer(const char* address);
    void clearList();
    // Shows the list as it is now.
    void reload();
    // Joins the host shown in the row.
    void menuExecute(engine::TableViewCell* cell);
    // The close button: back to the lobby's first screen.
    void close(engine::Ref* sender);

    const engine::RefVector<BTServerInfo>& getServerArray() const;
    engine::TableView* getTableView() const;

    size_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, size_t idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, size_t idx) override;
    // Hides the list at once and, after the row's press, joins the host the
    // row showed when it was touched, whatever the table shows by then.
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

  private:
    // The address of the host in that row, empty when there is none.
    std::string addressAt(size_t idx) const;

    BTServerList* servers = nullptr;
    BTLobbyListListener* listener = nullptr;
};
