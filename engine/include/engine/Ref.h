// Reference counting for every engine object: created with one reference,
// freed when the last one is released.
#pragma once

#include <cassert>

namespace engine {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // In line: every frame retains and releases what it steps.
    void retain() {
        assert(referenceCount_ > 0 && "retain of a freed object");
        ++referenceCount_;
    }
    // Deletes the object when the count reaches zero.
    void release() {
        assert(referenceCount_ > 0 && "release of a freed object");
        if (--referenceCount_ == 0) delete this;
    }
    // Hands one reference to the autorelease pool, which releases it when it
    // is drained at the end of the frame. Returns this for chaining.
    Ref* autorelease();

    unsigned getReferenceCount() const { return referenceCount_; }

  protected:
    Ref() = default;

  private:
    unsigned referenceCount_ = 1;
};

// Creates a T with new, runs its init(args...) and hands it back
// auto-released; returns null (and frees the object) when init fails.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(static_cast<Args&&>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
