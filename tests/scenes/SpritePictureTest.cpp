/*
 * Checks how VekUtil::changeSpriteImagefile changes a sprite's picture by file name, directly or
 * through a parent and a tag. An empty name only hides the sprite, a picture that loads is set and
 * shown, and a missing one changes nothing. The fixture's shows() compares the sprite's texture
 * with the cached one for the file.
 */
#include "100VEK/VekUtil.h"
#include "SceneTest.h"

namespace {

using SpritePictureTest = zbtest::SceneTest;

TEST_F(SpritePictureTest, EmptyNameHidesAndANameShowsAgain) {
    engine::Sprite* sprite = engine::Sprite::create("card_back.png");
    ASSERT_NE(sprite, nullptr);

    VekUtil::changeSpriteImagefile(sprite, "");
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_TRUE(shows(sprite, "card_back.png"));  // hidden, picture unchanged

    VekUtil::changeSpriteImagefile(sprite, "coin.png");
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_TRUE(shows(sprite, "coin.png"));
    EXPECT_EQ(sprite->getContentSize(), engine::Size(120, 120));
    // The frame made for the file is kept and reused.
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("coin.png");
    EXPECT_EQ(sprite->getSpriteFrame(), frame);
}

TEST_F(SpritePictureTest, MissingPictureLeavesTheSpriteAsItWas) {
    engine::Sprite* sprite = engine::Sprite::create("coin.png");
    VekUtil::changeSpriteImagefile(sprite, "");
    // The sprite is hidden beforehand, so the test also catches a failed load that makes it
    // visible again. No frame may be cached under the missing name either.
    VekUtil::changeSpriteImagefile(sprite, "no_such_picture.png");
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_TRUE(shows(sprite, "coin.png"));
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("no_such_picture.png"),
              nullptr);
}

TEST_F(SpritePictureTest, ChildByTag) {
    engine::Node* parent = engine::Node::create();
    engine::Sprite* child = engine::Sprite::create("coin.png");
    parent->addChild(child, 0, 7);
    VekUtil::changeSpriteImagefile(parent, 7, "triangle.png");
    EXPECT_TRUE(shows(child, "triangle.png"));
}

}  // namespace
