// An ordered array of engine objects that retains every object it holds and
// releases it when the object leaves the array or the array goes.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/Ref.h"

namespace engine {

template <typename T>
class RefVector {
  public:
    using const_iterator = typename std::vector<T*>::const_iterator;

    RefVector() = default;
    // Holds (and retains) a copy of a plain array, e.g. a snapshot to walk
    // while the original may change.
    explicit RefVector(const std::vector<T*>& items) : items_(items) { retainAll(); }
    RefVector(const RefVector& other) : items_(other.items_) { retainAll(); }
    RefVector(RefVector&& other) noexcept : items_(std::move(other.items_)) {
        other.items_.clear();
    }
    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            RefVector copy(other);
            swap(copy);
        }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            RefVector taken(std::move(other));
            swap(taken);
        }
        return *this;
    }
    ~RefVector() { clear(); }

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // The object at index, which must be below size().
    T* at(size_t index) const { return items_.at(index); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    bool contains(const T* object) const { return indexOf(object) >= 0; }
    // Position of the first occurrence, or -1.
    long indexOf(const T* object) const {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == object) return static_cast<long>(i);
        return -1;
    }

    // Appends and retains; a null object is not added.
    void pushBack(T* object) {
        if (!object) return;
        object->retain();
        items_.push_back(object);
    }
    // Removes the object at index (ignored when out of range) and releases it
    // after it has left the array, so its destructor sees a consistent array.
    void erase(size_t index) {
        if (index >= items_.size()) return;
        T* object = items_[index];
        items_.erase(items_.begin() + static_cast<long>(index));
        object->release();
    }
    // Removes the first occurrence; false when the object is not held.
    bool eraseObject(const T* object) {
        const long index = indexOf(object);
        if (index < 0) return false;
        erase(static_cast<size_t>(index));
        return true;
    }
    // Empties the array, then releases what it held.
    void clear() {
        std::vector<T*> old;
        old.swap(items_);
        for (T* object : old) object->release();
    }
    void swap(RefVector& other) noexcept { items_.swap(other.items_); }

  private:
    void retainAll() {
        for (T* object : items_) object->retain();
    }

    std::vector<T*> items_;
};

}  // namespace engine
