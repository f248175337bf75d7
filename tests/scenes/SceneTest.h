// Fixture for the game's screens: the drawing fixture (no target unless a
// test asks for one) with the generated pictures, touches at design points,
// and a clean Java side and language.
#pragma once

#include <string>

#include "engine/engine.h"
#include "scenes/ZBText.h"
#include "support/DrawingTest.h"

namespace zbtest {

class SceneTest : public DrawingTest {
  protected:
    void SetUp() override {
        DrawingTest::SetUp();
        ZBText::setLanguageType(0);
    }
    void TearDown() override {
        DrawingTest::TearDown();
        registry().clear();
        ZBText::setLanguageType(0);
    }

    static engine::JavaMethodRegistry& registry() {
        return dynamic_cast<engine::JavaMethodRegistry&>(engine::JavaBridge::getInstance());
    }
    engine::EventDispatcher& touches() { return director()->getEventDispatcher(); }
    void tap(engine::Vec2 at) { touches().tap(at); }

    // Puts the node on a new running scene (starting it drains the
    // autorelease pool, hence the reference held meanwhile).
    template <typename T>
    T* onStage(T* node) {
        node->retain();
        startScene()->addChild(node);
        node->release();
        return node;
    }

    // The frame the sprite shows now is the picture file's.
    static bool shows(engine::Sprite* sprite, const std::string& file) {
        engine::SpriteFrame* frame = sprite->getSpriteFrame();
        engine::Texture* picture = engine::TextureCache::getInstance()->addImage(file);
        return frame && picture && frame->getTexture() == picture;
    }
};

}  // namespace zbtest
