/*
 * Drives a TableView of at first 20 rows, each 50 high, in a view 200 high, and checks which rows
 * have cells, where the offset stops and which touches count as taps. One object serves the table
 * as both data source and delegate, so it can count the cells it had to make and record the rows
 * touched. The touch cases are a table of paths, each played through the director's event
 * dispatcher on a table made for it.
 */
#include <vector>

#include "support/EngineTest.h"

using namespace engine;
using zbtest::EngineTest;

namespace {
constexpr float kRowHeight = 50;
const Size kView(300, 200);  // four rows in view

class Rows : public TableViewDataSource, public TableViewDelegate {
  public:
    size_t numberOfCellsInTableView(TableView*) override { return count; }
    Size tableCellSizeForIndex(TableView*, size_t) override {
        return Size(kView.width, kRowHeight);
    }
    TableViewCell* tableCellAtIndex(TableView* table, size_t) override {
        // A cell is made only when the table has none to hand back, so created counts distinct
        // cells, not rows shown.
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++created;
        }
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        touched.push_back(cell->getIdx());
    }

    size_t count = 20;
    int created = 0;
    std::vector<size_t> touched;
};

std::vector<size_t> shownRows(const TableView* table) {
    std::vector<size_t> rows;
    for (size_t i = 0; i < table->getNumberOfCells(); ++i) {
        // The table gives null for a row that has no cell at the moment.
        if (table->cellAtIndex(i)) rows.push_back(i);
    }
    return rows;
}

class TableViewTest : public EngineTest {
  protected:
    TableView* makeTable() {
        Scene* scene = startScene();
        TableView* table = TableView::create(&rows, kView);
        table->setDelegate(&rows);
        scene->addChild(table);
        return table;
    }
    // The table works on this very object, so a test can change count, or read created and
    // touched, while the table is in use.
    Rows rows;
};
}  // namespace

TEST_F(TableViewTest, MakesOnlyTheRowsInViewAndReusesCells) {
    TableView* table = makeTable();
    EXPECT_EQ(shownRows(table), (std::vector<size_t>{0, 1, 2, 3}));
    table->setContentOffset(25);  // row 0 half out, row 4 half in
    EXPECT_EQ(shownRows(table), (std::vector<size_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(rows.created, 5);

    // 500 / 50 puts row 10 at the top. None of rows 0 to 4 stays in view, so their five cells are
    // free to serve rows 10 to 13.
    table->setContentOffset(500);
    EXPECT_EQ(shownRows(table), (std::vector<size_t>{10, 11, 12, 13}));
    EXPECT_EQ(rows.created, 5);
    // y runs upwards, and the scroll is already taken off: the topmost row lies at 200 - 50 = 150.
    EXPECT_FLOAT_EQ(table->cellAtIndex(10)->getPositionY(), kView.height - kRowHeight);
    EXPECT_EQ(table->cellAtIndex(13)->getIdx(), 13u);

    // Far past the end, the offset stops where the last row meets the bottom of the view: 20 * 50
    // - 200 = 800.
    table->setContentOffset(1e6f);
    EXPECT_FLOAT_EQ(table->getContentOffset(), 20 * kRowHeight - kView.height);
}

TEST_F(TableViewTest, ReloadKeepsTheCellOfEachRowAndFollowsTheCount) {
    TableView* table = makeTable();
    table->setContentOffset(300);
    TableViewCell* row7 = table->cellAtIndex(7);
    table->reloadData();
    EXPECT_EQ(table->cellAtIndex(7), row7);
    // The four cells made for rows 0 to 3 now serve rows 6 to 9, and the reload needs no new one.
    EXPECT_EQ(rows.created, 4);

    // Two rows are only 100 high in a view of 200, so there is nothing to scroll and the offset
    // falls from 300 to 0.
    rows.count = 2;
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), 0);
    EXPECT_EQ(shownRows(table), (std::vector<size_t>{0, 1}));
}

namespace {
struct TouchCase {
    const char* name;
    bool scroll;
    std::vector<Vec2> path;  // began, moves..., ended
    std::vector<size_t> touched;
    // Expected after the release: a drag up from y 120 to y 200 scrolls by 80.
    float offset;
};
// Row 1 lies at y 100 ... 150 of the view, which sits at (0, 0).
const TouchCase kTouches[] = {
    {"tap_reports_the_row", true, {{100, 120}, {100, 120}}, {1}, 0},
    {"jitter_is_still_a_tap", true, {{100, 120}, {108, 130}, {108, 130}}, {1}, 0},
    {"drag_scrolls_and_is_no_tap", true, {{100, 120}, {100, 150}, {100, 200}, {100, 200}}, {}, 80},
    {"drag_without_scrolling", false, {{100, 120}, {100, 200}, {100, 200}}, {}, 0},
    {"outside_the_view", true, {{100, 300}, {100, 300}}, {}, 0},
};
// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
// bytes.
void PrintTo(const TouchCase& c, std::ostream* os) {
    *os << c.name;
}
class TableTouchTest : public TableViewTest, public ::testing::WithParamInterface<TouchCase> {};
}  // namespace

TEST_P(TableTouchTest, TapsPickRowsAndDragsScroll) {
    const TouchCase& c = GetParam();
    TableView* table = makeTable();
    table->setTouchScrollEnabled(c.scroll);
    EventDispatcher& touches = director()->getEventDispatcher();
    touches.touchBegan(1, c.path.front());
    // The first and last points are the began and ended touches, so a path of two points has no
    // move at all.
    for (size_t i = 1; i + 1 < c.path.size(); ++i) touches.touchMoved(1, c.path[i]);
    touches.touchEnded(1, c.path.back());
    EXPECT_EQ(rows.touched, c.touched);
    EXPECT_FLOAT_EQ(table->getContentOffset(), c.offset);
}

INSTANTIATE_TEST_SUITE_P(Paths, TableTouchTest, ::testing::ValuesIn(kTouches),
                         [](const auto& info) { return std::string(info.param.name); });
