#include "scenes/ZBSoundButton.h"

#include "100VEK/VEKMenuItem.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "scenes/ZBSound.h"

ZBSoundButton* ZBSoundButton::create() {
    if (!ZBSound::getSink()) return nullptr;
    return engine::createAutoreleased<ZBSoundButton>();
}

bool ZBSoundButton::init() {
    if (!Node::init()) return false;
    item = VEKMenuItem::createMenuItem("", 0, kOnPicture,
                                       [](engine::Ref*) { ZBSound::switchMuted(); });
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
    if (offPicture) offPicture->setVisible(ZBSound::isMuted());
}

bool ZBSoundButton::showsMuted() const {
    return offPicture && offPicture->isVisible();
}
