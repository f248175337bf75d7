// The host list of the lobby's guest screen: the hosts the Java side has
// found, one row each; touching a row joins that host. A child layer of the
// lobby, hidden except on the guest screen.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "bluetooth/BTServerInfo.h"
#include "engine/Layer.h"
#include "engine/RefVector.h"
#include "engine/TableView.h"

namespace engine {
class Ref;
class TableViewCell;
}  // namespace engine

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

    // The layer with its children and no hosts; auto-released.
    static BTServerListLayer* create();
    bool init() override;

    // The most hosts listed: a room found beyond them pushes out the one
    // seen longest ago.
    static constexpr size_t kMostServers = 32;

    // A found host, added unless its address is listed already (the name
    // first reported stays; it counts as seen now). When the list is full,
    // the host seen longest ago makes room for it.
    void addServer(const char* name, const char* address);
    // Removes the first host with that address; nothing when there is none.
    void removeServer(const char* address);
    void clearList();
    // Joins the host shown in the row.
    void menuExecute(engine::TableViewCell* cell);
    // The close button: back to the lobby's first screen.
    void close(engine::Ref* sender);

    const engine::RefVector<BTServerInfo>& getServerArray() const { return serverArray; }
    engine::TableView* getTableView() const;

    size_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, size_t idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, size_t idx) override;
    // Hides the list at once and, after the row's press, joins the host the
    // row showed when it was touched, whatever the table shows by then.
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

  protected:
    engine::RefVector<BTServerInfo> serverArray;

  private:
    void reload();

    // When each listed address was last found, by the count of finds.
    std::map<std::string, uint64_t> lastSeen;
    uint64_t finds = 0;
};
