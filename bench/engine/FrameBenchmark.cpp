// The cost of one engine frame on the headless 1080 x 1920 target (SDL's
// software renderer) for a busy table: background, 13 stacked cards, two
// cards, 40 moving coins, six labels and a particle system. Side by side
// with its floor: bare SDL drawing the same picture with the least pixel
// work. The floor draws the quads the engine drew (recorded from two
// seconds of its frames, so the same picture frame for frame), each
// picture that is always drawn at one size from a texture of that size
// made beforehand (copied pixel for pixel, never scaled), the particles
// (which grow and shrink) scaled from their texture, opaque pictures
// without blending, and no clear under the opaque background that covers
// the whole target. The engine's side is the whole frame: steps and
// actions, particles, building the frame, drawing and showing it.
// Prints the ratio, the time to the first drawn frame and the peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>

#include "SummaryReporter.h"
#include "engine/engine.h"

using namespace engine;

namespace {
constexpr int kWidth = 1080, kHeight = 1920;  // target pixels: the design size
constexpr int kStackCards = 13;
constexpr int kCoins = 40;
constexpr float kCardScale = 0.4f;  // as the game draws its cards
constexpr float kCoinScale = 0.5f;
constexpr int kRecordedFrames = 120;  // the floor cycles through two seconds of frames
constexpr double kGoal = 1.15;        // engine time / floor time
constexpr float kFrame = 1.0f / 60.0f;
const Color4B kText{87, 65, 57, 255};

// The table's pictures at full size, as their files would hold them, and
// the scale each is always drawn at.
struct Picture {
    Image image;
    float drawnScale;
};
std::map<std::string, Picture> pictures;

void makePictures() {
    Image background(kWidth, kHeight, Color4B(40, 110, 75, 255));
    for (int y = 0; y < kHeight; y += 60)
        background.fillRect(0, y, kWidth, 30, Color4B(45, 120, 80, 255));
    pictures["background.jpg"] = {background, 1};
    Image back(500, 700, Color4B(30, 40, 140, 255));
    back.fillRect(20, 20, 460, 660, Color4B(60, 80, 200, 255));
    pictures["card_back.png"] = {back, kCardScale};
    Image face(500, 700, Color4B(250, 250, 245, 255));
    face.fillRect(150, 250, 200, 200, Color4B(200, 30, 40, 255));
    pictures["card_face.png"] = {face, kCardScale};
    Image coin(120, 120);
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (std::hypot(x - 59.5, y - 59.5) < 58)
                coin.setPixel(x, y, Color4B(230, 180, 40, 255));
        }
    }
    pictures["coin.png"] = {coin, kCoinScale};
    pictures["particle.png"] = {Image(32, 32, Color4B(255, 255, 255, 160)), 1};
    // The engine keeps each at the size it is drawn at, as the game does
    // its cards.
    for (const auto& [name, picture] : pictures) {
        TextureCache::getInstance()->addTexture(
            name, Texture::createWithImage(picture.image, picture.drawnScale));
    }
}

std::string writeParticles() {
    const std::string path = "/tmp/bench-engine-frame-" + std::to_string(getpid()) + ".plist";
    FILE* file = std::fopen(path.c_str(), "w");
    std::fputs(R"(<plist version="1.0"><dict>
  <key>texture</key><string>particle.png</string>
  <key>maxParticles</key><integer>100</integer>
  <key>lifetime</key><real>1</real><key>lifetimeVariance</key><real>0.3</real>
  <key>angleVariance</key><real>180</real><key>speed</key><real>200</real>
  <key>startSize</key><real>40</real><key>endSize</key><real>10</real>
  <key>startColor</key><array><real>1</real><real>0.9</real><real>0.3</real><real>1</real></array>
  <key>endColor</key><array><real>1</real><real>0.3</real><real>0.1</real><real>0</real></array>
  <key>additive</key><true/>
</dict></plist>)",
               file);
    std::fclose(file);
    return path;
}

Sprite* place(Node* parent, const std::string& file, Vec2 at, float scale) {
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(at);
    sprite->setScale(scale);
    parent->addChild(sprite);
    return sprite;
}

// The play table in the middle of a bet: the layout of the game's table.
void buildTable(Scene* scene, const std::string& particles) {
    place(scene, "background.jpg", Vec2(540, 960), 1);
    for (int i = 0; i < kStackCards; ++i)
        place(scene, "card_back.png", Vec2(1080.0f - 3 * i, 940.0f + 4 * i), kCardScale);
    place(scene, "card_back.png", Vec2(540, 300), kCardScale);
    Sprite* faceUp = place(scene, "card_face.png", Vec2(540, 1620), kCardScale);
    faceUp->setRotation3D(Vec3(0, 180, 0));
    faceUp->setFlippedX(true);
    const Vec2 piles[2] = {{80, 100}, {80, 1820}}, bets[2] = {{400, 760}, {400, 1160}};
    for (int i = 0; i < kCoins; ++i) {
        const int side = i % 2;
        Sprite* coin = place(scene, "coin.png", piles[side], kCoinScale);
        coin->runAction(Sequence::create(
            {Delay::create(0.05f * i),
             RepeatForever::create(Sequence::create(
                 {MoveTo::create(0.4f, bets[side]), MoveTo::create(0.4f, piles[side])}))}));
    }
    const struct {
        const char* text;
        Vec2 at;
    } labels[] = {{"50", {160, 100}}, {"50", {160, 1820}}, {"7", {480, 760}},
                  {"5", {480, 1160}}, {"12", {480, 960}},  {"Player", {540, 50}}};
    for (const auto& l : labels) {
        Label* label = Label::create(l.text, "", 64);
        label->setTextColor(kText);
        label->setAnchorPoint(Vec2(0, 0.5f));
        label->setPosition(l.at);
        scene->addChild(label);
    }
    ParticleSystem* system = ParticleSystem::create(particles);
    system->setPosition(Vec2(540, 960));
    scene->addChild(system, 999);
}

// --- the floor: bare SDL ------------------------------------------------------

SDL_Surface* surfaceOf(const Image& image) {
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.data()), image.getWidth(), image.getHeight(), 32,
        image.getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rgba);
    return copy;
}

bool isOpaque(const Image& image) {
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            if (image.getPixel(x, y).a != 255) return false;
        }
    }
    return true;
}

// One quad as the floor draws it.
struct FloorQuad {
    SDL_Texture* texture = nullptr;  // null: a solid fill
    SDL_Rect source{};               // of the texture; empty: all of it
    SDL_Rect destination{};          // upright quads
    std::vector<SDL_Vertex> turned;  // quads drawn turned, in perspective
    SDL_Color color{};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Rect clip{};
};

class Floor {
  public:
    Floor() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    }
    ~Floor() {
        if (renderer_) SDL_DestroyRenderer(renderer_);  // and its textures
        SDL_FreeSurface(surface_);
    }
    bool ready() const { return renderer_ != nullptr; }

    // Prepares the frames the engine drew: every texture at the size it is
    // drawn at, where that size never changes.
    void prepare(const std::vector<std::vector<DrawRecord>>& recorded) {
        std::map<const Texture*, std::vector<std::pair<int, int>>> sizes;
        for (const auto& frame : recorded) {
            for (const DrawRecord& r : frame) {
                if (r.texture && straight(r)) sizes[r.texture].push_back(drawnSize(r));
            }
        }
        for (const auto& frame : recorded) {
            frames_.emplace_back();
            for (const DrawRecord& r : frame) frames_.back().push_back(quadOf(r, sizes[r.texture]));
            // Nothing shows under an opaque quad over the whole target.
            const DrawRecord& first = frame.front();
            covered_.push_back(first.texture && straight(first) && first.color.a == 255 &&
                               first.blend == BlendMode::Alpha && opaque_[first.texture] &&
                               frames_.back().front().destination.w >= kWidth &&
                               frames_.back().front().destination.h >= kHeight);
        }
    }

    void drawFrame(size_t index) {
        const std::vector<FloorQuad>& frame = frames_[index % frames_.size()];
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (!covered_[index % frames_.size()]) {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
        }
        SDL_Rect clip{0, 0, 0, 0};
        for (const FloorQuad& q : frame) {
            if (!SDL_RectEquals(&clip, &q.clip)) {
                clip = q.clip;
                SDL_RenderSetClipRect(renderer_, &clip);
            }
            if (q.texture) {
                SDL_SetTextureColorMod(q.texture, q.color.r, q.color.g, q.color.b);
                SDL_SetTextureAlphaMod(q.texture, q.color.a);
                SDL_SetTextureBlendMode(q.texture, q.blend);
            } else {
                SDL_SetRenderDrawBlendMode(renderer_, q.blend);
                SDL_SetRenderDrawColor(renderer_, q.color.r, q.color.g, q.color.b, q.color.a);
            }
            if (!q.turned.empty()) {
                const int indices[12] = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
                SDL_RenderGeometry(renderer_, q.texture, q.turned.data(), int(q.turned.size()),
                                   indices, 12);
            } else if (!q.texture) {
                SDL_RenderFillRect(renderer_, &q.destination);
            } else {
                const SDL_Rect* source = q.source.w > 0 ? &q.source : nullptr;
                if (q.flip == SDL_FLIP_NONE) {
                    SDL_RenderCopy(renderer_, q.texture, source, &q.destination);
                } else {
                    SDL_RenderCopyEx(renderer_, q.texture, source, &q.destination, 0, nullptr,
                                     q.flip);
                }
            }
        }
        SDL_RenderFlush(renderer_);
        SDL_RenderPresent(renderer_);
    }

  private:
    static bool straight(const DrawRecord& r) {
        const Vec2* p = r.corners;
        return std::fabs(p[0].y - p[1].y) < 1e-3f && std::fabs(p[1].x - p[2].x) < 1e-3f &&
               std::fabs(p[2].y - p[3].y) < 1e-3f && std::fabs(p[3].x - p[0].x) < 1e-3f;
    }
    static SDL_Rect pixelRect(const DrawRecord& r) {
        const Vec2* p = r.corners;
        const int left = int(std::lround(std::fmin(p[0].x, p[1].x)));
        const int right = int(std::lround(std::fmax(p[0].x, p[1].x)));
        const int top = int(std::lround(std::fmin(p[0].y, p[3].y)));
        const int bottom = int(std::lround(std::fmax(p[0].y, p[3].y)));
        return SDL_Rect{left, top, std::max(1, right - left), std::max(1, bottom - top)};
    }
    // The size a picture is drawn at, in whole pixels (wherever it stands).
    static std::pair<int, int> drawnSize(const DrawRecord& r) {
        const Vec2* p = r.corners;
        return {int(std::lround(std::fabs(p[1].x - p[0].x))),
                int(std::lround(std::fabs(p[3].y - p[0].y)))};
    }

    // The full-size picture behind an engine texture: the table's own
    // picture, or (a label) the texture's pixels.
    const Image& imageOf(const Texture* texture) {
        for (const auto& [name, picture] : pictures) {
            if (TextureCache::getInstance()->getTextureForKey(name) == texture)
                return picture.image;
        }
        auto it = labelImages_.find(texture);
        if (it == labelImages_.end()) it = labelImages_.emplace(texture, texture->getImage()).first;
        return it->second;
    }

    // A texture of the picture at w x h pixels, made once.
    SDL_Texture* textureOf(const Texture* texture, int w, int h) {
        const auto key = std::make_pair(texture, std::make_pair(w, h));
        auto it = textures_.find(key);
        if (it != textures_.end()) return it->second;
        const Image& image = imageOf(texture);
        opaque_[texture] = isOpaque(image);
        SDL_Surface* full = surfaceOf(image);
        SDL_Surface* sized = full;
        if (w != image.getWidth() || h != image.getHeight()) {
            sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_SoftStretchLinear(full, nullptr, sized, nullptr);
            SDL_FreeSurface(full);
        }
        SDL_Texture* made = SDL_CreateTextureFromSurface(renderer_, sized);
        SDL_FreeSurface(sized);
        textures_[key] = made;
        return made;
    }

    FloorQuad quadOf(const DrawRecord& r, const std::vector<std::pair<int, int>>& sizes) {
        FloorQuad q;
        q.color = SDL_Color{r.color.r, r.color.g, r.color.b, r.color.a};
        q.clip = SDL_Rect{int(r.clip.origin.x), int(r.clip.origin.y), int(r.clip.size.width),
                          int(r.clip.size.height)};
        const SDL_BlendMode blend =
            r.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        q.blend = blend;
        if (!r.texture) {
            q.destination = pixelRect(r);
            return q;
        }
        const Image& image = imageOf(r.texture);
        bool oneSize = !sizes.empty();
        for (const auto& s : sizes) oneSize = oneSize && s == sizes.front();
        if (straight(r)) {
            q.destination = pixelRect(r);
            if (oneSize) {
                // Copied pixel for pixel: the texture is of the drawn size.
                const auto [w, h] = sizes.front();
                q.destination.w = w;
                q.destination.h = h;
                q.texture = textureOf(r.texture, w, h);
            } else {
                q.texture = textureOf(r.texture, image.getWidth(), image.getHeight());
                q.source = SDL_Rect{int(r.source.origin.x), int(r.source.origin.y),
                                    int(r.source.size.width), int(r.source.size.height)};
            }
            const bool mirrored = (r.corners[1].x < r.corners[0].x) != r.flippedX;
            const bool upsideDown = r.corners[3].y > r.corners[0].y;
            q.flip = SDL_RendererFlip((mirrored ? SDL_FLIP_HORIZONTAL : 0) |
                                      (upsideDown ? SDL_FLIP_VERTICAL : 0));
        } else {
            q.texture = textureOf(r.texture, image.getWidth(), image.getHeight());
            float u0 = r.source.getMinX() / float(image.getWidth());
            float u1 = r.source.getMaxX() / float(image.getWidth());
            if (r.flippedX) std::swap(u0, u1);
            const float v0 = r.source.getMaxY() / float(image.getHeight());
            const float v1 = r.source.getMinY() / float(image.getHeight());
            const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            for (int i = 0; i < 4; ++i)
                q.turned.push_back(
                    SDL_Vertex{SDL_FPoint{r.corners[i].x, r.corners[i].y}, q.color, uv[i]});
            q.turned.push_back(SDL_Vertex{SDL_FPoint{(r.corners[0].x + r.corners[2].x) / 2,
                                                     (r.corners[0].y + r.corners[2].y) / 2},
                                          q.color, SDL_FPoint{(u0 + u1) / 2, (v0 + v1) / 2}});
        }
        // Opaque pictures are copied, not blended.
        if (opaque_[r.texture] && r.color.a == 255 && r.blend == BlendMode::Alpha)
            q.blend = SDL_BLENDMODE_NONE;
        return q;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::map<std::pair<const Texture*, std::pair<int, int>>, SDL_Texture*> textures_;
    std::map<const Texture*, bool> opaque_;
    std::map<const Texture*, Image> labelImages_;
    std::vector<std::vector<FloorQuad>> frames_;
    std::vector<bool> covered_;
};

std::unique_ptr<OffscreenTarget> target;
std::unique_ptr<Floor> floorTarget;

void engineFrame(benchmark::State& state) {
    Director* director = Director::getInstance();
    const unsigned long drawnBefore = target->getDrawnFrameCount();
    unsigned long frames = 0;
    for (auto _ : state) {
        director->mainLoop(kFrame);
        ++frames;
    }
    // The table moves all the time: every frame must have been drawn.
    if (target->getDrawnFrameCount() - drawnBefore != frames)
        state.SkipWithError("the engine skipped frames");
}

void floorFrame(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) floorTarget->drawFrame(i++);
}
}  // namespace

int main(int argc, char** argv) {
    zbbench::takeCountFlags(argc, argv);
    const auto start = std::chrono::steady_clock::now();
    Director* director = Director::getInstance();
    director->setDesignResolutionSize(kWidth, kHeight);
    target = OffscreenTarget::create(kWidth, kHeight);
    if (!target) return 1;
    director->setRenderTarget(target.get());
    makePictures();
    const std::string particles = writeParticles();
    Scene* scene = Scene::create();
    buildTable(scene, particles);
    director->runWithScene(scene);
    director->mainLoop(kFrame);
    const double firstFrameMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::remove(particles.c_str());

    for (int i = 0; i < 60; ++i) director->mainLoop(kFrame);  // particles reach their number
    std::vector<std::vector<DrawRecord>> recorded(kRecordedFrames);
    for (auto& frame : recorded) {
        target->getRenderer().setCapture(&frame);
        director->mainLoop(kFrame);
    }
    target->getRenderer().setCapture(nullptr);
    floorTarget = std::make_unique<Floor>();
    if (!floorTarget->ready()) return 1;
    floorTarget->prepare(recorded);

    for (auto* b : {benchmark::RegisterBenchmark("engine_frame", engineFrame),
                    benchmark::RegisterBenchmark("engine_frame_floor", floorFrame)})
        zbbench::withLeast(b->Unit(benchmark::kMicrosecond));
    zbbench::SummaryReporter reporter;
    if (!zbbench::runInterleaved(argc, argv, reporter)) return 1;
    reporter.printRatio("engine_frame", "engine_frame", "engine_frame_floor", kGoal);
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    std::printf("time to first frame: %.1f ms\n", firstFrameMs);
    std::printf("peak memory: %.1f MiB\n", usage.ru_maxrss / 1024.0);
    std::printf("quads per frame: %zu\n", recorded.back().size());

    floorTarget.reset();
    director->reset();
    target.reset();
    return 0;
}
