// A picture on the stage: a sprite frame drawn at the node's place, tinted by
// the node's colour and opacity, mirrored when the node is flipped.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine {

class SpriteFrame;
class Texture;

class Sprite : public Node {
  public:
    // An empty sprite; it shows nothing until it is given a frame.
    static Sprite* create();
    // The picture file, found through the texture cache; null (and one
    // stderr line) when it cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null when the frame cache has no frame of that name.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    ~Sprite() override;
    bool init() override;
    bool init(SpriteFrame* frame);

    // Retains the frame; the content size becomes the frame's size. Null
    // leaves the sprite empty.
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    // Shows the whole texture.
    void setTexture(Texture* texture);
    Texture* getTexture() const;
    // Shows another rectangle of the current texture (pixels from its top
    // left); the content size follows.
    void setTextureRect(const Rect& rect);

    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const Mat4& transform, float opacity) override;

  private:
    SpriteFrame* frame_ = nullptr;  // retained
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
