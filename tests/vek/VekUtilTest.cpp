#include "100VEK/VekUtil.h"
#include "support/EngineTest.h"

TEST(VekUtilTest, NumbersFormatLikePrintf) {
    EXPECT_EQ(VekUtil::itos(-5), "-5");
    // 2 to the power of 40 does not fit in 32 bits, so a narrowing conversion would show here.
    EXPECT_EQ(VekUtil::lltos(1LL << 40), "1099511627776");
    EXPECT_EQ(VekUtil::ftos(1.5f), "1.500000");
}

TEST(VekUtilTest, AnglesNormaliseIntoPlusMinus180) {
    const std::pair<float, float> cases[] = {{540, 180},   {-190, 170}, {-540, -180}, {180, 180},
                                             {-180, -180}, {359, -1},   {0, 0}};
    for (auto [in, out] : cases) EXPECT_FLOAT_EQ(VekUtil::normalizeAngle(in), out) << in;
    EXPECT_NEAR(VekUtil::radianToDegree(3.14159265f), 180.0f, 1e-4);
    EXPECT_NEAR(VekUtil::degreeToRadian(90), 1.5707963f, 1e-6);
}

TEST(VekUtilTest, DivideTokenKeepsInnerEmptyPiecesOnly) {
    using Pieces = std::vector<std::string>;
    const std::pair<std::string, Pieces> cases[] = {
        {"a,b,,c,", {"a", "b", "", "c"}},
        {",a", {"", "a"}},
        {"abc", {"abc"}},
        {"", {}},
        {",", {""}},
    };
    for (const auto& [text, pieces] : cases)
        EXPECT_EQ(VekUtil::divideToken(text, ","), pieces) << text;
}

TEST(VekUtilTest, EqualsComparesBytes) {
    EXPECT_TRUE(VekUtil::equals("bet", "bet"));
    EXPECT_FALSE(VekUtil::equals("bet", "Bet"));
    // The explicit length keeps the zero byte and the "b" in the string. A comparison that stopped
    // at the zero byte would wrongly call the two equal.
    EXPECT_FALSE(VekUtil::equals(std::string("a\0b", 3), "a"));
}

TEST(VekUtilTest, DeviceTimeIsWholeSecondsOfTheClock) {
    // Reading the clock before and after brackets the tested value, so a second that ticks over in
    // the middle cannot fail the test.
    const int64_t before = VekUtil::getMilliSeconds() / 1000;
    const int32_t now = VekUtil::getCurrentDeviceTime();
    const int64_t after = VekUtil::getMilliSeconds() / 1000;
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

using VekUtilNodeTest = zbtest::EngineTest;

TEST_F(VekUtilNodeTest, RunAfterCallsOnceAfterTheDelay) {
    engine::Scene* scene = startScene();
    int calls = 0;
    VekUtil::runAfter(0.5f, scene, [&] { ++calls; });
    // 0.45 s is 27 frames of 1/60 s and the next 0.05 s adds 3, which reaches the 30 frames of the
    // delay exactly. The further second would reveal a repeating call.
    advance(0.45);
    EXPECT_EQ(calls, 0);
    advance(0.05);
    EXPECT_EQ(calls, 1);
    advance(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(VekUtilNodeTest, TouchListenerHitsTheVisibleNodeRectangleAndSwallows) {
    engine::Scene* scene = startScene();
    engine::Node* card = engine::Node::create();
    card->setPosition(340, 960);
    scene->addChild(card);
    engine::Node* picture = engine::Node::create();  // at the card's origin, as a card picture is
    picture->setContentSize(engine::Size(500, 700));
    picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    picture->setScale(0.4f);
    card->addChild(picture);
    int hits = 0, below = 0;
    VekUtil::addTouchEventListener(picture, [&] { ++hits; });
    engine::TouchListener* under = engine::TouchListener::create();
    under->onTouchBegan = [&](engine::Touch*) { return ++below, true; };
    director()->getEventDispatcher().addEventListenerWithSceneGraphPriority(under, scene);

    auto& touches = director()->getEventDispatcher();
    touches.tap(engine::Vec2(340, 960));  // centre
    // 500 x 700 at scale 0.4 is 200 x 280 around (340, 960), so the picture spans x 240 to 440 and
    // y 820 to 1100. The listener has to take scale and anchor into account to get both this tap
    // and the one at x 239 right.
    touches.tap(engine::Vec2(241, 821));  // just inside the 200 x 280 corner
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(below, 0);
    touches.tap(engine::Vec2(239, 960));  // just outside
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(below, 1);
    // A hidden node must neither react nor swallow, so the same centre tap now reaches the
    // listener below.
    picture->setVisible(false);
    touches.tap(engine::Vec2(340, 960));
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(below, 2);
}

TEST(VekUtilTest, ShownNamesAreCutAndNeverBlank) {
    const struct {
        std::string name, shown;
    } cases[] = {
        {"Tab", "Tab"},
        {std::string(16, 'W'), std::string(16, 'W')},
        {std::string(17, 'W'), std::string(15, 'W') + "\u2026"},
        {"abcdefghijklmno pq", "abcdefghijklmno\u2026"},  // no space before the ellipsis
        {"\u200B \u202E", "?"},
        {"", "?"},
    };
    for (const auto& c : cases) EXPECT_EQ(VekUtil::getShownName(c.name, "?"), c.shown) << c.name;
}
