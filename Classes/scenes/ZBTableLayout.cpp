#include "scenes/ZBTableLayout.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "scenes/ZBConstant.h"

namespace ZBTableLayout {

engine::Sprite* picture(ImageResourceID id) {
    engine::Sprite* sprite = ZBResource::createSprite(id);
    return sprite ? sprite : engine::Sprite::create();
}

engine::Label* tableLabel(const std::string& text, float fontSize) {
    engine::Label* label = engine::Label::create(text, ZBConstant::getFont(), fontSize);
    label->setTextColor(ZBConstant::kTextColor);
    return label;
}

engine::Label* countLabel(const std::string& text, engine::Vec2 position, uint8_t opacity) {
    engine::Label* label = engine::Label::create(text, ZBConstant::getFont(), kCountFontSize,
                                                 engine::Size(), engine::TextHAlignment::Left);
    label->setTextColor(ZBConstant::kTextColor);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setPosition(position);
    label->setOpacity(opacity);
    return label;
}

}  // namespace ZBTableLayout
