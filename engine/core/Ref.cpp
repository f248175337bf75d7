/*
 * Puts an object into the autorelease pool and returns it.
 */
#include "engine/Ref.h"

#include "engine/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

}  // namespace engine
