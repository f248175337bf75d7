// Pixels ready to draw, shared by every sprite that shows them. One pixel is
// one design point.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Image;

class Texture : public Ref {
  public:
    // A texture holding a copy of the image, auto-released; null for an
    // empty image.
    static Texture* createWithImage(const Image& image);

    Texture();
    ~Texture() override;
    bool init(const Image& image);

    int getPixelsWide() const;
    int getPixelsHigh() const;
    Size getContentSize() const;
    // Unique among all textures of the process, never reused.
    uint64_t getId() const { return id_; }
    // A copy of the pixels.
    Image getImage() const;

    // The backend's pixel store (defined by the drawing backend).
    struct Data;
    Data* getData() const { return data_.get(); }
    void setData(std::unique_ptr<Data> data);

  private:
    std::unique_ptr<Data> data_;
    uint64_t id_;
};

}  // namespace engine
