// The SDL side of a Renderer: the SDL renderer it draws with, the clip stack
// and the device copies of the textures it has drawn.
#pragma once

#include <SDL.h>

#include <unordered_set>
#include <vector>

#include "TextureData.h"
#include "engine/Renderer.h"
#include "engine/Viewport.h"

namespace engine {

struct Renderer::Impl {
    explicit Impl(SDL_Renderer* renderer);  // takes ownership
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Starts a frame on a surface fitted by `viewport`: the clip becomes
    // the design area.
    void beginFrame(const Viewport& viewport);
    // Submits everything drawn so far.
    void flush();

    SDL_Texture* deviceTexture(Texture::Data* data);
    // The texture is going away: drop its device copy.
    void forget(Texture::Data* data);

    void drawQuad(const Texture* texture, const Rect& source, const Rect& local,
                  const Mat4& transform, Color4B color, bool flippedX, BlendMode blend);
    void pushClip(const Rect& designRect);
    void popClip();

    SDL_Renderer* sdl;
    Viewport viewport;
    std::vector<SDL_Rect> clips;
    std::unordered_set<Texture::Data*> uploaded;
    std::vector<DrawRecord>* capture = nullptr;
    int quadCount = 0;

  private:
    SDL_FPoint project(Vec3 design) const;
    bool prepareTexture(const Texture* texture, Color4B color, BlendMode blend, SDL_Texture** out);
    void emitFlat(const Texture* texture, const Rect& source, const SDL_FPoint points[4],
                  Color4B color, bool flippedX, BlendMode blend);
    void emitPerspective(const Texture* texture, const Rect& source, const Vec3 corners[4],
                         Color4B color, bool flippedX, BlendMode blend);
    void emitGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                      const std::vector<int>& indices, BlendMode blend);
    void record(const Texture* texture, const Rect& source, const SDL_FPoint pixels[4],
                Color4B color, bool flippedX, BlendMode blend);

    float eyeDistance_ = 0;
    std::vector<SDL_Vertex> vertices_;  // scratch
    std::vector<SDL_FPoint> points_;  // reused: the projected grid of a turned quad
    std::vector<int> indices_;
};

}  // namespace engine
