// The demo layer: one of every engine element on a 1080 x 1920 screen.
#pragma once

#include <string>

#include "engine/engine.h"

namespace demo {

class DemoLayer : public engine::Layer,
                  public engine::TableViewDataSource,
                  public engine::TableViewDelegate,
                  public engine::EditBoxDelegate {
  public:
    static engine::Scene* createScene(const std::string& particleFile);
    using engine::Layer::init;  // not hidden: the overload below adds to it
    bool init(const std::string& particleFile);

    size_t numberOfCellsInTableView(engine::TableView*) override;
    engine::Size tableCellSizeForIndex(engine::TableView*, size_t) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, size_t idx) override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell* cell) override;
    void editBoxReturn(engine::EditBox* box) override;

  private:
    void addSprites();
    void addTexts();
    void addControls();
    engine::Label* caption(const std::string& text, engine::Vec2 at, float size);

    engine::Label* status_ = nullptr;
};

}  // namespace demo
