/*
 * Shows a scrolling column of rows with cells just for the rows in view. reloadData asks the data
 * source for the row sizes and adds up their tops; layoutCells then recycles cells that left the
 * view, requests missing ones and places them by offset_. Scrolling changes offset_ and runs
 * layoutCells again. Cells move between shown_ and queue_, and the queue owns a reference to each
 * cell waiting in it.
 */
#include "engine/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/NodeTouch.h"
#include "engine/TableViewCell.h"
#include "engine/Touch.h"

namespace engine {

TableViewCell* TableViewCell::create() {
    return createAutoreleased<TableViewCell>();
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    return createAutoreleased<TableView>(dataSource, viewSize);
}

TableView::~TableView() {
    detachTouchListener(&listener_);
    for (TableViewCell* cell : queue_) cell->release();
}

bool TableView::init(TableViewDataSource* dataSource, const Size& viewSize) {
    ClippingNode::init(viewSize);
    dataSource_ = dataSource;
    container_ = Node::create();
    addChild(container_);
    // Comes last, since layoutCells needs the container and the view's size.
    reloadData();
    return true;
}

void TableView::recycle(TableViewCell* cell) {
    // This becomes the queue's reference. It is taken before removeChild, which may drop the last
    // other one.
    cell->retain();
    // Without cleanup: a cell handed back for the same row keeps its actions.
    container_->removeChild(cell, false);
    cell->setIdx(TableViewCell::INVALID_INDEX);
    queue_.push_back(cell);
}

void TableView::reloadData() {
    std::vector<TableViewCell*> shown;
    shown.swap(shown_);
    // Queued in row order and dequeued from the front, so when the queue was empty, a reload tends
    // to give each row its former cell.
    std::sort(shown.begin(), shown.end(),
              [](TableViewCell* a, TableViewCell* b) { return a->getIdx() < b->getIdx(); });
    for (TableViewCell* cell : shown) recycle(cell);

    const size_t count = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    // Heights of 40, 60 and 50 give tops of 0, 40, 100 and 150. There is one entry more than there
    // are rows, so the last is the total height and exists even for an empty table.
    cellTops_.assign(1, 0.0f);
    cellHeights_.clear();
    cellWidths_.clear();
    for (size_t i = 0; i < count; ++i) {
        const Size size = dataSource_->tableCellSizeForIndex(this, i);
        const float h = std::max(0.0f, size.height);
        cellHeights_.push_back(h);
        cellWidths_.push_back(std::max(0.0f, size.width));
        cellTops_.push_back(cellTops_.back() + h);
    }
    // The rows may have become fewer or lower, so the old offset could lie past the new end.
    offset_ = std::clamp(offset_, 0.0f, getMaxContentOffset());
    layoutCells();
}

TableViewCell* TableView::dequeueCell() {
    if (queue_.empty()) return nullptr;
    TableViewCell* cell = queue_.front();
    queue_.erase(queue_.begin());
    cell->autorelease();  // the queue's reference, handed to the caller
    return cell;
}

TableViewCell* TableView::cellAtIndex(size_t idx) const {
    for (TableViewCell* cell : shown_) {
        if (cell->getIdx() == idx) return cell;
    }
    return nullptr;
}

float TableView::getMaxContentOffset() const {
    // Rows totalling 150 in a view 100 high can scroll by 50; rows that fit cannot scroll.
    return std::max(0.0f, cellTops_.back() - getContentSize().height);
}

float TableView::cellBottom(size_t idx) const {
    // Tops count downwards from the first row while node coordinates go up. In a view 100 high, a
    // row with top 40 and height 60 has its bottom at 0, and at 30 once the offset is 30.
    return getContentSize().height - (cellTops_[idx] - offset_) - cellHeights_[idx];
}

void TableView::setContentOffset(float offset) {
    offset = std::clamp(offset, 0.0f, getMaxContentOffset());
    if (offset == offset_) return;
    offset_ = offset;
    layoutCells();
}

void TableView::layoutCells() {
    const float viewHeight = getContentSize().height;
    const auto inView = [&](size_t idx) {
        if (idx >= cellHeights_.size()) return false;
        const float bottom = cellBottom(idx);
        // Strict comparisons leave out a row that merely touches an edge of the view.
        return bottom < viewHeight && bottom + cellHeights_[idx] > 0;
    };
    std::vector<TableViewCell*> keep;
    for (TableViewCell* cell : shown_) {
        if (inView(cell->getIdx())) {
            keep.push_back(cell);
        } else {
            recycle(cell);
        }
    }
    shown_.swap(keep);
    for (size_t idx = 0; idx < cellHeights_.size() && dataSource_; ++idx) {
        if (!inView(idx) || cellAtIndex(idx)) continue;
        TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
        // A cell already showing another row cannot be used twice, so this row stays empty.
        if (!cell || cell->getParent() == container_) continue;
        // A queued cell handed out without dequeueCell leaves the queue too.
        auto queued = std::find(queue_.begin(), queue_.end(), cell);
        if (queued != queue_.end()) {
            queue_.erase(queued);
            // Gives up the queue's reference but keeps the cell alive until addChild.
            cell->autorelease();
        }
        // A cell that still has a parent belongs to some other node and is not taken from it.
        if (cell->getParent()) continue;
        cell->setIdx(idx);
        container_->addChild(cell);
        shown_.push_back(cell);
    }
    // Cells that stayed in view are placed again too, because their position depends on the
    // offset.
    for (TableViewCell* cell : shown_) {
        cell->setAnchorPoint(Vec2(0, 0));
        cell->setContentSize(Size(cellWidths_[cell->getIdx()], cellHeights_[cell->getIdx()]));
        cell->setPosition(Vec2(0, cellBottom(cell->getIdx())));
    }
}

void TableView::onEnter() {
    ClippingNode::onEnter();
    if (listener_) return;
    listener_ = attachTouchListener(this, true);
    listener_->onTouchBegan = [this](Touch* t) { return touchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t) { touchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t) { touchEnded(t); };
    listener_->onTouchCancelled = [this](Touch*) { dragging_ = false; };
}

void TableView::onExit() {
    detachTouchListener(&listener_);
    ClippingNode::onExit();
}

bool TableView::touchBegan(Touch* touch) {
    if (!hitsNode(this, touch->getLocation())) return false;
    dragging_ = false;
    return true;
}

void TableView::touchMoved(Touch* touch) {
    const Vec2 travel = touch->getLocation() - touch->getStartLocation();
    // Once the finger has gone past TAP_SLOP the touch remains a drag, even if it returns to its
    // start. This also holds with scrolling off, so such a touch does not count as a tap.
    if (!dragging_ && std::hypot(travel.x, travel.y) > TAP_SLOP) dragging_ = true;
    if (!dragging_ || !scrollEnabled_) return;
    const float dy = convertToNodeSpace(touch->getLocation()).y -
                     convertToNodeSpace(touch->getPreviousLocation()).y;
    setContentOffset(offset_ + dy);  // dragging up shows later rows
}

void TableView::touchEnded(Touch* touch) {
    if (dragging_) {
        dragging_ = false;
        return;
    }
    if (!delegate_) return;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    for (TableViewCell* cell : shown_) {
        const float bottom = cellBottom(cell->getIdx());
        // The lower edge belongs to the row and the upper one does not, so a tap on the border
        // between two rows hits one of them.
        if (local.y >= bottom && local.y < bottom + cellHeights_[cell->getIdx()] && local.x >= 0 &&
            local.x <= getContentSize().width) {
            // The delegate may reload the table, which would recycle this cell and change shown_;
            // hence the reference, and the return right after the call.
            cell->retain();
            delegate_->tableCellTouched(this, cell);
            cell->release();
            return;
        }
    }
}

}  // namespace engine
