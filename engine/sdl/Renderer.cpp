/*
 * Queues the quads of a frame, then draws them through SDL in one go. beginFrame sets the
 * viewport, the base clip and the eye distance; drawQuad stores transformed corners with the clip
 * then in force; submit clears the surface and emits the quads in order. Each quad goes to a flat
 * path or a perspective one, and both skip quads outside the clip before touching a device
 * texture. The submitted frame is kept so that isLastDrawn can tell when the next one is
 * identical. beginFrame must come first, since drawQuad reads the top of the clip stack.
 */
#include "engine/Renderer.h"

#include <algorithm>
#include <cmath>

#include "RendererImpl.h"

namespace engine {

namespace {
// Corners closer to the screen plane than this (points) count as flat, so a
// half turn's rounding error (about 1e-5) does not force the perspective path.
constexpr float kFlatEpsilon = 1e-3f;
// Edges within this many pixels of horizontal or vertical count as straight.
constexpr float kAxisEpsilon = 1e-3f;
// A copy whose size is within this many pixels of its source's is drawn
// pixel for pixel.
constexpr float kWholePixelEpsilon = 1e-2f;
// Nothing is drawn that comes closer to the eye than this (points).
constexpr float kNearPlane = 1.0f;
constexpr double kPi = 3.14159265358979323846;

SDL_BlendMode sdlBlend(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_Color sdlColor(Color4B c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}

// Normalised texture coordinates of a source rectangle: left and right
// (swapped when mirrored), top and bottom.
struct TexCoords {
    float left, right, top, bottom;
};
TexCoords texCoords(const Texture* texture, const Rect& source, bool flippedX) {
    // A fill has no texture, so a size of one by one stands in and its coordinates go unused. For
    // a texture 64 wide, a source from 16 to 32 gives 0.25 and 0.5, swapped when mirrored.
    const Size size = texture ? texture->getContentSize() : Size(1, 1);
    const float w = size.width, h = size.height;
    TexCoords t{source.getMinX() / w, source.getMaxX() / w, source.getMinY() / h,
                source.getMaxY() / h};
    if (flippedX) std::swap(t.left, t.right);
    return t;
}

// A source rectangle in points as whole pixels of the texture, which may keep
// fewer pixels than it has points.
SDL_Rect texturePixels(const Texture* texture, const Rect& source) {
    const Size points = texture->getContentSize();
    const float sx = points.width > 0 ? float(texture->getPixelsWide()) / points.width : 1;
    const float sy = points.height > 0 ? float(texture->getPixelsHigh()) / points.height : 1;
    // Each edge is rounded by itself and the size taken from the difference, so neighbouring
    // sources stay neighbours. At half a pixel per point, 0 to 25 and 25 to 50 become 0 to 13 and
    // 13 to 25.
    const int x0 = int(std::lround(source.getMinX() * sx)),
              y0 = int(std::lround(source.getMinY() * sy));
    const int x1 = int(std::lround(source.getMaxX() * sx)),
              y1 = int(std::lround(source.getMaxY() * sy));
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

// The quad's edges run along the pixel rows and columns.
bool isStraight(const SDL_FPoint p[4]) {
    // A mirrored or upside-down quad still passes, but a quarter turn does not: its first edge
    // then runs down the surface instead of along a row.
    return std::fabs(p[0].y - p[1].y) < kAxisEpsilon && std::fabs(p[1].x - p[2].x) < kAxisEpsilon &&
           std::fabs(p[2].y - p[3].y) < kAxisEpsilon && std::fabs(p[3].x - p[0].x) < kAxisEpsilon;
}

// The pixel box of points; false when it misses the clip entirely.
bool touchesClip(const SDL_FPoint* points, size_t count, const SDL_Rect& clip) {
    // Needs at least one point. The test uses the bounding box, so a turned quad may pass although
    // its shape misses the clip; that costs a draw but loses nothing. Boxes that merely share an
    // edge with the clip do not count as touching.
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (size_t i = 1; i < count; ++i) {
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    return maxX > clip.x && minX < clip.x + clip.w && maxY > clip.y && minY < clip.y + clip.h &&
           clip.w > 0 && clip.h > 0;
}
}  // namespace

// --- Renderer ---------------------------------------------------------------

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl type to destroy it.
Renderer::~Renderer() = default;

void Renderer::drawQuad(const Texture* texture, const Rect& source, const Rect& local,
                        const Mat4& transform, Color4B color, bool flippedX, BlendMode blend) {
    impl_->drawQuad(texture, source, local, transform, color, flippedX, blend);
}

void Renderer::pushClip(const Rect& designRect) {
    impl_->pushClip(designRect);
}
void Renderer::popClip() {
    impl_->popClip();
}
const Viewport& Renderer::getViewport() const {
    return impl_->viewport;
}
// submit resets and refills the count, so until then it describes the previous frame. Quads
// outside their clip are not counted.
int Renderer::getQuadCount() const {
    return impl_->quadCount;
}
// The vector is borrowed, not owned, and must outlive its use here; null stops recording.
void Renderer::setCapture(std::vector<DrawRecord>* records) {
    impl_->capture = records;
}

// --- Impl -------------------------------------------------------------------

Renderer::Impl::Impl(SDL_Renderer* renderer) : sdl(renderer) {}

Renderer::Impl::~Impl() {
    // Destroying the SDL renderer frees its textures.
    for (Texture::Data* data : uploaded) {
        // The texture data can outlive this renderer. Clearing the owner keeps it from later
        // calling forget on a destroyed object or using a freed device texture.
        data->owner = nullptr;
        data->device = nullptr;
    }
    SDL_DestroyRenderer(sdl);
}

void Renderer::Impl::beginFrame(const Viewport& fit) {
    viewport = fit;
    const Rect area = fit.getDesignAreaInPixels();
    const int x0 = int(std::lround(area.getMinX())), y0 = int(std::lround(area.getMinY()));
    const int x1 = int(std::lround(area.getMaxX())), y1 = int(std::lround(area.getMaxY()));
    // Replacing the whole stack also discards clips left over from the frame before.
    clips.assign(1, SDL_Rect{x0, y0, x1 - x0, y1 - y0});
    // Half the field of view, converted from degrees to radians. The eye then stands where the
    // design height exactly fills the view at z = 0: with a 60 degree field and a height of 320,
    // about 277 points away.
    const double halfView = EYE_FIELD_OF_VIEW * kPi / 360.0;
    eyeDistance_ = float(fit.getDesignSize().height / (2.0 * std::tan(halfView)));
    // After a submit this vector holds an older frame because of the swap there, so it must be
    // emptied before new quads are added.
    frame_.clear();
}

// Compares texture ids and not pointers, because the pointers of a frame already drawn may no
// longer be valid. Numbers must match exactly; any movement makes the frames differ.
bool Renderer::Impl::Quad::operator==(const Quad& o) const {
    return textureId == o.textureId && source == o.source && corners[0] == o.corners[0] &&
           corners[1] == o.corners[1] && corners[2] == o.corners[2] && corners[3] == o.corners[3] &&
           color == o.color && flippedX == o.flippedX && blend == o.blend && clip.x == o.clip.x &&
           clip.y == o.clip.y && clip.w == o.clip.w && clip.h == o.clip.h;
}

bool Renderer::Impl::isLastDrawn() const {
    return drawnValid_ && viewport == drawnViewport_ && frame_ == drawn_;
}

void Renderer::Impl::submit(Color4B border) {
    quadCount = 0;
    // Only the first quad can replace the clear, since the others are drawn over it.
    clear(border, !frame_.empty() && covers(frame_.front()));
    for (const Quad& q : frame_) emit(q);
    // The frame stays for comparing with the next; its texture pointers are
    // not used again.
    frame_.swap(drawn_);
    drawnViewport_ = viewport;
    drawnValid_ = true;
}

// Flat means lying at z = 0, not just facing the viewer: a quad wholly at z = 50 fails and takes
// the perspective path. The tiny remaining z is dropped so project skips its scaling. On false,
// pixels may be partly filled.
bool Renderer::Impl::flatPixels(const Quad& q, SDL_FPoint pixels[4]) const {
    for (int i = 0; i < 4; ++i) {
        if (std::fabs(q.corners[i].z) >= kFlatEpsilon) return false;
        pixels[i] = project(Vec3(q.corners[i].x, q.corners[i].y, 0));
    }
    return true;
}

// An opaque, upright quad over the whole design area hides whatever was
// there before.
bool Renderer::Impl::covers(const Quad& q) const {
    SDL_FPoint p[4];
    const bool opaque = q.color.a == 255 && q.blend == BlendMode::Alpha &&
                        (!q.texture || (q.texture->getData() && q.texture->getData()->opaque));
    if (!opaque || !flatPixels(q, p) || !isStraight(p)) return false;
    // The bounds are compared unrounded with the rounded design area, which errs toward a full
    // clear. If the area starts at 10.4 it is rounded to 10, and a quad starting at 10.4 is not
    // taken as covering it.
    const SDL_Rect& area = clips.front();
    const float left = std::min(p[0].x, p[1].x), right = std::max(p[0].x, p[1].x);
    const float top = std::min(p[0].y, p[3].y), bottom = std::max(p[0].y, p[3].y);
    return q.clip.x <= area.x && q.clip.y <= area.y && q.clip.x + q.clip.w >= area.x + area.w &&
           q.clip.y + q.clip.h >= area.y + area.h && left <= area.x && top <= area.y &&
           right >= area.x + area.w && bottom >= area.y + area.h;
}

void Renderer::Impl::clear(Color4B border, bool designAreaCovered) {
    SDL_RenderSetClipRect(sdl, nullptr);
    // Matches the state of having no clip set, so the first quad with a real clip sets it. A quad
    // whose clip equals this empty rectangle makes no SDL call in emit, but touchesClip then
    // rejects it.
    currentClip_ = SDL_Rect{0, 0, 0, 0};
    SDL_SetRenderDrawColor(sdl, border.r, border.g, border.b, border.a);
    if (!designAreaCovered) {
        SDL_RenderClear(sdl);
        return;
    }
    // Only the borders: above, below, left and right of the design area.
    const SDL_Rect& a = clips.front();
    const int w = viewport.getPixelWidth(), h = viewport.getPixelHeight();
    // On a 1000 by 600 surface with a design area 800 wide starting at x = 100, the upper and
    // lower bars have no height and are skipped, leaving two bars 100 wide at the sides.
    const SDL_Rect bars[4] = {{0, 0, w, a.y},
                              {0, a.y + a.h, w, h - (a.y + a.h)},
                              {0, a.y, a.x, a.h},
                              {a.x + a.w, a.y, w - (a.x + a.w), a.h}};
    // Without blending the border replaces old pixels even when its colour is translucent.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(sdl, &bar);
    }
}

void Renderer::Impl::flush() {
    SDL_RenderFlush(sdl);
}

// Uploads on first use and then reuses the copy. An SDL texture belongs to the renderer that made
// it, so data last drawn elsewhere is released there first; one device copy exists at a time. On
// failure the data stays unowned and the next draw tries again.
SDL_Texture* Renderer::Impl::deviceTexture(Texture::Data* data) {
    if (data->owner == this) return data->device;
    if (data->owner) data->owner->forget(data);
    SDL_Texture* device = SDL_CreateTextureFromSurface(sdl, data->surface);
    if (!device) return nullptr;
    SDL_SetTextureScaleMode(device, SDL_ScaleModeLinear);
    data->owner = this;
    data->device = device;
    uploaded.insert(data);
    return device;
}

void Renderer::Impl::forget(Texture::Data* data) {
    if (data->owner != this) return;
    SDL_DestroyTexture(data->device);
    uploaded.erase(data);
    data->owner = nullptr;
    data->device = nullptr;
}

SDL_FPoint Renderer::Impl::project(Vec3 p) const {
    float x = p.x, y = p.y;
    if (p.z != 0) {
        const Size design = viewport.getDesignSize();
        // Scales about the centre of the design area. With the eye 400 away, a point at z = 200
        // gets a factor of 2, so 10 points from the centre becomes 20. Callers must keep z short
        // of the eye distance, or the division fails or turns the point over.
        const float f = eyeDistance_ / (eyeDistance_ - p.z);
        x = design.width / 2 + (x - design.width / 2) * f;
        y = design.height / 2 + (y - design.height / 2) * f;
    }
    const Vec2 pixel = viewport.toPixels(Vec2(x, y));
    return SDL_FPoint{pixel.x, pixel.y};
}

void Renderer::Impl::drawQuad(const Texture* texture, const Rect& source, const Rect& local,
                              const Mat4& transform, Color4B color, bool flippedX,
                              BlendMode blend) {
    // These would leave no mark in either blend mode. Negative sizes are not zero and are kept.
    if (color.a == 0 || local.size.width == 0 || local.size.height == 0) return;
    if (texture && !texture->getData()) return;
    // The clip is copied now, so later pushes and pops do not affect this quad. The texture is
    // kept as a bare pointer and must live until submit.
    frame_.push_back(Quad{texture,
                          texture ? texture->getId() : 0,
                          source,
                          {transform.transformPoint(Vec3(local.getMinX(), local.getMinY(), 0)),
                           transform.transformPoint(Vec3(local.getMaxX(), local.getMinY(), 0)),
                           transform.transformPoint(Vec3(local.getMaxX(), local.getMaxY(), 0)),
                           transform.transformPoint(Vec3(local.getMinX(), local.getMaxY(), 0))},
                          color,
                          flippedX,
                          blend,
                          clips.back()});
}

void Renderer::Impl::emit(const Quad& q) {
    if (!SDL_RectEquals(&q.clip, &currentClip_)) {
        currentClip_ = q.clip;
        SDL_RenderSetClipRect(sdl, &currentClip_);
    }
    SDL_FPoint pixels[4];
    if (flatPixels(q, pixels)) {
        emitFlat(q.texture, q.source, pixels, q.color, q.flippedX, q.blend);
    } else {
        emitPerspective(q.texture, q.source, q.corners, q.color, q.flippedX, q.blend);
    }
}

// True with a null device means a plain fill; false means the upload failed and the quad must be
// skipped.
bool Renderer::Impl::prepareTexture(const Texture* texture, Color4B color, BlendMode blend,
                                    SDL_Texture** out) {
    *out = nullptr;
    if (!texture) return true;
    SDL_Texture* device = deviceTexture(texture->getData());
    if (!device) return false;
    SDL_SetTextureColorMod(device, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(device, color.a);
    // When every resulting pixel is opaque, blending would give the source colour anyway, so a
    // plain overwrite does the same for less work.
    const bool covers = blend == BlendMode::Alpha && color.a == 255 && texture->getData()->opaque;
    SDL_SetTextureBlendMode(device, covers ? SDL_BLENDMODE_NONE : sdlBlend(blend));
    *out = device;
    return true;
}

void Renderer::Impl::emitFlat(const Texture* texture, const Rect& source,
                              const SDL_FPoint points[4], Color4B color, bool flippedX,
                              BlendMode blend) {
    // Tested before the texture is prepared, so a picture out of view is not uploaded, recorded or
    // counted.
    if (!touchesClip(points, 4, currentClip_)) return;
    SDL_Texture* device = nullptr;
    if (!prepareTexture(texture, color, blend, &device)) return;
    record(texture, source, points, color, flippedX, blend);
    ++quadCount;

    if (isStraight(points)) {
        // Axis-aligned: the renderer's own rectangle copy, the fastest path.
        // Edges snapped to whole pixels, each on its own: pieces that share an
        // edge (the slices of a nine-slice picture) then meet with no seam.
        const float left = std::min(points[0].x, points[1].x);
        const float right = std::max(points[0].x, points[1].x);
        const float top = std::min(points[0].y, points[3].y);
        const float bottom = std::max(points[0].y, points[3].y);
        // Something thinner than a pixel still shows as one.
        SDL_FRect dst{std::round(left), std::round(top),
                      std::max(1.0f, std::round(right) - std::round(left)),
                      std::max(1.0f, std::round(bottom) - std::round(top))};
        // An example of the snapping: pieces from 10 to 20.4 and from 20.4 to 31 become 10 to 20
        // and 20 to 31, sharing the edge at 20.
        if (!device) {
            SDL_SetRenderDrawBlendMode(sdl, sdlBlend(blend));
            SDL_SetRenderDrawColor(sdl, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(sdl, &dst);
            return;
        }
        const SDL_Rect src = texturePixels(texture, source);
        // Pixel for pixel (a picture kept at the size it is drawn at): its
        // own size, so the copy needs no scaling wherever it stands. Its far
        // edges land where snapping them would put them.
        if (std::fabs(right - left - float(src.w)) < kWholePixelEpsilon &&
            std::fabs(bottom - top - float(src.h)) < kWholePixelEpsilon) {
            // Edges at 10.495 and 20.5 would snap to 10 and 21, stretching a source of 10 pixels
            // over 11. Taking the source's own size keeps it at 10.
            dst.w = float(src.w);
            dst.h = float(src.h);
        }
        // dst has lost the direction of the corners, so mirroring has to be passed as flip flags.
        // A mirroring transform and flippedX cancel each other out. Pixel rows count downward, so
        // an upper corner with the larger y means upside down.
        const bool mirrored = (points[1].x < points[0].x) != flippedX;
        const bool upsideDown = points[3].y > points[0].y;
        if (!mirrored && !upsideDown) {
            SDL_RenderCopyF(sdl, device, &src, &dst);
        } else {
            const int flip =
                (mirrored ? SDL_FLIP_HORIZONTAL : 0) | (upsideDown ? SDL_FLIP_VERTICAL : 0);
            SDL_RenderCopyExF(sdl, device, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
        }
        return;
    }
    const TexCoords t = texCoords(texture, source, flippedX);
    const float us[4] = {t.left, t.right, t.right, t.left};
    const float vs[4] = {t.bottom, t.bottom, t.top, t.top};
    vertices_.clear();
    for (int i = 0; i < 4; ++i)
        vertices_.push_back(SDL_Vertex{points[i], sdlColor(color), SDL_FPoint{us[i], vs[i]}});
    // A fan around the centre: SDL's software renderer turns two triangles
    // that form an upright rectangle into a plain copy and loses a quarter
    // turn of the texture on the way.
    const SDL_FPoint centre{(points[0].x + points[2].x) / 2, (points[0].y + points[2].y) / 2};
    vertices_.push_back(SDL_Vertex{centre, sdlColor(color),
                                   SDL_FPoint{(t.left + t.right) / 2, (t.top + t.bottom) / 2}});
    // Vertex 4 is the centre; each triangle joins one edge of the quad to it.
    indices_.assign({0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4});
    emitGeometry(device, vertices_, indices_, blend);
}

void Renderer::Impl::emitPerspective(const Texture* texture, const Rect& source, const Vec3 c[4],
                                     Color4B color, bool flippedX, BlendMode blend) {
    for (int i = 0; i < 4; ++i) {
        // The whole quad is dropped if one corner is too near; it is not cut at the plane. This
        // also keeps the divisor in project at one or more for the points in between.
        if (eyeDistance_ - c[i].z < kNearPlane) return;  // at or behind the eye
    }
    const TexCoords tex = texCoords(texture, source, flippedX);

    // The quad is planar, so points between its corners interpolate exactly
    // in design space; only the projection bends them.
    constexpr int n = PERSPECTIVE_STEPS;
    vertices_.clear();
    // Rows run from the lower edge to the upper, n + 1 vertices each. SDL maps a texture evenly
    // across each triangle, so a fine grid is needed to approximate the uneven shrinking of
    // perspective.
    for (int row = 0; row <= n; ++row) {
        const float t = float(row) / n;
        const Vec3 left = c[0] + (c[3] - c[0]) * t, right = c[1] + (c[2] - c[1]) * t;
        for (int col = 0; col <= n; ++col) {
            const float s = float(col) / n;
            const SDL_FPoint p = project(left + (right - left) * s);
            const SDL_FPoint uv{tex.left + (tex.right - tex.left) * s,
                                tex.bottom + (tex.top - tex.bottom) * t};
            vertices_.push_back(SDL_Vertex{p, sdlColor(color), uv});
        }
    }
    std::vector<SDL_FPoint>& points = points_;
    points.clear();
    for (const SDL_Vertex& v : vertices_) points.push_back(v.position);
    if (!touchesClip(points.data(), points.size(), currentClip_)) return;
    SDL_Texture* device = nullptr;
    if (!prepareTexture(texture, color, blend, &device)) return;
    // The grid's four outer vertices, in the same corner order as a flat quad. For n = 2 they are
    // vertices 0, 2, 8 and 6.
    const SDL_FPoint outline[4] = {points[0], points[n], points[size_t(n) * (n + 1) + n],
                                   points[size_t(n) * (n + 1)]};
    record(texture, source, outline, color, flippedX, blend);
    ++quadCount;

    indices_.clear();
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            // a and b lie on the lower side of the cell, d and e directly above them. For n = 2,
            // row 1 and column 0 give 3, 4, 6 and 7. The two triangles share the diagonal from a
            // to e.
            const int a = row * (n + 1) + col, b = a + 1, d = a + (n + 1), e = d + 1;
            indices_.insert(indices_.end(), {a, b, e, a, e, d});
        }
    }
    emitGeometry(device, vertices_, indices_, blend);
}

void Renderer::Impl::emitGeometry(SDL_Texture* device, const std::vector<SDL_Vertex>& vertices,
                                  const std::vector<int>& indices, BlendMode blend) {
    // The tint travels in the vertex colours here.
    if (device) {
        // prepareTexture has already set the tint on the texture. Left there it would multiply
        // with the vertex colours, turning a channel of 128 into about 64.
        SDL_SetTextureColorMod(device, 255, 255, 255);
        SDL_SetTextureAlphaMod(device, 255);
    } else {
        SDL_SetRenderDrawBlendMode(sdl, sdlBlend(blend));
    }
    SDL_RenderGeometry(sdl, device, vertices.data(), int(vertices.size()), indices.data(),
                       int(indices.size()));
}

void Renderer::Impl::record(const Texture* texture, const Rect& source, const SDL_FPoint p[4],
                            Color4B color, bool flippedX, BlendMode blend) {
    if (!capture) return;
    DrawRecord r;
    r.texture = texture;
    r.source = source;
    for (int i = 0; i < 4; ++i) r.corners[i] = Vec2(p[i].x, p[i].y);
    r.color = color;
    r.flippedX = flippedX;
    r.blend = blend;
    // Reads the clip that emit has just set, so this must run while that quad is being emitted.
    // The corners are recorded before any snapping to whole pixels.
    const SDL_Rect& clip = currentClip_;
    r.clip = Rect(float(clip.x), float(clip.y), float(clip.w), float(clip.h));
    capture->push_back(r);
}

// A nested clip can only shrink the one around it: 80 to 130 inside 0 to 100 leaves 80 to 100.
// Something is pushed even when nothing overlaps, so each push can be matched by one pop.
void Renderer::Impl::pushClip(const Rect& designRect) {
    const Vec2 topLeft = viewport.toPixels(Vec2(designRect.getMinX(), designRect.getMaxY()));
    const Vec2 bottomRight = viewport.toPixels(Vec2(designRect.getMaxX(), designRect.getMinY()));
    const int x0 = int(std::lround(topLeft.x)), y0 = int(std::lround(topLeft.y));
    const int x1 = int(std::lround(bottomRight.x)), y1 = int(std::lround(bottomRight.y));
    SDL_Rect wanted{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_Rect clip{0, 0, 0, 0};
    if (!clips.empty() && !SDL_IntersectRect(&clips.back(), &wanted, &clip))
        clip = SDL_Rect{0, 0, 0, 0};
    clips.push_back(clip);
}

void Renderer::Impl::popClip() {
    // The base clip set by beginFrame stays, so an extra pop cannot leave drawQuad without a clip
    // to read.
    if (clips.size() <= 1) return;
    clips.pop_back();
}

}  // namespace engine
