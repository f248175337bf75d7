// The small round button that switches the game's sounds off and on, on the
// title and the table. It shows the sound's state, also when a key has
// switched it, and is made only where the platform plays sounds.
#pragma once

#include "engine/Node.h"

class VEKMenuItem;
class ZBSound;

class ZBSoundButton : public engine::Node {
  public:
    static constexpr const char* kOnPicture = "sound_on_btn.png";
    static constexpr const char* kOffPicture = "sound_off_btn.png";

    // A button centred on the node's position that switches sound (not
    // owned; it must outlive the button); null without one. Auto-released.
    static ZBSoundButton* create(ZBSound* sound);
    using engine::Node::init;
    bool init(ZBSound* sound);
    void update(float dt) override;

    VEKMenuItem* getItem() const { return item; }
    // Whether it shows the sound off.
    bool showsMuted() const;

  private:
    ZBSound* sound = nullptr;
    VEKMenuItem* item = nullptr;         // in the button's menu
    engine::Node* offPicture = nullptr;  // over the item's picture while muted
};
