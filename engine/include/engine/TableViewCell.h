// One row of a TableView; the data source fills it and the table places it.
#pragma once

#include <cstddef>

#include "engine/Node.h"

namespace engine {

class TableViewCell : public Node {
  public:
    static constexpr size_t INVALID_INDEX = static_cast<size_t>(-1);

    static TableViewCell* create();

    // The row the cell shows now; INVALID_INDEX while it waits for reuse.
    size_t getIdx() const { return idx_; }
    void setIdx(size_t idx) { idx_ = idx; }

  private:
    size_t idx_ = INVALID_INDEX;
};

}  // namespace engine
