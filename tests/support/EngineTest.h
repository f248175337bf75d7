// Test fixture for anything that runs on the engine: a clean director before
// and after each test, and the headless clock at 60 frames per second.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"

namespace zbtest {

constexpr float kFrame = 1.0f / 60.0f;  // seconds per headless frame

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Director::getInstance()->reset(); }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    engine::Director* director() { return engine::Director::getInstance(); }

    // Runs a new empty scene and puts it on stage with one frame.
    engine::Scene* startScene() {
        engine::Scene* scene = engine::Scene::create();
        director()->runWithScene(scene);
        frame();
        return scene;
    }
    void frame(float dt = kFrame) { director()->mainLoop(dt); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Runs as many whole frames as fit in the given time (rounded).
    void advance(double seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }
};

// A node that reports its destruction through a flag the test owns.
class TrackedNode : public engine::Node {
  public:
    static TrackedNode* create(bool* destroyed) {
        auto* node = new TrackedNode(destroyed);
        node->init();
        node->autorelease();
        return node;
    }
    explicit TrackedNode(bool* destroyed) : destroyed_(destroyed) { *destroyed_ = false; }
    ~TrackedNode() override { *destroyed_ = true; }

  private:
    bool* destroyed_;
};

}  // namespace zbtest
