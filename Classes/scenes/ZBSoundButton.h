// The small round button that switches the game's sounds off and on, on the
// title and the table. It shows the sound's state, also when a key has
// switched it, and is made only where the platform plays sounds.
#pragma once

#include "engine/Node.h"

class VEKMenuItem;

class ZBSoundButton : public engine::Node {
  public:
    static constexpr const char* kOnPicture = "sound_on_btn.png";
    static constexpr const char* kOffPicture = "sound_off_btn.png";

    // A button centred on the node's position; null when the platform
    // installed no sound sink. Auto-released.
    static ZBSoundButton* create();
    bool init() override;
    void update(float dt) override;

    VEKMenuItem* getItem() const { return item; }
    // Whether it shows the sound off.
    bool showsMuted() const;

  private:
    VEKMenuItem* item = nullptr;         // in the button's menu
    engine::Node* offPicture = nullptr;  // over the item's picture while muted
};
