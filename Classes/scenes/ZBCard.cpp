#include "scenes/ZBCard.h"

#include "100VEK/VekUtil.h"
#include "engine/Action.h"
#include "engine/NodeTouch.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/TouchListener.h"
#include "scenes/ZBResource.h"
#include "scenes/ZBSound.h"

namespace {
constexpr float kQuarterTurnDegrees = 90;  // about the vertical axis
}  // namespace

ZBCard* ZBCard::createWithType(ZBCardType type) {
    // Must come before setType, which already loads the face picture.
    declarePictureSizes();
    ZBCard* card = create();
    if (!card) return nullptr;
    card->setType(type);
    card->sprite = ZBResource::createSprite(kImageCardBack);
    // Without its picture the card still works, showing nothing.
    if (!card->sprite) card->sprite = engine::Sprite::create();
    card->sprite->setScale(kScale);
    card->addChild(card->sprite);
    return card;
}

ZBCard* ZBCard::create() {
    return engine::createAutoreleased<ZBCard>();
}

ZBCard::~ZBCard() {
    engine::detachTouchListener(&touchListener);
    if (face) face->release();
}

void ZBCard::declarePictureSizes() {
    // A static local is initialised once, so later calls skip the loop. The loop relies on the
    // card pictures having consecutive ids from the back to the last card.
    static const bool declared = [] {
        engine::TextureCache* pictures = engine::TextureCache::getInstance();
        for (int id = kImageCardBack; id <= kImageCardLast; ++id)
            pictures->setDrawnScale(ZBResource::IMAGE(static_cast<ImageResourceID>(id)), kScale);
        return true;
    }();
    (void)declared;
}

void ZBCard::setType(ZBCardType newType) {
    type = newType;
    loadFace();
}

void ZBCard::loadFace() {
    engine::Texture* picture = type == kCardBack ? nullptr
                                                 : engine::TextureCache::getInstance()->addImage(
                                                       getCardFileName(type), false);
    // The new picture is retained before the old one is released: when both are the same texture,
    // the other order could free it in between.
    if (picture) picture->retain();
    if (face) face->release();
    face = picture;
}

bool ZBCard::init() {
    if (!Layer::init()) return false;
    faceUp = false;
    flipping = false;
    onTouch = nullptr;
    return true;
}

std::string ZBCard::getCardFileName(ZBCardType type) {
    if (type == kCardBack) return ZBResource::IMAGE(kImageCardBack);
    // The face pictures follow the order of the card types, so type 5 has the id kImageCardFirst +
    // 5.
    return ZBResource::IMAGE(static_cast<ImageResourceID>(kImageCardFirst + type));
}

void ZBCard::flip() {
    if (!sprite) return;
    flipping = true;
    if (sound) sound->play(ZBSoundEffect::Flip);
    const auto turn = [] {
        return engine::RotateBy3D::create(kHalfFlipSeconds,
                                          engine::Vec3(0, kQuarterTurnDegrees, 0));
    };
    // Halfway the card stands edge-on and the picture changes. A face that
    // has turned 180 degrees would show mirrored; mirroring the sprite
    // cancels that, and the next full turn (360) clears it again.
    engine::Action* showSide;
    if (faceUp) {
        showSide = engine::Call::create([this] {
            VekUtil::changeSpriteImagefile(sprite, getCardFileName(kCardBack));
            sprite->setFlippedX(false);
        });
    } else {
        showSide = engine::Call::create([this] {
            VekUtil::changeSpriteImagefile(sprite, getCardFileName(type));
            sprite->setFlippedX(true);
        });
    }
    engine::Action* done = engine::Call::create([this] { flipping = false; });
    sprite->runAction(engine::Sequence::create({turn(), showSide, turn(), done}));
    faceUp = !faceUp;
}

void ZBCard::touched() {
    if (!onTouch || flipping || !touchable) return;
    // The callback may remove the card.
    retain();
    // Copied because the callback may call setOnTouch and so replace the function that is running.
    const std::function<void()> fn = onTouch;
    fn();
    release();
}

void ZBCard::onEnter() {
    Layer::onEnter();
    if (!sprite || touchListener) return;
    touchListener = VekUtil::addTouchEventListener(sprite, [this] { touched(); });
    // Keeps the pointer valid until detachTouchListener gets it in onExit or the destructor.
    touchListener->retain();
}

void ZBCard::onExit() {
    Layer::onExit();
    engine::detachTouchListener(&touchListener);
}
