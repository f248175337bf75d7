#include "scenes/ZBSoundButton.h"

#include "100VEK/VEKMenuItem.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "scenes/ZBSound.h"

ZBSoundButton* ZBSoundButton::create(ZBSound* sound) {
    if (!sound) return nullptr;
    return engine::createAutoreleased<ZBSoundButton>(sound);
}

bool ZBSoundButton::init(ZBSound* sound) {
    if (!Node::init()) return false;
    this->sound = sound;
    item = VEKMenuItem::createMenuItem("", 0, kOnPicture,
                                       [sound](engine::Ref*) { sound->switchMuted(); });
    offPicture = engine::Sprite::create(kOffPicture);
    if (offPicture) {
        const engine::Size size = item->getContentSize();
        offPicture->setPosition(size.width / 2, size.height / 2);
        item->addChild(offPicture, 1);
    }
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(0, 0);
    addChild(menu);
    update(0);
    scheduleUpdate();
    return true;
}

void ZBSoundButton::update(float) {
    if (offPicture) offPicture->setVisible(sound->isMuted());
}

bool ZBSoundButton::showsMuted() const {
    return offPicture && offPicture->isVisible();
}
