/*
 * Checks a card's flip frame by frame and as drawn pictures, and which touches it takes or lets
 * through. A flip has two halves of 0.1 s: the reported side changes at once, the picture and its
 * mirroring change halfway, and touches stay locked until the end. Time moves only when a test
 * asks for frames or an advance, so the exact frame of each change can be checked. The drawing
 * tests compare a flipped card with a plain sprite at the same place and scale.
 */
#include "SceneTest.h"
#include "scenes/ZBCard.h"

namespace {

const engine::Vec2 kAt(540, 960);
// At 60 frames a second; a whole flip therefore takes 12 frames, or 0.2 s.
constexpr int kHalfFlipFrames = 6;  // 0.1 s

class CardTest : public zbtest::SceneTest {
  protected:
    ZBCard* card(ZBCardType type) {
        ZBCard* c = ZBCard::createWithType(type);
        c->setPosition(kAt);
        return onStage(c);
    }
};

TEST_F(CardTest, StartsFaceDownAtTheTableScale) {
    ZBCard* c = ZBCard::createWithType(kCardHeartsAce);
    EXPECT_TRUE(shows(c->getSprite(), "card_back.png"));
    EXPECT_EQ(c->getSprite()->getScale(), 0.4f);
    EXPECT_EQ(c->getSprite()->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(c->getSprite()->getParent(), c);
    EXPECT_FALSE(c->isFaceUp());
    EXPECT_FALSE(c->isTouchable());
    EXPECT_EQ(c->getType(), kCardHeartsAce);
}

// Each flip: the side reported at once, the picture and its mirroring
// changed at the quarter turn, touches locked until the end.
TEST_F(CardTest, TwoFlipsShowFaceThenBack) {
    ZBCard* c = card(kCardSpades2);
    struct Flip {
        bool faceUp;
        const char* before;
        const char* after;
        bool mirroredAfter;
        // The rotation adds up over the flips, 180 and then 360 degrees, and does not return to 0.
        float turnedAfter;
    };
    const Flip flips[] = {{true, "card_back.png", "card_simple_s_2.png", true, 180},
                          {false, "card_simple_s_2.png", "card_back.png", false, 360}};
    for (const Flip& f : flips) {
        c->flip();
        EXPECT_EQ(c->isFaceUp(), f.faceUp);
        EXPECT_TRUE(c->isFlipping());
        // Stops one frame before the quarter turn, where the old picture must still show with its
        // old mirroring. The sixth frame swaps both.
        frames(kHalfFlipFrames - 1);
        EXPECT_TRUE(shows(c->getSprite(), f.before)) << f.after;
        EXPECT_EQ(c->getSprite()->isFlippedX(), !f.mirroredAfter) << f.after;
        frame();
        EXPECT_TRUE(shows(c->getSprite(), f.after)) << f.after;
        EXPECT_EQ(c->getSprite()->isFlippedX(), f.mirroredAfter) << f.after;
        // Five frames into the second half the flip still runs; the next one, the twelfth in all,
        // ends it.
        frames(kHalfFlipFrames - 1);
        EXPECT_TRUE(c->isFlipping()) << f.after;
        frame();
        EXPECT_FALSE(c->isFlipping()) << f.after;
        EXPECT_FLOAT_EQ(c->getSprite()->getRotation3D().y, f.turnedAfter) << f.after;
    }
}

// Turned 180 degrees and mirrored, the face reads as the plain picture; the
// back after the second flip too.
TEST_F(CardTest, FlippedFacesAreDrawnUnmirrored) {
    useTarget(270, 480, 1080, 1920);
    // The colours of both pictures differ from left to right, so a mirrored drawing cannot pass:
    // the red corner would appear at the top right and the yellow edge on the right.
    engine::Image face(500, 700, engine::Color4B(255, 255, 255, 255));
    face.fillRect(0, 0, 250, 350, engine::Color4B(255, 0, 0, 255));      // red top left
    face.fillRect(250, 350, 250, 350, engine::Color4B(0, 0, 255, 255));  // blue bottom right
    engine::Image back(500, 700, engine::Color4B(0, 128, 0, 255));
    back.fillRect(0, 0, 100, 700, engine::Color4B(255, 255, 0, 255));  // yellow left edge
    addPicture("card_simple_d_k.png", face);
    addPicture("card_back.png", back);

    // Draws the reference: an unflipped sprite at the card's scale and place, alone in its own
    // scene. Both references are taken before the card's scene replaces them.
    const auto plain = [&](const char* file) {
        engine::Sprite* sprite = engine::Sprite::create(file);
        sprite->setScale(0.4f);
        sprite->setPosition(kAt);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(sprite);
        director()->runWithScene(scene);
        return drawn();
    };
    const engine::Image plainFace = plain("card_simple_d_k.png");
    const engine::Image plainBack = plain("card_back.png");

    ZBCard* c = ZBCard::createWithType(static_cast<ZBCardType>(kCardDiamonds2 + 11));  // king
    c->setPosition(kAt);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(c);
    director()->runWithScene(scene);
    frame();
    c->flip();
    // Lets the whole flip finish, since a card still turning would be drawn narrower than the
    // reference.
    advance(0.2);
    expectPicture(drawn(), plainFace, "card-face");
    c->flip();
    advance(0.2);
    expectPicture(drawn(), plainBack, "card-back");
}

// The card shows its face from a picture decoded at the size it is drawn
// at; at the end of a flip it looks like the whole picture drawn directly.
TEST_F(CardTest, AFaceDecodedAtItsDrawnSizeLooksLikeTheWholePicture) {
    useTarget(1080, 1920, 1080, 1920);
    const char* const file = "card_simple_h_q.png";
    // Cuts out the card alone. Its drawn size is 200 x 280, so around the centre (540, 960) the
    // area starts at 540 - 100 = 440 and 960 - 140 = 820.
    const auto cardArea = [](const engine::Image& frame) {
        constexpr int kWidth = 200, kHeight = 280;  // 500 x 700 at 0.4
        engine::Image area(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) area.setPixel(x, y, frame.getPixel(440 + x, 820 + y));
        }
        return area;
    };
    const engine::Image whole =
        engine::Image::load(engine::FileUtils::getInstance()->fullPathForFilename(file));
    // Makes sure the reference really comes from the full-size picture; a reduced one would make
    // the comparison meaningless.
    ASSERT_EQ(whole.getWidth(), 500);
    engine::Sprite* direct =
        engine::Sprite::createWithTexture(engine::Texture::createWithImage(whole));
    direct->setScale(ZBCard::kScale);
    direct->setPosition(kAt);
    onStage(direct);
    const engine::Image expected = cardArea(drawn());

    ZBCard* c = card(static_cast<ZBCardType>(kCardHearts2 + 10));  // queen
    c->flip();
    advance(0.2);
    // The texture holds only 500 * 0.4 = 200 pixels across but still reports 500 x 700 points, so
    // the sprite's scale of 0.4 gives the same size on screen.
    EXPECT_EQ(c->getSprite()->getTexture()->getPixelsWide(), 200);
    EXPECT_EQ(c->getSprite()->getTexture()->getContentSize(), engine::Size(500, 700));
    expectPicture(cardArea(drawn()), expected, "card-face-at-drawn-size");
}

TEST_F(CardTest, TouchesReachTheCallbackOnlyWhenAllowedAndAreAlwaysSwallowed) {
    ZBCard* c = card(kCardJokerRed);
    int touched = 0, below = 0;
    engine::TouchListener* under = engine::TouchListener::create();
    // Sits on the card's parent and counts the touches that the card does not swallow.
    under->onTouchBegan = [&](engine::Touch*) { return ++below, true; };
    touches().addEventListenerWithSceneGraphPriority(under, c->getParent());

    tap(kAt);  // neither touchable nor a callback
    c->setTouchable(true);
    tap(kAt);  // no callback yet
    c->setTouchable(false);
    c->setOnTouch([&] { ++touched; });
    tap(kAt);  // not touchable
    EXPECT_EQ(touched, 0);
    c->setTouchable(true);
    tap(kAt);
    EXPECT_EQ(touched, 1);

    c->flip();
    // Taps before each of the 12 frames, so the last tap falls one frame before the flip ends and
    // is still ignored. The tap after the loop is the first to count.
    for (int i = 0; i < 2 * kHalfFlipFrames; ++i) {
        tap(kAt);
        frame();
    }
    EXPECT_EQ(touched, 1);
    tap(kAt);
    EXPECT_EQ(touched, 2);
    EXPECT_EQ(below, 0);

    // The picture reaches 100 points to each side of the centre, so 101 is just outside and the
    // touch goes to the listener below.
    tap(engine::Vec2(kAt.x + 101, kAt.y));  // beside the 200-point-wide picture
    EXPECT_EQ(below, 1);
    // With its sprite hidden the card neither calls back nor swallows, so this touch passes
    // through as well.
    c->getSprite()->setVisible(false);
    tap(kAt);
    EXPECT_EQ(touched, 2);
    EXPECT_EQ(below, 2);
}

TEST_F(CardTest, NewTypeShowsOnlyAtTheNextTurnToTheFace) {
    ZBCard* c = card(kCardClubs2);
    c->flip();
    advance(0.2);
    // The card is face up now and keeps the old picture. It takes two more flips, to the back and
    // to the face again, before the new type shows.
    c->setType(kCardHeartsAce);
    EXPECT_TRUE(shows(c->getSprite(), "card_simple_c_2.png"));
    c->flip();
    advance(0.2);
    c->flip();
    advance(0.2);
    EXPECT_TRUE(shows(c->getSprite(), "card_simple_h_a.png"));
}

}  // namespace
