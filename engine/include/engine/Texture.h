// Pixels ready to draw, shared by every sprite that shows them. Its size is
// in points (one point per pixel of the picture it was made from); a
// picture drawn smaller than that may keep fewer pixels than points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Image;

class Texture : public Ref {
  public:
    // A texture holding a copy of the image, auto-released; null for an
    // empty image. With a scale below 1 (the picture is drawn at that share
    // of its size) it keeps only that many pixels, averaged down; its size
    // in points stays the image's.
    static Texture* createWithImage(const Image& image, float scale = 1);

    Texture();
    ~Texture() override;
    bool init(const Image& image, float scale = 1);

    // The pixels kept.
    int getPixelsWide() const;
    int getPixelsHigh() const;
    // Bytes of those pixels.
    size_t getPixelBytes() const;
    // The size in points.
    Size getContentSize() const { return contentSize_; }
    // Unique among all textures of the process, never reused.
    uint64_t getId() const { return id_; }
    // A copy of the pixels.
    Image getImage() const;

    // The backend's pixel store (defined by the drawing backend).
    struct Data;
    Data* getData() const { return data_.get(); }
    // Takes the pixels; the size in points is `points`, or the pixels' own
    // size when empty.
    void setData(std::unique_ptr<Data> data, Size points = Size());

  private:
    std::unique_ptr<Data> data_;
    Size contentSize_;
    uint64_t id_;
};

}  // namespace engine
