/*
 * Wraps text in an auto-released object; retain it to keep it.
 */
#include "engine/RefString.h"

namespace engine {

RefString* RefString::create(const std::string& text) {
    auto* object = new RefString(text);
    object->autorelease();
    return object;
}

}  // namespace engine
