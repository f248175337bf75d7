/*
 * Fills its content rectangle with one colour, by default over the director's visible size. The
 * colour is split between the node's colour and its opacity, and draw() gets the combined value
 * from getDrawColor().
 */
#include "engine/LayerColor.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

LayerColor* LayerColor::create(Color4B color) {
    const Size size = Director::getInstance()->getVisibleSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    return createAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init(Color4B color, float width, float height) {
    Layer::init();
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const Mat4& transform, float opacity) {
    const Size size = getContentSize();
    // There is no picture to sample, so the texture is null and the source rectangle empty.
    renderer.drawQuad(nullptr, Rect(), Rect(0, 0, size.width, size.height), transform,
                      getDrawColor(opacity));
}

}  // namespace engine
