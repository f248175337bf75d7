// The on-screen picture of one playing card: shows its back or its face,
// turns over with a short three-dimensional flip and can report a touch.
#pragma once

#include <functional>
#include <string>

#include "engine/Layer.h"
#include "game/ZBCardType.h"

namespace engine {
class Sprite;
class Texture;
class TouchListener;
}  // namespace engine
class ZBSound;

class ZBCard : public engine::Layer, public ZBCardRank {
  public:
    static constexpr float kScale = 0.4f;
    static constexpr float kHalfFlipSeconds = 0.1f;  // each of the two quarter turns

    // A face-down card of the type; the picture is centred on the point where
    // the card is placed. Auto-released.
    static ZBCard* createWithType(ZBCardType type);
    // An empty card with no picture; only createWithType uses it.
    static ZBCard* create();
    ~ZBCard() override;
    bool init() override;

    // The picture file of a card type; the back for kCardBack.
    static std::string getCardFileName(ZBCardType type);

    // Turns the card over in 0.2 s. isFaceUp reports the new side at once.
    void flip();
    // Where each flip is heard; not owned, it must outlive the card; null
    // (at first) for silence.
    void setSound(const ZBSound* sound) { this->sound = sound; }
    // Called for a touch on the card while it is touchable and not flipping.
    void setOnTouch(const std::function<void()>& fn) { onTouch = fn; }
    void setTouchable(bool on) { touchable = on; }
    // Shows at the next turn to the face; the picture does not change now
    // (it is loaded now, ahead of that turn).
    void setType(ZBCardType newType);
    ZBCardType getType() const { return type; }
    engine::Sprite* getSprite() const { return sprite; }
    bool isFaceUp() const { return faceUp; }
    bool isFlipping() const { return flipping; }
    bool isTouchable() const { return touchable; }

    // On the stage a visible card swallows every touch on its picture, even
    // while it is not touchable or is flipping.
    void onEnter() override;
    void onExit() override;

    // Every card picture is drawn at kScale or smaller: the texture cache
    // is told so before the first one loads.
    static void declarePictureSizes();

  private:
    void touched();
    // Loads the face of the current type and keeps it until the card shows
    // another type or goes, so no flip waits for a picture to decode.
    void loadFace();

    bool faceUp = false;
    bool flipping = false;
    const ZBSound* sound = nullptr;
    bool touchable = false;
    ZBCardType type = kCardJokerBlack;
    engine::Sprite* sprite = nullptr;  // child of the card
    std::function<void()> onTouch;
    engine::TouchListener* touchListener = nullptr;  // retained while on the stage
    engine::Texture* face = nullptr;                 // retained
};
