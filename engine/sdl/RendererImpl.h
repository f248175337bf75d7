// The SDL side of a Renderer: the SDL renderer it draws with, the clip stack
// and the device copies of the textures it has drawn.
#pragma once

#include <SDL.h>

#include <cstdint>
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
    // the design area and nothing is drawn yet.
    void beginFrame(const Viewport& viewport);
    // The frame begun is the one last drawn on the surface, quad for quad.
    bool isLastDrawn() const;
    // Draws the frame on the surface: the borders around the design area
    // in the border colour, and the rest too unless the first quad covers
    // it opaquely; then every quad. It becomes the frame last drawn.
    void submit(Color4B border);
    // The surface no longer shows the frame last drawn.
    void forgetLastDrawn() { drawnValid_ = false; }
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
    // One quad of the frame, as it was asked for.
    struct Quad {
        const Texture* texture;  // valid until the frame is submitted
        uint64_t textureId;      // 0 for a fill; what frames are compared by
        Rect source;
        Vec3 corners[4];  // design space: lower left, lower right, upper right, upper left
        Color4B color;
        bool flippedX;
        BlendMode blend;
        SDL_Rect clip;
        bool operator==(const Quad& o) const;
    };

    SDL_FPoint project(Vec3 design) const;
    // The quad's corners on the surface, when it lies flat (no perspective).
    bool flatPixels(const Quad& q, SDL_FPoint pixels[4]) const;
    bool covers(const Quad& q) const;
    void clear(Color4B border, bool designAreaCovered);
    void emit(const Quad& q);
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
    SDL_Rect currentClip_{0, 0, 0, 0};  // the SDL renderer's now
    std::vector<Quad> frame_;           // the frame being built
    std::vector<Quad> drawn_;           // the frame last drawn on the surface
    Viewport drawnViewport_;            // and its fit
    bool drawnValid_ = false;           // the surface still shows it
    std::vector<SDL_Vertex> vertices_;  // scratch
    std::vector<SDL_FPoint> points_;    // reused: the projected grid of a turned quad
    std::vector<int> indices_;
};

}  // namespace engine
