// A vertical list of rows clipped to a view rectangle, filled from the top
// down (row 0 at the top) by a data source. Each cell is placed by its lower
// left corner at the view's left edge and given its row's size. Only the
// rows in view exist as nodes; rows that scroll out wait in a queue for
// dequeueCell().
//
// Touches: a touch that goes down inside the view is claimed (and
// swallowed). Dragging it further than TAP_SLOP scrolls the rows (unless
// scrolling is off); a touch that ends without such a drag reports the row
// under it to the delegate. Scrolling stops at the ends; there is no
// momentum.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/ClippingNode.h"

namespace engine {

class TableView;
class TableViewCell;
class Touch;
class TouchListener;

class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;
    virtual size_t numberOfCellsInTableView(TableView* table) = 0;
    virtual Size tableCellSizeForIndex(TableView* table, size_t idx) = 0;
    // A cell for the row: a reused one from table->dequeueCell() or a new
    // one. Returning null leaves the row empty.
    virtual TableViewCell* tableCellAtIndex(TableView* table, size_t idx) = 0;
};

class TableViewDelegate {
  public:
    virtual ~TableViewDelegate() = default;
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
};

class TableView : public ClippingNode {
  public:
    static constexpr float TAP_SLOP = 20.0f;  // points a touch may travel and still be a tap

    // The data source is not owned and must outlive the table or be unset.
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    ~TableView() override;
    bool init(TableViewDataSource* dataSource, const Size& viewSize);

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }  // not owned
    TableViewDelegate* getDelegate() const { return delegate_; }

    // Asks the data source again for every row; the scroll position is kept
    // within the new length.
    void reloadData();
    // A cell that scrolled out or was dropped by reloadData, or null.
    TableViewCell* dequeueCell();
    // The cell showing that row, or null when the row is not in view.
    TableViewCell* cellAtIndex(size_t idx) const;
    size_t getNumberOfCells() const { return cellTops_.empty() ? 0 : cellTops_.size() - 1; }

    // Points scrolled from the top: 0 shows row 0 at the top of the view.
    void setContentOffset(float offset);
    float getContentOffset() const { return offset_; }
    float getMaxContentOffset() const;
    void setTouchScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool isTouchScrollEnabled() const { return scrollEnabled_; }

    Size getViewSize() const { return getContentSize(); }

    void onEnter() override;
    void onExit() override;

  private:
    void layoutCells();
    void recycle(TableViewCell* cell);
    float cellBottom(size_t idx) const;
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    Node* container_ = nullptr;    // child holding the cells
    std::vector<float> cellTops_;  // from the top; one more than rows
    std::vector<float> cellHeights_, cellWidths_;
    std::vector<TableViewCell*> shown_;  // in the container
    std::vector<TableViewCell*> queue_;  // retained, waiting for reuse
    TouchListener* listener_ = nullptr;  // retained while on the stage
    float offset_ = 0;
    bool scrollEnabled_ = true;
    bool dragging_ = false;
};

}  // namespace engine
