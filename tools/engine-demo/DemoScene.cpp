/*
 * Builds one layer that shows sprites, texts, controls and a particle effect on a fixed 1080 x
 * 1920 layout. The layer is also the table's data source and delegate and the edit box's delegate,
 * so those controls call back into it. Buttons, table rows and the edit box report through one
 * shared status label, while the slider updates a label of its own. The demo pictures must be in
 * the texture cache before the scene is created, since sprites are made from their names.
 */
#include "DemoScene.h"

#include <cstdio>

using namespace engine;

namespace demo {

namespace {
const Color3B kTextColor{87, 65, 57};
const Color4B kBackground{40, 110, 75, 255};
constexpr float kCaptionSize = 36;
constexpr float kSpriteRowY = 1560;
// Cards are 200 wide and stand 260 apart, which leaves gaps of 60 and a margin of 50 at both
// screen edges.
constexpr float kSpriteColumns[] = {150, 410, 670, 930};
// Half a card is 140 high, so the caption's centre sits 45 below the card's lower edge.
constexpr float kCaptionGap = 185;  // below a sprite's centre
constexpr float kTitleY = 1840;
const Vec2 kTurningCard{150, 1170};
const Vec2 kNineSlice{560, 1170};
const Size kNineSliceSize{480, 190};
// The nine-slice frame ends at x = 560 + 240 = 800, so a layer starting at 770 overlaps it by 30
// points and lets the blending be seen.
const Vec2 kColorLayer{770, 1060};
const Size kColorLayerSize{260, 220};
constexpr float kTextLinesY[] = {915, 848, 781};
const Vec2 kWrapped{60, 738};
const Size kWrapSize{960, 0};
const Vec2 kButtons[] = {{300, 535}, {780, 535}};
const Vec2 kSlider{540, 405};
const Vec2 kSliderValue{540, 448};
const Vec2 kEditBox{540, 310};
const Size kEditBoxSize{700, 100};
const Vec2 kTable{60, 30};
// Three rows of 70 fit into the height of 210, so the 12 rows have to be scrolled.
const Size kTableSize{440, 210};
const Size kRowSize{440, 70};
constexpr size_t kRows = 12;
const Vec2 kParticles{800, 60};
const Vec2 kStatus{780, 200};
}  // namespace

Scene* DemoLayer::createScene(const std::string& particleFile) {
    Scene* scene = Scene::create();
    auto* layer = new DemoLayer();
    // Until autorelease() is called the layer belongs to this function, so a failed init deletes
    // it directly and the caller still gets a valid, empty scene.
    if (!layer->init(particleFile)) {
        delete layer;
        return scene;
    }
    layer->autorelease();
    scene->addChild(layer);
    return scene;
}

// Captions go in at z-order 5, above the pictures added at the default order. The label is
// returned so that callers can change its text later, as the status line and the slider value do.
Label* DemoLayer::caption(const std::string& text, Vec2 at, float size) {
    Label* label = Label::create(text, "", size);
    label->setTextColor(Color4B(255, 255, 255, 255));
    label->setPosition(at);
    addChild(label, 5);
    return label;
}

bool DemoLayer::init(const std::string& particleFile) {
    Layer::init();
    // The background shares the default z-order with the sprites, so it has to be added first to
    // be drawn behind them.
    addChild(LayerColor::create(kBackground));
    caption("Engine demo", Vec2(540, kTitleY), 72);
    addSprites();
    addTexts();
    addControls();
    // A null result only leaves out the sparks; the rest of the demo still appears.
    if (ParticleSystem* sparks = ParticleSystem::create(particleFile)) {
        sparks->setPosition(kParticles);
        addChild(sparks, 10);
    }
    return true;
}

void DemoLayer::addSprites() {
    struct Shown {
        const char* caption;
        float rotation;
        Vec3 turn;
        bool mirrored;
    };
    const Shown shown[] = {{"sprite", 0, {}, false},
                           {"rotated 30", 30, {}, false},
                           {"turned 60", 0, {0, 60, 0}, false},
                           {"mirrored", 0, {}, true}};
    // The index runs through both shown and kSpriteColumns, so a further sprite needs an entry in
    // each and a higher limit here.
    for (size_t i = 0; i < 4; ++i) {
        Sprite* card = Sprite::create("demo/card.png");
        card->setPosition(Vec2(kSpriteColumns[i], kSpriteRowY));
        card->setRotation(shown[i].rotation);
        // Only the entry with a turn about y gets the 3D call, which leaves the flat rotation of
        // the others as set above.
        if (shown[i].turn.y != 0) card->setRotation3D(shown[i].turn);
        card->setFlippedX(shown[i].mirrored);
        addChild(card);
        caption(shown[i].caption, Vec2(kSpriteColumns[i], kSpriteRowY - kCaptionGap), kCaptionSize);
    }
    Sprite* turning = Sprite::create("demo/card.png");
    turning->setPosition(kTurningCard);
    // The rotation is relative, so each repeat carries on from where the last one ended: a full
    // turn about the vertical axis every 3 seconds.
    turning->runAction(RepeatForever::create(RotateBy3D::create(3, Vec3(0, 360, 0))));
    addChild(turning);
    caption("turning", kTurningCard - Vec2(0, kCaptionGap), kCaptionSize);

    NineSliceSprite* frame = NineSliceSprite::create("demo/frame.png");
    frame->setContentSize(kNineSliceSize);
    frame->setPosition(kNineSlice);
    addChild(frame);
    Label* inside = Label::create("nine-slice", "", 44);
    inside->setTextColor(Color4B(kTextColor));
    // The text is a sibling of the frame, not its child, so it takes the same centre in layer
    // coordinates and is added later to be drawn on top.
    inside->setPosition(kNineSlice);
    addChild(inside);

    LayerColor* tint = LayerColor::create(Color4B(220, 40, 40, 140), kColorLayerSize.width,
                                          kColorLayerSize.height);
    tint->setPosition(kColorLayer);
    addChild(tint);
    // The layer's position is its lower left corner, so half its width is added to centre the
    // caption: (770 + 130, 1060 + 30) = (900, 1090).
    caption("colour layer", kColorLayer + Vec2(kColorLayerSize.width / 2, 30), kCaptionSize);
}

void DemoLayer::addTexts() {
    const char* lines[] = {"Latin: The quick brown fox", "한국어: 안녕하세요, 잔벡!",
                           "Русский: Привет, мир!"};
    for (size_t i = 0; i < 3; ++i) caption(lines[i], Vec2(540, kTextLinesY[i]), 52);
    Label* wrapped = Label::create(
        "A wrapped, left-aligned label: its words break at spaces to stay inside a box 960 "
        "points wide. 단어는 공백에서 줄바꿈됩니다.",
        "", 30, kWrapSize, TextHAlignment::Left);
    // Anchoring at the top left makes kWrapped the corner where the text starts. Extra lines then
    // grow downwards and not into the text line above.
    wrapped->setAnchorPoint(Vec2(0, 1));
    wrapped->setPosition(kWrapped);
    addChild(wrapped, 5);
}

void DemoLayer::addControls() {
    // The status label comes first because the callbacks set up below write to it without a null
    // check.
    status_ = caption("touch something", kStatus, kCaptionSize);
    Menu* menu = Menu::create();
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        MenuItemSprite* button = MenuItemSprite::create(
            "demo/button.png", "demo/button_pressed.png",
            [this, i](Ref*) { status_->setString(i == 0 ? "first button" : "second button"); });
        button->setPosition(kButtons[i]);
        Label* text = Label::create(i == 0 ? "Menu item" : "버튼", "", 48);
        text->setTextColor(Color4B(kTextColor));
        // This is the centre of the 360 x 120 button picture, in the button's own coordinates.
        text->setPosition(Vec2(180, 60));
        button->addChild(text, 1);
        menu->addChild(button);
    }
    addChild(menu);

    Slider* slider = Slider::create("demo/track.png", "demo/progress.png", "demo/thumb.png",
                                    "demo/thumb_pressed.png");
    slider->setMaximumValue(20);
    slider->setValue(7);
    slider->setScale(1.5f);
    slider->setPosition(kSlider);
    // The starting text is written by hand and has to agree with the value and maximum set above
    // and with the format in the listener.
    Label* value = caption("slider 7 / 20", kSliderValue, kCaptionSize);
    // The listener holds a plain pointer to the label. Slider and label are children of the same
    // layer, so they belong to the same owner.
    slider->addEventListener([value](Ref* sender, int type) {
        if (type != Slider::EVENT_VALUE_CHANGED) return;
        char text[32];
        std::snprintf(text, sizeof text, "slider %d / 20",
                      static_cast<Slider*>(sender)->getValue());
        value->setString(text);
    });
    addChild(slider);

    EditBox* box = EditBox::create(kEditBoxSize, "demo/frame.png");
    box->setPosition(kEditBox);
    box->setFontSize(40);
    box->setFontColor(kTextColor);
    box->setPlaceHolder("Edit box: touch and type");
    box->setPlaceholderFontColor(Color3B(150, 120, 100));
    box->setMaxLength(24);
    box->setDelegate(this);
    addChild(box);

    TableView* table = TableView::create(this, kTableSize);
    table->setPosition(kTable);
    table->setDelegate(this);
    addChild(table);
}

size_t DemoLayer::numberOfCellsInTableView(TableView*) {
    return kRows;
}
Size DemoLayer::tableCellSizeForIndex(TableView*, size_t) {
    return kRowSize;
}

TableViewCell* DemoLayer::tableCellAtIndex(TableView* table, size_t idx) {
    TableViewCell* cell = table->dequeueCell();
    // Children are built only for a new cell; a recycled one already has its picture and its label
    // with tag 1.
    if (!cell) {
        cell = TableViewCell::create();
        Sprite* back = Sprite::create("demo/row.png");
        back->setAnchorPoint(Vec2(0, 0));
        cell->addChild(back);
        Label* text = Label::create("", "", 34);
        text->setTextColor(Color4B(kTextColor));
        text->setPosition(Vec2(kRowSize.width / 2, kRowSize.height / 2));
        cell->addChild(text, 1, 1);
    }
    // Runs for new and recycled cells alike. Otherwise a reused cell would still show the number
    // of the row it stood for before.
    static_cast<Label*>(cell->getChildByTag(1))->setString("Table row " + std::to_string(idx));
    return cell;
}

void DemoLayer::tableCellTouched(TableView*, TableViewCell* cell) {
    status_->setString("row " + std::to_string(cell->getIdx()));
}

void DemoLayer::editBoxReturn(EditBox* box) {
    status_->setString("typed: " + box->getText());
}

}  // namespace demo
